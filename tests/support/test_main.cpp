// Test entry: builds the engine's tables and the bitbase once and loads the
// shipped key set, as engine start-up does, before any test runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/board.h"
#include "core/contactmasks.h"
#include "core/evalterms.h"
#include "core/kpk.h"
#include "core/zobrist.h"
#include "leckpruefung.h"
#include "tablebase/tbpruefung.h"

namespace {

class EngineTabellen : public ::testing::Environment {
 public:
  void SetUp() override {
    galdrik::AngriffstabellenInit();
    galdrik::AngriffsmaskenInit();
    ASSERT_EQ(galdrik::HashCodeKeysLaden(GALDRIK_DATA_DIR "/HashCode.key"), 0)
        << "shipped key file missing from " GALDRIK_DATA_DIR;
    ASSERT_EQ(galdrik::BitbaseKBKGenerieren(), 0);
    galdrik::BewertungMaskenInit();
  }
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __lsan_is_turned_off() { return galdrik::test::ohneLeckpruefung ? 1 : 0; }
#endif

int main(int argc, char** argv) {
  // Run by hand, without the environment CTest gives it, a test program
  // still writes below the build tree, in the folder CTest would name.
  const char* daten = std::getenv("XDG_DATA_HOME");
  if (!daten || !*daten) {
    const std::string ordner =
        std::string(GALDRIK_TEST_HOME) + "/" + std::filesystem::path(argv[0]).filename().string();
    std::filesystem::create_directories(ordner);
    ::setenv("XDG_DATA_HOME", ordner.c_str(), 1);
  }
  // CTest runs the test cases of one program side by side, each a process
  // of its own: each keeps the verdicts on table files it registers in a
  // file of its own, removed at its end.
  const std::string summen = std::string(std::getenv("XDG_DATA_HOME")) + "/EGTBPruefsummen." +
                             std::to_string(::getpid()) + ".txt";
  galdrik::TbPruefsummenPfadSetzen(summen);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new EngineTabellen);
  const int ergebnis = RUN_ALL_TESTS();
  std::error_code fehler;
  std::filesystem::remove(summen, fehler);
  return ergebnis;
}
