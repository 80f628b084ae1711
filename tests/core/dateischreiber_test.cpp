// Whole files: a replace or an append that fails part-way, as on a full disk,
// leaves the old file byte for byte as it was and no temporary file behind.
#include "core/dateischreiber.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/datei.h"
#include "support/schreibfaelle.h"

namespace galdrik {
namespace {

namespace fs = std::filesystem;

// Names in the folder, so a leftover temporary file shows.
std::vector<std::string> Namen(const fs::path& ordner) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename());
  std::sort(namen.begin(), namen.end());
  return namen;
}

struct Grenze {
  explicit Grenze(int64_t bytes) { SchreibgrenzeSetzen(bytes); }
  ~Grenze() { SchreibgrenzeSetzen(-1); }
};

TEST(Dateischreiber, ErsetztUndHaengtAn) {
  test::TempOrdner ordner;
  const std::string pfad = (ordner / "a.txt").string();
  ASSERT_TRUE(DateiErsetzen(pfad, "eins\n"));
  ASSERT_TRUE(DateiAnhaengen(pfad, "zwei\n"));
  EXPECT_EQ(test::DateiInhalt(pfad), "eins\nzwei\n");
  ASSERT_TRUE(DateiErsetzen(pfad, "drei\n"));
  EXPECT_EQ(test::DateiInhalt(pfad), "drei\n");
  // An append creates a missing file.
  ASSERT_TRUE(DateiAnhaengen((ordner / "b.txt").string(), "neu"));
  EXPECT_EQ(test::DateiInhalt(ordner / "b.txt"), "neu");
  EXPECT_EQ(Namen(ordner.pfad()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(Dateischreiber, BehaeltRechteUndSchreibtDasZielEinerVerknuepfung) {
  test::TempOrdner ordner;
  const std::string pfad = ordner.datei("r.txt", "alt");
  ::chmod(pfad.c_str(), 0640);
  ASSERT_TRUE(DateiErsetzen(pfad, "neu"));
  struct stat info {};
  ASSERT_EQ(::stat(pfad.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  fs::create_symlink("r.txt", ordner / "link.txt");
  ASSERT_TRUE(DateiErsetzen((ordner / "link.txt").string(), "ueber den Link"));
  EXPECT_TRUE(fs::is_symlink(ordner / "link.txt"));
  EXPECT_EQ(test::DateiInhalt(pfad), "ueber den Link");
}

TEST(Dateischreiber, VollePlatteLaesstDieAlteDateiStehen) {
  const std::string alt = "alter Inhalt\nzweite Zeile\n";
  const std::string neu(5000, 'x');
  for (const int64_t grenze : {int64_t{0}, int64_t{1}, int64_t{2500}, int64_t{4999}}) {
    SCOPED_TRACE(grenze);
    test::TempOrdner ordner;
    const std::string pfad = ordner.datei("d.txt", alt);
    {
      const Grenze g(grenze);
      EXPECT_FALSE(DateiErsetzen(pfad, neu));
      EXPECT_FALSE(DateiAnhaengen(pfad, neu));
      EXPECT_FALSE(DateiAnhaengen((ordner / "fehlt.txt").string(), neu));
    }
    EXPECT_EQ(test::DateiInhalt(pfad), alt);
    EXPECT_EQ(Namen(ordner.pfad()), std::vector<std::string>{"d.txt"});
  }
}

TEST(Dateischreiber, OhneAbschlussBleibtAllesWieEsWar) {
  test::TempOrdner ordner;
  const std::string pfad = ordner.datei("d.txt", "alt");
  {
    Dateischreiber d(pfad, Dateischreiber::Art::Anhaengen);
    EXPECT_EQ(d.alteLaenge(), 3u);
    EXPECT_EQ(d.altesEnde(2), "lt");
    EXPECT_TRUE(d.schreiben("dazu"));
  }
  {
    Dateischreiber d(pfad, Dateischreiber::Art::Ersetzen);
    EXPECT_TRUE(d.schreiben("anders"));
  }
  EXPECT_EQ(test::DateiInhalt(pfad), "alt");
  EXPECT_EQ(Namen(ordner.pfad()), std::vector<std::string>{"d.txt"});
}

TEST(Dateischreiber, OrdnerUndFehlenderOrdnerSindKeinZiel) {
  test::TempOrdner ordner;
  fs::create_directory(ordner / "sub");
  EXPECT_FALSE(DateiErsetzen((ordner / "sub").string(), "x"));
  EXPECT_FALSE(DateiAnhaengen((ordner / "sub").string(), "x"));
  EXPECT_FALSE(DateiErsetzen((ordner / "nicht/da.txt").string(), "x"));
  EXPECT_FALSE(DateiErsetzen("", "x"));
  EXPECT_TRUE(fs::is_directory(ordner / "sub"));
}

// The table of cases at the user's file, shared with the program's writer
// and the tools.
namespace sf = test::schreibfaelle;

const std::vector<sf::Schreiber>& Schreiber() {
  static const std::vector<sf::Schreiber> schreiber = {
      {"Ersetzen", [](const std::string& p) { return DateiErsetzen(p, std::string(3000, 'e')); }},
      // Shorter than the old file: written in place too, its old tail goes.
      {"ErsetzenKurz", [](const std::string& p) { return DateiErsetzen(p, "kurz\n"); }},
      {"Anhaengen", [](const std::string& p) { return DateiAnhaengen(p, std::string(3000, 'a')); },
       true},
  };
  return schreiber;
}

class Schreibfall : public ::testing::TestWithParam<std::tuple<size_t, sf::Fall>> {};

TEST_P(Schreibfall, AlteOderNeueDateiGanzUndDasErgebnisStimmt) {
  const sf::Schreiber& s = Schreiber()[std::get<0>(GetParam())];
  test::TempOrdner ordner;
  const sf::Ergebnis e =
      sf::Pruefen(s, std::get<1>(GetParam()), ordner.pfad(), sf::Referenz(s, ordner.pfad()));
  if (!e.uebersprungen.empty()) GTEST_SKIP() << e.uebersprungen;
  for (const std::string& f : e.fehler) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Bibliothek, Schreibfall,
                         ::testing::Combine(::testing::Range(size_t{0}, size_t{3}),
                                            ::testing::ValuesIn(sf::AlleFaelle())),
                         [](const auto& param) {
                           return Schreiber()[std::get<0>(param.param)].name + "_" +
                                  sf::Name(std::get<1>(param.param));
                         });

TEST(Dateischreiber, TempNameBleibtInDerGrenzeUndImZeichen) {
  // A name at the limit made of two-byte characters: the temporary name is
  // cut at a character's start, so it stays valid UTF-8.
  test::TempOrdner ordner;
  std::string name = "x";
  while (name.size() + 2 <= 255) name += "\xC3\xA4";
  const std::string pfad = (ordner / name).string();
  ASSERT_TRUE(DateiErsetzen(pfad, "alt"));
  Dateischreiber d(pfad, Dateischreiber::Art::Ersetzen);
  ASSERT_TRUE(d.gut());
  int temporaere = 0;
  for (const auto& e : fs::directory_iterator(ordner.pfad())) {
    const std::string n = e.path().filename();
    if (n == name) continue;
    ++temporaere;
    EXPECT_LE(n.size(), 255u);
    EXPECT_EQ(n.front(), '.');
    EXPECT_EQ(n.substr(n.size() - 4), ".tmp");
    // No character cut in two before the process's suffix.
    const size_t punkt = n.find('.', 1);
    ASSERT_NE(punkt, std::string::npos);
    EXPECT_EQ(name.compare(0, punkt - 1, n, 1, punkt - 1), 0);
    EXPECT_NE(static_cast<unsigned char>(name[punkt - 1]) & 0xC0, 0x80u) << punkt;
  }
  EXPECT_EQ(temporaere, 1);
}

TEST(Dateischreiber, VerknuepfungsschleifeIstKeinZiel) {
  test::TempOrdner ordner;
  fs::create_symlink("b", ordner / "a");
  fs::create_symlink("a", ordner / "b");
  EXPECT_FALSE(DateiErsetzen((ordner / "a").string(), "x"));
  EXPECT_FALSE(DateiAnhaengen((ordner / "a").string(), "x"));
  EXPECT_TRUE(fs::is_symlink(ordner / "a"));
  EXPECT_TRUE(fs::is_symlink(ordner / "b"));
}

}  // namespace
}  // namespace galdrik
