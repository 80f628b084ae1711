// The Markov matrix service's exports, as the program's Markov window calls
// them: a matrix read from text (0, or below 0 when it cannot be), a copy
// kept aside, the current matrix multiplied by that copy, the expected
// state after one step of the current matrix from a state, the kept copy
// made current again, and both released. Declared here for the library's
// own tests.
#pragma once

#include <cstdint>

#include "interface/export.h"

GALDRIK_EXPORT int32_t DLL_MatrixRead(const char* text, int32_t zeilen, int32_t spalten);
GALDRIK_EXPORT void DLL_MatrixMind();
GALDRIK_EXPORT void DLL_MatrixMulMind();
GALDRIK_EXPORT double DLL_MatrixExpec(int32_t zustand);
GALDRIK_EXPORT void DLL_MatrixRecall();
GALDRIK_EXPORT void DLL_MatrixKill();
