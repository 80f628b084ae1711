// The move-sequence search: root analysis of a position with its pass
// probe, root values and optimal marks, then the optimal line with its NAG
// codes, variation counts and stalemate traps.
#include "tablebase/zugfolge.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/eval.h"
#include "core/makemove.h"
#include "core/movegen.h"
#include "tablebase/probe.h"
#include "tablebase/zugvorschlag.h"

namespace galdrik {
namespace {

// TBZugfolgeSuchen sets this to 0, then the hook sets it to the length of its line. Line ply k
// replays strategieLinie[k] only while k is below this value minus one.
std::atomic<int32_t> fortschritt{0};
std::atomic<uint8_t> abbruch{0};
Zug strategieLinie[ZugfolgeMaxLinie];

// Without the special database no strategy line exists: the progress stays
// 0, so the defending side plays tablebase moves from the first step on.
uint8_t KeineStrategie(Stellung, int32_t, int32_t tiefe, Zug& zug, int32_t& a, int32_t& b) {
  if (tiefe == 0) fortschritt.store(0, std::memory_order_relaxed);
  zug = KeinZug;
  a = b = 0;
  return 0;
}

// Atomic so the hook can be replaced while a search loads it. TBStrategieSetzen stores
// KeineStrategie in place of null, so the call in TBZugfolgeSuchen always has a target.
std::atomic<TBStrategieZugFn> strategie{&KeineStrategie};

// Keeps the low byte as a signed value: 300 gives 44 and -2 gives -2, so tempo figures wrap rather
// than saturate.
int8_t Low8(int32_t x) { return int8_t(uint8_t(uint32_t(x) & 0xFF)); }

// A root value from the opponent's value after the move: d + 1 when the
// opponent is lost in d, -d when it wins in d, 0 drawn, -32768 no value.
int32_t WurzelWert(TbValue w) {
  if (w == TbKeinWert) return -32768;
  if (w == 0) return 0;
  // With a win in n stored as 32767 - n and a loss in n as n - 32766, w = -32763 (opponent lost in
  // 3) gives 4, and w = 32762 (opponent wins in 5) gives -5.
  return w < 0 ? w + 32767 : w - 32767;
}

// Other Zug fields are ignored, so a stored strategy move is matched among the generated moves by
// origin, target and kind alone.
bool GleicherZugVoll(const Zug& a, const Zug& b) {
  return a.von == b.von && a.nach == b.nach && a.zugart == b.zugart;
}

// The tables know no castling right: a position that keeps one may be worth
// more than its entry, by the castling move.
bool MitRochade(const Stellung& st) {
  return st.rochade[0] == 1 || st.rochade[1] == 1 || st.rochade[2] == 1 || st.rochade[3] == 1;
}

// Flags which moves end the metric's count and passes the check status along, since a position
// without moves is judged by it.
bool ZuegeWidersprechen(const Stellung& st, TbValue v, const Zugliste& liste, const TbValue* w,
                        int32_t metrik) {
  if (MitRochade(st)) return false;
  bool beendet[MaxZuege];
  for (int i = 0; i < liste.anzahl; ++i) beendet[i] = TBZugBeendetZaehlung(liste.zuege[i], metrik);
  return TBWerteWidersprechen(v, w, beendet, liste.anzahl, AmZugImSchach(st), metrik);
}

// Resets r and stores the position and its sorted moves. It then derives the outcome, distance,
// pass-based criticality and tempo, each move's root value and the optimal marks, by the sign of
// the position's value.
void Wurzelanalyse(const Stellung& st, TBZugfolgeErgebnis& r, bool umwandlungen, bool bauernzuege,
                   int32_t fuenfzig, int32_t metrik) {
  r.linienLaenge = 0;
  r.kritisch = 0;
  r.tempo = 0;
  r.einzigeFolge = 0;
  r.optimalModus = 0;
  r.widerspruch = 0;
  r.stellung = st;
  std::memset(r.optimal, 0, sizeof r.optimal);

  const TbValue v = TBProbe(st, metrik);
  r.distanz = -32768;
  Zugliste liste;
  ZugGenerator(st, GenAlleZuege, liste);
  TBZuegeSortieren(st, liste.zuege, liste.anzahl);
  r.wurzelAnzahl = liste.anzahl;
  for (int i = 0; i < liste.anzahl; ++i) r.wurzelZuege[i] = liste.zuege[i];
  // Without a value only the sorted moves are filled: distanz stays -32768, and wurzelWerte is not
  // written.
  if (v == TbKeinWert) {
    r.ergebnis = 2;
    return;
  }

  // Only out of check is a pass probed; otherwise kritisch and tempo stay 0.
  bool mitPass = !AmZugImSchach(st);
  TbValue u = 0;
  if (mitPass) {
    Stellung pass = st;
    pass.amZug = st.amZug == Weiss ? Schwarz : Weiss;
    pass.epFeld = KeinEPFeld;
    u = TBProbe(pass, metrik);
    // A pass the tables give no value (a failed probe among them, counted
    // as such) says nothing of the tempo: no figure is made of it.
    mitPass = u != TbKeinWert;
  }

  TbValue w[MaxZuege];
  for (int i = 0; i < liste.anzahl; ++i) {
    w[i] = TBWertNachZug(st, liste.zuege[i], metrik);
    r.wurzelWerte[i] = WurzelWert(w[i]);
  }
  // Only for a contradiction is the table located: its working index when TBProbeOrtFinden names
  // one, else -1. Without a contradiction it keeps the 0 from the reset.
  if (ZuegeWidersprechen(st, v, liste, w, metrik)) {
    TBProbeBericht bericht;
    TBProbeOrt ort;
    TbValue gelesen = 0;
    r.widerspruch = TBProbeOrtFinden(st, metrik, bericht, ort, gelesen) ? ort.arbeitsIndex : -1;
  }
  auto markierbar = [&](int i) {
    const Zug& z = liste.zuege[i];
    return (umwandlungen && IstUmwandlungszug(z)) || (bauernzuege && IstBauernzug(z));
  };

  const int8_t weissGewinnt = 1, schwarzGewinnt = -1;
  if (v == 0) {
    r.ergebnis = 0;
    r.distanz = 0;
    // u is the opponent's value after the pass. u < 0 (the opponent would be lost) sets bits 0 and
    // 2; u > 0 sets bit 0 alone.
    if (mitPass && u != 0) r.kritisch = u < 0 ? 5 : 1;
    // A drawn position zeroes a move whose value would pass the fifty-move limit. With fuenfzig 50
    // and halbzuege 90, a value of 4 is kept (45 + 1 + 4 = 50), but 5 becomes 0.
    for (int i = 0; i < liste.anzahl; ++i) {
      if (fuenfzig > 0 && r.wurzelWerte[i] != -32768 &&
          fuenfzig < st.halbzuege / 2 + 1 + r.wurzelWerte[i])
        r.wurzelWerte[i] = 0;
    }
    return;
  }
  if (v < 0) {
    r.ergebnis = st.amZug == Weiss ? schwarzGewinnt : weissGewinnt;
    // v = -32763 (lost in 3) gives distanz -3.
    r.distanz = -32766 - v;
    if (mitPass) {
      if (u == 0) {
        r.kritisch = 5;
        // Low8(v - 1) is the loss distance plus one, wrapped: lost in 3 gives 4.
        r.tempo = Low8(v - 1);
      } else if (u < 0) {
        r.kritisch = 6;
        r.tempo = Low8(u + v - 1);
      } else {
        // u + v - 1 is the loss distance minus the opponent's win distance after the pass. Lost in
        // 3 with u = 32762 (opponent wins in 5) gives -2.
        r.tempo = Low8(u + v - 1);
        // u + v < 1 holds exactly when moving loses sooner than passing would.
        if (u != v && u + v < 1) r.kritisch = 4;
      }
    }
    // Moves without a value are never marked, nor do they set the bound:
    // an unknown move is no longest defence.
    bool markiert = false;
    // First pass: markable moves that still lose are set aside. Moves without a value never are.
    for (int i = 0; i < liste.anzahl; ++i) {
      r.optimal[i] = markierbar(i) && w[i] > 0 && w[i] != TbKeinWert;
      markiert |= r.optimal[i] != 0;
    }
    r.optimalModus = markiert ? 1 : 0;
    // m becomes the smallest root value among the remaining known moves, the longest defence: -7
    // wins over -3.
    int32_t m = 32767;
    for (int i = 0; i < liste.anzahl; ++i)
      if (!r.optimal[i] && w[i] != TbKeinWert && r.wurzelWerte[i] < m) m = r.wurzelWerte[i];
    // The flags are inverted: the set-aside moves drop out, and a known move stays optimal only if
    // its root value equals m.
    for (int i = 0; i < liste.anzahl; ++i) {
      r.optimal[i] = !r.optimal[i] && w[i] != TbKeinWert;
      if (r.optimal[i] && r.wurzelWerte[i] > m) r.optimal[i] = 0;
    }
    return;
  }
  r.ergebnis = st.amZug == Weiss ? weissGewinnt : schwarzGewinnt;
  r.distanz = 32767 - v;
  if (mitPass) {
    if (u == 0) {
      r.kritisch = 1;
      // Low8(1 - v) is the win distance plus two, wrapped: v = 32764 (won in 3) gives 5.
      r.tempo = Low8(1 - v);
    } else if (u > 0) {
      r.kritisch = 2;
      r.tempo = Low8(1 - u - v);
    } else {
      // 1 - u - v is the win distance minus the opponent's loss distance after the pass. Won in 5
      // with u = -32763 (opponent lost in 3) gives 2.
      r.tempo = Low8(1 - u - v);
      // u + v < 1 exactly when a pass would leave the opponent losing sooner than the move wins.
      if (u != v && u + v < 1) r.kritisch = 4;
    }
  }
  bool markiert = false;
  int32_t m = 32767;
  // Only markable winning moves are candidates, and m tracks their fastest win. With none, nothing
  // is optimal and optimalModus is 0.
  for (int i = 0; i < liste.anzahl; ++i) {
    r.optimal[i] = markierbar(i) && w[i] < 0;
    if (r.optimal[i]) {
      markiert = true;
      if (r.wurzelWerte[i] < m) m = r.wurzelWerte[i];
    }
  }
  r.optimalModus = markiert ? 1 : 0;
  for (int i = 0; i < liste.anzahl; ++i)
    if (r.optimal[i] && r.wurzelWerte[i] > m) r.optimal[i] = 0;
}

// What the probes of every legal move of a line position say.
struct Zugbild {
  // Smallest value after a move, the best for the mover. It stays TbKeinWert when no probe gives a
  // value below that.
  TbValue kleinster = TbKeinWert;
  int kleinsterZug = -1;
  // Moves tied at kleinster; restarts at 1 whenever a smaller value appears.
  int gleichKleinste = 0;
  int verlierend = 0, gewinnend = 0, remis = 0;
  bool keinWert = false;
  // Stays -1 unless counting. Each move within tol of the played value adds one, so with tol above
  // 0 the played move's own match leaves a lone match at 0.
  int32_t varianten = -1;
};

Zugbild ZuegeBetrachten(const Stellung& st, const Zugliste& liste, int32_t metrik, TbValue w,
                        bool zaehlen, int32_t tol) {
  Zugbild b;
  for (int j = 0; j < liste.anzahl; ++j) {
    const TbValue wj = TBWertNachZug(st, liste.zuege[j], metrik);
    if (wj < b.kleinster) {
      b.kleinster = wj;
      b.kleinsterZug = j;
      b.gleichKleinste = 1;
    } else if (wj == b.kleinster) {
      ++b.gleichKleinste;
    }
    if (wj == TbKeinWert)
      b.keinWert = true;
    else if (wj > 0)
      ++b.verlierend;
    else if (wj < 0)
      ++b.gewinnend;
    else
      ++b.remis;
    if (zaehlen && std::abs(wj - w) < tol) ++b.varianten;
  }
  return b;
}

int32_t Toleranz(TbValue w, int32_t minTol, int32_t maxTol, float faktor, float offset) {
  // d is the distance, positive for a win after the move and negative for a loss: w = 32757 gives
  // 10, and w = -32763 gives -3.
  const int32_t d = w > 0 ? 32767 - w : -32766 - w;
  const float t = float(d) * faktor + offset;
  // The value is truncated, then clamped: faktor 0.5 and offset 1 turn d = 10 into 6. The lower
  // bound is applied last, so it prevails if it exceeds maxTol.
  int32_t tol = int32_t(t);
  if (tol >= maxTol) tol = maxTol;
  if (tol <= minTol) tol = minTol;
  return tol;
}

}  // namespace

bool TBZugBeendetZaehlung(const Zug& z, int32_t metrik) {
  // Metric 1 ends the count on IstUmwandlungszug, and metric 3 also on any pawn move. Every other
  // metric gives false.
  if (metrik == 1) return IstUmwandlungszug(z);
  if (metrik == 3) return IstUmwandlungszug(z) || Betrag(z.figur) == Bauer;
  return false;
}

bool TBWerteWidersprechen(TbValue v, const TbValue* nachZug, const bool* beendet, int32_t anzahl,
                          bool imSchach, int32_t metrik) {
  if (v == TbKeinWert || (metrik != 0 && metrik != 1 && metrik != 3)) return false;
  constexpr TbValue Matt = -32766;  // lost in 0 moves
  // No moves: in check only the mate value -32766 fits, and out of check only 0 (stalemate).
  if (anzahl <= 0) return imSchach ? v != Matt : v != 0;
  const bool dtm = metrik == 0;
  bool alleBekannt = true, gewinnt = false, haeltRemis = false;
  // The distances the moves allow the mover, each between a lower and an
  // upper bound: of the winning moves the smallest, of the losing ones the
  // largest.
  int32_t gewinnUnten = INT32_MAX, gewinnOben = INT32_MAX;
  int32_t verlustUnten = -1, verlustOben = -1;
  for (int32_t i = 0; i < anzahl; ++i) {
    const TbValue w = nachZug[i];
    if (w == TbKeinWert) {
      alleBekannt = false;
      continue;
    }
    if (w == 0) {
      haeltRemis = true;
      continue;
    }
    const bool schluss = beendet && beendet[i];
    int32_t unten, oben;
    if (w < 0) {
      // The opponent lost in n moves (0: mated).
      gewinnt = true;
      const int32_t n = w + 32766;
      // Worked: w = -32764 (opponent lost in 2) gives [3, 3] in DTM, [1, 1] for a count-ending
      // move and [2, 3] otherwise.
      if (dtm) {
        unten = oben = n + 1;
      } else if (schluss) {
        unten = oben = 1;
      } else {
        unten = n > 1 ? n : 1;
        oben = n + 1;
      }
      gewinnUnten = unten < gewinnUnten ? unten : gewinnUnten;
      gewinnOben = oben < gewinnOben ? oben : gewinnOben;
    } else {
      // The opponent wins in n moves.
      const int32_t n = 32767 - w;
      // w = 32762 (opponent wins in 5) gives [5, 5] in DTM, [1, 1] for a count-ending move and [5,
      // 6] otherwise.
      if (dtm) {
        unten = oben = n;
      } else if (schluss) {
        unten = oben = 1;
      } else {
        unten = n;
        oben = n + 1;
      }
      verlustUnten = unten > verlustUnten ? unten : verlustUnten;
      verlustOben = oben > verlustOben ? oben : verlustOben;
    }
  }
  if (v > 0) {
    // Won in d: no move may win for certain faster, and when every move is
    // known, the fastest must allow d.
    if (alleBekannt && !gewinnt) return true;
    const int32_t d = 32767 - v;
    // With no winning move and some unknown, gewinnOben stays INT32_MAX and alleBekannt is false,
    // so nothing is claimed.
    return d > gewinnOben || (alleBekannt && d < gewinnUnten);
  }
  if (v < 0) {
    // Lost in d: no move may defend for certain longer, and when every
    // move is known, the longest defence must allow d.
    if (gewinnt || haeltRemis) return true;
    const int32_t d = v + 32766;
    return d < verlustUnten || (alleBekannt && d > verlustOben);
  }
  // Drawn: any winning move contradicts, and so does a full set of known values without a drawing
  // move.
  return gewinnt || (alleBekannt && !haeltRemis);
}

bool TBStellungWiderspricht(const Stellung& st, TbValue v, int32_t metrik) {
  if (v == TbKeinWert || (metrik != 0 && metrik != 1 && metrik != 3) || MitRochade(st))
    return false;
  Zugliste liste;
  ZugGenerator(st, GenAlleZuege, liste);
  TbValue w[MaxZuege];
  for (int i = 0; i < liste.anzahl; ++i) w[i] = TBWertNachZug(st, liste.zuege[i], metrik);
  return ZuegeWidersprechen(st, v, liste, w, metrik);
}

std::atomic<int32_t>& TBZugfolgeFortschritt() { return fortschritt; }
std::atomic<uint8_t>& TBZugfolgeAbbruch() { return abbruch; }
Zug* TBStrategieLinie() { return strategieLinie; }

void TBStrategieSetzen(TBStrategieZugFn fn) { strategie.store(fn ? fn : &KeineStrategie); }

bool GegnerImSchach(const Stellung& st) {
  const bool weiss = st.amZug == Weiss;
  // AmZugImSchach below swaps both the king and the side flag.
  return FeldAngegriffen(st, weiss ? st.koenigS : st.koenigW, weiss ? 0 : 1);
}

bool AmZugImSchach(const Stellung& st) {
  const bool weiss = st.amZug == Weiss;
  return FeldAngegriffen(st, weiss ? st.koenigW : st.koenigS, weiss ? 1 : 0);
}

void TBZugfolgeSuchen(Stellung st, uint8_t strategieAus, int32_t optionen, TBZugfolgeErgebnis& r,
                      uint8_t mitLinie, uint8_t umwandlungen, uint8_t bauernzuege, int32_t fuenfzig,
                      int32_t minToleranz, int32_t maxToleranz, float faktor, float offset) {
  const int32_t metrik = TBMetrikAktuell();
  Wurzelanalyse(st, r, umwandlungen != 0, bauernzuege != 0, fuenfzig, metrik);
  // Without a root value, or with no line requested, only the root analysis is returned.
  if (r.ergebnis == 2 || !mitLinie) {
    r.linienLaenge = 0;
    return;
  }

  Stellung akt = st;
  fortschritt.store(0, std::memory_order_relaxed);
  bool strategieModus = strategieAus == 0;
  if (strategieModus) {
    Zug z{};
    int32_t a = 0, b = 0;
    // seite is 1 when distanz is 0 or more. The hook's return becomes einzigeFolge, and the hook
    // sets fortschritt.
    r.einzigeFolge = int8_t(strategie.load()(st, r.distanz >= 0 ? 1 : 0, 0, z, a, b));
  }

  Zugliste liste;
  for (int k = 0; k < ZugfolgeMaxLinie; ++k) {
    const TbValue v = TBProbe(akt, metrik);
    ZugGenerator(akt, GenAlleZuege, liste);
    if (liste.anzahl == 0) break;

    Zug zug{};
    int32_t code = 0;
    bool abweichung = false;
    bool einzigBester = false, einzigGewinnRemis = false;
    Zugbild bild;
    // The strategy plays the defence: in a lost position, or in a drawn one when the side to move
    // differs from the starting side.
    const bool verteidigen = strategieModus && (v < 0 || (v == 0 && akt.amZug != st.amZug));
    if (verteidigen) {
      TbValue w = TbKeinWert;
      bool strategieGespielt = false;
      // A progress of 5 replays plies 0 to 3.
      if (k < fortschritt.load(std::memory_order_relaxed) - 1) {
        // A strategy move is played only where it is legal; off the
        // strategy path the tablebase move takes over.
        const Zug& s = strategieLinie[k];
        for (int j = 0; j < liste.anzahl; ++j)
          if (GleicherZugVoll(liste.zuege[j], s)) {
            zug = liste.zuege[j];
            strategieGespielt = true;
            break;
          }
        if (strategieGespielt) {
          w = TBWertNachZug(akt, zug, metrik);
          // The move must keep the exact loss or the draw. Lost in 3 (v = -32763) expects w =
          // 32764, the opponent winning in 3; any other value is a deviation.
          if (w != 1 - v && w != 0) abweichung = true;
        }
      }
      if (!strategieGespielt) {
        code = TBZugVorschlag(akt, zug, umwandlungen, bauernzuege, fuenfzig);
        w = IstKeinZug(zug) ? TbKeinWert : TBWertNachZug(akt, zug, metrik);
        // Once a tablebase move stands in, strategy mode stays off for the rest of the line, so
        // later plies take the other branch.
        strategieModus = false;
      }
      const int32_t tol = Toleranz(w, minToleranz, maxToleranz, faktor, offset);
      bild = ZuegeBetrachten(akt, liste, metrik, w, !abweichung, tol);
      if (bild.gleichKleinste == 1) {
        // The played move may be a strategy move, so it is the unique best only if it sits at
        // kleinsterZug.
        einzigBester =
            bild.kleinsterZug >= 0 && GleicherZugVoll(liste.zuege[bild.kleinsterZug], zug);
        einzigGewinnRemis = bild.gewinnend == 1 || (bild.gewinnend == 0 && bild.remis == 1);
      }
      if (IstKeinZug(zug)) break;
      // On a deviation the step distance records the gap to the best value, as a negative number.
      if (abweichung) r.schrittDistanz[k] = -std::abs(bild.kleinster - w);
    } else {
      // einzigBester is set from the single smallest value alone, without comparing the suggested
      // move.
      bild = ZuegeBetrachten(akt, liste, metrik, 0, false, 0);
      if (bild.gleichKleinste == 1) {
        einzigBester = true;
        einzigGewinnRemis = bild.gewinnend == 1 || (bild.gewinnend == 0 && bild.remis == 1);
      }
      code = TBZugVorschlag(akt, zug, umwandlungen, bauernzuege, fuenfzig);
      if (bild.kleinster == TbKeinWert || IstKeinZug(zug)) break;
    }

    r.linienLaenge = k + 1;
    r.linie[k] = zug;
    // Priority: no value, then deviation, then the code. Only in strategy mode is a code of 0
    // raised to a uniqueness mark.
    if (bild.keinWert) {
      r.nag[k] = NagOhneWert;
    } else if (abweichung) {
      r.nag[k] = NagStrategieAbweichung;
    } else {
      if (strategieModus && code == 0) {
        if (einzigGewinnRemis)
          code = VorschlagEinzigerGewinn;
        else if (einzigBester)
          code = VorschlagEinzigBester;
      }
      r.nag[k] = code;
    }
    if (!abweichung) r.schrittDistanz[k] = 0;
    // Option bit 3 (value 8) tests the position before the move.
    r.schrittFlags[k] = (optionen & 8) && TBPattfallenTest(akt) ? 1 : 0;
    r.varianten[k] = bild.varianten;

    akt = ZugAusfuehren(akt, zug, 1);
    StellungBewerten(akt, 0);
    if (bild.keinWert) break;
    // Drawn material stops only a drawn line. Otherwise the flag is cleared, and play goes on.
    if (akt.remisMaterial && r.distanz == 0) break;
    akt.remisMaterial = 0;
  }
}

bool TBPattfallenTest(const Stellung& p) {
  const int32_t metrik = TBMetrikAktuell();
  if (GegnerImSchach(p)) return false;
  const TbValue v = TBProbe(p, metrik);
  if (v == TbKeinWert || v < 0) return false;

  Zugliste l1, l2, l3;
  ZugGenerator(p, GenAlleZuege, l1);
  for (int i = 0; i < l1.anzahl; ++i) {
    const Stellung p1 = ZugAusfuehren(p, l1.zuege[i], 1);
    // Moves that leave the mover's own king attacked, or that do not reach a draw, are skipped.
    if (GegnerImSchach(p1) || TBProbe(p1, metrik) != 0) continue;
    ZugGenerator(p1, GenAlleZuege, l2);
    // A drawn position where the opponent has no moves is a stalemate at once.
    if (l2.anzahl == 0) return true;
    int remisAntworten = 0, letzte = -1;
    for (int j = 0; j < l2.anzahl; ++j) {
      const Stellung p2 = ZugAusfuehren(p1, l2.zuege[j], 1);
      if (!GegnerImSchach(p2) && TBProbe(p2, metrik) == 0) {
        ++remisAntworten;
        letzte = j;
      }
    }
    // A trap needs exactly one drawing reply; letzte holds that reply's index.
    if (remisAntworten != 1) continue;
    const Stellung p2 = ZugAusfuehren(p1, l2.zuege[letzte], 1);
    ZugGenerator(p2, GenAlleZuege, l3);
    for (int m = 0; m < l3.anzahl; ++m) {
      const Stellung p3 = ZugAusfuehren(p2, l3.zuege[m], 1);
      if (GegnerImSchach(p3) || TBProbe(p3, metrik) != 0) continue;
      Zugliste l4;
      ZugGenerator(p3, GenAlleZuege, l4);
      // A drawing continuation after which the opponent has no moves: stalemate one move later.
      if (l4.anzahl == 0) return true;
    }
  }
  return false;
}

}  // namespace galdrik
