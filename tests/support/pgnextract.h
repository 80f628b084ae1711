// An independent PGN reader as a black box: pgn-extract (Debian's package,
// installed by the set-up) reads a file and reports what it refuses.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/pgnextract_lauf.h"

namespace galdrik::test {

// Reads the PGN file with pgn-extract into a folder of the test's: not a
// single warning on reading, no error, no illegal move, and the games it
// writes again hold the expected result. Skips the test where pgn-extract
// is not installed.
inline void VonPgnExtractGelesen(const std::string& pgn, const std::filesystem::path& ordner,
                                 const std::string& ergebnis) {
  const PgnExtractBericht pruefung = PgnExtractPruefen(pgn, ordner);
  if (!pruefung.installiert) GTEST_SKIP() << "pgn-extract not installed";
  EXPECT_EQ(pruefung.status, 0);
  EXPECT_EQ(pruefung.meldungen, "");
  const PgnExtractBericht b = PgnExtractLesen(pgn, ordner);
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(b.meldungen.find("rror"), std::string::npos) << b.meldungen;
  EXPECT_EQ(b.meldungen.find("llegal"), std::string::npos) << b.meldungen;
  EXPECT_NE(b.ausgabe.find(ergebnis), std::string::npos);
}

}  // namespace galdrik::test
