// The analysis thread and its start, stop and status; the result buffer.
#include "analysis/tbanajob.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "analysis/rfepzustand.h"
#include "analysis/spezdb.h"
#include "analysis/tbana_exports.h"
#include "analysis/tbanametrik.h"
#include "analysis/tbanasetup.h"
#include "core/log.h"
#include "core/sperren.h"
#include "interface/belegung.h"
#include "interface/jobs.h"
#include "tablebase/cache.h"
#include "tablebase/tbdatei.h"

namespace galdrik {

namespace {

const TBZugang& Tabellen() {
  static const TBZugangTabellen tb;
  return tb;
}

// The criteria the library runs with when none are set: their defaults
// reach the parts built into the library (the special database, the
// presets, the RFEP matrix run).
TBAnaKriterien& StandardKriterien() {
  static TBAnaKriterien k;
  return k;
}

struct Job {
  // What the thread works on is built before the job, so that at exit or
  // unload the job is destroyed, and its thread stopped, first; the list of
  // stop routines, registered with here, outlives it too.
  Job() {
    JobBeendenAnmelden(TBAnaBeenden);
    TBAnaGlobal();
    Tabellen();
    StandardKriterien();
    TBAnaMetrikPresetHolen();
    SpezDBAnzahl();
    RFEP();
    TbCacheEntryCount();
  }
  // A process that ends, or unloads the library, without stopping the run.
  ~Job() {
    JobBeendenAbmelden(TBAnaBeenden);
    if (thread.joinable()) {
      TBAnaGlobal().stopp.store(true, std::memory_order_release);
      ThreadEnden(thread);
    }
    TBAnaPufferFreigeben();  // the result buffer goes with the library
  }
  FrischImKind sperre;  // start, stop and teardown against each other
  JobThread thread;
  TBAnaKriterien* kriterien = nullptr;
};

// How far a run that ended early got, in per mille of its class, one up so
// that 0 stays the mark of a complete run.
void TBAnaAbbruchMerken(TBAnaZustand& z) {
  z.reserviert[ReserveAbbruch] =
      1 + static_cast<uint64_t>(std::clamp(TBAnaFortschritt(z), 0, 1000));
}

Job& AnaJob() {
  static Job j;
  return j;
}

std::atomic<int32_t> threadsEinstellung{0};

void Thread(TBAnaSetup setup, int threads) {
  TBAnaZustand& z = TBAnaGlobal();
  z.diagonalSymmetrie = setup.diagonalSymmetrie;
  TBAnaKriterien* k = AnaJob().kriterien ? AnaJob().kriterien : &StandardKriterien();
  // Nothing may leave the thread: a thrown code becomes the run's result.
  int32_t ergebnis;
  bool gescheitert = false;
  try {
    ergebnis = TBAnaThreadAusfuehren(setup.block, setup.kriterium, z, Tabellen(), k, threads);
  } catch (int code) {
    ergebnis = code < 0 ? code : TBAnaAbgebrochen;
    gescheitert = true;
  } catch (...) {
    ergebnis = TBAnaAbgebrochen;
    gescheitert = true;
  }
  // A run that failed inside examined only part of its class: its windows
  // and its file say how far it got, as a stopped run's do.
  if (gescheitert && z.reserviert[ReserveAbbruch] == 0) TBAnaAbbruchMerken(z);
  z.ergebnis = ergebnis;
  // Everything the run wrote is visible to whoever sees the flag drop.
  z.laeuft.store(false, std::memory_order_release);
}

}  // namespace

int32_t TBAnaThreadAusfuehren(const TBAnaParameterblock& block, int32_t kriterium, TBAnaZustand& z,
                              const TBZugang& tb, TBAnaKriterien* kriterien, int threads) {
  z.block = block;
  z.kriterium = kriterium;
  char zeile[160];
  std::snprintf(zeile, sizeof zeile, "TB-Analyse:\n%i %i %i %i %i %i: %i %i\n", block.figuren[0],
                block.figuren[1], block.figuren[2], block.figuren[3], block.figuren[4],
                block.figuren[5], block.seite, kriterium);
  LogZeile(zeile);
  TBAnaZaehlerLoeschen(z);
  // Every probe of the run that fails on this thread is counted there, and
  // a probe waiting for its file ends at the run's stop.
  const TbFehlerErfassung erfassung(z.fehler);
  const TbWartenStopp stopp(z.stopp);
  const int64_t start = TBAnaUhrMs();
  z.startZeit.store(start, std::memory_order_relaxed);

  int32_t ergebnis;
  if (block.seite == 2 && !KriteriumVergleichtSeiten(kriterium)) {
    z.durchlaeufe.store(2, std::memory_order_relaxed);
    z.durchlaufNummer.store(0, std::memory_order_relaxed);
    TBAnaParameterblock b = block;
    b.seite = 0;
    ergebnis = TBAnaSchleife(b, kriterium, z, tb, kriterien, threads);
    if (ergebnis >= 0) {
      // The second pass starts at half the bar, not at the first pass's end
      // counted again: its counters are cleared before its number shows.
      z.schleifenStand.store(0, std::memory_order_relaxed);
      z.durchlaufNummer.store(1, std::memory_order_release);
      b.seite = 1;
      ergebnis += TBAnaSchleife(b, kriterium, z, tb, kriterien, threads);
    }
  } else {
    z.durchlaeufe.store(1, std::memory_order_relaxed);
    z.durchlaufNummer.store(0, std::memory_order_relaxed);
    ergebnis = TBAnaSchleife(block, kriterium, z, tb, kriterien, threads);
  }

  // No rate before there is a time to divide by.
  z.sekunden = static_cast<double>(TBAnaUhrMs() - start) / 1000;
  const double n = static_cast<double>(z.untersucht.load(std::memory_order_relaxed));
  z.rate = z.sekunden > 0 ? n / z.sekunden : 0;
  const int32_t gewinnTiefe = 32767 - z.laengsterGewinn.wert;
  const int32_t verlustTiefe = z.laengsterVerlust.wert + 32766;
  z.extrem = verlustTiefe > gewinnTiefe ? z.laengsterVerlust : z.laengsterGewinn;

  // A probe the stop cut short left its position unexamined, though the
  // loop, split over threads, may not have seen the stop before its last
  // unit was done: the run is a stopped one.
  if (ergebnis == SchleifeFertig && z.fehler.gestoppt.load(std::memory_order_relaxed) > 0)
    ergebnis = SchleifeGestoppt;

  // A run that lost probes has not examined its class: its counts stand,
  // its result says so.
  const uint64_t fehlgeschlagen = z.fehler.anzahl.load(std::memory_order_relaxed);
  if (fehlgeschlagen > 0) {
    std::snprintf(zeile, sizeof zeile, "TB-Analyse: %llu EGTB-Zugriffe fehlgeschlagen, zuerst %s\n",
                  static_cast<unsigned long long>(fehlgeschlagen),
                  TbFehlerName(z.fehler.ersteTabelle.load(std::memory_order_relaxed)).c_str());
    LogZeile(zeile);
    if (ergebnis == SchleifeFertig) ergebnis = TbErgebnisFehlzugriffe;
    z.reserviert[ReserveFehlzugriffe] = fehlgeschlagen;
    z.reserviert[ReserveFehlerTabelle] =
        static_cast<uint64_t>(z.fehler.ersteTabelle.load(std::memory_order_relaxed) + 1);
    z.reserviert[ReserveFehlerSeite] =
        static_cast<uint64_t>(z.fehler.ersteSeite.load(std::memory_order_relaxed) + 1);
    z.reserviert[ReserveFehlerArt] = static_cast<uint64_t>(TbErsteFehlerArt(z.fehler) + 1);
  }
  // A stopped run keeps how far it got, for its windows and its file.
  if (ergebnis == SchleifeGestoppt) TBAnaAbbruchMerken(z);
  return ergebnis;
}

Bestand TBAnaBestand(int32_t kriterium) {
  Bestand b = Bestand::Tabellen | Bestand::Cache | Bestand::Metrik | Bestand::Analyseergebnisse;
  if (KriteriumSpezDB(kriterium)) b = b | Bestand::SpezDB;
  if (kriterium == KriteriumMetrikVergleich || kriterium == KriteriumStrategie)
    b = b | Bestand::Presets;
  if (kriterium == KriteriumRFEPMatrix) b = b | Bestand::RFEPMatrix;
  return b;
}

bool TBAnaLaeuft() { return TBAnaGlobal().laeuft.load(std::memory_order_acquire); }

int32_t TBAnaStarten() {
  // Built (and registered) before the job's lock is taken: teardown takes
  // the list's lock and then the job's.
  Job& j = AnaJob();
  auto belegung = BelegungSperren();
  std::lock_guard lock(j.sperre);
  TBAnaZustand& z = TBAnaGlobal();
  if (z.laeuft.load(std::memory_order_acquire)) return -1;
  if (!z.ergebnisse) return -1;
  ThreadEnden(j.thread);
  const TBAnaSetup setup = TBAnaSetupHolen();
  // A collecting run fills the one special database, which a linking holds.
  if (KriteriumSpezDB(setup.kriterium) && Belegt(Bestand::SpezDB)) return Beschaeftigt;
  JobHaelt(Jobart::Analyse, TBAnaLaeuft, TBAnaBestand(setup.kriterium));
  const int threads = TBAnaThreads();
  // The progress exports are read as soon as the flag is up: they must not
  // show the last run until the thread gets to its own reset.
  TBAnaZaehlerLoeschen(z);
  z.startZeit.store(TBAnaUhrMs(), std::memory_order_relaxed);
  z.stopp.store(false, std::memory_order_release);
  z.laeuft.store(true, std::memory_order_release);
  try {
    JobThreadStarten(j.thread, Thread, setup, threads);
  } catch (const std::system_error&) {
    z.laeuft.store(false, std::memory_order_release);
    return -1;
  }
  return 0;
}

void TBAnaBeenden() {
  Job& j = AnaJob();
  // The locks in the order the start takes them.
  auto belegung = BelegungSperren();
  std::lock_guard lock(j.sperre);
  if (!j.thread.joinable()) return;
  TBAnaGlobal().stopp.store(true, std::memory_order_release);
  ThreadEnden(j.thread);
}

void TBAnaKriterienSetzen(TBAnaKriterien* kriterien) {
  Job& j = AnaJob();
  std::lock_guard lock(j.sperre);
  if (!TBAnaGlobal().laeuft.load(std::memory_order_acquire)) j.kriterien = kriterien;
}

void TBAnaThreadsSetzen(int32_t anzahl) {
  threadsEinstellung.store(std::clamp(anzahl, 0, TBAnaThreadsHoechstens),
                           std::memory_order_relaxed);
}

int32_t TBAnaThreads() {
  int32_t n = threadsEinstellung.load(std::memory_order_relaxed);
  if (const char* umgebung = std::getenv("GALDRIK_TBANA_THREADS")) {
    int32_t wert = 0;
    const char* ende = umgebung + std::strlen(umgebung);
    const auto [p, fehler] = std::from_chars(umgebung, ende, wert);
    if (fehler == std::errc() && p == ende && p != umgebung && wert >= 0)
      n = std::min(wert, TBAnaThreadsHoechstens);
  }
  if (n == 0) n = static_cast<int32_t>(std::thread::hardware_concurrency());
  return std::clamp(n, 1, TBAnaThreadsHoechstens);
}

int32_t TBAnaPufferAnlegen() {
  AnaJob();  // its teardown frees the buffer when the library goes
  TBAnaZustand& z = TBAnaGlobal();
  if (z.laeuft.load(std::memory_order_acquire)) return -1;
  delete[] z.ergebnisse;
  z.ergebnisse = new (std::nothrow) TBAnaEintrag[ErgebnisPlaetze];
  if (!z.ergebnisse) return -1;
  std::fill(z.ergebnisse, z.ergebnisse + ErgebnisPlaetze, LeererEintrag());
  // Only what the buffer holds can be shown.
  z.gespeichert = 0;
  return 0;
}

void TBAnaPufferFreigeben() {
  TBAnaZustand& z = TBAnaGlobal();
  delete[] z.ergebnisse;
  z.ergebnisse = nullptr;
  z.treffer.store(0, std::memory_order_relaxed);
  z.gespeichert = 0;
}

}  // namespace galdrik

using galdrik::TBAnaGlobal;

GALDRIK_EXPORT int32_t DLL_TBAnaStart() { return galdrik::TBAnaStarten(); }

GALDRIK_EXPORT int32_t DLL_TBAnaThreads(int32_t anzahl) {
  galdrik::TBAnaThreadsSetzen(anzahl);
  return galdrik::TBAnaThreads();
}

GALDRIK_EXPORT void DLL_TBAnaStopp() { TBAnaGlobal().stopp.store(true, std::memory_order_release); }

GALDRIK_EXPORT int32_t DLL_TBAnaStatus() {
  return TBAnaGlobal().laeuft.load(std::memory_order_acquire) ? 1 : 0;
}
