// galdrik-tbpruef-bench: registration of the generated DTM set with the MD5
// check of its files against the shipped list: without a list (nothing
// checked), at a first start (every file the list names read, as far as a
// start's read limit goes, and its digest kept) and at a later start (the
// kept digests read instead), each run several times in turn; the median
// of each in milliseconds. Each registration is a start of its own, with
// the whole read limit. Files beyond it are read at their first use: the
// time to probe one entry of every registered table is shown too.
//
//   galdrik-tbpruef-bench [--rounds N] [DTM_DIR [LIST]]   (N rounds, 5 unless given)
//   galdrik-tbpruef-bench [--rounds N] --fuenf DIR   makes DIR/dtm with every
//       five-man table of set 0 as sparse files of their true sizes (every
//       entry a draw) and DIR/egtbdtx7.md5 with their digests, then
//       measures them
#include <fcntl.h>
#include <md5.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/dateischreiber.h"
#include "hilfe.h"
#include "interface/config.h"
#include "messen.h"
#include "tablebase/cache.h"
#include "tablebase/corereport.h"
#include "tablebase/descriptor.h"
#include "tablebase/registration.h"
#include "tablebase/tbinit.h"
#include "tablebase/tbpruefung.h"
#include "tablebase/tbpruefvorrat.h"

using namespace galdrik;

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The digest of n zero bytes.
MD5Digest NullenDigest(uint64_t n) {
  static const std::vector<uint8_t> nullen(size_t(1) << 20, 0);
  MD5_CTX k;
  MD5Init(&k);
  for (uint64_t rest = n; rest > 0;) {
    const size_t stueck = size_t(std::min<uint64_t>(rest, nullen.size()));
    MD5Update(&k, nullen.data(), stueck);
    rest -= stueck;
  }
  MD5Digest d;
  MD5Final(d.data(), &k);
  return d;
}

// Every five-man table of set 0 (ids 36..145) as sparse files of their true
// sizes, and the list of their digests; the folder's bytes.
uint64_t FuenfsteinerMachen(const std::filesystem::path& ordner, const std::string& liste) {
  std::filesystem::create_directories(ordner);
  std::vector<MD5Digest> block(TbMD5BlockEintraege, MD5KeinDigest);
  std::map<uint64_t, MD5Digest> digests;
  uint64_t bytes = 0;
  for (int32_t id = 36; id <= 145; ++id) {
    const TbCatalogueRow& t = TbCatalogue[id];
    for (int seite = 0; seite < 2; ++seite) {
      if (seite == 1 && (t.flags & TbFlagSymmetric)) continue;
      const uint64_t n = t.entryCount[seite] * ((t.flags & TbFlag16Bit) ? 2 : 1);
      const std::string datei = std::string(t.name) + (seite == 0 ? ".nbw" : ".nbb");
      const int fd = ::open((ordner / datei).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const bool gemacht = fd >= 0 && ::ftruncate(fd, off_t(n)) == 0;
      if (fd >= 0) ::close(fd);
      if (!gemacht) {
        std::fprintf(stderr, "cannot make %s\n", (ordner / datei).c_str());
        return 0;
      }
      if (!digests.count(n)) digests[n] = NullenDigest(n);
      block[size_t(TbMD5EintragNr(id, seite, 0))] = digests[n];
      bytes += n;
    }
  }
  // Whole or not at all: a later run takes a list that is there as made.
  if (!DateiErsetzen(liste, std::string_view(reinterpret_cast<const char*>(block.data()),
                                             block.size() * sizeof(MD5Digest)))) {
    std::fprintf(stderr, "cannot write %s\n", liste.c_str());
    return 0;
  }
  return bytes;
}

// What the kept file holds: how many files, and their bytes, were read for
// it; none while there is no such file.
struct Behalten {
  size_t dateien = 0;
  uint64_t bytes = 0, groesse = 0;
};
Behalten BehaltenLesen(const std::string& summen) {
  Behalten b;
  std::ifstream f(summen, std::ios::binary);
  if (!f) return b;
  std::ostringstream text;
  text << f.rdbuf();
  b.groesse = text.str().size();
  TbPruefsummen gelesen;
  if (!TbPruefsummenLesen(text.str(), gelesen)) return b;
  b.dateien = gelesen.size();
  for (const auto& [pfad, summe] : gelesen) b.bytes += summe.kennung.groesse;
  return b;
}

// Whatever way a run ends, an exception included, the library lets go of
// the bench's cache buffer and of its message sink, and the bench's folder
// goes. Made after what the library is given, so it runs before they go.
struct Aufraeumen {
  std::filesystem::path ordner;
  ~Aufraeumen() {
    TbCacheSet(nullptr, 0);
    TbInitialise(nullptr, -1);
    TbReportRedirect({});
    // The store's thread may still be writing the kept digests into it.
    TbPruefsummenAbwarten();
    std::error_code fehler;
    std::filesystem::remove_all(ordner, fehler);
  }
};

int Messen(const std::vector<std::string>& argumente) {
  namespace fs = std::filesystem;
  std::vector<std::string> a = argumente;
  int runden = 5;
  if (a.size() >= 2 && a[0] == "--rounds") {
    char* ende = nullptr;
    const long n = std::strtol(a[1].c_str(), &ende, 10);
    if (ende == a[1].c_str() || *ende != '\0' || n < 1 || n > 1000) {
      std::fprintf(stderr, "--rounds takes a number from 1 to 1000, not \"%s\"\n", a[1].c_str());
      return werkzeug::FalscherAufruf;
    }
    runden = int(n);
    a.erase(a.begin(), a.begin() + 2);
  }
  std::string dtm = !a.empty() ? a[0] : GALDRIK_TB_DTM_DIR;
  std::string liste = a.size() > 1 ? a[1] : GALDRIK_MD5_LISTE;
  if (a.size() > 1 && a[0] == "--fuenf") {
    dtm = (fs::path(a[1]) / "dtm").string();
    liste = (fs::path(a[1]) / "egtbdtx7.md5").string();
    if (!fs::exists(liste)) {
      const uint64_t b = FuenfsteinerMachen(dtm, liste);
      if (b == 0) return 1;
      std::printf("made %s: five-man tables of set 0, %.1f GB\n", dtm.c_str(), double(b) / 1e9);
    }
  }
  std::string meldungen;
  std::vector<uint8_t> puffer(size_t(8) << 20);
  const Aufraeumen aufraeumen{fs::temp_directory_path() /
                              ("galdrik-tbpruef-bench-" + std::to_string(::getpid()))};
  const fs::path& ordner = aufraeumen.ordner;
  fs::create_directories(ordner);
  const std::string summen = (ordner / "summen.txt").string();
  TbReportRedirect([&](const std::string& m) { meldungen += m; });
  TbInitialise(nullptr, -1);
  TbPruefsummenPfadSetzen(summen);

  uint64_t bytes = 0;
  int dateien = 0;
  for (const auto& e : fs::directory_iterator(dtm))
    if (e.is_regular_file() && e.path().filename().string()[0] == 'k') {
      bytes += e.file_size();
      ++dateien;
    }
  int32_t maenner = 0;
  uint32_t fehlerhaft = 0;
  // A start: the registrations of a process share one read budget, which
  // one start of the program has whole.
  const uint64_t lesegrenze = TbPruefungLesegrenze();
  auto registrieren = [&] {
    TbPruefungLesegrenzeSetzen(lesegrenze);
    TbCorruptFileCountReset();
    maenner = TbInitialise(dtm.c_str(), 0);
    fehlerhaft = TbCorruptFileCount();
  };
  // Once to have the files in the page cache, as a start after the last.
  Konfiguration().md5Pfad = liste;
  registrieren();
  std::vector<double> ohne, erst, behalten;
  // The fewest files a first start read, and the kept file then.
  Behalten erstGelesen{SIZE_MAX, 0, 0};
  for (int runde = 0; runde < runden; ++runde) {
    Konfiguration().md5Pfad = (ordner / "keine.md5").string();
    ohne.push_back(bench::Sekunden(registrieren));
    Konfiguration().md5Pfad = liste;
    fs::remove(summen);
    TbPruefsummenVergessen();
    erst.push_back(bench::Sekunden(registrieren));
    // Written by the store's own thread, which the start does not wait for.
    TbPruefsummenAbwarten();
    const Behalten b = BehaltenLesen(summen);
    if (b.dateien < erstGelesen.dateien) erstGelesen = b;
    TbPruefsummenVergessen();
    behalten.push_back(bench::Sekunden(registrieren));
  }
  std::printf("registration of %s: %d files, %.1f MB, result %d, %u faulty\n", dtm.c_str(), dateien,
              double(bytes) / 1e6, maenner, fehlerhaft);
  std::printf("  without a list:          %8.2f ms\n", Median(ohne) * 1e3);
  std::printf("  first start:             %8.2f ms (%zu files, %.1f MB read: %.0f MB/s)\n",
              Median(erst) * 1e3, erstGelesen.dateien, double(erstGelesen.bytes) / 1e6,
              double(erstGelesen.bytes) / 1e6 / Median(erst));
  std::printf("  digests kept:            %8.2f ms (kept file %.1f kB)\n", Median(behalten) * 1e3,
              double(erstGelesen.groesse) / 1e3);
  // A first start, then one entry of every table: what the registration
  // left to read is read at that first use.
  fs::remove(summen);
  TbPruefsummenVergessen();
  const double registrierung = bench::Sekunden(registrieren);
  TbCacheSet(puffer.data(), puffer.size());
  int tabellen = 0;
  const double ersteNutzung = bench::Sekunden([&] {
    for (int32_t w = 1; w < TbTableCount; ++w)
      for (int seite = 0; seite < 2; ++seite)
        if (TbRegistered(w, seite, 0)) {
          TbProbeTable(w, seite, 0);
          ++tabellen;
        }
  });
  std::printf("  first start, then first use of %d table sides: %.2f ms + %.2f ms\n", tabellen,
              registrierung * 1e3, ersteNutzung * 1e3);
  if (!meldungen.empty()) std::fprintf(stderr, "%s", meldungen.c_str());
  return meldungen.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (werkzeug::HilfeGegeben(
          argc, argv, "[--rounds N] [DTM_DIR [LIST]] | [--rounds N] --fuenf DIR",
          "Registration of a tablebase folder with the MD5 check: no list, first start, kept "
          "digests."))
    return 0;
  try {
    return Messen(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "galdrik-tbpruef-bench: %s\n", e.what());
    return 1;
  }
}
