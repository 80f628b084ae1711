// Whole files: a replace or an append that fails part-way, as on a full disk,
// leaves the old file byte for byte as it was and no temporary file behind.
#include "core/dateischreiber.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

// The process that writes in a PID namespace of its own (a container, a
// sandbox; a second machine sharing the folder is alike): the number in its
// temporary file's name is no process here. Until it is told to finish it
// holds its write open; `bereit` hears once the temporary file is there.
// The writer's exit status; 77 when no namespace could be made.
[[noreturn]] void SchreiberImEigenenNamensraum(const std::string& ziel, pid_t nummer, int bereit,
                                               int weiter) {
  if (::unshare(CLONE_NEWPID) != 0) ::_exit(77);
  // The namespace's first process; it gives out the namespace's numbers in
  // turn, so children that end at once take them up to the writer's.
  const pid_t erster = ::fork();
  if (erster < 0) ::_exit(2);
  if (erster == 0) {
    for (;;) {
      const pid_t kind = ::fork();
      if (kind < 0) ::_exit(2);
      if (kind == 0) {
        if (::getpid() != nummer) ::_exit(0);
        Dateischreiber d(ziel, Dateischreiber::Art::Ersetzen);
        const bool gut = d.schreiben("neu");
        if (::write(bereit, "x", 1) != 1) ::_exit(2);
        char c;
        while (::read(weiter, &c, 1) < 0 && errno == EINTR) {
        }
        ::_exit(gut && d.abschliessen() ? 0 : 1);
      }
      int status = 0;
      ::waitpid(kind, &status, 0);
      if (kind == nummer) ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
      if (kind > nummer) ::_exit(4);
    }
  }
  int status = 0;
  ::waitpid(erster, &status, 0);
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
}

// A clean-up of what dead writers left, run while a writer in another PID
// namespace writes: it keeps that writer's temporary file, and the write
// ends whole.
TEST(Dateischreiber, EinSchreiberInEinemAnderenPidNamensraumBehaeltSeineDatei) {
  test::TempOrdner ordner;
  const std::string ziel = (ordner / "ziel.txt").string();
  ASSERT_TRUE(DateiErsetzen(ziel, "alt"));
  // A number no process has here, for the writer in its namespace.
  pid_t nummer = 0;
  for (pid_t p = 300; p < 4000 && nummer == 0; ++p)
    if (::kill(p, 0) != 0 && errno == ESRCH) nummer = p;
  ASSERT_GT(nummer, 0);
  int bereit[2], weiter[2];
  ASSERT_EQ(::pipe(bereit), 0);
  ASSERT_EQ(::pipe(weiter), 0);
  std::fflush(nullptr);
  const pid_t mittler = ::fork();
  ASSERT_GE(mittler, 0);
  if (mittler == 0) {
    ::close(bereit[0]);
    ::close(weiter[1]);
    SchreiberImEigenenNamensraum(ziel, nummer, bereit[1], weiter[0]);
  }
  ::close(bereit[1]);
  ::close(weiter[0]);
  pollfd warten{bereit[0], POLLIN, 0};
  const bool da = ::poll(&warten, 1, 30000) == 1 && (warten.revents & POLLIN);
  char c = 0;
  const bool gemeldet = da && ::read(bereit[0], &c, 1) == 1;
  if (gemeldet) {
    EXPECT_EQ(test::TempReste(ordner.pfad()), 1);
    EXPECT_TRUE(::kill(nummer, 0) != 0 && errno == ESRCH)
        << "the writer's number is no process here";
    TempResteEntfernen(ziel);
    EXPECT_EQ(test::TempReste(ordner.pfad()), 1) << "the writer's temporary file stays";
  }
  ::close(weiter[1]);  // the writer's cue to finish
  ::close(bereit[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(mittler, &status, 0), mittler);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no PID namespace can be made here";
  ASSERT_TRUE(gemeldet) << "the writer did not start";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write ended whole";
  EXPECT_EQ(test::DateiInhalt(ziel), "neu");
  EXPECT_EQ(test::TempReste(ordner.pfad()), 0);
}

}  // namespace
}  // namespace galdrik
