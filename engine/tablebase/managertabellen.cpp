// The tablebase manager's check tables and its integrity log.
#include "tablebase/managertabellen.h"

#include <cstdio>

#include "core/textfile.h"

namespace galdrik {

TbManagerTabellen& TbManager() {
  static TbManagerTabellen t;
  return t;
}

// Zeroes all four tables, then fills zeitW and then zeitS from the file; an empty path or
// unopenable file leaves them zero.
void TBManagLogLesen(const std::string& pfad) {
  TbManagerTabellen& t = TbManager();
  t.statusW.fill(0);
  t.statusS.fill(0);
  t.zeitW.fill(0);
  t.zeitS.fill(0);
  if (pfad.empty()) return;
  std::FILE* f = LeseDateiOeffnen(pfad);
  if (!f) return;
  for (auto* tabelle : {&t.zeitW, &t.zeitS})
    for (int32_t& v : *tabelle) {
      unsigned char b[4];
      // On a short file, entries already read stay and the rest stay zero.
      if (std::fread(b, 1, 4, f) != 4) {
        std::fclose(f);
        return;
      }
      // Little-endian: bytes 01 00 00 00 give 1.
      v = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                  uint32_t(b[3]) << 24);
    }
  std::fclose(f);
}

}  // namespace galdrik
