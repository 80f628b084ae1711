// The key-file reader on any file: only a file of exactly the full size
// whose keys are all distinct and non-zero is taken, and keys from it hash
// positions like any others.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/zobrist.h"
#include "fuzzhilfe.h"

using namespace galdrik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  fuzz::EngineStarten();
  const std::string pfad = fuzz::AlsDatei(daten, groesse, "HashCode.key");
  const int32_t ergebnis = HashCodeKeysLaden(pfad);
  bool gesund = groesse == sizeof(HashCodeKeySatz);
  if (gesund) {
    std::vector<uint64_t> keys(HashCodeKeyAnzahl);
    std::memcpy(keys.data(), daten, groesse);
    std::sort(keys.begin(), keys.end());
    gesund = keys[0] != 0 && std::adjacent_find(keys.begin(), keys.end()) == keys.end();
  }
  if ((ergebnis == 0) != gesund) std::abort();
  if (ergebnis == 0) (void)HashCodeBerechnen(Grundstellung());
  // The engine goes on with the shipped keys.
  if (HashCodeKeysLaden(GALDRIK_DATA_DIR "/HashCode.key") != 0) std::abort();
  return 0;
}
