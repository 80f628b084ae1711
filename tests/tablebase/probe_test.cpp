// Block cache, entry read, position probe, probe report and the service
// exports, over the generated DTM set of the build and small hand-made
// files.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "core/board.h"
#include "datacompenc.h"
#include "interface/config.h"
#include "interface/enginestate.h"
#include "support/datei.h"
#include "support/tbdatei.h"
#include "support/tbstellung.h"
#include "support/testboard.h"
#include "tablebase/cache.h"
#include "tablebase/descriptor.h"
#include "tablebase/managertabellen.h"
#include "tablebase/probe.h"
#include "tablebase/probefehler.h"
#include "tablebase/registration.h"
#include "tablebase/tbdatei.h"
#include "tablebase/tbdienste.h"
#include "tablebase/tbinit.h"
#include "tablebase/trie.h"

extern "C" {
int32_t DLL_TBInit(const char* liste, int32_t set);
int32_t DLL_TBMetrik(int32_t metrik);
int32_t DLL_TBCache(int32_t groesse);
uint32_t DLL_TBError();
int32_t DLL_TBProbe(int32_t metrik);
int32_t DLL_TBProbeReport(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*);
}

namespace galdrik {
namespace {

using test::TbMann;
using test::TbStellung;

int F(const char* n) { return test::Feld(n); }

constexpr int8_t K = Koenig, Q = Dame, R = Turm, P = Bauer, N = Springer, B = Laeufer;

// The generated DTM set in set 0 and a cache of 4 MB.
class TbProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    DLL_TBInit("", -1);
    ASSERT_GT(DLL_TBInit(GALDRIK_TB_DTM_DIR, 0), 0);
    ASSERT_EQ(DLL_TBCache(4 << 20), 0);
  }
  void TearDown() override {
    DLL_TBInit("", -1);
    DLL_TBCache(0);
  }
};

// A metric without directories is the normal case at every start; the
// engine log notes it, the terminal the program was started from hears
// nothing of it.
TEST_F(TbProbe, RegisteringNothingIsSilent) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(DLL_TBInit("", -1), 0);
  for (int set = 1; set <= 6; ++set) EXPECT_EQ(DLL_TBInit("", set), 0);
  EXPECT_EQ(DLL_TBInit(";", 1), 0);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(TbProbe, KnownValuesAndColourReversal) {
  struct Fall {
    const char* was;
    Stellung st;
    TbValue wert;
  };
  const Fall faelle[] = {
      // Qg7 mates at once; Black to move there is mated.
      {"kqk mate in 1", TbStellung({{K, F("f6")}, {Q, F("a7")}, {-K, F("h8")}}, true), 32766},
      {"kqk mated", TbStellung({{K, F("f6")}, {Q, F("g7")}, {-K, F("h8")}}, false), -32766},
      {"kqk reversed, mated", TbStellung({{-K, F("f3")}, {-Q, F("g2")}, {K, F("h1")}}, true),
       -32766},
      {"kqk reversed, mate in 1", TbStellung({{-K, F("f3")}, {-Q, F("a2")}, {K, F("h1")}}, false),
       32766},
      {"kk", TbStellung({{K, F("e1")}, {-K, F("e8")}}, true), 0},
      {"knk draw", TbStellung({{K, F("e1")}, {N, F("b1")}, {-K, F("e8")}}, true), 0},
      // Black to move is stalemated.
      {"kpk stalemate", TbStellung({{K, F("b6")}, {P, F("a7")}, {-K, F("a8")}}, false), 0},
  };
  for (const Fall& f : faelle) EXPECT_EQ(TBProbe(f.st, 0), f.wert) << f.was;
}

TEST_F(TbProbe, PositionsWithoutAnIndexAnswerNoValue) {
  struct Fall {
    const char* was;
    Stellung st;
  };
  Stellung ohneKoenig = TbStellung({{K, F("e1")}, {Q, F("d1")}}, true);
  const Fall faelle[] = {
      {"kings touching", TbStellung({{K, F("e1")}, {Q, F("a1")}, {-K, F("e2")}}, true)},
      {"a king missing", ohneKoenig},
      {"pawn on the eighth rank", TbStellung({{K, F("e1")}, {P, F("a8")}, {-K, F("e8")}}, true)},
      {"pawn on the first rank", TbStellung({{K, F("e1")}, {-P, F("a1")}, {-K, F("e8")}}, true)},
      {"side not to move in check", TbStellung({{K, F("e1")}, {Q, F("e7")}, {-K, F("e8")}}, true)},
      {"six men besides the king", TbStellung({{K, F("e1")},
                                               {P, F("a2")},
                                               {P, F("b2")},
                                               {P, F("c2")},
                                               {P, F("d2")},
                                               {P, F("f2")},
                                               {P, F("g2")},
                                               {-K, F("e8")}},
                                              true)},
      {"five men, no table",
       TbStellung({{K, F("e1")}, {Q, F("d1")}, {Q, F("c1")}, {R, F("a1")}, {-K, F("e8")}}, true)},
  };
  for (const Fall& f : faelle) EXPECT_EQ(TBProbe(f.st, 0), TbKeinWert) << f.was;
  const Stellung kqk = TbStellung({{K, F("f6")}, {Q, F("a7")}, {-K, F("h8")}}, true);
  for (int metrik : {-1, 7, 1000}) EXPECT_EQ(TBProbe(kqk, metrik), TbKeinWert) << metrik;
  EXPECT_EQ(TBProbe(kqk, 1), TbKeinWert) << "nothing registered in set 1";
}

TEST_F(TbProbe, SearchProbeScores) {
  int16_t wert = 0;
  Stellung matt1 = TbStellung({{K, F("f6")}, {Q, F("a7")}, {-K, F("h8")}}, true);
  ASSERT_TRUE(TBProbeSuche(matt1, wert));
  EXPECT_EQ(wert, 24999);
  Stellung matt = TbStellung({{K, F("f6")}, {Q, F("g7")}, {-K, F("h8")}}, false);
  ASSERT_TRUE(TBProbeSuche(matt, wert));
  EXPECT_EQ(wert, -25000);
  Stellung remis = TbStellung({{K, F("e1")}, {N, F("b1")}, {-K, F("e8")}}, true);
  ASSERT_TRUE(TBProbeSuche(remis, wert));
  EXPECT_EQ(wert, 0);
  matt1.rochade[RochadeSchwarzKurz] = 1;
  EXPECT_FALSE(TBProbeSuche(matt1, wert)) << "a castling right is never probed";
  DLL_TBMetrik(3);
  matt1.rochade[RochadeSchwarzKurz] = 0;
  ASSERT_TRUE(TBProbeSuche(matt1, wert)) << "always DTM, whatever the metric";
  EXPECT_EQ(wert, 24999);
}

TEST_F(TbProbe, ReportTellsHowFarTheProbeCame) {
  struct Fall {
    const char* was;
    Stellung st;
    int32_t wert, nurKoenige, abgebrochen, tabelle, nichtReg, ep;
    bool mitIndex;
  };
  const Fall faelle[] = {
      {"kk", TbStellung({{K, F("e1")}, {-K, F("e8")}}, true), 0, 1, 0, 0, 1, 127, false},
      {"seven pawns",
       TbStellung({{K, F("e1")},
                   {P, F("a2")},
                   {P, F("b2")},
                   {P, F("c2")},
                   {P, F("d2")},
                   {P, F("f2")},
                   {P, F("g2")},
                   {P, F("h2")},
                   {-K, F("e8")}},
                  true),
       TbKeinWert, 0, 1, 0, 1, 127, false},
      {"no table",
       TbStellung({{K, F("e1")}, {Q, F("d1")}, {Q, F("c1")}, {R, F("a1")}, {-K, F("e8")}}, true),
       TbKeinWert, 0, 0, 0, 1, 127, false},
      {"kqk", TbStellung({{K, F("f6")}, {Q, F("a7")}, {-K, F("h8")}}, true), 32766, 0, 0, 5, 0, 127,
       true},
      {"kqk reversed", TbStellung({{-K, F("f3")}, {-Q, F("a2")}, {K, F("h1")}}, false), 32766, 0, 0,
       -5, 0, 127, true},
  };
  for (const Fall& f : faelle) {
    Engine().aktuelleStellung = f.st;
    int32_t o[8] = {-9, -9, -9, -9, -9, -9, -9, -9};
    const int32_t v = DLL_TBProbeReport(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
    if (f.wert != TbKeinWert || !f.mitIndex) {
      EXPECT_EQ(v, f.wert) << f.was;
    }
    EXPECT_EQ(v, TBProbe(f.st, 0)) << f.was;
    EXPECT_EQ(o[0], 0) << f.was;
    EXPECT_EQ(o[1], f.nurKoenige) << f.was;
    EXPECT_EQ(o[2], f.abgebrochen) << f.was;
    EXPECT_EQ(o[3], f.tabelle) << f.was;
    EXPECT_EQ(o[4], f.nichtReg) << f.was;
    EXPECT_EQ(o[5], f.ep) << f.was;
    if (f.mitIndex)
      EXPECT_TRUE(o[6] != -1 || o[7] != -1) << f.was;
    else
      EXPECT_TRUE(o[6] == -1 && o[7] == -1) << f.was;
  }
  // Null pointers are skipped.
  Engine().aktuelleStellung = faelle[3].st;
  EXPECT_EQ(DLL_TBProbeReport(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            32766);
}

TEST_F(TbProbe, ExportsCheckTheirArguments) {
  Engine().aktuelleStellung = TbStellung({{K, F("f6")}, {Q, F("a7")}, {-K, F("h8")}}, true);
  EXPECT_EQ(DLL_TBProbe(0), 32766);
  EXPECT_EQ(DLL_TBProbe(7), TbKeinWert);
  EXPECT_EQ(DLL_TBProbe(-1), TbKeinWert);
  for (int m : {7, -1}) {
    DLL_TBMetrik(m);
    EXPECT_EQ(TBMetrikAktuell(), 0);
  }
  DLL_TBMetrik(4);
  EXPECT_EQ(TBMetrikAktuell(), 4);
  EXPECT_EQ(DLL_TBInit(GALDRIK_TB_DTM_DIR, 7), 0) << "no set 7";
  EXPECT_EQ(TBMetrikAktuell(), 4) << "a refused call changes nothing";
  EXPECT_EQ(DLL_TBInit(nullptr, 0), 0);
  EXPECT_EQ(DLL_TBCache(-1), -1) << "a negative size is refused: the minimal cache";
  EXPECT_EQ(TbCacheEntryCount(), 1048576u / 8260u);
  EXPECT_EQ(DLL_TBCache(0), 0);
  EXPECT_EQ(TbCacheEntryCount(), 0u);
  EXPECT_EQ(DLL_TBProbe(0), TbKeinWert) << "no cache: no value";
  EXPECT_EQ(DLL_TBCache(8259), 0);
  EXPECT_EQ(DLL_TBProbe(0), TbKeinWert);
  EXPECT_EQ(DLL_TBCache(8260), 0);
  EXPECT_EQ(DLL_TBProbe(0), 32766);
}

TEST_F(TbProbe, RfepProbeRefusesTheSideNotToMoveInCheck) {
  Stellung st = TbStellung({{K, F("f6")}, {Q, F("a7")}, {-K, F("h8")}}, true);
  EXPECT_EQ(TBProbeRFEP(st), 32766);
  st.schachS = 1;
  EXPECT_EQ(TBProbeRFEP(st), TbKeinWert);
}

TEST(TbPfadliste, IsCleanedBeforeRegistration) {
  const std::pair<const char*, const char*> faelle[] = {
      {";;;/a;;;/b;", "/a;/b"}, {"c", ""},      {"", ""}, {"/a;/x?y", ""}, {"/a|b", ""},
      {"/a;/b", "/a;/b"},       {";;/a", "/a"},
  };
  for (auto [roh, sauber] : faelle) EXPECT_EQ(TBPfadlisteBereinigen(roh), sauber) << roh;
  EXPECT_EQ(TBPfadlisteBereinigen(std::string(10240, 'a').c_str()), "") << "never cut";
  EXPECT_EQ(TBPfadlisteBereinigen(std::string(10239, 'a').c_str()), std::string(10239, 'a'));
}

TEST(TbEintrag, EightBitValues) {
  const std::pair<int8_t, TbValue> faelle[] = {{126, 32766},      {1, 32641},     {-128, 32640},
                                               {-126, -32766},    {-127, -32640}, {0, 0},
                                               {127, TbKeinWert}, {-1, -32641}};
  for (auto [r, v] : faelle) EXPECT_EQ(TbWertAusEintrag(r), v) << int(r);
}

// Hand-made files for the paths the generated set never takes.
class TbDateien : public ::testing::Test {
 protected:
  void SetUp() override {
    DLL_TBInit("", -1);
    ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  }
  void TearDown() override {
    DLL_TBInit("", -1);
    DLL_TBCache(0);
  }
  static void Schreiben(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  test::TempOrdner ordner;
};

TEST_F(TbDateien, SixteenBitEntries) {
  // krnknn (id 151) has 16-bit entries. Raw values below -32766 mean
  // nothing: no value, and a failed probe; 32767 is the table's own "no
  // value", which fails nothing.
  test::TbDateiSchreiben(ordner / "krnknn.nbw", 151, 0, 0,
                         {0x34, 0x12, 0x00, 0x80, 0xFF, 0x7F, 0x01, 0x80, 0x02, 0x80});
  ASSERT_EQ(DLL_TBInit(ordner.pfad().c_str(), 0), 6);
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  struct Fall {
    uint64_t index;
    TbValue wert;
    bool fehlgeschlagen;
  };
  const Fall faelle[] = {{0, 4660, false},      {1, TbKeinWert, true}, {2, TbKeinWert, false},
                         {3, TbKeinWert, true}, {4, -32766, false},    {5, 0, false}};
  for (const Fall& f : faelle) {
    TbFehlerBuch buch;
    const TbFehlerErfassung erfassung(buch);
    EXPECT_EQ(TbProbeTable(151, 0, f.index), f.wert) << f.index;
    EXPECT_EQ(buch.anzahl.load(), f.fehlgeschlagen ? 1u : 0u) << f.index;
    EXPECT_EQ(buch.ersteTabelle.load(), f.fehlgeschlagen ? 151 : -1) << f.index;
  }
}

TEST_F(TbDateien, KppkpFixAndEntryCountBound) {
  test::TbDateiSchreiben(ordner / "kppkp.nbb", 36, 1, 0, {0x05});
  Schreiben(ordner / "kqk.nbw", std::vector<uint8_t>(25629, 0x7E));
  Schreiben(ordner / "krk.nbw", {0x05});
  const std::string d = ordner.pfad().string();
  ASSERT_GT(DLL_TBInit(d.c_str(), 0), 0);
  EXPECT_EQ(DLL_TBError(), 1u) << "the short krk file";
  ASSERT_GT(DLL_TBInit(d.c_str(), 1), 0);
  ASSERT_GT(DLL_TBInit(GALDRIK_TB_DTM_DIR, 2), 0);
  EXPECT_EQ(DLL_TBError(), 0u) << "only the last registration counts";
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  EXPECT_EQ(TbProbeTable(36, 1, 56849992), -32639);
  EXPECT_EQ(TbProbeTable(36 + 441, 1, 56849992), 0) << "set 1 reads the file (a hole)";
  // Each of the seven right after a read of its neighbour, its block at
  // hand, on a thread that probes as a job's does (looking at its files
  // every so many probes), by its own probe state and by one handed down.
  const std::atomic<bool> stopp{false};
  const TbWartenStopp alsJob(stopp);
  TbSondenStand sonde;
  for (const uint64_t k : {56802428, 56811076, 56849992, 56858640, 59592489, 67775659, 71071628}) {
    EXPECT_EQ(TbProbeTable(36, 1, k - 1), 0) << k;
    EXPECT_EQ(TbProbeTable(36, 1, k), -32639) << k;
    EXPECT_EQ(TbProbeTable(36, 1, k + 1, sonde), 0) << k;
    EXPECT_EQ(TbProbeTable(36, 1, k, sonde), -32639) << k;
  }
  EXPECT_EQ(TbProbeTable(36, 1, 0), 32645);
  EXPECT_EQ(TbProbeTable(36, 1, 1), 0) << "a hole of the sparse file";
  EXPECT_EQ(TbProbeTable(5, 0, 25628), 32766) << "the last entry";
  EXPECT_EQ(TbProbeTable(5, 0, 25629), TbKeinWert) << "the entry count";
}

TEST_F(TbDateien, OneEntryCacheAlternatingBlocks) {
  std::vector<uint8_t> bytes(25629);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(1 + i / 8192);
  Schreiben(ordner / "kqk.nbw", bytes);
  ASSERT_EQ(DLL_TBInit(ordner.pfad().c_str(), 0), 3);
  ASSERT_EQ(DLL_TBCache(8260), 0);
  ASSERT_EQ(TbCacheEntryCount(), 1u);
  for (int runde = 0; runde < 3; ++runde)
    for (uint64_t block : {0, 2, 1, 3, 0}) {
      EXPECT_EQ(TbProbeTable(5, 0, block * 8192 + 7), 32640 + 1 + int(block)) << block;
    }
}

// A file gone after its registration is refused, counted and named as a
// faulty one, so the settings' OK registers the metric again; it stays in
// its slot, so the manager shows it.
TEST_F(TbDateien, AVanishedFileIsRefused) {
  Schreiben(ordner / "kqk.nbw", std::vector<uint8_t>(25629, 0x7E));
  ASSERT_EQ(DLL_TBInit(ordner.pfad().c_str(), 0), 3);
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  std::filesystem::remove(ordner / "kqk.nbw");
  EXPECT_EQ(TbProbeTable(5, 0, 100), TbKeinWert);
  EXPECT_EQ(TbRegistered(5, 0, 0), 1);
  EXPECT_EQ(TbDateiAbgewiesen(5, 0, 0), (ordner / "kqk.nbw").string());
  EXPECT_EQ(TbProbeTable(5, 0, 100), TbKeinWert);
  EXPECT_EQ(TbCorruptFileCount(), 1u) << "counted once";
}

// The generator's kqk compressed as "galdrik-tbgen --compress" writes it,
// then one stored byte changed at a time. A changed block may still decode,
// to wrong entries; its CRC values tell, so every entry of the side is the
// plain file's or no value (a failed probe naming kqk), never another one.
TEST_F(TbDateien, ADamagedCompressedBlockGivesNoValueNeverAWrongOne) {
  constexpr int32_t Kqk = 5;
  const std::string plain =
      test::DateiInhalt(std::filesystem::path(GALDRIK_TB_DTM_DIR) / "kqk.nbw");
  ASSERT_EQ(plain.size(), 25629u);
  const std::vector<uint8_t> gut =
      datacomp::Compress(reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
  // The stored blocks begin behind the header, whose length is at 64.
  const size_t h = size_t(gut[66]) << 8 | gut[67];
  ASSERT_EQ(gut[1685], 0x84) << "the byte of the report";
  std::vector<size_t> stellen{1685};
  for (size_t i = h; i < gut.size(); i += 37) stellen.push_back(i);
  stellen.push_back(gut.size() - 1);
  // kqk, White to move: Qb2, Kc1 against Kh1, mate in 4.
  const Stellung st = test::TbStellung(
      {{Koenig, test::Feld("c1")}, {Dame, test::Feld("b2")}, {-Koenig, test::Feld("h1")}}, true);
  size_t ohneWert = 0;
  for (const size_t stelle : stellen) {
    SCOPED_TRACE(stelle);
    std::vector<uint8_t> b = gut;
    b[stelle] = stelle == 1685 ? 0x86 : uint8_t(b[stelle] ^ 0x02);
    Schreiben(ordner / "kqk.nbw.emd", b);
    ASSERT_EQ(DLL_TBInit(ordner.pfad().c_str(), 0), 3);
    ASSERT_EQ(DLL_TBError(), 0u) << "the header is sound";
    ASSERT_EQ(DLL_TBCache(1 << 20), 0);
    TbFehlerBuch buch;
    const TbFehlerErfassung erfassung(buch);
    if (stelle == 1685) {
      EXPECT_EQ(TBProbe(st, 0), TbKeinWert) << "not mate in 5";
    }
    size_t falsch = 0, keiner = 0;
    for (uint64_t i = 0; i < plain.size(); ++i) {
      const TbValue v = TbProbeTable(Kqk, 0, i);
      keiner += v == TbKeinWert && plain[i] != 127;
      falsch += v != TbKeinWert && v != TbWertAusEintrag(int8_t(plain[i]));
    }
    EXPECT_EQ(falsch, 0u);
    EXPECT_EQ(buch.anzahl.load() > 0, keiner > 0);
    if (keiner > 0) {
      EXPECT_EQ(buch.ersteTabelle.load(), Kqk);
    }
    ohneWert += keiner > 0;
  }
  EXPECT_EQ(ohneWert, stellen.size()) << "every change is caught";
  // The same file undamaged answers every entry.
  Schreiben(ordner / "kqk.nbw.emd", gut);
  ASSERT_EQ(DLL_TBInit(ordner.pfad().c_str(), 0), 3);
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  EXPECT_EQ(TBProbe(st, 0), 32767 - 4);
  for (uint64_t i = 0; i < plain.size(); ++i)
    ASSERT_EQ(TbProbeTable(Kqk, 0, i), TbWertAusEintrag(int8_t(plain[i]))) << i;
}

// A krk side of random bytes: where Black, who has only his king, would
// win, or White, to move against the bare king, would lose, the entry is
// no answer but a failed probe naming krk; every other entry is read.
TEST_F(TbDateien, ValuesABareKingCannotHaveAreFailedProbes) {
  constexpr int32_t Krk = 4;
  std::mt19937 zufall(79);
  struct Seite {
    const char* datei;
    int32_t seite;
    bool (*unmoeglich)(TbValue);
  };
  const Seite seiten[] = {{"krk.nbw", 0, [](TbValue v) { return v < 0; }},
                          {"krk.nbb", 1, [](TbValue v) { return v > 0 && v != TbKeinWert; }}};
  std::vector<std::vector<uint8_t>> bytes;
  for (const Seite& s : seiten) {
    bytes.emplace_back(test::TbDateiBytes(Krk, s.seite));
    for (uint8_t& b : bytes.back()) b = uint8_t(zufall());
    Schreiben(ordner / s.datei, bytes.back());
  }
  ASSERT_EQ(DLL_TBInit(ordner.pfad().c_str(), 0), 3);
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(seiten[k].datei);
    TbFehlerBuch buch;
    const TbFehlerErfassung erfassung(buch);
    uint64_t unmoeglich = 0, abweichend = 0;
    for (uint64_t i = 0; i < bytes[k].size(); ++i) {
      const TbValue roh = TbWertAusEintrag(int8_t(bytes[k][i]));
      const bool weg = seiten[k].unmoeglich(roh);
      unmoeglich += weg;
      abweichend += TbProbeTable(Krk, seiten[k].seite, i) != (weg ? TbKeinWert : roh);
    }
    EXPECT_GT(unmoeglich, 1000u);
    EXPECT_EQ(abweichend, 0u);
    EXPECT_EQ(buch.anzahl.load(), unmoeglich);
    EXPECT_EQ(buch.ersteTabelle.load(), Krk);
  }
}

// A failed probe is kept with the side to move it asked for, in the
// table's colours: the file that failed, and for a table whose one file
// serves both sides the side asked, not the file read. The first failure's
// side stays with its table.
TEST_F(TbDateien, AFailedProbeKeepsItsSide) {
  constexpr int32_t Krk = 4, Knkn = 8, Kqkr = 19;
  // krk without its Black-to-move file; both files cut short after
  // registration.
  test::TbDateiSchreiben(ordner / "krk.nbw", Krk, 0, 0);
  test::TbDateiSchreiben(ordner / "knkn.nbw", Knkn, 0, 0);
  ASSERT_GT(DLL_TBInit(ordner.pfad().c_str(), 0), 0);
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  for (const char* d : {"krk.nbw", "knkn.nbw"}) std::filesystem::resize_file(ordner / d, 8192);
  struct Fall {
    int32_t working, seite;
    uint64_t index;
  };
  for (const Fall& f :
       {Fall{Krk, 0, 20000}, Fall{Krk, 1, 0}, Fall{Knkn, 0, 1000000}, Fall{Knkn, 1, 1000000}}) {
    SCOPED_TRACE(testing::Message() << f.working << " " << f.seite);
    TbFehlerBuch buch;
    const TbFehlerErfassung erfassung(buch);
    EXPECT_EQ(TbProbeTable(f.working, f.seite, f.index), TbKeinWert);
    EXPECT_EQ(buch.ersteTabelle.load(), f.working);
    EXPECT_EQ(buch.ersteSeite.load(), f.seite);
  }
  {
    TbFehlerBuch buch;
    const TbFehlerErfassung erfassung(buch);
    EXPECT_EQ(TbProbeTable(Krk, 1, 0), TbKeinWert);
    EXPECT_EQ(TbProbeTable(Krk, 0, 20000), TbKeinWert);
    EXPECT_EQ(buch.anzahl.load(), 2u);
    EXPECT_EQ(buch.ersteSeite.load(), 1);
  }
  // Positions: a class stored with its colours reversed is read, and fails,
  // on the other side's file; so is a material no registered table holds.
  struct Stellungsfall {
    Stellung st;
    int32_t working, seite;
  };
  const Stellungsfall stellungen[] = {
      {TbStellung({{K, F("e1")}, {R, F("a1")}, {-K, F("e8")}}, false), Krk, 1},
      {TbStellung({{K, F("e1")}, {-K, F("e8")}, {-R, F("a8")}}, true), Krk, 1},
      {TbStellung({{K, F("e1")}, {Q, F("d1")}, {-K, F("e8")}, {-R, F("a8")}}, true), Kqkr, 0},
      {TbStellung({{K, F("e1")}, {R, F("a1")}, {-K, F("e8")}, {-Q, F("d8")}}, true), Kqkr, 1},
  };
  for (const Stellungsfall& f : stellungen) {
    SCOPED_TRACE(testing::Message() << f.working << " " << f.seite);
    TbFehlerBuch buch;
    const TbFehlerErfassung erfassung(buch);
    EXPECT_EQ(TBProbe(f.st, 0), TbKeinWert);
    EXPECT_EQ(buch.ersteTabelle.load(), f.working);
    EXPECT_EQ(buch.ersteSeite.load(), f.seite);
  }
}

TEST_F(TbDateien, OnlyTheFileReadForReversedColoursIsNeeded) {
  // Only the Black-to-move file of kqk. A black queen with White to move
  // reads exactly that file.
  std::vector<uint8_t> bytes(28644, 0x00);
  Schreiben(ordner / "kqk.nbb", bytes);
  ASSERT_EQ(DLL_TBInit(ordner.pfad().c_str(), 0), 3);
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  EXPECT_EQ(TBProbe(TbStellung({{-K, F("e8")}, {-Q, F("d8")}, {K, F("e1")}}, true), 0), 0);
  EXPECT_EQ(TBProbe(TbStellung({{K, F("e1")}, {Q, F("d1")}, {-K, F("e8")}}, true), 0), TbKeinWert);
  EXPECT_EQ(TBProbe(TbStellung({{K, F("e1")}, {Q, F("d1")}, {-K, F("e8")}}, false), 0), 0);
}

TEST_F(TbDateien, SecondExtentOfASplitTable) {
  // krbkbn (id 187) is split with 8-bit entries: block 2^18 is block 0 of
  // the file of extent 1.
  test::TbDateiSchreiben(ordner / "krbkbn.0.nbw", 187, 0, 0, {0x10});
  test::TbDateiSchreiben(ordner / "krbkbn.1.nbw", 187, 0, 1, {0x20, 0x21});
  ASSERT_EQ(DLL_TBInit(ordner.pfad().c_str(), 0), 6);
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  EXPECT_EQ(TbReadBlock(187, 0, 0, 0), 0x10);
  EXPECT_EQ(TbReadBlock(187, 0, 262144, 1), 0x21);
  EXPECT_EQ(TbReadBlock(187, 0, 262144, 2), 0);
  EXPECT_EQ(TbProbeTable(187, 0, uint64_t(1) << 31), TbWertAusEintrag(0x20));
}

TEST_F(TbDateien, ManagerCheckTimesComeFromItsLog) {
  TbManager().statusW[5] = 9;
  Schreiben(ordner / "egtbdtx7.log", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7});
  Konfiguration().md5LogPfad = (ordner / "egtbdtx7.log").string();
  DLL_TBInit(ordner.pfad().c_str(), 0);
  EXPECT_EQ(TbManager().zeitW[0], 1);
  EXPECT_EQ(TbManager().zeitW[1], -1);
  EXPECT_EQ(TbManager().zeitW[2], 0) << "a short log fills what it holds";
  EXPECT_EQ(TbManager().statusW[5], 0);
  Konfiguration().md5LogPfad = (ordner / "fehlt.log").string();
  DLL_TBInit(ordner.pfad().c_str(), 0);
  EXPECT_EQ(TbManager().zeitW[0], 0);
  Konfiguration().md5LogPfad.clear();
}

TEST_F(TbDateien, ReportOfAnEnPassantChance) {
  // kpkp files of holes: every read a draw; the report shows what the index
  // function got.
  test::TbDateiSchreiben(ordner / "kpkp.nbw", 6, 0, 0);
  test::TbDateiSchreiben(ordner / "kpkp.nbb", 6, 1, 0);
  ASSERT_EQ(DLL_TBInit(ordner.pfad().c_str(), 0), 4);
  ASSERT_EQ(DLL_TBCache(1 << 20), 0);
  struct Fall {
    const char* was;
    Stellung st;
    int32_t ep;
  };
  const Fall faelle[] = {
      // e3 is set but no black pawn stands beside e4: no en passant.
      {"no capturer",
       TbStellung({{K, F("a1")}, {P, F("e4")}, {-K, F("h8")}, {-P, F("a5")}}, false, F("e3")), 127},
      {"en passant",
       TbStellung({{K, F("a1")}, {P, F("e4")}, {-K, F("h8")}, {-P, F("d4")}}, false, F("e3")),
       F("e3")},
      {"wrong rank",
       TbStellung({{K, F("a1")}, {P, F("e5")}, {-K, F("h8")}, {-P, F("d5")}}, false, F("e4")), 127},
      {"square behind occupied",
       TbStellung({{K, F("e2")}, {P, F("e4")}, {-K, F("h8")}, {-P, F("d4")}}, false, F("e3")), 127},
  };
  for (const Fall& f : faelle) {
    TBProbeBericht b;
    EXPECT_EQ(TBProbeReport(f.st, 0, b), 0) << f.was;
    EXPECT_EQ(b.tabelle, 6) << f.was;
    EXPECT_EQ(b.nichtRegistriert, 0) << f.was;
    EXPECT_EQ(b.epFeld, f.ep) << f.was;
    EXPECT_GE(b.index, 3838208 * (f.ep != 127)) << f.was << ": the en-passant block";
  }
}

}  // namespace
}  // namespace galdrik

namespace galdrik {
namespace {

// Random entries of kqkr and krkp through caches of 3, 64 and 4096 blocks
// against the file bytes read plainly: every hit, every eviction of a
// block and its return must give the byte the file holds.
TEST_F(TbProbe, EntriesThroughSmallAndLargeCachesEqualTheFileBytes) {
  struct Seite {
    int32_t working;
    int32_t seite;
    std::vector<int8_t> daten;
  };
  std::vector<Seite> seiten;
  for (const char* name : {"kqkr", "krkp"}) {
    const int32_t id = TbFindByName(name);
    ASSERT_GT(id, 0) << name;
    for (int32_t s = 0; s < 2; ++s) {
      std::ifstream f(std::filesystem::path(GALDRIK_TB_DTM_DIR) /
                          (std::string(name) + (s == 0 ? ".nbw" : ".nbb")),
                      std::ios::binary);
      std::vector<int8_t> d((std::istreambuf_iterator<char>(f)), {});
      ASSERT_FALSE(d.empty()) << name;
      seiten.push_back({id, s, std::move(d)});
    }
  }
  for (int32_t bloecke : {3, 64, 4096}) {
    ASSERT_EQ(DLL_TBCache(bloecke * int32_t(TbCacheEntryBytes)), 0);
    uint64_t zufall = 12345, abweichend = 0;
    for (int i = 0; i < 200000; ++i) {
      zufall = zufall * 6364136223846793005ull + 1442695040888963407ull;
      const Seite& s = seiten[(zufall >> 20) % seiten.size()];
      const uint64_t index = (zufall >> 33) % s.daten.size();
      if (TbProbeTable(s.working, s.seite, index) != TbWertAusEintrag(s.daten[index])) ++abweichend;
    }
    EXPECT_EQ(abweichend, 0u) << bloecke << " blocks";
  }
}

// Eight threads reading at once through caches of 1, 3, 64 and 4096 blocks,
// from the plain files and from our encoder's compression of them: every
// entry equals the file byte, whichever thread loaded its block and
// whatever another thread evicted meanwhile.
TEST(TbLeser, EightThreadsReadTheFileBytesThroughEveryCacheSize) {
  struct Seite {
    int32_t working;
    int32_t seite;
    std::vector<int8_t> daten;
  };
  test::TempOrdner gepackt;
  std::vector<Seite> seiten;
  DLL_TBInit("", -1);
  ASSERT_GT(DLL_TBInit(GALDRIK_TB_DTM_DIR, 0), 0);
  for (const char* tabelle : {"kqkr", "krkp", "kpk"}) {
    const int32_t id = TbFindByName(tabelle);
    ASSERT_GT(id, 0) << tabelle;
    for (int32_t s = 0; s < 2; ++s) {
      const std::string name = std::string(tabelle) + (s == 0 ? ".nbw" : ".nbb");
      const auto pfad = std::filesystem::path(GALDRIK_TB_DTM_DIR) / name;
      std::vector<int8_t> d(std::filesystem::file_size(pfad));
      std::ifstream(pfad, std::ios::binary)
          .read(reinterpret_cast<char*>(d.data()), std::streamsize(d.size()));
      ASSERT_FALSE(d.empty()) << name;
      if (std::string_view(tabelle) == "kpk") {
        // Set 1 reads kpk compressed.
        const auto z = datacomp::Compress(reinterpret_cast<const uint8_t*>(d.data()), d.size());
        std::ofstream(gepackt / (name + ".emd"), std::ios::binary)
            .write(reinterpret_cast<const char*>(z.data()), std::streamsize(z.size()));
        seiten.push_back({id + TbTableCount, s, d});
      }
      seiten.push_back({id, s, std::move(d)});
    }
  }
  ASSERT_GT(DLL_TBInit(gepackt.pfad().c_str(), 1), 0);
  for (int32_t bloecke : {1, 3, 64, 4096}) {
    ASSERT_EQ(DLL_TBCache(bloecke * int32_t(TbCacheEntryBytes)), 0);
    std::atomic<uint64_t> abweichend{0};
    std::vector<std::thread> leser;
    for (uint64_t t = 0; t < 8; ++t)
      leser.emplace_back([&, t] {
        uint64_t zufall = 12345 + t;
        for (int i = 0; i < 1000; ++i) {
          zufall = zufall * 6364136223846793005ull + 1442695040888963407ull;
          const Seite& s = seiten[(zufall >> 20) % seiten.size()];
          // Runs of neighbours, so threads meet in the same blocks.
          const uint64_t basis = (zufall >> 33) % s.daten.size();
          for (uint64_t j = basis; j < basis + 8 && j < s.daten.size(); ++j)
            if (TbProbeTable(s.working, s.seite, j) != TbWertAusEintrag(s.daten[j])) ++abweichend;
        }
      });
    for (auto& l : leser) l.join();
    EXPECT_EQ(abweichend.load(), 0u) << bloecke << " blocks";
  }
  DLL_TBInit("", -1);
  DLL_TBCache(0);
}

}  // namespace
}  // namespace galdrik
