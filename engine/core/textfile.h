// Reading text files line by line, whatever their line ends and encoding:
// a trailing CR is dropped, so CRLF files read as LF files, lines up to a
// generous bound are read whole, and a line that is not valid UTF-8 is taken
// as Windows-1252 and converted, so files from older Windows tools still load.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace galdrik {

bool IstUtf8(std::string_view text);

// The text as UTF-8: unchanged when it already is, else read as Windows-1252.
std::string NachUtf8(std::string_view text);

// The text cut to at most max bytes without splitting a UTF-8 sequence.
std::string_view Utf8Kuerzen(std::string_view text, size_t max);

// The longest line a reader takes: far beyond any line of the files read
// here, and a bound on what a file without line feeds can make it hold.
inline constexpr size_t MaxZeilenLaenge = size_t{1} << 20;

// Opens a regular file for reading: a descriptor (close-on-exec), or -1 for
// a missing file and for a folder, device or pipe, whose reads never end or
// never begin. The open itself never waits: a pipe without a writer is
// refused at once. With groesse, the file's size.
int LeseDeskriptorOeffnen(const char* pfad, uint64_t* groesse = nullptr);

// Reads `bytes` bytes at offset `ab` of an open file, again after a short or
// interrupted read, until all are in or the file ends: the count read, or
// -1 on a read error.
int64_t AllesLesen(int fd, void* ziel, size_t bytes, uint64_t ab);

// The same as a stream ("rb"): nullptr where the descriptor is -1.
std::FILE* LeseDateiOeffnen(const std::string& pfad, uint64_t* groesse = nullptr);

// The last line a Zeilenleser would give of the file open as fd, groesse
// bytes long, without its line end and unconverted. Read from the file's
// end: the read is as long as that line, not as the file. Empty for an
// empty file; nothing for a last line longer than a reader takes or a
// failed read.
std::optional<std::string> LetzteZeileLesen(int fd, uint64_t groesse);

class Zeilenleser {
 public:
  explicit Zeilenleser(const std::string& pfad);
  ~Zeilenleser();
  Zeilenleser(const Zeilenleser&) = delete;
  Zeilenleser& operator=(const Zeilenleser&) = delete;

  // False also for what is not a regular file.
  bool offen() const { return datei_ != nullptr; }

  // The next line without its line end, converted to UTF-8; false at the end
  // of the file, and from then on, after a read error or a line longer than
  // MaxZeilenLaenge. A last line without a line feed is still returned.
  bool lesen(std::string& zeile);

  // Whether reading stopped at an error or an overlong line rather than at
  // the end of the file.
  bool fehler() const { return fehler_; }

 private:
  std::FILE* datei_;
  bool fehler_ = false;
};

}  // namespace galdrik
