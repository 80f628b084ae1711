// The locks made afresh in every child of fork().
#include "core/sperren.h"

#include <pthread.h>

#include <atomic>
#include <new>

namespace galdrik {

namespace {

// Without a lock of its own and without allocation, so that a fork in the
// middle of a registration leaves the child a list it can walk: each place
// holds a lock or nothing.
constexpr int Plaetze = 128;
constinit std::atomic<std::mutex*> sperren[Plaetze] = {};

void NachDerGabelungKind() {
  for (std::atomic<std::mutex*>& platz : sperren)
    if (std::mutex* sperre = platz.load(std::memory_order_relaxed)) ::new (sperre) std::mutex;
}

[[maybe_unused]] const int gabelung = ::pthread_atfork(nullptr, nullptr, NachDerGabelungKind);

void Abmelden(std::mutex& sperre) {
  for (std::atomic<std::mutex*>& platz : sperren) {
    std::mutex* erwartet = &sperre;
    if (platz.compare_exchange_strong(erwartet, nullptr, std::memory_order_acq_rel)) return;
  }
}

}  // namespace

bool FrischImKindAnmelden(std::mutex& sperre) {
  for (std::atomic<std::mutex*>& platz : sperren) {
    std::mutex* frei = nullptr;
    if (platz.compare_exchange_strong(frei, &sperre, std::memory_order_acq_rel)) return true;
  }
  return false;
}

FrischImKind::FrischImKind() { FrischImKindAnmelden(*this); }

FrischImKind::~FrischImKind() { Abmelden(*this); }

}  // namespace galdrik
