// Registration of tablebase files. A file is opened only to check it and
// closed again; everything a registration allocates is allocated before the
// record is touched, so a failed registration leaves the record as it was.
#include "tablebase/registration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bitset>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/log.h"
#include "core/textfile.h"
#include "tablebase/corereport.h"
#include "tablebase/datacomp.h"
#include "tablebase/descriptor.h"
#include "tablebase/drives.h"
#include "tablebase/tbinit.h"
#include "tablebase/tbpruefung.h"
#include "tablebase/trie.h"

namespace galdrik {

namespace {

std::atomic<uint32_t> defekteDateien{0};
// The names of the first corrupt files since the count was reset, for the
// message that reports them; written and read on the thread that registers.
std::vector<std::string> defekteNamen;
std::atomic<uint32_t> komprimierteDateien{0};
// Written and read on the thread that registers (no job runs meanwhile).
std::bitset<TbWorkingCount> abgewiesen;
// The files counted faulty by their registration, by working record, side
// of the file set and extent, with their names; the name of the last one
// counted. Kept like the bits above.
std::map<std::tuple<int32_t, int32_t, int32_t>, std::string> abgewieseneDateien;
std::string letzteDefekte;

enum class Fund { Nichts, Datei, Anderes };

// What a name form names, its link followed: nothing (a dangling link
// included), a regular file, or something else that is no table file.
Fund Nachsehen(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? Fund::Datei : Fund::Anderes;
  // A link that leads round in a circle is there, but leads to nothing.
  struct stat link;
  return errno == ELOOP && ::lstat(name.c_str(), &link) == 0 ? Fund::Anderes : Fund::Nichts;
}

// Opens a regular file read-only; -1 for anything else, at once also for a
// pipe without a writer.
int Oeffnen(const std::string& name, uint64_t* groesse = nullptr) {
  return LeseDeskriptorOeffnen(name.c_str(), groesse);
}

// The bytes an uncompressed extent holds: the whole side, or for a split
// side 2^31 bytes per extent and the rest in the last.
uint64_t ExtentBytes(const TbDescriptor& d, int32_t side, int32_t extent) {
  const uint64_t bytes = d.entryCount[side] * ((d.flags & TbFlag16Bit) ? 2 : 1);
  if (!(d.flags & TbFlagSplit)) return bytes;
  constexpr uint64_t Voll = uint64_t(1) << 31;
  const int32_t extents = TbExtentCount(d.flags, d.entryCount[side]);
  return extent + 1 < extents ? Voll : bytes - uint64_t(extents - 1) * Voll;
}

struct Geschlossen {
  int fd;
  ~Geschlossen() {
    if (fd >= 0) ::close(fd);
  }
};

char ExtentZeichen(int32_t extent) { return char(extent < 10 ? '0' + extent : 'a' + extent - 10); }

}  // namespace

uint32_t TbCorruptFileCount() { return defekteDateien; }
void TbCorruptFileCountReset() {
  defekteDateien = 0;
  defekteNamen.clear();
}
const std::vector<std::string>& TbCorruptFileNames() { return defekteNamen; }
uint32_t TbCompressedFileCount() { return komprimierteDateien; }

void TbAbgewiesenMerken(int32_t working) {
  if (working >= 0 && working < TbWorkingCount) abgewiesen.set(size_t(working));
}

bool TbAbgewiesen(int32_t working) {
  return working >= 0 && working < TbWorkingCount && abgewiesen.test(size_t(working));
}

void TbAbgewieseneLoeschen(int32_t set) {
  if (set < 0 || set >= TbSetCount) {
    abgewiesen.reset();
    abgewieseneDateien.clear();
    return;
  }
  for (int32_t id = 0; id < TbTableCount; ++id) abgewiesen.reset(size_t(set * TbTableCount + id));
  std::erase_if(abgewieseneDateien,
                [set](const auto& e) { return std::get<0>(e.first) / TbTableCount == set; });
}

std::string TbDateiAbgewiesen(int32_t working, int32_t side, int32_t extent) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return {};
  if (TbDescriptorSets[working].flags & TbFlagSymmetric) side = 0;
  const auto it = abgewieseneDateien.find({working, side, extent});
  return it == abgewieseneDateien.end() ? std::string() : it->second;
}

void TBDateiFehler(const char* fileName) {
  ++defekteDateien;
  letzteDefekte = fileName ? fileName : "";
  if (defekteNamen.size() < TbCorruptNamesKept) defekteNamen.emplace_back(fileName ? fileName : "");
  LogZeile(std::string("EGTB-Datei fehlerhaft: ") + (fileName ? fileName : "") + "\n");
}

void TbReportCorrupted(int32_t working, int32_t side, int32_t extent, uint64_t size,
                       const char* fileName) {
  (void)extent;
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return;
  const TbDescriptor& d = TbDescriptorSets[working];
  const uint64_t c = d.entryCount[side];
  if (c == 0) return;
  uint64_t voll = c, rest = c;
  if (d.flags & TbFlagSplit) {
    voll = (d.flags & TbFlag16Bit) ? uint64_t(1) << 30 : uint64_t(1) << 31;
    rest = c % voll;
  }
  if (size == voll || size == rest) return;
  TbReport("*** %s corrupted %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", fileName, voll, rest, size);
  TBDateiFehler(fileName);
}

namespace {

int32_t DateiRegistrieren(const std::string& directory, int32_t working, int32_t side,
                          int32_t extent) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1 || extent < 0 ||
      extent >= TbMaxExtents)
    return 0;
  TbDescriptor& d = TbDescriptorSets[working];
  if (d.id <= 0 || d.name[0] == '\0') return 0;
  const bool symmetrisch = d.flags & TbFlagSymmetric;
  const bool geteilt = d.flags & TbFlagSplit;
  const int32_t seite = symmetrisch ? 0 : side;
  if (d.fileName[seite][extent]) return 1;
  if (!TbDriveUsable(directory)) return 0;

  std::string name = directory;
  if (!name.empty() && name.back() != '/') name += '/';
  name += d.name;
  if (geteilt) {
    name += '.';
    name += ExtentZeichen(extent);
  }
  name += side == 0 ? ".nbw" : ".nbb";
  // The longest form adds ".emd"; a name that does not fit is not tried
  // (never cut: a cut name could be another file).
  if (name.size() + 4 >= TbNameBufferSize) return 0;

  // The name forms in the order they are tried; the first that names
  // anything decides.
  std::string formen[5];
  int formenAnzahl = 0;
  formen[formenAnzahl++] = name;
  std::string k = name + ".emd";
  const size_t n = k.size();
  formen[formenAnzahl++] = k;
  if (!geteilt) {
    k[n - 8] = '_';
    formen[formenAnzahl++] = k;
    k[n - 4] = '_';
    formen[formenAnzahl++] = k;
  }
  if (working <= 145) {
    k[n - 4] = '.';
    k.erase(n - 8, 1);
    formen[formenAnzahl++] = k;
  }

  bool komprimiert = false;
  uint64_t groesse = 0;
  int fd = -1;
  for (int i = 0; i < formenAnzahl && fd < 0; ++i) {
    switch (Nachsehen(formen[i])) {
      case Fund::Nichts:
        continue;
      case Fund::Anderes:
        // A pipe, a device or a folder in a table's place is never read (a
        // pipe could hold the registration for ever, a device give endless
        // bytes), but it is no missing file either: the user put it there.
        TbReport("*** %s: not a regular file\n", formen[i].c_str());
        TBDateiFehler(formen[i].c_str());
        TbAbgewiesenMerken(working);
        return 0;
      case Fund::Datei:
        fd = Oeffnen(formen[i], &groesse);
        if (fd >= 0) {
          name = formen[i];
          komprimiert = i > 0;
        }
        break;
    }
  }
  if (fd < 0) return 0;
  const Geschlossen schliessen{fd};

  std::unique_ptr<TbDecodeInfo> info;
  if (!komprimiert) {
    // A file shorter or longer than its part of the table is no table file:
    // a probe would read past its end or at the wrong place.
    const uint64_t soll = ExtentBytes(d, seite, extent);
    if (groesse != soll) {
      const uint64_t voll = (d.flags & TbFlagSplit) ? uint64_t(1) << 31 : soll;
      TbReport("*** %s corrupted %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", name.c_str(), voll, soll,
               groesse);
      TBDateiFehler(name.c_str());
      TbAbgewiesenMerken(working);
      return 0;
    }
  } else {
    ++komprimierteDateien;
    DatacompFehler grund;
    info = DatacompReadIndex(fd, grund);
    if (!info) {
      TbReport("*** Unable to read %s - %s", name.c_str(), DatacompFehlerText(grund));
      TBDateiFehler(name.c_str());
      TbAbgewiesenMerken(working);
      return 0;
    }
    if (info->blockSize != DatacompBlockSize) {
      TbReport("*** %s: Unsupported block size %d\n", name.c_str(), int(info->blockSize));
      TBDateiFehler(name.c_str());
      TbAbgewiesenMerken(working);
      return 0;
    }
    const uint64_t eintraege =
        (d.flags & TbFlag16Bit)
            ? uint64_t(info->blockCount - 1) * (DatacompBlockSize / 2) + info->lastBlockSize / 2
            : uint64_t(info->blockCount - 1) * DatacompBlockSize + info->lastBlockSize;
    TbReportCorrupted(working, seite, extent, eintraege, name.c_str());
  }

  if (!TbTrieRegister(d.id)) {
    TbReport("*** Unable to register %s\n", name.c_str());
    TBDateiFehler(name.c_str());
    return 0;
  }
  // Everything is allocated before the record changes.
  char* kopie = static_cast<char*>(TbMalloc(name.size() + 1));
  TbCacheEntry** buckets = d.buckets[seite];
  if (!buckets && kopie)
    buckets = static_cast<TbCacheEntry**>(TbMalloc(TbBucketCount * sizeof(TbCacheEntry*)));
  if (!kopie || !buckets) {
    std::free(kopie);
    return 0;
  }
  std::memcpy(kopie, name.c_str(), name.size() + 1);
  if (!d.buckets[seite]) {
    for (int i = 0; i < TbBucketCount; ++i) buckets[i] = nullptr;
    d.buckets[seite] = buckets;
  }
  std::free(d.fileName[seite][extent]);
  d.fileName[seite][extent] = kopie;
  delete d.decodeInfo[seite][extent];
  d.decodeInfo[seite][extent] = info.release();
  // Registered either way: a file that fails its digest is shown and
  // checked by the manager, but gives no value.
  TbPruefungRegistrierung(working, side, seite, extent, name, fd);
  return 1;
}

}  // namespace

// Whatever the registration counts among the faulty files is noted for the
// file, so that the manager can tell a file that is there but faulty from
// one that is missing; a sound file found later in another directory
// takes its place.
int32_t TbRegisterFile(const std::string& directory, int32_t working, int32_t side,
                       int32_t extent) {
  const uint32_t vorher = defekteDateien;
  const int32_t r = DateiRegistrieren(directory, working, side, extent);
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return r;
  const int32_t seite = (TbDescriptorSets[working].flags & TbFlagSymmetric) ? 0 : side;
  if (defekteDateien != vorher)
    abgewieseneDateien[{working, seite, extent}] = letzteDefekte;
  else if (r == 1)
    abgewieseneDateien.erase({working, seite, extent});
  return r;
}

int32_t TbRegisterSide(const std::string& directory, int32_t working, int32_t side) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return 0;
  const TbDescriptor& d = TbDescriptorSets[working];
  int32_t extents = TbExtentCount(d.flags, d.entryCount[side]);
  if (extents > TbMaxExtents) extents = TbMaxExtents;
  int32_t gefunden = 0;
  for (int32_t e = 0; e < extents; ++e) gefunden |= TbRegisterFile(directory, working, side, e);
  return gefunden;
}

}  // namespace galdrik
