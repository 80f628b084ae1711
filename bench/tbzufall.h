// Random four-man positions that the generated DTM tables hold, the sample
// the tablebase benchmarks probe: kqkr, or kqkr and krkp alternately.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "core/board.h"
#include "tablebase/probe.h"

namespace galdrik::bench {

// Draws positions until `anzahl` of them probe to a value; the fixed seed gives the same sample on
// every call.
inline std::vector<Stellung> ZufallsTbStellungen(size_t anzahl, bool auchKrkp) {
  std::mt19937_64 zufall(42);
  std::vector<Stellung> r;
  while (r.size() < anzahl) {
    int f[4];
    for (int& x : f) x = int(zufall() % 64);
    // Alternation follows accepted positions, so with auchKrkp indices 1, 3, 5 … are krkp and the
    // rest kqkr.
    const bool mitBauer = auchKrkp && r.size() % 2 == 1;
    if (f[0] == f[1] || f[0] == f[2] || f[0] == f[3] || f[1] == f[2] || f[1] == f[3] ||
        f[2] == f[3])
      continue;
    // A pawn on squares 0..7 or 56..63 is redrawn.
    if (mitBauer && (f[3] < 8 || f[3] >= 56)) continue;
    Stellung st = Leerstellung();
    st.weiss = Bitboard{1} << f[0] | Bitboard{1} << f[1];
    st.schwarz = Bitboard{1} << f[2] | Bitboard{1} << f[3];
    st.koenigW = uint8_t(f[0]);
    st.koenigS = uint8_t(f[2]);
    // krkp: White's second man f[1] is the rook and Black's f[3] the pawn; kqkr: f[1] the queen
    // and f[3] the rook.
    st.tuerme = Bitboard{1} << (mitBauer ? f[1] : f[3]);
    if (mitBauer)
      st.bauern = Bitboard{1} << f[3];
    else
      st.damen = Bitboard{1} << f[1];
    st.amZug = zufall() % 2 ? Weiss : Schwarz;
    BelegungSetzen(st);
    StellungAbleiten(st);
    // Positions with no table value are drawn again.
    if (TBProbe(st, 0) == TbKeinWert) continue;
    r.push_back(st);
  }
  return r;
}

}  // namespace galdrik::bench
