// What a probe's waits cost its caller: the check of a file of hundreds of
// MB ends within a moment of the probe's deadline or its caller's stop,
// judging nothing; and an export that probes every move of a position
// waits one deadline in all beside a table that keeps changing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/log.h"
#include "core/md5datei.h"
#include "core/search.h"
#include "core/tbhook.h"
#include "interface/config.h"
#include "support/datei.h"
#include "support/tbfixtur.h"
#include "support/tbstellung.h"
#include "tablebase/cache.h"
#include "tablebase/corereport.h"
#include "tablebase/probe.h"
#include "tablebase/probefehler.h"
#include "tablebase/tbdatei.h"
#include "tablebase/tbmd5liste.h"
#include "tablebase/tbpruefung.h"
#include "tablebase/tbpruefvorrat.h"
#include "tablebase/zugvorschlag.h"

extern "C" uint32_t DLL_TBError();

namespace galdrik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;
constexpr int32_t Kqkr = 19, Krbkp = 76;

class TbFrist : public ::testing::Test {
 protected:
  void SetUp() override {
    alterLog_ = LogPfad();
    LogPfadSetzen((ordner / "log.txt").string());
    TbReportRedirect([this](const std::string& s) { meldungen += s; });
    alteSummen_ = TbPruefsummenPfad();
    alteGrenze_ = TbPruefungLesegrenze();
    TbPruefsummenPfadSetzen((ordner / "summen.txt").string());
    fs::create_directories(tb);
    ListeSchreiben(0);
  }
  void TearDown() override {
    test::zugfolge::TbAufraeumen();
    Konfiguration().md5Pfad.clear();
    TbPruefsummenPfadSetzen(alteSummen_);
    TbPruefungLesegrenzeSetzen(alteGrenze_);
    TbWartenFristSetzen(0);
    TbReportRedirect({});
    LogPfadSetzen(alterLog_);
  }

  // The MD5 list: a digest for the White-to-move file of the table given
  // (none for id 0), none for any other.
  void ListeSchreiben(int32_t id, const MD5Digest& digest = MD5KeinDigest) {
    std::string liste(size_t(TbMD5BlockEintraege) * 16, '\xFF');
    if (id > 0)
      liste.replace(size_t(TbMD5EintragNr(id, 0, 0)) * 16, 16,
                    reinterpret_cast<const char*>(digest.data()), 16);
    test::DateiSchreiben(ordner / "egtbdtx7.md5", liste);
    Konfiguration().md5Pfad = (ordner / "egtbdtx7.md5").string();
  }

  // Registers the folder as set 0 with a cache of 1 MB.
  void Registrieren(int32_t maenner) {
    meldungen.clear();
    ASSERT_EQ(DLL_TBInit(tb.string().c_str(), 0), maenner);
    ASSERT_EQ(DLL_TBCache(1 << 20), 0);
    TbPruefsummenAbwarten();
  }

  test::TempOrdner ordner;
  const fs::path tb = ordner / "tb";
  std::string meldungen;
  std::string alterLog_;
  std::string alteSummen_;
  uint64_t alteGrenze_ = 0;
};

// A probe meets a five-man table of its true size (a sparse file, every
// entry a draw) that the registration left to its first use, and reads it
// whole for its digest, about half a second. Its job's stop, the search's
// stop or its deadline ends that read within a moment: the probe gives no
// value and says why, the file is neither refused nor called sound, no
// digest of it is kept, and it waits as before. A probe without any of
// them reads it whole and gives its value.
TEST_F(TbFrist, AStopOrTheDeadlineEndsTheCheckOfABigFile) {
  const uint64_t bytes = TbCatalogue[Krbkp].entryCount[0];
  ASSERT_GT(bytes, uint64_t(250) << 20);
  const fs::path datei = tb / "krbkp.nbw";
  const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t(bytes)), 0);
  ::close(fd);
  MD5Digest digest;
  ASSERT_EQ(MD5Datei(datei.string(), digest), 0);
  ListeSchreiben(Krbkp, digest);
  TbPruefungLesegrenzeSetzen(0);
  Registrieren(5);
  ASSERT_TRUE((TbDateiZustandLesen(Krbkp, 0, 0) == TbDateiZustand::Wartet));
  TbKennung kennung;
  ASSERT_TRUE(TbKennungPfad(datei.c_str(), kennung));

  // White Kb1 Rd4 Be3 against Kg8 h5, White to move: an entry of that file.
  const Stellung st = test::TbStellung({{Koenig, test::Feld("b1")},
                                        {Turm, test::Feld("d4")},
                                        {Laeufer, test::Feld("e3")},
                                        {-Koenig, test::Feld("g8")},
                                        {-Bauer, test::Feld("h5")}},
                                       true);
  constexpr auto Frist = 100ms;
  // A read of a few MB between two looks takes milliseconds; the read of
  // the whole file hundreds of them.
  constexpr auto Spielraum = 100ms;
  enum class Ende { JobStopp, SuchStopp, Ablauf };
  const struct Fall {
    const char* was;
    Ende ende;
  } faelle[] = {
      {"its job's stop", Ende::JobStopp},
      {"the search's stop", Ende::SuchStopp},
      {"its deadline", Ende::Ablauf},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const bool stoppen = f.ende != Ende::Ablauf;
    TbWartenFristSetzen(stoppen ? 0 : std::chrono::nanoseconds(Frist).count());
    std::atomic<bool> stopp{false};
    std::atomic<TbValue> wert{0};
    TbFehlerBuch buch;
    Uhr::time_point ende;
    const Uhr::time_point anfang = Uhr::now();
    std::thread sonde([&] {
      const TbFehlerErfassung erfassung(buch);
      if (f.ende == Ende::SuchStopp) {
        int16_t w = 0;
        wert = TBProbeSucheFragen(st, w) ? w : TbKeinWert;
      } else {
        const TbWartenStopp stoppUeberwachen(stopp);
        wert = TBProbe(st, 0);
      }
      ende = Uhr::now();
    });
    Uhr::time_point gestoppt = anfang;
    if (stoppen) {
      std::this_thread::sleep_for(100ms);
      gestoppt = Uhr::now();
      if (f.ende == Ende::SuchStopp)
        Suche().abbruch = 1;
      else
        stopp = true;
    }
    sonde.join();
    Suche().abbruch = 0;
    if (stoppen)
      EXPECT_LT(ende - gestoppt, Spielraum);
    else
      EXPECT_LT(ende - anfang, Frist + Spielraum);
    EXPECT_EQ(wert.load(), TbKeinWert);
    EXPECT_EQ(buch.gestoppt.load(), stoppen ? 1u : 0u);
    EXPECT_EQ(buch.abgelaufen.load(), stoppen ? 0u : 1u);
    EXPECT_TRUE((TbDateiZustandLesen(Krbkp, 0, 0) == TbDateiZustand::Wartet));
    EXPECT_EQ(DLL_TBError(), 0u) << meldungen;
    EXPECT_EQ(TbDateiAbgewiesen(Krbkp, 0, 0), "");
    TbPruefsumme behalten;
    EXPECT_FALSE(TbPruefsummeNachsehen(datei.string(), kennung, behalten));
  }

  TbWartenFristSetzen(0);
  EXPECT_EQ(TBProbe(st, 0), 0);
  EXPECT_TRUE((TbDateiZustandLesen(Krbkp, 0, 0) == TbDateiZustand::Gut));
  EXPECT_EQ(DLL_TBError(), 0u) << meldungen;
  TbPruefsumme behalten;
  EXPECT_TRUE(TbPruefsummeNachsehen(datei.string(), kennung, behalten));
}

// DLL_TBZugVorschlag in a KQKR position, White to move, while the table
// every move but the capture leads to is being copied over, a piece every
// 40 ms: each of its probes would wait for the file to rest. The call
// waits one deadline in all, not one per move, and refuses nothing.
TEST_F(TbFrist, AMoveSuggestionWaitsOneDeadlineInAll) {
  for (const char* name : {"kqk.nbw", "kqk.nbb", "krk.nbw", "krk.nbb", "kqkr.nbw", "kqkr.nbb"})
    fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / name, tb / name);
  const fs::path kqkr = tb / "kqkr.nbb";
  const std::string wahr = test::DateiInhalt(kqkr);
  Registrieren(4);
  // Kc3 Qd4 against Kg8 Ra7: 31 moves, one of them Qxa7.
  const int F[] = {test::Feld("c3"), test::Feld("d4"), test::Feld("g8"), test::Feld("a7")};
  test::zugfolge::AktuelleStellungSetzen(
      test::TbStellung({{Koenig, F[0]}, {Dame, F[1]}, {-Koenig, F[2]}, {-Turm, F[3]}}, true));

  std::atomic<bool> kopieren{true};
  std::thread kopie([&] {
    while (kopieren.load()) {
      const int fd = ::open(kqkr.c_str(), O_WRONLY | O_TRUNC);
      for (size_t ab = 0; fd >= 0 && ab < wahr.size() && kopieren.load(); ab += 4096) {
        if (::write(fd, wahr.data() + ab, std::min<size_t>(4096, wahr.size() - ab)) < 0) break;
        std::this_thread::sleep_for(40ms);
      }
      if (fd >= 0) ::close(fd);
    }
  });
  std::this_thread::sleep_for(100ms);
  constexpr auto Frist = 150ms;
  TbWartenFristSetzen(std::chrono::nanoseconds(Frist).count());
  int32_t zug[4] = {};
  const Uhr::time_point anfang = Uhr::now();
  const int32_t code = DLL_TBZugVorschlag(zug, 0, 0, 0);
  const auto dauer = Uhr::now() - anfang;
  kopieren = false;
  kopie.join();
  TbWartenFristSetzen(0);

  EXPECT_EQ(code, VorschlagOhneWert);
  // The probes waited, for the deadline, but only once.
  EXPECT_GE(dauer, Frist - 10ms);
  EXPECT_LT(dauer, 3 * Frist);
  EXPECT_EQ(DLL_TBError(), 0u) << meldungen;
  EXPECT_EQ(TbDateiAbgewiesen(Kqkr, 1, 0), "");
}

}  // namespace
}  // namespace galdrik
