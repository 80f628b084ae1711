// The analysis loop against a tablebase stand-in whose values are a fixed
// pseudo-random function of the engine position, compared with the plain
// analysis of the whole class; and the loop's edge cases: setup failures,
// registration, reversed classes, ordering, identical pieces, symmetry,
// conditions, en passant and the full result buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "analysis/tbana_bruteforce.h"
#include "analysis/tbanajob.h"
#include "analysis/tbanaschleife.h"
#include "core/zobrist.h"

namespace galdrik::test {
namespace {

// A search mask: the codes in the given (setup) order, every square allowed,
// no offset condition.
struct Maske {
  std::vector<int32_t> w = std::vector<int32_t>(SuchmaskeLaenge, 0);
  explicit Maske(std::array<int, 6> codes, int32_t seite = 1) {
    for (int k = 0; k < 6; ++k) {
      w[MaskeFiguren + k] = codes[k];
      w[MaskeBezug + k] = -1;
      for (int s = 0; s < 64; ++s) w[MaskeFelder + 64 * k + s] = 1;
      for (int c = 0; c < GitterZellen; ++c) w[MaskeGitter + GitterZellen * k + c] = -1;
    }
    w[MaskeSeite] = seite;
    w[MaskeVon] = w[MaskeNach] = LoesungFeldBeliebig;
    w[MaskeGewaehlterSlot] = -1;
  }
  Maske& Felder(int slot, Bitboard b) {
    for (int s = 0; s < 64; ++s) w[MaskeFelder + 64 * slot + s] = (b >> s) & 1 ? 1 : -1;
    return *this;
  }
  // Slot k must stand at one of the offsets (rank, file) from slot r.
  Maske& Bezug(int k, int r, std::initializer_list<std::pair<int, int>> versaetze) {
    w[MaskeBezug + k] = r;
    for (auto [dr, df] : versaetze)
      w[MaskeGitter + GitterZellen * k + (dr + GitterMitte) * GitterSeite + df + GitterMitte] = 1;
    return *this;
  }
  Maske& Setzen(int index, int32_t wert) {
    w[index] = wert;
    return *this;
  }
  TBAnaParameterblock Block() const { return ParameterblockBauen(w.data()); }
};

// Drops an en-passant square that no pawn of the side to move attacks, as a
// table index does.
Stellung OhneLeeresEP(Stellung st) {
  if (st.epFeld < 64) {
    const bool weiss = st.amZug == Weiss;
    const Bitboard eigene = st.bauern & (weiss ? st.weiss : st.schwarz);
    const Bitboard angreifer =
        weiss ? BauerAngriffSchwarz[st.epFeld] : BauerAngriffWeiss[st.epFeld];
    if (!(angreifer & eigene)) st.epFeld = KeinEPFeld;
  }
  return st;
}

// The stand-in's values: about one position in eight has none, a quarter
// are draws, the rest wins and losses up to 60 moves.
int32_t Pseudowert(const Stellung& roh) {
  const Stellung st = OhneLeeresEP(roh);
  uint64_t h = HashCodeBerechnen(st) ^ (uint64_t{st.epFeld} * 0x9E3779B97F4A7C15ULL) ^
               (uint64_t{st.amZug} << 61);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 29;
  const int tiefe = 1 + static_cast<int>((h >> 8) % 60);
  switch (h % 8) {
    case 0:
      return 32767;
    case 1:
    case 2:
      return 0;
    case 3:
    case 4:
    case 5:
      return 32767 - tiefe;
    default:
      return tiefe - 32766;
  }
}

// Answers every class with one id (negative: stored reversed) and probes by
// rebuilding the engine position, checking that the file asked for is the
// one of the side to move.
class RechenTB : public TBZugang {
 public:
  Bewerter f = Pseudowert;
  int32_t id = 7;
  std::set<int32_t> dateien = {0, 1};
  mutable std::vector<std::array<int32_t, 10>> klassen;
  mutable uint64_t aufrufe = 0;

  int32_t KlasseSuchen(const int32_t z[10]) const override {
    std::array<int32_t, 10> a;
    std::copy(z, z + 10, a.begin());
    klassen.push_back(a);
    return id;
  }
  int32_t Metrik() const override { return 0; }
  bool Registriert(int32_t, int32_t seite) const override { return dateien.count(seite) > 0; }
  int32_t Wert(int32_t index, int32_t seite, bool umgekehrt, const int8_t* codes,
               int32_t* const* felder, int32_t ep) const override {
    ++aufrufe;
    EXPECT_EQ(index, std::abs(id) % 441);
    EXPECT_EQ(umgekehrt, id < 0);
    if (!dateien.count(seite)) return 32767;
    Slots p;
    for (int k = 0; k < 6; ++k) p.fig[k] = codes[k], p.feld[k] = codes[k] ? *felder[k] : 0;
    p.amZug = (seite == 0) != umgekehrt ? 1 : 0;
    p.ep = ep;
    return f(p.AlsStellung());
  }
};

struct Lauf {
  std::unique_ptr<TBAnaZustand> z = std::make_unique<TBAnaZustand>();
  std::vector<TBAnaEintrag> puffer = std::vector<TBAnaEintrag>(ErgebnisPlaetze);
  Lauf() {
    z->ergebnisse = puffer.data();
    TBAnaZaehlerLoeschen(*z);
  }
  int32_t operator()(const Maske& m, int32_t kriterium, const TBZugang& tb) {
    z->diagonalSymmetrie = m.w[MaskeDiagonalSymmetrie];
    return TBAnaSchleife(m.Block(), kriterium, *z, tb);
  }
};

struct Fall {
  const char* name;
  std::array<int, 6> setup;      // codes in the mask's order
  std::array<int8_t, 6> klasse;  // the same in the loop's order
  Bitboard weissKoenig;
  int32_t amZug, kriterium, bedingung = BedingungKeine;
  bool symmetrie = false;
  int32_t distanzMin = 0, distanzMax = 0;
};

class SchleifeGegenPlain : public ::testing::TestWithParam<Fall> {};

TEST_P(SchleifeGegenPlain, GleicheZahlenWieDiePlainAnalyse) {
  const Fall& f = GetParam();
  Maske m(f.setup, f.amZug);
  for (int k = 0; k < 6; ++k)
    if (f.setup[k] == Koenig) m.Felder(k, f.weissKoenig);
  m.Setzen(MaskeBedingung, f.bedingung).Setzen(MaskeDiagonalSymmetrie, f.symmetrie ? 1 : 0);
  m.Setzen(MaskeDistanzMin, f.distanzMin).Setzen(MaskeDistanzMax, f.distanzMax);
  RechenTB tb;
  Lauf lauf;
  ASSERT_EQ(lauf(m, f.kriterium, tb), SchleifeFertig);
  Durchlauf d;
  d.klasse = f.klasse;
  d.weissKoenig = f.weissKoenig;
  d.amZug = f.amZug;
  d.kriterium = f.kriterium;
  d.bedingung = f.bedingung;
  // The switch works on pawnless classes only.
  d.symmetrie = f.symmetrie && std::none_of(f.klasse.begin(), f.klasse.end(),
                                            [](int8_t c) { return Betrag(c) == Bauer; });
  d.distanzMin = f.distanzMin;
  d.distanzMax = f.distanzMax;
  const Erwartet e = PlainAnalysis(d, tb.f);
  ASSERT_GT(e.treffer, 0u);
  Vergleichen(*lauf.z, e, d);
  EXPECT_EQ(lauf.z->gespeichert, std::min<uint64_t>(e.treffer, ErgebnisPlaetze));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(lauf.z->slotCodes[k], f.klasse[k]);
}

constexpr int K = Koenig, Q = Dame, R = Turm, B = Laeufer, N = Springer, P = Bauer;

INSTANTIATE_TEST_SUITE_P(
    Klassen, SchleifeGegenPlain,
    ::testing::Values(
        Fall{"kqk_w_alle", {0, Q, -K, 0, K, 0}, {0, 0, 0, K, -K, Q}, AlleFelder, 1, 10},
        Fall{"kqk_b_weissgewinnt", {-K, 0, 0, K, Q, 0}, {0, 0, 0, K, -K, Q}, Dreieck, 0, 1},
        Fall{"krk_w_remis", {K, -K, R, 0, 0, 0}, {0, 0, 0, K, -K, R}, Dreieck, 1, 3},
        Fall{"kpk_b_alle", {P, K, -K, 0, 0, 0}, {0, 0, 0, K, -K, P}, LinienAD, 0, 10},
        Fall{"knkp_w_fenster",
             {-P, N, K, -K, 0, 0},
             {0, 0, K, -K, N, -P},
             LinienAD,
             1,
             4,
             BedingungKeine,
             false,
             5,
             20},
        Fall{"kqkr_w_alle_voller_puffer",
             {-R, Q, -K, K, 0, 0},
             {0, 0, K, -K, Q, -R},
             Dreieck,
             1,
             10},
        Fall{"kpkp_w_ep", {P, -P, K, -K, 0, 0}, {0, 0, K, -K, P, -P}, LinienAD, 1, 10},
        Fall{"kpkp_b_ep", {-K, P, K, -P, 0, 0}, {0, 0, K, -K, P, -P}, LinienAD, 0, 10},
        Fall{"krrk_gleiche", {R, K, R, -K, 0, 0}, {0, 0, K, -K, R, R}, Dreieck, 1, 10},
        Fall{"kbkn_w_ganzerpunkt", {N * -1, B, K, -K, 0, 0}, {0, 0, K, -K, B, -N}, Dreieck, 1, 7},
        Fall{"kqkr_w_zugzwang", {-R, Q, -K, K, 0, 0}, {0, 0, K, -K, Q, -R}, Dreieck, 1, 8},
        Fall{"kpkr_b_alleZugzwaenge", {-R, P, -K, K, 0, 0}, {0, 0, K, -K, -R, P}, LinienAD, 0, 11},
        Fall{"kqk_nicht_im_schach",
             {Q, K, -K, 0, 0, 0},
             {0, 0, 0, K, -K, Q},
             Dreieck,
             0,
             10,
             BedingungNichtImSchach},
        Fall{"kqk_nicht_patt",
             {Q, K, -K, 0, 0, 0},
             {0, 0, 0, K, -K, Q},
             Dreieck,
             0,
             10,
             BedingungNichtPatt},
        Fall{"krk_einziger_zug",
             {R, K, -K, 0, 0, 0},
             {0, 0, 0, K, -K, R},
             Dreieck,
             1,
             10,
             BedingungEinzigerLoesungszug},
        Fall{"kpk_einziger_zug",
             {P, K, -K, 0, 0, 0},
             {0, 0, 0, K, -K, P},
             LinienAD,
             1,
             10,
             BedingungEinzigerLoesungszug},
        Fall{"kqk_symmetrie",
             {Q, K, -K, 0, 0, 0},
             {0, 0, 0, K, -K, Q},
             Dreieck,
             1,
             10,
             BedingungKeine,
             true},
        Fall{"krrk_symmetrie",
             {R, K, R, -K, 0, 0},
             {0, 0, K, -K, R, R},
             Dreieck,
             0,
             10,
             BedingungKeine,
             true},
        Fall{"kpk_symmetrie_ohne_wirkung",
             {P, K, -K, 0, 0, 0},
             {0, 0, 0, K, -K, P},
             LinienAD,
             1,
             10,
             BedingungKeine,
             true},
        Fall{"kqkr_symmetrie",
             {-R, Q, -K, K, 0, 0},
             {0, 0, K, -K, Q, -R},
             Dreieck,
             1,
             10,
             BedingungKeine,
             true}),
    [](const auto& p) { return std::string(p.param.name); });

// A mask of one placement: each slot allowed on its one square.
Maske Einzeln(const char* fen, int32_t bedingung = BedingungKeine) {
  const Slots p = SlotsAus(fen);
  std::array<int, 6> codes{};
  for (int k = 0; k < 6; ++k) codes[k] = p.fig[k];
  Maske m(codes, p.amZug);
  for (int k = 0; k < 6; ++k)
    if (p.fig[k]) m.Felder(k, Bitboard{1} << p.feld[k]);
  m.Setzen(MaskeBedingung, bedingung);
  return m;
}

TEST(TBAnaSchleife, SetupFehlerKommenVorJederStellung) {
  struct Fehler {
    const char* name;
    Maske maske;
    int32_t kriterium;
    std::set<int32_t> dateien;
    int32_t id;
    int32_t erwartet;
  };
  const std::vector<Fehler> faelle = {
      {"nur Koenige", Maske({K, -K, 0, 0, 0, 0}), 10, {0, 1}, 7, SchleifeKeineTabelle},
      {"zwei weisse Koenige", Maske({K, K, -K, Q, 0, 0}), 10, {0, 1}, 7, SchleifeKeineKoenige},
      {"kein schwarzer Koenig", Maske({K, Q, 0, 0, 0, 0}), 10, {0, 1}, 7, SchleifeKeineKoenige},
      {"unbekannter Code", Maske({K, -K, 9, 0, 0, 0}), 10, {0, 1}, 7, SchleifeKeineKoenige},
      {"keine Tabelle", Maske({K, -K, Q, 0, 0, 0}), 10, {0, 1}, 0, SchleifeKeineTabelle},
      {"Weiss am Zug, Datei fehlt",
       Maske({K, -K, Q, 0, 0, 0}, 1),
       10,
       {1},
       7,
       SchleifeKeineTabelle},
      {"Schwarz am Zug, Datei fehlt",
       Maske({K, -K, Q, 0, 0, 0}, 0),
       10,
       {0},
       7,
       SchleifeKeineTabelle},
      {"umgekehrt, Weiss am Zug, nur Datei 0",
       Maske({K, -K, Q, 0, 0, 0}, 1),
       10,
       {0},
       -7,
       SchleifeKeineTabelle},
      {"beide Seiten, eine fehlt", Maske({K, -K, Q, 0, 0, 0}, 2), 10, {0}, 7, SchleifeSeiteFehlt},
      {"Kriterium 7, eine fehlt", Maske({K, -K, Q, 0, 0, 0}, 1), 7, {0}, 7, SchleifeSeiteFehlt},
  };
  for (const Fehler& f : faelle) {
    SCOPED_TRACE(f.name);
    RechenTB tb;
    tb.dateien = f.dateien;
    tb.id = f.id;
    Lauf lauf;
    EXPECT_EQ(lauf(f.maske, f.kriterium, tb), f.erwartet);
    EXPECT_EQ(tb.aufrufe, 0u);
    EXPECT_EQ(lauf.z->untersucht.load(), 0u);
    EXPECT_EQ(lauf.z->schleifenGrenze[0].load(), 64) << "the reset state stays";
  }
}

// A reversed class is probed in the other side's file; with only that file
// installed the pass runs and finds what the plain class finds.
TEST(TBAnaSchleife, UmgekehrteKlasseLiestDieAndereDatei) {
  const Maske m = Maske({K, -K, 0, R, 0, 0}, 1).Felder(0, Dreieck);
  RechenTB gerade, umgekehrt;
  umgekehrt.id = -7;
  umgekehrt.dateien = {1};
  Lauf a, b;
  ASSERT_EQ(a(m, 10, gerade), SchleifeFertig);
  ASSERT_EQ(b(m, 10, umgekehrt), SchleifeFertig);
  EXPECT_GT(b.z->treffer.load(), 0u);
  EXPECT_EQ(a.z->treffer.load(), b.z->treffer.load());
  EXPECT_EQ(0, std::memcmp(&a.z->statistik, &b.z->statistik, sizeof(TBAnaStatistik)));
}

TEST(TBAnaSchleife, BauerAufGrundreihenIstLeererSlot) {
  RechenTB tb;
  Lauf lauf;
  const Maske m = Maske({K, -K, P, Q, 0, 0}).Felder(2, 0xFF000000000000FFULL).Felder(0, Dreieck);
  ASSERT_EQ(lauf(m, 10, tb), SchleifeFertig);
  ASSERT_FALSE(tb.klassen.empty());
  EXPECT_EQ(tb.klassen.front(), (std::array<int32_t, 10>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(lauf.z->slotCodes[0], 0);
  EXPECT_EQ(lauf.z->slotCodes[5], Q);
}

TEST(TBAnaSchleife, EinzelneStellungen) {
  struct Einzel {
    const char* fen;
    int32_t bedingung;
    uint64_t untersucht, treffer;
  };
  const std::vector<Einzel> faelle = {
      // Stalemate: dropped under conditions 1 and 2 before any probe.
      {"k7/8/1Q6/8/8/8/8/7K b -", BedingungKeine, 1, 1},
      {"k7/8/1Q6/8/8/8/8/7K b -", BedingungNichtPatt, 0, 0},
      {"k7/8/1Q6/8/8/8/8/7K b -", BedingungNichtImSchach, 0, 0},
      // In check: only condition 1 drops it.
      {"k7/8/8/8/8/8/8/Q6K b -", BedingungNichtPatt, 1, 1},
      {"k7/8/8/8/8/8/8/Q6K b -", BedingungNichtImSchach, 0, 0},
      // The side not to move in check from afar: never a position.
      {"k7/8/8/8/8/8/8/Q6K w -", BedingungKeine, 0, 0},
      // Kings side by side.
      {"8/8/8/8/8/8/kK6/Q7 w -", BedingungKeine, 0, 0},
      // The Black pawn just able to be taken en passant: examined twice.
      {"8/8/8/3pP3/8/8/8/K6k w -", BedingungKeine, 2, 2},
      // The square behind is taken: no en-passant variant.
      {"8/3n4/8/3pP3/8/8/8/K6k w -", BedingungKeine, 1, 1},
  };
  for (const Einzel& f : faelle) {
    SCOPED_TRACE(std::string(f.fen) + " condition " + std::to_string(f.bedingung));
    RechenTB tb;
    tb.f = [](const Stellung&) { return 0; };
    Lauf lauf;
    ASSERT_EQ(lauf(Einzeln(f.fen, f.bedingung), 10, tb), SchleifeFertig);
    EXPECT_EQ(lauf.z->untersucht.load(), f.untersucht);
    EXPECT_EQ(lauf.z->treffer.load(), f.treffer);
  }
  RechenTB tb;
  tb.f = [](const Stellung&) { return 0; };
  Lauf lauf;
  ASSERT_EQ(lauf(Einzeln("8/8/8/3pP3/8/8/8/K6k w -"), 10, tb), SchleifeFertig);
  EXPECT_EQ(lauf.z->ergebnisse[0].epFeld, 127);
  EXPECT_EQ(lauf.z->ergebnisse[1].epFeld, Feld("d6"));
}

// Offset conditions, measured from the reference slot after ordering: the
// queen a knight's jump (two ranks up, one file right) from the Black king
// gives exactly the plain matches that have it there.
TEST(TBAnaSchleife, VersatzBedingung) {
  RechenTB tb;
  Lauf lauf;
  Maske m = Maske({Q, K, -K, 0, 0, 0}).Felder(1, Dreieck).Bezug(0, 2, {{2, 1}});
  ASSERT_EQ(lauf(m, 10, tb), SchleifeFertig);
  Durchlauf d;
  d.klasse = {0, 0, 0, K, -K, Q};
  d.weissKoenig = Dreieck;
  const Erwartet alle = PlainAnalysis(d, tb.f);
  std::vector<TBAnaEintrag> soll;
  for (const TBAnaEintrag& r : alle.eintraege)
    if (Reihe(r.feld[5]) == Reihe(r.feld[4]) + 2 && Linie(r.feld[5]) == Linie(r.feld[4]) + 1)
      soll.push_back(r);
  ASSERT_EQ(lauf.z->treffer.load(), soll.size());
  ASSERT_GT(soll.size(), 0u);
  EXPECT_EQ(0, std::memcmp(lauf.z->ergebnisse, soll.data(), soll.size() * sizeof(TBAnaEintrag)));
}

// Two rooks of which one carries a condition are told apart: every pair of
// squares with a rook beside the White king appears, whichever rook it is.
TEST(TBAnaSchleife, GleicheFigurenMitBedingungWerdenUnterschieden) {
  RechenTB tb;
  tb.f = [](const Stellung&) { return 0; };
  Lauf lauf;
  Maske m = Maske({R, R, K, -K, 0, 0}).Felder(2, Dreieck).Bezug(1, 2, {{0, 1}});
  ASSERT_EQ(lauf(m, 10, tb), SchleifeFertig);
  std::set<std::array<int, 4>> gefunden;
  for (uint64_t i = 0; i < lauf.z->gespeichert; ++i) {
    const TBAnaEintrag& r = lauf.z->ergebnisse[i];
    gefunden.insert(
        {r.feld[2], r.feld[3], std::min(r.feld[4], r.feld[5]), std::max(r.feld[4], r.feld[5])});
  }
  Durchlauf d;
  d.klasse = {0, 0, K, -K, R, R};
  d.weissKoenig = Dreieck;
  std::set<std::array<int, 4>> soll;
  for (const TBAnaEintrag& r : PlainAnalysis(d, tb.f).eintraege)
    if (r.feld[4] == r.feld[2] + 1 || r.feld[5] == r.feld[2] + 1)
      soll.insert({r.feld[2], r.feld[3], r.feld[4], r.feld[5]});
  EXPECT_EQ(gefunden, soll);
}

// Identical men that the walk cannot keep in ascending order: an offset
// condition or different square sets tell the two rooks apart. Whatever
// the slot order, each position counts once, in every counter, statistic
// and record; the expectation is a plain count of distinct positions, in
// which a pair of rook squares matches when either way of putting the
// rooks on them satisfies the mask.
struct GleicheFall {
  const char* name;
  Maske maske;  // K, R, R, k in setup slots 0..3, the White king in the triangle
  // The mask's demands with setup rook 1 on x and setup rook 2 on y.
  std::function<bool(int wk, int bk, int x, int y)> passt;
};

bool Naehe(int a, int b, int weite) {
  return std::abs(Reihe(a) - Reihe(b)) <= weite && std::abs(Linie(a) - Linie(b)) <= weite;
}

Maske Quadrat(Maske m, int k, int r, int weite) {
  std::vector<std::pair<int, int>> v;
  for (int dr = -weite; dr <= weite; ++dr)
    for (int df = -weite; df <= weite; ++df) v.emplace_back(dr, df);
  m.w[MaskeBezug + k] = r;
  for (auto [dr, df] : v)
    m.w[MaskeGitter + GitterZellen * k + (dr + GitterMitte) * GitterSeite + df + GitterMitte] = 1;
  return m;
}

// What a pass over K, k and two rooks, White to move, should leave with
// criterion 1 (or 10, `alle`): per piece code and square the sums of A, B
// and C over the slots of that code, and the positions of the records with
// the rooks in ascending order.
struct NachCode {
  uint64_t treffer = 0, untersucht = 0, zaehler[6] = {};
  std::map<std::pair<int, int>, int64_t> a, b, c;
  uint64_t h0[HistogrammLaenge] = {}, h1[HistogrammLaenge] = {};
  std::vector<std::array<int, 5>> eintraege;  // K, k, rook, rook, value
};

NachCode ZweiTuermePlain(const GleicheFall& f, const Bewerter& wert, bool alle = false) {
  NachCode e;
  for (int wk = 0; wk < 64; ++wk) {
    if (!(Dreieck >> wk & 1)) continue;
    for (int bk = 0; bk < 64; ++bk) {
      if (bk == wk) continue;
      for (int p = 0; p < 64; ++p) {
        for (int q = p + 1; q < 64; ++q) {
          if (p == wk || p == bk || q == wk || q == bk) continue;
          if (!f.passt(wk, bk, p, q) && !f.passt(wk, bk, q, p)) continue;
          Slots s;
          s.fig = {K, -K, R, R, 0, 0};
          s.feld = {wk, bk, p, q, 0, 0};
          const Stellung st = s.AlsStellung();
          if (FeldAngegriffen(st, st.koenigS, 0)) continue;
          ++e.untersucht;
          const int32_t v = wert(st);
          if (v == 32767) continue;
          ++e.zaehler[v > 0 ? 0 : v < 0 ? 1 : 2];
          for (auto [code, feld] : {std::pair{K, wk}, {-K, bk}, {R, p}, {R, q}})
            ++e.b[{code, feld}];
          if (v <= 0 && !alle) continue;
          ++e.treffer;
          for (auto [code, feld] : {std::pair{K, wk}, {-K, bk}, {R, p}, {R, q}}) {
            ++e.a[{code, feld}];
            e.c[{code, feld}] += v;
          }
          if (v == 0) ++e.h1[0];
          if (v >= 32257) ++e.h1[32768 - v];
          e.eintraege.push_back({wk, bk, p, q, v});
        }
      }
    }
  }
  std::sort(e.eintraege.begin(), e.eintraege.end());
  return e;
}

NachCode ZweiTuermeSchleife(const TBAnaZustand& z) {
  NachCode e;
  e.treffer = z.treffer.load();
  e.untersucht = z.untersucht.load();
  std::copy(z.ergebnisZaehler, z.ergebnisZaehler + 6, e.zaehler);
  for (int k = 0; k < 6; ++k) {
    const int code = z.slotCodes[k];
    if (code == 0) continue;
    for (int s = 0; s < 64; ++s) {
      if (z.statistik.a[k][s]) e.a[{code, s}] += z.statistik.a[k][s];
      if (z.statistik.b[k][s]) e.b[{code, s}] += z.statistik.b[k][s];
      if (z.statistik.c[k][s]) e.c[{code, s}] += z.statistik.c[k][s];
    }
  }
  std::copy(z.statistik.h0, z.statistik.h0 + HistogrammLaenge, e.h0);
  std::copy(z.statistik.h1, z.statistik.h1 + HistogrammLaenge, e.h1);
  for (uint64_t i = 0; i < z.gespeichert; ++i) {
    const TBAnaEintrag& r = z.ergebnisse[i];
    std::array<int, 5> x{};
    std::vector<int> tuerme;
    for (int k = 0; k < 6; ++k) {
      if (z.slotCodes[k] == K) x[0] = r.feld[k];
      if (z.slotCodes[k] == -K) x[1] = r.feld[k];
      if (z.slotCodes[k] == R) tuerme.push_back(r.feld[k]);
    }
    x[2] = std::min(tuerme[0], tuerme[1]);
    x[3] = std::max(tuerme[0], tuerme[1]);
    x[4] = r.wert;
    e.eintraege.push_back(x);
  }
  std::sort(e.eintraege.begin(), e.eintraege.end());
  return e;
}

TEST(TBAnaSchleife, GleicheFigurenZaehlenJedeStellungEinmal) {
  const Maske krrk = Maske({K, R, R, -K, 0, 0}).Felder(0, Dreieck);
  const GleicheFall faelle[] = {
      {"Turm 1 im 5x5-Fenster des weissen Koenigs", Quadrat(krrk, 1, 0, 2),
       [](int wk, int, int x, int) { return Naehe(x, wk, 2); }},
      {"Turm 1 neben dem weissen, Turm 2 neben dem schwarzen Koenig",
       Quadrat(Quadrat(krrk, 1, 0, 1), 2, 3, 1),
       [](int wk, int bk, int x, int y) { return Naehe(x, wk, 1) && Naehe(y, bk, 1); }},
      {"Turm 1 auf den Reihen 1 und 2, Turm 2 auf den Linien a bis d",
       Maske(krrk).Felder(1, 0xFFFF).Felder(2, LinienAD),
       [](int, int, int x, int y) { return x < 16 && Linie(y) < 4; }},
  };
  for (const GleicheFall& f : faelle) {
    SCOPED_TRACE(f.name);
    RechenTB tb;
    Lauf lauf;
    ASSERT_EQ(lauf(f.maske, KriteriumWeissGewinnt, tb), SchleifeFertig);
    const NachCode soll = ZweiTuermePlain(f, tb.f);
    const NachCode ist = ZweiTuermeSchleife(*lauf.z);
    ASSERT_GT(soll.treffer, 0u);
    ASSERT_LT(soll.treffer, ErgebnisPlaetze);
    EXPECT_EQ(ist.treffer, soll.treffer);
    EXPECT_EQ(ist.untersucht, soll.untersucht);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ist.zaehler[i], soll.zaehler[i]) << "counter " << i;
    EXPECT_EQ(ist.a, soll.a) << "A";
    EXPECT_EQ(ist.b, soll.b) << "B";
    EXPECT_EQ(ist.c, soll.c) << "C";
    EXPECT_EQ(0, std::memcmp(ist.h0, soll.h0, sizeof soll.h0));
    EXPECT_EQ(0, std::memcmp(ist.h1, soll.h1, sizeof soll.h1));
    EXPECT_EQ(ist.eintraege, soll.eintraege);
  }
}

// The case as a user met it: every position with a value, the rook of
// setup slot 1 within two squares of the White king. 310,773 distinct
// positions; both rooks in the window must not count twice.
TEST(TBAnaSchleife, GleicheFigurenMitFensterZaehlenWieVerschiedeneStellungen) {
  RechenTB tb;
  tb.f = [](const Stellung&) { return 0; };
  Lauf lauf;
  const GleicheFall f{"", Quadrat(Maske({K, R, R, -K, 0, 0}).Felder(0, Dreieck), 1, 0, 2),
                      [](int wk, int, int x, int) { return Naehe(x, wk, 2); }};
  ASSERT_EQ(lauf(f.maske, KriteriumAlleMitWert, tb), SchleifeFertig);
  const NachCode soll = ZweiTuermePlain(f, tb.f, true);
  EXPECT_EQ(soll.treffer, 310773u);
  EXPECT_EQ(lauf.z->treffer.load(), soll.treffer);
  EXPECT_EQ(lauf.z->untersucht.load(), soll.treffer);
  EXPECT_EQ(lauf.z->ergebnisZaehler[WeissAmZugRemis], soll.treffer);
}

// With the diagonal switch on, a position and its mirror image across
// a1-h8 count once when both fit the mask, whichever rook each stands in:
// the count of such pairs (a position on the diagonal pairs with itself).
TEST(TBAnaSchleife, GleicheFigurenMitVerschiedenenMengenUndSymmetrie) {
  RechenTB tb;
  tb.f = [](const Stellung&) { return 0; };
  Lauf lauf;
  const GleicheFall f{"",
                      Maske({K, R, R, -K, 0, 0})
                          .Felder(0, Dreieck)
                          .Felder(1, 0xFFFF)
                          .Felder(2, LinienAD)
                          .Setzen(MaskeDiagonalSymmetrie, 1),
                      [](int, int, int x, int y) { return x < 16 && Linie(y) < 4; }};
  ASSERT_EQ(lauf(f.maske, KriteriumAlleMitWert, tb), SchleifeFertig);
  const NachCode alle = ZweiTuermePlain(f, tb.f, true);
  const std::set<std::array<int, 5>> stellungen(alle.eintraege.begin(), alle.eintraege.end());
  auto Spiegel = [](int s) { return Linie(s) * 8 + Reihe(s); };
  std::set<std::array<int, 5>> paare;
  for (std::array<int, 5> p : stellungen) {
    if (Spiegel(p[0]) == p[0]) {
      const int r1 = Spiegel(p[2]), r2 = Spiegel(p[3]);
      const std::array<int, 5> m{p[0], Spiegel(p[1]), std::min(r1, r2), std::max(r1, r2), 0};
      if (stellungen.count(m)) p = std::min(p, m);
    }
    paare.insert(p);
  }
  ASSERT_LT(paare.size(), stellungen.size());
  EXPECT_EQ(lauf.z->treffer.load(), paare.size());
}

TEST(TBAnaSchleife, StoppBeiDerErstenAbfrage) {
  RechenTB tb;
  Lauf lauf;
  lauf.z->stopp = true;
  ASSERT_EQ(lauf(Maske({-R, Q, -K, K, 0, 0}).Felder(3, Dreieck), 10, tb), SchleifeGestoppt);
  // Slots 0 and 1 are empty, so the first poll comes after the White king's
  // first square.
  EXPECT_GT(lauf.z->untersucht.load(), 0u);
  EXPECT_LT(lauf.z->untersucht.load(), 300000u);
  EXPECT_EQ(SchleifenZaehler(lauf.z->schleifenStand.load(), 2), 1);
  EXPECT_EQ(lauf.z->schleifenGrenze[2].load(), 10);
  // The square statistics hold every position taken before the stop, in
  // every slot: criterion 10 records each position with a value.
  const TBAnaZustand& z = *lauf.z;
  uint64_t mitWert = 0;
  for (uint64_t n : z.ergebnisZaehler) mitWert += n;
  ASSERT_GT(mitWert, 0u);
  int64_t summe0 = 0;
  for (int s = 0; s < 64; ++s) summe0 += z.statistik.c[0][s];
  for (int k = 0; k < 6; ++k) {
    int64_t a = 0, b = 0, c = 0;
    for (int s = 0; s < 64; ++s) {
      a += z.statistik.a[k][s];
      b += z.statistik.b[k][s];
      c += z.statistik.c[k][s];
    }
    EXPECT_EQ(uint64_t(a), z.treffer.load()) << "slot " << k;
    EXPECT_EQ(uint64_t(b), mitWert) << "slot " << k;
    EXPECT_EQ(c, summe0) << "slot " << k;
  }
}

// Criteria that hand their matches on count them, store nothing and go on
// when the receiver is full.
TEST(TBAnaSchleife, SpezDBKriterienZaehlenOhneAufzeichnung) {
  struct Voll : TBAnaKriterien {
    int aufrufe = 0;
    int32_t SpezDBElementHinzu(const TBAnaPosition& p) override {
      ++aufrufe;
      EXPECT_EQ(p.ep, 127);
      return -2;
    }
  };
  for (int32_t kriterium : {90, 91, 92, 97}) {
    SCOPED_TRACE(kriterium);
    RechenTB tb;
    Lauf lauf;
    Voll voll;
    const Maske m = Maske({K, -K, R, 0, 0, 0}).Felder(0, Dreieck);
    lauf.z->diagonalSymmetrie = 0;
    ASSERT_EQ(TBAnaSchleife(m.Block(), kriterium, *lauf.z, tb, &voll), SchleifeFertig);
    EXPECT_GT(lauf.z->treffer.load(), 0u);
    EXPECT_EQ(lauf.z->gespeichert, 0u);
    EXPECT_EQ(lauf.z->ergebnisse[0].wert, 32767);
    EXPECT_EQ(static_cast<uint64_t>(voll.aufrufe), kriterium == 97 ? 0 : lauf.z->treffer.load());
  }
}

TEST(TBAnaSchleife, ZuggeneratorTestFindetKeineAbweichung) {
  RechenTB tb;
  Lauf lauf;
  ASSERT_EQ(lauf(Maske({K, -K, P, -P, 0, 0}).Felder(0, LinienAD), 98, tb), SchleifeFertig);
  EXPECT_GT(lauf.z->untersucht.load(), 100000u);
  EXPECT_EQ(lauf.z->treffer.load(), 0u);
}

TEST(TBAnaSchleife, LoesungsartEinsSchaltetSymmetrieAb) {
  RechenTB tb;
  Lauf lauf;
  Maske m = Maske({K, -K, Q, 0, 0, 0}).Felder(0, Dreieck);
  m.Setzen(MaskeDiagonalSymmetrie, 1).Setzen(MaskeBedingung, 4).Setzen(MaskeLoesungsart, 1);
  m.Setzen(MaskeFigurTyp, Dame);
  ASSERT_EQ(lauf(m, 10, tb), SchleifeFertig);
  EXPECT_EQ(lauf.z->diagonalSymmetrie, 0);
}

// Condition 4 with promotions: the positions whose single best move
// promotes to a queen, each counted by the queen counter.
TEST(TBAnaSchleife, UmwandlungAlsBestimmterLoesungszug) {
  RechenTB tb;
  Lauf lauf;
  Maske m = Maske({K, -K, P, 0, 0, 0}).Felder(0, LinienAD);
  m.Setzen(MaskeBedingung, BedingungBestimmterLoesungszug).Setzen(MaskeLoesungsart, 2);
  m.Setzen(MaskeUmwandlung, 128);
  ASSERT_EQ(lauf(m, 10, tb), SchleifeFertig);

  Durchlauf d;
  d.klasse = {0, 0, 0, K, -K, P};
  d.weissKoenig = LinienAD;
  d.bedingung = BedingungEinzigerLoesungszug;
  uint64_t soll = 0;
  for (const TBAnaEintrag& r : PlainAnalysis(d, tb.f).eintraege) {
    Slots p;
    for (int k = 0; k < 6; ++k) p.fig[k] = d.klasse[k], p.feld[k] = r.feld[k];
    const Stellung st = p.AlsStellung();
    Zugliste zl;
    ZugGenerator(st, GenAlleZuege, zl);
    for (int i = 0; i < zl.anzahl; ++i)
      if (zl.anzahl == 1 || NachfolgerWert(ZugAusfuehren(st, zl.zuege[i], 1), tb.f) == -r.wert) {
        soll += zl.zuege[i].zugart == ZugartUmwDame;
        break;
      }
  }
  ASSERT_GT(soll, 0u);
  EXPECT_EQ(lauf.z->treffer.load(), soll);
  EXPECT_EQ(lauf.z->loesungsZaehler[3], soll);
  EXPECT_EQ(lauf.z->loesungsZaehler[0] + lauf.z->loesungsZaehler[1] + lauf.z->loesungsZaehler[2],
            0u);
}

// A run keeps for its windows and its file how far it got: a stopped one 1
// + the per mille its loops reached, a whole one nothing; a whole run's
// reserved fields stay 0, as in every file before.
TEST(TBAnaThread, GestoppterLaufMerktSeinenStand) {
  RechenTB tb;
  const Maske m = Maske({K, -K, Q, 0, 0, 0}, 2).Felder(0, Dreieck);
  Lauf ganz;
  ASSERT_EQ(TBAnaThreadAusfuehren(m.Block(), 10, *ganz.z, tb, nullptr), 0);
  for (uint64_t r : ganz.z->reserviert) EXPECT_EQ(r, 0u);
  Lauf halb;
  halb.z->stopp = true;
  ASSERT_EQ(TBAnaThreadAusfuehren(m.Block(), 10, *halb.z, tb, nullptr), SchleifeGestoppt);
  const uint64_t abbruch = halb.z->reserviert[ReserveAbbruch];
  EXPECT_EQ(abbruch, 1u + uint64_t(TBAnaFortschritt(*halb.z)));
  EXPECT_LT(abbruch, 1001u) << "stopped at the first poll: not the whole class";
  EXPECT_EQ(halb.z->reserviert[ReserveFehlzugriffe], 0u);
}

// The job's passes around the loop: side 2 runs Black to move, then White,
// except for the criteria that compare both sides; the extreme record is the
// deeper of the longest win and loss, empty when neither was found.
TEST(TBAnaThread, DurchlaeufeUndExtremerEintrag) {
  RechenTB tb;
  struct Pass {
    int32_t kriterium;
    uint8_t durchlaeufe;
  };
  for (const Pass& f : {Pass{3, 2}, Pass{7, 1}, Pass{10, 2}}) {
    SCOPED_TRACE(f.kriterium);
    Lauf lauf;
    const Maske m = Maske({K, -K, Q, 0, 0, 0}, 2).Felder(0, Dreieck);
    ASSERT_EQ(TBAnaThreadAusfuehren(m.Block(), f.kriterium, *lauf.z, tb, nullptr), 0);
    const TBAnaZustand& z = *lauf.z;
    EXPECT_EQ(z.durchlaeufe.load(), f.durchlaeufe);
    EXPECT_EQ(z.kriterium, f.kriterium);
    ASSERT_GT(z.gespeichert, 0u);
    EXPECT_EQ(z.ergebnisse[0].amZug, f.durchlaeufe == 2 ? 0 : 1);
    EXPECT_EQ(z.ergebnisse[z.gespeichert - 1].amZug, 1);
    // No rate before there is a time to divide by.
    EXPECT_EQ(z.rate, z.sekunden > 0 ? static_cast<double>(z.untersucht.load()) / z.sekunden : 0);
    if (f.kriterium == KriteriumRemis) {
      EXPECT_EQ(z.extrem.wert, 32767);
      EXPECT_EQ(z.extrem.feld[0], 255);
    } else {
      const int32_t gewinn = 32767 - z.laengsterGewinn.wert;
      const int32_t verlust = z.laengsterVerlust.wert + 32766;
      EXPECT_EQ(z.extrem.wert, verlust > gewinn ? z.laengsterVerlust.wert : z.laengsterGewinn.wert);
    }
  }
}

// The README tells a user which positions the result list keeps: the first
// ones up to the last place, which holds the latest find (as the brute-force
// comparison checks record by record), not simply the first that fit.
TEST(Ergebnisspeicher, ReadmeNenntWasBleibt) {
  std::ifstream datei(GALDRIK_TEST_DATA_DIR "/../../README.md");
  ASSERT_TRUE(datei) << "README not found";
  std::string zeile, satz;
  while (std::getline(datei, zeile))
    if (zeile.rfind("- A tablebase analysis keeps", 0) == 0) satz = zeile;
  ASSERT_FALSE(satz.empty());
  const auto tausender = [](uint64_t n) {
    std::string s = std::to_string(n);
    for (auto i = static_cast<ptrdiff_t>(s.size()) - 3; i > 0; i -= 3)
      s.insert(static_cast<size_t>(i), ",");
    return s;
  };
  EXPECT_NE(satz.find(tausender(ErgebnisPlaetze) + " of the positions"), std::string::npos) << satz;
  EXPECT_NE(satz.find("the first " + tausender(ErgebnisPlaetze - 1) + ","), std::string::npos)
      << satz;
  EXPECT_NE(satz.find("in the last place the latest one found"), std::string::npos) << satz;
}

}  // namespace
}  // namespace galdrik::test
