// Test helper: a small reproducible random source (xorshift64) for the
// sampling tests.
#pragma once

#include <cstdint>

namespace galdrik::test {

struct Zufall {
  uint64_t x;
  explicit Zufall(uint64_t saat) : x(saat) {}
  // A number in 0 .. n-1.
  int operator()(uint32_t n) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    return int((x >> 11) % n);
  }
};

}  // namespace galdrik::test
