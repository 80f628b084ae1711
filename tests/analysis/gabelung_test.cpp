// A host that loads the library may fork at any moment (a test runner,
// Python's multiprocessing): while another of its threads probes the
// tables, a class analysis runs or a search. The child has none of the parent's threads, so
// none of their calls in flight and none of the locks they held: it ends at
// once, whether it leaves the library alone or probes, and its probes
// answer as in the parent. A child that starts a job of its own, on a
// thread that may take the place of one of the parent's, ends it as usual.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/tbana_exports.h"
#include "analysis/tbmanagexports.h"
#include "core/gegenfeld.h"
#include "core/log.h"
#include "interface/galdrik_exports.h"
#include "interface/jobs.h"
#include "support/datei.h"
#include "support/klassenlauf.h"
#include "support/leckpruefung.h"
#include "support/testboard.h"
#include "support/kindprozess.h"
#include "support/wachhund.h"

extern "C" {
int32_t DLL_TBProbe(int32_t metrik);
}

namespace galdrik::test {
namespace {

using namespace std::chrono_literals;

constexpr int K = 6, Q = 5, R = 4;
// A few dozen blocks: nearly every probe of a class misses and loads its
// block under the cache's lock.
constexpr int32_t KleinerCache = 256 << 10;

// Positions of every registered class, some of them far apart in their
// tables, so that a child's probes miss too.
constexpr const char* Stellungen[] = {
    "7k/Q7/5K2/8/8/8/8/8 w - - 0 1",    "8/8/8/3k4/8/8/2Q5/4K3 w - - 0 1",
    "4k3/8/8/3r4/8/8/3QK3/8 w - - 0 1", "8/8/8/4k3/8/8/8/R3K3 w - - 0 1",
    "1k6/8/8/8/3r4/8/8/Q3K3 b - - 0 1", "8/8/2k5/8/8/5K2/8/7R b - - 0 1",
    "6k1/8/8/8/8/8/r7/QK6 w - - 0 1",   "3k4/8/3K4/8/8/8/7r/Q7 w - - 0 1",
};

// A KQKR position drawn at random, as a FEN (the engine refuses the illegal
// ones).
std::string ZufallsStellung(std::mt19937& zufall) {
  std::array<char, 64> brett{};
  const char figuren[] = {'K', 'Q', 'k', 'r'};
  for (char f : figuren) {
    int feld;
    do feld = int(zufall() % 64);
    while (brett[size_t(feld)]);
    brett[size_t(feld)] = f;
  }
  return Aufstellung(brett) + (zufall() % 2 ? " w" : " b") + " - - 0 1";
}

using test::ThreadSanitizer;

// The time a child has to end: a second, and under ThreadSanitizer the
// pause it makes at every exit besides (atexit_sleep_ms, a second).
constexpr auto Frist = ThreadSanitizer ? 2000ms : 1000ms;

// ThreadSanitizer's runtime lets no child of a process with more than one
// thread start a thread (it dies, by default), and it keeps the id of a
// thread that ended unjoined, which the C library gives the child's first
// thread: children that start threads of their own run in the release
// build only.
constexpr bool OhneThreadsImKind = ThreadSanitizer;

// AddressSanitizer's allocator in the runtime this compiler ships takes
// no lock around fork(): a child can inherit one of its locks held by a
// thread of the parent and hang in its first malloc or free. The release
// and ThreadSanitizer runs fork these children.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AllokatorOhneGabelung = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AllokatorOhneGabelung = true;
#else
constexpr bool AllokatorOhneGabelung = false;
#endif
#else
constexpr bool AllokatorOhneGabelung = false;
#endif

class Gabelung : public ::testing::Test {
 protected:
  void SetUp() override {
    if (AllokatorOhneGabelung)
      GTEST_SKIP() << "AddressSanitizer's allocator is not safe across fork() here";
#ifndef GALDRIK_TB_DTM_DIR
    GTEST_SKIP() << "built without the generated tables";
#else
    ASSERT_NO_FATAL_FAILURE(EngineMitTabellen(ordner.pfad(), GALDRIK_TB_DTM_DIR, 12, 2, 1 << 20));
    ASSERT_EQ(DLL_TBCache(KleinerCache), 0);
    for (const char* fen : Stellungen) {
      ASSERT_GT(DLL_FENInput(fen), 0) << fen;
      werte.push_back(DLL_TBProbe(0));
    }
#endif
  }
  void TearDown() override {
    DLL_TBAnaStopp();
    DLL_EngineKill();
    DLL_TBAnaThreads(0);
  }

  // What a child does before it ends with exit(): the status it ends with,
  // what it does in a word for the messages, and the time it has.
  struct Kindarbeit {
    std::function<int(int nummer)> arbeit;
    std::function<const char*(int nummer)> art;
    std::chrono::milliseconds frist = Frist;
  };

  // Every other child probes every position, its probes compared with the
  // parent's; the rest call nothing.
  Kindarbeit SondierenOderNichts() {
    return {[this](int nummer) {
              int ende = 0;
              if (nummer % 2)
                for (size_t n = 0; n < werte.size(); ++n)
                  if (DLL_FENInput(Stellungen[n]) <= 0 || DLL_TBProbe(0) != werte[n]) ende = 1;
              return ende;
            },
            [](int nummer) { return nummer % 2 ? "probes" : "calls nothing"; }};
  }

  // Forks `anzahl` children a few milliseconds apart while `laeuft` holds,
  // at most a few of them running at a time, each doing its `kinder.arbeit`
  // and ending with exit(). A child that has not ended in time is killed.
  // How many did not end, or ended otherwise, in time; `gegabelt` counts
  // the children.
  int Gabeln(int anzahl, const std::function<bool()>& laeuft, int& gegabelt,
             const Kindarbeit& kinder) {
    struct Kind {
      pid_t pid;
      int nummer;
      std::chrono::steady_clock::time_point bis;
    };
    std::vector<Kind> offen;
    int fehler = 0;
    // The children that ended or ran out of time since the last look.
    const auto ernten = [&] {
      for (auto k = offen.begin(); k != offen.end();) {
        int status = 0, ende;
        if (::waitpid(k->pid, &status, WNOHANG) == k->pid) {
          ende = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        } else if (std::chrono::steady_clock::now() > k->bis) {
          ::kill(k->pid, SIGKILL);
          ::waitpid(k->pid, nullptr, 0);
          ende = -1;
        } else {
          ++k;
          continue;
        }
        if (ende != 0) {
          ++fehler;
          ADD_FAILURE() << "child " << k->nummer << " (" << kinder.art(k->nummer) << ")"
                        << (ende == -1 ? ": still running after " +
                                             std::to_string(kinder.frist.count()) + " ms"
                                       : ": ended with " + std::to_string(ende));
        }
        k = offen.erase(k);
      }
    };
    for (int i = 0; i < anzahl && laeuft(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(3 + i % 7));
      for (ernten(); offen.size() >= 8; ernten()) std::this_thread::sleep_for(1ms);
      std::fflush(nullptr);
      const pid_t kind = ::fork();
      if (kind < 0) {
        ADD_FAILURE() << "fork";
        ++fehler;
        break;
      }
      if (kind == 0) {
        // What the parent's other threads allocated is still here, held
        // only by their stacks, which are no thread's in the child.
        ohneLeckpruefung = true;
        std::exit(kinder.arbeit(i));
      }
      ++gegabelt;
      offen.push_back({kind, i, std::chrono::steady_clock::now() + kinder.frist});
    }
    for (ernten(); !offen.empty(); ernten()) std::this_thread::sleep_for(1ms);
    return fehler;
  }

  TempOrdner ordner;
  std::vector<int32_t> werte;
};

TEST_F(Gabelung, WhileAnotherThreadProbes) {
  const Wachhund wachhund(300s, "forks while another thread probes");
  std::atomic<bool> ende{false};
  std::atomic<uint64_t> sonden{0};
  std::thread sonde([&] {
    std::mt19937 zufall(7);
    while (!ende.load()) {
      if (DLL_FENInput(ZufallsStellung(zufall).c_str()) <= 0) continue;
      DLL_TBProbe(0);
      sonden.fetch_add(1);
    }
  });
  EXPECT_TRUE(Warten([&] { return sonden.load() > 100; }));
  int gegabelt = 0;
  const auto immer = [] { return true; };
  EXPECT_EQ(Gabeln(60, immer, gegabelt, SondierenOderNichts()), 0);
  ende.store(true);
  sonde.join();
  EXPECT_EQ(gegabelt, 60);
}

TEST_F(Gabelung, WhileAClassAnalysisRuns) {
  const Wachhund wachhund(300s, "forks while a class analysis runs");
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  ASSERT_EQ(DLL_TBAnaThreads(4), 4);
  int gegabelt = 0;
  // Each run of KQKR is forked from until it ends; as many runs as it takes.
  for (int lauf = 0; lauf < 20 && gegabelt < 40; ++lauf) {
    DLL_TBAnaSetPos(Maske({K, -K, Q, -R, 0, 0}).data(), KriteriumAlleMitWert);
    ASSERT_EQ(DLL_TBAnaStart(), 0);
    const auto laeuft = [] { return DLL_TBAnaStatus() == 1; };
    EXPECT_EQ(Gabeln(40 - gegabelt, laeuft, gegabelt, SondierenOderNichts()), 0);
    ASSERT_TRUE(Warten([] { return DLL_TBAnaStatus() == 0; }));
  }
  EXPECT_GE(gegabelt, 40);
}

// A search of a pawn ending whose structure is blocked: its evaluation
// looks up and stores corresponding-square tables under their cache's lock
// all the while.
TEST_F(Gabelung, WhileASearchRuns) {
  const Wachhund wachhund(300s, "forks while a search runs");
  DLL_Einstellen(1, 1, 1, 1, 0, GegenfeldImmer, 0, 1, 1);
  ASSERT_GT(DLL_FENInput("8/2k5/8/1p1p1p2/1P1P1P2/8/5K2/8 w - - 0 1"), 0);
  DLL_SuchParam(100, 100000, 100000);
  ASSERT_EQ(DLL_SuchStart(), 0);
  int gegabelt = 0;
  const auto laeuft = [] { return DLL_SuchFertig() == 0; };
  EXPECT_EQ(Gabeln(60, laeuft, gegabelt, SondierenOderNichts()), 0);
  EXPECT_EQ(gegabelt, 60) << "the search ended early";
  DLL_SuchTermin();
  ASSERT_TRUE(Warten([] { return DLL_SuchFertig() == 1; }));
  DLL_Einstellen(1, 1, 1, 1, 0, 1, 0, 1, 1);
}

// A child's own threads take the descriptors its parent's threads had, the
// latest first: a handle from before the fork, marked or not, is let go at
// once without touching them, and a thread the child started is waited for.
TEST_F(Gabelung, HandlesFromBeforeTheForkAreLetGo) {
  if (OhneThreadsImKind) GTEST_SKIP() << "ThreadSanitizer lets no such child start a thread";
  JobThread markiert;
  JobThreadStarten(markiert, [] {});
  std::thread ohneMarke([] {});
  const auto enden = [&](int) {
    std::atomic<bool> frei{false};
    std::atomic<int> fertig{0};
    const auto warten = [&] {
      while (!frei.load()) std::this_thread::sleep_for(1ms);
      fertig.fetch_add(1);
    };
    JobThread eigene[2];
    for (JobThread& t : eigene) JobThreadStarten(t, warten);
    ThreadEnden(markiert);
    ThreadEnden(ohneMarke);
    const int ende = markiert.joinable() || ohneMarke.joinable() ? 2 : 0;
    frei.store(true);
    for (JobThread& t : eigene) ThreadEnden(t);
    return fertig.load() == 2 ? ende : 3;
  };
  int gegabelt = 0;
  const auto immer = [] { return true; };
  EXPECT_EQ(Gabeln(1, immer, gegabelt, {enden, [](int) { return "ends the handles"; }}), 0);
  ThreadEnden(markiert);
  ThreadEnden(ohneMarke);
  EXPECT_FALSE(markiert.joinable() || ohneMarke.joinable());
}

// The search's thread has ended, but its handle waits for the next start:
// each child starts a class analysis of its own, whose threads take the
// place the parent's search thread had, waits for its end and exits.
TEST_F(Gabelung, AfterASearchChildrenRunAnAnalysis) {
  if (OhneThreadsImKind) GTEST_SKIP() << "ThreadSanitizer lets no such child start a thread";
  const Wachhund wachhund(300s, "children that run an analysis after a search");
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  ASSERT_EQ(DLL_TBAnaThreads(2), 2);
  ASSERT_GT(DLL_FENInput(Stellungen[0]), 0);
  DLL_SuchParam(4, 100000, 100000);
  ASSERT_EQ(DLL_SuchStart(), 0);
  ASSERT_TRUE(Warten([] { return DLL_SuchFertig() == 1; }));
  const Kindarbeit analyse{
      [](int) {
        DLL_TBAnaSetPos(Maske({K, -K, Q, 0, 0, 0}).data(), KriteriumAlleMitWert);
        if (DLL_TBAnaStart() != 0) return 3;
        return Warten([] { return DLL_TBAnaStatus() == 0; }) ? 0 : 4;
      },
      [](int) { return "runs an analysis"; }, Frist + 5000ms};
  int gegabelt = 0;
  const auto immer = [] { return true; };
  EXPECT_EQ(Gabeln(40, immer, gegabelt, analyse), 0);
  EXPECT_EQ(gegabelt, 40);
}

// Children that call nothing, forked while the parent's analysis and
// integrity checks start and end their threads: every handle the child
// inherits names a thread it does not have.
TEST_F(Gabelung, WhileJobsStartAndEndChildrenCallNothing) {
  // Its runtime takes no lock around fork() for the clocks it keeps of
  // atomics: with the parent's analysis threads probing at every fork, a
  // child that frees the block cache's directory at exit waits for good on
  // one of them now and then (child 2 of 20 in one CI run).
  if (ThreadSanitizer)
    GTEST_SKIP() << "ThreadSanitizer's runtime is not safe across fork() for atomics in use";
  const Wachhund wachhund(300s, "children that call nothing while jobs come and go");
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  ASSERT_EQ(DLL_TBAnaThreads(4), 4);
  ASSERT_GT(DLL_TBManagInit(4, 0, 0), 0);
  std::atomic<bool> ende{false};
  std::thread pruefungen([&] {
    while (!ende.load()) {
      DLL_TBManagIntegerStart(0, 0, 0, 2);
      Warten([] { return DLL_TBManagIntegerStatus() == -1; });
      std::this_thread::sleep_for(5ms);
    }
  });
  const Kindarbeit nichts{[](int) { return 0; }, [](int) { return "calls nothing"; }};
  const int anzahl = 400;
  int gegabelt = 0;
  for (int lauf = 0; lauf < 200 && gegabelt < anzahl; ++lauf) {
    DLL_TBAnaSetPos(Maske({K, -K, Q, -R, 0, 0}).data(), KriteriumAlleMitWert);
    ASSERT_EQ(DLL_TBAnaStart(), 0);
    const auto laeuft = [] { return DLL_TBAnaStatus() == 1; };
    EXPECT_EQ(Gabeln(anzahl - gegabelt, laeuft, gegabelt, nichts), 0);
    ASSERT_TRUE(Warten([] { return DLL_TBAnaStatus() == 0; }));
  }
  ende.store(true);
  pruefungen.join();
  EXPECT_GE(gegabelt, anzahl);
}

// What a thread of the parent does again and again while the children are
// forked: each holds one of the library's locks for a moment every time,
// which a child then finds as the fork left it.
struct Elternarbeit {
  const char* name;
  void (*einmal)();
};

void LogZeilen() {
  for (int i = 0; i < 20; ++i) LogZeile("Elternzeile\n");
}
void JobsEnden() { JobsBeenden(); }
void FenLogSchreiben() {
  for (int i = 0; i < 20; ++i) DLL_AutoFENLog();
}
// Each new thread takes an output buffer at its first text and gives it
// back when it ends.
void AusgabenFuellen() {
  std::thread threads[4];
  for (std::thread& t : threads) t = std::thread([] { DLL_FENOutput(1); });
  for (std::thread& t : threads) t.join();
}

void PrintTo(const Elternarbeit& arbeit, std::ostream* aus) { *aus << arbeit.name; }

const Elternarbeit Elternarbeiten[] = {
    {"WritesTheLog", LogZeilen},
    {"EndsJobs", JobsEnden},
    {"WritesTheFENLog", FenLogSchreiben},
    {"FillsOutputBuffers", AusgabenFuellen},
};

// What each child does before it ends: one of these in turn.
struct Kindaufgabe {
  const char* art;
  int (*arbeit)();
  bool threads;  // starts threads of its own
};

#ifdef GALDRIK_TB_DTM_DIR
constexpr const char* Tabellen = GALDRIK_TB_DTM_DIR;
#else
constexpr const char* Tabellen = "";
#endif

const Kindaufgabe Kindaufgaben[] = {
    {"registers", [] { return DLL_TBInit(Tabellen, 0) == 4 ? 0 : 3; }, false},
    {"plays a move",
     [] { return DLL_FENInput(Stellungen[1]) > 0 && DLL_ZugMachen(0) != -1 ? 0 : 3; }, false},
    {"logs its position",
     [] {
       DLL_AutoFENLog();
       return 0;
     },
     false},
    {"analyses",
     [] {
       DLL_TBAnaSetPos(Maske({K, -K, Q, 0, 0, 0}).data(), KriteriumAlleMitWert);
       if (DLL_TBAnaStart() != 0) return 3;
       return Warten([] { return DLL_TBAnaStatus() == 0; }) ? 0 : 4;
     },
     true},
};

class GabelungBeiArbeit : public Gabelung, public ::testing::WithParamInterface<Elternarbeit> {};

TEST_P(GabelungBeiArbeit, ChildrenEndWhateverTheParentsThreadHeld) {
  const Wachhund wachhund(300s, "forks while a parent thread works");
  DLL_LogDatei((ordner.pfad() / "Log.txt").c_str(), (ordner.pfad() / "fen.txt").c_str());
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  ASSERT_EQ(DLL_TBAnaThreads(2), 2);
  std::vector<const Kindaufgabe*> aufgaben;
  for (const Kindaufgabe& a : Kindaufgaben)
    if (!a.threads || !OhneThreadsImKind) aufgaben.push_back(&a);
  const size_t n = aufgaben.size();
  const Kindarbeit kinder{[&](int nummer) { return aufgaben[size_t(nummer) % n]->arbeit(); },
                          [&](int nummer) { return aufgaben[size_t(nummer) % n]->art; },
                          Frist + 3000ms};
  std::atomic<bool> ende{false};
  std::atomic<uint64_t> runden{0};
  std::thread eltern([&] {
    while (!ende.load()) {
      GetParam().einmal();
      runden.fetch_add(1);
    }
  });
  EXPECT_TRUE(Warten([&] { return runden.load() > 3; }));
  int gegabelt = 0;
  const auto immer = [] { return true; };
  EXPECT_EQ(Gabeln(int(8 * n), immer, gegabelt, kinder), 0);
  ende.store(true);
  eltern.join();
  EXPECT_EQ(gegabelt, int(8 * n));
}

INSTANTIATE_TEST_SUITE_P(Elternarbeit, GabelungBeiArbeit, ::testing::ValuesIn(Elternarbeiten),
                         [](const auto& fall) { return std::string(fall.param.name); });

}  // namespace
}  // namespace galdrik::test
