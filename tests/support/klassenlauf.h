// Test helper for jobs over a whole class: the engine started on the
// generated tables, the search mask that takes every placement of the class,
// White to move, and a bounded wait for a job's end.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/parameterblock.h"
#include "interface/galdrik_exports.h"

namespace galdrik::test {

// The engine with its log and a key file of its own in `ordner` (drawing new
// keys rewrites it), tablebases on and no book, the DTM tables of `tabellen`
// registered and a cache of `cacheBytes`. Called under ASSERT_NO_FATAL_FAILURE.
inline void EngineMitTabellen(const std::filesystem::path& ordner, const std::string& tabellen,
                              int32_t hashExponent, int32_t hashBreite, int32_t cacheBytes) {
  std::filesystem::copy_file(std::filesystem::path(GALDRIK_DATA_DIR) / "HashCode.key",
                             ordner / "HashCode.key");
  DLL_LogDatei((ordner / "Log.txt").c_str(), "");
  DLL_HashPfad((ordner / "HashCode.key").c_str());
  DLL_BuchPfad(GALDRIK_DATA_DIR "/Standard.bk2");
  DLL_HashParam(hashExponent, hashBreite, 16);
  ASSERT_EQ(DLL_EngineInit(), 0);
  DLL_Einstellen(1, 1, 1, 1, 0, 1, 0, 1, 1);
  ASSERT_EQ(DLL_TBInit("", -1), 0);
  ASSERT_EQ(DLL_TBInit(tabellen.c_str(), 0), 4);
  ASSERT_EQ(DLL_TBCache(cacheBytes), 0);
  ASSERT_EQ(DLL_TBMetrik(0), 0);
}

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
