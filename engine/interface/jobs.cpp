// The search thread, the EPD test thread and the shutdown of all worker
// threads. Both threads share the search state, so neither starts while the
// other runs.
#include "interface/jobs.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "core/search.h"
#include "core/sperren.h"
#include "core/suchoptionen.h"
#include "core/suchstand.h"
#include "core/tt.h"
#include "interface/belegung.h"
#include "interface/enginestate.h"
#include "interface/epd.h"
#include "interface/partie.h"

namespace galdrik {

namespace {

// Forks since the library was loaded, counted up in each child, and the
// process it was loaded in.
std::atomic<uint64_t> gabelungen{0};
const int32_t ladeprozess = static_cast<int32_t>(::getpid());

void NachDerGabelungKind() { gabelungen.fetch_add(1, std::memory_order_relaxed); }

[[maybe_unused]] const int gabelung = ::pthread_atfork(nullptr, nullptr, NachDerGabelungKind);

// A handle of a thread of the process this one was forked from. The child
// has no such thread, and the C library has given its descriptor over to
// the child's own threads: a join, a detach or a question on it would reach
// another thread or freed memory, and the destructor of a handle still
// joinable ends the process. The std::thread owns nothing but the handle,
// so an empty one made in its storage ends its life soundly without a call
// on it (no destructor runs, and nothing depends on one) and leaves it as
// a joined one.
void Loslassen(std::thread& thread) { ::new (&thread) std::thread(); }

}  // namespace

Prozessmarke DieserProzess() {
  return {gabelungen.load(std::memory_order_relaxed), static_cast<int32_t>(::getpid())};
}

void ThreadEnden(JobThread& job) {
  if (!job.thread.joinable()) return;
  if (job.marke == DieserProzess())
    job.thread.join();
  else
    Loslassen(job.thread);
}

void ThreadEnden(std::thread& thread) {
  if (!thread.joinable()) return;
  // Without a mark, only the process the library was loaded in knows the
  // thread for its own.
  if (DieserProzess() == Prozessmarke{0, ladeprozess})
    thread.join();
  else
    Loslassen(thread);
}

namespace {

// What a job's thread works on, made before the job itself, so that at exit
// the job (and its thread) goes first and the state it reads after it.
void GeteilterZustand() {
  Suche();
  SuchOptionen();
  TT();
  Engine();
  EPD();
  SuchstandVeroeffentlicht();
}

}  // namespace

namespace {

// Whether either job of this layer was ever made: the end of the process
// need not make them (and the state they work on) only to find them idle.
constinit std::atomic<bool> jobsGemacht{false};

}  // namespace

SuchJob& SuchThreadJob() {
  static SuchJob& job = []() -> SuchJob& {
    GeteilterZustand();
    static SuchJob j;
    jobsGemacht.store(true, std::memory_order_release);
    return j;
  }();
  return job;
}

EPDTestJob& EPDThreadJob() {
  static EPDTestJob& job = []() -> EPDTestJob& {
    GeteilterZustand();
    static EPDTestJob j;
    jobsGemacht.store(true, std::memory_order_release);
    return j;
  }();
  return job;
}

SuchJob::~SuchJob() {
  JobsVorDemAbbauBeenden();
  if (!thread.joinable()) return;
  Suche().abbruch.store(1);
  ThreadEnden(thread);
}

EPDTestJob::~EPDTestJob() {
  JobsVorDemAbbauBeenden();
  if (!thread.joinable()) return;
  abbruch.store(1);
  Suche().abbruch.store(1);
  ThreadEnden(thread);
}

namespace {

void GemerkterPartiepfad(std::vector<Stellung>& pfad) { pfad = SuchThreadJob().partiepfad; }

void SuchThread() {
  SuchJob& job = SuchThreadJob();
  EngineZustand& e = Engine();
  e.letzterSuchwert =
      SucheWurzel(job.stellung, job.tiefenLimit, job.weichLimit, job.hartLimit, job.buch, 0);
  e.austauschzug = Suche().ergebnis.zug;
  // The move and score are stored before the flag clears: the program reads
  // them only once it sees the search finished.
  job.laeuft.store(0, std::memory_order_release);
}

void EPDTestThread(int32_t weichZeit, int32_t hartZeit) {
  EPDTestJob& job = EPDThreadJob();
  EPDTestLauf(weichZeit, hartZeit, job.abbruch);
  job.laeuft.store(0, std::memory_order_release);
}

// Marks the job running, then starts its thread; a thread that cannot be
// made leaves the job idle and answers -1.
template <typename Job, typename... Argumente>
int32_t ThreadStarten(Job& job, Argumente&&... argumente) {
  job.laeuft.store(1, std::memory_order_release);
  try {
    JobThreadStarten(job.thread, std::forward<Argumente>(argumente)...);
  } catch (const std::system_error&) {
    job.laeuft.store(0, std::memory_order_release);
    return -1;
  }
  return 0;
}

}  // namespace

namespace {

std::function<void()> vorgemerkt[static_cast<int>(Vormerkung::Anzahl)];

void VorgemerktesUebernehmen() {
  for (auto& aenderung : vorgemerkt)
    if (aenderung) {
      aenderung();
      aenderung = nullptr;
    }
}

}  // namespace

void VorgemerktesNachzuholen() {
  auto sperre = BelegungSperren();
  if (!JobLaeuft() && !Belegt(Bestand::Suchzustand)) VorgemerktesUebernehmen();
}

void AusserhalbDerJobs(Vormerkung art, std::function<void()> aenderung) {
  // Under the lock: no job starts between the check and the change, and the
  // waiting change is taken over by the next start or end as a whole.
  auto sperre = BelegungSperren();
  if (!JobLaeuft() && !Belegt(Bestand::Suchzustand)) {
    aenderung();
    return;
  }
  vorgemerkt[static_cast<int>(art)] = std::move(aenderung);
}

namespace {

bool EPDTestLaeuft() { return EPDThreadJob().laeuft.load(std::memory_order_acquire) == 1; }

// A search reads the keys, and the tables and their cache whatever the
// tablebase switch says: the root's check probes a root of at most six men
// with the switch off too.
Bestand SuchBestand() {
  return Bestand::Schluessel | Bestand::Suchzustand | Bestand::Tabellen | Bestand::Cache;
}

}  // namespace

bool SucheLaeuft() { return SuchThreadJob().laeuft.load(std::memory_order_acquire) == 1; }

bool JobLaeuft() { return SucheLaeuft() || EPDTestLaeuft(); }

int32_t SucheStarten() {
  SuchJob& job = SuchThreadJob();
  auto sperre = BelegungSperren();
  if (JobLaeuft() || Belegt(Bestand::Suchzustand)) return -1;
  ThreadEnden(job.thread);
  VorgemerktesUebernehmen();
  JobHaelt(Jobart::Suche, SucheLaeuft, SuchBestand());
  job.stellung = Engine().aktuelleStellung;
  job.tiefenLimit = job.tiefe;
  job.weichLimit = job.weichZeit;
  job.hartLimit = job.hartZeit;
  job.buch = SuchOptionen().buch;
  try {
    job.partiepfad.clear();
    PartiePfadStellungen(job.partiepfad);
  } catch (const std::bad_alloc&) {
    job.partiepfad.clear();
  }
  PartiepfadQuelleSetzen(&GemerkterPartiepfad);
  Suche().statistik.iterationsTiefe = 0;
  SuchstandZuruecksetzen();
  // Cleared here, before the thread exists, so that a stop request made
  // right after the start is never lost.
  Suche().abbruch = 0;
  return ThreadStarten(job, SuchThread);
}

int32_t EPDTestStarten(int32_t weichZeit, int32_t hartZeit) {
  EPDTestJob& job = EPDThreadJob();
  auto sperre = BelegungSperren();
  if (JobLaeuft() || Belegt(Bestand::Suchzustand)) return -1;
  ThreadEnden(job.thread);
  VorgemerktesUebernehmen();
  JobHaelt(Jobart::EPDTest, EPDTestLaeuft, SuchBestand());
  SuchstandZuruecksetzen();
  // Reset before the thread exists, so a poll right after the start never
  // shows the previous test's figures.
  EPDTestZuruecksetzen();
  job.abbruch.store(0);
  return ThreadStarten(job, EPDTestThread, weichZeit, hartZeit);
}

void EPDTestStoppen() {
  EPDTestJob& job = EPDThreadJob();
  job.abbruch.store(1);
  // Only the test's own search: a stop after the test has ended must not cut
  // short a search the program started since.
  if (job.laeuft.load(std::memory_order_acquire) == 1) Suche().abbruch.store(1);
}

void EPDTestBeenden() {
  // Under the lock, as the start joins: one thread at a time joins a job.
  auto sperre = BelegungSperren();
  EPDTestJob& job = EPDThreadJob();
  if (job.thread.joinable()) {
    job.abbruch.store(1);
    Suche().abbruch.store(1);
    ThreadEnden(job.thread);
  }
  job.laeuft.store(0, std::memory_order_release);
}

namespace {

// The layers' stop routines. Never destroyed, and without allocation: a
// routine is called at exit whatever was destroyed before, and a child
// forked while another thread registers finds each place holding a routine
// or nothing. The lock keeps a routine from being withdrawn while it is
// called; it is held across joins, so a child has it made afresh.
constexpr int WeiterePlaetze = 32;
constinit std::atomic<void (*)()> weitere[WeiterePlaetze] = {};
constinit std::mutex weitereSperre;
[[maybe_unused]] const bool weitereImKind = FrischImKindAnmelden(weitereSperre);

}  // namespace

void JobBeendenAnmelden(void (*beenden)()) {
  std::lock_guard lock(weitereSperre);
  // After the latest, which is called first; the library's own routines
  // are a handful, so the places never run out.
  int letzter = -1;
  for (int i = 0; i < WeiterePlaetze; ++i) {
    void (*r)() = weitere[i].load(std::memory_order_relaxed);
    if (r == beenden) return;
    if (r) letzter = i;
  }
  if (letzter + 1 < WeiterePlaetze) {
    weitere[letzter + 1].store(beenden, std::memory_order_release);
    return;
  }
  for (std::atomic<void (*)()>& platz : weitere)
    if (!platz.load(std::memory_order_relaxed)) {
      platz.store(beenden, std::memory_order_release);
      return;
    }
}

void JobBeendenAbmelden(void (*beenden)()) {
  std::lock_guard lock(weitereSperre);
  for (std::atomic<void (*)()>& platz : weitere)
    if (platz.load(std::memory_order_relaxed) == beenden)
      platz.store(nullptr, std::memory_order_release);
}

namespace {

void WeitereBeenden() {
  std::lock_guard lock(weitereSperre);
  for (int i = WeiterePlaetze - 1; i >= 0; --i)
    if (void (*beenden)() = weitere[i].load(std::memory_order_acquire)) beenden();
}

}  // namespace

void JobsBeenden() {
  // Every join under the lock the starts take: a start on another thread
  // waits until the ends are done instead of joining the same thread. No
  // job's thread takes the lock, so each ends while it is held.
  auto sperre = BelegungSperren();
  WeitereBeenden();
  SuchJob& job = SuchThreadJob();
  if (job.thread.joinable()) {
    Suche().abbruch = 1;
    ThreadEnden(job.thread);
  }
  job.laeuft.store(0, std::memory_order_release);
  EPDTestBeenden();
  VorgemerktesUebernehmen();
}

void JobsVorDemAbbauBeenden() {
  static constinit std::atomic<bool> beendet{false};
  if (beendet.exchange(true)) return;
  if (jobsGemacht.load(std::memory_order_acquire)) {
    JobsBeenden();
  } else {
    auto sperre = BelegungSperren();
    WeitereBeenden();
  }
}

void JobsZuruecksetzen() {
  SuchThreadJob().laeuft.store(0, std::memory_order_release);
  Engine().galdrikZugFlag = 0;
  EPDDateiFrei();
  EPDThreadJob().laeuft.store(0, std::memory_order_release);
}

}  // namespace galdrik
