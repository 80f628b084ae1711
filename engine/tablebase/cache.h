// The block cache of the tablebase files: decoded 8192-byte blocks of every
// table and metric set in one caller-supplied buffer with least-recently-used
// replacement, the files opened on demand, and the entry read that turns a
// table entry into a TbValue.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "tablebase/tbkennung.h"

namespace galdrik {

struct TbDecodeInfo;

// TbValue, always from the side to move's view: 0 draw; 32767 no value;
// 32767 - d won in d moves; -32766 + d lost in d moves. 8-bit entries
// convert as TbWertAusEintrag, 16-bit entries are the value itself, where
// raw values below -32766 mean nothing and read as no value.
using TbValue = int32_t;
inline constexpr TbValue TbKeinWert = 32767;

inline constexpr uint32_t TbBlockBytes = 8192;
inline constexpr uint32_t TbCacheAreaBytes = 8228;   // a block plus room for the decoder
inline constexpr uint32_t TbCacheEntryBytes = 8260;  // header plus area

// One header of the cache buffer. Readers find a cached block without the
// cache's lock: they check the key and read the block's bytes between two
// reads of the version, which is odd while the entry changes, and try again
// under the lock when it moved. Everything readers see is atomic; the rest
// belongs to the holder of the lock.
inline constexpr uint32_t TbKeinEintrag = 0xFFFFFFFFu;
inline constexpr uint64_t TbKeinBlock = ~uint64_t{0};
struct TbCacheEntry {
  std::atomic<uint64_t> key{TbKeinBlock};  // working << 33 | side << 32 | block
  std::atomic<uint32_t> version{0};
  std::atomic<uint32_t> valid{0};      // bytes of the block that the file really holds
  std::atomic<uint8_t> referenced{0};  // read since the clock hand last passed
  uint8_t reserved[3] = {};
  uint32_t nextFree = TbKeinEintrag;  // free list, under the lock
  uint32_t unused = 0;
};
static_assert(sizeof(TbCacheEntry) == 32);

// An open table file (one extent): a descriptor read with 64-bit offsets,
// and the identity the file had when it was opened or last read.
struct TbOpenFile {
  int fd;
  TbKennung kennung;
};

// Takes the buffer (owned by the caller, at least size bytes) with
// E = size / 8260 entries. 1 when a buffer of at least 32 bytes was taken,
// 0 otherwise (the cache then has no entries).
int32_t TbCacheSet(void* buffer, size_t size);

// Empties the cache: closes every open table file, frees all entries and
// clears the bucket chains of every record.
void TbCacheReset();

// Number of cache entries (0: no cache, every read answers no value).
uint32_t TbCacheEntryCount();

// Closes every open table file of all records; cached blocks stay valid.
void TbCloseAllFiles();
// A change of the verdict on the file of one record side and extent: its
// open descriptor is closed and every block cached of it dropped, so that
// nothing read of it before the change is given after it.
void TbCacheDateiVergessen(int32_t working, int32_t side, int32_t extent);

// Puts a file into the record side and extent while probes may run: the
// name (allocated with malloc) and block index (compressed files, else
// null) become the record's, the bucket array is the side's unless it has
// one, and what was there before is closed, dropped from the cache and
// kept readable until the next reset.
void TbCacheDateiEinsetzen(int32_t working, int32_t side, int32_t extent, char* name,
                           TbDecodeInfo* info, TbCacheEntry** buckets);

// The entry of a table side at a 64-bit index, as a TbValue. A value that
// no position of the table can have (a win for a bare king, a loss against
// one) and an entry of a file kept from giving values (tablebase/tbdatei)
// fail as a read does. A file whose identity changed since its check, or
// that waits for its check, is checked before the value is read, and the
// probe waits for that check. A cached
// block is read without the cache's lock, so any number of threads probe at
// once; a miss loads the block under the lock.
TbValue TbProbeTable(int32_t working, int32_t side, uint64_t index);

// What a thread's probes carry from one to the next: the cache entry the
// last one hit (a walk over a table stays in one block for a while), the
// clock as last read for the look at the files, and the probes left before
// it is read again. Every thread has its own, found through a thread-local
// variable at every probe; a job that probes without pause keeps one of its
// own and hands it down, which spares that look-up. Only hints: a state
// that starts afresh costs a clock read and a walk of the directory.
struct TbSondenStand {
  uint32_t letzterTreffer = 0;
  int32_t rest = 0;  // probes before the clock is read again
  int64_t uhr = 0;   // TbUhr at the last read
};

// The same with the caller's state (used by one thread at a time). With
// `ohneWertFehlt` an entry that holds no value (32767) fails as a read
// does, counted in the thread's record: for callers that probe positions
// every one of which has a value. A position without an index still has
// no value without a failure.
TbValue TbProbeTable(int32_t working, int32_t side, uint64_t index, TbSondenStand& sonde,
                     bool ohneWertFehlt = false);
// The calling thread's own state, which TbProbeTable without one uses.
TbSondenStand& TbSondenStandFaden();

// The byte at offset 0..8191 of a decoded block as a signed number, or 32767
// when the block cannot be read or the file ends before that byte.
int32_t TbReadBlock(int32_t working, int32_t side, uint32_t block, uint32_t offset);

// TbValue of a raw 8-bit entry: 0 draw, 127 no value, -128 and -127 the
// values of 32640 and -32640, r > 0 32640 + r, r < 0 r - 32640.
inline constexpr auto TbWerteAusEintrag = [] {
  std::array<TbValue, 256> t{};
  for (int r = -128; r < 128; ++r) {
    t[uint8_t(r)] = r == 0      ? 0
                    : r == 127  ? TbKeinWert
                    : r == -128 ? 32640
                    : r == -127 ? -32640
                    : r > 0     ? 32640 + r
                                : r - 32640;
  }
  return t;
}();
inline TbValue TbWertAusEintrag(int8_t r) { return TbWerteAusEintrag[uint8_t(r)]; }

// Set-up and reset (TbCacheSet, TbCacheReset, and the registration that
// calls the reset) must not run while any thread probes: a probe reads the
// buffer without the lock.

}  // namespace galdrik
