// How long another export waits for the engine's lock while the automatic
// FEN log (DLL_AutoFENLog) looks for its last line, while its lines are
// counted (DLL_AutoFENAnz) and while the piece-square statistics
// (DLL_Fenograph) read a list, on a FEN log of the given size. Each library
// named runs in a process of its own, so one run compares an older build's
// library with this one:
//
//   galdrik-fenlog-bench [--mb N] [LIBRARY...]   (default: 200 MB, this build's library)
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "hilfe.h"
#include "messen.h"

namespace {

namespace fs = std::filesystem;
using galdrik::bench::Sekunden;

struct Bibliothek {
  void* handle;
  template <typename R = void, typename... A>
  R operator()(const char* name, A... argumente) {
    void* p = ::dlsym(handle, name);
    if (!p) {
      std::fprintf(stderr, "export missing: %s\n", name);
      std::exit(2);
    }
    return reinterpret_cast<R (*)(A...)>(p)(argumente...);
  }
};

// Runs `arbeit` on a thread of its own and meanwhile calls an export that
// takes the engine's lock (DLL_HashParam with the sizes already set) over
// and over: the work's seconds and the longest of those calls.
template <typename F>
std::pair<double, double> Warten(Bibliothek& lib, F&& arbeit) {
  std::atomic<bool> fertig{false};
  double dauer = 0;
  std::thread t([&] {
    dauer = Sekunden(arbeit);
    fertig = true;
  });
  double laengste = 0;
  while (!fertig) {
    laengste = std::max(laengste, Sekunden([&] { lib("DLL_HashParam", 16, 4, 16); }));
  }
  t.join();
  return {dauer, laengste};
}

int Messen(const std::string& pfad, const fs::path& ordner, const fs::path& fenLog) {
  void* handle = ::dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "%s\n", ::dlerror());
    return 1;
  }
  Bibliothek lib{handle};
  const std::string log = (ordner / "Log.txt").string();
  lib("DLL_LogDatei", log.c_str(), fenLog.c_str());
  lib("DLL_HashPfad", GALDRIK_DATA_DIR "/HashCode.key");
  lib("DLL_BuchPfad", GALDRIK_DATA_DIR "/Standard.bk2");
  lib("DLL_HashParam", 16, 4, 16);
  if (lib.operator()<int32_t>("DLL_EngineInit") != 0) {
    std::fprintf(stderr, "%s: engine start failed\n", pfad.c_str());
    return 1;
  }
  const auto groesse = fs::file_size(fenLog);
  const auto [fenLogDauer, fenLogWarten] = Warten(lib, [&] { lib("DLL_AutoFENLog"); });
  int32_t zeilen = 0;
  const auto [anzahlDauer, anzahlWarten] =
      Warten(lib, [&] { zeilen = lib.operator()<int32_t>("DLL_AutoFENAnz"); });
  const std::string aus = (ordner / "fenograph.txt").string();
  int32_t ergebnis = -1;
  const auto [fenographDauer, fenographWarten] = Warten(lib, [&] {
    ergebnis = lib.operator()<int32_t>("DLL_Fenograph", fenLog.c_str(), aus.c_str());
  });
  if (fs::file_size(fenLog) != groesse)
    std::printf("  (the FEN log grew: its last line differed)\n");
  std::printf("%s\n", pfad.c_str());
  std::printf("  DLL_AutoFENLog %8.3f s, another export waited up to %8.3f s\n", fenLogDauer,
              fenLogWarten);
  std::printf("  DLL_AutoFENAnz %8.3f s, another export waited up to %8.3f s (%d lines)\n",
              anzahlDauer, anzahlWarten, zeilen);
  std::printf("  DLL_Fenograph  %8.3f s, another export waited up to %8.3f s (result %d)\n",
              fenographDauer, fenographWarten, ergebnis);
  lib.operator()<int32_t>("DLL_EngineKill");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(
          argc, argv, "[--mb N] [LIBRARY...]",
          "How long another export waits while DLL_AutoFENLog, DLL_AutoFENAnz and DLL_Fenograph\n"
          "read a FEN log of N MB (default 200), for each library named (default: this build's)."))
    return 0;
  size_t mb = 200;
  std::vector<std::string> bibliotheken;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mb") == 0 && i + 1 < argc)
      mb = static_cast<size_t>(std::atol(argv[++i]));
    else
      bibliotheken.emplace_back(argv[i]);
  }
  if (bibliotheken.empty()) bibliotheken.emplace_back(GALDRIK_LIBRARY_PATH);

  const fs::path ordner =
      fs::temp_directory_path() / ("galdrik-fenlog-bench-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const fs::path fenLog = ordner / "autoedit.fen";
  {
    // The initial position's line as the log holds it, over and over, and
    // last: the engine's position after its start, so the log stays as it is.
    const std::string zeile = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0\n";
    std::string block;
    while (block.size() < (1 << 20)) block += zeile;
    std::ofstream aus(fenLog, std::ios::binary);
    for (size_t geschrieben = 0; geschrieben < mb << 20; geschrieben += block.size()) aus << block;
  }
  std::printf("FEN log of %.0f MB\n", static_cast<double>(fs::file_size(fenLog)) / (1 << 20));
  std::fflush(stdout);
  int fehler = 0;
  for (const std::string& pfad : bibliotheken) {
    const pid_t kind = ::fork();
    if (kind == 0) {
      const int r = Messen(pfad, ordner, fenLog);
      std::fflush(stdout);
      std::_Exit(r);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    fehler |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  std::error_code weg;
  fs::remove_all(ordner, weg);
  return fehler;
}
