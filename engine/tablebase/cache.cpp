// The block cache of the tablebase files. A hit is a pure read: a directory
// of the entries in use leads to the entry, whose key and bytes are read
// between two reads of its version, so threads probing at once never wait
// for each other nor write to a shared line. A miss takes the lock, picks a
// free entry or the one the clock hand finds unread since it last passed,
// loads the block into a work area and copies it into the entry while the
// entry's version is odd.
#include "tablebase/cache.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "core/textfile.h"
#include "tablebase/datacomp.h"
#include "tablebase/descriptor.h"
#include "tablebase/probefehler.h"
#include "tablebase/corereport.h"
#include "tablebase/tbdatei.h"
#include "tbindex/indexscheme.h"

namespace galdrik {

namespace {

constexpr uint32_t ExtentBloecke = 1u << 18;  // 2^31 bytes
constexpr auto Locker = std::memory_order_relaxed;

struct Cache {
  // Read by every probe without the lock; changed only by the set-up and
  // the reset, which never run beside a probe.
  uint8_t* puffer = nullptr;
  uint32_t anzahl = 0;
  // Every entry in use by key, open addressing with linear probing. Readers
  // walk it without the lock and may miss an entry that is being moved;
  // they then look again under the lock.
  std::unique_ptr<std::atomic<uint32_t>[]> verzeichnis;
  uint32_t maske = 0;

  // The rest belongs to the holder of the lock.
  std::mutex sperre;
  uint32_t frei = TbKeinEintrag;  // head of the free list
  uint32_t freiAnzahl = 0;        // entries on it
  uint32_t zeiger = 0;            // the clock hand
  // A block is read or decoded here first: readers may still be looking at
  // the entry it goes to.
  std::unique_ptr<uint8_t[]> arbeit;
  // The names and block indexes a file put in an extent's place while
  // probes ran had there: other threads may be reading them still, so they
  // are freed only by the next reset, which never runs beside a probe.
  struct Freigeben {
    void operator()(char* p) const { std::free(p); }
  };
  std::vector<std::unique_ptr<char, Freigeben>> abgemeldet;
  std::vector<std::unique_ptr<TbDecodeInfo>> alteIndizes;
};

// A plain global, built before main: every probe reaches it many times,
// and a function-local static would test its guard each time.
constinit Cache cache;

inline Cache& C() { return cache; }

inline TbCacheEntry& Kopf(uint32_t i) { return reinterpret_cast<TbCacheEntry*>(C().puffer)[i]; }

// The block of entry i. A block is decoded in the work area, which has the
// decoder's room beyond the block, so an entry's area holds just the block:
// every area starts on an 8-byte boundary (TbCacheSet aligns the buffer).
inline uint8_t* Bereich(uint32_t i) {
  return C().puffer + size_t(32) * C().anzahl + size_t(TbBlockBytes) * i;
}

inline uint64_t Schluessel(int32_t working, int32_t side, uint32_t block) {
  return (uint64_t(uint32_t(working)) << 33) | (uint64_t(side) << 32) | block;
}

// The 8-byte word of an entry's block that holds byte `offset`; a 16-bit
// entry never straddles two words.
inline std::atomic_ref<uint64_t> Wort(uint32_t i, uint32_t offset) {
  return std::atomic_ref<uint64_t>(*reinterpret_cast<uint64_t*>(Bereich(i) + (offset & ~7u)));
}

// ---- the directory of the entries in use

inline uint32_t Fach(uint64_t schluessel) {
  return uint32_t((schluessel * 0x9E3779B97F4A7C15ull) >> 32) & C().maske;
}

// Under the lock: the entry holding the key, or TbKeinEintrag.
uint32_t Suchen(uint64_t schluessel) {
  Cache& c = C();
  for (uint32_t f = Fach(schluessel);; f = (f + 1) & c.maske) {
    const uint32_t i = c.verzeichnis[f].load(Locker);
    if (i == TbKeinEintrag) return TbKeinEintrag;
    if (Kopf(i).key.load(Locker) == schluessel) return i;
  }
}

void Eintragen(uint32_t i) {
  Cache& c = C();
  uint32_t f = Fach(Kopf(i).key.load(Locker));
  while (c.verzeichnis[f].load(Locker) != TbKeinEintrag) f = (f + 1) & c.maske;
  c.verzeichnis[f].store(i, std::memory_order_release);
}

// Takes entry i out; the entries behind it in its run move up, so no
// lookup stops early at the hole.
void Austragen(uint32_t i) {
  Cache& c = C();
  uint32_t f = Fach(Kopf(i).key.load(Locker));
  while (c.verzeichnis[f].load(Locker) != i) {
    if (c.verzeichnis[f].load(Locker) == TbKeinEintrag) return;
    f = (f + 1) & c.maske;
  }
  for (uint32_t naechstes = (f + 1) & c.maske;; naechstes = (naechstes + 1) & c.maske) {
    const uint32_t j = c.verzeichnis[naechstes].load(Locker);
    if (j == TbKeinEintrag) break;
    const uint32_t heim = Fach(Kopf(j).key.load(Locker));
    // j may fill the hole when its home lies cyclically outside (f, naechstes].
    if (((naechstes - heim) & c.maske) >= ((naechstes - f) & c.maske)) {
      c.verzeichnis[f].store(j, std::memory_order_release);
      f = naechstes;
    }
  }
  c.verzeichnis[f].store(TbKeinEintrag, std::memory_order_release);
}

// ---- reading without the lock

// What a probe takes from a cached block: the word holding its byte and how
// many bytes of the block the file holds.
struct Gelesen {
  uint64_t wort;
  uint32_t gueltig;
};

// Entry i holds the key and did not change while its word was read. The
// reads of the entry acquire, so the second read of the version comes
// after them; a writer's odd version is stored before any of its writes.
[[gnu::always_inline]] inline bool Versuchen(uint32_t i, uint64_t schluessel, uint32_t offset,
                                             Gelesen& g) {
  constexpr auto Holen = std::memory_order_acquire;
  TbCacheEntry& e = Kopf(i);
  const uint32_t vorher = e.version.load(Holen);
  if ((vorher & 1) || e.key.load(Holen) != schluessel) return false;
  g.gueltig = e.valid.load(Holen);
  g.wort = Wort(i, offset).load(Holen);
  if (e.version.load(Locker) != vorher) return false;
  // Written once per pass of the clock hand, so hits stay reads.
  if (!e.referenced.load(Locker)) e.referenced.store(1, Locker);
  return true;
}

// The state of the probes of a thread that hands none down: one variable,
// so that a probe looks up one thread-local address, not one per field.
thread_local TbSondenStand sondenStand;

// The entry the thread hit last is tried first: its header is at hand, so
// the directory is skipped. Only a hint: it is checked like any other entry.
// Inlined into every probe, which it is most of.
[[gnu::always_inline]] inline bool OhneSperre(uint64_t schluessel, uint32_t offset, Gelesen& g,
                                              TbSondenStand& sonde) {
  Cache& c = C();
  const uint32_t letzter = sonde.letzterTreffer;
  if (letzter < c.anzahl && Versuchen(letzter, schluessel, offset, g)) [[likely]]
    return true;
  uint32_t f = Fach(schluessel);
  // A directory changing under the walk may show no hole for a while: the
  // walk ends after one round, and the lock settles it.
  for (uint32_t n = 0; n <= c.maske; ++n, f = (f + 1) & c.maske) {
    const uint32_t i = c.verzeichnis[f].load(std::memory_order_acquire);
    if (i == TbKeinEintrag) return false;
    if (i < c.anzahl && Versuchen(i, schluessel, offset, g)) {
      sonde.letzterTreffer = i;
      return true;
    }
  }
  return false;
}

// ---- files

void DateienSchliessen() {
  for (TbDescriptor& d : TbDescriptorSets)
    for (auto& seite : d.file)
      for (TbOpenFile*& f : seite)
        if (f) {
          ::close(f->fd);
          delete f;
          f = nullptr;
        }
}

// Opens the registered file of an extent where it is not open: what the
// read may do (Gut, read on; Wartet, the file is to be checked first;
// anything else, nothing to read).
TbDateiZustand Oeffnen(TbDescriptor& d, int32_t working, int side, int extent) {
  if (d.file[side][extent]) return TbDateiZustand::Gut;
  const char* name = d.fileName[side][extent];
  if (!name) return TbDateiZustand::Keine;
  // Never waits, the cache's lock held, on what is no regular file any more.
  int fd = LeseDeskriptorOeffnen(name);
  if (fd < 0 && (errno == EMFILE || errno == ENFILE || errno == ENOMEM)) {
    // Out of descriptors: give back every open table file, once. Short of
    // them still, the file is not to blame: the probe fails, nothing more.
    DateienSchliessen();
    fd = LeseDeskriptorOeffnen(name);
    if (fd < 0 && (errno == EMFILE || errno == ENFILE || errno == ENOMEM))
      return TbDateiZustand::Keine;
  }
  if (fd < 0) {
    // Gone, renamed, unreadable or no regular file any more: checked again
    // as at registration, which finds what it is.
    TbDateiNeuPruefen(working, side, extent);
    return TbDateiZustandLesen(working, side, extent);
  }
  // Only the file that was checked is read: a file put in its place since,
  // or changed, is checked again first.
  TbKennung kennung;
  const TbDateiZustand stand = TbKennungNehmen(fd, kennung)
                                   ? TbDateiKennungVergleichen(working, side, extent, kennung)
                                   : TbDateiZustand::Keine;
  if (stand != TbDateiZustand::Gut) {
    ::close(fd);
    return stand;
  }
  d.file[side][extent] = new TbOpenFile{fd, kennung};
  return TbDateiZustand::Gut;
}

// ---- entries, under the lock

void Leeren() {
  Cache& c = C();
  DateienSchliessen();
  for (TbDescriptor& d : TbDescriptorSets)
    for (TbCacheEntry** k : d.buckets)
      if (k)
        for (int i = 0; i < TbBucketCount; ++i) k[i] = nullptr;
  c.frei = c.anzahl ? 0 : TbKeinEintrag;
  c.freiAnzahl = c.anzahl;
  c.zeiger = 0;
  c.abgemeldet.clear();
  c.alteIndizes.clear();
  uint32_t faecher = 2;
  while (faecher < 2 * uint64_t(c.anzahl) && faecher < (1u << 31)) faecher *= 2;
  if (c.anzahl) {
    c.verzeichnis.reset(new std::atomic<uint32_t>[faecher]);
    for (uint32_t f = 0; f < faecher; ++f) c.verzeichnis[f].store(TbKeinEintrag, Locker);
    c.arbeit.reset(new uint8_t[TbCacheAreaBytes]);
  } else {
    c.verzeichnis.reset();
    c.arbeit.reset();
  }
  c.maske = faecher - 1;
  for (uint32_t i = 0; i < c.anzahl; ++i) {
    TbCacheEntry* e = new (&Kopf(i)) TbCacheEntry;
    e->nextFree = i + 1 < c.anzahl ? i + 1 : TbKeinEintrag;
  }
}

// A child of fork() has none of its parent's threads: a miss that one of
// them was loading under the lock at the fork is never finished there, and
// the lock never given back. The child's lock starts free, and a cache
// caught mid-change starts empty. The library never forks, so the forking
// thread holds no lock of the cache.
void NachDerGabelungKind() {
  Cache& c = C();
  const bool gehalten = !c.sperre.try_lock();
  new (&c.sperre) std::mutex;
  if (gehalten) {
    std::lock_guard lock(c.sperre);
    Leeren();
  }
}

[[maybe_unused]] const int gabelung = ::pthread_atfork(nullptr, nullptr, NachDerGabelungKind);

// Reads or decodes the block into the work area; the bytes that the file
// holds of it. A block that cannot be read or fails its check refuses the
// file; a file whose identity moved since it was opened is compared with
// its check again, after the read, so no write before the read goes
// unseen. Gut when the block was read; Wartet when the file is to be
// checked first.
TbDateiZustand Laden(TbDescriptor& d, int32_t working, int side, uint32_t block,
                     uint32_t& gueltig) {
  uint32_t extent = 0, imExtent = block;
  if (d.flags & TbFlagSplit) {
    extent = block / ExtentBloecke;
    imExtent = block % ExtentBloecke;
  }
  if (extent >= uint32_t(TbMaxExtents)) return TbDateiZustand::Keine;
  const TbDateiZustand offen = Oeffnen(d, working, side, int(extent));
  if (offen != TbDateiZustand::Gut) return offen;
  TbOpenFile& datei = *d.file[side][extent];
  uint8_t* ziel = C().arbeit.get();
  const TbDecodeInfo* info = d.decodeInfo[side][extent];
  const char* fehler = nullptr;
  if (!info) {
    // The short last block of a file reads fine; the bytes past the file's
    // end are remembered as missing, never taken from an older block.
    const int64_t gelesen =
        AllesLesen(datei.fd, ziel, TbBlockBytes, uint64_t(imExtent) * TbBlockBytes);
    if (gelesen < 0) fehler = "read error";
    gueltig = uint32_t(std::max<int64_t>(gelesen, 0));
  } else if (imExtent >= info->blockCount) {
    gueltig = 0;  // past the decoded size: no value, but the file is sound
  } else if (!TbDecodeBlock()) {
    return TbDateiZustand::Keine;  // no room to decode in: the file is not to blame
  } else if (!DatacompDecodeGeprueft(*info, datei.fd, imExtent, ziel)) {
    fehler = "a block fails its CRC check";
  } else {
    gueltig = imExtent + 1 == info->blockCount ? info->lastBlockSize : info->blockSize;
    if (gueltig > TbBlockBytes) gueltig = TbBlockBytes;
  }
  TbKennung jetzt;
  if (!TbKennungNehmen(datei.fd, jetzt)) {
    fehler = "read error";
    jetzt = datei.kennung;
  } else if (!(jetzt == datei.kennung)) {
    const TbDateiZustand stand = TbDateiKennungVergleichen(working, side, int32_t(extent), jetzt);
    if (stand != TbDateiZustand::Gut) return stand;
    datei.kennung = jetzt;
  }
  if (!fehler) return TbDateiZustand::Gut;
  // A read that failed on a file changed so lately that it may be in the
  // middle of being written judges nothing: the file is checked again once
  // it rests.
  const char* name = d.fileName[side][extent];
  if (!TbDateiAbweisbar(working, side, int32_t(extent), jetzt) &&
      !TbDateiWiederAbweisbar(working, side, int32_t(extent), name, fehler, jetzt)) {
    TbDateiAbweisungVertagen(working, side, int32_t(extent), jetzt);
    return TbDateiZustand::Wartet;
  }
  if (!TbDateiSchonAbgewiesen(working, side, int32_t(extent), name, fehler))
    TbReport("*** %s: %s\n", name, fehler);
  TbDateiAbweisen(working, side, int32_t(extent), name, fehler, jetzt);
  return TbDateiZustand::Abgewiesen;
}

// An entry to load into: a free one, or the first the clock hand finds
// unread since it last passed (readers mark what they read). Bounded, as
// readers may keep marking while the hand goes round.
uint32_t Opfer() {
  Cache& c = C();
  if (c.frei != TbKeinEintrag) {
    const uint32_t i = c.frei;
    c.frei = Kopf(i).nextFree;
    --c.freiAnzahl;
    return i;
  }
  for (uint64_t schritt = 0;; ++schritt) {
    const uint32_t i = c.zeiger;
    c.zeiger = i + 1 < c.anzahl ? i + 1 : 0;
    TbCacheEntry& e = Kopf(i);
    if (e.referenced.load(Locker) && schritt < 2 * uint64_t(c.anzahl)) {
      e.referenced.store(0, Locker);
      continue;
    }
    Austragen(i);
    return i;
  }
}

// Under the lock: every block of an extent out of the cache and its file
// closed.
void ExtentLeeren(TbDescriptor& d, int32_t working, int side, int extent) {
  Cache& c = C();
  if (TbOpenFile* f = d.file[side][extent]) {
    ::close(f->fd);
    delete f;
    d.file[side][extent] = nullptr;
  }
  // A registration puts every file in place this way into an empty cache.
  if (c.freiAnzahl == c.anzahl) return;
  const bool geteilt = d.flags & TbFlagSplit;
  for (uint32_t i = 0; i < c.anzahl; ++i) {
    TbCacheEntry& e = Kopf(i);
    const uint64_t schluessel = e.key.load(Locker);
    if (schluessel == TbKeinBlock || schluessel >> 32 != Schluessel(working, side, 0) >> 32)
      continue;
    const uint32_t block = uint32_t(schluessel);
    if ((geteilt ? int(block / ExtentBloecke) : 0) != extent) continue;
    const uint32_t v = e.version.load(Locker);
    e.version.store(v + 1, std::memory_order_release);
    Austragen(i);
    e.key.store(TbKeinBlock, std::memory_order_release);
    e.version.store(v + 2, std::memory_order_release);
    e.nextFree = c.frei;
    c.frei = i;
    ++c.freiAnzahl;
  }
}

// A miss: the block into a free entry or the clock's victim. The entry, or
// TbKeinEintrag when the block cannot be read (what the read came to in
// `stand`).
[[gnu::noinline]] uint32_t Nachladen(TbDescriptor& d, int32_t working, int32_t side, uint32_t block,
                                     TbDateiZustand& stand) {
  Cache& c = C();
  const uint32_t i = Opfer();
  TbCacheEntry& e = Kopf(i);
  // Every write to the entry releases, so none is seen before the odd
  // version that marks it changing.
  constexpr auto Geben = std::memory_order_release;
  const uint32_t v = e.version.load(Locker);
  e.version.store(v + 1, Locker);
  uint32_t gueltig = 0;
  stand = Laden(d, working, side, block, gueltig);
  if (stand != TbDateiZustand::Gut) {
    e.key.store(TbKeinBlock, Geben);
    e.version.store(v + 2, Geben);
    e.nextFree = c.frei;
    c.frei = i;
    ++c.freiAnzahl;
    // Nothing read of the file before is given while it is checked again
    // or refused.
    const uint32_t extent = (d.flags & TbFlagSplit) ? block / ExtentBloecke : 0;
    if (extent < uint32_t(TbMaxExtents)) ExtentLeeren(d, working, side, int(extent));
    return TbKeinEintrag;
  }
  e.key.store(Schluessel(working, side, block), Geben);
  e.valid.store(gueltig, Geben);
  e.referenced.store(1, Locker);
  const uint8_t* quelle = c.arbeit.get();
  uint64_t* ziel = reinterpret_cast<uint64_t*>(Bereich(i));
  for (uint32_t w = 0; w < TbBlockBytes / 8; ++w) {
    uint64_t wort;
    std::memcpy(&wort, quelle + 8 * w, 8);
    std::atomic_ref<uint64_t>(ziel[w]).store(wort, Geben);
  }
  e.version.store(v + 2, std::memory_order_release);
  Eintragen(i);
  return i;
}

// The word holding byte `offset` of a block of a record side (the side
// already 0 for a symmetric table, the cache not empty, the side
// registered): without the lock when the block is cached, else loaded under
// it. Ja, or why the block cannot be read.
TbBereit UnterSperre(TbDescriptor& d, int32_t working, int32_t side, uint32_t block,
                     uint32_t offset, Gelesen& g, TbFrist& frist, TbSondenStand& sonde);

[[gnu::always_inline]] inline TbBereit WortLesen(TbDescriptor& d, int32_t working, int32_t side,
                                                 uint32_t block, uint32_t offset, Gelesen& g,
                                                 TbFrist& frist, TbSondenStand& sonde) {
  if (OhneSperre(Schluessel(working, side, block), offset, g, sonde)) [[likely]]
    return TbBereit::Ja;
  return UnterSperre(d, working, side, block, offset, g, frist, sonde);
}

// A miss, under the lock. A file to be checked first is checked (or waited
// for) without the lock, and read again once it gives values: all under
// the probe's one deadline, which also bounds a file whose identity moves
// at every read (its mode set over and over, say).
[[gnu::noinline]] TbBereit UnterSperre(TbDescriptor& d, int32_t working, int32_t side,
                                       uint32_t block, uint32_t offset, Gelesen& g, TbFrist& frist,
                                       TbSondenStand& sonde) {
  Cache& c = C();
  const int32_t extent = (d.flags & TbFlagSplit) ? int32_t(block / ExtentBloecke) : 0;
  for (;;) {
    TbDateiZustand stand = TbDateiZustand::Gut;
    {
      std::lock_guard lock(c.sperre);
      uint32_t i = Suchen(Schluessel(working, side, block));
      if (i == TbKeinEintrag) i = Nachladen(d, working, side, block, stand);
      if (i != TbKeinEintrag) {
        TbCacheEntry& e = Kopf(i);
        e.referenced.store(1, Locker);
        sonde.letzterTreffer = i;
        g.gueltig = e.valid.load(Locker);
        g.wort = Wort(i, offset).load(Locker);
        return TbBereit::Ja;
      }
    }
    if (stand != TbDateiZustand::Wartet) return TbBereit::Nein;
    if (const TbBereit b = TbDateiBereit(working, side, extent, true, &frist); b != TbBereit::Ja)
      return b;
  }
}

// Whether the side has its bucket array: a file put in place while probes
// run may give it one.
inline bool Eimer(TbDescriptor& d, int32_t side) {
  return std::atomic_ref<TbCacheEntry**>(d.buckets[side]).load(std::memory_order_acquire);
}

inline int32_t ByteAus(const Gelesen& g, uint32_t offset) {
  if (offset >= g.gueltig) return TbKeinWert;
  return int8_t(uint8_t(g.wort >> (8 * (offset & 7))));
}

}  // namespace

int32_t TbCacheSet(void* buffer, size_t size) {
  Cache& c = C();
  std::lock_guard lock(c.sperre);
  if (c.anzahl) DateienSchliessen();
  c.anzahl = 0;
  c.puffer = nullptr;
  Leeren();  // no chain may point into a buffer given back
  if (!buffer || size < 32) return 0;
  // The entries' words are read whole: the areas start on 8-byte
  // boundaries. Every allocator gives such a buffer; another one gives up
  // the bytes before the first boundary.
  const size_t vorne = (8 - reinterpret_cast<uintptr_t>(buffer) % 8) % 8;
  if (size < vorne) return 1;
  c.puffer = static_cast<uint8_t*>(buffer) + vorne;
  const size_t e = (size - vorne) / TbCacheEntryBytes;
  c.anzahl = e > 0xFFFFFFFEu ? 0xFFFFFFFEu : uint32_t(e);
  Leeren();
  return 1;
}

void TbCacheReset() {
  Cache& c = C();
  std::lock_guard lock(c.sperre);
  if (c.anzahl) Leeren();
}

uint32_t TbCacheEntryCount() { return C().anzahl; }

void TbCloseAllFiles() {
  std::lock_guard lock(C().sperre);
  DateienSchliessen();
}

void TbCacheDateiVergessen(int32_t working, int32_t side, int32_t extent) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1 || extent < 0 ||
      extent >= TbMaxExtents)
    return;
  std::lock_guard lock(C().sperre);
  ExtentLeeren(TbDescriptorSets[working], working, side, extent);
}

void TbCacheDateiEinsetzen(int32_t working, int32_t side, int32_t extent, char* name,
                           TbDecodeInfo* info, TbCacheEntry** buckets) {
  Cache& c = C();
  std::unique_ptr<char, Cache::Freigeben> neuerName(name);
  std::unique_ptr<TbDecodeInfo> neuerIndex(info);
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1 || extent < 0 ||
      extent >= TbMaxExtents) {
    std::free(buckets);
    return;
  }
  TbDescriptor& d = TbDescriptorSets[working];
  std::lock_guard lock(c.sperre);
  ExtentLeeren(d, working, side, extent);
  if (buckets && !d.buckets[side]) {
    for (int b = 0; b < TbBucketCount; ++b) buckets[b] = nullptr;
    std::atomic_ref<TbCacheEntry**>(d.buckets[side]).store(buckets, std::memory_order_release);
  } else {
    std::free(buckets);
  }
  if (char* alt = d.fileName[side][extent]) c.abgemeldet.emplace_back(alt);
  if (TbDecodeInfo* alt = d.decodeInfo[side][extent]) c.alteIndizes.emplace_back(alt);
  d.decodeInfo[side][extent] = neuerIndex.release();
  std::atomic_ref<char*>(d.fileName[side][extent])
      .store(neuerName.release(), std::memory_order_release);
}

int32_t TbReadBlock(int32_t working, int32_t side, uint32_t block, uint32_t offset) {
  if (C().anzahl == 0 || offset >= TbBlockBytes) return TbKeinWert;
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return TbKeinWert;
  TbDescriptor& d = TbDescriptorSets[working];
  if (d.flags & TbFlagSymmetric) side = 0;
  if (!Eimer(d, side)) return TbKeinWert;
  TbSeiteBlickenWennFaellig(working, side, TbUhr());
  TbFrist frist;
  if (TbSeiteGesperrt(working, side)) {
    const int32_t extent = (d.flags & TbFlagSplit) ? int32_t(block / ExtentBloecke) : 0;
    if (TbExtentGesperrt(working, side, extent) &&
        TbDateiBereit(working, side, extent, true, &frist) != TbBereit::Ja)
      return TbKeinWert;
  }
  Gelesen g;
  if (WortLesen(d, working, side, block, offset, g, frist, sondenStand) != TbBereit::Ja)
    return TbKeinWert;
  return ByteAus(g, offset);
}

namespace {

// Counted in the calling job's record (tablebase/probefehler) with the side
// to move the caller asked for and why; the answer stays the no-value mark.
// A probe its caller's stop cut short is no failed access.
[[gnu::cold, gnu::noinline]] TbValue Fehlgeschlagen(int32_t working, int32_t seite = -1,
                                                    TbBereit grund = TbBereit::Nein) {
  if (grund == TbBereit::Gestoppt)
    TbProbeGestoppt(working);
  else
    TbProbeFehlgeschlagen(working, seite,
                          grund == TbBereit::Frist ? TbFehlerArt::Abgelaufen : TbFehlerArt::Lesen);
  return TbKeinWert;
}

// The tables whose Black has only his king in the catalogue's colours
// ("kqk", "kppk", "krbnk"): White is never the bare side there.
constexpr std::array<uint8_t, TbTableCount> SchwarzAllein = [] {
  std::array<uint8_t, TbTableCount> t{};
  for (int32_t id = 1; id < TbTableCount; ++id) {
    const char* name = TbCatalogue[id].name;
    size_t n = 0;
    while (name[n]) ++n;
    t[size_t(id)] = n > 1 && name[n - 1] == 'k';
  }
  return t;
}();

// A value no position of the table can have: a bare king never wins, and
// the side to move against a bare king never loses. Such an entry comes
// from a damaged file, so it is no answer. side is the record side, 0 for
// White to move.
inline bool Unmoeglich(const TbDescriptor& d, int32_t side, TbValue v) {
  if (v == 0 || v == TbKeinWert || !SchwarzAllein[size_t(d.id)]) return false;
  return side == 0 ? v < 0 : v > 0;
}

// The 16-bit entry of a probe that TbProbeTable has checked so far: read
// apart, so that the 8-bit entries' path stays short.
[[gnu::noinline]] TbValue Eintrag16(TbDescriptor& d, int32_t working, int32_t side, int32_t gefragt,
                                    uint64_t index, TbFrist& frist, TbSondenStand& sonde,
                                    bool ohneWertFehlt) {
  const uint32_t block = uint32_t(index / 4096), offset = uint32_t(index % 4096) * 2;
  Gelesen g;
  if (const TbBereit b = WortLesen(d, working, side, block, offset, g, frist, sonde);
      b != TbBereit::Ja)
    return Fehlgeschlagen(working, gefragt, b);
  const int32_t lo = ByteAus(g, offset), hi = ByteAus(g, offset + 1);
  if (lo == TbKeinWert || hi == TbKeinWert) return Fehlgeschlagen(working, gefragt);
  const int32_t v = hi * 256 + (lo & 0xFF);
  // Raw values below -32766 no rule gives a meaning.
  if (v < -32766 || Unmoeglich(d, side, v) || (ohneWertFehlt && v == TbKeinWert))
    return Fehlgeschlagen(working, gefragt);
  return v;
}

// Blocks cached whole are never read again: a look at the files'
// identities, once a second per record side, tells a file changed or
// replaced behind them. The clock is read every TbBlickAbstand probes of
// the thread, whatever side they probe, and each probe compares its own
// side's next look with that reading: a job that probes several sides in
// turn looks at each of them.
inline void Blicken(TbSondenStand& sonde, int32_t working, int32_t side) {
  if (--sonde.rest < 0) [[unlikely]] {
    sonde.rest = TbBlickAbstand() - 1;
    sonde.uhr = TbUhr();
  }
  TbSeiteBlickenWennFaellig(working, side, sonde.uhr);
}

}  // namespace

TbValue TbProbeTable(int32_t working, int32_t side, uint64_t index) {
  return TbProbeTable(working, side, index, sondenStand);
}

TbSondenStand& TbSondenStandFaden() { return sondenStand; }

namespace {

// The whole way of a probe, whatever it meets.
[[gnu::noinline]] TbValue Sondieren(int32_t working, int32_t side, uint64_t index,
                                    TbSondenStand& sonde, bool ohneWertFehlt) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return Fehlgeschlagen(-1);
  // The side asked for, which a symmetric table folds to its one file.
  const int32_t gefragt = side;
  TbDescriptor& d = TbDescriptorSets[working];
  if (d.flags & TbFlagSymmetric) side = 0;
  // A position without an index has no entry: no value, and nothing failed.
  if (index == TbNoIndex) return TbKeinWert;
  if (index >= d.entryCount[side]) return Fehlgeschlagen(working, gefragt);
  if (C().anzahl == 0 || !Eimer(d, side)) return Fehlgeschlagen(working, gefragt);
  Blicken(sonde, working, side);
  TbFrist frist;
  if (TbSeiteGesperrt(working, side)) [[unlikely]] {
    const int shift = (d.flags & TbFlag16Bit) ? 30 : 31;
    const int32_t extent = (d.flags & TbFlagSplit) ? int32_t(index >> shift) : 0;
    if (TbExtentGesperrt(working, side, extent))
      if (const TbBereit b = TbDateiBereit(working, side, extent, true, &frist); b != TbBereit::Ja)
        return Fehlgeschlagen(working, gefragt, b);
  }
  if (d.flags & TbFlag16Bit)
    return Eintrag16(d, working, side, gefragt, index, frist, sonde, ohneWertFehlt);
  // Seven positions of this table whose stored entries are wrong; their
  // true value is known.
  if (working == 36 && side == 1) [[unlikely]] {
    static constexpr uint64_t Korrektur[] = {56802428, 56811076, 56849992, 56858640,
                                             59592489, 67775659, 71071628};
    for (uint64_t k : Korrektur)
      if (index == k) return -32639;
  }
  const uint32_t offset = uint32_t(index % TbBlockBytes);
  // An entry below the count that the file does not hold (cut short after
  // registration) failed as a read does.
  Gelesen g;
  if (const TbBereit b =
          WortLesen(d, working, side, uint32_t(index / TbBlockBytes), offset, g, frist, sonde);
      b != TbBereit::Ja) [[unlikely]]
    return Fehlgeschlagen(working, gefragt, b);
  const int32_t r = ByteAus(g, offset);
  if (r == TbKeinWert) [[unlikely]]
    return Fehlgeschlagen(working, gefragt);
  const TbValue v = TbWertAusEintrag(int8_t(r));
  if (Unmoeglich(d, side, v) || (ohneWertFehlt && v == TbKeinWert)) [[unlikely]]
    return Fehlgeschlagen(working, gefragt);
  return v;
}

}  // namespace

TbValue TbProbeTable(int32_t working, int32_t side, uint64_t index, TbSondenStand& sonde,
                     bool ohneWertFehlt) {
  // What nearly every probe of a walk meets: an 8-bit entry of a side that
  // gives values, in a block the cache holds, with no look at the files
  // due. It takes a few loads and no call; anything else takes the whole
  // way, which checks everything again.
  if (uint32_t(working) < uint32_t(TbWorkingCount) && uint32_t(side) <= 1 && sonde.rest > 0)
      [[likely]] {
    TbDescriptor& d = TbDescriptorSets[working];
    const int32_t s = (d.flags & TbFlagSymmetric) ? 0 : side;
    Gelesen g;
    if (!(d.flags & TbFlag16Bit) && index < d.entryCount[s] && C().anzahl != 0 &&
        !(working == 36 && s == 1) && Eimer(d, s) &&
        sonde.uhr < tbNaechsterBlick[size_t(working * 2 + s)].load(std::memory_order_relaxed) &&
        !TbSeiteGesperrt(working, s) &&
        OhneSperre(Schluessel(working, s, uint32_t(index / TbBlockBytes)),
                   uint32_t(index % TbBlockBytes), g, sonde)) {
      const int32_t r = ByteAus(g, uint32_t(index % TbBlockBytes));
      const TbValue v = TbWertAusEintrag(int8_t(r));
      if (r != TbKeinWert && v != TbKeinWert && !Unmoeglich(d, s, v)) [[likely]] {
        --sonde.rest;
        return v;
      }
    }
  }
  return Sondieren(working, side, index, sonde, ohneWertFehlt);
}

}  // namespace galdrik
