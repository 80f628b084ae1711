// The probe-report job: its thread, the seven probes with their checks,
// and its exports.
#include "tablebase/dtxjob.h"

#include "interface/belegung.h"
#include "interface/enginestate.h"
#include "interface/export.h"
#include "interface/jobs.h"
#include "tablebase/probe.h"
#include "tablebase/probefehler.h"
#include "tablebase/tbdatei.h"
#include "tablebase/zugfolge.h"

namespace galdrik {

namespace {

// What the job holds while it runs, as the probing exports hold it.
constexpr Bestand DTXBestand = Bestand::Tabellen | Bestand::Cache | Bestand::Metrik;

void BerichtLeeren(TBDTXBericht& b) {
  b.werte.fill(TbKeinWert);
  b.widersprochen.fill(false);
  b.fehlTabelle.fill(-1);
  b.fehlSeite.fill(-1);
  b.fehlArt.fill(-1);
}

}  // namespace

// Registered before the job's thread can exist, so the list of stop
// routines outlives it; the cache and the file record its probes read are
// built first too, so they go after it.
TBDTXJob::TBDTXJob() {
  JobBeendenAnmelden(TBDTXBeenden);
  TbCacheEntryCount();
  TbDateiZustandLesen(0, 0, 0);
}

TBDTXJob::~TBDTXJob() {
  JobBeendenAbmelden(TBDTXBeenden);
  abbruch.store(1);
  ThreadEnden(thread);
}

TBDTXJob& DTXJob() {
  static TBDTXJob job;
  return job;
}

bool TBDTXAktiv() { return DTXJob().laeuft.load(std::memory_order_acquire) == 1; }

bool TBDTXSondieren(const Stellung& st, const std::atomic<uint8_t>& abbruch, TBDTXBericht& b) {
  BerichtLeeren(b);
  for (int32_t m = 0; m < TbDTXMetriken; ++m) {
    if (abbruch.load(std::memory_order_acquire) != 0) return false;
    // Why a metric has no value is the report's as much as the value.
    TbFehlerBuch buch;
    TbValue v;
    {
      const TbFehlerErfassung erfassung(buch);
      v = TBProbe(st, m);
    }
    if (v == TbKeinWert) {
      b.fehlTabelle[size_t(m)] = buch.ersteTabelle.load(std::memory_order_relaxed);
      b.fehlSeite[size_t(m)] = buch.ersteSeite.load(std::memory_order_relaxed);
      b.fehlArt[size_t(m)] = TbErsteFehlerArt(buch);
    }
    b.werte[size_t(m)] = v;
    b.widersprochen[size_t(m)] = v != TbKeinWert && TBStellungWiderspricht(st, v, m);
  }
  // A stop during the last probes may have cut their waits short.
  return abbruch.load(std::memory_order_acquire) == 0;
}

int32_t TBDTXStarten() {
  TBDTXJob& job = DTXJob();
  auto sperre = BelegungSperren();
  if (TBDTXAktiv()) return -1;
  ThreadEnden(job.thread);

  JobHaelt(Jobart::DTX, TBDTXAktiv, DTXBestand);
  // Cleared before the thread exists, so that a stop right after the start
  // is never lost.
  job.abbruch.store(0);
  BerichtLeeren(job.bericht);
  job.laeuft.store(1, std::memory_order_release);
  job.vollstaendig.store(false, std::memory_order_release);
  // The program may set another position while the thread runs.
  const Stellung start = Engine().aktuelleStellung;
  try {
    JobThreadStarten(job.thread, [&job, start] {
      bool ganz;
      {
        // A stop ends a probe's wait for its file at once.
        const TbWartenStopp stopp(job.abbruch);
        ganz = TBDTXSondieren(start, job.abbruch, job.bericht);
      }
      job.vollstaendig.store(ganz, std::memory_order_release);
      job.laeuft.store(0, std::memory_order_release);
    });
  } catch (...) {
    job.laeuft.store(0, std::memory_order_release);
    return -1;
  }
  return 0;
}

void TBDTXBeenden() {
  // Under the lock the start joins under: one thread at a time joins.
  auto sperre = BelegungSperren();
  TBDTXJob& job = DTXJob();
  job.abbruch.store(1);
  ThreadEnden(job.thread);
}

}  // namespace galdrik

using namespace galdrik;

// The probe report of the current position, started: 0, or -1 while one
// runs or when its thread cannot start.
GALDRIK_EXPORT int32_t DLL_TBDTXStart() { return TBDTXStarten(); }

// 1 while the job runs; 0 once it has the whole report; -1 before the first
// job and after one stopped before its report was whole. Atomics only, so
// the poll never waits for the lock.
GALDRIK_EXPORT int32_t DLL_TBDTXStatus() {
  const TBDTXJob& job = DTXJob();
  if (job.laeuft.load(std::memory_order_acquire) == 1) return 1;
  return job.vollstaendig.load(std::memory_order_acquire) ? 0 : -1;
}

GALDRIK_EXPORT void DLL_TBDTXStopp() { DTXJob().abbruch.store(1); }

// The last report's value in a metric, as DLL_TBProbe gives it; 32767 (no
// value) while a job runs, for a metric outside 0..6 and for a metric the
// job did not reach.
GALDRIK_EXPORT int32_t DLL_TBDTXWert(int32_t metrik) {
  if (metrik < 0 || metrik >= TbDTXMetriken) return TbKeinWert;
  auto sperre = BelegungSperren();
  if (TBDTXAktiv()) return TbKeinWert;
  return DTXJob().bericht.werte[size_t(metrik)];
}

// Why the last report has no value in a metric: the first table whose probe
// failed ("kqkr") into the output buffer, its length the result ("" when
// the metric has a value or none failed, while a job runs and for a metric
// outside 0..6); the side of its file (0 White to move, 1 Black to move, -1
// not known) and why it failed, as DLL_TBZugfolgeFehlzugriffArt says it,
// into seite and art when given (-1 for none).
GALDRIK_EXPORT int32_t DLL_TBDTXFehlzugriff(int32_t metrik, int32_t* seite, int32_t* art) {
  if (seite) *seite = -1;
  if (art) *art = -1;
  if (metrik < 0 || metrik >= TbDTXMetriken) return AusgabeSchreiben("");
  auto sperre = BelegungSperren();
  if (TBDTXAktiv()) return AusgabeSchreiben("");
  const TBDTXBericht& b = DTXJob().bericht;
  const size_t m = size_t(metrik);
  if (b.fehlTabelle[m] < 0) return AusgabeSchreiben("");
  if (seite) *seite = b.fehlSeite[m];
  if (art) *art = b.fehlArt[m];
  return AusgabeSchreiben(TbFehlerName(b.fehlTabelle[m]));
}

// Whether that value is one the position's moves contradict, as
// DLL_TBWiderspruchPruefen judges it: 1 yes, 0 no (also while a job runs
// and for a metric outside 0..6).
GALDRIK_EXPORT int32_t DLL_TBDTXWiderspruch(int32_t metrik) {
  if (metrik < 0 || metrik >= TbDTXMetriken) return 0;
  auto sperre = BelegungSperren();
  if (TBDTXAktiv()) return 0;
  return DTXJob().bericht.widersprochen[size_t(metrik)] ? 1 : 0;
}
