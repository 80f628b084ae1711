// The results of the last analysis run as the program reads them: counts,
// square diagrams, histograms, single records as positions or text, the
// extreme record, and the progress of a run that is still going.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

#include "analysis/tbana_exports.h"
#include "analysis/tbanajob.h"
#include "interface/belegung.h"
#include "interface/enginestate.h"
#include "interface/records.h"

namespace galdrik {

// Builds the record's line of the result list in the manner of a FEN: ranks from the top, runs of
// empty squares as one digit, the letter at codes[k] + 6 (code -6 gives 'k', 6 gives 'K'), then
// side, castling "-", en passant and value. Example: wert 32765 ends "dm 2;", wert -32760 ends "om
// 6;", 0 ends "draw;".
std::string TBAnaStellungText(const TBAnaEintrag& r, const int32_t codes[AnaSlots]) {
  static constexpr char Buchstaben[] = "kqrbnp PNBRQK";
  std::string t;
  t.reserve(96);
  for (int reihe = 7; reihe >= 0; --reihe) {
    int leer = 0;
    for (int linie = 0; linie < 8; ++linie) {
      const int s = reihe * 8 + linie;
      char c = 0;
      // The first slot on a square wins; slots with code 0 or out of -6..6 are skipped, and a
      // square byte of 255 never equals s.
      for (int k = 0; k < AnaSlots && !c; ++k)
        if (codes[k] >= -6 && codes[k] <= 6 && codes[k] != 0 && r.feld[k] == s)
          c = Buchstaben[codes[k] + 6];
      if (!c) {
        ++leer;
        continue;
      }
      // The run of empty squares is flushed before a piece; it never passes 8, so one digit holds
      // it.
      if (leer) t += static_cast<char>('0' + leer);
      leer = 0;
      t += c;
    }
    if (leer) t += static_cast<char>('0' + leer);
    if (reihe > 0) t += '/';
  }
  // amZug 1 is written as White to move, anything else as Black.
  t += r.amZug == 1 ? " w" : " b";
  t += " - ";
  // The low three bits give the file, the high three the rank: square 20 becomes "e3". Every value
  // from 64 up, 127 among them, is written as "-".
  if (r.epFeld < 64) {
    t += static_cast<char>('a' + (r.epFeld & 7));
    t += static_cast<char>('1' + (r.epFeld >> 3));
    t += ' ';
  } else {
    t += "- ";
  }
  if (r.wert == 0)
    t += "draw;";
  else if (r.wert > 0)
    t += "dm " + std::to_string(32767 - r.wert) + ";";
  else
    t += "om " + std::to_string(r.wert + 32766) + ";";
  return t;
}

namespace {

// Results are read only between runs: while a run writes them a read would
// race with it.
bool Lesbar(const TBAnaZustand& z) { return !z.laeuft.load(std::memory_order_acquire); }

// The array the position getters return when there is no record to show: an empty board, side 1,
// en-passant 255 and move number 1.
void LeereStellung(int32_t* feld) {
  std::fill(feld, feld + GUIStellungLaenge, 0);
  feld[GSAmZug] = 1;
  feld[GSEPFeld] = 255;
  feld[GSZugnummer] = 1;
}

// Writes the record over an array LeereStellung has cleared, so squares that no slot names stay 0.
// Slots with code 0 or a square above 63 are skipped.
void EintragAlsStellung(const TBAnaEintrag& r, const TBAnaZustand& z, int32_t* feld,
                        int32_t* wert) {
  feld[GSAmZug] = static_cast<int8_t>(r.amZug);
  feld[GSEPFeld] = static_cast<int8_t>(r.epFeld);
  if (wert) *wert = r.wert;
  for (int k = 0; k < AnaSlots; ++k)
    if (z.slotCodes[k] != 0 && r.feld[k] < 64) feld[r.feld[k]] = z.slotCodes[k];
}

// n counts from 1. There is no record while a run goes on, without a buffer, or past the stored
// count.
const TBAnaEintrag* Eintrag(const TBAnaZustand& z, int32_t n) {
  if (!Lesbar(z) || !z.ergebnisse || n < 1 || static_cast<uint64_t>(n) > z.gespeichert)
    return nullptr;
  return &z.ergebnisse[n - 1];
}

// Each channel is truncated, then clamped to 0..255; c1 fills the low byte, c3 the third. Example:
// Farbe(255, 127.9, -3) is 0x007FFF.
uint32_t Farbe(double c1, double c2, double c3) {
  auto Kanal = [](double c) {
    const double t = std::trunc(c);
    return static_cast<uint32_t>(std::clamp(t, 0.0, 255.0));
  };
  return Kanal(c1) | Kanal(c2) << 8 | Kanal(c3) << 16;
}

}  // namespace

// Counts up to the largest a run can reach (the loader takes no more) keep
// every sum below inside int64_t.
static_assert(AnaSlots * TBAnaPositionenGrenze * 10000 < INT64_MAX);
// Art 2 adds at most 32767 per counted position for each slot, and the histogram sum weighs each
// count by its index.
static_assert(AnaSlots * 32767 * TBAnaPositionenGrenze < INT64_MAX);
static_assert(HistogrammLaenge * (HistogrammLaenge - 1) * TBAnaPositionenGrenze < INT64_MAX);

// Per square it sums one statistic over the slots the filter selects, then writes the 64-bit sums
// as low and high halves to aus[0..127], a colour to aus[128..191] and a text colour to
// aus[192..255]. With z null every sum is 0 and every square white.
void TBAnaFelderDiagramm(const TBAnaZustand* z, int32_t* aus, int32_t filter, int32_t typ,
                         int32_t skala, int32_t stil, int32_t art) {
  int64_t summe[64];
  bool leer[64];
  for (int s = 0; s < 64; ++s) {
    summe[s] = 0;
    leer[s] = true;
    for (int k = 0; k < AnaSlots && z; ++k) {
      const int32_t c = z->slotCodes[k];
      // Filter 1 takes slots whose code is typ, 2 those whose code is -typ, 3 those of either
      // colour; any other filter takes none.
      const bool passt = (filter == 1 && c == typ) || (filter == 2 && c == -typ) ||
                         (filter == 3 && (c < 0 ? -c : c) == typ);
      if (!passt) continue;
      const int64_t a = z->statistik.a[k][s], b = z->statistik.b[k][s];
      if (art == 0)
        summe[s] += a;
      else if (art == 1)
        summe[s] += a * 10000 / (b == 0 ? 1 : b);
      else if (art == 2)
        summe[s] += z->statistik.c[k][s];
      // A square stays empty unless a selected slot has b above 0; empty squares take no part in
      // the minimum or maximum.
      if (b > 0) leer[s] = false;
    }
  }
  // With every square empty the bounds stay crossed, the range is negative and every square stays
  // white.
  double maximum = -1e12, minimum = 1e12;
  for (int s = 0; s < 64; ++s) {
    if (leer[s]) continue;
    maximum = std::max(maximum, static_cast<double>(summe[s]));
    minimum = std::min(minimum, static_cast<double>(summe[s]));
  }
  if (filter == 0 || typ == 0) {
    std::fill(summe, summe + 64, 0);
    maximum = 0;
  }
  // Equal bounds put the minimum at 0, so a board where every sum is 5 is scaled over 0..5.
  if (minimum == maximum) minimum = 0;
  const double spanne = maximum - minimum;
  for (int s = 0; s < 64; ++s) {
    // A negative sum goes out as its two's complement halves.
    const uint64_t u = static_cast<uint64_t>(summe[s]);
    aus[2 * s] = static_cast<int32_t>(static_cast<uint32_t>(u));
    aus[2 * s + 1] = static_cast<int32_t>(static_cast<uint32_t>(u >> 32));
    uint32_t farbe = 0xFFFFFF;
    // Colour needs a positive range, scale 0 (linear) or 1 (logarithmic), and is left out for an
    // empty square whose sum is not above 0.
    if (spanne > 0 && (skala == 0 || skala == 1) && !(summe[s] <= 0 && leer[s])) {
      const double d = static_cast<double>(summe[s]) - minimum;
      double t = d;
      // Stretches small distances: with a range of 99, d = 9 gives t = 100 / ln 100 * ln 10 = 50,
      // the middle of the scale.
      if (skala == 1) t = d + 1 > 0 ? (spanne + 1) / std::log(spanne + 1) * std::log(d + 1) : 0;
      const double halb = spanne / 2, viertel = spanne / 4;
      // Style 0 steps through four bands: below a quarter c2 rises as c3 falls, up to half c1
      // rises, above half c2 falls to 0.
      if (stil == 0) {
        if (t >= halb)
          farbe = Farbe(255, 255 - (t - halb) * 255 / halb, 0);
        else if (t >= viertel)
          farbe = Farbe((t - viertel) * 255 / viertel, 255, 0);
        else
          farbe = Farbe(0, t * 255 / viertel, 255 - t * 255 / viertel);
      } else if (stil == 1) {
        // Grey from 255 at the minimum down to 0 at the maximum.
        const double g = 255 - t * 255 / spanne;
        farbe = Farbe(g, g, g);
      } else if (stil == 2) {
        // Style 2 ignores the value and shades coloured squares as a board of 255 and 127.
        const double g = ((s & 7) + (s >> 3)) % 2 ? 255 : 127;
        farbe = Farbe(g, g, g);
      }
    }
    // Text goes black (0) when any channel passes 63, and white (16777215) only on a dark square.
    const bool hell = (farbe & 0xFF) > 63 || (farbe >> 8 & 0xFF) > 63 || (farbe >> 16 & 0xFF) > 63;
    aus[128 + s] = static_cast<int32_t>(farbe);
    aus[192 + s] = hell ? 0 : 16777215;
  }
}

// h1 is read from index 1 with depth index - 1, h0 from index 0 with depth index; h1[4] = 3 adds 3
// to the count and 9 to the sum. With z null both come back as a fresh TBAnaTiefen.
void TBAnaTiefenAuswerten(const TBAnaZustand* z, TBAnaTiefen& h1, TBAnaTiefen& h0) {
  auto Auswerten = [z](const uint64_t* h, int erstes, int versatz, TBAnaTiefen& t) {
    t = TBAnaTiefen{};
    for (int k = erstes; k < HistogrammLaenge && z; ++k) {
      if (!h[k]) continue;
      const int32_t d = k - versatz;
      t.anzahl += static_cast<int64_t>(h[k]);
      t.summe += static_cast<int64_t>(h[k]) * d;
      t.kleinste = std::min(t.kleinste, d);
      t.groesste = std::max(t.groesste, d);
    }
  };
  Auswerten(z ? z->statistik.h1 : nullptr, 1, 1, h1);
  Auswerten(z ? z->statistik.h0 : nullptr, 0, 0, h0);
}

}  // namespace galdrik

using namespace galdrik;

// Answers -1 while the analysis results are held; else the answer of TBAnaPufferAnlegen.
GALDRIK_EXPORT int32_t DLL_TBAnaPrep() {
  return WennFrei(Bestand::Analyseergebnisse, -1, [] { return TBAnaPufferAnlegen(); });
}

GALDRIK_EXPORT int32_t DLL_TBAnaPost() {
  return WennFrei(Bestand::Analyseergebnisse, -1, [] {
    TBAnaPufferFreigeben();
    return 0;
  });
}

GALDRIK_EXPORT int32_t DLL_TBAnaErgebnis(uint64_t* anzahl) {
  auto sperre = BelegungSperren();
  const TBAnaZustand& z = TBAnaGlobal();
  if (!Lesbar(z)) {
    if (anzahl) *anzahl = 0;
    return -1;
  }
  // The count is of stored records, which can be fewer than the matches; 0 without a buffer.
  if (anzahl) *anzahl = z.ergebnisse ? z.gespeichert : 0;
  return z.ergebnis;
}

GALDRIK_EXPORT void DLL_TBAnaStatistik1(uint64_t* treffer, uint64_t* wGewonnen, uint64_t* wVerloren,
                                        uint64_t* wRemis, uint64_t* sVerloren, uint64_t* sGewonnen,
                                        uint64_t* sRemis, uint64_t* untersucht, double* sekunden,
                                        double* rate) {
  auto sperre = BelegungSperren();
  const TBAnaZustand& z = TBAnaGlobal();
  const bool ja = Lesbar(z);
  auto Setzen = [&](uint64_t* p, uint64_t v) {
    if (p) *p = ja ? v : 0;
  };
  Setzen(treffer, z.treffer.load(std::memory_order_relaxed));
  // The order in which the counters of the result are stored.
  uint64_t* zaehler[6] = {wGewonnen, wVerloren, wRemis, sVerloren, sGewonnen, sRemis};
  // Not even read while a run writes them.
  for (int i = 0; i < 6; ++i) Setzen(zaehler[i], ja ? z.ergebnisZaehler[i] : 0);
  Setzen(untersucht, z.untersucht.load(std::memory_order_relaxed));
  if (sekunden) *sekunden = ja ? z.sekunden : 0;
  if (rate) *rate = ja ? z.rate : 0;
}

GALDRIK_EXPORT void DLL_TBAnaStatistik2(int32_t* aus, int32_t filter, int32_t typ, int32_t skala,
                                        int32_t stil, int32_t art) {
  auto sperre = BelegungSperren();
  if (!aus) return;
  const TBAnaZustand& z = TBAnaGlobal();
  TBAnaFelderDiagramm(Lesbar(z) ? &z : nullptr, aus, filter, typ, skala, stil, art);
}

// With h = 1, i of 0..510 reads h1[i + 1]; with h = 0, i of 0..511 reads h0[i]; i = -1 reads h1[0]
// whatever h is; all else gives 0.
GALDRIK_EXPORT int64_t DLL_TBAnaStatistik3(int32_t h, int32_t i) {
  auto sperre = BelegungSperren();
  const TBAnaZustand& z = TBAnaGlobal();
  if (!Lesbar(z)) return 0;
  if (h == 1 && i >= 0 && i <= 510) return static_cast<int64_t>(z.statistik.h1[i + 1]);
  if (h == 0 && i >= 0 && i <= 511) return static_cast<int64_t>(z.statistik.h0[i]);
  if (i == -1) return static_cast<int64_t>(z.statistik.h1[0]);
  return 0;
}

GALDRIK_EXPORT void DLL_TBAnaStatistik4(int64_t* summe1, int64_t* anzahl1, int32_t* min1,
                                        int32_t* max1, int64_t* summe0, int64_t* anzahl0,
                                        int32_t* min0, int32_t* max0) {
  auto sperre = BelegungSperren();
  const TBAnaZustand& z = TBAnaGlobal();
  TBAnaTiefen h1, h0;
  TBAnaTiefenAuswerten(Lesbar(z) ? &z : nullptr, h1, h0);
  auto Setzen = [](const TBAnaTiefen& h, int64_t* summe, int64_t* anzahl, int32_t* mi,
                   int32_t* ma) {
    if (summe) *summe = h.summe;
    if (anzahl) *anzahl = h.anzahl;
    if (mi) *mi = h.kleinste;
    if (ma) *ma = h.groesste;
  };
  Setzen(h1, summe1, anzahl1, min1, max1);
  Setzen(h0, summe0, anzahl0, min0, max0);
}

GALDRIK_EXPORT void DLL_TBAnaStatistik5(uint64_t* dame, uint64_t* turm, uint64_t* laeufer,
                                        uint64_t* springer) {
  auto sperre = BelegungSperren();
  const TBAnaZustand& z = TBAnaGlobal();
  const bool ja = Lesbar(z);
  // Index order of loesungsZaehler: knight, bishop, rook, queen.
  uint64_t* aus[4] = {springer, laeufer, turm, dame};
  for (int b = 0; b < 4; ++b)
    if (aus[b]) *aus[b] = ja ? z.loesungsZaehler[b] : 0;
}

GALDRIK_EXPORT void DLL_TBAnaGetPos(int32_t* feld, int32_t n, int32_t* wert) {
  auto sperre = BelegungSperren();
  // 32767 is the value that comes back when no record is shown.
  if (wert) *wert = 32767;
  if (!feld) return;
  LeereStellung(feld);
  const TBAnaZustand& z = TBAnaGlobal();
  if (const TBAnaEintrag* r = Eintrag(z, n)) EintragAlsStellung(*r, z, feld, wert);
}

GALDRIK_EXPORT int32_t DLL_TBAnaGetPosStr(int32_t n) {
  auto sperre = BelegungSperren();
  const TBAnaZustand& z = TBAnaGlobal();
  const TBAnaEintrag* r = Eintrag(z, n);
  return AusgabeSchreiben(r ? TBAnaStellungText(*r, z.slotCodes) : std::string());
}

GALDRIK_EXPORT void DLL_TBAnaGetMatt(int32_t* feld, int32_t* wert) {
  auto sperre = BelegungSperren();
  if (wert) *wert = 32767;
  if (!feld) return;
  LeereStellung(feld);
  const TBAnaZustand& z = TBAnaGlobal();
  // The extreme record is shown only between runs; otherwise the cleared position remains.
  if (Lesbar(z)) EintragAlsStellung(z.extrem, z, feld, wert);
}

GALDRIK_EXPORT int32_t DLL_TBAnaGetMattStr() {
  auto sperre = BelegungSperren();
  const TBAnaZustand& z = TBAnaGlobal();
  return AusgabeSchreiben(Lesbar(z) ? TBAnaStellungText(z.extrem, z.slotCodes) : std::string());
}

GALDRIK_EXPORT int32_t DLL_TBAnaFortschritt() { return TBAnaFortschritt(TBAnaGlobal()); }

// Estimates the seconds left: all positions are the runs times the three loop bounds, those done
// come from the finished runs plus the 1-based loop counters, and the time so far is scaled by the
// rest. Example: 250 of 1000 done in 3900 ms gives 750 * 3900 / 250 = 11700 ms, rounded up to 12.
GALDRIK_EXPORT int32_t DLL_TBAnaZeitPrognose() {
  const TBAnaZustand& z = TBAnaGlobal();
  // Milliseconds of a monotonic clock: whole seconds would give a run of
  // 3.9 s a prognosis taken from 3.
  const int64_t vergangen = TBAnaUhrMs() - z.startZeit.load(std::memory_order_relaxed);
  const int64_t l0 = z.schleifenGrenze[0].load(std::memory_order_relaxed);
  const int64_t l1 = z.schleifenGrenze[1].load(std::memory_order_relaxed);
  const int64_t l2 = z.schleifenGrenze[2].load(std::memory_order_relaxed);
  const int64_t p = z.durchlaeufe.load(std::memory_order_relaxed);
  const int64_t nr = z.durchlaufNummer.load(std::memory_order_relaxed);
  const uint32_t stand = z.schleifenStand.load(std::memory_order_relaxed);
  const int64_t i0 = SchleifenZaehler(stand, 0);
  const int64_t i1 = SchleifenZaehler(stand, 1);
  const int64_t i2 = SchleifenZaehler(stand, 2);
  const int64_t gesamt = p * l0 * l1 * l2;
  // At the first step of the first run every counter is 1 and the sum 0, so it is raised to 1 to
  // divide by it.
  int64_t fertig = nr * l0 * l1 * l2 + (i0 - 1) * l1 * l2 + (i1 - 1) * l2 + i2 - 1;
  if (fertig <= 0) fertig = 1;
  const int64_t rest = ((gesamt - fertig) * vergangen / fertig + 999) / 1000;
  return static_cast<int32_t>(std::clamp<int64_t>(rest, 1, std::numeric_limits<int32_t>::max()));
}

GALDRIK_EXPORT void DLL_TBAnaZwischenergebnis(uint64_t* untersucht, uint64_t* treffer) {
  const TBAnaZustand& z = TBAnaGlobal();
  if (untersucht) *untersucht = z.untersucht.load(std::memory_order_relaxed);
  if (treffer) *treffer = z.treffer.load(std::memory_order_relaxed);
}

GALDRIK_EXPORT void DLL_TBAnaZwischenstand(uint64_t* untersucht, uint64_t* treffer,
                                           uint64_t* fehlzugriffe) {
  const TBAnaZustand& z = TBAnaGlobal();
  // The failed probes first: published after the probes they are among.
  const uint64_t fehler = z.fehlzugriffeGemeldet.load(std::memory_order_acquire);
  if (untersucht) *untersucht = z.untersucht.load(std::memory_order_relaxed);
  if (treffer) *treffer = z.treffer.load(std::memory_order_relaxed);
  if (fehlzugriffe) *fehlzugriffe = fehler;
}

// Read from atomics only, so it may be polled while the run goes on.
GALDRIK_EXPORT int32_t DLL_TBAnaFehlzugriffe(uint64_t* anzahl) {
  const TbFehlerBuch& f = TBAnaGlobal().fehler;
  if (anzahl) *anzahl = f.anzahl.load(std::memory_order_relaxed);
  // The count and the first table's name are two separate loads, so they may come from different
  // moments.
  return AusgabeSchreiben(TbFehlerName(f.ersteTabelle.load(std::memory_order_relaxed)));
}

// Atomics only, as above.
GALDRIK_EXPORT int32_t DLL_TBAnaFehlzugriffSeite() {
  return TBAnaGlobal().fehler.ersteSeite.load(std::memory_order_relaxed);
}

// Atomics only, as above.
GALDRIK_EXPORT int32_t DLL_TBAnaFehlzugriffArt() { return TbErsteFehlerArt(TBAnaGlobal().fehler); }

// Whether the results shown belong to a run that examined its whole class.
GALDRIK_EXPORT int32_t DLL_TBAnaVollstaendigkeit(int32_t* promille, uint64_t* fehlzugriffe) {
  auto sperre = BelegungSperren();
  const TBAnaZustand& z = TBAnaGlobal();
  if (promille) *promille = 1000;
  if (fehlzugriffe) *fehlzugriffe = 0;
  if (!Lesbar(z)) return -1;
  const uint64_t abbruch = z.reserviert[ReserveAbbruch];
  const uint64_t fehler = z.reserviert[ReserveFehlzugriffe];
  // The stop point is stored as per mille plus one so that 0 means not stopped: 437 gives 436, and
  // values past 1001 are held to 1000.
  if (promille && abbruch > 0)
    *promille = static_cast<int32_t>(std::min<uint64_t>(abbruch - 1, 1000));
  if (fehlzugriffe) *fehlzugriffe = fehler;
  return (abbruch > 0 ? TBAnaGestoppt : 0) | (fehler > 0 ? TBAnaMitFehlzugriffen : 0);
}
