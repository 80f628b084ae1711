// The register of what the running jobs hold. It is constant-initialised
// and has nothing to destroy, so it can be asked while the library's other
// state is built or torn down.
#include "interface/belegung.h"

#include <atomic>

namespace galdrik {

namespace {

struct Eintrag {
  std::atomic<bool (*)()> laeuft{nullptr};
  std::atomic<uint32_t> bestand{0};
};

constinit Eintrag eintraege[static_cast<int>(Jobart::Anzahl)];

}  // namespace

std::unique_lock<std::recursive_mutex> BelegungSperren() {
  // Recursive: a guarded export may reach another guarded routine.
  static std::recursive_mutex sperre;
  return std::unique_lock(sperre);
}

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

bool Belegt(Bestand bestand) {
  for (int j = 0; j < static_cast<int>(Jobart::Anzahl); ++j)
    if (JobBestand(static_cast<Jobart>(j)) & bestand) return true;
  return false;
}

}  // namespace galdrik
