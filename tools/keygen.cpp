// galdrik-keygen: draws a new Zobrist key set and writes it as a key file,
// with the key statistics report beside it.
//
//   galdrik-keygen KEYFILE [--seed N] [--log LOGFILE]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/zobrist.h"
#include "hilfe.h"

namespace {

int Gebrauch(const char* name, bool gefragt = false) {
  std::fprintf(galdrik::werkzeug::Ziel(gefragt), "usage: %s KEYFILE [--seed N] [--log LOGFILE]\n",
               name);
  return galdrik::werkzeug::Ende(gefragt);
}

}  // namespace

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGefragt(argc, argv)) return Gebrauch(argv[0], true);
  std::string keyPfad;
  std::string logPfad = "HashLog.txt";
  uint32_t saat = static_cast<uint32_t>(std::time(nullptr));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hatWert = i + 1 < argc;
    if (arg == "--seed" && hatWert) {
      char* ende = nullptr;
      const unsigned long wert = std::strtoul(argv[++i], &ende, 10);
      if (*argv[i] == '\0' || *ende != '\0' || wert > UINT32_MAX) return Gebrauch(argv[0]);
      saat = static_cast<uint32_t>(wert);
    } else if (arg == "--log" && hatWert) {
      logPfad = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      // An option it does not know (or one without its value) is refused,
      // never taken for the name of the key file to write.
      return Gebrauch(argv[0]);
    } else if (keyPfad.empty()) {
      keyPfad = arg;
    } else {
      return Gebrauch(argv[0]);
    }
  }
  if (keyPfad.empty()) return Gebrauch(argv[0]);
  if (galdrik::HashCodeGenerieren(saat, logPfad, keyPfad) != 0) {
    std::fprintf(stderr, "cannot write %s or %s\n", keyPfad.c_str(), logPfad.c_str());
    return 1;
  }
  std::printf("seed %u: keys written to %s, statistics to %s\n", saat, keyPfad.c_str(),
              logPfad.c_str());
  return 0;
}
