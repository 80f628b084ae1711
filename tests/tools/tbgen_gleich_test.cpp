// The generator's files stay what they were before it was sped up, on one
// thread and on four, and its node values agree with the plain retrograde
// solver of the benchmark (its own moves, un-moves and sweep).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/md5datei.h"
#include "retro_referenz.h"
#include "tbgen/retro.h"
#include "tbgen/tablefile.h"
#include "tools/tbgen_digests.h"

namespace {

// Solves and writes the tables as galdrik-tbgen does; the digests of the
// files written.
std::map<std::string, std::string> Schreiben(const std::vector<std::string>& namen, int threads) {
  const auto ordner =
      std::filesystem::temp_directory_path() /
      ("galdrik-tbgen-gleich-" + std::to_string(::getpid()) + "-" + std::to_string(threads));
  tbgen::Generator g(threads);
  std::map<std::string, std::string> r;
  for (size_t n = 0; n < namen.size(); ++n) {
    EXPECT_TRUE(g.Loesen(namen[n]));
    std::string fehler;
    EXPECT_TRUE(tbgen::TabelleSchreiben(ordner.string(), *g.Finden(namen[n]),
                                        g.Finden(namen[n])->dtm, false, fehler,
                                        tbgen::ProjektOrdnung(), threads))
        << fehler;
    g.Behalten(std::vector<std::string>(namen.begin() + std::ptrdiff_t(n) + 1, namen.end()));
  }
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    galdrik::MD5Digest d{};
    EXPECT_EQ(galdrik::MD5Datei(e.path().string(), d), 0);
    r[e.path().filename().string()] = galdrik::MD5Text(d);
  }
  std::filesystem::remove_all(ordner);
  return r;
}

TEST(TbGenGleich, FilesKeepTheirDigestsOnOneThreadAndOnFour) {
  const std::vector<std::string> drei = {"kpk", "knk", "kbk", "krk", "kqk"};
  std::vector<std::string> vier = drei;
  vier.push_back("kbnk");
  for (const auto& [namen, threads] : {std::pair{drei, 1}, std::pair{vier, 4}}) {
    const auto digests = Schreiben(namen, threads);
    EXPECT_EQ(digests.size(), 2 * namen.size());  // both sides of each
    for (const auto& [datei, md5] : digests)
      EXPECT_EQ(md5, tbgen::test::DtmDigests().at(datei)) << datei << ", " << threads << " threads";
  }
}

TEST(TbGenGleich, NodeValuesEqualThePlainReference) {
  galdrik::bench::RetroReferenz r;
  tbgen::Generator g(4);
  for (const char* name : {"kpk", "knk", "kbk", "krk", "kqk"}) {
    ASSERT_TRUE(r.Loesen(name));
    ASSERT_TRUE(g.Loesen(name));
    EXPECT_EQ(*r.Werte(name), g.Finden(name)->dtm) << name;
  }
}

}  // namespace
