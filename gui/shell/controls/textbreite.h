// Room for texts: how wide a window must be for its title bar to show the
// whole title, and a line box whose font shrinks until its text fits.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace galdrik {

// The width a top-level window needs so that the window manager shows the
// whole title: the title in a bold title-bar font, with room for the icon
// and the buttons beside it.
int Titelbreite(const QString& titel);

// Widens a window laid out by hand until its title bar shows the whole
// title; its controls move by half the room it gains, so they stay in the
// middle. A window wide enough stays as it is.
void TitelRaumGeben(QWidget& fenster);

// Gives the line box the largest font, from its own font down to a smallest
// size, in which its whole text fits between its margins. Called again after
// every change of the text; a shorter text gets the larger font back.
void SchriftEinpassen(QLineEdit& zeile);
// The same for a label, within its width; one that wraps its text, within
// its box, on as many lines as it holds.
void SchriftEinpassen(QLabel& etikett);

// The width the line box's text may take.
int Textraum(const QLineEdit& zeile);

}  // namespace galdrik
