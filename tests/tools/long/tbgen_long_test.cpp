// Tablebase generator, four-man tables: published longest wins. Minutes
// on a busy machine: label long.
#include <gtest/gtest.h>

#include <thread>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/md5datei.h"
#include "retro_referenz.h"
#include "tbgen/retro.h"
#include "tbgen/tablefile.h"
#include "tools/tbgen_digests.h"

namespace {

TEST(TbGenLang, FourManLongestWins) {
  tbgen::Generator g(int(std::thread::hardware_concurrency()));
  const std::pair<const char*, int> faelle[] = {
      {"kbnk", 33}, {"kbbk", 19}, {"kqkr", 35}, {"krkn", 40}};
  for (auto [name, zuege] : faelle) {
    ASSERT_TRUE(g.Loesen(name));
    const tbgen::Tabelle* t = g.Finden(name);
    // Index 0 of laengsterGewinn is the count with White to move, as LaengsterGewinnWeiss in the
    // short test reads it; the published figures are in moves.
    EXPECT_EQ(tbgen::Zaehlen(*t, t->dtm).laengsterGewinn[0], zuege) << name;
  }
}

// The whole set in the build's order, written as galdrik-tbgen writes it:
// every file keeps the digest it had before the generator was sped up.
TEST(TbGenLang, WholeSetKeepsItsDigests) {
  // The list holds 35 tables, each solved and written before the next, so the folder ends up with
  // both side files of most tables; kbkb, knkn, kqkq and krkr have only their .nbw in the digest
  // map, and so the digest map has 66 entries.
  const std::vector<std::string> namen = {"kpk",  "knk",  "kbk",  "krk",  "kqk",  "kpkp", "knkp",
                                          "knkn", "kbkp", "kbkn", "kbkb", "krkp", "krkn", "krkb",
                                          "krkr", "kqkp", "kqkn", "kqkb", "kqkr", "kqkq", "kppk",
                                          "knpk", "knnk", "kbpk", "kbnk", "kbbk", "krpk", "krnk",
                                          "krbk", "krrk", "kqpk", "kqnk", "kqbk", "kqrk", "kqqk"};
  // The process id in the folder's name keeps concurrent runs of this test from writing into the
  // same folder.
  const auto ordner =
      std::filesystem::temp_directory_path() / ("galdrik-tbgen-lang-" + std::to_string(::getpid()));
  tbgen::Generator g(int(std::thread::hardware_concurrency()));
  for (size_t n = 0; n < namen.size(); ++n) {
    ASSERT_TRUE(g.Loesen(namen[n]));
    std::string fehler;
    ASSERT_TRUE(tbgen::TabelleSchreiben(ordner.string(), *g.Finden(namen[n]),
                                        g.Finden(namen[n])->dtm, false, fehler,
                                        tbgen::ProjektOrdnung(), 4))
        << fehler;
    // Behalten gets only the names after the one just written: after namen[0] it gets the other 34
    // names, and after the last name it gets an empty list.
    g.Behalten(std::vector<std::string>(namen.begin() + std::ptrdiff_t(n) + 1, namen.end()));
  }
  size_t dateien = 0;
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    galdrik::MD5Digest d{};
    ASSERT_EQ(galdrik::MD5Datei(e.path().string(), d), 0);
    const std::string datei = e.path().filename().string();
    // Checking count first makes an unexpected file fail with its name; calling at() on a missing
    // key would throw std::out_of_range instead.
    ASSERT_TRUE(tbgen::test::DtmDigests().count(datei)) << datei;
    EXPECT_EQ(galdrik::MD5Text(d), tbgen::test::DtmDigests().at(datei)) << datei;
    ++dateien;
  }
  // File names in a folder are unique, so with every file found in the map this count shows that
  // each of the 66 expected files was written.
  EXPECT_EQ(dateien, tbgen::test::DtmDigests().size());
  std::filesystem::remove_all(ordner);
}

// Every node of every table against the plain retrograde solver.
TEST(TbGenLang, WholeSetEqualsThePlainReference) {
  // The reference solver and the generator each solve every table by name; their DTM arrays must
  // match node for node.
  galdrik::bench::RetroReferenz r;
  tbgen::Generator g(int(std::thread::hardware_concurrency()));
  for (const std::string& name : tbgen::AlleTabellen()) {
    ASSERT_TRUE(r.Loesen(name));
    ASSERT_TRUE(g.Loesen(name));
    // Because operator== sits inside EXPECT_TRUE, a mismatch reports only the table's name and not
    // which nodes differ.
    EXPECT_TRUE(*r.Werte(name) == g.Finden(name)->dtm) << name;
  }
}

}  // namespace
