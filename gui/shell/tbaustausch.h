// What the analysis statistics window takes from the tablebase panel and
// hands back to it: the mask of the last search when it opens, the edited
// mask with "Zurück" (the panel's SetMaskExt through its exchange record
// TBAnaSuchmaskeAustausch), the longest mate with "Matt zeigen" (its
// SetPosExt through GUIStellungAustausch).
#pragma once

#include <QString>

#include "shell/oberflaeche.h"

namespace galdrik {

// The mask of the last search.
TBAnaSuchmaske TBAnaMaskeHolen();

// The mask becomes the panel's search mask, with the position and the
// criterion of the last search back on the board.
void TBAnaMaskeZurueckgeben(const TBAnaSuchmaske& maske);

// The position becomes the main board's, with the text shown for it.
void TBAnaStellungUebergeben(const GUIStellung& stellung, const QString& text);

}  // namespace galdrik
