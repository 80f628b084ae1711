// The register of what the running jobs hold. It is constant-initialised
// and has nothing to destroy, so it can be asked while the library's other
// state is built or torn down.
#include "interface/belegung.h"

#include <pthread.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <new>
#include <thread>

namespace galdrik {

namespace {

struct Eintrag {
  std::atomic<bool (*)()> laeuft{nullptr};
  std::atomic<uint32_t> bestand{0};
};

constinit Eintrag eintraege[static_cast<int>(Jobart::Anzahl)];

// How many callers hold each piece of state, one counter per bit.
constexpr int Bits = 32;
constinit std::atomic<uint32_t> aufrufer[Bits] = {};
// Teardowns waiting for the callers.
constinit std::atomic<int32_t> abwartend{0};

bool AufruferHalten(uint32_t bits) {
  for (; bits; bits &= bits - 1)
    if (aufrufer[std::countr_zero(bits)].load(std::memory_order_acquire) != 0) return true;
  return false;
}

// Recursive: a guarded export may reach another guarded routine.
std::recursive_mutex& Sperre() {
  static std::recursive_mutex sperre;
  return sperre;
}

// A child of fork() has none of its parent's threads: no call that one of
// them was in at the fork ever returns there, and a lock one of them held
// is never given back. The child starts with neither, as a new process
// does; the library never forks, so the forking thread holds neither.
void NachDerGabelungKind() {
  for (std::atomic<uint32_t>& a : aufrufer) a.store(0, std::memory_order_relaxed);
  abwartend.store(0, std::memory_order_relaxed);
  new (&Sperre()) std::recursive_mutex;
}

// The lock is built here, at load: the handler must never be the first
// to build it, which could wait on a parent thread building it at the fork.
[[maybe_unused]] const int gabelung =
    (Sperre(), ::pthread_atfork(nullptr, nullptr, NachDerGabelungKind));

}  // namespace

std::unique_lock<std::recursive_mutex> BelegungSperren() { return std::unique_lock(Sperre()); }

void JobHaelt(Jobart job, bool (*laeuft)(), Bestand bestand) {
  Eintrag& e = eintraege[static_cast<int>(job)];
  // The state first: a reader that sees the running flag sees what it means.
  e.bestand.store(static_cast<uint32_t>(bestand), std::memory_order_release);
  e.laeuft.store(laeuft, std::memory_order_release);
}

Bestand JobBestand(Jobart job) {
  const Eintrag& e = eintraege[static_cast<int>(job)];
  bool (*laeuft)() = e.laeuft.load(std::memory_order_acquire);
  if (!laeuft || !laeuft()) return Bestand::Keiner;
  return static_cast<Bestand>(e.bestand.load(std::memory_order_acquire));
}

Aufrufhalt::Aufrufhalt(Bestand bestand) : bits_(static_cast<uint32_t>(bestand)) {
  auto sperre = BelegungSperren();
  for (uint32_t b = bits_; b; b &= b - 1)
    aufrufer[std::countr_zero(b)].fetch_add(1, std::memory_order_acq_rel);
}

Aufrufhalt::~Aufrufhalt() {
  for (uint32_t b = bits_; b; b &= b - 1)
    aufrufer[std::countr_zero(b)].fetch_sub(1, std::memory_order_acq_rel);
}

void AufrufeAbwarten() {
  abwartend.fetch_add(1, std::memory_order_acq_rel);
  while (AufruferHalten(~0u)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  abwartend.fetch_sub(1, std::memory_order_acq_rel);
}

bool AufrufeWerdenBeendet() { return abwartend.load(std::memory_order_acquire) != 0; }

bool Belegt(Bestand bestand) {
  if (AufruferHalten(static_cast<uint32_t>(bestand))) return true;
  for (int j = 0; j < static_cast<int>(Jobart::Anzahl); ++j)
    if (JobBestand(static_cast<Jobart>(j)) & bestand) return true;
  return false;
}

}  // namespace galdrik
