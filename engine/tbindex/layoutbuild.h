// How the description of a table side follows from the table's name: the
// rules of the classes, evaluated at compile time, so that every index
// function can be compiled for its own table with the description as
// constants.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "tbindex/catalogue.h"
#include "tbindex/layout.h"

namespace galdrik::tbdetail {

constexpr bool NameHas(const char* name, char c) {
  for (const char* p = name; *p; ++p) {
    if (*p == c) return true;
  }
  return false;
}

constexpr bool NameIs(const char* name, const char* other) {
  for (; *name && *name == *other; ++name, ++other) {
  }
  return *name == *other;
}

constexpr uint64_t Binomial(uint64_t n, int k) {
  return k == 0 ? 1 : k == 1 ? n : k == 2 ? n * (n - 1) / 2 : n * (n - 1) * (n - 2) / 6;
}

// Each side its king and two pieces, or White three pieces and Black one.
constexpr bool SixManPawnless(int32_t id) {
  const bool inClass = (id >= 146 && id <= 200) || (id >= 266 && id <= 345);
  // A row that is not six men without a pawn keeps its index functions off,
  // so a wrong catalogue edit cannot read entries of another material.
  return inClass && TbCatalogueMen(id) == 6 && !NameHas(TbCatalogue[id].name, 'p');
}

constexpr bool SixManPawnTable(int32_t id) {
  if (id < 1 || id >= TbTableCount) return false;
  return TbCatalogueMen(id) == 6 && NameHas(TbCatalogue[id].name, 'p');
}

struct Material {
  int count[2][5] = {};  // [colour][pawn .. queen]
  int men[2] = {};
};

constexpr Material MaterialOf(const char* name) {
  Material m;
  int colour = -1;
  constexpr char kinds[] = "pnbrq";
  for (const char* p = name; *p; ++p) {
    if (*p == 'k') {
      ++colour;
      continue;
    }
    if (colour < 0 || colour > 1) continue;
    for (int kind = TbPawn; kind <= TbQueen; ++kind) {
      if (kinds[kind] == *p) {
        ++m.count[colour][kind];
        ++m.men[colour];
      }
    }
  }
  return m;
}

// The men of one colour besides the king.
struct SideMen {
  int pawns = 0;
  int pieceCount = 0;
  int pieces[3] = {};  // kinds, highest first
};

struct TableMen {
  SideMen colour[2];
};

// The pieces of each side by descending kind, read from the material.
constexpr TableMen MenOf(const char* name) {
  const Material m = MaterialOf(name);
  TableMen t;
  for (int c = 0; c < 2; ++c) {
    SideMen& s = t.colour[c];
    s.pawns = m.count[c][TbPawn];
    for (int kind = TbQueen; kind >= TbKnight; --kind) {
      for (int n = 0; n < m.count[c][kind] && s.pieceCount < 3; ++n)
        s.pieces[s.pieceCount++] = kind;
    }
  }
  return t;
}

constexpr bool ThreeAgainstThree(const TableMen& t) {
  return t.colour[0].pawns + t.colour[0].pieceCount == 2;
}

// Six men with pawns: the table's own appended digit and placement order,
// radices, thunk and en-passant kind.
constexpr void SixManPawnLayout(TbSideLayout& L) {
  const TbCatalogueRow& row = TbCatalogue[L.id];
  const TableMen t = MenOf(row.name);
  const bool threeThree = ThreeAgainstThree(t);
  if ((row.flags & TbFlagSymmetric) && L.own == TbSideBlack) {
    L.thunk = true;
    return;
  }
  // Three against three: digits and placement in ascending kind order.
  // Four against two: digits in name order, the pawns placed first.
  if (threeThree) std::reverse(L.appended, L.appended + L.appendCount);
  int order = 0;
  for (int g = 0; g < L.appendCount; ++g) {
    if (!threeThree && L.appended[g].kind == TbPawn) L.placement[order++] = static_cast<uint8_t>(g);
  }
  for (int g = 0; g < L.appendCount; ++g) {
    if (threeThree || L.appended[g].kind != TbPawn) L.placement[order++] = static_cast<uint8_t>(g);
  }
  int enumPawns = 0;
  for (int g = 0; g < L.enumCount; ++g) {
    if (L.enumerated[g].kind == TbPawn) enumPawns += L.enumerated[g].count;
  }
  int placed = 2 + L.combinationMen;
  for (int i = 0; i < L.appendCount; ++i) {
    const TbGroup& a = L.appended[L.placement[i]];
    L.appendRadix[L.placement[i]] = static_cast<uint32_t>(
        a.kind == TbPawn ? Binomial(48 - enumPawns, a.count) : Binomial(64 - placed, a.count));
    placed += a.count;
  }
  if (t.colour[0].pawns && t.colour[1].pawns) {
    L.enPassant = threeThree ? TbEpSix33 : TbEpSix42;
  }
}

// The classes whose index functions are built: three to five men and six men.
constexpr bool ClassBuilt(int id) {
  return (id >= 1 && id <= 145) || SixManPawnless(id) || SixManPawnTable(id);
}

constexpr TbSideLayout BuildLayout(int id, int side) {
  TbSideLayout L;
  L.id = static_cast<int16_t>(id);
  L.own = static_cast<uint8_t>(side);
  if (!ClassBuilt(id)) return L;
  const TbCatalogueRow& row = TbCatalogue[id];
  const Material m = MaterialOf(row.name);
  const int mover = side, other = 1 - side;
  L.pawns = m.count[0][TbPawn] + m.count[1][TbPawn] > 0;
  L.built = true;

  // Enumerated: the mover's men, or the other side's pawns when the mover
  // has only its king. Like groups first, then single men, each by
  // descending kind.
  std::array<TbGroup, 5> groups{};
  int groupCount = 0;
  const bool moverHasMen = m.men[mover] > 0;
  const int enumColour = moverHasMen ? mover : other;
  for (int pass = 0; pass < 2; ++pass) {
    for (int kind = TbQueen; kind >= TbPawn; --kind) {
      const int n = m.count[enumColour][kind];
      if (n == 0 || (pass == 0) != (n >= 2)) continue;
      if (!moverHasMen && kind != TbPawn) continue;
      const uint8_t ordinal = static_cast<uint8_t>(moverHasMen ? kind + 1 : int{TbOrdPawn});
      groups[groupCount++] = {static_cast<uint8_t>(enumColour), static_cast<uint8_t>(kind),
                              static_cast<uint8_t>(n), ordinal};
    }
  }
  int ordinals[3] = {};
  int men = 0;
  for (int g = 0; g < groupCount; ++g) {
    L.enumerated[g] = groups[g];
    for (int n = 0; n < groups[g].count && men < 3; ++n) ordinals[men++] = groups[g].ordinal;
    if (groups[g].kind == TbPawn) L.flip = side == TbSideBlack;
  }
  L.enumCount = static_cast<uint8_t>(groupCount);
  for (int i = 1; i < men; ++i) {
    for (int j = i; j > 0 && ordinals[j - 1] < ordinals[j]; --j)
      std::swap(ordinals[j - 1], ordinals[j]);
  }
  for (int i = 0; i < men; ++i) L.combination[i] = static_cast<int8_t>(ordinals[i]);
  L.combinationMen = static_cast<uint8_t>(men);
  L.combinationSlot =
      static_cast<uint8_t>(men == 3   ? 36 * ordinals[0] + 6 * ordinals[1] + ordinals[2]
                           : men == 2 ? 6 * ordinals[0] + ordinals[1]
                           : men == 1 ? ordinals[0]
                                      : 0);

  // Appended: the rest of the other side, digits in table-name order.
  int appendCount = 0;
  for (int kind = TbQueen; kind >= TbPawn; --kind) {
    const int n = m.count[other][kind];
    if (n == 0 || (!moverHasMen && kind == TbPawn)) continue;
    L.appended[appendCount++] = {static_cast<uint8_t>(other), static_cast<uint8_t>(kind),
                                 static_cast<uint8_t>(n), 0};
  }
  L.appendCount = static_cast<uint8_t>(appendCount);
  // Placement: the pawns, then the single pieces, then the like pieces.
  int order = 0;
  for (int pass = 0; pass < 3; ++pass) {
    for (int g = 0; g < appendCount; ++g) {
      const TbGroup& a = L.appended[g];
      const int cls = a.kind == TbPawn ? 0 : a.count == 1 ? 1 : 2;
      if (cls == pass) L.placement[order++] = static_cast<uint8_t>(g);
    }
  }
  int enumPawns = 0;
  for (int g = 0; g < groupCount; ++g) {
    if (groups[g].kind == TbPawn) enumPawns += groups[g].count;
  }
  int placed = 2 + men;
  for (int i = 0; i < appendCount; ++i) {
    const TbGroup& a = L.appended[L.placement[i]];
    L.appendRadix[L.placement[i]] = static_cast<uint32_t>(
        a.kind == TbPawn ? Binomial(48 - enumPawns, a.count) : Binomial(64 - placed, a.count));
    placed += a.count;
  }

  // Pawns of both colours: positions with an en-passant square follow the
  // ordinary ones.
  if (NameIs(row.name, "kpkp")) L.enPassant = TbEpKpkp;
  if (NameIs(row.name, "kppkp")) L.enPassant = TbEpKppkp;
  if (m.men[0] == 2 && m.count[0][TbPawn] == 1 && m.men[1] == 1 && m.count[1][TbPawn] == 1) {
    L.enPassant = TbEpPiecePawn;
    for (int kind = TbKnight; kind <= TbQueen; ++kind) {
      if (m.count[0][kind]) L.epPiece = static_cast<uint8_t>(kind);
    }
  }
  if (SixManPawnTable(id)) SixManPawnLayout(L);
  return L;
}

// Every table side, slot id * 2 + side.
inline constexpr int kLayoutCount = TbTableCount * 2;
inline constexpr std::array<TbSideLayout, kLayoutCount> kLayouts = [] {
  std::array<TbSideLayout, kLayoutCount> t{};
  for (int i = 0; i < kLayoutCount; ++i) t[i] = BuildLayout(i / 2, i % 2);
  return t;
}();

}  // namespace galdrik::tbdetail
