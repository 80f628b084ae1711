// Test helper for jobs over a whole class: the search mask that takes every
// placement of the class, White to move, and a bounded wait for a job's end.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "analysis/parameterblock.h"

namespace galdrik::test {

// Every placement of the class, White to move, no offset condition.
inline std::vector<int32_t> Maske(std::array<int, 6> codes) {
  std::vector<int32_t> m(SuchmaskeLaenge, 0);
  for (int k = 0; k < 6; ++k) {
    m[MaskeFiguren + k] = codes[k];
    m[MaskeBezug + k] = -1;
    for (int s = 0; s < 64; ++s) m[MaskeFelder + 64 * k + s] = 1;
    for (int c = 0; c < GitterZellen; ++c) m[MaskeGitter + GitterZellen * k + c] = -1;
  }
  m[MaskeSeite] = SeiteWeiss;
  m[MaskeVon] = m[MaskeNach] = LoesungFeldBeliebig;
  m[MaskeGewaehlterSlot] = -1;
  return m;
}

// Waits until `fertig` holds; false once `frist` has passed.
inline bool Warten(const std::function<bool()>& fertig,
                   std::chrono::seconds frist = std::chrono::seconds(60)) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  while (!fertig()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace galdrik::test
