// The store of kept verdicts as processes meet it: a child forked while the
// writer thread runs ends and writes as any process; processes sharing the
// file keep each other's verdicts, one after the other and at once; a write
// cut short leaves nothing that lasts, and a write that fails says so in
// the log.
#include "tablebase/tbpruefvorrat.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/dateischreiber.h"
#include "core/log.h"
#include "support/datei.h"
#include "support/kindprozess.h"
#include "interface/config.h"
#include "tablebase/tbpruefsummen.h"

extern "C" int32_t DLL_TBInit(const char* liste, int32_t set);

namespace galdrik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class TbPruefsummenVorrat : public ::testing::Test {
 protected:
  void SetUp() override {
    alterLog_ = LogPfad();
    alteSummen_ = TbPruefsummenPfad();
    LogPfadSetzen((ordner / "log.txt").string());
    TbPruefsummenPfadSetzen(summen.string());
  }
  void TearDown() override {
    TbPruefsummenPfadSetzen(alteSummen_);
    LogPfadSetzen(alterLog_);
  }

  // A table file of that name in the folder; its path.
  std::string Tabelle(const std::string& name) const {
    return ordner.datei(name, "Inhalt von " + name);
  }
  static TbKennung Kennung(const std::string& pfad) {
    struct stat st {};
    EXPECT_EQ(::stat(pfad.c_str(), &st), 0) << pfad;
    return TbKennungVon(st);
  }
  // Keeps a verdict on a new table file of that name; its path.
  std::string Behalten(const std::string& name) const {
    const std::string pfad = Tabelle(name);
    TbPruefsummeBehalten(pfad, Kennung(pfad), MD5Digest{}, false);
    return pfad;
  }

  // What the file holds now; nothing when it is not whole.
  TbPruefsummen ImFile() const {
    TbPruefsummen gelesen;
    TbPruefsummenLesen(test::DateiInhalt(summen), gelesen);
    return gelesen;
  }
  // Waits until the writer thread put that path in the file.
  bool Geschrieben(const std::string& pfad) const {
    for (auto bis = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < bis;
         std::this_thread::sleep_for(5ms))
      if (ImFile().count(pfad)) return true;
    return false;
  }

  test::TempOrdner ordner;
  const fs::path summen = ordner / "summen.txt";
  std::string alterLog_, alteSummen_;
};

// How a child ended: its exit status, -1 when it did not end within 20 s
// (it is killed then), -2 when it ended otherwise.
int KindEnde(pid_t kind) { return test::KindEnde(kind, std::chrono::seconds(20)); }

// A host that loads the library may fork once the writer thread has run: the
// child ends with exit() (destructors and all) whether it leaves the library
// alone or keeps and writes verdicts of its own.
TEST_F(TbPruefsummenVorrat, AForkedChildEndsAndWritesAsAnyProcess) {
  struct Fall {
    const char* was;
    bool behalten;
    bool sichern;  // at once; else soon
  };
  const Fall faelle[] = {
      {"leaves the library alone", false, false},
      {"keeps a verdict and writes", true, true},
      {"keeps a verdict and has it written soon", true, false},
  };
  int nummer = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const std::string n = std::to_string(nummer++);
    const std::string eltern = Behalten("eltern" + n);
    TbPruefsummenBald();
    ASSERT_TRUE(Geschrieben(eltern));
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      if (f.behalten) Behalten("kind" + n);
      if (f.behalten && f.sichern && !TbPruefsummenSichern()) std::exit(1);
      if (f.behalten && !f.sichern) TbPruefsummenBald();
      std::exit(0);
    }
    EXPECT_EQ(KindEnde(kind), 0);
    EXPECT_EQ(ImFile().count((ordner / ("kind" + n)).string()), f.behalten ? 1u : 0u);
    EXPECT_EQ(ImFile().count(eltern), 1u);
  }
}

// Two processes sharing the file, each keeping verdicts of its own: the
// other one writes between this one's read and its write.
TEST_F(TbPruefsummenVorrat, TwoProcessesKeepEachOthersVerdicts) {
  const std::string a = Behalten("a");
  const std::string gelesen = Behalten("gelesen");
  ASSERT_TRUE(TbPruefsummenSichern());
  TbPruefsummenVergessen();  // both now read from the file, as at a start
  const std::string eigen = Behalten("eigen");

  const std::string geaendert = Behalten("geaendert");

  // The other process: a verdict on a file of its own, a later one on
  // "gelesen", one on "eigen" that this process's own look outranks, and
  // one on "geaendert" as it is after a write since this process's look.
  TbPruefsummen andere = ImFile();
  const std::string fremd = Tabelle("fremd");
  andere[fremd].kennung = Kennung(fremd);
  andere[gelesen].fehlerhaft = true;
  andere[eigen].kennung = Kennung(eigen);
  andere[eigen].fehlerhaft = true;
  ordner.datei("geaendert", "ein anderer Inhalt");
  andere[geaendert].kennung = Kennung(geaendert);
  andere[geaendert].fehlerhaft = true;
  ASSERT_TRUE(DateiErsetzen(summen.string(), TbPruefsummenText(andere)));

  ASSERT_TRUE(TbPruefsummenSichern());
  const TbPruefsummen jetzt = ImFile();
  EXPECT_EQ(jetzt.size(), 5u);
  ASSERT_EQ(jetzt.count(geaendert), 1u) << "the other's verdict on the file as it is now";
  EXPECT_TRUE(jetzt.at(geaendert).fehlerhaft);
  EXPECT_EQ(jetzt.count(a), 1u);
  EXPECT_EQ(jetzt.count(fremd), 1u);
  ASSERT_EQ(jetzt.count(gelesen), 1u);
  EXPECT_TRUE(jetzt.at(gelesen).fehlerhaft) << "the other's later verdict";
  ASSERT_EQ(jetzt.count(eigen), 1u);
  EXPECT_FALSE(jetzt.at(eigen).fehlerhaft) << "this process's own";
}

// A write of the file cut short by the death of its process leaves its
// temporary file beside it: the next write removes it, but not a running
// writer's (one that holds the file's lock, however long it takes and
// whatever its number), nor what belongs to another file.
TEST_F(TbPruefsummenVorrat, WritesCutShortLeaveNothingThatLasts) {
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(kind, nullptr, 0), kind);
  const std::string tot = std::to_string(kind), lebt = std::to_string(::getpid());
  struct Fall {
    std::string name;
    bool alt;
    bool gesperrt;  // a writer at work holds it
    bool bleibt;
  };
  const Fall faelle[] = {
      {".summen.txt." + tot + "-0.tmp", false, false, false},
      {".summen.txt." + lebt + "-3.tmp", false, true, true},
      {".summen.txt." + lebt + "-4.tmp", false, false, false},  // its writer died, the number lives
      {".summen.txt." + tot + "-5.tmp", true, true,
       true},  // its writer's number is no process here
      {".summen.txt." + lebt + "-6.tmp", true, false, false},
      {".andere.txt." + tot + "-0.tmp", false, false, true},
      {".summen.txt." + tot + "-0.tmp.tmp", false, false, true},
      {".summen.txt.0" + tot + "-0.tmp", false, false, true},
      {".summen.txt.-" + tot + "-0.tmp", false, false, true},
      {"summen.txt." + tot + "-0.tmp", false, false, true},
  };
  std::vector<int> gehalten;
  for (const Fall& f : faelle) {
    ordner.datei(f.name, "halb");
    if (f.alt) fs::last_write_time(ordner / f.name, fs::file_time_type::clock::now() - 11min);
    if (!f.gesperrt) continue;
    gehalten.push_back(::open((ordner / f.name).c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_GE(gehalten.back(), 0);
    ASSERT_EQ(::flock(gehalten.back(), LOCK_EX), 0);
  }
  Behalten("a");
  ASSERT_TRUE(TbPruefsummenSichern());
  for (const Fall& f : faelle) EXPECT_EQ(fs::exists(ordner / f.name), f.bleibt) << f.name;
  EXPECT_EQ(ImFile().size(), 1u);
  for (int fd : gehalten) ::close(fd);
}

// Processes sharing the file write it at the same moment, two, four and
// eight at a time, each with verdicts of its own: none is lost.
TEST_F(TbPruefsummenVorrat, ProcessesWritingAtOnceLoseNoVerdict) {
  constexpr int Runden = 4, JeKind = 3;
  // What lies at the lock file's name: nothing yet, or what a crash or
  // a tool left there, which no lock can be taken on.
  struct Sperrname {
    const char* was;
    void (*machen)(const fs::path& pfad);
  };
  const Sperrname sperrnamen[] = {
      {"no lock file yet", [](const fs::path&) {}},
      {"a folder at the lock's name", [](const fs::path& p) { fs::create_directory(p); }},
      {"a dangling link at the lock's name",
       [](const fs::path& p) { fs::create_symlink(p.string() + ".weg", p); }},
  };
  int nummer = 0;
  for (const Sperrname& sperrname : sperrnamen)
    for (const int anzahl : {2, 4, 8}) {
      if (sperrname.machen != sperrnamen[0].machen && anzahl != 4) continue;
      fs::remove_all(summen.string() + ".lock");
      sperrname.machen(summen.string() + ".lock");
      for (int runde = 0; runde < Runden; ++runde) {
        SCOPED_TRACE(std::string(sperrname.was) + ", " + std::to_string(anzahl) +
                     " processes, round " + std::to_string(runde));
        // Every child waits at the pipe until the parent closes it: then all
        // read, merge and write at once.
        int los[2];
        ASSERT_EQ(::pipe(los), 0);
        std::vector<std::string> erwartet;
        std::vector<pid_t> kinder;
        for (int k = 0; k < anzahl; ++k, ++nummer) {
          std::vector<std::string> namen;
          for (int j = 0; j < JeKind; ++j) {
            namen.push_back("p" + std::to_string(nummer) + "-" + std::to_string(j));
            erwartet.push_back(Tabelle(namen.back()));
          }
          std::fflush(nullptr);
          const pid_t kind = ::fork();
          ASSERT_GE(kind, 0);
          if (kind == 0) {
            ::close(los[1]);
            for (const std::string& n : namen) Behalten(n);
            char c;
            while (::read(los[0], &c, 1) < 0 && errno == EINTR) {
            }
            ::_exit(TbPruefsummenSichern() ? 0 : 1);
          }
          kinder.push_back(kind);
        }
        ::close(los[0]);
        ::close(los[1]);
        for (const pid_t kind : kinder) EXPECT_EQ(KindEnde(kind), 0);
        const TbPruefsummen jetzt = ImFile();
        int verloren = 0;
        for (const std::string& pfad : erwartet) verloren += jetzt.count(pfad) == 0;
        EXPECT_EQ(verloren, 0) << "of " << erwartet.size();
      }
    }
}

// Another process holds the lock of the file (stopped in the middle of its
// write, or on a home that hangs): nobody but the writer thread waits for
// it. The ask for a write returns at once, and so does a fork(), while the
// writer waits; once the lock is free the writer writes.
TEST_F(TbPruefsummenVorrat, ALockHeldElsewhereHoldsNoCaller) {
  // The other process takes the lock as a writer does, on the folder and
  // on the lock file beside the file, and keeps it until it is killed.
  int bereit[2];
  ASSERT_EQ(::pipe(bereit), 0);
  std::fflush(nullptr);
  const pid_t halter = ::fork();
  ASSERT_GE(halter, 0);
  if (halter == 0) {
    const int ordnerFd = ::open(ordner.pfad().c_str(), O_RDONLY | O_DIRECTORY);
    const int sperrFd = ::open((summen.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
    const bool gesperrt = ::flock(ordnerFd, LOCK_EX) == 0 && ::flock(sperrFd, LOCK_EX) == 0;
    const char c = gesperrt ? 1 : 0;
    if (::write(bereit[1], &c, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  char c = 0;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  ::close(bereit[0]);
  ::close(bereit[1]);
  ASSERT_EQ(c, 1) << "the other process holds the lock";

  // A registration that reads its files for their check has what it
  // found written.
  const std::string alteListe = Konfiguration().md5Pfad;
  Konfiguration().md5Pfad = GALDRIK_DATA_DIR "/egtbdtx7.md5";
  const auto init = std::chrono::steady_clock::now();
  EXPECT_GT(DLL_TBInit(GALDRIK_TB_DTM_DIR, 0), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - init, 3s) << "the registration waited";
  DLL_TBInit("", -1);
  Konfiguration().md5Pfad = alteListe;

  const std::string pfad = Behalten("gehalten");
  const auto anfang = std::chrono::steady_clock::now();
  TbPruefsummenBald();
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, 200ms) << "the ask waited";
  // The writer thread now waits for the lock.
  std::this_thread::sleep_for(300ms);
  const auto vorher = std::chrono::steady_clock::now();
  std::fflush(nullptr);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) ::_exit(0);
  const auto gabelung = std::chrono::steady_clock::now() - vorher;
  EXPECT_EQ(KindEnde(kind), 0);
  EXPECT_LT(gabelung, 500ms) << "fork() waited for the writer";
  EXPECT_EQ(ImFile().count(pfad), 0u);

  ::kill(halter, SIGKILL);
  ::waitpid(halter, nullptr, 0);
  EXPECT_TRUE(Geschrieben(pfad)) << "written once the lock was free";
}

// A write that fails says so in the engine log, once until one succeeds, and
// is tried again at the next ask.
TEST_F(TbPruefsummenVorrat, AFailedWriteIsLogged) {
  // Below a regular file: no process, root's neither, can make a file there.
  const std::string pfad = ordner.datei("datei", "") + "/summen.txt";
  TbPruefsummenPfadSetzen(pfad);
  Behalten("a");
  EXPECT_FALSE(TbPruefsummenSichern());
  Behalten("b");
  EXPECT_FALSE(TbPruefsummenSichern());
  const std::string zeile = "EGTB-Pruefsummen nicht geschrieben: " + pfad + "\n";
  EXPECT_EQ(test::DateiInhalt(ordner / "log.txt"), zeile);

  fs::remove(ordner / "datei");
  fs::create_directory(ordner / "datei");
  EXPECT_TRUE(TbPruefsummenSichern()) << "still to be written";
  TbPruefsummen gelesen;
  ASSERT_TRUE(TbPruefsummenLesen(test::DateiInhalt(pfad), gelesen));
  EXPECT_EQ(gelesen.size(), 2u);
  fs::remove_all(ordner / "datei");
  ordner.datei("datei", "");
  Behalten("c");
  EXPECT_FALSE(TbPruefsummenSichern());
  EXPECT_EQ(test::DateiInhalt(ordner / "log.txt"), zeile + zeile);
}

}  // namespace
}  // namespace galdrik
