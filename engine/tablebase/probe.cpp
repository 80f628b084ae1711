// The position probe and its callers.
#include "tablebase/probe.h"

#include <atomic>
#include <bit>

#include "core/attacks.h"
#include "core/search.h"
#include "tablebase/descriptor.h"
#include "tablebase/probefehler.h"
#include "tablebase/trie.h"
#include "tbindex/catalogue.h"

namespace galdrik {

namespace {

std::atomic<int32_t> aktuelleMetrik{0};

// The men of one colour other than the king: how many, and their counts by
// kind as the colour's material key (valid while the men are few enough).
struct Seite {
  int32_t maenner;
  int32_t schluessel;
};

inline Seite Zaehlen(const Stellung& st, Bitboard farbe) {
  const int p = std::popcount(st.bauern & farbe), n = std::popcount(st.springer & farbe),
            b = std::popcount(st.laeufer & farbe), r = std::popcount(st.tuerme & farbe),
            q = std::popcount(st.damen & farbe);
  return {p + n + b + r + q, TbColourKey(p, n, b, r, q)};
}

// The same counts one by one, pawns first.
void Zaehler(const Stellung& st, Bitboard farbe, int32_t anzahl[5]) {
  const Bitboard arten[5] = {st.bauern, st.springer, st.laeufer, st.tuerme, st.damen};
  for (int k = 0; k < 5; ++k) anzahl[k] = std::popcount(arten[k] & farbe);
}

// The list of one colour with its positions beginning at start: each kind
// by ascending square, the king last.
inline void Liste(TbPieceList& l, const Bitboard arten[5], Bitboard farbe, int koenig, int start) {
  int pos = start;
#pragma GCC unroll 5
  for (int k = 0; k < 5; ++k) {
    l.kindStart[k] = pos;
    for (Bitboard b = arten[k] & farbe; b; b &= b - 1) l.squares[pos++] = std::countr_zero(b);
  }
  l.kindStart[5] = pos;
  l.squares[pos] = koenig;
}

// Is the square attacked by the men of one colour other than its king? The
// kings are known to stand apart. Sliders on a line through the square are
// few here, so each is tested against what stands between.
bool VonMaennernAngegriffen(const Stellung& st, int feld, bool schwarzGreift) {
  const Bitboard angreifer = schwarzGreift ? st.schwarz : st.weiss;
  const Bitboard bauernfelder = schwarzGreift ? BauerAngriffWeiss[feld] : BauerAngriffSchwarz[feld];
  if ((bauernfelder & st.bauern & angreifer) || (SpringerAngriff[feld] & st.springer & angreifer))
    return true;
  Bitboard linie = (((st.tuerme | st.damen) & TurmStrahlen[feld]) |
                    ((st.laeufer | st.damen) & LaeuferStrahlen[feld])) &
                   angreifer;
  for (; linie; linie &= linie - 1) {
    if (!(Zwischen[feld][std::countr_zero(linie)] & st.belegt)) return true;
  }
  return false;
}

// No index exists for these; an index function must never see them.
bool OhneIndex(const Stellung& st) {
  if (st.koenigW >= 64 || st.koenigS >= 64) return true;
  const int df = (st.koenigW & 7) - (st.koenigS & 7), dr = (st.koenigW >> 3) - (st.koenigS >> 3);
  if (df >= -1 && df <= 1 && dr >= -1 && dr <= 1) return true;
  if (st.bauern & 0xFF000000000000FFULL) return true;
  // The side not to move may not stand in check.
  const bool weissAmZug = st.amZug == Weiss;
  return VonMaennernAngegriffen(st, weissAmZug ? st.koenigS : st.koenigW, !weissAmZug);
}

// The en-passant square an index function gets: only a real chance of the
// side to move (the pawn that just moved in front of the square, the square
// and the one behind it empty, a pawn beside it to capture), else 127.
int32_t EnPassant(const Stellung& st) {
  const int e = st.epFeld;
  if (e >= 64) return TbNoEnPassant;
  const Bitboard m = Bitboard{1} << e;
  if (st.amZug == Weiss) {
    if ((e >> 3) != 5) return TbNoEnPassant;
    if (!(st.bauern & st.schwarz & (m >> 8)) || (st.belegt & (m | (m << 8)))) return TbNoEnPassant;
    return (BauerAngriffSchwarz[e] & st.bauern & st.weiss) ? e : TbNoEnPassant;
  }
  if ((e >> 3) != 2) return TbNoEnPassant;
  if (!(st.bauern & st.weiss & (m << 8)) || (st.belegt & (m | (m >> 8)))) return TbNoEnPassant;
  return (BauerAngriffWeiss[e] & st.bauern & st.schwarz) ? e : TbNoEnPassant;
}

}  // namespace

int32_t TBMetrikAktuell() { return aktuelleMetrik.load(std::memory_order_relaxed); }

void TBMetrikSetzen(int32_t metrik) {
  aktuelleMetrik.store(metrik >= 0 && metrik <= 6 ? metrik : 0, std::memory_order_relaxed);
}

bool TBProbeOrtFinden(const Stellung& st, int32_t metrik, TBProbeBericht& b, TBProbeOrt& ort,
                      TbValue& wert) {
  b = TBProbeBericht{};
  wert = TbKeinWert;
  const Seite w = Zaehlen(st, st.weiss);
  const Seite s = Zaehlen(st, st.schwarz);
  // Counting stops at a sixth man of a side.
  if (w.maenner > 5 || s.maenner > 5) return false;
  b.zaehlungAbgebrochen = 0;
  if (w.maenner == 0 && s.maenner == 0) {
    b.nurKoenige = 1;
    wert = 0;
    return false;
  }
  if (metrik < 0 || metrik > 6) return false;
  int32_t id;
  if (w.maenner + s.maenner <= 4) {
    id = TbFindByKeys(w.schluessel, s.schluessel);
  } else {
    int32_t zaehler[10];
    Zaehler(st, st.weiss, zaehler);
    Zaehler(st, st.schwarz, zaehler + 5);
    id = TbFindByCounters(zaehler);
  }
  b.tabelle = id;
  // Beyond six men no table exists; up to six a material without a
  // registered table is a failed probe.
  if (w.maenner + s.maenner > 4) return false;
  if (id == 0) {
    int32_t zaehler[10];
    Zaehler(st, st.weiss, zaehler);
    Zaehler(st, st.schwarz, zaehler + 5);
    TbProbeFehlgeschlagenMaterial(zaehler, metrik, st.amZug == Weiss);
    return false;
  }
  const bool vertauscht = id < 0;
  const int32_t working = (vertauscht ? -id : id) + TbTableCount * metrik;
  const bool weissAmZug = st.amZug == Weiss;
  // The side of the file that is read: for reversed colours the other one.
  const int32_t seite = (weissAmZug != vertauscht) ? TbSideWhite : TbSideBlack;
  if (!TbAnyPartRegistered(working, seite)) {
    TbProbeFehlgeschlagen(working, seite);
    return false;
  }
  b.nichtRegistriert = 0;
  if (OhneIndex(st)) return false;
  const int32_t ep = EnPassant(st);
  b.epFeld = ep;
  const TbIndexFn f = TbIndexFunction(working, seite);
  if (!f) {
    TbProbeFehlgeschlagen(working, seite);
    return false;
  }
  const Bitboard arten[5] = {st.bauern, st.springer, st.laeufer, st.tuerme, st.damen};
  TbPieceList wl{}, sl{};
  Liste(wl, arten, st.weiss, st.koenigW, 0);
  Liste(sl, arten, st.schwarz, st.koenigS, w.maenner + 1);
  const uint64_t index = vertauscht ? f(&sl, &wl, ep, 1) : f(&wl, &sl, ep, 0);
  b.index = int64_t(index);
  ort = TBProbeOrt{working, seite, index};
  return true;
}

TbValue TBProbeReport(const Stellung& st, int32_t metrik, TBProbeBericht& b) {
  TBProbeOrt ort;
  TbValue wert;
  if (!TBProbeOrtFinden(st, metrik, b, ort, wert)) return wert;
  return TbProbeTable(ort.arbeitsIndex, ort.seite, ort.index);
}

TbValue TBProbe(const Stellung& st, int32_t metrik) {
  TBProbeBericht b;
  return TBProbeReport(st, metrik, b);
}

bool TBProbeSuche(const Stellung& st, int16_t& wert) {
  for (uint8_t r : st.rochade)
    if (r) return false;
  const TbValue v = TBProbe(st, 0);
  if (v == TbKeinWert) return false;
  ++Suche().statistik.tbTreffer;
  if (v > 0)
    wert = int16_t(uint16_t(2 * v + 25003));
  else if (v < 0)
    wert = int16_t(uint16_t(2 * v - 25004));
  else
    wert = 0;
  return true;
}

TbValue TBProbeRFEP(const Stellung& st) {
  if (st.amZug == Weiss ? st.schachS : st.schachW) return TbKeinWert;
  return TBProbe(st, TBMetrikAktuell());
}

}  // namespace galdrik
