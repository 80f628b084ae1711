// Line reader and encoding repair.
#include "core/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace galdrik {

bool IstUtf8(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int folge;
    uint32_t wert;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      folge = 1;
      wert = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      folge = 2;
      wert = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      folge = 3;
      wert = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(folge) >= n) return false;
    for (int k = 1; k <= folge; ++k) {
      const unsigned char f = static_cast<unsigned char>(text[i + k]);
      if ((f & 0xC0) != 0x80) return false;
      wert = (wert << 6) | (f & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((folge == 2 && wert < 0x800) || (folge == 3 && wert < 0x10000) || wert > 0x10FFFF ||
        (wert >= 0xD800 && wert <= 0xDFFF))
      return false;
    i += static_cast<size_t>(folge) + 1;
  }
  return true;
}

std::string_view Utf8Kuerzen(std::string_view text, size_t max) {
  if (text.size() <= max) return text;
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

std::string NachUtf8(std::string_view text) {
  if (IstUtf8(text)) return std::string(text);
  // Windows-1252 0x80..0x9F; the unassigned five map to themselves.
  static constexpr char16_t cp1252[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    uint32_t u = c;
    if (c >= 0x80 && c <= 0x9F) u = cp1252[c - 0x80];
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

int LeseDeskriptorOeffnen(const char* pfad, uint64_t* groesse) {
  if (!pfad) return -1;
  // Without O_NONBLOCK the open of a pipe waits for a writer, forever.
  const int fd = ::open(pfad, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  if (groesse) *groesse = static_cast<uint64_t>(info.st_size);
  return fd;
}

std::FILE* LeseDateiOeffnen(const std::string& pfad, uint64_t* groesse) {
  const int fd = LeseDeskriptorOeffnen(pfad.c_str(), groesse);
  if (fd < 0) return nullptr;
  std::FILE* datei = ::fdopen(fd, "rb");
  if (!datei) ::close(fd);
  return datei;
}

Zeilenleser::Zeilenleser(const std::string& pfad) : datei_(LeseDateiOeffnen(pfad)) {}

Zeilenleser::~Zeilenleser() {
  if (datei_) std::fclose(datei_);
}

bool Zeilenleser::lesen(std::string& zeile) {
  zeile.clear();
  if (!datei_ || fehler_) return false;
  bool zeilenende = false;
  for (int c; !zeilenende && (c = getc_unlocked(datei_)) != EOF;) {
    if (zeile.size() > MaxZeilenLaenge) {
      fehler_ = true;
      zeile.clear();
      return false;
    }
    zeile.push_back(static_cast<char>(c));
    zeilenende = c == '\n';
  }
  // A last line without a line feed may have reached one byte past the
  // bound before the end of the file stopped the loop.
  if (std::ferror(datei_) || zeile.size() > MaxZeilenLaenge + (zeilenende ? 1 : 0)) {
    fehler_ = true;
    zeile.clear();
    return false;
  }
  if (zeile.empty() && !zeilenende) return false;
  if (!zeile.empty() && zeile.back() == '\n') zeile.pop_back();
  if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
  if (!IstUtf8(zeile)) zeile = NachUtf8(zeile);
  return true;
}

int64_t AllesLesen(int fd, void* ziel, size_t bytes, uint64_t ab) {
  size_t gelesen = 0;
  while (gelesen < bytes) {
    const ssize_t n =
        ::pread(fd, static_cast<uint8_t*>(ziel) + gelesen, bytes - gelesen, off_t(ab + gelesen));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    gelesen += size_t(n);
  }
  return int64_t(gelesen);
}

std::optional<std::string> LetzteZeileLesen(int fd, uint64_t groesse) {
  std::string ende;  // the file's last bytes
  uint64_t von = groesse;
  size_t block = 4096;
  std::optional<std::string> zeile;
  for (;;) {
    // The line feed that ends the file ends the last line; the one before
    // it begins it.
    const size_t bis = !ende.empty() && ende.back() == '\n' ? ende.size() - 1 : ende.size();
    const size_t lf = bis > 0 ? ende.rfind('\n', bis - 1) : std::string::npos;
    if (lf != std::string::npos || von == 0) {
      const size_t anfang = lf == std::string::npos ? 0 : lf + 1;
      // The blocks double, so the one that finds the line's start may carry
      // far more than a reader takes: the line itself is what is bounded.
      if (bis - anfang > MaxZeilenLaenge) break;
      zeile = ende.substr(anfang, bis - anfang);
      if (!zeile->empty() && zeile->back() == '\r') zeile->pop_back();
      break;
    }
    if (ende.size() > MaxZeilenLaenge) break;
    const size_t n = static_cast<size_t>(std::min<uint64_t>(von, block));
    std::string teil(n, '\0');
    // Read on after a short or interrupted read; a file that ends early fails.
    if (AllesLesen(fd, teil.data(), n, von - n) != static_cast<int64_t>(n)) break;
    von -= n;
    ende.insert(0, teil);
    block *= 2;
  }
  return zeile;
}

}  // namespace galdrik
