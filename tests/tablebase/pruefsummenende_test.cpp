// The kept verdicts at the end of whole processes, each run as this test
// program once more (never forked, so with its own writer thread and the
// static teardown of a process of its own): processes that register and
// end together keep every verdict; one that ends while another holds the
// lock for good gives up after a short wait and says so; a process without
// a data folder writes none anywhere, and says so once; a process that
// ends with exit() while its search checks and keeps verdicts ends
// cleanly.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "interface/galdrik_exports.h"
#include "support/datei.h"
#include "support/kindprozess.h"
#include "support/leckpruefung.h"
#include "tablebase/tbpruefsummen.h"
#include "tablebase/tbpruefvorrat.h"

extern char** environ;

namespace galdrik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

#ifdef GALDRIK_TB_DTM_DIR
constexpr const char* Tabellen = GALDRIK_TB_DTM_DIR;
#else
constexpr const char* Tabellen = "";
#endif
constexpr const char* Liste = GALDRIK_DATA_DIR "/egtbdtx7.md5";

using test::ThreadSanitizer;

// The three-man files: a few dozen kilobytes each, quick to check.
constexpr const char* Dreisteiner[] = {"kbk.nbw", "kbk.nbb", "knk.nbw", "knk.nbb", "kpk.nbw",
                                       "kpk.nbb", "kqk.nbw", "kqk.nbb", "krk.nbw", "krk.nbb"};

// A folder of links to the three-man files (or to every table file): paths
// of its own for the same files, so that each process's verdicts can be
// told apart.
void Verweise(const fs::path& ordner, bool alle = false) {
  fs::create_directories(ordner);
  if (alle)
    for (const fs::directory_entry& e : fs::directory_iterator(Tabellen))
      fs::create_symlink(e.path(), ordner / e.path().filename());
  else
    for (const char* name : Dreisteiner)
      fs::create_symlink(fs::path(Tabellen) / name, ordner / name);
}

std::vector<std::string> Felder(const std::string& text) {
  std::vector<std::string> felder;
  std::stringstream s(text);
  for (std::string f; std::getline(s, f, '|');) felder.push_back(f);
  return felder;
}

void Umgebung(const std::string& datenordner) {
  if (datenordner == "-") {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
  } else {
    ::setenv("XDG_DATA_HOME", datenordner.c_str(), 1);
  }
  TbPruefsummenPfadSetzen("");  // the data folder's file, as for any host
}

// Exports of the library as the host loads it: its state built only by
// the calls below, in their order, not by this test program's start.
template <auto Funktion>
auto Export(void* bibliothek, const char* name) {
  return reinterpret_cast<decltype(Funktion)>(::dlsym(bibliothek, name));
}

int Suche(const std::vector<std::string>& f) {
  ::setenv("XDG_DATA_HOME", f[2].c_str(), 1);
  void* b = ::dlopen(GALDRIK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  if (!b) return 16;
  if (Export<&DLL_TBCache>(b, "DLL_TBCache")(1 << 20) != 0) return 12;
  Export<&DLL_LogDatei>(b, "DLL_LogDatei")(f[3].c_str(), "");
  Export<&DLL_HashPfad>(b, "DLL_HashPfad")(GALDRIK_DATA_DIR "/HashCode.key");
  Export<&DLL_BuchPfad>(b, "DLL_BuchPfad")(GALDRIK_DATA_DIR "/Standard.bk2");
  Export<&DLL_HashParam>(b, "DLL_HashParam")(12, 2, 16);
  if (Export<&DLL_EngineInit>(b, "DLL_EngineInit")() != 0) return 13;
  // The tables in the search.
  Export<&DLL_Einstellen>(b, "DLL_Einstellen")(1, 1, 1, 1, 0, 1, 0, 1, 1);
  Export<&DLL_MD5Pfad>(b, "DLL_MD5Pfad")(Liste);
  // Three registrations of the tables under paths of their own: the first
  // two read what a start reads at most, so the third's files are checked
  // at their first probes, on the search's thread.
  std::stringstream ordner(f[1]);
  for (std::string o; std::getline(ordner, o, ',');)
    if (Export<&DLL_TBInit>(b, "DLL_TBInit")(o.c_str(), 0) <= 0) return 11;
  if (Export<&DLL_FENInput>(b, "DLL_FENInput")(f[5].c_str()) <= 0) return 14;
  Export<&DLL_SuchParam>(b, "DLL_SuchParam")(100, 100000, 100000);
  if (Export<&DLL_SuchStart>(b, "DLL_SuchStart")() != 0) return 15;
  std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(f[4])));
  std::exit(0);
}

// The parts a process started by Starten plays; what it returns is its exit
// status, and it ends with exit().
//   enden|tables|data folder|ms to live on|fd[|log]: registers once the fd
//     gives its end of file, lives on a little, ends
//   ohneordner|tables|data folder ("-": none)|log: registers, waits for
//     its writer, ends
//   suche|folders,...|data folder|log|ms|FEN: the library loaded, the cache
//     set first, a search of the position that checks its tables as it
//     probes them, exit() in the middle of it
int Rolle(const std::string& rolle) {
  const std::vector<std::string> f = Felder(rolle);
  if (f.size() < 4) return 10;
  if (f[0] == "enden" && f.size() >= 5) {
    Umgebung(f[2]);
    if (f.size() > 5) DLL_LogDatei(f[5].c_str(), "");
    DLL_MD5Pfad(Liste);
    char c;
    while (::read(std::stoi(f[4]), &c, 1) > 0) {
    }
    if (DLL_TBInit(f[1].c_str(), 0) <= 0) return 11;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(f[3])));
    return 0;
  }
  if (f[0] == "ohneordner") {
    Umgebung(f[2]);
    DLL_LogDatei(f[3].c_str(), "");
    DLL_MD5Pfad(Liste);
    if (DLL_TBInit(f[1].c_str(), 0) <= 0) return 11;
    TbPruefsummenBald();
    TbPruefsummenAbwarten();
    return 0;
  }
  if (f[0] == "suche" && f.size() == 6) return Suche(f);
  return 10;
}

// In a process started by Starten: plays its part and ends, with the
// library still loaded and, in the middle of a search, what its thread
// held.
void AlsRolle() {
  const char* rolle = std::getenv("GALDRIK_ROLLE");
  if (!rolle) return;
  test::ohneLeckpruefung = true;
  std::exit(Rolle(rolle));
}

// This test program once more, running the current test with the part to
// play, in the folder given (else this one's), its output discarded.
pid_t Starten(const std::string& rolle, const fs::path& ordner = {}) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  char selbst[PATH_MAX] = {};
  if (::readlink("/proc/self/exe", selbst, sizeof selbst - 1) <= 0) return -1;
  std::vector<std::string> umgebung;
  for (char** e = environ; *e; ++e)
    if (!std::string(*e).starts_with("GALDRIK_ROLLE=")) umgebung.push_back(*e);
  umgebung.push_back("GALDRIK_ROLLE=" + rolle);
  std::vector<char*> envp;
  for (std::string& e : umgebung) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = selbst;
  char* argv[] = {arg0.data(), const_cast<char*>(filter.c_str()), nullptr};
  const std::string wo = ordner.string();
  std::fflush(nullptr);
  const pid_t kind = ::fork();
  if (kind != 0) return kind;
  const int nichts = ::open("/dev/null", O_WRONLY);
  if (nichts >= 0) {
    ::dup2(nichts, 1);
    ::dup2(nichts, 2);
  }
  if (!wo.empty() && ::chdir(wo.c_str()) != 0) ::_exit(120);
  ::execve(selbst, argv, envp.data());
  ::_exit(121);
}

// How a process ended: its exit status, -1 when it did not end within
// 60 s (it is killed then), -2 when it ended otherwise.
int Ende(pid_t kind) { return test::KindEnde(kind, std::chrono::seconds(60)); }

size_t Vorkommen(const std::string& text, const std::string& teil) {
  size_t n = 0;
  for (size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
  return n;
}

// Four and sixteen processes start at once, register their own paths to
// the same files, and end 0 to 0.3 s later, while the others write: each
// one's verdicts are all in the file.
TEST(TbPruefsummenEnde, ProcessesThatEndTogetherKeepEveryVerdict) {
  AlsRolle();
  if (!*Tabellen) GTEST_SKIP() << "built without the generated tables";
  const test::TempOrdner ordner;
  int runde = 0;
  for (const int anzahl : {4, 16})
    for (int mal = 0; mal < 3; ++mal, ++runde) {
      SCOPED_TRACE(std::to_string(anzahl) + " processes, round " + std::to_string(mal));
      const fs::path daten = ordner / ("daten" + std::to_string(runde));
      int los[2];
      ASSERT_EQ(::pipe(los), 0);
      ASSERT_EQ(::fcntl(los[1], F_SETFD, FD_CLOEXEC), 0);
      std::vector<fs::path> eigene;
      std::vector<pid_t> kinder;
      for (int k = 0; k < anzahl; ++k) {
        eigene.push_back(ordner / ("t" + std::to_string(runde) + "-" + std::to_string(k)));
        Verweise(eigene.back());
        kinder.push_back(Starten("enden|" + eigene.back().string() + "|" + daten.string() + "|" +
                                 std::to_string(100 * (k % 4)) + "|" + std::to_string(los[0])));
        ASSERT_GT(kinder.back(), 0);
      }
      ::close(los[0]);
      ::close(los[1]);
      for (const pid_t kind : kinder) EXPECT_EQ(Ende(kind), 0);
      TbPruefsummen datei;
      ASSERT_TRUE(
          TbPruefsummenLesen(test::DateiInhalt(daten / "Galdrik" / "EGTBPruefsummen.txt"), datei));
      for (const fs::path& e : eigene) {
        size_t behalten = 0;
        for (const auto& eintrag : datei) behalten += eintrag.first.starts_with(e.string() + "/");
        EXPECT_EQ(behalten, std::size(Dreisteiner)) << e;
      }
    }
}

// Another process holds the lock for good (stopped in its write): a
// process that ends with verdicts to write waits for it a short while
// only, gives them up, and says so in the log.
TEST(TbPruefsummenEnde, AtTheEndAHolderThatDoesNotLetGoIsGivenUp) {
  AlsRolle();
  if (!*Tabellen) GTEST_SKIP() << "built without the generated tables";
  const test::TempOrdner ordner;
  Verweise(ordner / "tabellen");
  const fs::path daten = ordner / "daten", log = ordner / "log.txt";
  fs::create_directories(daten / "Galdrik");
  const fs::path datei = daten / "Galdrik" / "EGTBPruefsummen.txt";
  int bereit[2];
  ASSERT_EQ(::pipe(bereit), 0);
  std::fflush(nullptr);
  const pid_t halter = ::fork();
  ASSERT_GE(halter, 0);
  if (halter == 0) {
    const int o = ::open((daten / "Galdrik").c_str(), O_RDONLY | O_DIRECTORY);
    const int l = ::open((datei.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
    const char c = ::flock(o, LOCK_EX) == 0 && ::flock(l, LOCK_EX) == 0 ? 1 : 0;
    if (::write(bereit[1], &c, 1) != 1) ::_exit(1);
    ::close(bereit[1]);  // the process below starts at the pipe's end
    for (;;) ::pause();
  }
  char c = 0;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  ::close(bereit[1]);
  ASSERT_EQ(c, 1) << "the other process holds the lock";
  const auto anfang = std::chrono::steady_clock::now();
  const pid_t kind = Starten("enden|" + (ordner / "tabellen").string() + "|" + daten.string() +
                             "|0|" + std::to_string(bereit[0]) + "|" + log.string());
  ::close(bereit[0]);
  ASSERT_GT(kind, 0);
  EXPECT_EQ(Ende(kind), 0);
  const auto dauer = std::chrono::steady_clock::now() - anfang;
  ::kill(halter, SIGKILL);
  ::waitpid(halter, nullptr, 0);
  // Its start, the registration and two seconds, with room to spare; far
  // from the ten seconds a write asked for while it lives may wait.
  EXPECT_LT(dauer, 8s);
  const std::string text = test::DateiInhalt(log);
  EXPECT_EQ(Vorkommen(text, "EGTB-Pruefsummen zum Ende nicht geschrieben, Sperre nicht frei: " +
                                datei.string() + "\n"),
            1u)
      << text;
  EXPECT_FALSE(fs::exists(datei));
}

// No usable data folder: none named, one that cannot be made, a file in
// its place. The process writes no verdict, neither in its current folder
// nor anywhere else, and the log says so once.
TEST(TbPruefsummenEnde, WithoutADataFolderNothingIsWritten) {
  AlsRolle();
  if (!*Tabellen) GTEST_SKIP() << "built without the generated tables";
  const test::TempOrdner ordner;
  Verweise(ordner / "tabellen");
  struct Fall {
    const char* was;
    std::string daten;
    bool alsRoot;  // holds for root too (which may write in a read-only folder)
  };
  ordner.datei("datei", "");
  fs::create_directories(ordner / "nurlesen");
  fs::permissions(ordner / "nurlesen", fs::perms::owner_read | fs::perms::owner_exec);
  fs::create_directories(ordner / "belegt");
  ordner.datei("belegt/Galdrik", "");
  const Fall faelle[] = {
      {"no HOME and no XDG_DATA_HOME", "-", true},
      {"a data folder that cannot be made", (ordner / "datei").string(), true},
      {"a read-only folder without Galdrik", (ordner / "nurlesen").string(), false},
      {"a file in the data folder's place", (ordner / "belegt").string(), true},
  };
  int nummer = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    if (!f.alsRoot && ::geteuid() == 0) continue;
    const fs::path hier = ordner / ("hier" + std::to_string(nummer));
    const fs::path log = ordner / ("log" + std::to_string(nummer++) + ".txt");
    fs::create_directories(hier);
    const pid_t kind = Starten(
        "ohneordner|" + (ordner / "tabellen").string() + "|" + f.daten + "|" + log.string(), hier);
    ASSERT_GT(kind, 0);
    EXPECT_EQ(Ende(kind), 0);
    EXPECT_TRUE(fs::is_empty(hier)) << "written in the current folder";
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner / "tabellen"), fs::directory_iterator()),
              std::ssize(Dreisteiner));
    EXPECT_TRUE(fs::is_empty(ordner / "nurlesen"));
    EXPECT_TRUE(fs::is_regular_file(ordner / "belegt" / "Galdrik"));
    const std::string text = test::DateiInhalt(log);
    EXPECT_EQ(Vorkommen(text, "EGTB-Pruefsummen werden nicht behalten: kein Datenordner\n"), 1u)
        << text;
    EXPECT_EQ(Vorkommen(text, "EGTB-Pruefsummen"), 1u) << text;
  }
  fs::permissions(ordner / "nurlesen", fs::perms::owner_all);
}

// The host set the cache before its first registration and ends with
// exit() while its search checks the tables it probes and keeps what it
// finds: the search ends before the verdict store, its writer and
// anything else it uses go. ThreadSanitizer, which ends a process at its
// first report, tells a race.
TEST(TbPruefsummenEnde, ExitDuringASearchEndsItFirst) {
  AlsRolle();
  if (!*Tabellen) GTEST_SKIP() << "built without the generated tables";
  // Captures down to four men on many lines: the search meets table after
  // table, and checks each, for a second or more.
  static constexpr const char* Stellung = "r2qk3/8/2n5/3b4/3Q4/2N5/5B2/R3K3 w - - 0 1";
  const test::TempOrdner ordner;
  std::string liste;
  for (const char* name : {"a", "b", "c"}) {
    Verweise(ordner / name, true);
    liste += (liste.empty() ? "" : ",") + (ordner / name).string();
  }
  // A search under ThreadSanitizer takes longer to reach its tables.
  const int anfang = ThreadSanitizer ? 1200 : 100, schritt = ThreadSanitizer ? 600 : 150;
  for (int mal = 0; mal < (ThreadSanitizer ? 3 : 4); ++mal) {
    SCOPED_TRACE("round " + std::to_string(mal));
    const fs::path daten = ordner / ("daten" + std::to_string(mal));
    const pid_t kind =
        Starten("suche|" + liste + "|" + daten.string() + "|" + (ordner / "log.txt").string() +
                "|" + std::to_string(anfang + schritt * mal) + "|" + Stellung);
    ASSERT_GT(kind, 0);
    EXPECT_EQ(Ende(kind), 0);
  }
}

}  // namespace
}  // namespace galdrik
