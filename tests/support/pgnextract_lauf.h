// An independent PGN reader as a black box, for tests of any framework:
// pgn-extract (Debian's package, installed by the set-up) reads a file into
// a folder of the caller's, and what it reported and wrote comes back.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace galdrik::test {

struct PgnExtractBericht {
  bool installiert = false;
  int status = -1;        // the program's exit status
  std::string meldungen;  // its log of complaints
  std::string ausgabe;    // the games as it wrote them again
};

inline std::string PgnExtractDatei(const std::filesystem::path& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline PgnExtractBericht PgnExtractLesen(const std::string& pgn,
                                         const std::filesystem::path& ordner) {
  PgnExtractBericht b;
  const char* programm = "/usr/games/pgn-extract";
  if (!std::filesystem::exists(programm)) return b;
  b.installiert = true;
  const std::filesystem::path log = ordner / "pgn-extract-log.txt";
  const std::filesystem::path aus = ordner / "pgn-extract-aus.pgn";
  const std::string befehl =
      std::string(programm) + " -s -l" + log.string() + " -o" + aus.string() + " " + pgn;
  b.status = std::system(befehl.c_str());
  b.meldungen = PgnExtractDatei(log);
  b.ausgabe = PgnExtractDatei(aus);
  return b;
}

// pgn-extract's check of a file alone (it writes no games then): its
// complaints, empty for a file it reads without a warning.
inline PgnExtractBericht PgnExtractPruefen(const std::string& pgn,
                                           const std::filesystem::path& ordner) {
  PgnExtractBericht b;
  const char* programm = "/usr/games/pgn-extract";
  if (!std::filesystem::exists(programm)) return b;
  b.installiert = true;
  const std::filesystem::path log = ordner / "pgn-extract-pruefung.txt";
  const std::string befehl =
      std::string(programm) + " -r -s -l" + log.string() + " " + pgn + " > /dev/null 2>&1";
  b.status = std::system(befehl.c_str());
  b.meldungen = PgnExtractDatei(log);
  return b;
}

// No error and no illegal move among the complaints.
inline bool PgnExtractZufrieden(const PgnExtractBericht& b) {
  return b.status == 0 && b.meldungen.find("rror") == std::string::npos &&
         b.meldungen.find("llegal") == std::string::npos;
}

}  // namespace galdrik::test
