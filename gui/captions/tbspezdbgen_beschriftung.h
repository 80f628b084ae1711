// The caption set of the special-database generation window.
#pragma once

#include "captions/beschriftung.h"

namespace galdrik::Sprache {

// Applies the window's set for SprachCode to the window, if it is open.
void BeschriftungTBSpezDBGen();

Beschriftungstabelle TabelleTBSpezDBGen();
// The window's layout texts, applied once when it is built: the German
// texts it keeps under any other language code, and the tool tips of the
// two target fields, which no language changes.
Beschriftungstabelle TabelleTBSpezDBGenEntwurf();

}  // namespace galdrik::Sprache
