// galdrik-epd-bench: the EPD test over suites with fixed limits: each line's
// result word, the lines solved and the total time per suite, and the wall
// time the run took.
//
//   galdrik-epd-bench [SOFT HARD [SUITE.epd ...]]   (default 1 5, the project's suites)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/contactmasks.h"
#include "core/evalterms.h"
#include "core/kpk.h"
#include "core/search.h"
#include "core/tt.h"
#include "core/zobrist.h"
#include "interface/epd.h"
#include "hilfe.h"

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(
          argc, argv, "[SOFT HARD [SUITE.epd ...]]",
          "The EPD test over the project's suites (or those given) with fixed limits in seconds "
          "(default 1 and 5): lines solved and the time it took."))
    return 0;
  using namespace galdrik;
  // Soft and hard limits come from the arguments only when both are given; a single argument is
  // ignored and 1 and 5 apply, and a non-numeric one reads as 0.
  const int32_t weich = argc > 2 ? std::atoi(argv[1]) : 1;
  const int32_t hart = argc > 2 ? std::atoi(argv[2]) : 5;
  std::vector<std::string> suiten;
  for (int i = 3; i < argc; ++i) suiten.emplace_back(argv[i]);
  // The project's two suites are used only when no suite file is named.
  if (suiten.empty()) suiten = {GALDRIK_SUITE_DIR "/matt.epd", GALDRIK_SUITE_DIR "/taktik.epd"};

  AngriffstabellenInit();
  AngriffsmaskenInit();
  // The four start-up steps run in this order, and the first that does not return 0 stops the
  // program with 1.
  if (HashCodeKeysLaden(GALDRIK_DATA_DIR "/HashCode.key") != 0 || BitbaseKBKGenerieren() != 0 ||
      SuchVariablenInit() != 0 || HashAllok(20, 4) != 0) {
    std::fprintf(stderr, "start-up failed\n");
    return 1;
  }
  BewertungMaskenInit();

  // The flag is never set, so every test line runs to its own limits.
  const std::atomic<uint8_t> nieStoppen{0};
  int32_t alleGeloest = 0, alleZeilen = 0;
  for (const std::string& suite : suiten) {
    if (EPDDateiLaden(suite.c_str()) != 0) {
      std::fprintf(stderr, "%s: cannot be read\n", suite.c_str());
      return 1;
    }
    // Wall time is taken around the whole run and printed next to the total the run reports
    // itself.
    const auto start = std::chrono::steady_clock::now();
    const int32_t n = EPDTestLauf(weich, hart, nieStoppen);
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The run's state is read only after EPDTestLauf has returned.
    const EPDTestStand s = EPD().stand();
    std::printf("%s (soft %d s, hard %d s)\n", suite.c_str(), weich, hart);
    // Lines are numbered from 1; each shows the result word stored for it.
    for (int32_t i = 0; i < n; ++i) std::printf("  %3d: %4d\n", i + 1, EPD().ergebnis[i].load());
    std::printf("  solved %d of %d, total %d s, wall %.1f s\n\n", s.geloest, n, s.gesamtZeit,
                sekunden);
    alleGeloest += s.geloest;
    alleZeilen += n;
  }
  // The totals sum the solved lines and the line counts over all suites.
  std::printf("solved %d of %d\n", alleGeloest, alleZeilen);
  // These releases run once, after the last suite.
  EPDDateiFrei();
  HashFrei();
  SuchVariablenFreigeben();
  return 0;
}
