// The settings dialog's caption set and its caption procedure.
#pragma once

#include "captions/beschriftung.h"

namespace galdrik::Sprache {

// Applies the set for SprachCode to the open settings dialog; the dialog's
// load calls it after its own set-up.
void BeschriftungOptionen();

// The 69 rows. The four rows of the tablebase path arrays give their text to
// each of the seven elements, one per metric.
Beschriftungstabelle TabelleOptionen();

}  // namespace galdrik::Sprache
