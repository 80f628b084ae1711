// Test helper: registers the generated three- and four-man DTM tables as
// metric set 0 with a block cache, and again whenever another test has
// reset the tablebases or registered a set of its own since.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tablebase/cache.h"
#include "tablebase/descriptor.h"
#include "tablebase/probe.h"
#include "tablebase/tbinit.h"
#include "tablebase/trie.h"

namespace galdrik::test {

// Is metric set `satz` registered from `ordner`? Judged by kqk, which every
// generated set holds.
inline bool SatzAusOrdner(int32_t satz, const char* ordner) {
  const int32_t id = TbFindByName("kqk");
  if (id <= 0) return false;
  const char* name = TbDescriptorSets[satz * TbTableCount + id].fileName[0][0];
  return name && std::string_view(name).starts_with(ordner);
}

// False when the build has no generated tables.
inline bool DTMTabellenAnmelden() {
#ifdef GALDRIK_TB_DTM_DIR
  static std::vector<uint8_t> puffer(std::size_t{32} << 20);
  if (!SatzAusOrdner(0, GALDRIK_TB_DTM_DIR)) {
    TbInitialise(nullptr, -1);
    TbInitialise(GALDRIK_TB_DTM_DIR, 0);
    TbCacheSet(puffer.data(), puffer.size());
  }
  TBMetrikSetzen(0);
  return true;
#else
  return false;
#endif
}

}  // namespace galdrik::test
