// The caption sets of the two EPD test windows: the set-up window and the
// result window.
#pragma once

#include "captions/beschriftung.h"

namespace galdrik::Sprache {

// Each applies its window's set for SprachCode to the window of that
// objectName, if it is open.
void BeschriftungEPDTest();
void BeschriftungEPDTestRes();

Beschriftungstabelle TabelleEPDTest();
Beschriftungstabelle TabelleEPDTestRes();

}  // namespace galdrik::Sprache
