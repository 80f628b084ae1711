// galdrik-tbsperre-bench: how long another export waits for the engine's
// lock while a tablebase file check reads files:
//   (a) DLL_TBInit registers a set whose files the MD5 list names but no
//       kept verdict covers, so the registration reads files up to its
//       budget; the files are touched before each round, which makes every
//       kept verdict stale;
//   (b) DLL_TBManagDateiZuordnen hashes one large file, whose digest the
//       list holds for a slot.
// Each round is a process of its own, so its registration is a program's
// first start, with a whole budget. The other export is DLL_SuchParam,
// called over and over on the main thread while the work runs on a thread
// of its own. For each case: the work's median time, and the longest and
// the median of each round's longest wait. The files are sparse (every
// entry a draw) and live in a temporary folder, as does the per-user data
// folder with the kept verdicts; both go at the end.
//
//   galdrik-tbsperre-bench [--set-mb N] [--datei-mb N] [--runden N]
//     (defaults: a set of about 768 MB, a file of 1024 MB, 5 rounds)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "analysis/md5liste.h"
#include "analysis/tbmanagexports.h"
#include "core/dateischreiber.h"
#include "core/md5datei.h"
#include "hilfe.h"
#include "interface/galdrik_exports.h"
#include "messen.h"
#include "tablebase/descriptor.h"

using namespace galdrik;

namespace {

namespace fs = std::filesystem;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

bool SparsDatei(const fs::path& pfad, uint64_t bytes) {
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool gemacht = fd >= 0 && ::ftruncate(fd, off_t(bytes)) == 0;
  if (fd >= 0) ::close(fd);
  if (!gemacht) std::fprintf(stderr, "cannot make %s\n", pfad.c_str());
  return gemacht;
}

// The digest of a file of n zero bytes, made once per size.
bool NullenDigest(const fs::path& ordner, uint64_t n, MD5Digest& digest) {
  const fs::path probe = ordner / "nullen.tmp";
  const bool ok = SparsDatei(probe, n) && MD5Datei(probe.string(), digest) == 0;
  fs::remove(probe);
  return ok;
}

struct Satz {
  std::vector<fs::path> dateien;
  uint64_t bytes = 0;
};

// Five-man tables of set 0 as sparse files of their true sizes, White to
// move first, until at least `ziel` bytes; their digests go into the list.
bool SatzMachen(const fs::path& dtm, uint64_t ziel, std::vector<MD5Digest>& liste, Satz& satz) {
  fs::create_directories(dtm);
  std::vector<std::pair<uint64_t, MD5Digest>> bekannt;
  for (int32_t id = 36; id <= 145 && satz.bytes < ziel; ++id) {
    const TbCatalogueRow& t = TbCatalogue[id];
    for (int seite = 0; seite < 2 && satz.bytes < ziel; ++seite) {
      if (seite == 1 && (t.flags & TbFlagSymmetric)) continue;
      const uint64_t n = t.entryCount[seite] * ((t.flags & TbFlag16Bit) ? 2 : 1);
      const fs::path datei = dtm / (std::string(t.name) + (seite == 0 ? ".nbw" : ".nbb"));
      if (!SparsDatei(datei, n)) return false;
      auto it =
          std::find_if(bekannt.begin(), bekannt.end(), [n](const auto& b) { return b.first == n; });
      if (it == bekannt.end()) {
        MD5Digest d;
        if (!NullenDigest(dtm.parent_path(), n, d)) return false;
        bekannt.emplace_back(n, d);
        it = bekannt.end() - 1;
      }
      liste[size_t(MD5ListeEintragNr(id, seite == 0 ? 1 : 0, 0))] = it->second;
      satz.dateien.push_back(datei);
      satz.bytes += n;
    }
  }
  return true;
}

struct Messung {
  double dauer = 0;
  double laengsteWartezeit = 0;
};

// Runs `arbeit` on a thread of its own and meanwhile calls DLL_SuchParam
// (with the limits it already has) over and over.
template <typename F>
Messung Warten(F&& arbeit) {
  std::atomic<bool> fertig{false};
  Messung m;
  std::thread t([&] {
    m.dauer = bench::Sekunden(arbeit);
    fertig = true;
  });
  double laengste = 0;
  while (!fertig) laengste = std::max(laengste, bench::Sekunden([] { DLL_SuchParam(1, 1, 1); }));
  t.join();
  m.laengsteWartezeit = laengste;
  return m;
}

void Zeigen(const char* was, const std::vector<Messung>& runden) {
  std::vector<double> dauer, warten;
  for (const Messung& m : runden) {
    dauer.push_back(m.dauer);
    warten.push_back(m.laengsteWartezeit);
  }
  std::printf(
      "  %-37s %8.1f ms; DLL_SuchParam waited up to %8.1f ms (median of the rounds %8.1f ms)\n",
      was, Median(dauer) * 1e3, *std::max_element(warten.begin(), warten.end()) * 1e3,
      Median(warten) * 1e3);
}

uint64_t Zahl(const char* text) { return std::strtoull(text, nullptr, 10); }

struct Pfade {
  fs::path ordner, dtm, liste, gross;
};

struct Runde {
  Messung init, zuordnen;
  int32_t maenner = 0;
  uint32_t fehlerhaft = 0;
  int32_t fund = 0;
};

// One round in a child process: the engine started, the set registered and
// the large file assigned, each while DLL_SuchParam is timed; the figures
// come back through a pipe.
bool RundeMessen(const Pfade& p, Runde& ergebnis) {
  int rohr[2];
  if (::pipe(rohr) != 0) return false;
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    Runde r;
    DLL_LogDatei((p.ordner / "Log.txt").c_str(), "");
    DLL_HashPfad(GALDRIK_DATA_DIR "/HashCode.key");
    DLL_BuchPfad(GALDRIK_DATA_DIR "/Standard.bk2");
    DLL_HashParam(16, 4, 16);
    if (DLL_EngineInit() != 0) std::_Exit(1);
    DLL_MD5Pfad(p.liste.c_str());
    DLL_MD5LogPfad((p.ordner / "egtbdtx7.log").c_str());
    r.init = Warten([&] { r.maenner = DLL_TBInit(p.dtm.c_str(), 0); });
    r.fehlerhaft = DLL_TBError();
    int32_t index = 0, seite = 0, slot = 0;
    r.zuordnen =
        Warten([&] { r.fund = DLL_TBManagDateiZuordnen(p.gross.c_str(), &index, &seite, &slot); });
    DLL_TBInit("", -1);
    DLL_EngineKill();
    const bool geschrieben = ::write(rohr[1], &r, sizeof r) == ssize_t(sizeof r);
    std::_Exit(geschrieben ? 0 : 1);
  }
  ::close(rohr[1]);
  const bool gelesen =
      kind > 0 && ::read(rohr[0], &ergebnis, sizeof ergebnis) == ssize_t(sizeof ergebnis);
  ::close(rohr[0]);
  int status = 0;
  if (kind > 0) ::waitpid(kind, &status, 0);
  return gelesen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (werkzeug::HilfeGegeben(
          argc, argv, "[--set-mb N] [--datei-mb N] [--runden N]",
          "How long DLL_SuchParam waits while DLL_TBInit checks a set of N MB (default 768) of\n"
          "unchecked files and while DLL_TBManagDateiZuordnen hashes a file of N MB (default\n"
          "1024); each case N rounds (default 5)."))
    return 0;
  uint64_t setMB = 768, dateiMB = 1024;
  int runden = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--set-mb") == 0)
      setMB = Zahl(argv[i + 1]);
    else if (std::strcmp(argv[i], "--datei-mb") == 0)
      dateiMB = Zahl(argv[i + 1]);
    else if (std::strcmp(argv[i], "--runden") == 0)
      runden = std::max(1, std::atoi(argv[i + 1]));
  }

  const fs::path ordner =
      fs::temp_directory_path() / ("galdrik-tbsperre-bench-" + std::to_string(::getpid()));
  fs::create_directories(ordner / "daten");
  // The kept verdicts and the manager's log go to a data folder of the
  // benchmark's own, never to the user's.
  ::setenv("XDG_DATA_HOME", (ordner / "daten").c_str(), 1);
  int fehler = 0;
  [&] {
    std::vector<MD5Digest> liste(size_t(MD5BlockEintraege), MD5KeinDigest);
    Satz satz;
    const fs::path dtm = ordner / "dtm";
    if (!SatzMachen(dtm, setMB << 20, liste, satz)) {
      fehler = 1;
      return;
    }
    // The large file's digest stands in an extent slot no table of set 0
    // has (the first table's second extent).
    const fs::path gross = ordner / "gross.nbw";
    MD5Digest grossDigest;
    if (!SparsDatei(gross, dateiMB << 20) || MD5Datei(gross.string(), grossDigest) != 0) {
      fehler = 1;
      return;
    }
    liste[size_t(MD5ListeEintragNr(1, 1, 1))] = grossDigest;
    const fs::path listePfad = ordner / "egtbdtx7.md5";
    if (!DateiErsetzen(listePfad.string(),
                       std::string_view(reinterpret_cast<const char*>(liste.data()),
                                        liste.size() * sizeof(MD5Digest)))) {
      std::fprintf(stderr, "cannot write %s\n", listePfad.c_str());
      fehler = 1;
      return;
    }

    std::printf("a set of %zu five-man files, %.0f MB; a file of %.0f MB; %d rounds\n",
                satz.dateien.size(), double(satz.bytes) / (1 << 20), double(dateiMB), runden);
    std::fflush(stdout);
    const Pfade pfade{ordner, dtm, listePfad, gross};
    std::vector<Messung> init, zuordnen;
    Runde r;
    for (int i = 0; i < runden && !fehler; ++i) {
      for (const fs::path& d : satz.dateien) ::utimensat(AT_FDCWD, d.c_str(), nullptr, 0);
      if (!RundeMessen(pfade, r) || r.maenner != 5 || r.fehlerhaft != 0 || r.fund != 1) {
        std::fprintf(stderr,
                     "round %d failed: registration %d with %u faulty files, assignment %d\n", i,
                     r.maenner, r.fehlerhaft, r.fund);
        fehler = 1;
      }
      init.push_back(r.init);
      zuordnen.push_back(r.zuordnen);
    }
    Zeigen("DLL_TBInit (a set unchecked):", init);
    Zeigen("DLL_TBManagDateiZuordnen (one file):", zuordnen);
    std::printf("  (last round: registration answered %d with %u faulty files, assignment %d)\n",
                r.maenner, r.fehlerhaft, r.fund);
  }();
  std::error_code weg;
  fs::remove_all(ordner, weg);
  return fehler;
}
