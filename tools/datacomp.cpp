// galdrik-datacomp: makes DATACOMP-compressed test files from raw table
// sides, and decodes them again through the library's own reader.
//
//   galdrik-datacomp IN OUT       compress IN into OUT
//   galdrik-datacomp -d IN OUT    decode IN into OUT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "core/dateischreiber.h"
#include "datacompenc.h"
#include "hilfe.h"

namespace {

// Through the library's writer: whole or not at all, a link's target and
// the file's mode kept. A character device (/dev/null, to check a file by
// decoding it) is written as it is: it cannot be replaced, and holds nothing
// to keep whole.
bool Schreiben(const std::string& pfad, const std::vector<uint8_t>& bytes) {
  struct stat info {};
  if (::stat(pfad.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) {
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CLOEXEC);
    // Whatever took the device's place since is no device to write so.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
      if (fd >= 0) ::close(fd);
      return false;
    }
    size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      geschrieben += static_cast<size_t>(n);
    }
    return ::close(fd) == 0 && geschrieben == bytes.size();
  }
  galdrik::Dateischreiber datei(pfad, galdrik::Dateischreiber::Art::Ersetzen);
  datei.schreiben(bytes.data(), bytes.size());
  return datei.abschliessen();
}

}  // namespace

int main(int argc, char** argv) {
  const bool hilfe = galdrik::werkzeug::HilfeGefragt(argc, argv);
  const bool decode = argc == 4 && std::string(argv[1]) == "-d";
  // A file name that starts with a dash is an option it does not know.
  bool unbekannt = false;
  for (int i = decode ? 2 : 1; i < argc; ++i) unbekannt |= argv[i][0] == '-';
  if (hilfe || unbekannt || (argc != 3 && !decode)) {
    std::fprintf(galdrik::werkzeug::Ziel(hilfe), "usage: %s IN OUT | -d IN OUT\n", argv[0]);
    return galdrik::werkzeug::Ende(hilfe);
  }
  const std::string in = argv[decode ? 2 : 1];
  const std::string out = argv[decode ? 3 : 2];
  std::vector<uint8_t> ergebnis;
  std::string fehler;
  if (decode) {
    if (!galdrik::datacomp::Decompress(in, ergebnis, fehler)) {
      std::fprintf(stderr, "%s\n", fehler.c_str());
      return 1;
    }
  } else {
    std::vector<uint8_t> roh;
    if (!galdrik::datacomp::Einlesen(in, roh, fehler)) {
      std::fprintf(stderr, "%s\n", fehler.c_str());
      return 1;
    }
    if (roh.empty()) {
      std::fprintf(stderr, "%s is empty\n", in.c_str());
      return 1;
    }
    ergebnis = galdrik::datacomp::Compress(roh.data(), roh.size());
  }
  if (!Schreiben(out, ergebnis)) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
