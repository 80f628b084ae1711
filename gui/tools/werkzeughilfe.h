// What the research windows share: the main window shown again when one
// closes, whether the main window leaves the engine's game to them, and
// the fixed-width font of their result texts.
#pragma once

#include <QFont>

namespace galdrik {

// Brings the main window to the front, unless it is closing.
void HauptfensterZeigen();

// Whether the main window is in plain play: no engine job of its own or of
// the EPD test and no self-play running, and neither the setup, the PGN
// browser, tablebase mode nor painting on. The RFEP tools and the PGN
// statistics replace or read the engine's game and position, which these
// hold. True without a main window.
bool HauptfensterFrei();

// "Courier New" where it is installed, else the system's fixed-width font.
QFont Festbreitenschrift();

}  // namespace galdrik
