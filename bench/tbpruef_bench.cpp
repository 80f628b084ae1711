// galdrik-tbpruef-bench: registration of the generated DTM set with the MD5
// check of its files against the shipped list: without a list (nothing
// checked), at a first start (every file the list names read and its
// digest kept) and at a later start (the kept digests read instead), each
// run several times in turn; the median of each in milliseconds. Files
// beyond the registration's read limit are read at their first use: the
// time to probe one entry of every registered table is shown too.
//
//   galdrik-tbpruef-bench [DTM_DIR [LIST]]
//   galdrik-tbpruef-bench --fuenf DIR   makes DIR/dtm with every five-man
//       table of set 0 as sparse files of their true sizes (every entry a
//       draw) and DIR/egtbdtx7.md5 with their digests, then measures them
#include <fcntl.h>
#include <md5.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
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

}  // namespace

int main(int argc, char** argv) {
  if (werkzeug::HilfeGegeben(
          argc, argv, "[DTM_DIR [LIST]] | --fuenf DIR",
          "Registration of a tablebase folder with the MD5 check: no list, first start, kept "
          "digests."))
    return 0;
  namespace fs = std::filesystem;
  std::string dtm = argc > 1 ? argv[1] : GALDRIK_TB_DTM_DIR;
  std::string liste = argc > 2 ? argv[2] : GALDRIK_MD5_LISTE;
  if (argc > 2 && std::string(argv[1]) == "--fuenf") {
    dtm = (fs::path(argv[2]) / "dtm").string();
    liste = (fs::path(argv[2]) / "egtbdtx7.md5").string();
    if (!fs::exists(liste)) {
      const uint64_t b = FuenfsteinerMachen(dtm, liste);
      if (b == 0) return 1;
      std::printf("made %s: five-man tables of set 0, %.1f GB\n", dtm.c_str(), double(b) / 1e9);
    }
  }
  const fs::path ordner =
      fs::temp_directory_path() / ("galdrik-tbpruef-bench-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const std::string summen = (ordner / "summen.txt").string();
  std::string meldungen;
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
  auto registrieren = [&] {
    TbCorruptFileCountReset();
    maenner = TbInitialise(dtm.c_str(), 0);
    fehlerhaft = TbCorruptFileCount();
  };
  // Once to have the files in the page cache, as a start after the last.
  Konfiguration().md5Pfad = liste;
  registrieren();
  std::vector<double> ohne, erst, behalten;
  for (int runde = 0; runde < 5; ++runde) {
    Konfiguration().md5Pfad = (ordner / "keine.md5").string();
    ohne.push_back(bench::Sekunden(registrieren));
    Konfiguration().md5Pfad = liste;
    fs::remove(summen);
    TbPruefsummenVergessen();
    erst.push_back(bench::Sekunden(registrieren));
    TbPruefsummenVergessen();
    behalten.push_back(bench::Sekunden(registrieren));
  }
  std::printf("registration of %s: %d files, %.1f MB, result %d, %u faulty\n", dtm.c_str(), dateien,
              double(bytes) / 1e6, maenner, fehlerhaft);
  std::printf("  without a list:          %8.2f ms\n", Median(ohne) * 1e3);
  std::printf("  first start (all read):  %8.2f ms (%.0f MB/s)\n", Median(erst) * 1e3,
              double(bytes) / 1e6 / Median(erst));
  std::printf("  digests kept:            %8.2f ms (kept file %.1f kB)\n", Median(behalten) * 1e3,
              double(fs::file_size(summen)) / 1e3);
  // A first start, then one entry of every table: what the registration
  // left to read is read at that first use.
  fs::remove(summen);
  TbPruefsummenVergessen();
  const double registrierung = bench::Sekunden(registrieren);
  std::vector<uint8_t> puffer(size_t(8) << 20);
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
  TbCacheSet(nullptr, 0);
  TbInitialise(nullptr, -1);
  TbReportRedirect({});
  fs::remove_all(ordner);
  return meldungen.empty() ? 0 : 1;
}
