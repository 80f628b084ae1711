// The probe-report job over the generated DTM set: its seven values and
// contradiction marks are those the probing exports give on the caller's
// thread, for the position taken at its start; a stop, or the engine's end,
// ends it at once while its probe waits for a held table file.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/fen.h"
#include "interface/belegung.h"
#include "interface/jobs.h"
#include "support/klassenlauf.h"
#include "support/tbfixtur.h"
#include "tablebase/dtxjob.h"
#include "tablebase/probefehler.h"
#include "tablebase/tbdatei.h"

extern "C" {
int32_t DLL_TBProbe(int32_t metrik);
}

namespace galdrik {
namespace {

using namespace test::zugfolge;
using namespace std::chrono_literals;

Stellung AusFEN(const char* fen) {
  Stellung st{};
  uint16_t halbzug = 0;
  EXPECT_EQ(FENEingabe(fen, st, halbzug), FENGueltig) << fen;
  return st;
}

// Waits until the job no longer runs: false after `frist`.
bool Ende(std::chrono::milliseconds frist = 30s) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  while (DLL_TBDTXStatus() == 1) {
    if (std::chrono::steady_clock::now() > ende) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A win in 13, the loss in 12 after its best move, a mate in one, a draw,
// a position of five men (no table), bare kings, and a kqrk position with a
// castling right, which the contradiction check leaves out.
TEST_F(TbDTM, DTXJobGivesWhatTheProbingExportsGive) {
  constexpr int32_t Beliebig = -1;  // only the probing exports tell
  const struct {
    const char* fen;
    int32_t dtm;
  } faelle[] = {
      {"4k3/8/8/8/8/8/1r6/3QK3 w - - 0 1", 32767 - 13},
      {"4k3/8/8/7Q/8/8/1r6/4K3 b - - 1 1", -32766 + 12},
      {"k7/8/1K6/8/8/8/7r/3Q4 w - - 0 1", 32767 - 1},
      {"k2r4/8/8/8/8/8/3Q4/3K4 b - - 0 1", 0},
      {"4k3/8/8/8/8/8/1rp5/3QK3 w - - 0 1", TbKeinWert},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
      {"4k3/8/8/8/8/8/8/3QK2R w K - 0 1", Beliebig},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fen);
    AktuelleStellungSetzen(AusFEN(f.fen));
    ASSERT_EQ(DLL_TBDTXStart(), 0);
    // The job probes the position of its start, whatever is set after it.
    AktuelleStellungSetzen(AusFEN("8/8/8/8/8/2k5/8/K6Q w - - 0 1"));
    ASSERT_TRUE(Ende());
    AktuelleStellungSetzen(AusFEN(f.fen));
    EXPECT_EQ(DLL_TBDTXStatus(), 0);
    if (f.dtm != Beliebig) {
      EXPECT_EQ(DLL_TBDTXWert(0), f.dtm);
    }
    for (int32_t m = 0; m < TbDTXMetriken; ++m) {
      EXPECT_EQ(DLL_TBDTXWert(m), DLL_TBProbe(m)) << "metric " << m;
      EXPECT_EQ(DLL_TBDTXWiderspruch(m), DLL_TBWiderspruchPruefen(m)) << "metric " << m;
    }
  }
  for (const int32_t keine : {-1, 7, 1 << 30}) {
    EXPECT_EQ(DLL_TBDTXWert(keine), TbKeinWert) << keine;
    EXPECT_EQ(DLL_TBDTXWiderspruch(keine), 0) << keine;
  }
}

// Both files of kqk held by this thread, as a check of them would: the
// job's probe waits for them, holding the tables, the cache and the metric,
// until it is stopped, by its own stop or by the engine's end, which
// must not wait out the probe's ten seconds. A stopped job's report is not
// whole; once the files are free the next job reads them.
TEST_F(TbDTM, AStopEndsTheJobWhileItsProbeWaits) {
  const int32_t kqk = TbKatalogNachName("kqk");
  ASSERT_GT(kqk, 0);
  const Stellung st = AusFEN("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
  AktuelleStellungSetzen(st);
  const TbValue wert = TBProbe(st, 0);
  ASSERT_NE(wert, TbKeinWert);
  const struct {
    const char* was;
    void (*stoppen)();
  } faelle[] = {
      {"DLL_TBDTXStopp", [] { DLL_TBDTXStopp(); }},
      {"the engine's end", [] { JobsBeenden(); }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    {
      const TbDateiHalt weiss(kqk, 0, 0), schwarz(kqk, 1, 0);
      ASSERT_EQ(DLL_TBDTXStart(), 0);
      std::this_thread::sleep_for(200ms);
      ASSERT_EQ(DLL_TBDTXStatus(), 1) << "the probe waits for the held file";
      EXPECT_EQ(DLL_TBDTXStart(), -1);
      EXPECT_EQ(DLL_TBDTXWert(0), TbKeinWert) << "no report while it runs";
      EXPECT_EQ(JobBestand(Jobart::DTX), Bestand::Tabellen | Bestand::Cache | Bestand::Metrik);
      EXPECT_EQ(DLL_TBMetrik(1), Beschaeftigt);
      EXPECT_EQ(DLL_TBCache(1 << 20), Beschaeftigt);
      const auto anfang = std::chrono::steady_clock::now();
      f.stoppen();
      ASSERT_TRUE(Ende(5s));
      EXPECT_LT(std::chrono::steady_clock::now() - anfang, 300ms);
      EXPECT_EQ(DLL_TBDTXStatus(), -1) << "a stopped report is not whole";
      EXPECT_EQ(JobBestand(Jobart::DTX), Bestand::Keiner);
    }
    ASSERT_EQ(DLL_TBDTXStart(), 0);
    ASSERT_TRUE(Ende());
    EXPECT_EQ(DLL_TBDTXStatus(), 0);
    EXPECT_EQ(DLL_TBDTXWert(0), wert);
  }
  EXPECT_EQ(DLL_TBMetrik(0), 0) << "the metric is free again";
}

// Why a metric has no value is kept with the report: a table whose probe
// gave up waiting for its held file is named with that reason and its
// side; a metric with a value, and one outside 0..6, name none.
TEST_F(TbDTM, DTXJobSaysWhyAMetricHasNoValue) {
  const int32_t kqk = TbKatalogNachName("kqk");
  ASSERT_GT(kqk, 0);
  AktuelleStellungSetzen(AusFEN("4k3/8/8/8/8/8/8/3QK3 w - - 0 1"));
  const auto fehlzugriff = [](int32_t m, int32_t& seite, int32_t& art) {
    return Ausgabe(DLL_TBDTXFehlzugriff(m, &seite, &art));
  };
  int32_t seite = -5, art = -5;
  {
    TbWartenFristSetzen(40'000'000);
    const TbDateiHalt weiss(kqk, 0, 0);
    ASSERT_EQ(DLL_TBDTXStart(), 0);
    EXPECT_EQ(fehlzugriff(0, seite, art), "") << "nothing while it runs";
    ASSERT_TRUE(Ende(5s));
    TbWartenFristSetzen(0);
  }
  ASSERT_EQ(DLL_TBDTXStatus(), 0);
  ASSERT_EQ(DLL_TBDTXWert(0), TbKeinWert);
  EXPECT_EQ(fehlzugriff(0, seite, art), "kqk");
  EXPECT_EQ(seite, 0);
  EXPECT_EQ(art, int32_t(TbFehlerArt::Abgelaufen));

  ASSERT_EQ(DLL_TBDTXStart(), 0);
  ASSERT_TRUE(Ende());
  ASSERT_NE(DLL_TBDTXWert(0), TbKeinWert);
  EXPECT_EQ(fehlzugriff(0, seite, art), "");
  EXPECT_EQ(seite, -1);
  EXPECT_EQ(art, -1);
  for (const int32_t keine : {-1, 7}) EXPECT_EQ(fehlzugriff(keine, seite, art), "") << keine;
}

}  // namespace
}  // namespace galdrik
