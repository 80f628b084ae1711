// galdrik-tbpruef-bench: registration of the generated DTM set with the MD5
// check of its files against the shipped list: without a list (nothing
// checked), at a first start (every file the list names read and its
// digest kept) and at a later start (the kept digests read instead), each
// run several times in turn; the median of each in milliseconds.
//
//   galdrik-tbpruef-bench [DTM_DIR [LIST]]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hilfe.h"
#include "interface/config.h"
#include "messen.h"
#include "tablebase/corereport.h"
#include "tablebase/registration.h"
#include "tablebase/tbinit.h"
#include "tablebase/tbpruefung.h"

using namespace galdrik;

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (werkzeug::HilfeGegeben(
          argc, argv, "[DTM_DIR [LIST]]",
          "Registration of a tablebase folder with the MD5 check: no list, first start, kept "
          "digests."))
    return 0;
  namespace fs = std::filesystem;
  const std::string dtm = argc > 1 ? argv[1] : GALDRIK_TB_DTM_DIR;
  const std::string liste = argc > 2 ? argv[2] : GALDRIK_MD5_LISTE;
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
  TbInitialise(nullptr, -1);
  TbReportRedirect({});
  fs::remove_all(ordner);
  return meldungen.empty() ? 0 : 1;
}
