// The library's private pseudo-random generator of 15-bit values (0..32767).
// It never touches the process-wide rand() state, which the program's own
// libraries may share.
#pragma once

#include <atomic>
#include <cstdint>

namespace galdrik {

// The engine's generator is drawn from by the search thread (book moves)
// while the program's thread may seed it or draw for the RFEP model, so its
// state is one atomic word: every draw is whole, whatever thread makes it.
class Zufall15 {
 public:
  explicit Zufall15(uint32_t saat = 1) : zustand_(saat) {}
  void setzen(uint32_t saat) { zustand_.store(saat, std::memory_order_relaxed); }
  int naechster() {
    uint32_t alt = zustand_.load(std::memory_order_relaxed);
    uint32_t neu;
    do {
      neu = alt * 1103515245u + 12345u;
    } while (!zustand_.compare_exchange_weak(alt, neu, std::memory_order_relaxed));
    return static_cast<int>((neu >> 16) & 0x7FFF);
  }

 private:
  std::atomic<uint32_t> zustand_;
};

// The engine's shared generator (book move choice and the like), seeded at
// engine start-up from the clock.
Zufall15& EngineZufall();

}  // namespace galdrik
