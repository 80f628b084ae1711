// Registration of tablebase files. A file is opened only to check it and
// closed again; everything a registration allocates is allocated before the
// record is touched, so a failed registration leaves the record as it was.
#include "tablebase/registration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/log.h"
#include "core/textfile.h"
#include "tablebase/cache.h"
#include "tablebase/corereport.h"
#include "tablebase/datacomp.h"
#include "tablebase/descriptor.h"
#include "tablebase/drives.h"
#include "tablebase/tbinit.h"
#include "tablebase/tbpruefung.h"
#include "tablebase/trie.h"

namespace galdrik {

namespace {

std::atomic<uint32_t> komprimierteDateien{0};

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

uint32_t TbCompressedFileCount() { return komprimierteDateien; }

bool TbReportCorrupted(int32_t working, int32_t side, int32_t extent, uint64_t size,
                       const char* fileName) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return false;
  const TbDescriptor& d = TbDescriptorSets[working];
  const uint64_t c = d.entryCount[side];
  if (c == 0) return true;
  uint64_t voll = c, rest = c, soll = c;
  if (d.flags & TbFlagSplit) {
    voll = (d.flags & TbFlag16Bit) ? uint64_t(1) << 30 : uint64_t(1) << 31;
    rest = c % voll;
    const int32_t extents = TbExtentCount(d.flags, c);
    soll = extent + 1 < extents ? voll : rest;
  }
  if (size == soll) return true;
  TbReport("*** %s corrupted %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", fileName, voll, rest, size);
  TBDateiFehler(fileName);
  return false;
}

namespace {

TbRegistrierung Abweisen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                         const std::string& grund) {
  TbDateiAbweisen(working, seite, extent, name, grund);
  return {TbAusgang::Abgewiesen, name, grund, false};
}

// Out of descriptors or memory: nothing the file is to blame for.
bool OhneMittel(int fehler) { return fehler == EMFILE || fehler == ENFILE || fehler == ENOMEM; }

// Puts the file in the slot in that state: the record before the name
// where it gives no value, so no probe reads a file half set, and after it
// where it does. The block index is the file's; a file put in again with
// the same name and index keeps the ones the cache has, and only what was
// cached of it is dropped. False when nothing could be allocated.
bool Eintragen(const std::string& ordner, int32_t working, int32_t seite, int32_t extent,
               const std::string& name, const TbKennung& kennung, bool komprimiert,
               TbDateiZustand zustand, const MD5Digest& soll, std::unique_ptr<TbDecodeInfo> info) {
  TbDescriptor& d = TbDescriptorSets[working];
  if (!TbTrieRegister(d.id)) {
    TbReport("*** Unable to register %s\n", name.c_str());
    Abweisen(working, seite, extent, name, "cannot be registered");
    return false;
  }
  const char* bisher = TbNameGelesen(d, seite, extent);
  const TbDecodeInfo* bisherIndex = d.decodeInfo[seite][extent];
  const bool dieselbe = bisher && name == bisher &&
                        (info && bisherIndex ? *info == *bisherIndex : !info && !bisherIndex);
  char* kopie = nullptr;
  TbCacheEntry** buckets = nullptr;
  if (!dieselbe) {
    // Everything is allocated before the record changes.
    kopie = static_cast<char*>(TbMalloc(name.size() + 1));
    if (!d.buckets[seite] && kopie)
      buckets = static_cast<TbCacheEntry**>(TbMalloc(TbBucketCount * sizeof(TbCacheEntry*)));
    if (!kopie || (!d.buckets[seite] && !buckets)) {
      std::free(kopie);
      return false;
    }
    std::memcpy(kopie, name.c_str(), name.size() + 1);
  }
  if (zustand != TbDateiZustand::Gut)
    TbDateiAnmelden(working, seite, extent, ordner, name, kennung, komprimiert, zustand, soll);
  if (dieselbe)
    TbCacheDateiVergessen(working, seite, extent);
  else
    TbCacheDateiEinsetzen(working, seite, extent, kopie, info.release(), buckets);
  TbDateiAnmelden(working, seite, extent, ordner, name, kennung, komprimiert, zustand, soll);
  return true;
}

// A file that could not be opened for want of descriptors or memory waits
// for its check, which then reads it as a registration does; its identity
// meanwhile is its name's.
TbRegistrierung Aufschieben(const std::string& ordner, int32_t working, int32_t seite,
                            int32_t extent, const std::string& name, bool komprimiert) {
  TbReport("*** Unable to read %s now - out of descriptors or memory\n", name.c_str());
  struct stat st;
  const TbKennung kennung = ::stat(name.c_str(), &st) == 0 ? TbKennungVon(st) : TbKennung{};
  if (!Eintragen(ordner, working, seite, extent, name, kennung, komprimiert, TbDateiZustand::Wartet,
                 TbPruefungSoll(working, seite, extent), nullptr))
    return {};
  return {TbAusgang::Registriert, name, {}, true, true};
}

// The reason of a refusal as the report wrote it, without its marks.
std::string Grund(const char* text) {
  std::string g(text);
  while (!g.empty() && g.back() == '\n') g.pop_back();
  return g;
}

}  // namespace

TbRegistrierung TbDateiRegistrieren(const std::string& directory, int32_t working, int32_t side,
                                    int32_t extent, bool erneut, bool jetzt) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1 || extent < 0 ||
      extent >= TbMaxExtents)
    return {};
  TbDescriptor& d = TbDescriptorSets[working];
  if (d.id <= 0 || d.name[0] == '\0') return {};
  const bool symmetrisch = d.flags & TbFlagSymmetric;
  const bool geteilt = d.flags & TbFlagSplit;
  const int32_t seite = symmetrisch ? 0 : side;
  // A file registered there stays, unless it was refused: then a sound
  // file in this folder takes its place.
  const TbDateiZustand bisher = TbDateiZustandLesen(working, seite, extent);
  const bool ersetzen = bisher != TbDateiZustand::Keine;
  if (ersetzen && bisher != TbDateiZustand::Abgewiesen && !erneut)
    return {TbAusgang::Registriert, TbNameGelesen(d, seite, extent), {}, true};
  if (!TbDriveUsable(directory)) return {};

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
  if (name.size() + 4 >= TbNameBufferSize) return {};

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
        return Abweisen(working, seite, extent, formen[i], "not a regular file");
      case Fund::Datei:
        name = formen[i];
        komprimiert = i > 0;
        fd = Oeffnen(name);
        if (fd < 0 && OhneMittel(errno)) {
          // The block cache's descriptors are given back, and it is tried
          // once more.
          TbCloseAllFiles();
          fd = Oeffnen(name);
          if (fd < 0 && OhneMittel(errno))
            return Aufschieben(directory, working, seite, extent, name, komprimiert);
        }
        // A file there that cannot be read is faulty, not missing: another
        // form of its name must not stand in for it.
        if (fd < 0) {
          TbReport("*** Unable to read %s - cannot be opened\n", name.c_str());
          return Abweisen(working, seite, extent, name, "cannot be opened");
        }
        break;
    }
  }
  if (fd < 0) return {};
  const Geschlossen schliessen{fd};
  // Size, digest and the identity the block cache compares come from this
  // one descriptor.
  TbKennung kennung;
  if (!TbKennungNehmen(fd, kennung)) {
    TbReport("*** Unable to read %s - read error\n", name.c_str());
    return Abweisen(working, seite, extent, name, "read error");
  }
  const uint64_t groesse = kennung.groesse;

  std::unique_ptr<TbDecodeInfo> info;
  if (!komprimiert) {
    // A file shorter or longer than its part of the table is no table file:
    // a probe would read past its end or at the wrong place.
    const uint64_t soll = ExtentBytes(d, seite, extent);
    if (groesse != soll) {
      const uint64_t voll = (d.flags & TbFlagSplit) ? uint64_t(1) << 31 : soll;
      TbReport("*** %s corrupted %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", name.c_str(), voll, soll,
               groesse);
      return Abweisen(working, seite, extent, name, "wrong size");
    }
  } else {
    ++komprimierteDateien;
    DatacompFehler grund;
    info = DatacompReadIndex(fd, grund);
    if (!info) {
      TbReport("*** Unable to read %s - %s", name.c_str(), DatacompFehlerText(grund));
      return Abweisen(working, seite, extent, name, Grund(DatacompFehlerText(grund)));
    }
    if (info->blockSize != DatacompBlockSize) {
      TbReport("*** %s: Unsupported block size %d\n", name.c_str(), int(info->blockSize));
      return Abweisen(working, seite, extent, name, "unsupported block size");
    }
    // Entries of another table are no answer of this one, whatever the
    // file's blocks say.
    const uint64_t eintraege =
        (d.flags & TbFlag16Bit)
            ? uint64_t(info->blockCount - 1) * (DatacompBlockSize / 2) + info->lastBlockSize / 2
            : uint64_t(info->blockCount - 1) * DatacompBlockSize + info->lastBlockSize;
    if (!TbReportCorrupted(working, seite, extent, eintraege, name.c_str())) {
      // Counted by the report; listed here.
      TbDateiAbweisen(working, seite, extent, name, "wrong size", true);
      return {TbAusgang::Abgewiesen, name, "wrong size", false};
    }
  }

  MD5Digest soll = MD5KeinDigest;
  const TbBefund befund =
      TbPruefungRegistrierung(working, side, extent, name, fd, kennung, info.get(), soll, jetzt);
  if (befund == TbBefund::Unlesbar) {
    TbReport("*** Unable to read %s - read error\n", name.c_str());
    return Abweisen(working, seite, extent, name, "read error");
  }
  const bool fehlerhaft = befund == TbBefund::Fehlerhaft;
  if (fehlerhaft) {
    TbReport("*** %s: MD5 digest differs from the list\n", name.c_str());
    TbDateiAbweisen(working, seite, extent, name, "MD5 digest differs from the list");
    // The refused file first registered stays in the slot.
    if (ersetzen && !erneut)
      return {TbAusgang::Abgewiesen, name, "MD5 digest differs from the list", true};
  }
  const TbDateiZustand zustand = fehlerhaft                  ? TbDateiZustand::Abgewiesen
                                 : befund == TbBefund::Offen ? TbDateiZustand::Wartet
                                                             : TbDateiZustand::Gut;
  if (!Eintragen(directory, working, seite, extent, name, kennung, komprimiert, zustand, soll,
                 std::move(info)))
    return {};
  if (fehlerhaft) return {TbAusgang::Abgewiesen, name, "MD5 digest differs from the list", true};
  return {TbAusgang::Registriert, name, {}, true, befund == TbBefund::Offen};
}

int32_t TbRegisterFile(const std::string& directory, int32_t working, int32_t side,
                       int32_t extent) {
  if (TbDateiRegistrieren(directory, working, side, extent).eingetragen) return 1;
  // A refused file that stays in the slot (an earlier folder's) is there.
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1 || extent < 0 ||
      extent >= TbMaxExtents)
    return 0;
  const TbDescriptor& d = TbDescriptorSets[working];
  return d.fileName[(d.flags & TbFlagSymmetric) ? 0 : side][extent] ? 1 : 0;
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

namespace {

constexpr const char* GrundDigest = "MD5 digest differs from the list";

// A probe met the slot's file waiting for its check: it is checked as at
// registration, from the folder it came from, and read now. False when the
// check could not judge it.
bool Pruefen(int32_t working, int32_t seite, int32_t extent) {
  TbDateiEintrag datei;
  if (!TbDateiLesen(working, seite, extent, datei) || datei.zustand != TbDateiZustand::Wartet)
    return true;
  const TbRegistrierung r = TbDateiRegistrieren(datei.ordner, working, seite, extent, true, true);
  if (r.ausgang == TbAusgang::Fehlt) {
    // Gone from its folder under every name form.
    TbReport("*** Unable to read %s - cannot be opened\n", datei.name.c_str());
    TbDateiAbweisen(working, seite, extent, datei.name, "cannot be opened");
  }
  // Read once: the next start knows it.
  TbPruefsummenBald();
  return !r.offen;
}

// A refused file gives way to the first sound file of a later folder of its
// registration, as at registration.
bool Ersetzen(int32_t working, int32_t seite, int32_t extent) {
  for (const std::string& ordner : TbDateiSpaetereOrdner(working, seite, extent)) {
    TbDateiRegistrieren(ordner, working, seite, extent, false, true);
    if (TbDateiZustandLesen(working, seite, extent) != TbDateiZustand::Abgewiesen) break;
  }
  TbPruefsummenBald();
  return true;
}

// The record calls on these for the work that needs the folders.
[[maybe_unused]] const bool arbeitGesetzt = [] {
  TbDateiArbeitSetzen({&Pruefen, &Ersetzen});
  return true;
}();

}  // namespace

TbBefund TbBefundUebernehmen(int32_t working, int32_t seite, int32_t extent,
                             const std::string& name, int fd, const MD5Digest& soll) {
  struct stat st;
  TbKennung kennung;
  if (!TbKennungNehmen(fd, kennung, &st) || !S_ISREG(st.st_mode)) return TbBefund::Unlesbar;
  MD5Digest ist;
  if (TbInhaltPruefen(fd, nullptr, soll, ist) != 0) return TbBefund::Unlesbar;
  const bool intakt = ist == soll;
  TbPruefsummeBehalten(name, kennung, ist, !intakt);
  if (working < 0 || working >= TbWorkingCount || seite < 0 || seite > 1 || extent < 0 ||
      extent >= TbMaxExtents)
    return intakt ? TbBefund::Intakt : TbBefund::Fehlerhaft;
  // No probe's check of the slot runs beside this, and probes of it wait.
  const TbDateiHalt halt(working, seite, extent);
  TbDateiEintrag p;
  TbDateiLesen(working, seite, extent, p);
  const bool registriert = p.zustand != TbDateiZustand::Keine && p.name == name;
  if (!intakt) {
    if (registriert && p.zustand != TbDateiZustand::Abgewiesen) {
      TbReport("*** %s: %s\n", name.c_str(), GrundDigest);
      TbDateiAbweisen(working, seite, extent, name, GrundDigest);
      TbCacheDateiVergessen(working, seite, extent);
    }
    return TbBefund::Fehlerhaft;
  }
  bool gibt = false;
  if (registriert && (p.kennung == kennung || !p.komprimiert)) {
    // The file checked is the one the cache reads from now on; what it
    // cached of the file before is read again.
    TbCacheDateiVergessen(working, seite, extent);
    TbDateiFreigeben(working, seite, extent, kennung, soll);
    gibt = true;
  } else if (registriert || (p.abgewiesen == name && p.zustand != TbDateiZustand::Gut &&
                             p.zustand != TbDateiZustand::Wartet)) {
    // A compressed file's block index, or a file never registered: read
    // as a registration reads it, from its folder.
    const size_t schraeg = name.rfind('/');
    const std::string ordner = schraeg == std::string::npos ? "" : name.substr(0, schraeg);
    TbDateiRegistrieren(ordner, working, seite, extent, true, true);
    TbDateiEintrag q;
    gibt = TbDateiLesen(working, seite, extent, q) && q.name == name &&
           (q.zustand == TbDateiZustand::Gut || q.zustand == TbDateiZustand::Wartet);
  } else {
    gibt = p.abgewiesen == name;  // a sound file of a later folder serves
  }
  if (gibt) TbDateiAbgewiesenVergessen(working, seite, extent, name);
  return TbBefund::Intakt;
}

}  // namespace galdrik
