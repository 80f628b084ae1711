// Which running job holds which piece of the library's shared state, and the
// one check behind the busy rule of the exports (told in galdrik_exports.h):
// an export that would change or free state a running job holds answers
// busy and changes nothing. Every job says here what it holds when it
// starts; every export that changes such state asks here.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace galdrik {

// Pieces of shared state a job may hold while it runs, one bit each.
enum class Bestand : uint32_t {
  Keiner = 0,
  Tabellen = 1u << 0,           // registered tablebase files and the working records
  Cache = 1u << 1,              // the block cache and its buffer
  Metrik = 1u << 2,             // the current metric
  Klassenliste = 1u << 3,       // the tablebase manager's element list
  MD5Pfade = 1u << 4,           // the MD5 list and manager log paths
  SpezDB = 1u << 5,             // the special database
  RFEPMatrix = 1u << 6,         // the emulator of an RFEP matrix run
  Presets = 1u << 7,            // the metric and strategy presets
  Schluessel = 1u << 8,         // the Zobrist keys
  Analyseergebnisse = 1u << 9,  // the analysis result buffer and counters
  Suchzustand = 1u << 10,       // the hash table, the book, the evaluation caches
  RFEPModell = 1u << 11         // the RFEP move model
};

constexpr Bestand operator|(Bestand a, Bestand b) {
  return static_cast<Bestand>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool operator&(Bestand a, Bestand b) {
  return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0;
}

// The library's jobs, each with one worker (or one set of workers) at a time.
enum class Jobart : uint8_t {
  Suche,
  EPDTest,
  Zugfolge,
  Analyse,
  Vernetzung,
  Integritaetspruefung,
  DTX,  // the probe report of the database output
  Anzahl
};

// The answer of an export refused because a running job holds what it would
// change, where the export's own results have no code for that.
inline constexpr int32_t Beschaeftigt = -4;

// Taken around every check and the change it allows, and around every job
// start from its own check up to its running flag, so no job can start
// between a check and the change it allowed. Never taken by a job's thread.
std::unique_lock<std::recursive_mutex> BelegungSperren();

// A job's start, under the lock and before the job's running flag is set:
// from then until `laeuft` answers false the job holds `bestand`. The
// running flag alone ends the hold, so a job's end needs no call here.
void JobHaelt(Jobart job, bool (*laeuft)(), Bestand bestand);

// What job `job` holds now; Bestand::Keiner when it is idle.
Bestand JobBestand(Jobart job);

// Whether a running job, or a caller's hold, holds any part of `bestand`.
bool Belegt(Bestand bestand);

// An export that works on the caller's thread with state a job would hold
// (probing the tables, timing the search) holds it for its call as a job
// does: while the hold lives, every export that would change that state
// answers busy. Taken under the lock, so no change is half done when it
// begins; given back without it, so a waiter that holds the lock (the
// engine's teardown) can see it end.
class Aufrufhalt {
 public:
  explicit Aufrufhalt(Bestand bestand);
  ~Aufrufhalt();
  Aufrufhalt(const Aufrufhalt&) = delete;
  Aufrufhalt& operator=(const Aufrufhalt&) = delete;

 private:
  uint32_t bits_;
};

// Waits, under the lock, until no caller holds anything: the teardown frees
// what their calls read. A child of fork() counts none of the calls its
// parent's other threads were in at the fork, and finds the lock free.
void AufrufeAbwarten();
// Whether a teardown waits for the callers meanwhile: whatever they wait
// for (a table file that changes) they give up at once.
bool AufrufeWerdenBeendet();

// Runs `aenderung` unless a running job holds any part of `bestand`: its
// result, or `belegt` without running it.
template <typename F>
auto WennFrei(Bestand bestand, std::invoke_result_t<F> belegt, F&& aenderung) {
  auto sperre = BelegungSperren();
  if (Belegt(bestand)) return belegt;
  return std::forward<F>(aenderung)();
}

// The same for a change without a result of its own: 0 done, or Beschaeftigt.
template <typename F>
int32_t WennFrei(Bestand bestand, F&& aenderung) {
  auto sperre = BelegungSperren();
  if (Belegt(bestand)) return Beschaeftigt;
  std::forward<F>(aenderung)();
  return 0;
}

}  // namespace galdrik
