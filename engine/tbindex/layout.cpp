// Descriptions of every table side, derived from the table's name by the
// rules of its class, and the index routine that follows a description: once
// compiled for each table side with its description as constants (the index
// functions of the catalogue), once reading any description (TbIndexOf).
#include "tbindex/layout.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "tbindex/catalogue.h"
#include "tbindex/index6p.h"
#include "tbindex/layoutbuild.h"

namespace galdrik {

namespace {

using tbdetail::Binomial;
using tbdetail::kLayouts;

const TbSideLayout gNoLayout{};

// Square of the n-th man of a kind, false when the list points outside its
// six entries or the square is off the board.
[[gnu::always_inline]] inline bool ManSquare(const TbPieceList* list, int kind, int n,
                                             int& square) {
  const int64_t at = int64_t{list->kindStart[kind]} + n;
  if (at < 0 || at > 5) return false;
  square = list->squares[at];
  return square >= 0 && square <= 63;
}

inline int File(int s) { return s & 7; }

// Ascending order of at most three values.
template <typename T>
[[gnu::always_inline]] inline void SortSmall(T* v, int n) {
  for (int i = 1; i < n; ++i) {
    for (int j = i; j > 0 && v[j - 1] > v[j]; --j) std::swap(v[j - 1], v[j]);
  }
}

// Positions in the en-passant block of a side.
uint64_t EnPassantSpace(const TbSideLayout& L) {
  const uint64_t pairs = TbKingPairCount[TbKingsWithPawns];
  switch (L.enPassant) {
    case TbEpKpkp:
      return pairs * 14;
    case TbEpKppkp:
      return pairs * 616;
    case TbEpPiecePawn:
      return L.own == TbSideWhite ? uint64_t{TbEnumTotal(TbKingsWithPawns, L.epPiece + 1)} * 14
                                  : pairs * 58 * 14;
    default:
      return TbSixManPawnEnPassantSpace(L);
  }
}

// Number of ordinary positions of a side, where the en-passant block starts.
uint64_t OrdinarySpace(const TbSideLayout& L) {
  const auto variant = static_cast<TbKingPairKind>(L.pawns);
  uint64_t space = L.combinationMen
                       ? TbEnumTotal(variant, L.combination[0], L.combination[1], L.combination[2])
                       : TbKingPairCount[variant];
  for (int g = 0; g < L.appendCount; ++g) space *= L.appendRadix[g];
  return space;
}

int Below(int s, std::initializer_list<int> set) {
  int n = 0;
  for (int q : set) n += q < s;
  return n;
}

// The en-passant positions: the pawn that just moved and the capture are
// implied by the en-passant square e (normalised, never flipped); K, k are
// the normalised kings.
template <typename Normal>
uint64_t EnPassantIndex(const TbSideLayout& L, const TbPieceList* const lists[2], Normal normal,
                        int e, int K, int k) {
  const int pair = TbKingPairIndex[TbKingsWithPawns][K][k];
  if (pair == TbNoKingPair) return TbNoIndex;
  const bool white = L.own == TbSideWhite;
  int pawns[2], pawnCount = L.enPassant == TbEpKppkp ? 2 : 1, blackPawn;
  for (int n = 0; n < pawnCount; ++n) {
    if (!ManSquare(lists[0], TbPawn, n, pawns[n])) return TbNoIndex;
    pawns[n] = normal(pawns[n]);
  }
  if (!ManSquare(lists[1], TbPawn, 0, blackPawn)) return TbNoIndex;
  blackPawn = normal(blackPawn);
  SortSmall(pawns, pawnCount);

  // The capturer, the other white pawn (kppkp) and the capture case.
  int capturer, other = -1;
  if (white) {
    const int a = pawns[0], b = pawns[pawnCount - 1];
    if (pawnCount == 1 || (a + 7 == e && File(a) != 0) || (a + 9 == e && File(a) != 7)) {
      capturer = a, other = b;
    } else {
      capturer = b, other = a;
    }
  } else {
    capturer = blackPawn;
    if (pawnCount == 2) {
      const bool lowerMoved = pawns[0] == e + 8;
      other = lowerMoved ? pawns[1] : pawns[0];
    }
  }
  int c;
  if (white) {
    c = capturer + 7 == e && (L.enPassant != TbEpKppkp || File(capturer) != 0) ? File(capturer) - 1
                                                                               : File(capturer) + 7;
  } else {
    c = capturer == e + 9 && (L.enPassant != TbEpKppkp || File(capturer) != 0) ? File(capturer) - 1
                                                                               : File(capturer) + 7;
  }
  if (c < 0 || c > 13) return TbNoIndex;
  const uint64_t base = OrdinarySpace(L);

  switch (L.enPassant) {
    case TbEpKpkp:
      return base + uint64_t(pair) * 14 + uint64_t(c);
    case TbEpKppkp: {
      const int o =
          white ? other - 8 - Below(other, {e + 8, e, e - 8, capturer})
                : other - 8 - Below(other, {e - 8, e, blackPawn, pawns[0] + pawns[1] - other});
      if (o < 0 || o > 43) return TbNoIndex;
      return base + 616 * uint64_t(pair) + 14 * uint64_t(o) + uint64_t(c);
    }
    case TbEpPiecePawn: {
      int x;
      if (!ManSquare(lists[0], L.epPiece, 0, x)) return TbNoIndex;
      x = normal(x);
      if (white) {
        // The piece numbered by its own one-man enumeration.
        const int kind = L.epPiece + 1;
        const uint8_t* ordinals = TbSquareOrdinals[kind][k];
        if (ordinals[x] == TbNoOrdinal) return TbNoIndex;
        const uint64_t o = ordinals[x] - (ordinals[K] != TbNoOrdinal && x > K ? 1 : 0);
        const uint32_t* starts = TbEnumStartsOfSlot(TbKingsWithPawns, 1, kind);
        return base + 14 * (uint64_t{starts[pair]} + o) + uint64_t(c);
      }
      const int xc = x - Below(x, {e - 8, blackPawn, K, pawns[0], k, e});
      if (xc < 0 || xc > 57) return TbNoIndex;
      return base + 14 * (58 * uint64_t(pair) + uint64_t(xc)) + uint64_t(c);
    }
    default:
      return TbNoIndex;
  }
}

}  // namespace

const TbSideLayout& TbLayout(int32_t id, int32_t side) {
  if (id < 0 || id >= TbTableCount || side < 0 || side > 1) return gNoLayout;
  return kLayouts[id * 2 + side];
}

uint64_t TbIndexSpace(int32_t id, int32_t side) {
  const TbSideLayout& L = TbLayout(id, side);
  if (L.thunk) return TbIndexSpace(id, 0);
  if (!L.built) return 0;
  return OrdinarySpace(L) + EnPassantSpace(L);
}

namespace {

// The en-passant positions, behind the ordinary ones; rare, so kept out of
// the specialised functions.
[[gnu::noinline]] uint64_t EnPassantPath(const TbSideLayout& L, const TbPieceList* const lists[2],
                                         int mask, bool transpose, int e, int K, int k) {
  const auto normal = [mask, transpose](int s) {
    s ^= mask;
    return transpose ? int{TbTranspose[s]} : s;
  };
  if (L.enPassant >= TbEpSix33) {
    return TbSixManPawnEnPassantIndex(L, lists, mask, normal(e), K, k, OrdinarySpace(L));
  }
  return EnPassantIndex(L, lists, normal, normal(e), K, k);
}

// The index of a table side that is no thunk. Inlined with a constant
// description, the compiler folds every field and unrolls every loop.
[[gnu::always_inline]] inline uint64_t IndexBody(const TbSideLayout& L, const TbPieceList* white,
                                                 const TbPieceList* black, int32_t enPassant,
                                                 int32_t invert) {
  if (!L.built || !white || !black) return TbNoIndex;
  const TbPieceList* lists[2] = {white, black};
  int ownKing, otherKing;
  if (!ManSquare(lists[L.own], TbKing, 0, ownKing) ||
      !ManSquare(lists[1 - L.own], TbKing, 0, otherKing)) {
    return TbNoIndex;
  }

  // One transformation for every square of the call.
  int mask;
  bool transpose = false;
  if (L.pawns) {
    mask = TbFileMirror[ownKing] ^ TbInvertMask[invert != 0];
  } else {
    mask = TbQuadrantMask[ownKing];
    const int K = ownKing ^ mask, k = otherKing ^ mask;
    transpose = !(TbInTriangle[K] && (TbOffDiagonal[K] || TbFileGeRank[k]));
  }
  const auto normal = [mask, transpose](int s) {
    s ^= mask;
    return transpose ? int{TbTranspose[s]} : s;
  };
  const int K = normal(ownKing), k = normal(otherKing);

  if (L.enPassant != TbEpNone && enPassant >= 0 && enPassant <= 63) {
    return EnPassantPath(L, lists, mask, transpose, enPassant, K, k);
  }

  const int flip = L.flip ? 56 : 0;
  const int Kf = K ^ flip, kf = k ^ flip;
  const int pair = TbKingPairIndex[L.pawns][Kf][kf];
  if (pair == TbNoKingPair) return TbNoIndex;

  // Placed men for the appended part, in the frame without the flip.
  int placed[6] = {K, k};
  int placedCount = 2;
  int enumPawn[3];
  int enumPawnCount = 0;

  uint64_t index = uint64_t(pair);
  if (L.enumCount) {
    uint64_t code = 0;
    for (int g = 0; g < L.enumCount; ++g) {
      const TbGroup& G = L.enumerated[g];
      const uint8_t* ordinals = TbSquareOrdinals[G.ordinal][kf];
      const bool kingTakesOne = ordinals[Kf] != TbNoOrdinal;
      uint64_t o[3] = {};
      for (int n = 0; n < G.count; ++n) {
        int s;
        if (!ManSquare(lists[G.colour], G.kind, n, s)) return TbNoIndex;
        s = normal(s);
        placed[placedCount++] = s;
        if (G.kind == TbPawn) enumPawn[enumPawnCount++] = s;
        const int sf = s ^ flip;
        if (ordinals[sf] == TbNoOrdinal) return TbNoIndex;
        o[n] = ordinals[sf] - (kingTakesOne && sf > Kf ? 1 : 0);
      }
      SortSmall(o, G.count);
      const uint64_t n = TbSquareOrdinalCount[G.ordinal][kf] - (kingTakesOne ? 1 : 0);
      uint64_t groupCode = o[0], radix = n;
      if (G.count >= 2) groupCode += Binomial(o[1], 2), radix = Binomial(n, 2);
      if (G.count >= 3) groupCode += Binomial(o[2], 3), radix = Binomial(n, 3);
      code = code * radix + groupCode;
    }
    index = uint64_t{TbEnumStartsOfSlot(L.pawns, L.combinationMen, L.combinationSlot)[pair]} + code;
  }

  uint64_t codes[4] = {};
  for (int i = 0; i < L.appendCount; ++i) {
    const int g = L.placement[i];
    const TbGroup& G = L.appended[g];
    int c[3] = {};
    int squares[3] = {};
    for (int n = 0; n < G.count; ++n) {
      int s;
      if (!ManSquare(lists[G.colour], G.kind, n, s)) return TbNoIndex;
      s = normal(s);
      squares[n] = s;
      int below = 0;
      if (G.kind == TbPawn) {
        if (s < 8 || s > 55) return TbNoIndex;
        for (int j = 0; j < enumPawnCount; ++j) below += enumPawn[j] < s;
        c[n] = s - 8 - below;
      } else {
        for (int j = 0; j < placedCount; ++j) below += placed[j] < s;
        c[n] = s - below;
      }
    }
    SortSmall(c, G.count);
    uint64_t code = uint64_t(c[0]);
    if (G.count >= 2) code += Binomial(uint64_t(c[1]), 2);
    if (G.count >= 3) code += Binomial(uint64_t(c[2]), 3);
    codes[g] = code;
    for (int n = 0; n < G.count; ++n) placed[placedCount++] = squares[n];
  }
  for (int g = 0; g < L.appendCount; ++g) index = index * L.appendRadix[g] + codes[g];
  return index;
}

template <int Slot>
uint64_t IndexEntry(const TbPieceList* white, const TbPieceList* black, int32_t enPassant,
                    int32_t invert) {
  constexpr const TbSideLayout& L = kLayouts[Slot];
  if constexpr (L.thunk) {
    return IndexEntry<(Slot & ~1)>(black, white, enPassant, invert == 0 ? 1 : 0);
  } else if constexpr (!L.built) {
    return TbNoIndex;
  } else {
    return IndexBody(L, white, black, enPassant, invert);
  }
}

template <int... Slots>
constexpr std::array<TbIndexFn, sizeof...(Slots)> Entries(std::integer_sequence<int, Slots...>) {
  return {&IndexEntry<Slots>...};
}

constexpr auto kEntries = Entries(std::make_integer_sequence<int, tbdetail::kLayoutCount>{});

}  // namespace

uint64_t TbIndexOf(const TbSideLayout& L, const TbPieceList* white, const TbPieceList* black,
                   int32_t enPassant, int32_t invert) {
  if (L.thunk) return TbIndexOf(TbLayout(L.id, 0), black, white, enPassant, invert == 0 ? 1 : 0);
  return IndexBody(L, white, black, enPassant, invert);
}

// Each the routine compiled for its side's description, so a function
// pointer alone identifies the table side.
TbIndexFn TbCatalogueIndexFn(int32_t id, int32_t side) {
  if (id <= 0 || id >= TbTableCount || side < 0 || side > 1) return nullptr;
  const TbSideLayout& L = kLayouts[id * 2 + side];
  if (!L.built && !L.thunk) return nullptr;
  return kEntries[id * 2 + side];
}

}  // namespace galdrik
