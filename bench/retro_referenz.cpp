// The plain retrograde solver of the generator's benchmark. It shares only
// the reading of table names with the generator; moves, un-moves, the check
// test and the sweep are its own.
#include "retro_referenz.h"

#include <algorithm>
#include <bit>

#include "tbgen/retro.h"

namespace galdrik::bench {

namespace {

using Bits = uint64_t;

// Single-bit mask of square s; squares run 0..63 as file + 8 × rank, the numbering Geo builds its
// tables in.
constexpr Bits B(int s) { return Bits{1} << s; }

// Marks a value not yet settled in wert and "no exit" in ausgang; Rechnen reads a node still Offen
// at the end as a draw.
constexpr int8_t Offen = -128;
// Sentinel for the best exit while none is found yet; it lies outside int8_t, so no real value can
// equal it.
constexpr int KeinAusgang = -1000;
// zuege value of a node that Gueltig rejects; every pass checks it before it reads or decrements a
// move count.
constexpr uint8_t KeinePosition = 255;

// Kinds start at 1 because kind 0 means "no promotion" in the wechsel index; every kind not listed
// in Angriffe, Dame included, moves along all eight rays.
enum : int { Bauer = 1, Springer, Laeufer, Turm, Dame, Koenig };

// Per-square tables: knight and king targets, pawn capture squares per colour (0 White, towards
// higher ranks; 1 Black), and for each direction the ray up to the board edge, without the start
// square.
struct Geo {
  Bits springer[64], koenig[64], bauer[2][64], strahl[8][64];
  Geo() {
    // Directions 0..3 raise the square index (+1, +8, +9, +7) and 4..7 lower it, so the rook uses
    // 0, 1, 4, 5 and the bishop 2, 3, 6, 7.
    const int dirs[8][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}, {-1, 0}, {0, -1}, {-1, -1}, {1, -1}};
    const int sp[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    // The file and rank bounds test stops knight jumps and rays at the edge instead of letting
    // them wrap to the next rank.
    auto auf = [](int f, int r) { return f >= 0 && f < 8 && r >= 0 && r < 8; };
    for (int s = 0; s < 64; ++s) {
      const int f = s & 7, r = s >> 3;
      springer[s] = koenig[s] = bauer[0][s] = bauer[1][s] = 0;
      for (auto& d : sp)
        if (auf(f + d[0], r + d[1])) springer[s] |= B((r + d[1]) * 8 + f + d[0]);
      for (int d = 0; d < 8; ++d) {
        if (auf(f + dirs[d][0], r + dirs[d][1]))
          koenig[s] |= B((r + dirs[d][1]) * 8 + f + dirs[d][0]);
        Bits b = 0;
        for (int ff = f + dirs[d][0], rr = r + dirs[d][1]; auf(ff, rr);
             ff += dirs[d][0], rr += dirs[d][1])
          b |= B(rr * 8 + ff);
        strahl[d][s] = b;
      }
      // Only diagonal captures are stored, not pushes. For example, e2 (12) gives d3 and f3 (19,
      // 21) for White and d1 and f1 (3, 5) for Black.
      for (int df : {-1, 1}) {
        if (!auf(f + df, 0)) continue;
        if (r < 7) bauer[0][s] |= B((r + 1) * 8 + f + df);
        if (r > 0) bauer[1][s] |= B((r - 1) * 8 + f + df);
      }
    }
  }
};

// Built once at static initialisation; all lookups below read it.
const Geo geo;

// Directions 0..3 run towards higher squares, 4..7 towards lower ones.
Bits Gleiten(int d0, int d1, int s, Bits belegt) {
  // For each direction, a free ray is taken whole; otherwise it is cut behind the nearest blocker,
  // which stays in the set, so occupied squares count as attacked. For example, a rook on a1 with
  // a man on d1: the ray 1..7 minus the ray beyond 3 leaves {1, 2, 3}.
  Bits z = 0;
  for (int d = d0; d < d1; ++d) {
    const Bits r = geo.strahl[d][s], b = r & belegt;
    if (!b) {
      z |= r;
      continue;
    }
    // On rays towards higher squares the nearest blocker is the lowest set bit, on the others the
    // highest.
    const int erster = d < 4 ? std::countr_zero(b) : 63 - std::countl_zero(b);
    z |= r & ~geo.strahl[d][erster];
  }
  return z;
}

// The pawn's set holds its capture squares for the colour weiss; the sliders see through nothing
// but stop at the first man in belegt.
Bits Angriffe(int art, bool weiss, int s, Bits belegt) {
  switch (art) {
    case Bauer:
      return geo.bauer[weiss ? 0 : 1][s];
    case Springer:
      return geo.springer[s];
    case Koenig:
      return geo.koenig[s];
    case Laeufer:
      return Gleiten(2, 4, s, belegt) | Gleiten(6, 8, s, belegt);
    case Turm:
      return Gleiten(0, 2, s, belegt) | Gleiten(4, 6, s, belegt);
    default:
      return Gleiten(0, 8, s, belegt);
  }
}

// Decoded node: the square of each man in table order, side to move (0 White, 1 Black, as Gueltig
// reads it) and the en-passant flag.
struct Knoten {
  int feld[4]{};
  int amZug = 0;
  bool ep = false;
};

// What a capture or promotion leads to.
struct Wechsel {
  const std::vector<int8_t>* werte = nullptr;  // null: bare kings
  // Number of men in the target table, which is also the count of herkunft entries in use.
  int n = 0;
  // Set when the target table is named with the colours swapped: squares are then mirrored by rank
  // and the side-to-move bit is kept rather than flipped.
  bool vertauscht = false;
  // herkunft[s] is the index in this table of the man that becomes man s of the target table.
  int herkunft[4]{};
};

struct Loeser {
  const tbgen::Material& m;
  // Final value per node: a win in d plies is d, a loss in d plies is -(d + 1), a draw 0.
  std::vector<int8_t> wert;
  // Count of in-table moves not yet refuted; the backward sweep decrements it, and reaching zero
  // means every such move wins for the opponent.
  std::vector<uint8_t> zuege;
  // Best value the mover reaches by leaving the table through a capture or promotion, or -1/0 for
  // mate/stalemate.
  std::vector<int8_t> ausgang;
  // Filled by Loesen for each allowed combination; unused slots keep werte null.
  Wechsel wechsel[5][5][6];  // [captured + 1][promoted + 1][new kind]

  explicit Loeser(const tbgen::Material& mat) : m(mat) {}

  // Bits 6i..6i+5 hold man i, bit 6n the side to move and bit 6n+1 the en-passant flag; Nummer is
  // the exact inverse.
  Knoten Lesen(uint64_t x) const {
    Knoten k;
    for (int i = 0; i < m.n; ++i) k.feld[i] = int((x >> (6 * i)) & 63);
    k.amZug = int((x >> (6 * m.n)) & 1);
    k.ep = (x >> (6 * m.n + 1)) & 1;
    return k;
  }
  uint64_t Nummer(const Knoten& k) const {
    uint64_t x = 0;
    for (int i = 0; i < m.n; ++i) x |= uint64_t(k.feld[i]) << (6 * i);
    return x | uint64_t(k.amZug) << (6 * m.n) | uint64_t(k.ep) << (6 * m.n + 1);
  }
  Bits Belegt(const Knoten& k) const {
    Bits b = 0;
    for (int i = 0; i < m.n; ++i) b |= B(k.feld[i]);
    return b;
  }
  // Square a pawn of the side to move may take en passant, or -1.
  int EpFeld(const Knoten& k) const {
    // With two pawns of one colour, the loop below keeps the last one found.
    if (!m.enPassant || !k.ep) return -1;
    const bool zieherWeiss = k.amZug == 1;
    int p = -1, q = -1;
    for (int i = 0; i < m.n; ++i)
      if (m.art[i] == Bauer) (m.weiss[i] == zieherWeiss ? p : q) = k.feld[i];
    // zieherWeiss is true when Black is to move, i.e. White made the last move; p is that side's
    // pawn, taken to have just double-stepped, and q the pawn that would take. For example, a
    // white pawn on e4 (28) and a black one on d4 (27): ueber is e3 (20), start e2 (12), and both
    // must be empty.
    const int reihe = zieherWeiss ? 3 : 4;
    if (p >> 3 != reihe || q >> 3 != reihe || std::abs((p & 7) - (q & 7)) != 1) return -1;
    const int ueber = zieherWeiss ? p - 8 : p + 8, start = zieherWeiss ? p - 16 : p + 16;
    if (Belegt(k) & (B(ueber) | B(start))) return -1;
    return ueber;
  }
  // Does a man of the colour weiss attack the square?
  bool Angegriffen(const int* feld, int ohne, int ziel, Bits belegt, bool weiss) const {
    // ohne leaves out a man about to be captured; belegt comes from the caller, so sliders see the
    // board as it stands after the move.
    for (int j = 0; j < m.n; ++j)
      if (j != ohne && m.weiss[j] == weiss &&
          (Angriffe(m.art[j], weiss, feld[j], belegt) & B(ziel)))
        return true;
    return false;
  }
  // Rejects men on one square, pawns on the first or last rank, a side not to move standing in
  // check, and a set en-passant flag without a real en-passant capture; man 0 is the white king,
  // man weisseMaenner the black one.
  bool Gueltig(const Knoten& k) const {
    Bits b = 0;
    for (int i = 0; i < m.n; ++i) {
      if (b & B(k.feld[i])) return false;
      b |= B(k.feld[i]);
      if (m.art[i] == Bauer && (k.feld[i] < 8 || k.feld[i] >= 56)) return false;
    }
    const bool weissAmZug = k.amZug == 0;
    const int koenig = weissAmZug ? k.feld[m.weisseMaenner] : k.feld[0];
    if (Angegriffen(k.feld, -1, koenig, b, weissAmZug)) return false;
    return !k.ep || EpFeld(k) >= 0;
  }

  // Turns the value of the successor (opponent to move) into the mover's value one ply earlier: an
  // opponent win in k plies becomes -(k + 2), an opponent loss -k becomes a win in k plies, for
  // example -1 (mated) to 1.
  static int VomZieher(int kind) {
    if (kind == 0) return 0;
    return kind > 0 ? -(kind + 2) : -kind;
  }
  // Orders values so that wins beat draws beat losses, shorter wins rank higher and longer losses
  // rank higher. For example, Rang(1) = 99999 > Rang(3) = 99997, and Rang(-3) = -99997 > Rang(-1)
  // = -99999.
  static int Rang(int v) { return v > 0 ? 100000 - v : v == 0 ? 0 : -100000 - v; }

  // Forward pass for one node: counts its legal in-table moves into zuege and rates every exit
  // move by the already solved target table into ausgang.
  void Vorwaerts(uint64_t x) {
    const Knoten k = Lesen(x);
    if (!Gueltig(k)) {
      zuege[x] = KeinePosition;
      return;
    }
    const bool weiss = k.amZug == 0;
    const Bits belegt = Belegt(k);
    Bits eigen = 0;
    for (int i = 0; i < m.n; ++i)
      if (m.weiss[i] == weiss) eigen |= B(k.feld[i]);
    // Index of the mover's king, which is checked after each trial move.
    const int eigenerKoenig = weiss ? 0 : m.weisseMaenner;
    const int ep = EpFeld(k);
    int anzahl = 0, bester = KeinAusgang;
    bool legal = false;
    // Tries one move of man i to ziel (promoting to neu when neu is non-zero); weg is the man
    // captured, either the man on ziel or, en passant, the opponent's pawn.
    auto zug = [&](int i, int ziel, int neu, bool enPassant) {
      int weg = -1;
      for (int j = 0; j < m.n; ++j)
        if (k.feld[j] == ziel || (enPassant && m.art[j] == Bauer && m.weiss[j] != weiss)) weg = j;
      if (weg >= 0 && m.art[weg] == Koenig) return;
      int feld[4] = {k.feld[0], k.feld[1], k.feld[2], k.feld[3]};
      feld[i] = ziel;
      // After an en-passant capture the taken pawn's square is emptied as well, so a discovered
      // ray through it is seen.
      Bits danach = (belegt & ~B(k.feld[i])) | B(ziel);
      if (enPassant) danach &= ~B(k.feld[weg]);
      if (Angegriffen(feld, weg, feld[eigenerKoenig], danach, !weiss)) return;
      legal = true;
      // A quiet in-table move only counts; its value arrives later through the sweep, which
      // decrements the count.
      if (weg < 0 && !neu) {
        ++anzahl;
        return;
      }
      const Wechsel& w = wechsel[weg + 1][neu ? i + 1 : 0][neu];
      int kind = 0;
      // With werte null the conversion leaves bare kings and kind stays 0, a draw.
      if (w.werte) {
        uint64_t y = 0;
        for (int s = 0; s < w.n; ++s) {
          const int f = feld[w.herkunft[s]];
          // Squares are written in the target's man order; under a colour swap f ^ 56 mirrors the
          // rank, for example e2 (12) to e7 (52).
          y |= uint64_t(w.vertauscht ? f ^ 56 : f) << (6 * s);
        }
        // The opponent moves next; after a colour swap the opponent carries the mover's old
        // colour, so the bit stays. The target's en-passant bit is left 0.
        const int amZug = w.vertauscht ? k.amZug : 1 - k.amZug;
        kind = (*w.werte)[y | uint64_t(amZug) << (6 * w.n)];
      }
      const int v = VomZieher(kind);
      if (bester == KeinAusgang || Rang(v) > Rang(bester)) bester = v;
    };
    for (int i = 0; i < m.n; ++i) {
      if (m.weiss[i] != weiss) continue;
      const int von = k.feld[i];
      if (m.art[i] != Bauer) {
        // Non-pawn men go to every attacked square not held by their own side.
        for (Bits b = Angriffe(m.art[i], weiss, von, belegt) & ~eigen; b; b &= b - 1)
          zug(i, std::countr_zero(b), 0, false);
        continue;
      }
      const int vor = weiss ? 8 : -8;
      // True for a white pawn on the seventh rank (48..55) or a black one on the second (8..15);
      // each push or capture then yields four promotions.
      const bool umwandeln = weiss ? von >= 48 : von < 16;
      auto ziehe = [&](int ziel) {
        if (!umwandeln) return zug(i, ziel, 0, false);
        for (int neu = Springer; neu <= Dame; ++neu) zug(i, ziel, neu, false);
      };
      if (!(belegt & B(von + vor))) {
        ziehe(von + vor);
        const bool start = (von >> 3) == (weiss ? 1 : 6);
        // The double step needs both squares empty and never promotes.
        if (start && !(belegt & B(von + 2 * vor))) zug(i, von + 2 * vor, 0, false);
      }
      const Bits schlaege = geo.bauer[weiss ? 0 : 1][von];
      // Pawn captures only onto squares held by the opponent; en passant is handled separately
      // through ep.
      for (Bits b = schlaege & belegt & ~eigen; b; b &= b - 1) ziehe(std::countr_zero(b));
      if (ep >= 0 && (schlaege & B(ep))) zug(i, ep, 0, true);
    }
    // With no legal move the node is mate (-1) when the mover's king is attacked, otherwise
    // stalemate (0).
    if (!legal) {
      const int koenig = k.feld[eigenerKoenig];
      bester = Angegriffen(k.feld, -1, koenig, belegt, !weiss) ? -1 : 0;
    }
    zuege[x] = uint8_t(anzahl);
    // A node without exits gets Offen, which Rechnen keeps apart from real values.
    ausgang[x] = int8_t(bester == KeinAusgang ? Offen : bester);
  }

  // Every node with an in-table move to x.
  template <class F>
  void Vorgaenger(uint64_t x, F&& f) const {
    // zieherWeiss is true when Black is to move, so the un-moves are those of the side that just
    // moved.
    const Knoten k = Lesen(x);
    const bool zieherWeiss = k.amZug == 1;
    const Bits belegt = Belegt(k);
    bool epMoeglich = false;
    // epMoeglich says whether x with the flag set would be a valid node; a double step into such a
    // position always sets the flag, so the flagless x cannot come from one.
    if (m.enPassant && !k.ep) {
      Knoten e = k;
      e.ep = true;
      epMoeglich = EpFeld(e) >= 0;
    }
    // Reports man i put back on von with the other side to move; the predecessor is reported with
    // the flag cleared and, when EpFeld allows it, with the flag set too.
    auto melde = [&](int i, int von) {
      Knoten y = k;
      y.feld[i] = von;
      y.amZug = 1 - k.amZug;
      y.ep = false;
      f(Nummer(y));
      if (m.enPassant) {
        y.ep = true;
        if (EpFeld(y) >= 0) f(Nummer(y));
      }
    };
    for (int i = 0; i < m.n; ++i) {
      if (m.weiss[i] != zieherWeiss) continue;
      const int t = k.feld[i];
      if (m.art[i] != Bauer) {
        // A node with the en-passant flag can only follow a pawn double step, so piece un-moves
        // are skipped.
        if (k.ep) continue;
        // The empty squares a piece on t reaches are the squares it could have come from; captures
        // are not undone, as they leave the table.
        for (Bits b = Angriffe(m.art[i], zieherWeiss, t, belegt) & ~belegt; b; b &= b - 1)
          melde(i, std::countr_zero(b));
        continue;
      }
      const int rueck = zieherWeiss ? -8 : 8, z = t + rueck;
      if (belegt & B(z)) continue;
      // A single step back must not start from the first or last rank (z in 8..55), since no pawn
      // stands there.
      if (!k.ep && z >= 8 && z < 56) melde(i, z);
      const bool doppel = (t >> 3) == (zieherWeiss ? 3 : 4);
      if (doppel && !(belegt & B(z + rueck)) && (k.ep || !epMoeglich)) melde(i, z + rueck);
    }
  }

  void Rechnen(std::vector<int8_t>& ergebnis) {
    // Node count: 2^(6n + 1), doubled when en passant exists. For example, three men give 2^19 =
    // 524288 nodes.
    const uint64_t n = (uint64_t{1} << (6 * m.n + 1)) << (m.enPassant ? 1 : 0);
    wert.assign(n, Offen);
    zuege.assign(n, 0);
    ausgang.assign(n, Offen);
    // Nodes queued by ply level: gewinn[p] becomes a win in p, verlust[p] a loss -(p + 1).
    std::vector<std::vector<uint32_t>> gewinn, verlust;
    auto dazu = [](std::vector<std::vector<uint32_t>>& p, int ebene, uint64_t x) {
      if (size_t(ebene) >= p.size()) p.resize(size_t(ebene) + 1);
      p[size_t(ebene)].push_back(uint32_t(x));
    };
    // Seeds: a winning exit queues a win at its own level, no in-table move plus a drawn exit
    // fixes a draw, and no in-table move plus a losing exit (mate: level 0) queues a loss.
    for (uint64_t x = 0; x < n; ++x) {
      Vorwaerts(x);
      if (zuege[x] == KeinePosition) continue;
      const int e = ausgang[x];
      if (e != Offen && e > 0)
        dazu(gewinn, e, x);
      else if (zuege[x] == 0 && e == 0)
        wert[x] = 0;
      else if (zuege[x] == 0)
        dazu(verlust, -e - 1, x);
    }
    // The bound is read again each round because the buckets grow while levels are handled; losses
    // at p go before wins at p, and wins at p before losses at p + 1.
    for (size_t ebene = 0; ebene < std::max(gewinn.size(), verlust.size()); ++ebene) {
      const int p = int(ebene);
      if (ebene < verlust.size()) {
        std::vector<uint32_t> liste = std::move(verlust[ebene]);
        for (uint32_t x : liste) {
          // A node may be queued several times; only the first, lowest level sets its value.
          if (wert[x] != Offen) continue;
          wert[x] = int8_t(-(p + 1));
          Vorgaenger(x, [&](uint64_t y) {
            if (zuege[y] != KeinePosition && wert[y] == Offen) dazu(gewinn, p + 1, y);
          });
        }
      }
      if (ebene < gewinn.size()) {
        std::vector<uint32_t> liste = std::move(gewinn[ebene]);
        for (uint32_t x : liste) {
          if (wert[x] != Offen) continue;
          wert[x] = int8_t(p);
          Vorgaenger(x, [&](uint64_t y) {
            // Undecided predecessors lose one unrefuted move; only when the last one is gone does
            // the predecessor fall to its exits.
            if (zuege[y] == KeinePosition || wert[y] != Offen || --zuege[y] != 0) return;
            const int e = ausgang[y];
            if (e != Offen && e > 0) return;
            if (e == 0) {
              wert[y] = 0;
              return;
            }
            // The loss comes at the later of p + 1 and the exit's own loss level. For example, p =
            // 1 and an exit value of -5 give level 4, value -5.
            dazu(verlust, std::max(p + 1, e == Offen ? 0 : -e - 1), y);
          });
        }
      }
    }
    // Invalid nodes become -128; nodes never reached by the sweep are draws, 0.
    ergebnis.resize(n);
    for (uint64_t x = 0; x < n; ++x)
      ergebnis[x] = zuege[x] == KeinePosition ? int8_t(-128) : wert[x] == Offen ? 0 : wert[x];
  }
};

}  // namespace

// Points into tabellen_; map elements do not move on later insertions, so stored wechsel pointers
// stay valid.
const std::vector<int8_t>* RetroReferenz::Werte(const std::string& name) const {
  auto it = tabellen_.find(name);
  return it == tabellen_.end() ? nullptr : &it->second;
}

// Memoised: a solved name returns at once. The tables this one converts into are solved first,
// then every capture/promotion outcome is linked before the sweep.
bool RetroReferenz::Loesen(const std::string& name) {
  if (Werte(name)) return true;
  tbgen::Material m;
  if (!tbgen::MaterialLesen(name, m)) return false;
  for (const std::string& s : tbgen::Nachfolger(name))
    if (!Loesen(s)) return false;
  Loeser l(m);
  for (int weg = -1; weg < m.n; ++weg)
    for (int umw = -1; umw < m.n; ++umw)
      for (int art = 0; art <= Dame; ++art) {
        // Capturing a king is never a move, and "no capture and no promotion" stays inside the
        // table.
        if ((weg >= 0 && m.art[weg] == Koenig) || (weg < 0 && umw < 0)) continue;
        // Only a pawn promotes, only to Springer..Dame, and never the man being captured.
        if (umw >= 0 && (m.art[umw] != Bauer || art < Springer || umw == weg)) continue;
        if (umw < 0 && art) continue;
        std::vector<tbgen::Mann> maenner;
        std::vector<int> herkunft;
        for (int i = 0; i < m.n; ++i)
          if (i != weg) {
            maenner.push_back({int8_t(i == umw ? art : m.art[i]), m.weiss[i], 0});
            herkunft.push_back(i);
          }
        Wechsel& w = l.wechsel[weg + 1][umw + 1][art];
        // TabellenName gives the target's name and sets vertauscht when the colours had to be
        // swapped for it.
        const std::string ziel = tbgen::TabellenName(maenner, w.vertauscht);
        // Bare kings: werte stays null, which Vorwaerts reads as a draw.
        if (ziel == "kk") continue;
        tbgen::Material zm;
        tbgen::MaterialLesen(ziel, zm);
        w.werte = Werte(ziel);
        w.n = zm.n;
        std::vector<bool> frei(maenner.size(), true);
        // Each target man s takes the first unused remaining man of the same kind and of the same
        // colour, or the opposite one after a swap.
        for (int s = 0; s < zm.n; ++s)
          for (size_t j = 0; j < maenner.size(); ++j)
            if (frei[j] && maenner[j].art == zm.art[s] &&
                (maenner[j].weiss != w.vertauscht) == zm.weiss[s]) {
              frei[j] = false;
              w.herkunft[s] = herkunft[j];
              break;
            }
      }
  std::vector<int8_t> werte;
  l.Rechnen(werte);
  tabellen_[name] = std::move(werte);
  return true;
}

}  // namespace galdrik::bench
