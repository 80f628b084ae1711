// The caption set of the special search-mask window.
#pragma once

#include "captions/beschriftung.h"

namespace galdrik::Sprache {

// Applies the window's set for SprachCode to the window, if it is open.
void BeschriftungTBAnaSpez();

// The set; its German column is also the window's layout text, which it
// keeps under any other language code.
Beschriftungstabelle TabelleTBAnaSpez();

}  // namespace galdrik::Sprache
