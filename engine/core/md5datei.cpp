// File digests through libmd.
#include "core/md5datei.h"

#include <md5.h>

#include <unistd.h>

#include <cerrno>
#include <memory>

#include "core/textfile.h"

namespace galdrik {

int32_t MD5Deskriptor(int fd, MD5Digest& digest, bool (*aufgeben)()) {
  MD5_CTX kontext;
  MD5Init(&kontext);
  constexpr size_t Stueck = size_t(1) << 20;
  const std::unique_ptr<uint8_t[]> puffer(new uint8_t[Stueck]);
  for (uint64_t pos = 0;;) {
    const int64_t n = AllesLesen(fd, puffer.get(), Stueck, pos);
    if (n < 0) return -1;
    MD5Update(&kontext, puffer.get(), size_t(n));
    // A read shorter than a piece marks the end, so a file of exactly two megabytes takes a third
    // read that returns 0 bytes before the loop stops.
    if (size_t(n) < Stueck) break;
    pos += uint64_t(n);
    // Asked only after a full piece, so a file under a megabyte is digested without ever asking.
    if (aufgeben && aufgeben()) return MD5Aufgegeben;
  }
  MD5Final(digest.data(), &kontext);
  return 0;
}

int32_t MD5Datei(const std::string& pfad, MD5Digest& digest) {
  // A device such as /dev/zero would be read for ever; a folder opens but
  // gives a read error.
  const int fd = LeseDeskriptorOeffnen(pfad.c_str());
  if (fd < 0) return -1;
  MD5Digest d;
  const int32_t r = MD5Deskriptor(fd, d);
  ::close(fd);
  // The digest is built in d and copied out only on success, so a failed read leaves the caller's
  // value untouched.
  if (r == 0) digest = d;
  return r;
}

namespace {

// Gives -1 for any character that is not a hex digit, which makes MD5AusText refuse the whole
// text.
int HexWert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool MD5AusText(std::string_view text, MD5Digest& digest) {
  if (text.size() != 32) return false;
  MD5Digest d;
  for (size_t i = 0; i < 16; ++i) {
    const int hoch = HexWert(text[2 * i]), tief = HexWert(text[2 * i + 1]);
    if (hoch < 0 || tief < 0) return false;
    // The first digit of each pair is the high half: "a3" gives 10 * 16 + 3 = 163.
    d[i] = uint8_t(hoch * 16 + tief);
  }
  digest = d;
  return true;
}

std::string MD5Text(const MD5Digest& digest) {
  constexpr char Ziffern[] = "0123456789abcdef";
  std::string text;
  text.reserve(32);
  for (const uint8_t byte : digest) {
    // High nibble first, so byte 163 is written as "a3", the reverse of MD5AusText.
    text.push_back(Ziffern[byte >> 4]);
    text.push_back(Ziffern[byte & 15]);
  }
  return text;
}

}  // namespace galdrik
