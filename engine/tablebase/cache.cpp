// The block cache of the tablebase files. Entries move from the free list
// to the head of the recency list, age towards its tail and are reused from
// there; each record side hangs its cached blocks in 32 chains by the low
// bits of the block number.
#include "tablebase/cache.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/textfile.h"
#include "tablebase/datacomp.h"
#include "tablebase/descriptor.h"
#include "tablebase/probefehler.h"
#include "tbindex/indexscheme.h"

namespace galdrik {

namespace {

constexpr uint32_t ExtentBloecke = 1u << 18;  // 2^31 bytes

struct Cache {
  uint8_t* puffer = nullptr;
  uint32_t anzahl = 0;
  uint32_t frei = TbKeinEintrag;       // head of the free list
  uint32_t neuester = TbKeinEintrag;   // head of the recency list
  uint32_t aeltester = TbKeinEintrag;  // its tail
  // Every entry in use by record, side and block, open addressing with
  // linear probing: a hit finds its entry without walking a bucket chain
  // (with large tables those chains hold dozens of blocks each). The chains
  // are kept all the same, since the records own them.
  std::vector<uint32_t> verzeichnis;
  uint32_t maske = 0;
};

// A plain global, built before main: every probe reaches it many times,
// and a function-local static would test its guard each time.
constinit Cache cache;

inline Cache& C() { return cache; }

// The probe lock: probes are short, so a waiting thread spins a little
// before it gives up its time slice; taking it costs one atomic exchange.
class Sperrflag {
 public:
  void lock() {
    for (int versuch = 0; flag_.exchange(true, std::memory_order_acquire); ++versuch) {
      while (flag_.load(std::memory_order_relaxed)) {
        if (++versuch > 64) std::this_thread::yield();
      }
    }
  }
  void unlock() { flag_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> flag_{false};
};

Sperrflag& Sperre() {
  static Sperrflag m;
  return m;
}

std::atomic<bool>& SperreAn() {
  static std::atomic<bool> an{true};
  return an;
}

// Holds the probe lock unless the benchmark switched it off.
class Halten {
 public:
  Halten() : an_(SperreAn().load(std::memory_order_relaxed)) {
    if (an_) Sperre().lock();
  }
  ~Halten() {
    if (an_) Sperre().unlock();
  }
  Halten(const Halten&) = delete;
  Halten& operator=(const Halten&) = delete;

 private:
  bool an_;
};

inline TbCacheEntry& Kopf(uint32_t i) { return reinterpret_cast<TbCacheEntry*>(C().puffer)[i]; }

inline uint8_t* Bereich(uint32_t i) {
  return C().puffer + size_t(32) * C().anzahl + size_t(TbCacheAreaBytes) * i;
}

uint32_t Nummer(const TbCacheEntry* e) {
  return uint32_t(e - reinterpret_cast<TbCacheEntry*>(C().puffer));
}

// ---- the directory of the entries in use

inline uint32_t Fach(int32_t working, int32_t side, uint32_t block) {
  const uint64_t schluessel = (uint64_t(uint32_t(working)) << 33) ^ (uint64_t(side) << 32) ^ block;
  return uint32_t((schluessel * 0x9E3779B97F4A7C15ull) >> 32) & C().maske;
}

inline uint32_t Suchen(int32_t working, int32_t side, uint32_t block) {
  Cache& c = C();
  for (uint32_t f = Fach(working, side, block);; f = (f + 1) & c.maske) {
    const uint32_t i = c.verzeichnis[f];
    if (i == TbKeinEintrag) return TbKeinEintrag;
    const TbCacheEntry& e = Kopf(i);
    if (e.block == block && e.working == working && e.side == side) return i;
  }
}

void Eintragen(uint32_t i) {
  Cache& c = C();
  const TbCacheEntry& e = Kopf(i);
  uint32_t f = Fach(e.working, e.side, e.block);
  while (c.verzeichnis[f] != TbKeinEintrag) f = (f + 1) & c.maske;
  c.verzeichnis[f] = i;
}

// Takes entry i out; the entries behind it in its run move up, so no
// lookup stops early at the hole.
void Austragen(uint32_t i) {
  Cache& c = C();
  const TbCacheEntry& e = Kopf(i);
  uint32_t f = Fach(e.working, e.side, e.block);
  while (c.verzeichnis[f] != i) {
    if (c.verzeichnis[f] == TbKeinEintrag) return;
    f = (f + 1) & c.maske;
  }
  for (uint32_t naechstes = (f + 1) & c.maske;; naechstes = (naechstes + 1) & c.maske) {
    const uint32_t j = c.verzeichnis[naechstes];
    if (j == TbKeinEintrag) break;
    const TbCacheEntry& x = Kopf(j);
    const uint32_t heim = Fach(x.working, x.side, x.block);
    // j may fill the hole when its home lies cyclically outside (f, naechstes].
    if (((naechstes - heim) & c.maske) >= ((naechstes - f) & c.maske)) {
      c.verzeichnis[f] = j;
      f = naechstes;
    }
  }
  c.verzeichnis[f] = TbKeinEintrag;
}

TbCacheEntry** Ketten(int32_t working, int32_t side) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return nullptr;
  return TbDescriptorSets[working].buckets[side];
}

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

void Leeren() {
  Cache& c = C();
  DateienSchliessen();
  for (TbDescriptor& d : TbDescriptorSets)
    for (TbCacheEntry** k : d.buckets)
      if (k)
        for (int i = 0; i < TbBucketCount; ++i) k[i] = nullptr;
  c.neuester = c.aeltester = TbKeinEintrag;
  c.frei = c.anzahl ? 0 : TbKeinEintrag;
  uint32_t faecher = 2;
  while (faecher < 2 * uint64_t(c.anzahl) && faecher < (1u << 31)) faecher *= 2;
  c.verzeichnis.assign(c.anzahl ? faecher : 0, TbKeinEintrag);
  c.maske = faecher - 1;
  for (uint32_t i = 0; i < c.anzahl; ++i) {
    TbCacheEntry& e = Kopf(i);
    e = TbCacheEntry{-1,
                     0,
                     0,
                     i + 1 < c.anzahl ? i + 1 : TbKeinEintrag,
                     TbKeinEintrag,
                     TbKeinEintrag,
                     TbKeinEintrag,
                     0};
  }
}

// ---- recency list and chains

inline void AusListe(uint32_t i) {
  Cache& c = C();
  TbCacheEntry& e = Kopf(i);
  if (e.newer != TbKeinEintrag)
    Kopf(e.newer).older = e.older;
  else
    c.neuester = e.older;
  if (e.older != TbKeinEintrag)
    Kopf(e.older).newer = e.newer;
  else
    c.aeltester = e.newer;
  e.older = e.newer = TbKeinEintrag;
}

inline void AnListenkopf(uint32_t i) {
  Cache& c = C();
  TbCacheEntry& e = Kopf(i);
  e.newer = TbKeinEintrag;
  e.older = c.neuester;
  if (c.neuester != TbKeinEintrag) Kopf(c.neuester).newer = i;
  c.neuester = i;
  if (c.aeltester == TbKeinEintrag) c.aeltester = i;
}

void AusKette(uint32_t i) {
  TbCacheEntry& e = Kopf(i);
  TbCacheEntry** k = Ketten(e.working, e.side);
  if (e.chainPrev != TbKeinEintrag)
    Kopf(e.chainPrev).chainNext = e.chainNext;
  else if (k && k[e.block & 31] == &e)
    k[e.block & 31] = e.chainNext != TbKeinEintrag ? &Kopf(e.chainNext) : nullptr;
  if (e.chainNext != TbKeinEintrag) Kopf(e.chainNext).chainPrev = e.chainPrev;
  e.chainNext = e.chainPrev = TbKeinEintrag;
}

void AnKettenkopf(uint32_t i, TbCacheEntry** k) {
  TbCacheEntry& e = Kopf(i);
  TbCacheEntry*& kopf = k[e.block & 31];
  e.chainPrev = TbKeinEintrag;
  e.chainNext = kopf ? Nummer(kopf) : TbKeinEintrag;
  if (kopf) kopf->chainPrev = i;
  kopf = &e;
}

// ---- reading a block

bool Oeffnen(TbDescriptor& d, int side, int extent) {
  if (d.file[side][extent]) return true;
  const char* name = d.fileName[side][extent];
  if (!name) return false;
  // Never waits, the probe lock held, on what is no regular file any more.
  int fd = LeseDeskriptorOeffnen(name);
  if (fd < 0) {
    // Perhaps out of descriptors: give back every open table file, once.
    DateienSchliessen();
    fd = LeseDeskriptorOeffnen(name);
    if (fd < 0) return false;
  }
  d.file[side][extent] = new TbOpenFile{fd};
  return true;
}

// Fills entry i with the block; false when it cannot be read.
bool Laden(uint32_t i, TbDescriptor& d, int side, uint32_t block) {
  TbCacheEntry& e = Kopf(i);
  uint32_t extent = 0, imExtent = block;
  if (d.flags & TbFlagSplit) {
    extent = block / ExtentBloecke;
    imExtent = block % ExtentBloecke;
  }
  if (extent >= uint32_t(TbMaxExtents)) return false;
  if (!Oeffnen(d, side, int(extent))) return false;
  int fd = d.file[side][extent]->fd;
  uint8_t* ziel = Bereich(i);
  const TbDecodeInfo* info = d.decodeInfo[side][extent];
  if (!info) {
    // The short last block of a file reads fine; the bytes past the file's
    // end are remembered as missing, never taken from an older block.
    size_t gelesen = 0;
    const off_t start = off_t(imExtent) * TbBlockBytes;
    while (gelesen < TbBlockBytes) {
      ssize_t n = ::pread(fd, ziel + gelesen, TbBlockBytes - gelesen, start + off_t(gelesen));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) break;
      gelesen += size_t(n);
    }
    e.valid = uint32_t(gelesen);
    return true;
  }
  if (imExtent >= info->blockCount) {
    e.valid = 0;  // past the decoded size: no value, but the file is sound
    return true;
  }
  if (!DatacompDecode(*info, fd, imExtent, ziel)) return false;
  e.valid = imExtent + 1 == info->blockCount ? info->lastBlockSize : info->blockSize;
  if (e.valid > TbBlockBytes) e.valid = TbBlockBytes;
  return true;
}

int32_t Byte(uint32_t i, uint32_t offset) {
  if (offset >= Kopf(i).valid) return TbKeinWert;
  return int8_t(Bereich(i)[offset]);
}

// A miss: the block into a free entry or the oldest one. The entry, or
// TbKeinEintrag when the block cannot be read.
[[gnu::noinline]] uint32_t Nachladen(TbDescriptor& d, TbCacheEntry** k, int32_t working,
                                     int32_t side, uint32_t block) {
  Cache& c = C();
  uint32_t i = c.frei;
  if (i != TbKeinEintrag) {
    c.frei = Kopf(i).older;
  } else {
    i = c.aeltester;
    AusListe(i);
    AusKette(i);
    Austragen(i);
  }
  TbCacheEntry& e = Kopf(i);
  e.working = working;
  e.side = side;
  e.block = block;
  e.older = e.newer = e.chainNext = e.chainPrev = TbKeinEintrag;
  e.valid = 0;
  if (!Laden(i, d, side, block)) {
    uint32_t extent = (d.flags & TbFlagSplit) ? block / ExtentBloecke : 0;
    if (extent < uint32_t(TbMaxExtents) && d.fileName[side][extent]) {
      // The extent is unregistered from now on; its file goes with it.
      if (TbOpenFile* f = d.file[side][extent]) {
        ::close(f->fd);
        delete f;
        d.file[side][extent] = nullptr;
      }
      std::free(d.fileName[side][extent]);
      d.fileName[side][extent] = nullptr;
    }
    e.working = -1;
    e.older = c.frei;
    c.frei = i;
    return TbKeinEintrag;
  }
  AnListenkopf(i);
  AnKettenkopf(i, k);
  Eintragen(i);
  return i;
}

// The entry holding a block of a record side (the side already 0 for a
// symmetric table, the cache not empty, the chains there), at the head of
// the recency list; TbKeinEintrag when the block cannot be read.
inline uint32_t Finden(TbDescriptor& d, TbCacheEntry** k, int32_t working, int32_t side,
                       uint32_t block) {
  Cache& c = C();
  // Probes in a row mostly fall into the block read last, which heads the
  // recency list already.
  if (c.neuester != TbKeinEintrag) {
    const TbCacheEntry& e = Kopf(c.neuester);
    if (e.block == block && e.working == working && e.side == side) return c.neuester;
  }
  // The order within a chain no longer matters: no hit walks it.
  if (uint32_t i = Suchen(working, side, block); i != TbKeinEintrag) {
    if (c.neuester != i) {
      AusListe(i);
      AnListenkopf(i);
    }
    return i;
  }
  return Nachladen(d, k, working, side, block);
}

int32_t BlockLesen(int32_t working, int32_t side, uint32_t block, uint32_t offset) {
  Cache& c = C();
  if (c.anzahl == 0 || offset >= TbBlockBytes) return TbKeinWert;
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return TbKeinWert;
  TbDescriptor& d = TbDescriptorSets[working];
  if (d.flags & TbFlagSymmetric) side = 0;
  TbCacheEntry** k = d.buckets[side];
  if (!k) return TbKeinWert;
  const uint32_t i = Finden(d, k, working, side, block);
  return i == TbKeinEintrag ? TbKeinWert : Byte(i, offset);
}

}  // namespace

int32_t TbCacheSet(void* buffer, size_t size) {
  Halten h;
  Cache& c = C();
  if (c.anzahl) DateienSchliessen();
  c.anzahl = 0;
  c.puffer = nullptr;
  Leeren();  // no chain may point into a buffer given back
  if (!buffer || size < 32) return 0;
  c.puffer = static_cast<uint8_t*>(buffer);
  size_t e = size / TbCacheEntryBytes;
  c.anzahl = e > 0xFFFFFFFEu ? 0xFFFFFFFEu : uint32_t(e);
  Leeren();
  return 1;
}

void TbCacheReset() {
  Halten h;
  if (C().anzahl) Leeren();
}

uint32_t TbCacheEntryCount() { return C().anzahl; }

void TbCloseAllFiles() {
  Halten h;
  DateienSchliessen();
}

int32_t TbReadBlock(int32_t working, int32_t side, uint32_t block, uint32_t offset) {
  Halten h;
  return BlockLesen(working, side, block, offset);
}

namespace {

// Counted in the calling job's record (tablebase/probefehler); the answer
// stays the no-value mark.
[[gnu::cold, gnu::noinline]] TbValue Fehlgeschlagen(int32_t working) {
  TbProbeFehlgeschlagen(working);
  return TbKeinWert;
}

}  // namespace

TbValue TbProbeTable(int32_t working, int32_t side, uint64_t index) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return Fehlgeschlagen(-1);
  TbDescriptor& d = TbDescriptorSets[working];
  if (d.flags & TbFlagSymmetric) side = 0;
  // A position without an index has no entry: no value, and nothing failed.
  if (index == TbNoIndex) return TbKeinWert;
  if (index >= d.entryCount[side]) return Fehlgeschlagen(working);
  Halten h;
  TbCacheEntry** ketten = d.buckets[side];
  if (C().anzahl == 0 || !ketten) return Fehlgeschlagen(working);
  if (d.flags & TbFlag16Bit) {
    const uint64_t block = index / 4096, offset = (index % 4096) * 2;
    const int32_t lo = BlockLesen(working, side, uint32_t(block), uint32_t(offset));
    const int32_t hi = BlockLesen(working, side, uint32_t(block), uint32_t(offset + 1));
    if (lo == TbKeinWert || hi == TbKeinWert) return Fehlgeschlagen(working);
    const int32_t v = hi * 256 + (lo & 0xFF);
    // Raw values below -32766 no rule gives a meaning.
    return v < -32766 ? Fehlgeschlagen(working) : v;
  }
  // Seven positions of this table whose stored entries are wrong; their
  // true value is known.
  if (working == 36 && side == 1) {
    static constexpr uint64_t Korrektur[] = {56802428, 56811076, 56849992, 56858640,
                                             59592489, 67775659, 71071628};
    for (uint64_t k : Korrektur)
      if (index == k) return -32639;
  }
  const uint32_t i = Finden(d, ketten, working, side, uint32_t(index / TbBlockBytes));
  const uint32_t offset = uint32_t(index % TbBlockBytes);
  // An entry below the count that the file does not hold (cut short after
  // registration) failed as a read does.
  if (i == TbKeinEintrag || offset >= Kopf(i).valid) return Fehlgeschlagen(working);
  return TbWertAusEintrag(int8_t(Bereich(i)[offset]));
}

void TbSperreBenutzen(bool an) { SperreAn().store(an, std::memory_order_relaxed); }

}  // namespace galdrik
