// The index functions of the catalogue, each the index routine compiled for
// its own table side, against the same routine reading the side's
// description at run time: random placements of every table side, en-passant
// positions built on purpose, both invert flags, list positions that begin
// above 0, and broken lists (coincident men, squares off the board).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/tbwalk.h"
#include "support/zufall.h"
#include "tbindex/catalogue.h"
#include "tbindex/indexscheme.h"
#include "tbindex/layout.h"

namespace galdrik {
namespace {

using test::Zufall;

// One colour's list with its positions from `start`, each kind ascending
// unless `ungeordnet`.
TbPieceList Liste(const std::vector<test::TbMan>& men, const std::vector<int>& squares, int colour,
                  int start, bool ungeordnet) {
  TbPieceList l{};
  int at = start;
  for (int kind = TbPawn; kind <= TbKing; ++kind) {
    l.kindStart[kind] = at;
    std::vector<int> own;
    for (size_t i = 0; i < men.size(); ++i) {
      if (men[i].colour == colour && men[i].kind == kind) own.push_back(squares[i]);
    }
    if (!ungeordnet) std::sort(own.begin(), own.end());
    for (int s : own) l.squares[at++] = s;
  }
  return l;
}

enum class Art { Legal, EnPassant, Coincident, OffBoard };

// Squares for the men: distinct, pawns on ranks 2-7 (Legal); a capture en
// passant set up for the side to move, the board turned when inverted
// (EnPassant); anywhere, men may coincide (Coincident); one square off the
// board (OffBoard).
std::vector<int> Felder(const std::vector<test::TbMan>& men, int mover, bool invert, Art art,
                        Zufall& zufall, int& ep) {
  std::vector<int> s(men.size(), -1);
  uint64_t belegt = 0;
  auto frei = [&](bool pawn) {
    for (;;) {
      const int q = pawn ? 8 + int(zufall(48)) : int(zufall(64));
      if (!(belegt >> q & 1)) return q;
    }
  };
  ep = TbNoEnPassant;
  if (art == Art::EnPassant) {
    // In the frame of the table's colours: the pawn of the side not to move
    // has just made its double step, a pawn of the mover stands beside it.
    int victim = -1, capturer = -1;
    for (size_t i = 0; i < men.size(); ++i) {
      if (men[i].kind != TbPawn) continue;
      if (men[i].colour != mover && victim < 0) victim = int(i);
      if (men[i].colour == mover && capturer < 0) capturer = int(i);
    }
    const int file = 1 + int(zufall(6));
    const int v = (mover == 0 ? 32 : 24) + file;
    const int c = v + (zufall(2) ? 1 : -1);
    ep = mover == 0 ? v + 8 : v - 8;
    s[size_t(victim)] = v, s[size_t(capturer)] = c;
    belegt |= uint64_t{1} << v | uint64_t{1} << c | uint64_t{1} << ep |
              uint64_t{1} << (mover == 0 ? v + 16 : v - 16);
  }
  for (size_t i = 0; i < men.size(); ++i) {
    if (s[i] >= 0) continue;
    const bool pawn = men[i].kind == TbPawn;
    s[i] = art == Art::Coincident ? (pawn ? 8 + int(zufall(48)) : int(zufall(64))) : frei(pawn);
    belegt |= uint64_t{1} << s[i];
  }
  if (art == Art::OffBoard) s[zufall(uint32_t(s.size()))] = zufall(2) ? -1 : 64;
  if (invert) {
    for (int& q : s) q = q >= 0 && q < 64 ? q ^ 56 : q;
    if (ep != TbNoEnPassant) ep ^= 56;
  }
  return s;
}

TEST(TbIndexFast, EveryTableSideEqualsThePlainRoutine) {
  TbBuildIndexTables();
  Zufall zufall(0x9E3779B97F4A7C15ull);
  uint64_t faelle = 0, enPassant = 0, enPassantDrin = 0;
  for (int id = 1; id < TbTableCount; ++id) {
    const std::vector<test::TbMan> men = test::TbMenOf(TbCatalogue[id].name);
    const bool beidePawns =
        std::count_if(men.begin(), men.end(),
                      [](auto m) { return m.kind == TbPawn && !m.colour; }) &&
        std::count_if(men.begin(), men.end(), [](auto m) { return m.kind == TbPawn && m.colour; });
    int weisse = 0;
    for (const auto& m : men) weisse += m.colour == 0;
    for (int side = 0; side < 2; ++side) {
      const TbIndexFn fast = TbCatalogueIndexFn(id, side);
      const TbSideLayout& layout = TbLayout(id, side);
      ASSERT_EQ(fast != nullptr, layout.built || layout.thunk) << TbCatalogue[id].name;
      if (!fast) continue;
      const int mover = side;
      for (int n = 0; n < 240; ++n) {
        const Art art = beidePawns && n % 3 == 0 ? Art::EnPassant
                        : n % 10 == 1            ? Art::Coincident
                        : n % 10 == 2            ? Art::OffBoard
                                                 : Art::Legal;
        const int32_t invert = n % 7 == 3 ? 2 : n % 11 == 5 ? -1 : int32_t(zufall(2));
        int ep;
        const std::vector<int> s = Felder(men, mover, invert != 0, art, zufall, ep);
        if (art == Art::Legal && n % 5 == 4) ep = int(zufall(80)) - 8;  // any square, off too
        const bool ungeordnet = art == Art::Coincident;
        const TbPieceList w = Liste(men, s, 0, 0, ungeordnet);
        const TbPieceList b = Liste(men, s, 1, n % 2 ? weisse : 0, ungeordnet);
        const uint64_t erwartet = TbIndexOf(layout, &w, &b, ep, invert);
        const uint64_t ist = fast(&w, &b, ep, invert);
        ASSERT_EQ(ist, erwartet) << TbCatalogue[id].name << " side " << side << " case " << n
                                 << " ep " << ep << " invert " << invert;
        ++faelle;
        enPassant += art == Art::EnPassant;
        enPassantDrin += art == Art::EnPassant && erwartet != TbNoIndex;
      }
    }
  }
  EXPECT_GT(faelle, 200000u);
  EXPECT_GT(enPassantDrin, enPassant / 2) << "en-passant positions inside the index space";
}

}  // namespace
}  // namespace galdrik
