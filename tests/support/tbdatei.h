// Test helper for hand-made uncompressed table files: a file of exactly the
// size its table side (or extent) has, holes but for the bytes the test
// chooses at its start, so registration takes it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tbindex/catalogue.h"

namespace galdrik::test {

// The bytes of an uncompressed file of table id: the side's entries (two
// bytes each for 16-bit tables); split, 2^31 bytes per extent and the rest
// in the last.
inline uint64_t TbDateiBytes(int32_t id, int side, int extent = 0) {
  const TbCatalogueRow& t = TbCatalogue[id];
  const uint64_t bytes = t.entryCount[side] * ((t.flags & TbFlag16Bit) ? 2 : 1);
  if (!(t.flags & TbFlagSplit)) return bytes;
  const uint64_t voll = uint64_t(1) << 31;
  return uint64_t(extent) < bytes / voll ? voll : bytes % voll;
}

// Writes anfang at the start of a file of `bytes` bytes, the rest holes.
inline void TbDateiSchreiben(const std::filesystem::path& pfad, uint64_t bytes,
                             const std::vector<uint8_t>& anfang = {}) {
  {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(anfang.data()), std::streamsize(anfang.size()));
  }
  std::filesystem::resize_file(pfad, bytes);
}

// The same, sized for the table side and extent.
inline void TbDateiSchreiben(const std::filesystem::path& pfad, int32_t id, int side, int extent,
                             const std::vector<uint8_t>& anfang = {}) {
  TbDateiSchreiben(pfad, TbDateiBytes(id, side, extent), anfang);
}

}  // namespace galdrik::test
