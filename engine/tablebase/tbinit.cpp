// Set-up of the tablebase core. Cached blocks link into the bucket arrays
// of the records, so the cache is emptied before any of those arrays is
// released; the records then own nothing that a probe could still reach.
#include "tablebase/tbinit.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tablebase/cachehooks.h"
#include "tablebase/corereport.h"
#include "tablebase/datacomp.h"
#include "tablebase/descriptor.h"
#include "tablebase/drives.h"
#include "tablebase/registration.h"
#include "tablebase/tbpruefung.h"
#include "tablebase/trie.h"

namespace galdrik {

namespace {

bool zurueckgesetzt = false;

// Frees what a record owns (names, block indexes, bucket arrays).
void Freigeben(TbDescriptor& d) {
  for (int s = 0; s < 2; ++s) {
    std::free(d.buckets[s]);
    d.buckets[s] = nullptr;
    for (int e = 0; e < TbMaxExtents; ++e) {
      std::free(d.fileName[s][e]);
      d.fileName[s][e] = nullptr;
      delete d.decodeInfo[s][e];
      d.decodeInfo[s][e] = nullptr;
    }
  }
}

// When the library is unloaded the records give back their names, block
// indexes and bucket arrays. Built at load, before any cache buffer, so it is
// taken down after the cache no longer links into the bucket arrays.
const struct RecordsAbbauen {
  ~RecordsAbbauen() {
    TbCloseAllFiles();
    for (int32_t w = 0; w < TbWorkingCount; ++w) Freigeben(TbDescriptorSets[w]);
  }
} recordsAbbauen;

int32_t Zuruecksetzen() {
  TbCacheReset();
  TbCloseAllFiles();
  for (int32_t w = 0; w < TbWorkingCount; ++w) {
    Freigeben(TbDescriptorSets[w]);
    TbDescriptorFromCatalogue(TbDescriptorSets[w], w % TbTableCount);
  }
  TbDrivesReset();
  TbBuildRunTimeTables();
  TbPruefungBeginnen(-1);
  zurueckgesetzt = true;
  return 0;
}

// Room a directory needs beyond its own characters: "/", the longest table
// name with an extent (6 + 2) and ".nbw.emd".
constexpr size_t NamensZusatz = 1 + 8 + 8;

// The men of the table with that id: 6, 5, 4, 3, or 0 for none.
int32_t Maenner(int32_t id) {
  if (id > 145) return 6;
  if (id > 35) return 5;
  if (id >= 6) return 4;
  if (id >= 1) return 3;
  return 0;
}

int32_t Registrieren(const char* list, int32_t set, bool lesen) {
  TbCacheReset();
  TbCloseAllFiles();
  for (int32_t id = 0; id < TbTableCount; ++id)
    Freigeben(TbDescriptorSets[set * TbTableCount + id]);
  TbDecodeBlockSetzen(nullptr);
  if (!list) {
    TbPruefungBeginnen(set);
    return 0;
  }
  std::vector<std::string> ordner;
  for (const char* anfang = list;;) {
    const char* ende = anfang + std::strcspn(anfang, ",;");
    std::string verzeichnis(anfang, size_t(ende - anfang));
    if (verzeichnis.size() + NamensZusatz >= TbNameBufferSize)
      TbReport("*** Directory name too long, skipped: %.60s...\n", verzeichnis.c_str());
    else
      ordner.push_back(std::move(verzeichnis));
    if (*ende == '\0') break;
    anfang = ende + 1;
  }
  // The folders are kept: a file refused later gives way to one of a later
  // folder then.
  TbPruefungBeginnen(set, ordner);

  int32_t hoechste = 0;
  TbPruefungAufschieben(!lesen);
  for (const std::string& verzeichnis : ordner)
    for (int32_t id = 1; id < TbTableCount; ++id) {
      const int32_t w = set * TbTableCount + id;
      const TbDescriptor& d = TbDescriptorSets[w];
      int32_t gefunden = 0;
      int32_t extents = TbExtentCount(d.flags, d.entryCount[0]);
      if (extents > TbMaxExtents) extents = TbMaxExtents;
      for (int32_t e = 0; e < extents; ++e) gefunden |= TbRegisterFile(verzeichnis, w, 0, e);
      if (!(d.flags & TbFlagSymmetric)) gefunden |= TbRegisterSide(verzeichnis, w, 1);
      if (gefunden && id > hoechste) hoechste = id;
    }

  TbPruefungAufschieben(false);
  // A caller that reads now (not DLL_TBInit, which reads without the
  // engine's lock) waits for the files left waiting here as well.
  if (lesen) TbPruefungRuheAbwarten();
  TbPruefungBeenden();
  // A list that vouches for nothing is no list of intact files: it is named
  // with the faulty files once a table it could have vouched for was found.
  if (TbPruefungListe() == TbListe::Beschaedigt && hoechste > 0) {
    const std::string liste = TbMD5ListePfad();
    TbReport("*** %s: MD5 list damaged - no whole blocks of digests\n", liste.c_str());
    TBDateiFehler(liste.c_str());
  } else if (TbPruefungListe() == TbListe::Unerreichbar && hoechste > 0) {
    // Not the list's fault: it is read again at the tables' first use.
    const std::string liste = TbMD5ListePfad();
    TbReport("*** %s: MD5 list cannot be read now - out of descriptors or memory\n", liste.c_str());
  }
  // Also where every file is plain: a compressed one may take a refused
  // file's place while probes run, and is decoded in it.
  if ((hoechste > 0 || TbCompressedFileCount() > 0) && !TbDecodeBlock()) {
    std::unique_ptr<DatacompDecodeBlock> block;
    const int fehler = TbAllocDecodeBlock(&block, DatacompBlockSize);
    if (fehler != 0)
      TbReport("*** Cannot allocate decode block: error code %d\n", fehler);
    else
      TbDecodeBlockSetzen(std::move(block));
  }
  // What the wait refused is registered no more.
  return lesen ? TbSetMaenner(set) : Maenner(hoechste);
}

}  // namespace

int32_t TbInitialise(const char* list, int32_t set, bool lesen) {
  if (set >= TbSetCount) return 0;
  if (set < 0 || !zurueckgesetzt) Zuruecksetzen();
  if (set < 0) return 0;
  return Registrieren(list, set, lesen);
}

int32_t TbSetMaenner(int32_t set) {
  if (set < 0 || set >= TbSetCount) return 0;
  int32_t hoechste = 0;
  for (int32_t id = 1; id < TbTableCount; ++id) {
    const int32_t w = set * TbTableCount + id;
    if (TbAnyPartRegistered(w, 0) || TbAnyPartRegistered(w, 1)) hoechste = id;
  }
  return Maenner(hoechste);
}

void* TbMalloc(size_t bytes) {
  void* p = std::malloc(bytes);
  if (!p) TbReport("*** Cannot allocate %zu bytes of memory\n", bytes);
  return p;
}

}  // namespace galdrik
