// The engine's worker threads (the search and the EPD test; the tablebase
// jobs later): each has a running flag set at its start and cleared by the
// thread at its end, polled by the program.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "core/board.h"

namespace galdrik {

// Result of an export refused because a job's thread is at work on what the
// export would change.
inline constexpr int32_t JobLaeuftNoch = -3;

// The process a thread was made in: how many forks lie between the library's
// load and that process, and the process's id. A child of fork() has a
// copy of its parent's thread handles, but none of their threads, and the C
// library reuses their descriptors for the child's own threads: a handle
// whose mark is not the child's own names nothing of the child's.
struct Prozessmarke {
  uint64_t gabelungen = UINT64_MAX;  // no process's
  int32_t prozess = 0;
  bool operator==(const Prozessmarke&) const = default;
};

// The mark of the calling process.
Prozessmarke DieserProzess();

// A job's thread with the mark of the process that started it. Started
// only by JobThreadStarten, ended only by ThreadEnden.
struct JobThread {
  std::thread thread;
  Prozessmarke marke;
  bool joinable() const noexcept { return thread.joinable(); }
};

// Waits for a job's thread to end, if it is one, and lets it go. In a child
// of fork() a thread its parent started is let go without a wait or any
// other call on its handle; one the child started is waited for.
void ThreadEnden(JobThread& job);

// Starts a job's thread, marked with the calling process: the arguments are
// std::thread's (a function and its arguments, or a thread a factory has
// just made). A thread still in the handle is ended first. A thread that
// cannot be made throws as std::thread does and leaves the handle empty.
template <typename... Argumente>
void JobThreadStarten(JobThread& job, Argumente&&... argumente) {
  ThreadEnden(job);
  std::thread neu(std::forward<Argumente>(argumente)...);
  job.marke = DieserProzess();
  job.thread = std::move(neu);
}

// A job's thread is joined when the library goes away, so neither exit nor
// unloading leaves an unjoined thread behind; a job still running is asked
// to stop first.
struct SuchJob {
  int32_t tiefe = 0;  // the limits of DLL_SuchParam
  int32_t weichZeit = 0;
  int32_t hartZeit = 0;
  std::atomic<uint8_t> laeuft{0};  // SuchLaeuft
  JobThread thread;
  // Taken on the program's thread before the search thread starts, so that
  // nothing the program changes afterwards reaches the running search.
  Stellung stellung{};
  int32_t tiefenLimit = 0;
  int32_t weichLimit = 0;
  int32_t hartLimit = 0;
  uint8_t buch = 0;
  std::vector<Stellung> partiepfad;
  ~SuchJob();
};

SuchJob& SuchThreadJob();

struct EPDTestJob {
  std::atomic<uint8_t> laeuft{0};   // EPDTestLaeuft
  std::atomic<uint8_t> abbruch{0};  // EPDTestAbbruch
  JobThread thread;
  ~EPDTestJob();
};

EPDTestJob& EPDThreadJob();

// Whether the search thread, or any job thread, is at work. A job may start
// on another thread right after an answer of false: a check that must hold
// for a change is made under BelegungSperren with the change.
bool SucheLaeuft();
bool JobLaeuft();

// Settings that a job's thread reads while it works (the search switches,
// the notation letters): a change made while a job runs waits for it, and
// is made before the next job starts or when the jobs are ended. A later
// change of the same kind replaces a waiting one.
enum class Vormerkung { Suchschalter, Buchstaben, Anzahl };
// A caller that held the search state on its own thread (a timing test)
// makes the waiting changes once nothing holds it any more.
void AusserhalbDerJobs(Vormerkung art, std::function<void()> aenderung);
void VorgemerktesNachzuholen();

// Starts the search thread on a copy of the current position and of the
// game's path to it: 0, or -1 when the thread cannot be started (the
// running flag is then cleared again) or a search or EPD test already runs.
int32_t SucheStarten();

// Starts the EPD test over the loaded file with the two limits (seconds):
// 0, or -1 as SucheStarten.
int32_t EPDTestStarten(int32_t weichZeit, int32_t hartZeit);

// Asks a running EPD test to stop (and its search with it).
void EPDTestStoppen();

// Stops the EPD test and waits for its thread.
void EPDTestBeenden();

// Asks every running job to stop and waits for its thread.
void JobsBeenden();

// Stops every job and waits for its thread, once, when the process ends or
// the library is unloaded: called first by the destruction of each piece of
// state a job uses, so the first of them to go stops the jobs while all
// the rest is still there, whatever order the host had them built in.
void JobsVorDemAbbauBeenden();

// Waits for a thread started without a mark to end, if it is one, and lets
// it go. In a child of fork() such a thread counts as its parent's and is
// let go without any call on its handle.
void ThreadEnden(std::thread& thread);

// A job of a layer above this one (the tablebase analysis) registers how it
// is stopped and waited for; JobsBeenden calls every such routine, the
// latest first. A job registers before its own state exists, so the list
// outlives it, and withdraws when that state is destroyed.
void JobBeendenAnmelden(void (*beenden)());
void JobBeendenAbmelden(void (*beenden)());

// The job flags as engine start-up leaves them.
void JobsZuruecksetzen();

}  // namespace galdrik
