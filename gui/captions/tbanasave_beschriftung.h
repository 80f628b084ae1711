// The caption set of the window that saves the results of a tablebase
// analysis.
#pragma once

#include "captions/beschriftung.h"

namespace galdrik::Sprache {

// Applies the window's set for SprachCode to the window, if it is open.
void BeschriftungTBAnaSave();

Beschriftungstabelle TabelleTBAnaSave();
// The window's layout texts, applied once when it is built: the German
// texts a window keeps under any other language code, and the face of the
// file button, which no language changes.
Beschriftungstabelle TabelleTBAnaSaveEntwurf();

}  // namespace galdrik::Sprache
