// The last line of any file, read from its end, against the line reader
// that reads the whole file from its start: the same line, once converted
// as the reader converts it, or an empty one for a file without lines. An
// input that begins with "#lang " gets a run of bytes near the longest line
// a reader takes put in at the place its next two bytes name, so a last
// line the reader refuses must be refused from the end too.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/textfile.h"
#include "fuzzhilfe.h"

using namespace galdrik;

namespace {

std::string Inhalt(const uint8_t* daten, size_t groesse) {
  std::string text(fuzz::AlsText(daten, groesse));
  const std::string marke = "#lang ";
  if (text.compare(0, marke.size(), marke) != 0 || text.size() < marke.size() + 2) return text;
  const auto a = static_cast<uint8_t>(text[marke.size()]);
  const auto b = static_cast<uint8_t>(text[marke.size() + 1]);
  std::string rest = text.substr(marke.size() + 2);
  const size_t stelle = rest.empty() ? 0 : b % (rest.size() + 1);
  rest.insert(stelle, std::string(MaxZeilenLaenge - 8 + a % 16, 'x'));
  return rest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string inhalt = Inhalt(daten, groesse);
  const std::string pfad = fuzz::AlsDatei(reinterpret_cast<const uint8_t*>(inhalt.data()),
                                          inhalt.size(), "fuzz-zeilen.txt");
  uint64_t laenge = 0;
  const int fd = LeseDeskriptorOeffnen(pfad.c_str(), &laenge);
  if (fd < 0 || laenge != inhalt.size()) std::abort();
  const std::optional<std::string> vomEnde = LetzteZeileLesen(fd, laenge);
  ::close(fd);
  // The last line as it stands in the file, its line feed left out.
  const size_t bis = !inhalt.empty() && inhalt.back() == '\n' ? inhalt.size() - 1 : inhalt.size();
  const size_t lf = bis > 0 ? inhalt.rfind('\n', bis - 1) : std::string::npos;
  const size_t anfang = lf == std::string::npos ? 0 : lf + 1;
  if (bis - anfang > MaxZeilenLaenge) {
    if (vomEnde) std::abort();  // a line no reader takes
    return 0;
  }
  std::string letzte, zeile;
  {
    Zeilenleser leser(pfad);
    if (!leser.offen()) std::abort();
    while (leser.lesen(zeile)) letzte = zeile;
    if (leser.fehler()) return 0;  // an earlier line longer than a reader takes
  }
  if (!vomEnde || NachUtf8(*vomEnde) != letzte) std::abort();
  return 0;
}
