// galdrik-eval-bench: evaluations per second, the king-pawn-king bitbase and
// the corresponding-squares tables of pawn endings.
#include <cstdio>
#include <vector>

#include "core/board.h"
#include "core/eval.h"
#include "core/evalterms.h"
#include "core/gegenfeld.h"
#include "core/kpk.h"
#include "core/makemove.h"
#include "core/movegen.h"
#include "core/zobrist.h"
#include "kpk_exakt.h"
#include "support/testboard.h"
#include "messen.h"
#include "hilfe.h"

namespace {

using namespace galdrik;

using galdrik::bench::Sekunden;

template <typename F>
double ProSekunde(long n, F&& f) {
  // For example, 1,000,000 calls taking 0.25 s give 4,000,000 per second.
  return static_cast<double>(n) / Sekunden(f);
}

// A root with its check flags set, as every position builder leaves it.
Stellung Wurzel(const char* text) {
  Stellung st = test::Brett(text);
  // A king square of 64 or more is not looked up, so its flag stays false.
  st.schachW = st.koenigW < 64 && FeldAngegriffen(st, st.koenigW, 1);
  st.schachS = st.koenigS < 64 && FeldAngegriffen(st, st.koenigS, 0);
  return st;
}

// Collects every node of the tree in preorder, root included: depth 0 adds only st, and depth 1
// from the initial position adds 1 + 20 = 21 positions.
void Sammeln(const Stellung& st, int tiefe, std::vector<Stellung>& alle) {
  alle.push_back(st);
  if (tiefe == 0) return;
  const Zugliste l = ZugGenerator(st, GenAlleZuege);
  // ZugAusfuehren returns the new position, so st stays unchanged for the next move.
  for (int i = 0; i < l.anzahl; ++i) Sammeln(ZugAusfuehren(st, l.zuege[i], 1), tiefe - 1, alle);
}

// Every position of perft trees of published perft positions: openings,
// middlegames with many captures and promotions, and a rook endgame.
std::vector<Stellung> BewertungsStellungen() {
  const struct {
    const char* stellung;
    int tiefe;
  } baeume[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 4},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 3},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 4},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 3},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", 3},
  };
  std::vector<Stellung> alle;
  // Each root gets its check flags through Wurzel before its tree is collected.
  for (const auto& b : baeume) Sammeln(Wurzel(b.stellung), b.tiefe, alle);
  return alle;
}

void BitbaseMessen() {
  // The printed time is the mean over 20 generations.
  constexpr int laeufe = 20;
  const double dauer = Sekunden([] {
    for (int i = 0; i < laeufe; ++i) BitbaseKBKGenerieren();
  });
  std::printf("KPK bitbase generation:     %.1f ms\n", 1000.0 * dauer / laeufe);

  // Departures from the exact results, White pawn on files a-d, legal
  // placements only.
  const std::vector<uint8_t> exakt = bench::KpkExaktLoesen();
  // The two counters are indexed by the pawn's rank, split by which side claims the win.
  long nurBitbase[8] = {}, nurExakt[8] = {}, gezaehlt = 0;
  int beispiele = 0;
  // Squares 8 to 55 leave out the first and last ranks, where no pawn stands.
  for (int p = 8; p < 56; ++p) {
    if (Linie(p) > 3) continue;
    for (int wk = 0; wk < 64; ++wk) {
      for (int sk = 0; sk < 64; ++sk) {
        // Skips shared squares and kings standing next to each other.
        if (wk == p || sk == p || sk == wk || (KoenigAngriff[wk] & Feldmaske[sk])) continue;
        for (uint8_t weissAmZug = 0; weissAmZug < 2; ++weissAmZug) {
          // With White to move, a Black king attacked by the pawn would be in check while not on
          // move, so that placement is skipped.
          if (weissAmZug && (BauerAngriffWeiss[p] & Feldmaske[sk])) continue;
          ++gezaehlt;
          const bool bb = BitbaseKBKAbfrage2(static_cast<uint8_t>(p), static_cast<uint8_t>(wk),
                                             static_cast<uint8_t>(sk), weissAmZug) == 1;
          // The exact table has 4096 entries per pawn square; bit 0 holds Black to move and bit 1
          // White to move, so pawn 8, kings 0 and 2 read index 32770.
          const bool ex = (exakt[p * 4096 + wk * 64 + sk] >> weissAmZug) & 1;
          if (bb == ex) continue;
          (bb ? nurBitbase : nurExakt)[Reihe(p)]++;
          // beispiele grows with every difference, though only the first six are printed, so it is
          // the total reported below.
          if (beispiele++ < 6)
            std::printf("  differs: pawn %c%d, kings %c%d %c%d, %s to move: bitbase %d, exact %d\n",
                        'a' + Linie(p), Reihe(p) + 1, 'a' + Linie(wk), Reihe(wk) + 1,
                        'a' + Linie(sk), Reihe(sk) + 1, weissAmZug ? "White" : "Black", bb, ex);
        }
      }
    }
  }
  std::printf("KPK against exact results:  %ld legal placements, %d differ\n", gezaehlt, beispiele);
  // Ranks 1 to 6 cover every pawn square the loop visits.
  for (int r = 1; r < 7; ++r) {
    if (nurBitbase[r] || nurExakt[r])
      std::printf("  pawn rank %d: won only in the bitbase %ld, only in truth %ld\n", r + 1,
                  nurBitbase[r], nurExakt[r]);
  }
}

// The cost of one corresponding-squares table (computed, not looked up),
// and pawn endings evaluated with the cache of start-up's default size.
void GegenfeldMessen() {
  const char* strukturen[] = {
      "8/4k3/8/4p3/4P3/8/8/4K3 w - -",
      "7k/8/8/p7/P7/8/8/K7 w - -",
      "8/5k2/1p4p1/1P4P1/4K3/8/8/8 w - -",
      "8/1k6/p1p5/P1P2p2/5P2/8/8/6K1 w - -",
  };
  // The cache is freed before the tables are timed and is only allocated again for the evaluation
  // part.
  GegenfeldHashFrei();
  // One buffer is reused by every table computation.
  static Gegenfeldeintrag puffer;
  constexpr int laeufe = 50;
  for (const char* s : strukturen) {
    const Stellung st = test::Brett(s);
    const double dauer = Sekunden([&] {
      // 50 computations per structure; the mean is printed in milliseconds.
      for (int i = 0; i < laeufe; ++i) GegenfeldTabelle(st, GegenfeldBlockiert, puffer);
    });
    std::printf("corresponding squares:      %.2f ms per table (%s)\n", 1000.0 * dauer / laeufe, s);
  }

  GegenfeldHashAllok(8);
  std::vector<Stellung> alle;
  Sammeln(Wurzel("8/5k2/1p4p1/1P4P1/4K3/8/8/8 w - -"), 5, alle);
  Sammeln(Wurzel("8/pp3k2/8/3P4/8/5K2/PP6/8 w - -"), 4, alle);
  volatile int64_t senke = 0;
  const double proSekunde = ProSekunde(static_cast<long>(alle.size()), [&] {
    for (Stellung st : alle) senke = senke + StellungBewerten(st, 1);
  });
  std::printf("pawn-ending evaluations/s:  %.0f (%zu positions of perft trees)\n", proSekunde,
              alle.size());
  // The cache is freed again once the pawn endings are evaluated.
  GegenfeldHashFrei();
}

}  // namespace

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(argc, argv, "",
                                      "Evaluations per second over perft trees; the KPK bitbase's "
                                      "generation time and its departures from an exact solution."))
    return 0;
  AngriffstabellenInit();
  // Unlike the other benches, a failed key load is not checked here.
  HashCodeKeysLaden(GALDRIK_DATA_DIR "/HashCode.key");
  BewertungMaskenInit();
  volatile uint64_t senke = 0;

  BitbaseMessen();
  GegenfeldMessen();

  // The positions are collected before timing, so only evaluation is measured.
  const std::vector<Stellung> stellungen = BewertungsStellungen();
  constexpr long durchlaeufe = 5;
  // The count is 5 times the positions, so the rate is per evaluation.
  const double bewertungen = ProSekunde(durchlaeufe * static_cast<long>(stellungen.size()), [&] {
    for (long i = 0; i < durchlaeufe; ++i)
      for (Stellung s : stellungen) senke = senke + static_cast<uint64_t>(StellungBewerten(s, 1));
  });
  std::printf("evaluations per second:     %.0f (%zu positions of perft trees)\n", bewertungen,
              stellungen.size());
  return 0;
}
