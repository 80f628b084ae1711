// The caption sets of the analysis statistics window and of its
// mate-distance diagram.
#pragma once

#include "captions/beschriftung.h"

namespace galdrik::Sprache {

// Apply the window's set for SprachCode to the window, if it is open.
void BeschriftungTBAnaStat();
void BeschriftungTBAnaDiagramm();

Beschriftungstabelle TabelleTBAnaStat();
Beschriftungstabelle TabelleTBAnaDiagramm();
// The windows' layout texts, applied once when each is built: the texts no
// language changes (square labels, the bitboard item, the colour list's
// third entry) and the German texts a window keeps under any other code.
Beschriftungstabelle TabelleTBAnaStatEntwurf();
Beschriftungstabelle TabelleTBAnaDiagrammEntwurf();

// The prompts of the statistics window's bitboard creator, the same in
// both languages.
extern const char* const kBitboardMinimalwert;
extern const char* const kBitboardMaximalwert;

}  // namespace galdrik::Sprache
