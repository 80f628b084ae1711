// Timing tests: evaluations and move generations per second on five fixed
// positions, the mask-based generator on the initial position, and a
// bitboard flood fill. Each blocks its caller for its whole run, at least
// half a second, and times it to the nanosecond.
#pragma once

#include <cstdint>

#include "core/board.h"

namespace galdrik {

// Evaluations per second (side-to-move view) over the five positions, in
// rounds of n passes repeated until half a second has passed; -1 for n
// below 1.
int32_t SpeedTestEval(int32_t n);

// The same with the legal move generator (mode 0).
int32_t SpeedTestMovegen(int32_t n);

// Runs of ZuglisteErzeugen on the initial position per second, in rounds of
// 1,048,576 repeated until half a second has passed.
int32_t TestZL();

// Flood fills per second, in rounds of 134,217,728, likewise.
int32_t TestLK();

// From the start squares, grows by king steps (never across a board edge)
// through every square not on the 6th rank until nothing is added.
Bitboard Flutfuellung(Bitboard start);

}  // namespace galdrik
