// The busy rule with the library's jobs running for real: each job is
// started, every export that changes shared state is called while it runs,
// and each answers busy where the job holds what it would change, or does
// its work where the job holds nothing of it. A second thread polls the job
// all the while. Every wait is bounded; the suite runs under
// ThreadSanitizer and AddressSanitizer, which see any race or freed read.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "analysis/parameterblock.h"
#include "analysis/rfepexports.h"
#include "analysis/spezdb_exports.h"
#include "analysis/strategiezug.h"
#include "analysis/tbana_exports.h"
#include "analysis/tbanametrik.h"
#include "analysis/tbmanagexports.h"
#include "interface/belegung.h"
#include "interface/galdrik_exports.h"
#include "support/datei.h"
#include "support/klassenlauf.h"
#include "tablebase/zugfolge.h"

extern "C" {
int32_t DLL_TBZugfolgeStart(int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5, int32_t p6);
void DLL_TBZugfolgeStopp();
int32_t DLL_TBProbe(int32_t metrik);
}

namespace galdrik::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int K = 6, Q = 5, R = 4;
constexpr int32_t CacheBytes = 32 << 20;

// A special database whose two positions lead to each other through quiet
// moves, each many times over: every record rises one level a pass, so the
// linking runs its fifty passes over all of them (tens of seconds) unless it
// is stopped.
std::string Kreisdatenbank(uint32_t paare) {
  constexpr uint8_t c1 = 2, d1 = 3, g8 = 62, h8 = 63, a5 = 32;
  auto satz = [](uint8_t wk, uint8_t bk, uint8_t ziel) {
    std::array<uint8_t, 16> r{0, 0, 0, wk, bk, a5, 127, 1, 0, 0, 0, 0, 3, ziel, 0, 1};
    return std::string(reinterpret_cast<const char*>(r.data()), r.size());
  };
  std::string b = {0, 0, 0, 6, -6, 4, 0, 0};
  const uint32_t n = 2 * paare;
  for (int i = 0; i < 4; ++i) b += static_cast<char>(n >> (8 * i));
  const std::string a = satz(c1, h8, d1), z = satz(d1, g8, c1);
  for (uint32_t i = 0; i < paare; ++i) b += a + z;
  return b;
}

// The strategy search of a move sequence held until the job is asked to
// stop, so the job runs as long as the test needs it.
uint8_t StrategieBisZumStopp(Stellung, int32_t, int32_t, Zug& zug, int32_t&, int32_t&) {
  zug = KeinZug;
  Warten([] { return TBZugfolgeAbbruch().load() != 0; });
  return 0;
}

enum JobNr { Suche, EPDTest, Zugfolge, Analyse, Sammeln, Vergleich, Matrix, Vernetzung, Pruefung };

struct Lauf {
  const char* name;
  std::function<bool()> starten;  // false when the job did not start
  std::function<bool()> laeuft;
  std::function<void()> stoppen;
};

// An export that changes shared state, the jobs under which it must answer
// busy, and that answer.
struct Aufruf {
  const char* name;
  std::function<int32_t()> ruf;
  int32_t belegt;
  std::set<JobNr> verweigert;
};

const std::set<JobNr> AlleAnalysen = {Analyse, Sammeln, Vergleich, Matrix};

std::set<JobNr> Mit(std::set<JobNr> a, std::initializer_list<JobNr> b) {
  a.insert(b);
  return a;
}

class Belegung : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef GALDRIK_TB_DTM_DIR
    GTEST_SKIP() << "built without the generated tables";
#else
    tabellen = GALDRIK_TB_DTM_DIR;
    ASSERT_NO_FATAL_FAILURE(EngineMitTabellen(ordner.pfad(), tabellen, 16, 4, CacheBytes));
    // The reference list the build ships: it holds a digest for every
    // generated file, so the check reads every file whole, and finds each
    // intact (a file found faulty would give no value any more).
    liste = ordner.datei("egtbdtx7.md5", test::DateiInhalt(GALDRIK_MD5_LISTE));
    ASSERT_EQ(DLL_MD5Pfad(liste.c_str()), 0);
    ASSERT_EQ(DLL_MD5LogPfad((ordner / "egtbdtx7.log").c_str()), 0);
    kreis = ordner.datei("kreis.tbx", Kreisdatenbank(10000));
    klein = ordner.datei("klein.tbx", Kreisdatenbank(1));
    ordner.datei("suite.epd", "4k3/8/8/3r4/8/8/3QK3/4N3 w - - bm Qd4; id \"a\";\n");
#endif
  }
  void TearDown() override {
    DLL_EngineKill();
    TBStrategieInstallieren();
    DLL_TBAnaPost();
    DLL_TBAnaSpezDB_DatenbankSchliessen();
    DLL_TBAnaRFEPMatrixFinish("");
    DLL_MD5Pfad("");
    DLL_MD5LogPfad("");
  }

  std::vector<Lauf> Laeufe() {
    const auto analyse = [this](std::array<int, 6> codes, int32_t kriterium) {
      return [codes, kriterium] {
        if (DLL_TBAnaPrep() != 0) return false;
        DLL_TBAnaSetPos(Maske(codes).data(), kriterium);
        return DLL_TBAnaStart() == 0;
      };
    };
    const auto analyseLaeuft = [] { return DLL_TBAnaStatus() == 1; };
    const auto analyseStoppen = [] {
      DLL_TBAnaStopp();
      EXPECT_TRUE(Warten([] { return DLL_TBAnaStatus() == 0; }));
    };
    const std::array<int, 6> kqkr = {K, -K, Q, -R, 0, 0};
    return {
        {"Suche",
         [] {
           // Five men: no table answers at the root, the search probes
           // after every capture.
           DLL_FENInput("4k3/8/8/3r4/8/8/3QK3/4N3 w - - 0 1");
           DLL_SuchParam(100000, 3600, 3600);
           return DLL_SuchStart() == 0;
         },
         [] { return DLL_SuchFertig() == 0; },
         [] {
           DLL_SuchTermin();
           EXPECT_TRUE(Warten([] { return DLL_SuchFertig() == 1; }));
         }},
        {"EPD-Test",
         [this] {
           return DLL_EPDLaden((ordner / "suite.epd").c_str()) == 1 &&
                  DLL_EPDTestStart(3600, 3600) == 0;
         },
         [] { return DLL_EPDTestFertig() == 0; },
         [] {
           DLL_EPDTestStopp();
           EXPECT_TRUE(Warten([] { return DLL_EPDTestFertig() == 1; }));
         }},
        {"Zugfolge",
         [] {
           // The defender follows the strategy search.
           TBStrategieSetzen(StrategieBisZumStopp);
           DLL_FENInput("7r/8/8/8/4k3/8/1Q6/K7 w - - 0 1");
           return DLL_TBZugfolgeStart(0, 1 + 2 + 8, 0, 0, 0, 0) == 0;
         },
         [] { return JobBestand(Jobart::Zugfolge) != Bestand::Keiner; },
         [] {
           DLL_TBZugfolgeStopp();
           EXPECT_TRUE(Warten([] { return JobBestand(Jobart::Zugfolge) == Bestand::Keiner; }));
           TBStrategieInstallieren();
         }},
        {"Analyse", analyse(kqkr, KriteriumAlleMitWert), analyseLaeuft, analyseStoppen},
        {"Sammeln",
         [analyse, kqkr] {
           return DLL_TBAnaSpezDB_DatenbankVorbereiten(1000) == 0 &&
                  analyse(kqkr, KriteriumSpezDBAlle)();
         },
         analyseLaeuft, analyseStoppen},
        {"Vergleich", analyse(kqkr, KriteriumMetrikVergleich), analyseLaeuft, analyseStoppen},
        {"Matrix",
         [analyse, kqkr] {
           return DLL_TBAnaRFEPMatrixInit(12, 1.0, 1.0, 0, 1, 0, 0, 50, 100) == 0 &&
                  analyse(kqkr, KriteriumRFEPMatrix)();
         },
         analyseLaeuft, analyseStoppen},
        {"Vernetzung",
         [this] { return DLL_TBAnaSpezDB_VernetzungStart(kreis.c_str(), 10, 0) == 0; },
         [] { return DLL_TBAnaSpezDB_VernetzungStatus() >= 0; },
         [] {
           DLL_TBAnaSpezDB_VernetzungStopp();
           EXPECT_TRUE(Warten([] { return DLL_TBAnaSpezDB_VernetzungStatus() < 0; }));
         }},
        {"Pruefung",
         [] {
           const int32_t n = DLL_TBManagInit(4, 0, 0);
           return n == 30 && DLL_TBManagIntegerStart(n, 0, 0, 2) == 0;
         },
         [] { return DLL_TBManagIntegerStatus() != -1; },
         [] {
           DLL_TBManagIntegerStopp();
           EXPECT_TRUE(Warten([] { return DLL_TBManagIntegerStatus() == -1; }));
         }},
    };
  }

  std::vector<Aufruf> Aufrufe() {
    const std::set<JobNr> tabellenLeser = Mit(AlleAnalysen, {Suche, EPDTest, Zugfolge});
    return {
        {"DLL_TBInit", [this] { return DLL_TBInit(tabellen.c_str(), 0); }, -4,
         Mit(tabellenLeser, {Pruefung})},
        {"DLL_TBCache", [] { return DLL_TBCache(CacheBytes); }, -4, tabellenLeser},
        {"DLL_TBMetrik", [] { return DLL_TBMetrik(0); }, -4, Mit(AlleAnalysen, {Zugfolge})},
        {"DLL_TBManagInit", [] { return DLL_TBManagInit(3, 0, 0); }, -4, {Pruefung}},
        {"DLL_MD5Pfad", [this] { return DLL_MD5Pfad(liste.c_str()); }, -4, {Pruefung}},
        {"DLL_MD5LogPfad",
         [this] { return DLL_MD5LogPfad((ordner / "egtbdtx7.log").c_str()); },
         -4,
         {Pruefung}},
        {"DLL_TBAnaSpezDB_DatenbankVorbereiten",
         [] { return DLL_TBAnaSpezDB_DatenbankVorbereiten(10); },
         -4,
         {Sammeln, Vernetzung}},
        {"DLL_TBAnaSpezDB_DatenbankFertig",
         [this] { return DLL_TBAnaSpezDB_DatenbankFertig((ordner / "neu.tbx").c_str()); },
         -4,
         {Sammeln, Vernetzung}},
        {"DLL_TBAnaSpezDB_DatenbankLaden",
         [this] { return DLL_TBAnaSpezDB_DatenbankLaden(klein.c_str()); },
         -4,
         {Sammeln, Vernetzung}},
        {"DLL_TBAnaSpezDB_DatenbankSchliessen",
         [] { return DLL_TBAnaSpezDB_DatenbankSchliessen(); },
         -4,
         {Sammeln, Vernetzung}},
        {"DLL_TBAnaSpezDB_VernetzungStart",
         [this] {
           // Where it starts, the small linking is let run out.
           const int32_t r = DLL_TBAnaSpezDB_VernetzungStart(klein.c_str(), 10, 0);
           if (r == 0) {
             EXPECT_TRUE(Warten([] { return DLL_TBAnaSpezDB_VernetzungStatus() < 0; }));
           }
           return r;
         },
         -4,
         {Sammeln}},
        {"DLL_TBAnaRFEPMatrixInit",
         [] { return DLL_TBAnaRFEPMatrixInit(4, 1.0, 1.0, 0, 1, 0, 0, 50, 100); },
         -4,
         {Matrix}},
        {"DLL_TBAnaRFEPMatrixFinish",
         [this] { return DLL_TBAnaRFEPMatrixFinish((ordner / "m.mtx").c_str()); },
         -4,
         {Matrix}},
        {"DLL_TBAnaMetrikPreset",
         [] { return DLL_TBAnaMetrikPreset(0, 1, 0, 1, 0, 0); },
         -4,
         {Vergleich}},
        {"DLL_TBAnaStrategiePreset",
         [] { return DLL_TBAnaStrategiePreset(0, 0, 0, 0, 0, 0, 0, 0); },
         -4,
         {Vergleich}},
        {"DLL_TBAnaPrep", [] { return DLL_TBAnaPrep(); }, -1, AlleAnalysen},
        {"DLL_TBAnaPost", [] { return DLL_TBAnaPost(); }, -1, AlleAnalysen},
        // Nothing a job holds: these change what a job took at its start,
        // or what no job reads.
        {"DLL_TBAnaSetPos",
         [] {
           DLL_TBAnaSetPos(Maske({K, -K, R, 0, 0, 0}).data(), KriteriumRemis);
           return 0;
         },
         -4,
         {}},
        {"DLL_TBAnaRFEPRandSeed",
         [] {
           DLL_TBAnaRFEPRandSeed(5);
           return 0;
         },
         -4,
         {}},
        // Last: where it may draw, a new key set takes a while.
        {"DLL_HashCodeGen",
         [] { return DLL_HashCodeGen(); },
         -3,
         {Suche, EPDTest, Zugfolge, Vernetzung}},
    };
  }

  TempOrdner ordner;
  std::string tabellen, liste, kreis, klein;
};

// Polls the job's progress from a second thread while the test calls.
class Abfrager {
 public:
  Abfrager()
      : thread_([this] {
          uint64_t a = 0, b = 0;
          while (!ende_.load()) {
            DLL_TBAnaStatus();
            DLL_TBAnaFortschritt();
            DLL_TBAnaZeitPrognose();
            DLL_TBAnaZwischenergebnis(&a, &b);
            DLL_TBManagIntegerStatus();
            DLL_TBManagIntegerWert();
            DLL_TBAnaSpezDB_VernetzungStatus();
            DLL_SuchFertig();
            DLL_SuchStatus();
            DLL_EPDTestFertig();
            std::this_thread::sleep_for(100us);
          }
        }) {}
  ~Abfrager() {
    ende_.store(true);
    thread_.join();
  }

 private:
  std::atomic<bool> ende_{false};
  std::thread thread_;
};

TEST_F(Belegung, JedesExportUnterJedemLaufendenJob) {
  const std::vector<Aufruf> aufrufe = Aufrufe();
  const std::vector<Lauf> laeufe = Laeufe();
  for (size_t j = 0; j < laeufe.size(); ++j) {
    const Lauf& lauf = laeufe[j];
    SCOPED_TRACE(lauf.name);
    ASSERT_TRUE(lauf.starten());
    ASSERT_TRUE(lauf.laeuft()) << "the job must still run";
    {
      Abfrager abfrager;
      for (const Aufruf& a : aufrufe) {
        const int32_t r = a.ruf();
        const bool verweigert = a.verweigert.count(static_cast<JobNr>(j)) != 0;
        // Judged only while the job runs after the call too: then it ran
        // during it. A refusal must be seen; a harmless call that outlasted
        // the job has nothing left to show.
        if (!lauf.laeuft()) {
          EXPECT_FALSE(verweigert) << a.name << ": the job ended before it was called";
          continue;
        }
        if (verweigert) {
          EXPECT_EQ(r, a.belegt) << a.name;
        } else {
          EXPECT_NE(r, a.belegt) << a.name << " is harmless here";
        }
      }
    }
    lauf.stoppen();
    // Whatever was refused is as it was: the tables still answer, with
    // White's mate in one (Qg7#).
    ASSERT_EQ(DLL_FENInput("7k/Q7/5K2/8/8/8/8/8 w - - 0 1"), 1);
    EXPECT_EQ(DLL_TBProbe(0), 32766);
  }
}

// The other way round: while the linking holds the special database, an
// analysis that would collect into it does not start, and one that leaves
// it alone does.
TEST_F(Belegung, SammelnWartetAufDieVernetzung) {
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  ASSERT_EQ(DLL_TBAnaSpezDB_VernetzungStart(kreis.c_str(), 10, 0), 0);
  const std::array<int, 6> kqkr = {K, -K, Q, -R, 0, 0};
  DLL_TBAnaSetPos(Maske(kqkr).data(), KriteriumSpezDBGewinn);
  EXPECT_EQ(DLL_TBAnaStart(), -4);
  EXPECT_EQ(DLL_TBAnaStatus(), 0);
  DLL_TBAnaSetPos(Maske(kqkr).data(), KriteriumAlleMitWert);
  EXPECT_EQ(DLL_TBAnaStart(), 0);
  EXPECT_GE(DLL_TBAnaSpezDB_VernetzungStatus(), 0) << "the linking must still run";
  DLL_TBAnaStopp();
  DLL_TBAnaSpezDB_VernetzungStopp();
  EXPECT_TRUE(
      Warten([] { return DLL_TBAnaStatus() == 0 && DLL_TBAnaSpezDB_VernetzungStatus() < 0; }));
}

}  // namespace
}  // namespace galdrik::test
