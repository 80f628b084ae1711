// A matrix text of the Markov service, on any bytes and any size up to 63:
// it is read or refused with one of its codes, never read past its end.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analysis/markowdienst.h"

using namespace galdrik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse == 0) return 0;
  const int32_t n = daten[0] % 64;
  const std::string_view text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  RFEPMatrix m;
  const int32_t r = MarkowLesen(text, n, n, m);
  if (r == 0) {
    if (m.zeilen() != n || m.spalten() != n) std::abort();
  } else if (r != MarkowGroesseFalsch && r != MarkowTextFalsch && r != MarkowKeinSpeicher) {
    std::abort();
  }
  return 0;
}
