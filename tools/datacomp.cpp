// galdrik-datacomp: makes DATACOMP-compressed test files from raw table
// sides, and decodes them again through the library's own reader.
//
//   galdrik-datacomp IN OUT       compress IN into OUT
//   galdrik-datacomp -d IN OUT    decode IN into OUT
#include <cstdio>
#include <string>
#include <vector>

#include "core/dateischreiber.h"
#include "datacompenc.h"
#include "hilfe.h"

namespace {

// Through the library's writer: whole or not at all, a link's target and
// the file's mode kept.
bool Schreiben(const std::string& pfad, const std::vector<uint8_t>& bytes) {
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
