// The design texts of the research windows: PGN statistics, the RFEP
// window and the Markov matrix window. They have no caption set of either
// language: each shows these texts, German or English as they were
// designed, whatever language is in force. Applied once when the window
// is built (rows give one text, under "Dt").
#pragma once

#include "captions/beschriftung.h"

namespace galdrik::Sprache {

Beschriftungstabelle TabellePGNStatEntwurf();
Beschriftungstabelle TabelleRFEPEntwurf();
Beschriftungstabelle TabelleMatrixMarkowEntwurf();

}  // namespace galdrik::Sprache
