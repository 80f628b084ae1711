// The material-count trie. Nodes live in one pool of 32-bit integers, each
// [n, slot 0 .. slot n]; on levels 1 to 9 a slot holds the pool position of
// its child node, on level 10 the signed table id.
#include "tablebase/trie.h"

#include <pthread.h>

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "tbindex/catalogue.h"
#include "tbindex/indexscheme.h"

namespace galdrik {

namespace {

constexpr int kBudget = 4;
constexpr int kLevels = 10;

std::vector<int32_t> gPool;
int32_t gRoot = -1;

// The count vectors of one colour within the budget, numbered by key; -1
// for a key over it.
constexpr int kColourKeys = 3125;
constexpr int kColourVectors = 126;
constexpr auto kColourRank = [] {
  std::array<int16_t, kColourKeys> rank{};
  int16_t next = 0;
  for (int key = 0; key < kColourKeys; ++key) {
    int sum = 0;
    for (int k = key; k; k /= 5) sum += k % 5;
    rank[key] = sum <= kBudget ? next++ : int16_t{-1};
  }
  return rank;
}();
static_assert(kColourRank[kColourKeys - 1] < 0 && kColourRank[4 * 625] == kColourVectors - 1);
// Pool position + 1 of the leaf of each pair of colour vectors; 0 for a
// pair over the budget or before the trie is built.
int32_t gLeafOfPair[kColourVectors][kColourVectors];
std::once_flag gTrieBuilt;
std::once_flag gTablesBuilt;

// A node accepting counts 0..n, whose slots reach depth more levels down.
int32_t AllocCountsTrie(int32_t n, int32_t depth) {
  const auto at = static_cast<int32_t>(gPool.size());
  gPool.resize(gPool.size() + static_cast<size_t>(n) + 2, 0);
  gPool[at] = n;
  if (depth > 0) {
    for (int32_t i = 0; i <= n; ++i) {
      const int32_t child = AllocCountsTrie(n - i, depth - 1);
      gPool[at + 1 + i] = child;
    }
  }
  return at;
}

// A leaf's table id: registration writes it while probes read it.
inline std::atomic_ref<int32_t> Blatt(int32_t leaf) {
  return std::atomic_ref<int32_t>(gPool[size_t(leaf)]);
}

// Pool position of the leaf for these counts, or -1 when they do not fit.
int32_t Leaf(const int32_t counts[kLevels]) {
  if (gRoot < 0) return -1;
  int32_t node = gRoot;
  for (int level = 0; level < kLevels; ++level) {
    const int32_t c = counts[level];
    if (c < 0 || c > gPool[node]) return -1;
    if (level == kLevels - 1) return node + 1 + c;
    node = gPool[node + 1 + c];
  }
  return -1;
}

}  // namespace

void TbBuildTrie() {
  std::call_once(gTrieBuilt, [] {
    gPool.reserve(1 << 16);
    // The root takes the white pawns; each slot c leaves 4 - c for the
    // other nine counts.
    gPool.resize(kBudget + 2, 0);
    gPool[0] = kBudget;
    for (int32_t c = 0; c <= kBudget; ++c) {
      const int32_t child = AllocCountsTrie(kBudget - c, kLevels - 2);
      gPool[1 + c] = child;
    }
    gRoot = 0;
    int keys[kColourVectors];
    for (int key = 0; key < kColourKeys; ++key) {
      if (kColourRank[key] >= 0) keys[kColourRank[key]] = key;
    }
    for (int w = 0; w < kColourVectors; ++w) {
      for (int b = 0; b < kColourVectors; ++b) {
        int32_t counts[kLevels];
        for (int k = 0, x = keys[w], y = keys[b]; k < 5; ++k, x /= 5, y /= 5) {
          counts[k] = x % 5;
          counts[5 + k] = y % 5;
        }
        gLeafOfPair[w][b] = Leaf(counts) + 1;
      }
    }
  });
}

namespace {

std::atomic<bool> gTablesBegun{false};

// A fork waits for a build another thread has begun (a millisecond, once
// per process): a child that found it half done would build again over
// tables caught in the middle of a change.
void BeforeFork() {
  if (gTablesBegun.load(std::memory_order_acquire)) TbBuildRunTimeTables();
}

[[maybe_unused]] const int gForkHandler = ::pthread_atfork(BeforeFork, nullptr, nullptr);

}  // namespace

void TbBuildRunTimeTables() {
  gTablesBegun.store(true, std::memory_order_release);
  std::call_once(gTablesBuilt, [] {
    TbBuildIndexTables();
    TbBuildTrie();
  });
}

int32_t TbFindByCounters(const int32_t counts[10]) {
  if (!counts) return 0;
  const int32_t leaf = Leaf(counts);
  return leaf < 0 ? 0 : Blatt(leaf).load(std::memory_order_relaxed);
}

int32_t TbFindByKeys(int32_t white, int32_t black) {
  if (white < 0 || white >= kColourKeys || black < 0 || black >= kColourKeys) return 0;
  const int rw = kColourRank[white], rb = kColourRank[black];
  if (rw < 0 || rb < 0) return 0;
  const int32_t leaf = gLeafOfPair[rw][rb] - 1;
  return leaf < 0 ? 0 : Blatt(leaf).load(std::memory_order_relaxed);
}

const char* TbCountPieces(int32_t counts[5], const char* text) {
  for (int i = 0; i < 5; ++i) counts[i] = 0;
  if (!text) return text;
  for (; *text && *text != 'k'; ++text) {
    switch (*text) {
      case 'n':
        ++counts[1];
        break;
      case 'b':
        ++counts[2];
        break;
      case 'r':
        ++counts[3];
        break;
      case 'q':
        ++counts[4];
        break;
      default:
        ++counts[0];
        break;
    }
  }
  return text;
}

int32_t TbFindByName(const char* name) {
  if (!name || !*name) return 0;
  int32_t counts[10];
  const char* at = TbCountPieces(counts, name + 1);
  if (*at == 'k') ++at;
  TbCountPieces(counts + 5, at);
  return TbFindByCounters(counts);
}

bool TbTrieRegister(int32_t id) {
  if (id <= 0 || id >= TbTableCount || gRoot < 0) return false;
  const TbCatalogueRow& row = TbCatalogue[id];
  int32_t direct[10], reversed[10];
  const char* at = TbCountPieces(direct, row.name + 1);
  if (*at == 'k') ++at;
  TbCountPieces(direct + 5, at);
  for (int i = 0; i < 5; ++i) {
    reversed[i] = direct[5 + i];
    reversed[5 + i] = direct[i];
  }
  const int32_t leaf = Leaf(direct);
  const int32_t mirrored = (row.flags & TbFlagSymmetric) ? leaf : Leaf(reversed);
  if (leaf < 0 || mirrored < 0) return false;
  // Equal counts on both sides without the symmetric flag (kpkp): the
  // position is read with its own colours, never overwritten by -id.
  if (mirrored != leaf) Blatt(mirrored).store(-id, std::memory_order_relaxed);
  Blatt(leaf).store(id, std::memory_order_relaxed);
  return true;
}

}  // namespace galdrik
