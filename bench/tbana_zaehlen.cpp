// galdrik-tbana-zaehlen: one whole-class analysis through the library's
// exports, as the program runs it: the tables of DIR registered as metric
// set 0 with a cache of 64 MB, one thread, both sides to move, criterion 10
// (every position with a value), every man on every square. Prints the
// run's result and figures, so that two libraries can be compared on the
// same run; made to run under valgrind (bench/tbana_cachegrind.sh), where
// what counts is the instructions, not the time.
//
//   galdrik-tbana-zaehlen [--bibliothek LIB] [--threads N] [DIR [TABLE]]
//     (LIB the engine library, default the build's; DIR the table folder,
//      default the generated DTM set; TABLE the class, default kqkr)
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "analysis/parameterblock.h"
#include "core/board.h"
#include "hilfe.h"

namespace {

using namespace galdrik;

struct Bibliothek {
  void* handle = nullptr;
  template <typename F>
  F* Export(const char* name) {
    void* p = ::dlsym(handle, name);
    if (!p) {
      std::fprintf(stderr, "export missing: %s\n", name);
      std::exit(1);
    }
    return reinterpret_cast<F*>(p);
  }
};

// The class of a table name ("kqkr"), every man on every square (pawns on
// ranks 2 to 7), both sides to move, any solution move.
bool Maske(const std::string& name, std::vector<int32_t>& m) {
  m.assign(SuchmaskeLaenge, 0);
  int n = 0, farbe = 0;
  for (char ch : name) {
    const char* arten = " pnbrqk";
    const char* p = ch ? std::strchr(arten, ch) : nullptr;
    if (!p || p == arten || n == 6) return false;
    const int typ = int(p - arten);
    if (typ == Koenig) ++farbe;
    const int code = farbe == 1 ? typ : -typ;
    m[size_t(MaskeFiguren + n)] = code;
    m[size_t(MaskeBezug + n)] = -1;
    for (int s = 0; s < 64; ++s)
      m[size_t(MaskeFelder + 64 * n + s)] = typ == Bauer && (s < 8 || s >= 56) ? -1 : 1;
    for (int g = 0; g < GitterZellen; ++g) m[size_t(MaskeGitter + GitterZellen * n + g)] = -1;
    ++n;
  }
  if (farbe != 2 || name[0] != 'k') return false;
  m[MaskeSeite] = 2;
  m[MaskeVon] = m[MaskeNach] = LoesungFeldBeliebig;
  m[MaskeGewaehlterSlot] = -1;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(
          argc, argv, "[--bibliothek LIB] [--threads N] [DIR [TABLE]]",
          "One whole-class analysis (default kqkr, one thread) through the exports of LIB on the "
          "tables in DIR, with its figures; run it under valgrind with bench/tbana_cachegrind.sh."))
    return 0;
  std::string bibliothek = GALDRIK_LIBRARY_PATH, ordner = GALDRIK_TB_DTM_DIR, tabelle = "kqkr";
  int32_t threads = 1;
  std::vector<std::string> frei;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--bibliothek" && i + 1 < argc) {
      bibliothek = argv[++i];
    } else if (a == "--threads" && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (a.starts_with("-")) {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return galdrik::werkzeug::FalscherAufruf;
    } else {
      frei.push_back(a);
    }
  }
  if (frei.size() > 2) {
    std::fprintf(stderr, "too many arguments\n");
    return galdrik::werkzeug::FalscherAufruf;
  }
  if (frei.size() > 0) ordner = frei[0];
  if (frei.size() > 1) tabelle = frei[1];
  std::vector<int32_t> maske;
  if (!Maske(tabelle, maske)) {
    std::fprintf(stderr, "not a table name: %s\n", tabelle.c_str());
    return galdrik::werkzeug::FalscherAufruf;
  }

  Bibliothek lib{::dlopen(bibliothek.c_str(), RTLD_NOW | RTLD_LOCAL)};
  if (!lib.handle) {
    std::fprintf(stderr, "%s\n", ::dlerror());
    return 1;
  }
  const auto cache = lib.Export<int32_t(int32_t)>("DLL_TBCache");
  const auto init = lib.Export<int32_t(const char*, int32_t)>("DLL_TBInit");
  const auto metrik = lib.Export<int32_t(int32_t)>("DLL_TBMetrik");
  const auto prep = lib.Export<int32_t()>("DLL_TBAnaPrep");
  const auto post = lib.Export<int32_t()>("DLL_TBAnaPost");
  const auto anzahlThreads = lib.Export<int32_t(int32_t)>("DLL_TBAnaThreads");
  const auto setPos = lib.Export<void(const int32_t*, int32_t)>("DLL_TBAnaSetPos");
  const auto start = lib.Export<int32_t()>("DLL_TBAnaStart");
  const auto status = lib.Export<int32_t()>("DLL_TBAnaStatus");
  const auto ergebnis = lib.Export<int32_t(uint64_t*)>("DLL_TBAnaErgebnis");
  const auto statistik =
      lib.Export<void(uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*,
                      uint64_t*, double*, double*)>("DLL_TBAnaStatistik1");

  if (cache(64 << 20) != 0) {
    std::fprintf(stderr, "no cache of 64 MB\n");
    return 1;
  }
  const int32_t maenner = init(ordner.c_str(), 0);  // the most men of a table registered
  if (maenner <= 0 || metrik(0) != 0 || prep() != 0) {
    std::fprintf(stderr, "%s: no tables registered\n", ordner.c_str());
    return 1;
  }
  const int32_t genommen = anzahlThreads(threads);
  setPos(maske.data(), KriteriumAlleMitWert);
  if (start() != 0) {
    std::fprintf(stderr, "the analysis did not start\n");
    return 1;
  }
  // Looked at seldom: under valgrind every look costs instructions too.
  while (status() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  uint64_t anzahl = 0;
  const int32_t e = ergebnis(&anzahl);
  uint64_t treffer = 0, wG = 0, wV = 0, wR = 0, sV = 0, sG = 0, sR = 0, untersucht = 0;
  double sekunden = 0, rate = 0;
  statistik(&treffer, &wG, &wV, &wR, &sV, &sG, &sR, &untersucht, &sekunden, &rate);
  std::printf("%s (tables of up to %d men), %d thread(s): result %d, %llu records\n",
              tabelle.c_str(), maenner, genommen, e, static_cast<unsigned long long>(anzahl));
  std::printf(
      "examined %llu, hits %llu; White to move won %llu lost %llu drawn %llu; Black to move lost "
      "%llu won %llu drawn %llu\n",
      static_cast<unsigned long long>(untersucht), static_cast<unsigned long long>(treffer),
      static_cast<unsigned long long>(wG), static_cast<unsigned long long>(wV),
      static_cast<unsigned long long>(wR), static_cast<unsigned long long>(sV),
      static_cast<unsigned long long>(sG), static_cast<unsigned long long>(sR));
  std::printf("%.2f s, %.0f positions/s\n", sekunden, rate);
  post();
  return e == 0 ? 0 : 1;
}
