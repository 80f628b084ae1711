// Registration of tablebase files. A file is opened only to check it and
// closed again; everything a registration allocates is allocated before the
// record is touched, so a failed registration leaves the record as it was.
#include "tablebase/registration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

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
                         const std::string& grund, const TbKennung& kennung) {
  TbDateiAbweisen(working, seite, extent, name, grund, kennung);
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
    Abweisen(working, seite, extent, name, "cannot be registered", kennung);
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

// A file the check cannot judge now waits for its check, which then reads
// it as a registration does: recorded by its name alone, with the identity
// it was seen with, so that no probe reads it meanwhile. `bewegt`: the
// check saw it move. A registration (not a probe's check, which waits for
// it itself) notes it: the registration waits once for all the files it
// left waiting that rest soon, and checks them again then.
TbRegistrierung Vertagen(const std::string& ordner, int32_t working, int32_t seite, int32_t extent,
                         const std::string& name, bool komprimiert, const TbKennung& kennung,
                         bool jetzt, bool bewegt = false) {
  if (!Eintragen(ordner, working, seite, extent, name, kennung, komprimiert, TbDateiZustand::Wartet,
                 TbPruefungSoll(working, seite, extent), nullptr))
    return {};
  if (bewegt) TbDateiVertagen(working, seite, extent, kennung, true);
  if (!jetzt) TbPruefungRuheNotieren(working, seite, extent);
  return {TbAusgang::Registriert, name, {}, true, true};
}

// ... for want of descriptors or memory, or of the MD5 list that cannot be
// read for that: nothing the file is to blame for, and nothing to wait
// for either. Its identity meanwhile is its name's.
TbRegistrierung Aufschieben(const std::string& ordner, int32_t working, int32_t seite,
                            int32_t extent, const std::string& name, bool komprimiert) {
  TbReport("*** Unable to read %s now - out of descriptors or memory\n", name.c_str());
  TbKennung kennung;
  if (!TbKennungPfad(name.c_str(), kennung)) kennung = TbKennung{};
  TbRegistrierung r = Vertagen(ordner, working, seite, extent, name, komprimiert, kennung, true);
  r.ohneMittel = r.eingetragen;
  return r;
}

// Whether an identity is fresh for the slot: its change time not yet its
// margin behind, and not seen unchanged that long either.
bool Frisch(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung) {
  return kennung.frisch && !TbDateiKennungRuht(working, seite, extent, kennung);
}

// Whether what a check found against the file may refuse it: only when the
// record has seen its identity unchanged for as long as a refusal asks.
bool Abweisbar(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung) {
  return TbDateiAbweisbar(working, seite, extent, kennung);
}

// The manager's check, on its own thread, waits here for what is left of
// that rest: true once the identity, taken again by the descriptor and by
// name, rested unmoved, as the record saw it (`registriert`: the slot's
// file) or as this check saw it since `seit` (TbUhr; another file). It
// gives up at its caller's stop. Neither a registration nor a probe waits
// here: their files wait in the record.
constexpr int64_t KurzeRuhe = 300'000'000;
bool AbweisbarNachRuhe(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                       int fd, const TbKennung& kennung, bool registriert, int64_t seit) {
  const auto ruht = [&] {
    return registriert ? Abweisbar(working, seite, extent, kennung)
                       : TbUhr() >= seit + TbAbweisRuhe(kennung);
  };
  const auto ende =
      std::chrono::steady_clock::now() +
      std::chrono::nanoseconds(std::max(TbBewegtRuhe(kennung), TbAbweisRuhe(kennung)) + KurzeRuhe);
  while (!ruht()) {
    if (std::chrono::steady_clock::now() > ende || TbWartenGestoppt()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    TbKennung offen, benannt;
    if (!TbKennungNehmen(fd, offen) || !(offen == kennung)) return false;
    if (!TbKennungPfad(name.c_str(), benannt) || !(benannt == kennung)) return false;
  }
  return true;
}

// The manager's check of a file changed within the clock's last tick: it
// rests a few milliseconds later, which is waited for here (a margin of
// seconds is not), unless its caller is stopped. False when its identity
// cannot be taken.
constexpr int64_t KurzesWarten = 20'000'000;
bool Ausruhen(int32_t working, int32_t seite, int32_t extent, int fd, TbKennung& kennung) {
  for (int versuch = 0; versuch < 3 && Frisch(working, seite, extent, kennung); ++versuch) {
    const int64_t rest = TbKennungReifAb(kennung) - TbUhr();
    if (rest > KurzesWarten || TbWartenGestoppt()) break;
    // The clock files are judged by lags up to a tick behind.
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::max<int64_t>(rest, 0) + 5'000'000));
    if (!TbKennungNehmen(fd, kennung)) return false;
  }
  return true;
}

// A file found faulty before the record saw its identity rest that long
// waits until it has (or until it moves), and is checked again then.
TbRegistrierung NochNichtAbweisen(const std::string& ordner, int32_t working, int32_t seite,
                                  int32_t extent, const std::string& name, bool komprimiert,
                                  const TbKennung& kennung, bool jetzt) {
  const TbRegistrierung r =
      Vertagen(ordner, working, seite, extent, name, komprimiert, kennung, jetzt);
  if (r.eingetragen) TbDateiAbweisungVertagen(working, seite, extent, kennung);
  return r;
}

std::string Zeile(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Zeile(const char* format, ...) {
  char puffer[TbNameBufferSize + 160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(puffer, sizeof puffer, format, args);
  va_end(args);
  return puffer;
}

constexpr const char* GrundDigest = "MD5 digest differs from the list";

// The reason of a refusal as the report wrote it, without its marks.
std::string Grund(const char* text) {
  std::string g(text);
  while (!g.empty() && g.back() == '\n') g.pop_back();
  return g;
}

// A file a registration put in the slot waiting, refused (for anything but
// its digest) before it ever gave a value, leaves the slot as a
// registration that refused it on the spot leaves it: no file there for
// the cache, the refused one listed and counted, and the first sound file
// of a later folder in its place. The record still looks at it, as at any
// refused file: a copy that stalled while the registration ran gives
// values once it goes on and is done. A file refused for its digest
// stays, as then.
TbRegistrierung ErstAbgewiesen(TbRegistrierung r, int32_t working, int32_t seite, int32_t side,
                               int32_t extent, bool jetzt) {
  TbDateiEintrag e;
  if (!TbDateiLesen(working, seite, extent, e) || e.name != r.name || !e.unbeurteilt) return r;
  const std::vector<std::string> spaeter = TbDateiSpaetereOrdner(working, seite, extent);
  TbCacheDateiEinsetzen(working, seite, extent, nullptr, nullptr, nullptr);
  TbDateiAbmelden(working, seite, extent);
  for (const std::string& ordner : spaeter)
    if (TbDateiRegistrieren(ordner, working, side, extent, false, jetzt).eingetragen) break;
  return r;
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
      case Fund::Anderes: {
        // A pipe, a device or a folder in a table's place is never read (a
        // pipe could hold the registration for ever, a device give endless
        // bytes), but it is no missing file either: the user put it there,
        // unless it is in the middle of being put there.
        TbKennung kennung;
        const bool gesehen = TbKennungPfad(formen[i].c_str(), kennung);
        if (gesehen && !Abweisbar(working, seite, extent, kennung))
          return NochNichtAbweisen(directory, working, seite, extent, formen[i], i > 0, kennung,
                                   jetzt);
        TbReport("*** %s: not a regular file\n", formen[i].c_str());
        return ErstAbgewiesen(Abweisen(working, seite, extent, formen[i], "not a regular file",
                                       gesehen ? kennung : TbKennung{}),
                              working, seite, side, extent, jetzt);
      }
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
        // form of its name must not stand in for it. Gone meanwhile, it is
        // missing.
        if (fd < 0) {
          TbKennung kennung;
          if (!TbKennungPfad(name.c_str(), kennung)) return {};
          if (!Abweisbar(working, seite, extent, kennung))
            return NochNichtAbweisen(directory, working, seite, extent, name, komprimiert, kennung,
                                     jetzt);
          TbReport("*** Unable to read %s - cannot be opened\n", name.c_str());
          return ErstAbgewiesen(Abweisen(working, seite, extent, name, "cannot be opened", kennung),
                                working, seite, side, extent, jetzt);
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
    return ErstAbgewiesen(Abweisen(working, seite, extent, name, "read error", TbKennung{}),
                          working, seite, side, extent, jetzt);
  }
  // The record sees the file as this check meets it: a file that stays so
  // has rested from now on, by the record's own clock.
  TbDateiGesehen(working, seite, extent, kennung);
  // Nothing read of a file changed so lately that a later write could
  // leave its identity as it is would be a verdict on it: it is read once
  // its identity rests.
  if (!Frisch(working, seite, extent, kennung))
    kennung.frisch = false;
  else
    return Vertagen(directory, working, seite, extent, name, komprimiert, kennung, jetzt);
  // The list could not be read for want of descriptors: no file it may
  // hold a digest for is judged without it.
  if (!TbPruefungListeBereit())
    return Aufschieben(directory, working, seite, extent, name, komprimiert);
  const uint64_t groesse = kennung.groesse;

  // What the reads find against the file, reported and judged only once
  // its identity is seen unmoved after them.
  std::string grund, bericht;
  uint64_t eintraegeFalsch = ~uint64_t{0};
  std::unique_ptr<TbDecodeInfo> info;
  if (!komprimiert) {
    // A file shorter or longer than its part of the table is no table file:
    // a probe would read past its end or at the wrong place.
    const uint64_t soll = ExtentBytes(d, seite, extent);
    if (groesse != soll) {
      const uint64_t voll = (d.flags & TbFlagSplit) ? uint64_t(1) << 31 : soll;
      bericht = Zeile("*** %s corrupted %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", name.c_str(), voll,
                      soll, groesse);
      grund = "wrong size";
    }
  } else {
    ++komprimierteDateien;
    DatacompFehler fehler;
    info = DatacompReadIndex(fd, fehler);
    if (!info) {
      bericht = Zeile("*** Unable to read %s - %s", name.c_str(), DatacompFehlerText(fehler));
      grund = Grund(DatacompFehlerText(fehler));
    } else if (info->blockSize != DatacompBlockSize) {
      bericht = Zeile("*** %s: Unsupported block size %d\n", name.c_str(), int(info->blockSize));
      grund = "unsupported block size";
    } else {
      // Entries of another table are no answer of this one, whatever the
      // file's blocks say.
      const uint64_t eintraege =
          (d.flags & TbFlag16Bit)
              ? uint64_t(info->blockCount - 1) * (DatacompBlockSize / 2) + info->lastBlockSize / 2
              : uint64_t(info->blockCount - 1) * DatacompBlockSize + info->lastBlockSize;
      if (eintraege != ExtentBytes(d, seite, extent) / ((d.flags & TbFlag16Bit) ? 2 : 1)) {
        eintraegeFalsch = eintraege;
        grund = "wrong size";
      }
    }
  }

  MD5Digest soll = MD5KeinDigest, ist = MD5KeinDigest;
  TbBefund befund = TbBefund::Ohne;
  if (grund.empty()) {
    befund = TbPruefungRegistrierung(working, side, extent, name, fd, kennung, info.get(), soll,
                                     jetzt, &ist);
    if (befund == TbBefund::Unlesbar) {
      bericht = Zeile("*** Unable to read %s - read error\n", name.c_str());
      grund = "read error";
    } else if (befund == TbBefund::Fehlerhaft) {
      bericht = Zeile("*** %s: %s\n", name.c_str(), GrundDigest);
      grund = GrundDigest;
    }
  }
  // A file whose identity moved while it was read was being written or
  // replaced: what was read of it judges nothing.
  TbKennung danach;
  if (!TbKennungNehmen(fd, danach)) {
    danach = kennung;
    danach.frisch = true;
  }
  if (!(danach == kennung))
    return Vertagen(directory, working, seite, extent, name, komprimiert, danach, jetzt,
                    !danach.InhaltGleich(kennung));

  const bool fehlerhaft = befund == TbBefund::Fehlerhaft;
  if (!fehlerhaft) ist = MD5KeinDigest;
  if (!grund.empty() && !Abweisbar(working, seite, extent, kennung) &&
      !TbDateiWiederAbweisbar(working, seite, extent, name, grund, kennung, ist))
    return NochNichtAbweisen(directory, working, seite, extent, name, komprimiert, kennung, jetzt);
  // The same file refused again for the same reason (touched meanwhile,
  // say) was reported and counted the first time.
  const bool schon = !grund.empty() && TbDateiSchonAbgewiesen(working, seite, extent, name, grund);
  if (!grund.empty() && !fehlerhaft) {
    if (eintraegeFalsch != ~uint64_t{0}) {
      // Counted by the report; listed here.
      if (!schon) TbReportCorrupted(working, seite, extent, eintraegeFalsch, name.c_str());
      TbDateiAbweisen(working, seite, extent, name, grund, kennung, true);
      return ErstAbgewiesen({TbAusgang::Abgewiesen, name, grund, false}, working, seite, side,
                            extent, jetzt);
    }
    if (!schon) TbReport("%s", bericht.c_str());
    return ErstAbgewiesen(Abweisen(working, seite, extent, name, grund, kennung), working, seite,
                          side, extent, jetzt);
  }
  if (fehlerhaft) {
    if (!schon) TbReport("%s", bericht.c_str());
    TbDateiAbweisen(working, seite, extent, name, GrundDigest, kennung, false, ist);
    // The refused file first registered stays in the slot.
    if (ersetzen && !erneut) return {TbAusgang::Abgewiesen, name, GrundDigest, true};
  }
  const TbDateiZustand zustand = fehlerhaft                  ? TbDateiZustand::Abgewiesen
                                 : befund == TbBefund::Offen ? TbDateiZustand::Wartet
                                                             : TbDateiZustand::Gut;
  if (!Eintragen(directory, working, seite, extent, name, kennung, komprimiert, zustand, soll,
                 std::move(info)))
    return {};
  if (fehlerhaft) return {TbAusgang::Abgewiesen, name, GrundDigest, true};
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

// A probe met the slot's file waiting for its check: it is checked as at
// registration, from the folder it came from, and read now.
TbPruefAusgang Pruefen(int32_t working, int32_t seite, int32_t extent) {
  TbDateiEintrag datei;
  if (!TbDateiLesen(working, seite, extent, datei) || datei.zustand != TbDateiZustand::Wartet)
    return TbPruefAusgang::Geurteilt;
  const TbRegistrierung r = TbDateiRegistrieren(datei.ordner, working, seite, extent, true, true);
  if (r.ausgang == TbAusgang::Fehlt) {
    // Gone from its folder under every name form. The folder's identity
    // moves with every name made or removed in it: while it is fresh, the
    // file may be in the middle of being put back (removed, then copied).
    TbKennung ordner;
    if (TbKennungPfad(datei.ordner.c_str(), ordner) && !Abweisbar(working, seite, extent, ordner)) {
      TbDateiAbweisungVertagen(working, seite, extent, ordner, true);
      return TbPruefAusgang::Warten;
    }
    TbReport("*** Unable to read %s - cannot be opened\n", datei.name.c_str());
    TbDateiAbweisen(working, seite, extent, datei.name, "cannot be opened", TbKennung{});
  }
  // Read once: the next start knows it.
  TbPruefsummenBald();
  if (r.ohneMittel) return TbPruefAusgang::Aufgeben;
  return r.offen ? TbPruefAusgang::Warten : TbPruefAusgang::Geurteilt;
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
  const bool imBereich = working >= 0 && working < TbWorkingCount && seite >= 0 && seite <= 1 &&
                         extent >= 0 && extent < TbMaxExtents;
  if (!TbKennungNehmen(fd, kennung, &st) || !S_ISREG(st.st_mode) ||
      (imBereich && !Ausruhen(working, seite, extent, fd, kennung)))
    return TbBefund::Unlesbar;
  // This check sees the file unchanged from here on, by this clock.
  const int64_t seit = TbUhr();
  // A file in motion (changed so lately that a write could still leave its
  // identity as it is, or moving while it is read) is judged by nobody:
  // the registered one is checked again by its next probe, once it rests.
  const auto inBewegung = [&](const TbKennung& gesehen) {
    TbDateiEintrag p;
    if (imBereich && TbDateiLesen(working, seite, extent, p) && p.name == name)
      TbDateiKennungVergleichen(working, seite, extent, gesehen);
    return TbBefund::Offen;
  };
  if (imBereich ? Frisch(working, seite, extent, kennung) : kennung.frisch)
    return inBewegung(kennung);
  kennung.frisch = false;
  TbDateiEintrag vorher;
  const bool vorherRegistriert =
      imBereich && TbDateiLesen(working, seite, extent, vorher) && vorher.name == name;
  if (vorherRegistriert) TbDateiGesehen(working, seite, extent, kennung);
  MD5Digest ist;
  if (TbInhaltPruefen(fd, nullptr, soll, ist) != 0) return TbBefund::Unlesbar;
  TbKennung danach;
  if (!TbKennungNehmen(fd, danach)) return TbBefund::Unlesbar;
  if (!(danach == kennung)) return inBewegung(danach);
  const bool intakt = ist == soll;
  // A faulty file is judged so only once it rested as a refusal asks: it
  // may be in the middle of being copied.
  if (!intakt &&
      !AbweisbarNachRuhe(working, seite, extent, name, fd, kennung, vorherRegistriert, seit))
    return inBewegung(kennung);
  TbPruefsummeBehalten(name, kennung, ist, !intakt);
  if (!imBereich) return intakt ? TbBefund::Intakt : TbBefund::Fehlerhaft;
  // No probe's check of the slot runs beside this, and probes of it wait.
  const TbDateiHalt halt(working, seite, extent);
  TbDateiEintrag p;
  TbDateiLesen(working, seite, extent, p);
  const bool registriert = p.zustand != TbDateiZustand::Keine && p.name == name;
  if (!intakt) {
    if (registriert && p.zustand != TbDateiZustand::Abgewiesen) {
      TbReport("*** %s: %s\n", name.c_str(), GrundDigest);
      TbDateiAbweisen(working, seite, extent, name, GrundDigest, kennung);
      TbCacheDateiVergessen(working, seite, extent);
    }
    return TbBefund::Fehlerhaft;
  }
  bool gibt = false;
  // A file refused before it ever gave a value is the record's, not the
  // cache's (TbDateiAbmelden): it is registered anew below.
  if (registriert && TbRegistered(working, seite, extent) &&
      (p.kennung == kennung || !p.komprimiert)) {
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
