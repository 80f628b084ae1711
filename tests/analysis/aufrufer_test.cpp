// The exports called from several threads at once. A caller with two
// threads may start, stop, load, probe and read against itself: no call may
// freeze, crash, read freed memory or report success for what it did not
// do. The faults are shown where they can be held in a known state (a
// check and its change under the lock the starts take, a probing export
// held while the tables would change); the rest by bounded runs of two or
// three threads, which ThreadSanitizer and AddressSanitizer watch.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/parameterblock.h"
#include "analysis/rfepexports.h"
#include "analysis/tbana_exports.h"
#include "analysis/tbmanagexports.h"
#include "analysis/tbmanagpruefung.h"
#include "analysis/tbtbsgen.h"
#include "interface/belegung.h"
#include "interface/galdrik_exports.h"
#include "interface/jobs.h"
#include "support/datei.h"
#include "support/klassenlauf.h"
#include "support/wachhund.h"
#include "tablebase/cache.h"
#include "tablebase/tbdatei.h"

extern "C" {
int32_t DLL_TBZugfolgeStart(int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5, int32_t p6);
void DLL_TBZugfolgeStopp();
int32_t DLL_TBZugfolgeStatus(int32_t* fortschritt);
int32_t DLL_TBStatGet(int32_t i);
int32_t DLL_TBSpaziergang(int32_t n);
int32_t DLL_TBSpaziergangsZug(int32_t n, int32_t i);
void DLL_TBAnaPfade(int32_t* pfade);
int32_t DLL_TBProbe(int32_t metrik);
int32_t DLL_TBTabellenZustand(const char* name, int32_t metrik);
int32_t DLL_TBZugVorschlag(int32_t* zug, int32_t umwandlungen, int32_t bauernzuege,
                           int32_t fuenfzig);
}

namespace galdrik::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int K = 6, Q = 5, R = 4;
constexpr int32_t CacheBytes = 16 << 20;

// White mates at once (Qg7#): the tables' value of a mate in one.
constexpr const char* MattInEins = "7k/Q7/5K2/8/8/8/8/8 w - - 0 1";
constexpr int32_t MattInEinsWert = 32766;

// Runs `schritt` on its own thread, over and over, until the object goes.
class Dauerlauf {
 public:
  explicit Dauerlauf(std::function<void()> schritt)
      : thread_([this, schritt = std::move(schritt)] {
          while (!ende_.load()) {
            schritt();
            runden_.fetch_add(1);
          }
        }) {}
  ~Dauerlauf() {
    ende_.store(true);
    thread_.join();
  }
  uint64_t runden() const { return runden_.load(); }

 private:
  std::atomic<bool> ende_{false};
  std::atomic<uint64_t> runden_{0};
  std::thread thread_;
};

// Drives `schritte` against each other, one thread each, for a fixed time
// (and each at least one round).
void Gegeneinander(std::vector<std::function<void()>> schritte,
                   std::chrono::milliseconds dauer = 1000ms) {
  // Long enough for one key set drawn under the thread sanitizer on a busy
  // machine (its draw takes longer for some seeds), short of ctest's limit.
  const Wachhund wachhund(300s, "threads calling the exports against each other");
  std::vector<std::unique_ptr<Dauerlauf>> laeufe;
  for (auto& s : schritte) laeufe.push_back(std::make_unique<Dauerlauf>(std::move(s)));
  std::this_thread::sleep_for(dauer);
  for (auto& l : laeufe)
    EXPECT_TRUE(Warten([&] { return l->runden() >= 1; })) << "a thread made no headway";
  laeufe.clear();
}

class Aufrufer : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef GALDRIK_TB_DTM_DIR
    GTEST_SKIP() << "built without the generated tables";
#else
    tabellen = GALDRIK_TB_DTM_DIR;
    ASSERT_NO_FATAL_FAILURE(EngineMitTabellen(ordner.pfad(), tabellen, 12, 2, CacheBytes));
    ASSERT_EQ(DLL_FENInput(MattInEins), 1);
    ASSERT_EQ(DLL_TBProbe(0), MattInEinsWert) << "the tables answer";
    epd = ordner.datei("zwei.epd",
                       "7k/Q7/5K2/8/8/8/8/8 w - - bm Qg7; id \"eins\";\n"
                       "4k3/8/8/3r4/8/8/3QK3/4N3 w - - bm Qd4; id \"zwei\";\n");
#endif
  }
  void TearDown() override {
    DLL_EngineKill();
    DLL_TBAnaPost();
    DLL_TBAnaRFEPMoveStop();
  }

  // Starts an analysis over every position of the class, White to move.
  static int32_t AnalyseStarten(std::array<int, 6> codes) {
    DLL_TBAnaSetPos(Maske(codes).data(), KriteriumAlleMitWert);
    return DLL_TBAnaStart();
  }

  TempOrdner ordner;
  std::string tabellen, epd;
};

// ----------------------------------------------- faults held in a known state

// Every export that checks whether a job runs, and changes or reads what a
// job would hold, does both under the lock the starts take: while another
// thread holds it (as a start does from its check to its running flag),
// the export waits, and so cannot fall between a start's check and its job.
TEST_F(Aufrufer, PruefungUndAenderungUnterDerSperre) {
  const std::string quelle = ordner.datei("leer.bk1", "");
  const std::string ziel = (ordner / "leer.bk2").string();
  const std::string stt = (ordner / "a.stt").string(), liste = (ordner / "a.epd").string();
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  struct Fall {
    const char* name;
    std::function<void()> ruf;
  };
  uint64_t a = 0;
  std::vector<int32_t> feld(80), pfade(6 * 1024);
  int32_t w = 0;
  const std::vector<Fall> faelle = {
      {"DLL_HashReAllok", [] { DLL_HashReAllok(); }},
      {"DLL_HashLeeren", [] { DLL_HashLeeren(); }},
      {"DLL_GegenfeldReAllok", [] { DLL_GegenfeldReAllok(); }},
      {"DLL_BuchGen", [&] { DLL_BuchGen(quelle.c_str(), ziel.c_str()); }},
      {"DLL_Einstellen", [] { DLL_Einstellen(1, 1, 1, 1, 0, 1, 0, 1, 1); }},
      {"DLL_SetFigurName", [] { DLL_SetFigurName("BSLTDK"); }},
      {"DLL_EPDLaden", [this] { DLL_EPDLaden(epd.c_str()); }},
      {"DLL_EPDString", [] { DLL_EPDString(0); }},
      {"DLL_TBAnaSpeichern", [&] { DLL_TBAnaSpeichern(liste.c_str(), stt.c_str(), 10); }},
      {"DLL_TBAnaErgebnis", [&] { DLL_TBAnaErgebnis(&a); }},
      {"DLL_TBAnaStatistik1",
       [&] { DLL_TBAnaStatistik1(&a, &a, &a, &a, &a, &a, &a, &a, nullptr, nullptr); }},
      {"DLL_TBAnaGetPos", [&] { DLL_TBAnaGetPos(feld.data(), 1, &w); }},
      {"DLL_TBAnaGetPosStr", [] { DLL_TBAnaGetPosStr(1); }},
      {"DLL_TBAnaGetMatt", [&] { DLL_TBAnaGetMatt(feld.data(), &w); }},
      {"DLL_TBSpaziergang", [] { DLL_TBSpaziergang(0); }},
      {"DLL_TBStatGet", [] { DLL_TBStatGet(0); }},
      {"DLL_TBAnaPfade", [&] { DLL_TBAnaPfade(pfade.data()); }},
      {"DLL_TBBezSet",
       [] {
         DLL_TBBezSet("a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
                      "p", "q", "r", "s");
         DLL_TBBezSetZusatz("t", "u");
       }},
      {"DLL_TBManagCheckStatus", [] { DLL_TBManagCheckStatus(0, 0, 0); }},
      {"DLL_EngineKill", [] { DLL_EngineKill(); }},
  };
  const Wachhund wachhund(120s, "an export waiting for the lock");
  for (const Fall& f : faelle) {
    std::atomic<bool> fertig{false};
    std::thread t;
    {
      auto sperre = BelegungSperren();
      t = std::thread([&] {
        f.ruf();
        fertig.store(true);
      });
      std::this_thread::sleep_for(50ms);
      EXPECT_FALSE(fertig.load()) << f.name << " did not wait for the lock";
    }
    t.join();
    EXPECT_TRUE(fertig.load());
  }
  ASSERT_EQ(DLL_EngineInit(), 0);
}

// An integrity check whose worker has dropped its running flag but not yet
// returned: the engine's teardown joins it on one thread while a new start
// comes on another. The start waits until the teardown has joined; it
// never joins the same thread beside it.
std::atomic<bool> haltAngekommen{false}, haltFrei{false};

std::thread GehaltenerArbeiter(void (*arbeit)()) {
  return std::thread([arbeit] {
    arbeit();
    haltAngekommen.store(true);
    while (!haltFrei.load()) std::this_thread::sleep_for(1ms);
  });
}

TEST_F(Aufrufer, EinEndeUndEinStartJoinenNieZugleich) {
  const Wachhund wachhund(120s, "a start beside the teardown's join");
  haltAngekommen.store(false);
  haltFrei.store(false);
  TBManagThreadFabrikSetzen(GehaltenerArbeiter);
  const int32_t n = DLL_TBManagInit(3, 0, 0);
  ASSERT_GT(n, 0);
  ASSERT_EQ(DLL_TBManagIntegerStart(0, 0, 0, 2), 0);
  ASSERT_TRUE(Warten([] { return haltAngekommen.load(); }));
  EXPECT_EQ(DLL_TBManagIntegerStatus(), -1) << "the worker's flag is down";
  std::thread ende([] { DLL_EngineKill(); });
  std::this_thread::sleep_for(50ms);  // the teardown is joining
  std::atomic<int32_t> start{99};
  std::thread neu([&] { start.store(DLL_TBManagIntegerStart(0, 0, 0, 2)); });
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(start.load(), 99) << "the start did not wait for the teardown";
  haltFrei.store(true);
  ende.join();
  neu.join();
  EXPECT_EQ(start.load(), 0);
  EXPECT_TRUE(Warten([] { return DLL_TBManagIntegerStatus() == -1; }));
  TBManagThreadFabrikSetzen(nullptr);
  ASSERT_EQ(DLL_EngineInit(), 0);
}

// A probe that waits for a table file (held here by another thread, as a
// check of it holds it) ends with its caller: at the search's stop and at
// its time limit, and at the engine's end, for the search and for a
// probing export on another thread alike. Nobody waits out the probe's
// deadline of seconds.
TEST_F(Aufrufer, WartendeSondenEndenMitIhremAufrufer) {
  const Wachhund wachhund(120s, "probes waiting for a held table");
  constexpr int32_t Kqk = 5;
  struct Fall {
    const char* was;
    bool suche;        // else DLL_TBProbe on another thread
    int32_t hartZeit;  // the search's limit in seconds
    void (*ende)();    // what ends it, null: the time limit
  };
  const Fall faelle[] = {
      {"DLL_SuchTermin", true, 3600, [] { DLL_SuchTermin(); }},
      {"the search's time limit", true, 1, nullptr},
      {"DLL_EngineKill beside a search", true, 3600, [] { DLL_EngineKill(); }},
      {"DLL_EngineKill beside DLL_TBProbe", false, 0, [] { DLL_EngineKill(); }},
  };
  bool erster = true;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // The engine as the fixture started it, again after the last case's end.
    if (!std::exchange(erster, false)) {
      ASSERT_EQ(DLL_EngineInit(), 0);
      DLL_Einstellen(1, 1, 1, 1, 0, 1, 0, 1, 1);
      ASSERT_EQ(DLL_TBInit(tabellen.c_str(), 0), 4);
      ASSERT_EQ(DLL_TBCache(CacheBytes), 0);
    }
    // Not a mate at once: the search goes deep enough to probe.
    ASSERT_EQ(DLL_FENInput("8/8/8/3k4/8/8/2Q5/4K3 w - - 0 1"), 1);
    std::optional<TbDateiHalt> weiss, schwarz;
    weiss.emplace(Kqk, 0, 0);
    schwarz.emplace(Kqk, 1, 0);
    std::atomic<bool> fertig{false};
    std::thread sonde;
    auto anfang = std::chrono::steady_clock::now();
    if (f.suche) {
      DLL_SuchParam(20, f.hartZeit, f.hartZeit);
      ASSERT_EQ(DLL_SuchStart(), 0);
    } else {
      sonde = std::thread([&] {
        EXPECT_EQ(DLL_TBProbe(0), TbKeinWert);
        fertig.store(true);
      });
    }
    const auto beendet = [&] { return f.suche ? DLL_SuchFertig() != 0 : fertig.load(); };
    if (f.ende) {
      std::this_thread::sleep_for(300ms);
      EXPECT_FALSE(beendet()) << "the probe waits";
      anfang = std::chrono::steady_clock::now();
      f.ende();
    }
    while (!beendet() && std::chrono::steady_clock::now() - anfang < 30s)
      std::this_thread::sleep_for(1ms);
    const auto dauer = std::chrono::steady_clock::now() - anfang;
    if (sonde.joinable()) sonde.join();
    weiss.reset();
    schwarz.reset();
    EXPECT_LT(dauer, f.ende ? 300ms : std::chrono::seconds(f.hartZeit) + 500ms);
    DLL_EngineKill();
  }
  ASSERT_EQ(DLL_EngineInit(), 0);
}

// An export that probes on the caller's thread holds the tables and the
// cache for its call: registration, the cache size and the metric answer
// busy until it returns, and its probes are sound.
TEST_F(Aufrufer, SondierendeExporteHaltenDieTabellen) {
  // Many short games from the KQK start.
  std::string partien;
  for (int i = 0; i < 2000; ++i)
    partien += "[Event \"" + std::to_string(i) +
               "\"]\n[SetUp \"1\"]\n[FEN \"8/8/8/3k4/8/8/2Q5/4K3 w - - 0 1\"]\n\n"
               "1. Qc3 Ke4 2. Qd2 Ke5 3. Kf2 *\n\n";
  const std::string pgn = ordner.datei("kqk.pgn", partien);
  const std::string bericht = (ordner / "bericht.txt").string();
  const std::string tbs = (ordner / "kqkr.txt").string();
  ASSERT_EQ(DLL_TBAnaRFEPMoveInit(20, 1.0, 1.0, 0, 1, 0, 0, 20, 30, 3, 0.0, 1.0), 0);
  struct Sonde {
    const char* name;
    std::function<void()> ruf;
    bool rfep;
  };
  const std::vector<Sonde> sonden = {
      {"DLL_TBAnaRFEPDeterminePGN",
       [&] {
         EXPECT_EQ(DLL_TBAnaRFEPDeterminePGN(pgn.c_str(), bericht.c_str(), 10, 2000, 1, 0), 2000);
       },
       true},
      {"DLL_TBTBSGen", [&] { EXPECT_EQ(DLL_TBTBSGen("kqkr", tbs.c_str()), 0); }, false},
  };
  struct Aenderung {
    const char* name;
    std::function<int32_t()> ruf;
    bool nurRFEP;
  };
  const std::vector<Aenderung> aenderungen = {
      {"DLL_TBCache", [] { return DLL_TBCache(CacheBytes); }, false},
      {"DLL_TBInit", [this] { return DLL_TBInit(tabellen.c_str(), 0); }, false},
      {"DLL_TBMetrik", [] { return DLL_TBMetrik(0); }, false},
      {"DLL_TBAnaRFEPMoveInit",
       [] { return DLL_TBAnaRFEPMoveInit(20, 1.0, 1.0, 0, 1, 0, 0, 20, 30, 3, 0.0, 1.0); }, true},
  };
  const Wachhund wachhund(300s, "a probing export");
  for (const Sonde& s : sonden) {
    SCOPED_TRACE(s.name);
    int beurteilt = 0;
    for (const Aenderung& a : aenderungen) {
      if (a.nurRFEP && !s.rfep) continue;
      SCOPED_TRACE(a.name);
      std::atomic<bool> fertig{false};
      std::thread t([&] {
        s.ruf();
        fertig.store(true);
      });
      // The hold is taken at the call's start; a call that never shows it
      // holds nothing.
      Warten([&] { return Belegt(Bestand::Cache) || fertig.load(); });
      const bool gesehen = Belegt(Bestand::Cache);
      const int32_t r = a.ruf();
      // Judged only while the same call still runs after the change was
      // asked for: then it ran all through it.
      const bool waehrend = gesehen && !fertig.load();
      t.join();
      EXPECT_TRUE(gesehen) << "the call held nothing";
      beurteilt += waehrend ? 1 : 0;
      if (waehrend) {
        EXPECT_EQ(r, Beschaeftigt);
      }
    }
    // The calls last long enough to be caught at least once.
    EXPECT_GT(beurteilt, 0);
  }
  // Once the calls are done, the changes are made again.
  EXPECT_EQ(DLL_TBCache(CacheBytes), 0);
  EXPECT_EQ(DLL_TBInit(tabellen.c_str(), 0), 4);
  ASSERT_EQ(DLL_FENInput(MattInEins), 1);
  EXPECT_EQ(DLL_TBProbe(0), MattInEinsWert);
}

// The timing tests run on the caller's thread with the search's tables: a
// search does not start, and the tables are not remade, while one runs.
TEST_F(Aufrufer, ZeitmessungenHaltenDieSuche) {
  const Wachhund wachhund(120s, "a timing test");
  std::atomic<bool> fertig{false};
  std::thread t([&] {
    EXPECT_GT(DLL_SpeedTestEval(1), 0);
    fertig.store(true);
  });
  Warten([&] { return Belegt(Bestand::Suchzustand) || fertig.load(); });
  const bool gesehen = Belegt(Bestand::Suchzustand);
  const int32_t start = DLL_SuchStart();
  const int32_t hash = DLL_HashReAllok();
  const int32_t gegenfeld = DLL_GegenfeldReAllok();
  const int32_t zweiter = DLL_TestLK();
  const bool waehrend = gesehen && !fertig.load();
  t.join();
  EXPECT_TRUE(gesehen) << "the timing test held nothing";
  if (waehrend) {
    EXPECT_EQ(start, -1);
    EXPECT_EQ(hash, JobLaeuftNoch);
    EXPECT_EQ(gegenfeld, JobLaeuftNoch);
    EXPECT_EQ(zweiter, JobLaeuftNoch) << "one timing test at a time";
  }
  if (start == 0) {
    DLL_SuchTermin();
    EXPECT_TRUE(Warten([] { return DLL_SuchFertig() == 1; }));
  }
  // Afterwards all is as before.
  EXPECT_EQ(DLL_HashReAllok(), 0);
  DLL_SuchParam(1, 3600, 3600);
  EXPECT_EQ(DLL_SuchStart(), 0);
  EXPECT_TRUE(Warten([] { return DLL_SuchFertig() == 1; }));
}

// The search and the EPD test read the tables at the root whenever at most
// six men stand there, with the tablebase switch off too: they hold the
// tables and the cache all the same, so neither is registered anew nor
// resized under them.
TEST_F(Aufrufer, SucheOhneSchalterHaeltDieTabellen) {
  DLL_Einstellen(1, 1, 1, 1, 0, 1, 0, 1, 0);
  ASSERT_EQ(DLL_EPDLaden(epd.c_str()), 2);
  struct Job {
    const char* name;
    std::function<int32_t()> starten;
    std::function<bool()> laeuft;
    std::function<void()> stoppen;
  };
  const std::vector<Job> jobs = {
      {"search",
       [] {
         DLL_FENInput("4k3/8/8/3r4/8/8/3QK3/4N3 w - - 0 1");
         DLL_SuchParam(100000, 3600, 3600);
         return DLL_SuchStart();
       },
       [] { return DLL_SuchFertig() == 0; }, [] { DLL_SuchTermin(); }},
      {"EPD test", [] { return DLL_EPDTestStart(3600, 3600); },
       [] { return DLL_EPDTestFertig() == 0; }, [] { DLL_EPDTestStopp(); }},
  };
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.name);
    ASSERT_EQ(job.starten(), 0);
    const int32_t cache = DLL_TBCache(CacheBytes);
    const int32_t init = DLL_TBInit(tabellen.c_str(), 0);
    ASSERT_TRUE(job.laeuft()) << "the job must still run";
    EXPECT_EQ(cache, Beschaeftigt);
    EXPECT_EQ(init, Beschaeftigt);
    job.stoppen();
    ASSERT_TRUE(Warten([&] { return !job.laeuft(); }));
  }
  EXPECT_EQ(DLL_TBCache(CacheBytes), 0);
  EXPECT_EQ(DLL_TBInit(tabellen.c_str(), 0), 4);
  ASSERT_EQ(DLL_FENInput(MattInEins), 1);
  EXPECT_EQ(DLL_TBProbe(0), MattInEinsWert);
}

// A load refused because a run holds the results says so with its own
// code; a file that cannot be read keeps -2.
TEST_F(Aufrufer, LadenWaehrendEinerAnalyseIstBeschaeftigt) {
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  ASSERT_EQ(AnalyseStarten({K, -K, Q, 0, 0, 0}), 0);
  ASSERT_TRUE(Warten([] { return DLL_TBAnaStatus() == 0; }));
  const std::string stt = (ordner / "kqk.stt").string(), liste = (ordner / "kqk.epd").string();
  ASSERT_EQ(DLL_TBAnaSpeichern(liste.c_str(), stt.c_str(), 10), 0);
  std::vector<int32_t> stellung(80), maske(SuchmaskeLaenge);
  int32_t kriterium = 0;
  const std::string fehlt = (ordner / "fehlt.stt").string();
  ASSERT_EQ(AnalyseStarten({K, -K, Q, -R, 0, 0}), 0);
  const int32_t belegt =
      DLL_TBAnaLaden(liste.c_str(), stt.c_str(), stellung.data(), maske.data(), &kriterium);
  const bool laeuft = DLL_TBAnaStatus() == 1;
  DLL_TBAnaStopp();
  ASSERT_TRUE(Warten([] { return DLL_TBAnaStatus() == 0; }));
  if (laeuft) {
    EXPECT_EQ(belegt, Beschaeftigt);
  }
  EXPECT_EQ(DLL_TBAnaLaden(liste.c_str(), fehlt.c_str(), stellung.data(), maske.data(), &kriterium),
            -2);
  EXPECT_EQ(DLL_TBAnaLaden(liste.c_str(), stt.c_str(), stellung.data(), maske.data(), &kriterium),
            0);
}

// Each thread reads the text its own export wrote, whatever the other
// writes meanwhile.
TEST_F(Aufrufer, JederThreadLiestSeinenText) {
  ASSERT_EQ(DLL_EPDLaden(epd.c_str()), 2);
  const std::string zeilen[2] = {"7k/Q7/5K2/8/8/8/8/8 w - - bm Qg7; id \"eins\";\n",
                                 "4k3/8/8/3r4/8/8/3QK3/4N3 w - - bm Qd4; id \"zwei\";\n"};
  std::atomic<int> fremd{0};
  auto leser = [&](int z) {
    return [&, z] {
      const int32_t n = DLL_EPDString(z);
      if (std::string(DLL_String(), size_t(n)) != zeilen[z]) {
        if (fremd.fetch_add(1) == 0) ADD_FAILURE() << "[" << DLL_String() << "] " << n;
      }
      for (int32_t i = 0; i < n; i += 7)
        if (DLL_StringByte(i) != static_cast<unsigned char>(zeilen[z][size_t(i)]))
          fremd.fetch_add(1);
    };
  };
  Gegeneinander({leser(0), leser(1)}, 500ms);
  EXPECT_EQ(fremd.load(), 0);
}

// ------------------------------------------------- families under stress

// Ends and starts of every job: the ends join under the lock the starts
// take, so no thread joins a job another joins.
TEST_F(Aufrufer, StartsGegenEnden) {
  ASSERT_EQ(DLL_EPDLaden(epd.c_str()), 2);
  DLL_SuchParam(2, 3600, 3600);
  Gegeneinander({
      [] {
        DLL_SuchStart();
        DLL_TBZugfolgeStart(0, 1 + 2, 0, 0, 0, 0);
        DLL_EPDTestStart(1, 1);
        const int32_t n = DLL_TBManagInit(3, 0, 0);
        if (n > 0) DLL_TBManagIntegerStart(0, 0, 0, 2);
      },
      [] {
        DLL_EngineKill();
        DLL_EngineInit();
      },
      [this] { DLL_EPDLaden(epd.c_str()); },
  });
  // The engine works as before.
  ASSERT_EQ(DLL_EngineInit(), 0);
  ASSERT_EQ(DLL_FENInput(MattInEins), 1);
  EXPECT_EQ(DLL_TBProbe(0), MattInEinsWert);
}

// Probing exports on two threads while a third registers the tables,
// resizes the cache and sets the metric.
TEST_F(Aufrufer, SondierenGegenRegistrierung) {
  ASSERT_EQ(DLL_TBAnaRFEPMoveInit(20, 1.0, 1.0, 0, 1, 0, 0, 20, 30, 3, 0.0, 1.0), 0);
  std::atomic<int> falsch{0};
  const std::string tbs = (ordner / "kqk.txt").string();
  const std::string rfepLog = (ordner / "rfep.log").string();
  Gegeneinander({
      [&] {
        // The value is the tables' or none (while they are re-registered).
        const int32_t v = DLL_TBProbe(0);
        if (v != MattInEinsWert && v != 32767) falsch.fetch_add(1);
        int32_t zug[4];
        DLL_TBZugVorschlag(zug, 0, 0, 0);
        DLL_TBTabellenZustand("kqk", 0);
        DLL_TBTabellenSeiten("kqk", 0);
        if (DLL_TBWiderspruchPruefen(0) != 0) falsch.fetch_add(1);
      },
      [&] {
        int32_t zug[4];
        DLL_TBAnaRFEPMoveDo(zug);
        DLL_TBAnaRFEPPredator(zug, 1);
        DLL_TBTBSGen("kqk", tbs.c_str());
      },
      [&] {
        DLL_TBCache(CacheBytes);
        DLL_TBInit(tabellen.c_str(), 0);
        DLL_TBMetrik(0);
        DLL_TBAnaRFEPMoveInit(20, 1.0, 1.0, 0, 1, 0, 0, 20, 30, 3, 0.0, 1.0);
        DLL_TBAnaRFEPRandSeed(7);
        DLL_TBAnaRFEPLogfile(rfepLog.c_str());
      },
  });
  EXPECT_EQ(falsch.load(), 0);
}

// Results read, saved and checked on one thread while another starts and
// stops runs: a save that answers 0 wrote a file the checker accepts.
TEST_F(Aufrufer, ErgebnisseGegenStarts) {
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  std::atomic<int> gespeichert{0}, abgelehnt{0};
  const std::string stt = (ordner / "r.stt").string(), liste = (ordner / "r.epd").string();
  Gegeneinander({
      [] {
        AnalyseStarten({K, -K, Q, 0, 0, 0});
        std::this_thread::sleep_for(1ms);
        DLL_TBAnaStopp();
      },
      [&] {
        uint64_t a = 0;
        std::vector<int32_t> feld(80), aus(256);
        int32_t w = 0;
        DLL_TBAnaErgebnis(&a);
        DLL_TBAnaStatistik1(&a, &a, &a, &a, &a, &a, &a, &a, nullptr, nullptr);
        DLL_TBAnaStatistik2(aus.data(), 3, 5, 0, 0, 0);
        DLL_TBAnaStatistik3(1, 0);
        DLL_TBAnaGetPos(feld.data(), 1, &w);
        DLL_TBAnaGetPosStr(2);
        DLL_TBAnaGetMattStr();
        if (DLL_TBAnaSpeichern(liste.c_str(), stt.c_str(), 50) == 0) {
          gespeichert.fetch_add(1);
          int32_t angabe = 0;
          if (DLL_TBAnaDateiPruefen(stt.c_str(), &angabe) != 0) abgelehnt.fetch_add(1);
        }
      },
  });
  EXPECT_EQ(abgelehnt.load(), 0) << "of " << gespeichert.load() << " saves";
}

// The result buffer made and given back on one thread, read on two others.
TEST_F(Aufrufer, PostPrepGegenGetter) {
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  ASSERT_EQ(AnalyseStarten({K, -K, Q, 0, 0, 0}), 0);
  ASSERT_TRUE(Warten([] { return DLL_TBAnaStatus() == 0; }));
  auto leser = [] {
    std::vector<int32_t> feld(80);
    int32_t w = 0;
    uint64_t a = 0;
    for (int n = 1; n < 20; ++n) DLL_TBAnaGetPos(feld.data(), n, &w);
    DLL_TBAnaGetPosStr(3);
    DLL_TBAnaErgebnis(&a);
  };
  Gegeneinander({
      [] {
        DLL_TBAnaPost();
        DLL_TBAnaPrep();
        AnalyseStarten({K, -K, Q, 0, 0, 0});
        Warten([] { return DLL_TBAnaStatus() == 0; });
      },
      leser,
      leser,
  });
}

// The search started and stopped on one thread while another remakes,
// clears and switches the search's tables and runs the timing tests.
TEST_F(Aufrufer, SucheGegenTabellenwechsel) {
  ASSERT_EQ(DLL_FENInput("4k3/8/8/3r4/8/8/3QK3/4N3 w - - 0 1"), 1);
  DLL_SuchParam(3, 3600, 3600);
  Gegeneinander({
      [] {
        DLL_SuchStart();
        std::this_thread::sleep_for(2ms);
        DLL_SuchTermin();
        Warten([] { return DLL_SuchFertig() == 1; });
      },
      [] {
        DLL_HashReAllok();
        DLL_GegenfeldReAllok();
        DLL_HashLeeren();
        DLL_Einstellen(1, 1, 1, 1, 0, 1, 0, 1, 1);
        DLL_SetFigurName("BSLTDK");
      },
      [] { DLL_SpeedTestEval(1); },
  });
}

// Short searches and EPD tests with the tablebase switch off, each reading
// the tables at its root, while a third thread registers them and resizes
// the cache.
TEST_F(Aufrufer, SucheOhneSchalterGegenRegistrierung) {
  DLL_Einstellen(1, 1, 1, 1, 0, 1, 0, 1, 0);
  ASSERT_EQ(DLL_EPDLaden(epd.c_str()), 2);
  ASSERT_EQ(DLL_FENInput("8/8/8/3k4/8/8/2Q5/4K3 w - - 0 1"), 1);
  DLL_SuchParam(3, 3600, 3600);
  Gegeneinander({
                    [] {
                      if (DLL_SuchStart() == 0) Warten([] { return DLL_SuchFertig() == 1; });
                    },
                    [] {
                      if (DLL_EPDTestStart(3600, 3600) != 0) return;
                      std::this_thread::sleep_for(1ms);
                      DLL_EPDTestStopp();
                      Warten([] { return DLL_EPDTestFertig() == 1; });
                    },
                    [this] {
                      DLL_TBCache(CacheBytes);
                      DLL_TBInit(tabellen.c_str(), 0);
                    },
                },
                3000ms);
  ASSERT_EQ(DLL_FENInput(MattInEins), 1);
  EXPECT_EQ(DLL_TBProbe(0), MattInEinsWert);
}

// Paths, labels and limits set on one thread while another sets them too,
// or reads them; likewise the PGN index, the piece-square counters and the
// move sequence's line against its walk. Each pair runs for a while, one
// pair after another. A setting is one whole value at any time, and a file
// is written only under a name one of the threads gave.
TEST_F(Aufrufer, EinstellungenGegenLeser) {
  ASSERT_EQ(DLL_EPDLaden(epd.c_str()), 2);
  // A position the move sequence walks; nothing else here changes it.
  ASSERT_EQ(DLL_FENInput("7r/8/8/8/4k3/8/1Q6/K7 w - - 0 1"), 1);
  // Long enough to live on the heap, where a torn assignment frees twice.
  auto lang = [this](char c, const char* endung) {
    return (ordner / (std::string(80, c) + endung)).string();
  };
  const std::string log[2] = {lang('l', ".txt"), lang('m', ".txt")};
  const std::string fenLog[2] = {lang('f', ".fen"), lang('g', ".fen")};
  const std::string schluessel[2] = {lang('h', ".key"), lang('k', ".key")};
  const std::string buch[2] = {lang('b', ".bk2"), lang('c', ".bk2")};
  const std::string md5[2] = {lang('d', ".md5"), lang('e', ".md5")};
  const std::string pgn = ordner.datei("zwei.pgn",
                                       "[Event \"a\"]\n\n1. e4 e5 *\n\n"
                                       "[Event \"b\"]\n\n1. d4 d5 *\n\n");
  const std::string fens = ordner.datei("fens.txt", std::string(MattInEins) + "\n");
  const std::string fenograph[2] = {lang('p', ".txt"), lang('q', ".txt")};
  std::array<std::string, 20> bez[2];
  for (int k = 0; k < 2; ++k)
    for (size_t i = 0; i < bez[k].size(); ++i) bez[k][i] = std::string(60, char('A' + k + i));
  auto bezSetzen = [&](int k) {
    const auto& b = bez[k];
    DLL_SetStatBez(b[0].c_str(), b[1].c_str(), b[2].c_str(), b[3].c_str(), b[4].c_str(),
                   b[5].c_str(), b[6].c_str(), b[7].c_str(), b[8].c_str(), b[9].c_str(),
                   b[10].c_str(), b[11].c_str(), b[12].c_str(), b[13].c_str(), b[14].c_str(),
                   b[15].c_str(), b[16].c_str(), b[17].c_str(), b[18].c_str(), b[19].c_str());
  };
  auto logSetzen = [&](int k) { DLL_LogDatei(log[k].c_str(), fenLog[k].c_str()); };
  auto schluesselSetzen = [&](int k) { DLL_HashPfad(schluessel[k].c_str()); };
  auto md5Setzen = [&](int k) { DLL_MD5Pfad(md5[k].c_str()); };

  struct Paar {
    const char* name;
    std::function<void(int)> erster, zweiter;  // called with 0 and 1
  };
  const std::vector<Paar> paare = {
      {"DLL_LogDatei", logSetzen, logSetzen},
      {"DLL_HashPfad", schluesselSetzen, schluesselSetzen},
      {"DLL_BuchPfad", [&](int k) { DLL_BuchPfad(buch[k].c_str()); },
       [&](int k) { DLL_BuchPfad(buch[k].c_str()); }},
      {"DLL_SetStatBez", bezSetzen, bezSetzen},
      {"DLL_HashPfad/DLL_HashCodeGen", schluesselSetzen, [](int) { DLL_HashCodeGen(); }},
      {"DLL_LogDatei/DLL_AutoFENLog", logSetzen,
       [](int) {
         DLL_AutoFENLog();
         DLL_AutoFENAnz();
         DLL_AutoFENFEN(1);
       }},
      {"DLL_SetStatBez/DLL_SuchInfo2", bezSetzen,
       [](int) {
         DLL_SuchInfo2();
         for (int32_t z = 0; z < 8; ++z) DLL_SuchInfo3(z);
       }},
      {"DLL_HashParam/DLL_HashReAllok", [](int k) { DLL_HashParam(10 + k, 1 + k, 16); },
       [](int k) {
         DLL_HashParam(10 + k, 1 + k, 16);
         DLL_HashReAllok();
       }},
      {"DLL_SuchParam/DLL_EPDTestStart", [](int k) { DLL_SuchParam(1 + k, 1, 1); },
       [](int) {
         if (DLL_EPDTestStart(1, 1) == 0) {
           DLL_EPDTestStopp();
           Warten([] { return DLL_EPDTestFertig() == 1; });
         }
       }},
      {"DLL_MD5Pfad/DLL_TBManagMD5Doppelcheck", md5Setzen,
       [](int) { DLL_TBManagMD5Doppelcheck(); }},
      {"DLL_PGNDateiLaden/DLL_PGNDateiPartieInfo", [&](int) { DLL_PGNDateiLaden(pgn.c_str()); },
       [](int) {
         DLL_PGNDateiPartieInfo(1, 1);
         DLL_PGNDateiFehlerZeile();
         DLL_PGNDateiSchliessen();
       }},
      {"DLL_Fenograph", [&](int k) { DLL_Fenograph(fens.c_str(), fenograph[k].c_str()); },
       [&](int k) { DLL_Fenograph(fens.c_str(), fenograph[k].c_str()); }},
      // The walk asks whether the job runs before it reads the job's line.
      {"DLL_TBZugfolgeStart/DLL_TBSpaziergang",
       [](int) {
         if (DLL_TBZugfolgeStart(0, 1 + 2, 0, 0, 0, 0) == 0)
           Warten([] { return DLL_TBZugfolgeStatus(nullptr) >= 0; });
       },
       [](int) {
         DLL_TBSpaziergang(1);
         DLL_TBSpaziergangsZug(0, 0);
       }},
  };
  for (const Paar& p : paare) {
    SCOPED_TRACE(p.name);
    // Named before the pair runs: a sanitizer's report follows the name.
    std::fprintf(stderr, "pair %s\n", p.name);
    Gegeneinander({[&] { p.erster(0); }, [&] { p.zweiter(1); }});
  }

  // Only the names the threads gave, whole, and the test's own files.
  std::set<std::string> erlaubt = {"HashCode.key", "Log.txt", "zwei.epd", "zwei.pgn", "fens.txt"};
  for (const auto* namen : {log, fenLog, schluessel, fenograph})
    for (int k = 0; k < 2; ++k) erlaubt.insert(fs::path(namen[k]).filename().string());
  for (const auto& e : fs::directory_iterator(ordner.pfad()))
    EXPECT_TRUE(erlaubt.count(e.path().filename().string())) << e.path();
  EXPECT_EQ(TempReste(ordner.pfad()), 0);

  // The engine starts on its own key file and book again and answers as
  // before.
  DLL_HashPfad((ordner / "HashCode.key").c_str());
  DLL_BuchPfad(GALDRIK_DATA_DIR "/Standard.bk2");
  DLL_HashParam(12, 2, 16);
  ASSERT_EQ(DLL_EngineInit(), 0);
  ASSERT_EQ(DLL_FENInput(MattInEins), 1);
  EXPECT_EQ(DLL_TBProbe(0), MattInEinsWert);
}

// A move sequence started and stopped while its texts, its walk and its
// labels are read and set on other threads; the tablebase manager's list
// made anew while it is read.
TEST_F(Aufrufer, ZugfolgeUndManagerGegenAbfragen) {
  ASSERT_EQ(DLL_FENInput("7r/8/8/8/4k3/8/1Q6/K7 w - - 0 1"), 1);
  Gegeneinander({
      [] {
        if (DLL_TBZugfolgeStart(0, 1 + 2 + 8, 0, 0, 0, 0) == 0)
          Warten([] { return DLL_TBZugfolgeStatus(nullptr) >= 0; });
      },
      [] {
        std::vector<int32_t> pfade(6 * 1024);
        for (int i = 0; i < 7; ++i) DLL_TBStatGet(i);
        DLL_TBAnaPfade(pfade.data());
        DLL_TBBezSet("a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p",
                     "q", "r", "s");
        DLL_TBBezSetZusatz("t", "u");
      },
      [] {
        const int32_t n = DLL_TBManagInit(3, 0, 0);
        for (int32_t e = 0; e < n; ++e) DLL_TBManagCheckStatus(e, 0, 0);
      },
      [] {
        for (int32_t e = 0; e < 8; ++e) DLL_TBManagCheckStatus(e, 1, 0);
        DLL_TBManagInit(4, 0, 0);
      },
  });
}

}  // namespace
}  // namespace galdrik::test
