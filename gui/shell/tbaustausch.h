// What the analysis windows hand back to the tablebase panel: the statistics
// window returns its edited search mask and puts the longest mate on the
// main board through these two calls. The panel takes each through its
// exchange record (TBAnaSuchmaskeAustausch, GUIStellungAustausch) and its
// procedures SetMaskExt and SetPosExt.
#pragma once

#include <QString>

#include "shell/oberflaeche.h"

namespace galdrik {

// The mask becomes the panel's search mask, with the position and the
// criterion of the last search back on the board.
void TBAnaMaskeZurueckgeben(const TBAnaSuchmaske& maske);

// The position becomes the main board's, with the text shown for it.
void TBAnaStellungUebergeben(const GUIStellung& stellung, const QString& text);

}  // namespace galdrik
