// galdrik-speedtest-bench: the four timing tests of the program's Tests
// menu, run as the menu runs them, with the figure each reports and how
// long the call took.
//
//   galdrik-speedtest-bench [N]   (default 1: each test is run N times)
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/board.h"
#include "core/evalterms.h"
#include "core/kpk.h"
#include "core/speedtest.h"
#include "core/zobrist.h"
#include "messen.h"
#include "hilfe.h"

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(
          argc, argv, "[TIMES]",
          "The timing tests of the program's test menu, each run TIMES times (default 1)."))
    return 0;
  using namespace galdrik;
  const int mal = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  AngriffstabellenInit();
  if (HashCodeKeysLaden(GALDRIK_DATA_DIR "/HashCode.key") != 0 || BitbaseKBKGenerieren() != 0) {
    std::fprintf(stderr, "start-up failed\n");
    return 1;
  }
  BewertungMaskenInit();

  struct Test {
    const char* name;
    int32_t (*lauf)();
  } const tests[] = {
      {"SpeedTestEval(200000)", [] { return SpeedTestEval(200000); }},
      {"SpeedTestMovegen(50000)", [] { return SpeedTestMovegen(50000); }},
      {"TestZL (ZuglisteErzeugen)", TestZL},
      {"TestLK (flood fill)", TestLK},
  };
  for (int i = 0; i < mal; ++i) {
    for (const Test& t : tests) {
      int32_t figur = 0;
      const double s = bench::Sekunden([&] { figur = t.lauf(); });
      std::printf("%-26s %10d /s reported (call took %.2f s)\n", t.name, figur, s);
    }
  }
  return 0;
}
