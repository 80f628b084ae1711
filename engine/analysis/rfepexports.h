// The RFEP exports: matrix run, expected depths, move model and its game
// analyses. Declared here for the library's own tests.
#pragma once

#include <cstdint>

#include "interface/export.h"

// Takes the model lock, so a new seed only lands between calls of the move model; a negative seed
// seeds from the clock.
GALDRIK_EXPORT void DLL_TBAnaRFEPRandSeed(int32_t saat);
GALDRIK_EXPORT int32_t DLL_TBAnaRFEPLogfile(const char* pfad);
// Busy while a matrix run is in use; otherwise the previous emulator is dropped first, and maxD
// above 1 << 20 answers RFEPKeinSpeicher.
GALDRIK_EXPORT int32_t DLL_TBAnaRFEPMatrixInit(int32_t maxD, double kompetenz, double kappa,
                                               int32_t horizon, int32_t att, int32_t noD,
                                               int32_t noL, int32_t drD, int32_t lsD);
// -2 when no run exists, -1 for a null or empty path (the run is then discarded); otherwise the
// writer's result.
GALDRIK_EXPORT int32_t DLL_TBAnaRFEPMatrixFinish(const char* pfad);
GALDRIK_EXPORT int32_t DLL_TBAnaRFEPMatrixDepths(const char* pfad, int32_t n);

// Replaces the model of slot 0, or answers busy while another caller holds it.
GALDRIK_EXPORT int32_t DLL_TBAnaRFEPMoveInit(int32_t maxD, double csim, double kappa,
                                             int32_t horizon, int32_t att, int32_t noD, int32_t noL,
                                             int32_t drD, int32_t lsD, int32_t cnum, double cmin,
                                             double cstp);
GALDRIK_EXPORT void DLL_TBAnaRFEPMoveStop();
// Writes four ints: from, to, and the move type twice; all four are 0 when there is no model or no
// move.
GALDRIK_EXPORT void DLL_TBAnaRFEPMoveDo(int32_t* zug);
GALDRIK_EXPORT void DLL_TBAnaRFEPMoveEmul(int32_t* zug);
GALDRIK_EXPORT void DLL_TBAnaRFEPPredator(int32_t* zug, int32_t alleZuege);
// -5 without a model.
GALDRIK_EXPORT int32_t DLL_TBAnaRFEPAddMove();
GALDRIK_EXPORT int32_t DLL_TBAnaRFEPDetermineGame(const char* bericht, int32_t zuege,
                                                  int32_t mitPredator);
// A null report or PGN path is refused before the model is locked.
GALDRIK_EXPORT int32_t DLL_TBAnaRFEPDeterminePGN(const char* pgn, const char* bericht,
                                                 int32_t zuege, int32_t partien,
                                                 int32_t zuruecksetzen, int32_t zugzeilen);
