// The table statistics text against a histogram counted straight from the
// bytes of the generated table files (entry 0 draw, 127 no value, 127 - d a
// win in d, d - 126 a loss in d), in DTM and DTC.
#include "analysis/tbtbsgen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/tbtabellen.h"
#include "tablebase/cache.h"
#include "tablebase/probe.h"
#include "tablebase/tbinit.h"
#include "support/datei.h"
#include "tablebase/trie.h"

namespace galdrik::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, because
// the stream iterator starts already at its end.
std::string Lesen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The expected lines of one side from its file's bytes.
std::string SeiteErwartet(const std::string& seite, const std::string& bytes) {
  // std::map keeps the distances in ascending order, so the expected text lists "won in" and "lost
  // in" lines from the shortest distance up, matching the statistics file.
  std::map<int, uint64_t> gewonnen, verloren;
  uint64_t remis = 0, defekt = 0;
  for (char c : bytes) {
    // The cast through int8_t makes bytes above 127 negative. For example, byte 125 counts as won
    // in 2 (127 - 125), and byte -120 counts as lost in 6 (-120 + 126).
    const int r = static_cast<int8_t>(c);
    if (r == 0)
      ++remis;
    else if (r == 127)
      ++defekt;
    else if (r > 0)
      ++gewonnen[127 - r];
    else
      ++verloren[r + 126];
  }
  std::ostringstream o;
  // The line order per side is: all wins, then draw, then all losses, then broken. The test
  // compares the output against exactly this layout.
  for (auto [n, k] : gewonnen) o << seite << " won in " << n << ": " << k << "\n";
  o << seite << " draw: " << remis << "\n";
  for (auto [n, k] : verloren) o << seite << " lost in " << n << ": " << k << "\n";
  o << seite << " broken: " << defekt << "\n";
  return o.str();
}

class TBSGen : public ::testing::Test {
 protected:
  // The tables are registered again only when set 0 or set 1 no longer comes from the expected
  // folder. The buffer is static, so the memory handed to TbCacheSet stays alive after SetUp
  // returns.
  void SetUp() override {
#if defined(GALDRIK_TB_DTM_DIR) && defined(GALDRIK_TB_DTC_DIR)
    // Again whenever another test has changed the registration.
    static std::vector<uint8_t> puffer(std::size_t{8} << 20);
    if (!test::SatzAusOrdner(0, GALDRIK_TB_DTM_DIR) ||
        !test::SatzAusOrdner(1, GALDRIK_TB_DTC_DIR)) {
      // The reset with nullptr and -1 comes first, so both sets are then registered from scratch
      // before the cache is attached.
      TbInitialise(nullptr, -1);
      TbInitialise(GALDRIK_TB_DTM_DIR, 0);
      TbInitialise(GALDRIK_TB_DTC_DIR, 1);
      TbCacheSet(puffer.data(), puffer.size());
    }
    verzeichnis[0] = GALDRIK_TB_DTM_DIR;
    verzeichnis[1] = GALDRIK_TB_DTC_DIR;
#else
    // GTEST_SKIP returns from SetUp here, so ordner stays empty. TearDown's remove_all then gets
    // an empty path, and its error is absorbed by ec.
    GTEST_SKIP() << "built without the generated tables";
#endif
    // The process id in the folder name keeps test processes running at the same time from sharing
    // one output folder.
    ordner = fs::temp_directory_path() / ("galdrik_tbsgen_" + std::to_string(::getpid()));
    fs::create_directories(ordner);
  }
  void TearDown() override {
    // The cases switch to metric 1, so the metric is set back to 0 for the tests that follow.
    TBMetrikSetzen(0);
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }

  fs::path verzeichnis[2];
  fs::path ordner;
};

TEST_F(TBSGen, GleichDemHistogrammDerTabellendatei) {
  struct Fall {
    const char* name;   // the name asked for
    const char* datei;  // the stored table
    int32_t metrik;
    bool umgekehrt;
  };
  // The last two cases ask for the colour-swapped name. "krkq" is answered from the stored kqkr
  // table and "kkq" from kqk, so the expected text swaps the two files' sides.
  const Fall faelle[] = {
      {"kqk", "kqk", 0, false},   {"kqkr", "kqkr", 0, false}, {"kqk", "kqk", 1, false},
      {"kqkr", "kqkr", 1, false}, {"krkq", "kqkr", 1, true},  {"kkq", "kqk", 0, true},
  };
  int gelaufen = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.name << " metric " << f.metrik);
    // Metric 0 reads from the DTM folder and every other metric from the DTC folder.
    const fs::path stamm = verzeichnis[f.metrik == 0 ? 0 : 1] / f.datei;
    const fs::path wtm = stamm.string() + ".nbw", btm = stamm.string() + ".nbb";
    // A case whose two side files were not generated is passed over. Only the cases that ran are
    // counted in gelaufen.
    if (!fs::exists(wtm) || !fs::exists(btm)) continue;
    ++gelaufen;
    TBMetrikSetzen(f.metrik);
    const fs::path aus = ordner / "tbs.txt";
    ASSERT_EQ(DLL_TBTBSGen(f.name, aus.c_str()), 0);
    const std::string w = Lesen(wtm), b = Lesen(btm);
    // A reversed name puts the stored table's Black on move as "wtm".
    const std::string soll = f.umgekehrt ? SeiteErwartet("wtm", b) + SeiteErwartet("btm", w)
                                         : SeiteErwartet("wtm", w) + SeiteErwartet("btm", b);
    EXPECT_EQ(Lesen(aus), soll);
    // The output must be complete and no temporary file may be left next to it.
    EXPECT_EQ(test::TempReste(aus.parent_path()), 0);
  }
  // The test is skipped rather than passed when not one case found its tables.
  if (gelaufen == 0) GTEST_SKIP() << "no table generated";
}

// Unknown or malformed names give -2 and still leave an empty output file. An output path that
// cannot be written gives -1.
TEST_F(TBSGen, FehlerfaelleMitErgebniscode) {
  const fs::path aus = ordner / "leer.txt";
  for (const char* name : {"kxyzk", "kqqqqk", "", "k"}) {
    SCOPED_TRACE(name);
    fs::remove(aus);
    // remove runs first on each pass, so the exists check proves this very call created the empty
    // file.
    EXPECT_EQ(DLL_TBTBSGen(name, aus.c_str()), -2);
    ASSERT_TRUE(fs::exists(aus));
    EXPECT_EQ(fs::file_size(aus), 0u);
  }
  EXPECT_EQ(DLL_TBTBSGen(nullptr, aus.c_str()), -2);
  EXPECT_EQ(DLL_TBTBSGen("kqk", (ordner / "fehlt" / "x.txt").c_str()), -1);
  EXPECT_EQ(DLL_TBTBSGen("kqk", nullptr), -1);
  EXPECT_EQ(DLL_TBTBSGen("kqk", ""), -1);
}

}  // namespace
}  // namespace galdrik::test
