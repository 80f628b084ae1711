// The caption set of the tablebase manager window.
#pragma once

#include "captions/beschriftung.h"

namespace galdrik::Sprache {

// Applies the manager's set for SprachCode to the window, if it is open.
void BeschriftungTBManager();

Beschriftungstabelle TabelleTBManager();
// The window's layout texts, applied once when it is built: the metric
// tabs, which no language changes, and the German texts a window keeps
// under any other language code.
Beschriftungstabelle TabelleTBManagerEntwurf();

}  // namespace galdrik::Sprache
