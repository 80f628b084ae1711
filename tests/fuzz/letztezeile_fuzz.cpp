// The last line of any file, read from its end, against the line reader
// that reads the whole file from its start: the same line, once converted
// as the reader converts it, or an empty one for a file without lines.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/textfile.h"
#include "fuzzhilfe.h"

using namespace galdrik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string pfad = fuzz::AlsDatei(daten, groesse, "fuzz-zeilen.txt");
  std::string letzte, zeile;
  {
    Zeilenleser leser(pfad);
    if (!leser.offen()) std::abort();
    while (leser.lesen(zeile)) letzte = zeile;
    if (leser.fehler()) return 0;  // a line longer than a reader takes
  }
  uint64_t laenge = 0;
  const int fd = LeseDeskriptorOeffnen(pfad.c_str(), &laenge);
  if (fd < 0 || laenge != groesse) std::abort();
  const std::optional<std::string> vomEnde = LetzteZeileLesen(fd, laenge);
  ::close(fd);
  if (!vomEnde || NachUtf8(*vomEnde) != letzte) std::abort();
  return 0;
}
