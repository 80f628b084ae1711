// DATACOMP encoder: picks the 24 distances from the matches a plain hash
// chain finds, parses every block greedily against them, and codes the
// literals and matches of all blocks with one canonical code.
#include "datacompenc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>

#include "core/textfile.h"
#include "tablebase/datacomp.h"

namespace galdrik::datacomp {

namespace {

// Used as the limit that CodeLengths keeps every main code length within, for the one code that
// covers all blocks of a file.
constexpr int MainLimit = 24;  // longest main code; any up to 31 decodes
// The limit for codes A and B of the description; lengths of at most 15 keep the width field
// written there at 4 bits or fewer.
constexpr int MetaLimit = 15;

// Packs bits into bytes, most significant bit first. A byte is appended only when its eighth bit
// arrives, so bits still in acc_ are lost unless Finish is called.
class BitWriter {
 public:
  // Writes the low n bits of value, highest first: Put(5, 3) appends 1, 0, 1. With n of 0 nothing
  // is written, so a token's zero extraBits can be passed unchecked.
  void Put(uint32_t value, int n) {
    for (int i = n - 1; i >= 0; --i) {
      acc_ = uint8_t(acc_ << 1 | ((value >> i) & 1));
      if (++count_ == 8) {
        bytes_.push_back(acc_);
        acc_ = 0;
        count_ = 0;
      }
    }
  }
  // Pads with zero bits to the next byte boundary.
  std::vector<uint8_t>& Finish() {
    // With 3 bits pending, 5 zero bits complete the byte. The returned reference points into this
    // writer, so the writer must outlive the bytes' use.
    if (count_ > 0) Put(0, 8 - count_);
    return bytes_;
  }

 private:
  std::vector<uint8_t> bytes_;
  // Holds the count_ bits, 0 to 7, of the byte being filled.
  uint8_t acc_ = 0;
  int count_ = 0;
};

// Huffman lengths no longer than limit: frequencies are flattened until the
// tree fits. One used symbol gets length 1 (coded with no bits), none
// leaves every length 0.
std::vector<uint8_t> CodeLengths(std::vector<uint64_t> freq, int limit) {
  const int n = int(freq.size());
  std::vector<uint8_t> lengths(n, 0);
  int used = 0;
  for (int s = 0; s < n; ++s)
    if (freq[s] > 0) ++used;
  if (used == 0) return lengths;
  if (used == 1) {
    for (int s = 0; s < n; ++s)
      if (freq[s] > 0) lengths[s] = 1;
    return lengths;
  }
  // Each pass builds a whole Huffman tree from the current frequencies, and only a pass whose
  // deepest used leaf fits the limit returns.
  for (;;) {
    struct Node {
      uint64_t weight;
      int left, right;
    };
    std::vector<Node> nodes;
    using Item = std::pair<uint64_t, int>;
    // A min-heap of (weight, node index): equal weights pop the lower index first, so the same
    // frequencies always give the same lengths.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    std::vector<int> leafOf(n, -1);
    for (int s = 0; s < n; ++s)
      if (freq[s] > 0) {
        leafOf[s] = int(nodes.size());
        queue.push({freq[s], int(nodes.size())});
        nodes.push_back({freq[s], -1, -1});
      }
    while (queue.size() > 1) {
      const auto [wa, a] = queue.top();
      queue.pop();
      const auto [wb, b] = queue.top();
      queue.pop();
      queue.push({wa + wb, int(nodes.size())});
      nodes.push_back({wa + wb, a, b});
    }
    std::vector<int> depth(nodes.size(), 0);
    // Children always have lower indices than their parent, and the root comes last, so one
    // backward pass sets every depth. For example, frequencies {1,1,2,4} give lengths {3,3,2,1}.
    for (int i = int(nodes.size()) - 1; i >= 0; --i)
      if (nodes[i].left >= 0) depth[nodes[i].left] = depth[nodes[i].right] = depth[i] + 1;
    int longest = 0;
    for (int s = 0; s < n; ++s)
      if (leafOf[s] >= 0) longest = std::max(longest, depth[leafOf[s]]);
    if (longest <= limit) {
      for (int s = 0; s < n; ++s)
        if (leafOf[s] >= 0) lengths[s] = uint8_t(depth[leafOf[s]]);
      return lengths;
    }
    // The tree is too deep. Every used frequency is halved but never drops below 1, so no symbol
    // falls out, and the flatter weights give a shallower tree on the next pass.
    for (auto& f : freq)
      if (f > 0) f = std::max<uint64_t>(1, f / 2);
  }
}

// A canonical code: the codes of ascending lengths, symbols of one length
// in ascending order.
struct Code {
  std::vector<uint8_t> length;
  std::vector<uint32_t> bits;
  bool single = false;  // one symbol, coded without bits

  explicit Code(std::vector<uint8_t> l) : length(std::move(l)), bits(length.size(), 0) {
    int count[33] = {};
    int used = 0;
    for (uint8_t x : length)
      if (x) ++count[x], ++used;
    single = used == 1;
    uint32_t next[33] = {};
    // next[len] is the first code of each length: the previous length's first code plus that
    // length's count, shifted left one place. Lengths {3,3,2,1} give next 0, 2, 6, so the symbols
    // get 110, 111, 10 and 0.
    for (uint32_t len = 1, code = 0; len <= 32; ++len) {
      code = (code + uint32_t(count[len - 1])) << 1;
      next[len] = code;
    }
    for (size_t s = 0; s < length.size(); ++s)
      if (length[s]) bits[s] = next[length[s]]++;
  }
  void Put(BitWriter& w, int symbol) const {
    // A single-symbol code writes no bits; the lone used symbol follows from the lengths alone.
    if (!single) w.Put(bits[symbol], length[symbol]);
  }
};

// One coded unit: a literal (symbol below 256) or a match symbol, followed by extraBits bits of
// extra.
struct Token {
  uint16_t symbol;
  uint8_t extraBits;
  uint32_t extra;
};

// Counts the bytes at pos that equal those dist back, stopping at the block end. dist must lie
// between 1 and pos so that reads stay in the block. Overlap is allowed: in "aaaa", pos 1 with
// dist 1 gives 3.
uint32_t MatchLength(const uint8_t* block, uint32_t pos, uint32_t dist, uint32_t len) {
  uint32_t l = 0;
  while (pos + l < len && block[pos + l] == block[pos + l - dist]) ++l;
  return l;
}

// The 24 distances that the matches of a greedy hash-chain parse use most
// (weighted by the bytes they cover), filled up with small unused ones.
std::array<uint32_t, DatacompDistances> ChooseDistances(const uint8_t* data, size_t size,
                                                        uint32_t blockSize) {
  std::vector<uint64_t> weight(blockSize, 0);
  // head maps a 15-bit hash of three bytes to the latest position that has it; prev links each
  // position to the previous one with the same hash.
  std::vector<int32_t> head(1 << 15), prev(blockSize);
  for (size_t start = 0; start < size; start += blockSize) {
    const uint8_t* block = data + start;
    const uint32_t len = uint32_t(std::min<size_t>(blockSize, size - start));
    // The table is cleared for each block, as Parse codes each block on its own, so no chain leads
    // into an earlier block.
    std::fill(head.begin(), head.end(), -1);
    auto hash = [&](uint32_t p) {
      return (uint32_t(block[p]) << 10 ^ uint32_t(block[p + 1]) << 5 ^ block[p + 2]) & 0x7FFF;
    };
    auto insert = [&](uint32_t p) {
      // The hash reads p+2, so the last two positions of a block are never inserted.
      if (p + 3 > len) return;
      const uint32_t h = hash(p);
      prev[p] = head[h];
      head[h] = int32_t(p);
    };
    uint32_t p = 0;
    while (p < len) {
      uint32_t best = 0, bestDist = 0;
      // Distances 1 to 4 are tried directly, nearest first. Only a strictly longer match replaces
      // the best, so ties go to the smaller distance.
      for (uint32_t d = 1; d <= 4 && d <= p; ++d) {
        const uint32_t l = MatchLength(block, p, d, len);
        if (l > best) best = l, bestDist = d;
      }
      if (p + 3 <= len) {
        int32_t cand = head[hash(p)];
        // At most 32 candidates, newest and so nearest first.
        for (int steps = 0; cand >= 0 && steps < 32; ++steps, cand = prev[cand]) {
          const uint32_t d = p - uint32_t(cand);
          const uint32_t l = MatchLength(block, p, d, len);
          if (l > best) best = l, bestDist = d;
        }
      }
      insert(p);
      // Only matches of 3 or more bytes add weight. Their skipped positions still enter the
      // chains, so later matches can point into them.
      if (best >= 3) {
        weight[bestDist] += best;
        for (uint32_t i = 1; i < best; ++i) insert(p + i);
        p += best;
      } else {
        ++p;
      }
    }
  }
  std::vector<uint32_t> order;
  for (uint32_t d = 1; d < blockSize; ++d)
    if (weight[d] > 0) order.push_back(d);
  // Heaviest first; the stable sort keeps equal weights in ascending distance.
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return weight[a] > weight[b]; });
  if (order.size() > DatacompDistances) order.resize(DatacompDistances);
  // With fewer than 24 used distances, the smallest unused ones fill the table, which always ends
  // with 24 distinct entries; the index in it is the rank.
  for (uint32_t d = 1; order.size() < DatacompDistances; ++d)
    if (std::find(order.begin(), order.end(), d) == order.end()) order.push_back(d);
  std::array<uint32_t, DatacompDistances> out{};
  std::copy(order.begin(), order.end(), out.begin());
  return out;
}

Token MatchToken(int distIndex, uint32_t length) {
  // Lengths 2 to 15 take offsets 1 to 14 among the distance's 32 symbols.
  if (length <= 15) return {uint16_t(256 + distIndex * 32 + int(length) - 1), 0, 0};
  // k is the largest value with 2^k+14 ≤ length, and the extra is length-2^k-14 in k bits. A
  // length of 20 gives k=2, offset 16 and extra 2; an 8192-byte match gives k=12 and offset 26.
  int k = 1;
  while ((1u << (k + 1)) + 14 <= length) ++k;
  return {uint16_t(256 + distIndex * 32 + 14 + k), uint8_t(k), length - (1u << k) - 14};
}

std::vector<Token> Parse(const uint8_t* block, uint32_t len,
                         const std::array<uint32_t, DatacompDistances>& dist) {
  std::vector<Token> tokens;
  uint32_t p = 0;
  while (p < len) {
    uint32_t best = 0;
    int bestIndex = 0;
    // Greedy: every chosen distance that stays inside the block is tried, the longest match wins,
    // a tie goes to the lower index, and 2 bytes already make a match.
    for (int i = 0; i < DatacompDistances; ++i) {
      if (dist[i] > p) continue;
      const uint32_t l = MatchLength(block, p, dist[i], len);
      if (l > best) best = l, bestIndex = i;
    }
    if (best >= 2) {
      tokens.push_back(MatchToken(bestIndex, best));
      p += best;
    } else {
      tokens.push_back({block[p], 0, 0});
      ++p;
    }
  }
  return tokens;
}

// The code description: a main code that is not all zero, coded with
// code A (lengths and repeat marks) and code B (repeat counts).
void PutDescription(BitWriter& w, const std::vector<uint8_t>& lengths) {
  // a is a length alone or 32+length for a run; b is the run's code B symbol, and extraBits bits
  // of extra follow it.
  struct Step {
    int a;
    int b;  // -1 without a run
    int extraBits;
    uint32_t extra;
  };
  std::vector<Step> steps;
  for (size_t i = 0; i < lengths.size();) {
    size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == lengths[i]) ++run;
    if (run < 2) {
      steps.push_back({lengths[i], -1, 0, 0});
    } else if (run <= 33) {
      // Runs of 2 to 33 give b = run-2.
      steps.push_back({32 + lengths[i], int(run) - 2, 0, 0});
    } else {
      // For a longer run, k is the largest value with 2^k ≤ run-33: run 40 gives b=34 and extra 3
      // in 2 bits, and run 34 gives b=32 with no extra bits.
      int k = 0;
      while ((size_t(1) << (k + 1)) <= run - 33) ++k;
      steps.push_back({32 + lengths[i], 32 + k, k, uint32_t(run - 33 - (size_t(1) << k))});
    }
    i += run;
  }
  std::vector<uint64_t> fa(64, 0), fb(64, 0);
  for (const auto& s : steps) {
    ++fa[s.a];
    if (s.b >= 0) ++fb[s.b];
  }
  std::vector<uint8_t> meta = CodeLengths(fa, MetaLimit);
  const std::vector<uint8_t> lb = CodeLengths(fb, MetaLimit);
  // meta holds the 64 lengths of code A followed by the 64 of code B, sent as one list.
  meta.insert(meta.end(), lb.begin(), lb.end());
  const Code codeA(std::vector<uint8_t>(meta.begin(), meta.begin() + 64));
  const Code codeB(std::vector<uint8_t>(meta.begin() + 64, meta.end()));

  w.Put(0, 1);  // main code not all zero
  w.Put(0, 1);  // description codes not all zero
  // width is the smallest bit count that exceeds every meta length, and at least 1: a longest
  // length of 15 gives 4.
  int width = 1;
  for (uint8_t l : meta)
    while ((1u << width) <= l) ++width;
  w.Put(uint32_t(width), 5);
  for (size_t i = 0; i < meta.size(); ++i) {
    w.Put(meta[i], width);
    // Each zero is followed by a 4-bit count of further zeros, at most 15, so a run of 20 zeros is
    // sent as 0,15 and then 0,3.
    if (meta[i] == 0) {
      uint32_t zeros = 0;
      while (zeros < 15 && i + 1 + zeros < meta.size() && meta[i + 1 + zeros] == 0) ++zeros;
      w.Put(zeros, 4);
      i += zeros;
    }
  }
  for (const auto& s : steps) {
    codeA.Put(w, s.a);
    if (s.b >= 0) {
      codeB.Put(w, s.b);
      w.Put(s.extra, s.extraBits);
    }
  }
}

// Writes big-endian into bytes that already exist, so out must reach at+4.
void PutBe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (24 - 8 * i));
}

}  // namespace

std::vector<uint8_t> Compress(const uint8_t* data, size_t size, int B) {
  // Input that is empty, or a block size outside 2^5 to 2^16, gives an empty result.
  if (size == 0 || B < 5 || B > 16) return {};
  const uint32_t blockSize = 1u << B;
  // Rounds up: 20000 bytes with B=13 make 3 blocks, the last holding 3616 bytes.
  const uint32_t n = uint32_t((size + blockSize - 1) / blockSize);
  const auto dist = ChooseDistances(data, size, blockSize);

  std::vector<std::vector<Token>> tokens(n);
  std::vector<uint64_t> freq(DatacompSymbols, 0);
  // All blocks are parsed before any coding, because the single main code needs the symbol counts
  // of the whole file.
  for (uint32_t b = 0; b < n; ++b) {
    const size_t start = size_t(b) * blockSize;
    tokens[b] = Parse(data + start, uint32_t(std::min<size_t>(blockSize, size - start)), dist);
    for (const auto& t : tokens[b]) ++freq[t.symbol];
  }
  const std::vector<uint8_t> mainLengths = CodeLengths(freq, MainLimit);
  const Code main(mainLengths);

  std::vector<std::vector<uint8_t>> stored(n);
  uint32_t lastSize = 0;
  for (uint32_t b = 0; b < n; ++b) {
    const size_t start = size_t(b) * blockSize;
    const uint32_t len = uint32_t(std::min<size_t>(blockSize, size - start));
    lastSize = len;
    BitWriter w;
    for (const auto& t : tokens[b]) {
      main.Put(w, t.symbol);
      w.Put(t.extra, t.extraBits);
    }
    std::vector<uint8_t>& coded = w.Finish();
    // A stored size of 0 cannot be written (the field's 0 means 8192), and
    // one equal to the decoded size means a raw block.
    if (coded.empty()) coded.push_back(0);
    // A block that coding does not shrink is stored as its raw bytes.
    if (coded.size() >= len)
      stored[b].assign(data + start, data + start + len);
    else
      stored[b] = std::move(coded);
  }

  BitWriter fields;
  // The stored sizes, then the last block's decoded size, then the 24 distances, each in B bits.
  // The mask turns a full size, 8192 for B=13, into 0.
  for (uint32_t b = 0; b < n; ++b) fields.Put(uint32_t(stored[b].size()) & (blockSize - 1), B);
  fields.Put(lastSize & (blockSize - 1), B);
  for (uint32_t d : dist) fields.Put(d & (blockSize - 1), B);
  BitWriter description;
  PutDescription(description, mainLengths);
  const std::vector<uint8_t>& f = fields.Finish();
  const std::vector<uint8_t>& desc = description.Finish();

  // 80 fixed bytes, two CRCs per block, the fields, the description and a closing CRC. For 3
  // blocks at B=13 the fields hold 28 values of 13 bits, 364 bits, which make 46 bytes.
  const size_t h = 80 + 8 * size_t(n) + f.size() + desc.size() + 4;
  std::vector<uint8_t> out(DatacompBannerPrefix, DatacompBannerPrefix + DatacompBannerPrefixLen);
  out.insert(out.end(), EncoderNotice, EncoderNotice + 31);
  // Bytes after the banner and notice start at zero, so unset ones, such as 68 and 69, stay 0.
  out.resize(h, 0);
  PutBe32(out, 64, uint32_t(h));
  out[70] = uint8_t(B);
  out[71] = DatacompDistances;
  PutBe32(out, 72, n);
  PutBe32(out, 76, DatacompMagic);
  for (uint32_t b = 0; b < n; ++b) {
    const size_t start = size_t(b) * blockSize;
    const size_t len = std::min<size_t>(blockSize, size - start);
    // Per block, the CRC of its decoded bytes, then the CRC of its bytes as stored.
    PutBe32(out, 80 + 8 * b, TbBlockCrc(data + start, len, 0));
    PutBe32(out, 84 + 8 * b, TbBlockCrc(stored[b].data(), stored[b].size(), 0));
  }
  std::copy(f.begin(), f.end(), out.begin() + 80 + 8 * n);
  std::copy(desc.begin(), desc.end(), out.begin() + 80 + 8 * n + f.size());
  // The header CRC covers everything before it, the block CRCs included, so it is written last.
  PutBe32(out, h - 4, TbBlockCrc(out.data(), h - 4, 0));
  // The stored blocks follow the header in block order with no gap.
  for (const auto& s : stored) out.insert(out.end(), s.begin(), s.end());
  return out;
}

namespace {

// A regular file opened for reading, as the library's readers open one: a
// pipe's open would wait for a writer, a device's reads need not end.
int Oeffnen(const std::string& pfad, uint64_t* groesse, std::string& fehler) {
  const int fd = LeseDeskriptorOeffnen(pfad.c_str(), groesse);
  if (fd >= 0) return fd;
  // stat only picks the message: an existing path that is no regular file is named as such, and
  // any other failure reads "cannot open".
  struct stat info {};
  fehler = ::stat(pfad.c_str(), &info) == 0 && !S_ISREG(info.st_mode)
               ? pfad + " is not a regular file"
               : "cannot open " + pfad;
  return -1;
}

}  // namespace

bool Einlesen(const std::string& pfad, std::vector<uint8_t>& bytes, std::string& fehler) {
  uint64_t groesse = 0;
  const int fd = Oeffnen(pfad, &groesse, fehler);
  if (fd < 0) return false;
  // The buffer is sized from the size the opener reports, and a read that returns any other count
  // fails.
  bytes.assign(groesse, 0);
  const bool ok = AllesLesen(fd, bytes.data(), bytes.size(), 0) == int64_t(groesse);
  if (!ok) fehler = "cannot read " + pfad;
  ::close(fd);
  return ok;
}

bool Decompress(const std::string& pfad, std::vector<uint8_t>& out, std::string& fehler) {
  const int fd = Oeffnen(pfad, nullptr, fehler);
  if (fd < 0) return false;
  DatacompFehler grund;
  const auto info = DatacompReadIndex(fd, grund);
  std::unique_ptr<DatacompDecodeBlock> work;
  // A work buffer sized for the file's block size, reused for every block.
  bool ok = info != nullptr && TbAllocDecodeBlock(&work, info->blockSize) == 0;
  if (!info) fehler = std::string("unable to read ") + pfad + " - " + DatacompFehlerText(grund);
  if (ok) {
    // out gets the whole decoded length at once; block b decodes into its own slot at b times
    // blockSize, and the loop stops at the first failing block.
    out.assign(info->DecodedBytes(), 0);
    for (uint32_t b = 0; ok && b < info->blockCount; ++b) {
      // A damaged block may still decode, to wrong bytes: its CRCs tell, as
      // they do for the block cache.
      uint8_t* ziel = out.data() + size_t(b) * info->blockSize;
      ok =
          DatacompDecode(*info, fd, b, ziel, *work) && DatacompBlockPruefen(*info, fd, ziel, *work);
      if (!ok) fehler = "block " + std::to_string(b) + " of " + pfad + " is broken";
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace galdrik::datacomp
