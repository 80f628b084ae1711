// The timing tests: the rate each reports against the same work timed here,
// and the flood fill they time, which the 6th rank walls in without leaking
// across a board edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>

#include "core/eval.h"
#include "core/fen.h"
#include "core/movegen.h"
#include "core/speedtest.h"

namespace galdrik {
namespace {

TEST(Flutfuellung, BleibtInIhremGebiet) {
  constexpr Bitboard Reihen1bis5 = 0xFFFFFFFFFFULL, Reihen7und8 = 0xFFFFULL << 48;
  const struct {
    Bitboard start, ergebnis;
  } faelle[] = {
      {1, Reihen1bis5},                  // a1, as the speed test starts
      {Bitboard{1} << 39, Reihen1bis5},  // h5, next to the wall
      {Bitboard{1} << 48, Reihen7und8},  // a7: above the wall
      {Bitboard{1} << 63, Reihen7und8},  // h8
      // e6, inside the wall: steps over it both ways, keeps itself
      {Bitboard{1} << 44, Reihen1bis5 | Reihen7und8 | Bitboard{1} << 44},
      {0, 0},
  };
  for (const auto& f : faelle) EXPECT_EQ(Flutfuellung(f.start), f.ergebnis) << std::hex << f.start;
}

// The five positions every pass of the evaluation and generator tests runs
// over.
std::array<Stellung, 5> FuenfStellungen() {
  const char* const fens[] = {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                              "2k1r1nr/1pp1q1pp/p1pb1p2/8/3PP1b1/4BN2/PPQN1PPP/R4RK1 w - - 1 12",
                              "1r3rk1/pp3ppp/2p1p3/P2n2b1/3P4/1Q4P1/1P3PBP/R5K1 w - - 0 1",
                              "rnb2b1r/pp2q1p1/2pp1nkp/8/3PPP1B/2N5/PPP3PP/R2QKB1R b - - 0 1",
                              "2r5/1p1r2pp/4pp2/p1Pk4/Pb1P4/4PP1P/1B6/1R1R2K1 b - - 0 1"};
  std::array<Stellung, 5> stellungen;
  for (size_t i = 0; i < stellungen.size(); ++i) {
    uint16_t halbzug = 1;
    EXPECT_EQ(FENEingabe(fens[i], stellungen[i], halbzug), FENGueltig) << fens[i];
  }
  return stellungen;
}

using Uhr = std::chrono::steady_clock;

// Units of work per second of `einmal`, timed here for as long as `dauer`.
double Gemessen(const std::function<void()>& einmal, double arbeitJeMal,
                std::chrono::duration<double> dauer) {
  const Uhr::time_point start = Uhr::now();
  double arbeit = 0;
  std::chrono::duration<double> vergangen{};
  do {
    einmal();
    arbeit += arbeitJeMal;
    vergangen = Uhr::now() - start;
  } while (vergangen < dauer);
  return arbeit / vergangen.count();
}

// The figure must be the real rate: within a factor of 2 of the same work
// timed here right after it, for as long as the figure's run took, so that
// both meet the same load. On a shared machine the load comes and goes and
// may slow one of the two more than the other: the pairs are taken again,
// up to eight times, until one agrees, and the pair that came nearest is
// judged. A figure off by more than a factor of 2 agrees with none while
// the machine is quiet. An idle machine passes at the first pair. The
// arguments are the Tests menu's, whose runs end within a second on a
// current machine.
TEST(Geschwindigkeitstest, MisstDieWirklicheRate) {
  constexpr int Runden = 8;
  std::array<Stellung, 5> stellungen = FuenfStellungen();
  const Stellung grundstellung = stellungen[0];
  volatile int32_t senke = 0;
  Zugliste liste;
  const struct {
    const char* name;
    std::function<int32_t()> test;
    std::function<void()> einmal;
    double arbeit;
  } faelle[] = {
      {"SpeedTestEval", [] { return SpeedTestEval(200000); },
       [&] {
         for (Stellung& st : stellungen) senke = senke + StellungBewerten(st, 1);
       },
       5},
      {"SpeedTestMovegen", [] { return SpeedTestMovegen(50000); },
       [&] {
         for (const Stellung& st : stellungen) {
           ZugGenerator(st, GenAlleZuege, liste);
           senke = senke + liste.anzahl;
         }
       },
       5},
      {"TestZL", [] { return TestZL(); },
       [&] {
         ZuglisteErzeugen(grundstellung, 0, liste);
         senke = senke + liste.anzahl;
       },
       1},
  };
  for (const auto& f : faelle) {
    // The ratio of figure to timing nearest 1, in either direction.
    double naechstes = 0;
    int runden = 0;
    while (runden < Runden) {
      const Uhr::time_point start = Uhr::now();
      const double figur = f.test();
      const double verhaeltnis = figur / Gemessen(f.einmal, f.arbeit, Uhr::now() - start);
      if (runden == 0 || std::abs(std::log(verhaeltnis)) < std::abs(std::log(naechstes)))
        naechstes = verhaeltnis;
      ++runden;
      if (naechstes >= 0.5 && naechstes <= 2) break;
    }
    EXPECT_GE(naechstes, 0.5) << f.name << ", nearest of " << runden << " pairs";
    EXPECT_LE(naechstes, 2) << f.name << ", nearest of " << runden << " pairs";
  }
}

TEST(Geschwindigkeitstest, OhneArbeitKeineRate) {
  for (int32_t n : {0, -1}) {
    EXPECT_EQ(SpeedTestEval(n), -1) << n;
    EXPECT_EQ(SpeedTestMovegen(n), -1) << n;
  }
  // A single pass is too short to time alone, but still gives a rate.
  EXPECT_GT(SpeedTestEval(1), 0);
  EXPECT_GT(SpeedTestMovegen(1), 0);
}

}  // namespace
}  // namespace galdrik
