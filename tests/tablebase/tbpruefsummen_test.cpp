// The store of kept verdicts as processes meet it: a child forked while the
// writer thread runs ends and writes as any process.
#include "tablebase/tbpruefvorrat.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "core/log.h"
#include "support/datei.h"
#include "tablebase/tbpruefsummen.h"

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
int KindEnde(pid_t kind) {
  for (auto bis = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < bis;
       std::this_thread::sleep_for(10ms)) {
    int status = 0;
    if (::waitpid(kind, &status, WNOHANG) == kind)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  }
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
  return -1;
}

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

}  // namespace
}  // namespace galdrik
