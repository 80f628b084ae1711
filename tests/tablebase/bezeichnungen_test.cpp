// The report labels as a program written against the interface hands them
// over: the library loaded by name, DLL_TBBezSet called through a pointer of
// its 19-label type, the two labels of the PGN game by their own export.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "interface/host.h"
#include "support/datei.h"

namespace galdrik {
namespace {

using BezSetTyp = int32_t (*)(const char*, const char*, const char*, const char*, const char*,
                              const char*, const char*, const char*, const char*, const char*,
                              const char*, const char*, const char*, const char*, const char*,
                              const char*, const char*, const char*, const char*);

const char* const kLabels[19] = {"L1",  "L2",  "L3",  "L4",  "Ohne Wert", "L6",  "L7",
                                 "L8",  "L9",  "L10", "L11", "L12",       "L13", "L14",
                                 "L15", "L16", "L17", "L18", "L19"};

// Junk on the caller's stack right above the arguments it passes: a callee
// that reads more arguments than were passed reads it as pointers.
[[gnu::noinline]] int32_t MitMuellAufDemStapel(BezSetTyp f) {
  volatile unsigned char muell[256];
  for (unsigned char& b : const_cast<unsigned char(&)[256]>(muell)) b = 0x5A;
  const int32_t r =
      f(kLabels[0], kLabels[1], kLabels[2], kLabels[3], kLabels[4], kLabels[5], kLabels[6],
        kLabels[7], kLabels[8], kLabels[9], kLabels[10], kLabels[11], kLabels[12], kLabels[13],
        kLabels[14], kLabels[15], kLabels[16], kLabels[17], kLabels[18]);
  return r + muell[0] - 0x5A;
}

class Bezeichnungen : public test::EngineTest {};

TEST_F(Bezeichnungen, NineteenLabelsThroughTheInterfaceAndTheTwoOfTheGame) {
  ASSERT_EQ(Ruf("DLL_EngineInit"), 0);
  // No table registered: the position has no value, every probe fails.
  lib.operator()<int32_t>("DLL_TBInit", "", -1);
  lib.operator()<int32_t>("DLL_TBCache", 1 << 20);
  ASSERT_EQ(lib.operator()<int32_t>("DLL_FENInput", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1"), 1);

  ASSERT_TRUE(lib.sichtbar("DLL_TBBezSetZusatz"));
  lib.operator()<int32_t>("DLL_TBBezSetZusatz", "Zwanzig", "Einundzwanzig");
  void* p = nullptr;
  {
    // The export as the program binds it: by name, from the library.
    void* h = ::dlopen(GALDRIK_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(h, nullptr);
    p = ::dlsym(h, "DLL_TBBezSet");
    ::dlclose(h);
  }
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(MitMuellAufDemStapel(reinterpret_cast<BezSetTyp>(p)), 0);

  const auto warten = [&] {
    int32_t fortschritt = 0;
    for (int i = 0; i < 3000; ++i) {
      lib.operator()<int32_t>("DLL_TBZugfolgeStatus", &fortschritt);
      if (fortschritt == -1) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  ASSERT_EQ(lib.operator()<int32_t>("DLL_TBZugfolgeStart", 0, 2, 0, 0, 0, 0), 0);
  ASSERT_TRUE(warten());
  EXPECT_EQ(lib.text(lib.operator()<int32_t>("DLL_TBStatGet", 0)), "Ohne Wert");

  // The game of a job whose probes failed names them with label 20, which
  // the 19 labels left as it was.
  ASSERT_EQ(lib.operator()<int32_t>("DLL_TBZugfolgeStart", 0, 2 + 4, 0, 0, 0, 0), 0);
  ASSERT_TRUE(warten());
  const std::string pfad = (ordner / "spiel.pgn").string();
  ASSERT_EQ(lib.operator()<int32_t>("DLL_TBZugfolgePGN", pfad.c_str()), 0);
  const std::string spiel = test::DateiInhalt(pfad);
  EXPECT_NE(spiel.find("{Ohne Wert}"), std::string::npos) << spiel;
  EXPECT_NE(spiel.find(" Zwanzig kqk}"), std::string::npos) << spiel;
}

}  // namespace
}  // namespace galdrik
