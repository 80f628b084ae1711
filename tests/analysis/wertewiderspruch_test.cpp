// A position's value against the values its moves lead to, each metric by
// its own step: the generated tables never disagree with themselves, and a
// DTC or DTZ entry changed by one is refused by the database output and the
// probe report, on the caller's thread and in its job.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/board.h"
#include "core/fen.h"
#include "interface/enginestate.h"
#include "interface/galdrik_exports.h"
#include "support/datei.h"
#include "support/tbstellung.h"
#include "tablebase/probe.h"
#include "tablebase/zugfolge.h"
#include "tablebase/zugfolgejob.h"

extern "C" {
int32_t DLL_TBZugfolgeStart(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
int32_t DLL_TBZugfolgeStatus(int32_t* fortschritt);
int32_t DLL_TBStatGet(int32_t i);
int32_t DLL_TBZugfolgeWiderspruch();
}

namespace galdrik {
namespace {

namespace fs = std::filesystem;

// The men of a class name ("kqkr": White king and queen, Black king and
// rook), as signed piece codes.
std::vector<int8_t> Maenner(const std::string& name) {
  std::vector<int8_t> m;
  int8_t farbe = -1;
  for (char c : name) {
    if (c == 'k') farbe = int8_t(-farbe);
    const std::string arten = "pnbrqk";
    m.push_back(int8_t(farbe * int8_t(arten.find(c) + 1)));
  }
  return m;
}

Stellung Aufstellen(const std::vector<int8_t>& maenner, const std::vector<int>& felder,
                    bool weissAmZug) {
  std::vector<test::TbMann> aufstellung;
  for (size_t i = 0; i < maenner.size(); ++i) aufstellung.push_back({maenner[i], felder[i]});
  return test::TbStellung(aufstellung, weissAmZug);
}

// About `je` placements of the class with each side to move, spread over
// the numbering; those the table gives a value must agree with their
// moves. The count judged per side.
std::array<int, 2> Stichprobe(const std::string& name, int32_t metrik, uint64_t je) {
  const std::vector<int8_t> maenner = Maenner(name);
  const int n = int(maenner.size());
  const uint64_t alle = uint64_t(1) << (6 * n);
  const uint64_t schritt = (alle / je) | 1;
  std::array<int, 2> geprueft{};
  for (int seite = 0; seite < 2; ++seite)
    for (uint64_t i = uint64_t(seite) * 7; i < alle; i += schritt) {
      std::vector<int> felder;
      bool gueltig = true;
      for (int k = 0; k < n; ++k) {
        const int f = int((i >> (6 * k)) & 63);
        for (int g : felder) gueltig &= g != f;
        if (Betrag(maenner[size_t(k)]) == Bauer) gueltig &= f >= 8 && f < 56;
        felder.push_back(f);
      }
      if (!gueltig) continue;
      const Stellung st = Aufstellen(maenner, felder, seite == 0);
      if (GegnerImSchach(st)) continue;
      const TbValue v = TBProbe(st, metrik);
      if (v == TbKeinWert) continue;
      EXPECT_FALSE(TBStellungWiderspricht(st, v, metrik))
          << name << " metric " << metrik << ": " << FENAusgabe(st, 1) << " value " << v;
      ++geprueft[size_t(seite)];
    }
  return geprueft;
}

std::vector<std::string> Klassen(const char* ordner) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) {
    const std::string datei = e.path().filename().string();
    if (datei.size() > 4 && datei.substr(datei.size() - 4) == ".nbw")
      namen.push_back(datei.substr(0, datei.size() - 4));
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

void Warten() {
  int32_t fortschritt = 0;
  for (int i = 0; i < 3000; ++i) {
    DLL_TBZugfolgeStatus(&fortschritt);
    if (fortschritt == -1) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  FAIL() << "job did not finish";
}

std::string Ausgabe(int32_t laenge) { return std::string(Ausgabepuffer(), size_t(laenge)); }

// The probe report's job on the current position: its mark for the metric.
int32_t DTXWiderspruch(int32_t metrik) {
  EXPECT_EQ(DLL_TBDTXStart(), 0);
  for (int i = 0; i < 3000 && DLL_TBDTXStatus() == 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(DLL_TBDTXStatus(), 0);
  return DLL_TBDTXWiderspruch(metrik);
}

class Wertewiderspruch : public ::testing::Test {
 protected:
  void SetUp() override {
    DLL_TBInit("", -1);
    DLL_TBCache(4 << 20);
  }
  void TearDown() override {
    DLL_TBInit("", -1);
    DLL_TBCache(0);
    TBMetrikSetzen(0);
  }
};

#if defined(GALDRIK_TB_DTM_DIR) && defined(GALDRIK_TB_DTC_DIR) && defined(GALDRIK_TB_DTZ_DIR)

// Every class the build generates, in each metric it generates it in.
TEST_F(Wertewiderspruch, GeneratedTablesAgreeWithTheirMoves) {
  const struct {
    int32_t metrik;
    const char* ordner;
    uint64_t je;  // placements per side, of which those with a value are judged
  } saetze[] = {{0, GALDRIK_TB_DTM_DIR, 20000},
                {1, GALDRIK_TB_DTC_DIR, 200000},
                {3, GALDRIK_TB_DTZ_DIR, 200000}};
  for (const auto& s : saetze) {
    ASSERT_GT(DLL_TBInit(s.ordner, s.metrik), 0) << s.ordner;
    const std::vector<std::string> klassen = Klassen(s.ordner);
    ASSERT_FALSE(klassen.empty()) << s.ordner;
    for (const std::string& k : klassen) {
      const std::array<int, 2> geprueft = Stichprobe(k, s.metrik, s.je);
      EXPECT_GT(geprueft[0], 1000) << k << " metric " << s.metrik << ", White to move";
      EXPECT_GT(geprueft[1], 1000) << k << " metric " << s.metrik << ", Black to move";
    }
  }
}

// kqkr with the entry of a win in 30 (its best moves leave Black lost in
// 29) made a win in 31, in DTC and in DTZ: the job shows no value and
// names the table, the probe report refuses the value; the sound table
// gives both.
TEST_F(Wertewiderspruch, AnEntryChangedByOneIsRefused) {
  Stellung st{};
  uint16_t halbzug = 0;
  ASSERT_EQ(FENEingabe("8/8/8/8/2r5/8/2k5/K6Q w - - 0 1", st, halbzug), FENGueltig);
  DLL_TBBezSet("Weiß gewinnt", "Schwarz gewinnt", "Gewinn in", "Remis", "Unbekannt", "", "", "", "",
               "", "", "", "", "", "", "", "", "", "");
  for (const auto& [metrik, quelle] :
       {std::pair{1, GALDRIK_TB_DTC_DIR}, std::pair{3, GALDRIK_TB_DTZ_DIR}}) {
    SCOPED_TRACE(metrik);
    // Sanitizer builds make kqk alone in these metrics.
    if (!fs::exists(fs::path(quelle) / "kqkr.nbw")) GTEST_SKIP() << "no kqkr in " << quelle;
    test::TempOrdner ordner;
    for (const auto& e : fs::directory_iterator(quelle))
      fs::copy_file(e.path(), ordner / e.path().filename().string());
    const auto registrieren = [&] {
      DLL_TBInit("", -1);
      ASSERT_GT(DLL_TBInit(ordner.pfad().string().c_str(), metrik), 0);
      ASSERT_EQ(DLL_TBMetrik(metrik), 0);
    };
    registrieren();
    Engine().aktuelleStellung = st;
    const TbValue v = TBProbe(st, metrik);
    ASSERT_EQ(v, 32767 - 30);
    EXPECT_EQ(DLL_TBWiderspruchPruefen(metrik), 0);
    EXPECT_EQ(DTXWiderspruch(metrik), 0);
    ASSERT_EQ(DLL_TBZugfolgeStart(0, 2, 0, 0, 0, 0), 0);
    Warten();
    int32_t fortschritt = 0;
    EXPECT_EQ(DLL_TBZugfolgeStatus(&fortschritt), 0);
    EXPECT_EQ(Ausgabe(DLL_TBStatGet(0)), "Weiß gewinnt: Gewinn in 30");

    TBProbeBericht bericht;
    TBProbeOrt ort;
    TbValue gelesen = 0;
    ASSERT_TRUE(TBProbeOrtFinden(st, metrik, bericht, ort, gelesen));
    const fs::path datei = ordner / (ort.seite == 0 ? "kqkr.nbw" : "kqkr.nbb");
    std::string inhalt = test::DateiInhalt(datei);
    ASSERT_LT(ort.index, inhalt.size());
    inhalt[ort.index] = char(inhalt[ort.index] - 1);
    test::DateiSchreiben(datei, inhalt);
    registrieren();
    Engine().aktuelleStellung = st;
    ASSERT_EQ(TBProbe(st, metrik), 32767 - 31) << "the entry says 31";

    EXPECT_EQ(DLL_TBWiderspruchPruefen(metrik), 1);
    EXPECT_EQ(DLL_TBWiderspruchPruefen(0), 0) << "no DTM table: no value to judge";
    EXPECT_EQ(DTXWiderspruch(metrik), 1);
    EXPECT_EQ(DLL_TBDTXWert(metrik), 32767 - 31);
    EXPECT_EQ(DLL_TBDTXWiderspruch(0), 0);
    for (const int32_t keine : {-1, 7, 1 << 30})
      EXPECT_EQ(DLL_TBWiderspruchPruefen(keine), 0) << "no such metric " << keine;
    ASSERT_EQ(DLL_TBZugfolgeStart(0, 2, 0, 0, 0, 0), 0);
    Warten();
    EXPECT_EQ(DLL_TBZugfolgeStatus(&fortschritt), TbErgebnisWiderspruch);
    EXPECT_EQ(Ausgabe(DLL_TBStatGet(0)), "Unbekannt");
    EXPECT_EQ(Ausgabe(DLL_TBZugfolgeWiderspruch()), "kqkr");
  }
}

#endif

}  // namespace
}  // namespace galdrik
