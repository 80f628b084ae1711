// The FEN log's line count (DLL_AutoFENAnz, read in blocks) against a plain
// count of the same bytes. The first two bytes of the input put up to 128
// KiB of filler before the rest, so the line feeds fall on every side of a
// block's end.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzhilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  using namespace galdrik;
  std::string inhalt;
  if (groesse >= 2) {
    const size_t fuell = (size_t{daten[0]} << 9 | size_t{daten[1]} << 1) % (size_t{1} << 17);
    inhalt.assign(fuell, 'x');
    daten += 2;
    groesse -= 2;
  }
  inhalt.append(fuzz::AlsText(daten, groesse));
  const std::string pfad =
      fuzz::AlsDatei(reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size(), "fen.log");
  static const bool gesetzt = DLL_LogDatei("", pfad.c_str()) == 0;
  if (!gesetzt) std::abort();
  const auto zeilen = 1 + std::count(inhalt.begin(), inhalt.end(), '\n');
  if (DLL_AutoFENAnz() != zeilen) std::abort();
  return 0;
}
