// The kept digests of the table files on any bytes: a text is taken whole or
// not at all, and what is taken writes back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tablebase/tbpruefung.h"

using namespace galdrik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  TbPruefsummen summen;
  summen["vorher"] = TbPruefsumme{};
  if (!TbPruefsummenLesen(text, summen)) {
    if (summen.size() != 1 || !summen.count("vorher")) std::abort();
    return 0;
  }
  if (TbPruefsummenText(summen) != text) std::abort();
  return 0;
}
