// The probe's way from a position to its table, en-passant square and index
// against a plain one: men counted square by square, the table found by the
// trie walk, the check test of the side not to move by walking the rays, the
// lists sorted by hand and the index routine reading the table's description
// at run time. Random positions of three to six men, both colours, en passant
// set up on purpose, over one-byte files registered for every table used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"
#include "support/datei.h"
#include "support/tbdatei.h"
#include "support/tbstellung.h"
#include "support/tbwalk.h"
#include "support/zufall.h"
#include "tablebase/probe.h"
#include "tablebase/trie.h"
#include "tbindex/catalogue.h"
#include "tbindex/layout.h"

extern "C" {
int32_t DLL_TBInit(const char* liste, int32_t set);
int32_t DLL_TBCache(int32_t groesse);
}

namespace galdrik {
namespace {

using test::Zufall;

// A man on the board: colour 0 White, 1 Black, kind as TbPieceKind.
struct Mann {
  int colour;
  int kind;
  int feld;
};

struct Erwartet {
  int32_t tabelle;
  int32_t ep;
  int64_t index;
};

// The plain way: every step from the men themselves.
Erwartet Plain(const std::vector<Mann>& maenner, bool weissAmZug, int epFeld) {
  int32_t zaehler[10] = {};
  for (const Mann& m : maenner) {
    if (m.kind != TbKing) ++zaehler[5 * m.colour + m.kind];
  }
  Erwartet e{TbFindByCounters(zaehler), TbNoEnPassant, -1};
  // En passant: the pawn that moved in front of the square, the square and
  // the one behind it empty, a pawn of the mover beside the one that moved.
  if (epFeld < 64) {
    const int mover = weissAmZug ? 0 : 1;
    const int vor = weissAmZug ? epFeld - 8 : epFeld + 8,
              hinter = weissAmZug ? epFeld + 8 : epFeld - 8;
    bool gezogen = false, frei = true, schlaeger = false;
    for (const Mann& m : maenner) {
      gezogen |= m.colour != mover && m.kind == TbPawn && m.feld == vor;
      frei &= m.feld != epFeld && m.feld != hinter;
      schlaeger |= m.colour == mover && m.kind == TbPawn && m.feld / 8 == vor / 8 &&
                   (m.feld == vor - 1 || m.feld == vor + 1);
    }
    if (epFeld / 8 == (weissAmZug ? 5 : 2) && gezogen && frei && schlaeger) e.ep = epFeld;
  }
  std::vector<test::TbMan> men;
  std::vector<int> felder;
  for (const Mann& m : maenner) {
    men.push_back({m.colour, m.kind});
    felder.push_back(m.feld);
  }
  if (!test::TbLegal(men, felder.data(), weissAmZug ? 0 : 1)) return e;
  TbPieceList listen[2];
  test::TbListsOf(men, felder.data(), listen);
  const bool vertauscht = e.tabelle < 0;
  const int id = vertauscht ? -e.tabelle : e.tabelle;
  const int seite = weissAmZug != vertauscht ? TbSideWhite : TbSideBlack;
  const TbSideLayout& layout = TbLayout(id, seite);
  e.index = int64_t(vertauscht ? TbIndexOf(layout, &listen[1], &listen[0], e.ep, 1)
                               : TbIndexOf(layout, &listen[0], &listen[1], e.ep, 0));
  return e;
}

// Men of a table on random squares (kings apart, pawns on ranks 2-7), the
// colours swapped when asked; with `epFeld` not 255, a double step of the
// side not to move just made and, mostly, a pawn of the mover beside it.
std::vector<Mann> Aufstellen(const char* name, bool getauscht, bool weissAmZug, bool enPassant,
                             Zufall& zufall, int& epFeld) {
  std::vector<Mann> maenner;
  for (const test::TbMan& m : test::TbMenOf(name)) {
    maenner.push_back({getauscht ? 1 - m.colour : m.colour, m.kind, -1});
  }
  uint64_t belegt = 0;
  epFeld = KeinEPFeld;
  if (enPassant) {
    const int mover = weissAmZug ? 0 : 1;
    Mann* gezogen = nullptr;
    Mann* schlaeger = nullptr;
    for (Mann& m : maenner) {
      if (m.kind != TbPawn) continue;
      if (m.colour != mover && !gezogen) gezogen = &m;
      if (m.colour == mover && !schlaeger) schlaeger = &m;
    }
    const int linie = zufall(8);
    gezogen->feld = (weissAmZug ? 32 : 24) + linie;
    epFeld = weissAmZug ? gezogen->feld + 8 : gezogen->feld - 8;
    belegt |= uint64_t{1} << gezogen->feld | uint64_t{1} << epFeld |
              uint64_t{1} << (weissAmZug ? epFeld + 8 : epFeld - 8);
    if (zufall(5)) {
      // Beside it, or on the other side when there is no file there.
      const int neben = linie == 0 ? 1 : linie == 7 ? -1 : zufall(2) ? 1 : -1;
      schlaeger->feld = gezogen->feld + neben;
      belegt |= uint64_t{1} << schlaeger->feld;
    }
  }
  for (Mann& m : maenner) {
    if (m.feld >= 0) continue;
    for (;;) {
      const int f = m.kind == TbPawn ? 8 + zufall(48) : zufall(64);
      if (belegt >> f & 1) continue;
      m.feld = f;
      break;
    }
    belegt |= uint64_t{1} << m.feld;
  }
  return maenner;
}

Stellung Brett(const std::vector<Mann>& maenner, bool weissAmZug, int epFeld) {
  static constexpr int8_t Figur[6] = {Bauer, Springer, Laeufer, Turm, Dame, Koenig};
  Stellung st = test::TbStellung({}, weissAmZug, epFeld);
  for (const Mann& m : maenner) {
    const Stellung ein =
        test::TbStellung({{int8_t(m.colour ? -Figur[m.kind] : Figur[m.kind]), m.feld}}, weissAmZug);
    st.weiss |= ein.weiss, st.schwarz |= ein.schwarz, st.bauern |= ein.bauern;
    st.springer |= ein.springer, st.laeufer |= ein.laeufer, st.tuerme |= ein.tuerme;
    st.damen |= ein.damen;
    if (m.kind == TbKing) (m.colour ? st.koenigS : st.koenigW) = uint8_t(m.feld);
  }
  BelegungSetzen(st);
  StellungAbleiten(st);
  return st;
}

bool Benachbart(int a, int b) {
  const int df = a % 8 - b % 8, dr = a / 8 - b / 8;
  return df >= -1 && df <= 1 && dr >= -1 && dr <= 1;
}

TEST(TbProbeIndex, EqualsThePlainWayOverEveryClass) {
  test::TempOrdner ordner;
  const char* tabellen[] = {"kpk",    "kqk",    "kpkp",   "krkp",   "kbkn",   "knkn",
                            "kppkp",  "krpkp",  "kqrkr",  "kbnnk",  "kpppk",  "kbbknn",
                            "kqrkrr", "kqqnkn", "kbbbkn", "kppkpp", "kbbkpp", "kpppkp",
                            "knnnkp", "kpppkn", "kqqkpp", "krrrkp", "kqbkbb", "krrkpp"};
  for (const char* t : tabellen) {
    int id = 0;
    while (id < TbTableCount && std::string(TbCatalogue[id].name) != t) ++id;
    ASSERT_LT(id, TbTableCount) << t;
    ASSERT_FALSE(TbCatalogue[id].flags & TbFlagSplit) << t;
    // Files of holes, of the size that registers; no entry is read here.
    test::TbDateiSchreiben(ordner / (std::string(t) + ".nbw"), id, 0, 0);
    if (!(TbCatalogue[id].flags & TbFlagSymmetric))
      test::TbDateiSchreiben(ordner / (std::string(t) + ".nbb"), id, 1, 0);
  }
  DLL_TBInit("", -1);
  ASSERT_GT(DLL_TBInit(ordner.pfad().c_str(), 0), 0);
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);

  Zufall zufall(0x2545F4914F6CDD1Dull);
  int geprueft = 0, mitIndex = 0, mitEnPassant = 0;
  for (const char* t : tabellen) {
    const std::string name = t;
    const bool beideBauern =
        name.find('p', 1) < name.find('k', 1) && name.find('p', name.find('k', 1)) != name.npos;
    for (int n = 0; n < 3000; ++n) {
      const bool getauscht = n % 2, weissAmZug = n / 2 % 2;
      const bool enPassant = beideBauern && n % 3 == 0;
      int epFeld;
      const std::vector<Mann> maenner =
          Aufstellen(t, getauscht, weissAmZug, enPassant, zufall, epFeld);
      int koenig[2] = {};
      for (const Mann& m : maenner) {
        if (m.kind == TbKing) koenig[m.colour] = m.feld;
      }
      if (Benachbart(koenig[0], koenig[1])) continue;
      const Stellung st = Brett(maenner, weissAmZug, epFeld);
      const Erwartet e = Plain(maenner, weissAmZug, epFeld);
      TBProbeBericht b;
      TBProbeReport(st, 0, b);
      ASSERT_EQ(b.zaehlungAbgebrochen, 0) << t;
      ASSERT_EQ(b.nichtRegistriert, 0) << t;
      ASSERT_EQ(b.tabelle, e.tabelle) << t;
      ASSERT_EQ(b.index, e.index) << t << " case " << n;
      if (e.index >= 0) {
        ASSERT_EQ(b.epFeld, e.ep) << t << " case " << n;
      }
      ++geprueft;
      mitIndex += e.index >= 0 && uint64_t(e.index) != TbNoIndex;
      mitEnPassant += e.index >= 0 && e.ep != TbNoEnPassant;
    }
  }
  DLL_TBInit("", -1);
  DLL_TBCache(0);
  EXPECT_GT(mitIndex, geprueft / 2) << "most positions are legal";
  EXPECT_GT(mitEnPassant, 2000) << "en passant taken into the index";
}

}  // namespace
}  // namespace galdrik
