// galdrik-tbana-threads-bench: the tablebase analysis on one thread beside
// the same analysis on every core, in one run, as the job runs it (both
// sides to move, criterion 10, warm cache of 64 MB):
// - kqkr and krkp, every placement, repeated until each side of the
//   comparison took at least a second;
// - the five-man class kqrkr with the White king in a1-d1-d4, over table
//   files of the class's true sizes that the benchmark makes itself: sparse
//   (every entry a draw), and the same compressed with our encoder; one run
//   each, from an empty cache.
// Positions examined per second, the speed-up, and the rate per thread as a
// share of the one-thread rate; beside them the rate per second of the
// process's processor time as a share of the one-thread one, which a busy
// machine does not lower; and whether both runs left the same figures.
//
//   galdrik-tbana-threads-bench [--threads N] [DTM_DIR]
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/tbanaschleife.h"
#include "core/board.h"
#include "core/contactmasks.h"
#include "datacompenc.h"
#include "messen.h"
#include "tablebase/cache.h"
#include "tablebase/probe.h"
#include "tablebase/tbinit.h"
#include "tbindex/catalogue.h"
#include "hilfe.h"

extern "C" int32_t DLL_TBCache(int32_t groesse);

using namespace galdrik;

namespace {

constexpr uint64_t Dreieck = 0x080C0E0FULL;  // a1-d1-d4

std::string Last() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

// The class of a table name on every square, the White king on the squares
// of `weissKoenig`; both sides to move.
std::vector<int32_t> Maske(const std::string& name, uint64_t weissKoenig) {
  std::vector<int32_t> m(SuchmaskeLaenge, 0);
  int n = 0, farbe = 0;
  for (char ch : name) {
    const char* arten = " pnbrqk";
    const int typ = int(std::strchr(arten, ch) - arten);
    if (typ == Koenig) ++farbe;
    const int code = farbe == 1 ? typ : -typ;
    m[size_t(MaskeFiguren + n)] = code;
    m[size_t(MaskeBezug + n)] = -1;
    const uint64_t felder = code == Koenig ? weissKoenig : ~0ULL;
    for (int s = 0; s < 64; ++s) m[size_t(MaskeFelder + 64 * n + s)] = (felder >> s & 1) ? 1 : -1;
    for (int g = 0; g < GitterZellen; ++g) m[size_t(MaskeGitter + GitterZellen * n + g)] = -1;
    ++n;
  }
  m[MaskeSeite] = 2;
  m[MaskeVon] = m[MaskeNach] = LoesungFeldBeliebig;
  m[MaskeGewaehlterSlot] = -1;
  return m;
}

double Prozessorsekunden() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

struct Messung {
  double sekunden = 0, prozessor = 0;
  uint64_t positionen = 0;
  int laeufe = 0;
  uint64_t treffer = 0, untersucht = 0;  // of one run
  double Rate() const { return double(positionen) / sekunden; }
  double ProzessorRate() const { return double(positionen) / prozessor; }
};

// Runs of the job's two passes (Black to move, then White) until
// `mindestens` seconds have gone by.
Messung Messen(const std::vector<int32_t>& maske, int threads, double mindestens) {
  static const TBZugangTabellen tb;
  auto z = std::make_unique<TBAnaZustand>();
  std::vector<TBAnaEintrag> puffer(ErgebnisPlaetze);
  z->ergebnisse = puffer.data();
  TBAnaParameterblock block = ParameterblockBauen(maske.data());
  Messung m;
  do {
    int32_t ergebnis = 0;
    const double anfang = Prozessorsekunden();
    m.sekunden += bench::Sekunden([&] {
      TBAnaZaehlerLoeschen(*z);
      for (int8_t seite : {int8_t{0}, int8_t{1}}) {
        block.seite = seite;
        ergebnis += TBAnaSchleife(block, KriteriumAlleMitWert, *z, tb, nullptr, threads);
      }
    });
    if (ergebnis != 0) {
      std::fprintf(stderr, "the analysis answered %d\n", ergebnis);
      std::exit(1);
    }
    m.prozessor += Prozessorsekunden() - anfang;
    m.positionen += z->untersucht.load();
    ++m.laeufe;
  } while (m.sekunden < mindestens);
  m.treffer = z->treffer.load();
  m.untersucht = z->untersucht.load();
  return m;
}

void Zeile(const char* was, const Messung& eins, const Messung& alle, int threads) {
  const double faktor = alle.Rate() / eins.Rate();
  std::printf(
      "%-36s %7.2f M/s (%d x %5.2f s) %7.2f M/s (%d x %5.2f s) %6.2fx %5.2f %5.2f  %s\n", was,
      eins.Rate() / 1e6, eins.laeufe, eins.sekunden / eins.laeufe, alle.Rate() / 1e6, alle.laeufe,
      alle.sekunden / alle.laeufe, faktor, faktor / threads,
      alle.ProzessorRate() / eins.ProzessorRate(),
      eins.treffer == alle.treffer && eins.untersucht == alle.untersucht ? "same" : "DIFFERENT");
  std::fflush(stdout);
}

int32_t KatalogId(const char* name) {
  for (int32_t id = 1; id < TbTableCount; ++id)
    if (std::strcmp(TbCatalogue[id].name, name) == 0) return id;
  return 0;
}

// The sides of a table as sparse files of their true sizes (every entry 0,
// a draw) in `sparsam`, and compressed with our encoder in `gepackt`.
bool FuenfsteinerDateien(const char* name, const std::filesystem::path& sparsam,
                         const std::filesystem::path& gepackt) {
  const int32_t id = KatalogId(name);
  if (id == 0) return false;
  for (int seite = 0; seite < 2; ++seite) {
    const uint64_t n = TbCatalogue[id].entryCount[seite];
    const std::string datei = std::string(name) + (seite == 0 ? ".nbw" : ".nbb");
    const int fd = ::open((sparsam / datei).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::ftruncate(fd, off_t(n)) != 0) return false;
    ::close(fd);
    const std::vector<uint8_t> nullen(n, 0);
    const std::vector<uint8_t> z = datacomp::Compress(nullen.data(), nullen.size());
    std::ofstream(gepackt / (datei + ".emd"), std::ios::binary)
        .write(reinterpret_cast<const char*>(z.data()), std::streamsize(z.size()));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(argc, argv, "[--threads N] [DTM_DIR]",
                                      "The tablebase analysis on one thread beside N (default "
                                      "every core): kqkr and krkp whole, and a five-man class."))
    return 0;
  int threads = int(std::thread::hardware_concurrency());
  std::string dtm = GALDRIK_TB_DTM_DIR;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--threads" && i + 1 < argc)
      threads = std::atoi(argv[++i]);
    else
      dtm = argv[i];
  }
  if (threads < 2) threads = 2;
  AngriffstabellenInit();
  AngriffsmaskenInit();

  const auto ordner = std::filesystem::temp_directory_path() /
                      ("galdrik-tbana-threads-bench-" + std::to_string(::getpid()));
  const auto sparsam = ordner / "sparse", gepackt = ordner / "compressed";
  std::filesystem::create_directories(sparsam);
  std::filesystem::create_directories(gepackt);
  const char* fuenf = "kqrkr";
  const double machen = bench::Sekunden([&] {
    if (!FuenfsteinerDateien(fuenf, sparsam, gepackt)) {
      std::fprintf(stderr, "cannot make the %s files in %s\n", fuenf, ordner.c_str());
      std::exit(1);
    }
  });
  // Set 0: the generated tables and the sparse five-man files; set 1: the
  // compressed five-man files.
  TbInitialise(nullptr, -1);
  const std::string liste = dtm + ";" + sparsam.string();
  if (TbInitialise(liste.c_str(), 0) < 5 || TbInitialise(gepackt.c_str(), 1) < 5) {
    std::fprintf(stderr, "no tables in %s\n", dtm.c_str());
    return 1;
  }
  DLL_TBCache(64 << 20);

  std::printf("tablebase analysis, one thread against %d, positions examined per second\n",
              threads);
  std::printf("%d cores, load average before: %s; the %s files made in %.1f s\n",
              int(std::thread::hardware_concurrency()), Last().c_str(), fuenf, machen);
  std::printf("%-36s %-26s %-26s %7s %5s %5s  %s\n", "", "1 thread", "all threads", "speed-up",
              "/thr", "cpu", "figures");
  for (const char* klasse : {"kqkr", "krkp"}) {
    TBMetrikSetzen(0);
    const std::vector<int32_t> m = Maske(klasse, ~0ULL);
    Messen(m, 1, 0);  // warms the cache
    const Messung eins = Messen(m, 1, 1.0);
    const Messung alle = Messen(m, threads, 1.0);
    Zeile((std::string(klasse) + ", whole class").c_str(), eins, alle, threads);
  }
  for (int32_t metrik : {0, 1}) {
    TBMetrikSetzen(metrik);
    const std::vector<int32_t> m = Maske(fuenf, Dreieck);
    DLL_TBCache(64 << 20);
    const Messung eins = Messen(m, 1, 0);
    DLL_TBCache(64 << 20);
    const Messung alle = Messen(m, threads, 0);
    Zeile(
        (std::string(fuenf) + ", king in a1-d1-d4, " + (metrik ? "compressed" : "sparse")).c_str(),
        eins, alle, threads);
  }
  std::printf("load average after: %s\n", Last().c_str());
  TbInitialise(nullptr, -1);
  std::filesystem::remove_all(ordner);
  return 0;
}
