// The run-time tables of the index scheme: the dense numbering of the squares
// a man may stand on beside the king of the side not to move, and where the
// positions of each king pair begin for every enumerated combination.
#include <mutex>
#include <vector>

#include "tbindex/indexscheme.h"
#include "tbindex/layout.h"

namespace galdrik {

// TbSquareOrdinals[kind][king][s] is the dense number of square s for an ordinal kind beside that
// king, or TbNoOrdinal where the man may not stand. TbSquareOrdinalCount[kind][king] is how many
// numbers that king square hands out. BuildOrdinals fills both.
uint8_t TbSquareOrdinals[6][64][64];
uint8_t TbSquareOrdinalCount[6][64];
// Each entry points into the gEnum vector of its slot and is set only for combinations that Exists
// admits, so it stays null elsewhere. The pointer stays valid because no vector is touched again
// after the build.
const uint32_t* TbEnumStartsBySlot[2][3][216];

namespace {

// [variant][number of men - 1][slot]; slots a, 6a + b, 36a + 6b + c.
struct EnumTable {
  // starts[pair] is the number of positions of the combination that come before that king pair;
  // total is the sum over all pairs. The largest slot is 36*5 + 6*5 + 5 = 215, hence 216.
  std::vector<uint32_t> starts[2][3][216];
  uint32_t total[2][3][216] = {};
};
EnumTable gEnum;
// call_once builds the tables once, even when several threads call TbBuildIndexTables at the same
// moment; the others wait until it is done.
std::once_flag gBuilt;

// Squares are numbered file = s % 8, rank = s / 8, and the test is purely geometric. Example: king
// 28 against bishop square 19 gives df = -1, dr = -1, so 19 is excluded; 10 gives df = -2, dr =
// -2, which is allowed.
bool Excluded(int kind, int king, int s) {
  if (s == king) return true;
  const int df = s % 8 - king % 8, dr = s / 8 - king / 8;
  const int adf = df < 0 ? -df : df, adr = dr < 0 ? -dr : dr;
  switch (kind) {
    case TbOrdPawn:
      return false;
    case TbOrdPawnNoCheck:
      // The file tests stop a step wrapping across the board edge. For s = 7 (file 7) and king 16
      // = s + 9, the king sits on file 0 of the next rank, not diagonally, so the square is kept.
      return (king == s + 7 && s % 8 != 0) || (king == s + 9 && s % 8 != 7);
    case TbOrdKnight:
      return (adf == 1 && adr == 2) || (adf == 2 && adr == 1);
    case TbOrdBishop:
      return adf == 1 && adr == 1;
    case TbOrdRook:
      return adf + adr == 1;
    default:
      return adf <= 1 && adr <= 1;
  }
}

// Numbers are given in ascending square order, skipping excluded squares; pawn kinds also skip
// ranks 1 and 8. Example: for plain pawns with the king on 28, that leaves 48 - 1 = 47 numbers.
void BuildOrdinals() {
  for (int kind = 0; kind < 6; ++kind) {
    const bool pawn = kind <= TbOrdPawnNoCheck;
    for (int king = 0; king < 64; ++king) {
      uint8_t next = 0;
      for (int s = 0; s < 64; ++s) {
        TbSquareOrdinals[kind][king][s] = TbNoOrdinal;
        if (pawn && (s < 8 || s > 55)) continue;
        if (Excluded(kind, king, s)) continue;
        TbSquareOrdinals[kind][king][s] = next++;
      }
      TbSquareOrdinalCount[kind][king] = next;
    }
  }
}

// Placements of one kind for the pair: the own king takes one available
// square when it stands on one.
uint64_t Placements(int kind, int own, int other) {
  // Example: the default kind with the other king on 28 counts 64 - 9 = 55 squares. An own king on
  // 0 is among them, so 54 remain.
  return TbSquareOrdinalCount[kind][other] - (TbSquareOrdinals[kind][other][own] != TbNoOrdinal);
}

// This is base 6 over descending ordinals, with -1 marking an absent b or c. Slot(4, 2, 2) = 144 +
// 12 + 2 = 158; Slot(3, -1, -1) = 3.
int Slot(int a, int b, int c) { return c >= 0 ? 36 * a + 6 * b + c : b >= 0 ? 6 * a + b : a; }
int Men(int b, int c) { return c >= 0 ? 3 : b >= 0 ? 2 : 1; }

bool Exists(int variant, int a, int b, int c) {
  // Admits only a >= b >= c within 0..5, where absent men (-1) may appear only at the end.
  if (a < 0 || a > 5 || b > a || c > b || b < -1 || (b < 0 && c >= 0) || c < -1) return false;
  const int lowest = c >= 0 ? c : b >= 0 ? b : a;
  if (variant == TbKingsPawnless) return lowest >= 2;
  if (lowest == TbOrdPawn) return a == TbOrdPawn;  // the plain pawn kind combines only with itself
  return true;
}

// The king squares are walked own-major. Each valid pair gets the running total as its start, then
// adds its placement count. Like ordinals are counted as unordered sets, so two equal kinds with
// na = 54 give 54 * 53 / 2 = 1431.
void BuildEnumeration(int variant, int a, int b, int c) {
  std::vector<uint32_t>& starts = gEnum.starts[variant][Men(b, c) - 1][Slot(a, b, c)];
  starts.assign(TbKingPairCount[variant], 0);
  uint64_t total = 0;
  for (int own = 0; own < 64; ++own) {
    for (int other = 0; other < 64; ++other) {
      const int16_t pair = TbKingPairIndex[variant][own][other];
      if (pair == TbNoKingPair) continue;
      starts[pair] = static_cast<uint32_t>(total);
      const uint64_t na = Placements(a, own, other);
      uint64_t n;
      if (b < 0) {
        n = na;
      } else if (c < 0) {
        n = a == b ? na * (na - 1) / 2 : na * Placements(b, own, other);
      } else {
        const uint64_t nb = Placements(b, own, other), nc = Placements(c, own, other);
        if (a == b && b == c) {
          n = na * (na - 1) * (na - 2) / 6;
        } else if (a == b) {
          // Halving before multiplying by nc keeps the division exact: na * (na - 1) is always
          // even.
          n = na * (na - 1) / 2 * nc;
        } else if (b == c) {
          n = na * (nb * (nb - 1) / 2);
        } else {
          n = na * nb * nc;
        }
      }
      total += n;
    }
  }
  gEnum.total[variant][Men(b, c) - 1][Slot(a, b, c)] = static_cast<uint32_t>(total);
  TbEnumStartsBySlot[variant][Men(b, c) - 1][Slot(a, b, c)] = starts.data();
}

void BuildAll() {
  BuildOrdinals();
  for (int a = 0; a <= 5; ++a) {
    // For a > 0, b and c start at 1, so ordinal 0 appears only in the combinations (0), (0,0) and
    // (0,0,0).
    const int low = a == 0 ? 0 : 1;
    for (int variant = 0; variant < 2; ++variant) {
      if (Exists(variant, a, -1, -1)) BuildEnumeration(variant, a, -1, -1);
    }
    for (int b = low; b <= a; ++b) {
      for (int variant = 0; variant < 2; ++variant) {
        if (Exists(variant, a, b, -1)) BuildEnumeration(variant, a, b, -1);
      }
      for (int c = low; c <= b; ++c) {
        for (int variant = 0; variant < 2; ++variant) {
          if (Exists(variant, a, b, c)) BuildEnumeration(variant, a, b, c);
        }
      }
    }
  }
}

}  // namespace

// This must run before TbEnumStarts, TbEnumTotal or TbEnumStartsOfSlot yield anything. Later calls
// return at once.
void TbBuildIndexTables() { std::call_once(gBuilt, BuildAll); }

const uint32_t* TbEnumStarts(TbKingPairKind variant, int32_t a, int32_t b, int32_t c) {
  if (variant != TbKingsPawnless && variant != TbKingsWithPawns) return nullptr;
  if (!Exists(variant, a, b, c)) return nullptr;
  const std::vector<uint32_t>& v = gEnum.starts[variant][Men(b, c) - 1][Slot(a, b, c)];
  // Before the build the vector is empty, so the answer is null rather than a pointer to nothing.
  return v.empty() ? nullptr : v.data();
}

uint32_t TbEnumTotal(TbKingPairKind variant, int32_t a, int32_t b, int32_t c) {
  if (variant != TbKingsPawnless && variant != TbKingsWithPawns) return 0;
  if (!Exists(variant, a, b, c)) return 0;
  // Before the build this reads the zero-initialised total, giving 0.
  return gEnum.total[variant][Men(b, c) - 1][Slot(a, b, c)];
}

}  // namespace galdrik
