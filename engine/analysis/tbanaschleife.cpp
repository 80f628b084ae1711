// The analysis loop. Preparation turns the parameter block into six ordered
// slots with their square sets, offset tables, identical-piece links and
// mirror sets; six nested loops (one template level per slot) walk the sets
// by lowest bit; each placement passes the cheap contact test before any
// attack test, move generation or probe.
#include "analysis/tbanaschleife.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

#include "analysis/figurenliste.h"
#include "analysis/spezdb.h"
#include "analysis/tbanametrik.h"
#include "core/attacks.h"
#include "core/board.h"
#include "core/contactmasks.h"
#include "core/eval.h"
#include "core/makemove.h"
#include "core/movegen.h"
#include "interface/jobs.h"
#include "tablebase/cache.h"
#include "tablebase/probefehler.h"
#include "tablebase/tbdatei.h"

namespace galdrik {

namespace {

constexpr Bitboard Grundreihen = 0xFF000000000000FFULL;
constexpr Bitboard SymmetrieKoenigFelder = 0x0000000008040201ULL;  // a1 b2 c3 d4
constexpr uint32_t Letzter = ErgebnisPlaetze - 1;
constexpr std::memory_order Locker = std::memory_order_relaxed;

constexpr Bitboard Bit(int s) { return Bitboard{1} << s; }
constexpr int Gespiegelt(int s) { return (s & 7) * 8 + (s >> 3); }

int Art(int code) { return code < 0 ? -code : code; }

struct Einheit;
struct Teilung;

// How a walk runs: the whole pass on one thread; collecting the units of a
// pass split over threads (the placements of the slots up to both kings,
// in walk order) without examining anything; or walking units as one of
// several workers.
enum class Modus : uint8_t { Einzeln, Sammeln, Arbeiten };

struct Lauf {
  Lauf(TBAnaZustand& zustand, const TBZugang& zugang, TBAnaKriterien* k)
      : z(zustand), tb(zugang), kriterien(k) {
    for (int s = 0; s < AnaSlots; ++s) zeiger[s] = &feld[s];
    ZieleSetzen(z.ergebnisZaehler, z.loesungsZaehler, z.statistik, z.laengsterGewinn,
                z.laengsterVerlust);
  }
  // A copy (a worker's) points into the original until it is anchored in
  // itself.
  Lauf(const Lauf&) = default;
  Lauf& operator=(const Lauf&) = delete;
  void Verankern(const Lauf& o) {
    for (int s = 0; s < AnaSlots; ++s) {
      zeiger[s] = &feld[s];
      const int32_t* p = o.listenFeld[s];
      listenFeld[s] = &leer[s];
      if (p >= o.weiss.squares && p < o.weiss.squares + 6)
        listenFeld[s] = weiss.squares + (p - o.weiss.squares);
      if (p >= o.schwarz.squares && p < o.schwarz.squares + 6)
        listenFeld[s] = schwarz.squares + (p - o.schwarz.squares);
    }
  }

  void ZieleSetzen(uint64_t* ergebnis, uint64_t* loesung, TBAnaStatistik& st, TBAnaEintrag& gewinn,
                   TBAnaEintrag& verlust) {
    ergebnisZaehler = ergebnis;
    loesungsZaehler = loesung;
    statistik = &st;
    laengsterGewinn = &gewinn;
    laengsterVerlust = &verlust;
  }

  TBAnaZustand& z;
  const TBZugang& tb;
  TBAnaKriterien* kriterien;
  // The state of this walk's probes, handed down to each, so that none
  // looks up its thread's. Only hints: a worker's copy serves as well as a
  // fresh one.
  TbSondenStand sonde;

  // Where the counts, statistics and longest records go: the state itself
  // on one thread, a worker's or a unit's own when the pass is split.
  uint64_t* ergebnisZaehler = nullptr;
  uint64_t* loesungsZaehler = nullptr;
  TBAnaStatistik* statistik = nullptr;
  TBAnaEintrag* laengsterGewinn = nullptr;
  TBAnaEintrag* laengsterVerlust = nullptr;

  Modus modus = Modus::Einzeln;
  int teilung = AnaSlots;  // the first slot after both kings
  Teilung* teil = nullptr;
  Einheit* einheit = nullptr;  // the unit a worker walks
  uint8_t stand[3] = {};       // loop counters of slots 0, 1 and 2

  // The prepared class, in loop order.
  int8_t codes[AnaSlots] = {};
  Bitboard menge[AnaSlots] = {};
  int bezug[AnaSlots] = {};
  Bitboard erreichbar[AnaSlots][64] = {};
  bool folgt[AnaSlots] = {};  // follows an identical piece in the slot before
  // Identical men that the walk cannot keep in ascending order (their sets
  // differ, or an offset condition tells them apart) are walked in every
  // arrangement; each entry maps a slot to the slot whose square it takes
  // in one other arrangement of them.
  int8_t umordnung[23][AnaSlots] = {};
  int umordnungen = 0;
  int8_t bedingt[AnaSlots] = {};  // the slots with an offset condition
  int bedingtAnzahl = 0;
  int8_t pruefungen[AnaSlots][AnaSlots] = {};  // offset tests due once slot k stands
  int pruefAnzahl[AnaSlots] = {};
  int32_t zaehler[ZaehlerAnzahl] = {};
  bool symmetrie = false;
  bool enPassant = false;
  int weissKoenig = 0, schwarzKoenig = 0;  // their slots
  int32_t amZug = 1;
  int32_t probeDatei = 0, andereDatei = 1;
  bool umgekehrt = false;
  int32_t arbeitsIndex = 0;
  int32_t kriterium = 0;
  uint8_t bedingung = 0;
  uint32_t schluessel = 0;
  int32_t distanzMin = 0, distanzMax = 0;

  // The placement being walked.
  int32_t feld[AnaSlots] = {};
  int32_t* zeiger[AnaSlots];
  // The two piece lists, each slot's square mirrored into its entry.
  TbPieceList weiss{}, schwarz{};
  int32_t* listenFeld[AnaSlots] = {};
  int32_t leer[AnaSlots] = {};
  Bitboard genommen[AnaSlots] = {};
  Bitboard ausgeschlossen[AnaSlots] = {};
  Bitboard belegt = 0;
  // Contact attacks of each colour's men in the slots before k, built up
  // level by level as the walk places them; [AnaSlots] holds the whole
  // placement's.
  Bitboard weissKontakt[AnaSlots + 1] = {};
  Bitboard schwarzKontakt[AnaSlots + 1] = {};
  // Per slot, fixed for the run: its row of contact masks (the empty row 0
  // for an empty slot) and its colour; the sliding men of each colour,
  // [1] White, [0] Black, with the kinds of line they move along.
  const Bitboard* kontakt[AnaSlots] = {};
  bool weissFigur[AnaSlots] = {};
  int8_t schieber[2][AnaSlots] = {};
  int schieberAnzahl[2] = {0, 0};
  bool gerade[AnaSlots] = {};
  bool schraeg[AnaSlots] = {};

  // The run's record of failed probes (installed on this thread by the
  // job), or null.
  TbFehlerBuch* fehler = nullptr;

  // Counts kept here and published at every poll and at the end.
  uint64_t untersucht = 0;
  uint64_t treffer = 0;
  // Running totals behind the square statistics: positions with a value,
  // records, and the records' values from White's view. A slot adds to its
  // square's statistics what the totals grew by while it stood there, so a
  // position costs three additions instead of three for every slot.
  uint64_t mitWert = 0;
  uint64_t aufgezeichnet = 0;
  int64_t summeWeiss = 0;

  // A worker's counts already added to the state's.
  uint64_t untersuchtGemeldet = 0;
  uint64_t trefferGemeldet = 0;
  uint64_t fehlerGemeldet = 0;

  // The failed probes go out after the probes they are among (release), so
  // that a reader who takes them first finds no fewer probes.
  void Veroeffentlichen() {
    const uint64_t fehlzugriffe = fehler ? fehler->anzahl.load(Locker) : 0;
    if (modus == Modus::Einzeln) {
      z.untersucht.store(untersucht, Locker);
      z.treffer.store(treffer, Locker);
      if (fehler) z.fehlzugriffeGemeldet.store(fehlzugriffe, std::memory_order_release);
    } else if (modus == Modus::Arbeiten) {
      z.untersucht.fetch_add(untersucht - untersuchtGemeldet, Locker);
      z.treffer.fetch_add(treffer - trefferGemeldet, Locker);
      z.fehlzugriffeGemeldet.fetch_add(fehlzugriffe - fehlerGemeldet, std::memory_order_release);
      untersuchtGemeldet = untersucht;
      trefferGemeldet = treffer;
      fehlerGemeldet = fehlzugriffe;
    }
  }
};

Stellung StellungAusPlatzierung(const Lauf& l, int32_t e) {
  int32_t codes[AnaSlots];
  for (int k = 0; k < AnaSlots; ++k) codes[k] = l.codes[k];
  return TBAnaStellung(codes, l.feld, l.amZug, e);
}

TBAnaPosition PositionFuer(Lauf& l, int32_t e, int32_t v, const Loesungszug& loesung,
                           TbPieceList& weiss, TbPieceList& schwarz) {
  StueckListenBauen(l.codes, l.zeiger, weiss, schwarz);
  TBAnaPosition p{l.codes,      l.zeiger, e,         l.amZug,     v,
                  &weiss,       &schwarz, l.zaehler, l.umgekehrt, l.arbeitsIndex,
                  l.probeDatei, loesung};
  p.tb = &l.tb;
  p.untersucht = &l.untersucht;
  return p;
}

// Does the criterion select the position? For the criteria that hand their
// matches elsewhere the hand-over happens here and `aufzeichnen` turns false.
bool KriteriumPruefen(Lauf& l, int32_t e, int32_t v, const Loesungszug& loesung,
                      bool& aufzeichnen) {
  aufzeichnen = true;
  // The other side to move needs both kings free of contact and the side
  // now to move free of distant checks: otherwise its position is illegal.
  auto Gegenwert = [&]() -> int32_t {
    const int eigenerKoenig = l.amZug == 1 ? l.feld[l.weissKoenig] : l.feld[l.schwarzKoenig];
    const Bitboard kontakt = l.amZug == 1 ? l.schwarzKontakt[AnaSlots] : l.weissKontakt[AnaSlots];
    if (kontakt & Bit(eigenerKoenig)) return TBKeinWert;
    if (FigurenlisteKoenigBedroht(l.codes, l.zeiger, FigurenlisteKeinEP, l.amZug == 1 ? 1 : 0))
      return TBKeinWert;
    return l.tb.WertAusListenMit(l.arbeitsIndex, l.andereDatei, l.umgekehrt, l.weiss, l.schwarz,
                                 FigurenlisteKeinEP, l.sonde);
  };
  auto Zugzwang = [&](bool ganz) {
    if (ganz) {
      if (v >= 0) return false;
      const int32_t w = Gegenwert();
      return w != TBKeinWert && w < 0;
    }
    if (v > 0) return false;
    const int32_t w = Gegenwert();
    if (w == TBKeinWert) return false;
    return (v == 0 && w < 0) || (v < 0 && w == 0);
  };
  auto Hand = [&](auto&& aufruf) {
    TbPieceList weiss, schwarz;
    const TBAnaPosition p = PositionFuer(l, e, v, loesung, weiss, schwarz);
    return aufruf(p);
  };
  const bool weissAmZug = l.amZug == 1;
  switch (l.kriterium) {
    case KriteriumWeissGewinnt:
      return weissAmZug ? v > 0 : v < 0;
    case KriteriumSchwarzGewinnt:
      return weissAmZug ? v < 0 : v > 0;
    case KriteriumRemis:
      return v == 0;
    case KriteriumWeissGewinntFenster:
    case KriteriumSchwarzGewinntFenster: {
      if (v == 0) return false;
      const bool seite = (l.kriterium == KriteriumWeissGewinntFenster) == weissAmZug;
      const int32_t d = seite ? 32767 - v : v + 32766;
      return l.distanzMin <= d && d <= l.distanzMax;
    }
    case KriteriumZugHalberPunkt: {
      if (v < 0) return false;
      const int32_t w = Gegenwert();
      if (w == TBKeinWert) return false;
      return (v == 0 && w > 0) || (v > 0 && w == 0);
    }
    case KriteriumZugGanzerPunkt: {
      if (v <= 0) return false;
      const int32_t w = Gegenwert();
      return w != TBKeinWert && w > 0;
    }
    case KriteriumZugzwangHalberPunkt:
      return Zugzwang(false);
    case KriteriumZugzwangGanzerPunkt:
      return Zugzwang(true);
    case KriteriumAlleMitWert:
      return true;
    case KriteriumAlleZugzwaenge: {
      if (v > 0) return false;
      const int32_t w = Gegenwert();
      if (w == TBKeinWert) return false;
      return (v == 0 && w < 0) || (v < 0 && w == 0) || (v < 0 && w < 0);
    }
    case KriteriumSpezDBAlle:
    case KriteriumSpezDBGewinn:
    case KriteriumSpezDBRemis: {
      if (l.kriterium == KriteriumSpezDBGewinn && v <= 0) return false;
      if (l.kriterium == KriteriumSpezDBRemis && v != 0) return false;
      aufzeichnen = false;
      // The database's answer (-2 when full) does not stop the pass.
      if (l.kriterien)
        Hand([&](const TBAnaPosition& p) { return l.kriterien->SpezDBElementHinzu(p); });
      return true;
    }
    case KriteriumMetrikVergleich:
      return l.kriterien &&
             Hand([&](const TBAnaPosition& p) { return l.kriterien->MetrikVergleich(p); });
    case KriteriumStrategie:
      return l.kriterien &&
             Hand([&](const TBAnaPosition& p) { return l.kriterien->StrategieWahl(p); });
    case KriteriumRFEPMatrix:
      aufzeichnen = false;
      if (l.kriterien)
        Hand([&](const TBAnaPosition& p) {
          l.kriterien->RFEPStellungHinzu(p);
          return 0;
        });
      return true;
    case KriteriumZuggeneratorTest: {
      const Stellung st = StellungAusPlatzierung(l, e);
      Zugliste zl;
      ZugGenerator(st, GenAlleZuege, zl);
      FigurenlisteZugliste fl;
      uint32_t schach = 0;
      const uint32_t n = FigurenlisteZuege(l.codes, l.zeiger, e, l.amZug, fl, schach);
      return static_cast<uint32_t>(zl.anzahl) != n;
    }
    case KriteriumBewertungTest: {
      TbPieceList weiss, schwarz;
      StueckListenBauen(l.codes, l.zeiger, weiss, schwarz);
      int32_t wl[12], sl[12];
      for (int i = 0; i < 6; ++i) {
        wl[i] = weiss.kindStart[i];
        wl[6 + i] = weiss.squares[i];
        sl[i] = schwarz.kindStart[i];
        sl[6 + i] = schwarz.squares[i];
      }
      return BewertungTBVorbereiten(wl, sl, l.zeiger, e, l.amZug, v) == 1;
    }
    default:
      return false;
  }
}

// One unit of a pass split over threads: a placement of the slots before
// the split (up to both kings) and what walking the other slots from there
// found, kept for the merge in walk order.
struct Einheit {
  int32_t felder[AnaSlots] = {};  // squares of the slots before the split
  uint8_t standAnfang[3] = {};    // loop counters when the walk comes to the unit
  uint8_t standEnde[3] = {};      // and as the unit's own walk leaves them
  size_t nummer = 0;
  uint64_t treffer = 0;
  // The first matches, as many as may still reach a place of the result
  // buffer before its last; and the last match, which may go there.
  std::vector<TBAnaEintrag> erste;
  uint64_t platz = 0;
  bool voll = false;
  TBAnaEintrag letzter = LeererEintrag();
  TBAnaEintrag laengsterGewinn = LeererEintrag(32767);
  TBAnaEintrag laengsterVerlust = LeererEintrag(-32767);
  bool vollstaendig = false;
  // Matches so far, read by the units after it to bound their room.
  std::atomic<uint64_t> trefferBisher{0};
};

struct Teilung {
  std::deque<Einheit> einheiten;  // never moved: their counts are read while they run
  uint64_t trefferVorher = 0;     // matches of the run before this pass
  std::atomic<size_t> naechste{0};
  // Progress: the units done from the first on without a gap.
  std::mutex sperre;
  std::vector<uint8_t> fertig;
  size_t fertigBis = 0;
};

// Room in the result buffer for the first matches of unit u: the places
// before the last that the earlier units' matches, as far as counted yet,
// leave free. Their counts only grow, so the room only shrinks.
uint64_t Platz(const Teilung& t, size_t u) {
  uint64_t vorher = t.trefferVorher;
  for (size_t v = 0; v < u && vorher < Letzter; ++v)
    vorher += t.einheiten[v].trefferBisher.load(Locker);
  return vorher < Letzter ? Letzter - vorher : 0;
}

void Aufzeichnen(Lauf& l, int32_t e, int32_t v, uint8_t flags) {
  TBAnaZustand& z = l.z;
  // The record is filled where it stays: one built byte by byte on the
  // stack and then copied whole is read back before its stores can be
  // forwarded.
  TBAnaEintrag ohnePuffer;
  TBAnaEintrag& r = z.ergebnisse && !l.einheit
                        ? z.ergebnisse[l.treffer < ErgebnisPlaetze ? l.treffer : Letzter]
                        : ohnePuffer;
  for (int k = 0; k < AnaSlots; ++k) r.feld[k] = static_cast<uint8_t>(l.feld[k]);
  r.epFeld = static_cast<uint8_t>(e);
  r.amZug = static_cast<uint8_t>(l.amZug == 1 ? 1 : 0);
  r.wert = v;
  r.zugFigur = r.zugZiel = r.zugArt = r.stufe = 0;
  if (Einheit* u = l.einheit) {
    if (!u->voll) {
      if (u->erste.size() % 1024 == 0) u->platz = Platz(*l.teil, u->nummer);
      if (u->erste.size() < u->platz)
        u->erste.push_back(r);
      else
        u->voll = true;
    }
    u->letzter = r;
    u->trefferBisher.store(l.treffer + 1, Locker);
  } else if (z.ergebnisse && z.gespeichert < ErgebnisPlaetze) {
    ++z.gespeichert;
  }
  if (v > 0 && v < l.laengsterGewinn->wert) *l.laengsterGewinn = r;
  if (v < 0 && v > l.laengsterVerlust->wert) *l.laengsterVerlust = r;

  ++l.aufgezeichnet;
  l.summeWeiss += l.amZug == 1 ? v : -v;
  uint64_t* h0 = l.statistik->h0;
  uint64_t* h1 = l.statistik->h1;
  if (v == 0) {
    ++h1[0];
  } else if (l.amZug == 1) {
    if (v >= 32257)
      ++h1[32768 - v];
    else if (v <= -32255)
      ++h0[v + 32766];
  } else {
    if (v >= 32256)
      ++h0[32767 - v];
    else if (v <= -32256)
      ++h1[v + 32767];
  }
  ++l.treffer;
  for (int b = 0; b < 4; ++b)
    if (flags & (16u << b)) ++l.loesungsZaehler[b];
}

// One position of the placement. False drops the placement, en-passant
// variants included.
bool PositionBehandeln(Lauf& l, int32_t e) {
  if (l.bedingung == BedingungNichtImSchach &&
      FigurenlisteKoenigBedroht(l.codes, l.zeiger, e, l.amZug == 1 ? 1 : 0))
    return false;
  if (l.bedingung == BedingungNichtImSchach || l.bedingung == BedingungNichtPatt) {
    FigurenlisteZugliste liste;
    uint32_t schach = 0;
    if (FigurenlisteZuege(l.codes, l.zeiger, e, l.amZug, liste, schach) == 0 && schach == 0)
      return false;
  }
  // A position whose probe the run's stop cut short was not examined: it
  // is not counted, so a stopped run says how far it really got.
  const uint64_t gestopptVorher = l.fehler ? l.fehler->gestoppt.load(Locker) : 0;
  ++l.untersucht;
  const int32_t v = l.tb.WertAusListenMit(l.arbeitsIndex, l.probeDatei, l.umgekehrt, l.weiss,
                                          l.schwarz, e, l.sonde);
  if (v == TBKeinWert) {
    if (l.fehler && l.fehler->gestoppt.load(Locker) != gestopptVorher) [[unlikely]]
      --l.untersucht;
    return false;
  }

  if (l.amZug == 1)
    ++l.ergebnisZaehler[v > 0 ? WeissAmZugGewonnen : v < 0 ? WeissAmZugVerloren : WeissAmZugRemis];
  else
    ++l.ergebnisZaehler[v > 0   ? SchwarzAmZugGewonnen
                        : v < 0 ? SchwarzAmZugVerloren
                                : SchwarzAmZugRemis];
  ++l.mitWert;

  Loesungszug loesung;
  const bool loesungVerlangt =
      l.bedingung == BedingungEinzigerLoesungszug || l.bedingung == BedingungBestimmterLoesungszug;
  // The special database holds positions with a single best move only, and
  // stores that move, whatever the condition.
  if (loesungVerlangt || KriteriumSpezDB(l.kriterium)) {
    if (!TBAnaLoesungszugTest(l.codes, l.zeiger, e, l.amZug, v, l.zaehler, l.umgekehrt,
                              l.arbeitsIndex, loesungVerlangt ? l.schluessel : 0, l.tb,
                              l.untersucht, loesung))
      return false;
  }
  bool aufzeichnen = true;
  if (KriteriumPruefen(l, e, v, loesung, aufzeichnen)) {
    if (aufzeichnen)
      Aufzeichnen(l, e, v, loesung.flags);
    else
      ++l.treffer;
  }
  return true;
}

// The position's place in the walk of one thread: pass, the squares of
// slots 0..5, then the en-passant variants (none first, then from the
// highest square down). Placements and variants are met in ascending order
// of it, so records of a run split over threads merge by the smallest.
uint64_t Laufposition(const Lauf& l, int32_t e) {
  uint64_t p = l.z.durchlaufNummer.load(Locker);
  for (int k = 0; k < AnaSlots; ++k) p = p * 64 + uint64_t(l.feld[k] & 63);
  return p * 128 + uint64_t(127 - (e & 127));
}

// PositionBehandeln, noting where the first failed probe happened.
bool Behandeln(Lauf& l, int32_t e) {
  if (!l.fehler) return PositionBehandeln(l, e);
  const uint64_t vorher = l.fehler->anzahl.load(Locker);
  const bool weiter = PositionBehandeln(l, e);
  if (l.fehler->anzahl.load(Locker) != vorher && l.fehler->erstePosition == TbKeinePosition)
      [[unlikely]]
    l.fehler->erstePosition = Laufposition(l, e);
  return weiter;
}

// The next en-passant square below `unter` that the side to move can take
// on, or 127. Taken from the highest down, so each is handled once.
int32_t NaechstesEP(const Lauf& l, int32_t unter) {
  const bool weiss = l.amZug == 1;
  Bitboard eigeneBauern = 0;
  for (int k = 0; k < AnaSlots; ++k)
    if (l.codes[k] == (weiss ? Bauer : -Bauer)) eigeneBauern |= Bit(l.feld[k]);
  int32_t bestes = FigurenlisteKeinEP;
  for (int k = 0; k < AnaSlots; ++k) {
    if (l.codes[k] != (weiss ? -Bauer : Bauer)) continue;
    const int s = l.feld[k];
    if (Reihe(s) != (weiss ? 4 : 3)) continue;
    const int e = weiss ? s + 8 : s - 8;
    const int hinter = weiss ? e + 8 : e - 8;
    if (e >= unter || (bestes != FigurenlisteKeinEP && e <= bestes)) continue;
    if (l.belegt & (Bit(e) | Bit(hinter))) continue;
    const Bitboard angreifer = weiss ? BauerAngriffSchwarz[e] : BauerAngriffWeiss[e];
    if (angreifer & eigeneBauern) bestes = e;
  }
  return bestes;
}

// Do the sets and the offset conditions allow these squares, slot by slot?
bool Erlaubt(const Lauf& l, const int32_t f[AnaSlots]) {
  for (int k = 0; k < AnaSlots; ++k)
    if (l.codes[k] != 0 && !(l.menge[k] & Bit(f[k]))) return false;
  for (int i = 0; i < l.bedingtAnzahl; ++i) {
    const int k = l.bedingt[i];
    if (!(l.erreichbar[k][f[l.bezug[k]]] & Bit(f[k]))) return false;
  }
  return true;
}

bool Kleiner(const int32_t a[AnaSlots], const int32_t b[AnaSlots]) {
  return std::lexicographical_compare(a, a + AnaSlots, b, b + AnaSlots);
}

// A position whose identical men could stand in several arrangements counts
// once: as the smallest arrangement, slot by slot, that the mask allows.
// True when no other arrangement of the placement is smaller and allowed.
bool KleinsteAnordnung(const Lauf& l) {
  for (int i = 0; i < l.umordnungen; ++i) {
    const int8_t* u = l.umordnung[i];
    int k = 0;
    while (k < AnaSlots && l.feld[u[k]] == l.feld[k]) ++k;
    if (k == AnaSlots || l.feld[u[k]] > l.feld[k]) continue;
    int32_t g[AnaSlots];
    for (int j = 0; j < AnaSlots; ++j) g[j] = l.feld[u[j]];
    if (Erlaubt(l, g)) return false;
  }
  return true;
}

// With the White king on the a1-h8 diagonal a placement and its mirror image
// give the same values; the one that comes first in the walk stands for
// both. The mirror image is taken in the arrangement of its identical men
// that the walk keeps; a mirror image outside the sets is never walked, and
// the placement then stands for itself.
bool Vertreter(const Lauf& l) {
  int32_t m[AnaSlots];
  for (int k = 0; k < AnaSlots; ++k) m[k] = l.codes[k] != 0 ? Gespiegelt(l.feld[k]) : l.feld[k];
  for (int k = 1; k < AnaSlots; ++k)
    for (int j = k; j > 0 && l.folgt[j] && m[j] < m[j - 1]; --j) std::swap(m[j], m[j - 1]);
  int32_t beste[AnaSlots];
  bool gefunden = Erlaubt(l, m);
  if (gefunden) std::copy(m, m + AnaSlots, beste);
  for (int i = 0; i < l.umordnungen; ++i) {
    int32_t g[AnaSlots];
    for (int j = 0; j < AnaSlots; ++j) g[j] = m[l.umordnung[i][j]];
    if (Erlaubt(l, g) && (!gefunden || Kleiner(g, beste))) {
      std::copy(g, g + AnaSlots, beste);
      gefunden = true;
    }
  }
  return !gefunden || !Kleiner(beste, l.feld);
}

// Does a rook, bishop or queen of the given colour reach the square over
// empty squares? Close-range attacks are the contact masks' business.
bool FernAngegriffen(const Lauf& l, bool weiss, int feld) {
  const Bitboard ziel = Bit(feld);
  const int f = weiss ? 1 : 0;
  for (int i = 0; i < l.schieberAnzahl[f]; ++i) {
    const int k = l.schieber[f][i], s = l.feld[k];
    const Bitboard strahlen =
        (l.gerade[k] ? TurmStrahlen[s] : 0) | (l.schraeg[k] ? LaeuferStrahlen[s] : 0);
    if ((strahlen & ziel) && !(Zwischen[s][feld] & l.belegt)) return true;
  }
  return false;
}

void Platzierung(Lauf& l) {
  const bool weiss = l.amZug == 1;
  const int andererKoenig = weiss ? l.feld[l.schwarzKoenig] : l.feld[l.weissKoenig];
  const Bitboard kontakt = weiss ? l.weissKontakt[AnaSlots] : l.schwarzKontakt[AnaSlots];
  if (kontakt & Bit(andererKoenig)) return;
  // A distant check on the side not to move makes the position illegal,
  // whatever a table stores for it.
  if (FernAngegriffen(l, weiss, andererKoenig)) return;
  if (l.symmetrie && (Bit(l.feld[l.weissKoenig]) & SymmetrieKoenigFelder) && !Vertreter(l)) return;
  if (!Behandeln(l, FigurenlisteKeinEP)) return;
  if (!l.enPassant) return;
  for (int32_t e = NaechstesEP(l, FigurenlisteKeinEP); e != FigurenlisteKeinEP;
       e = NaechstesEP(l, e))
    if (!Behandeln(l, e)) return;
}

// True when the stop flag was seen.
bool Abfragen(Lauf& l) {
  if (l.modus == Modus::Sammeln) return false;
  l.Veroeffentlichen();
  return l.z.stopp.load(std::memory_order_acquire);
}

// The loop counter of slot K; on one thread the progress word shows it.
inline void StandSetzen(Lauf& l, int k, uint8_t n) {
  l.stand[k] = n;
  if (l.modus == Modus::Einzeln)
    l.z.schleifenStand.store(SchleifenStand(l.stand[0], l.stand[1], l.stand[2]), Locker);
}

// Collecting a split pass's units: the walk has placed the slots before
// the split.
void EinheitMerken(Lauf& l) {
  Einheit& e = l.teil->einheiten.emplace_back();
  std::copy(l.feld, l.feld + AnaSlots, e.felder);
  std::copy(l.stand, l.stand + 3, e.standAnfang);
}

template <int K>
bool Ebene(Lauf& l, Bitboard belegt) {
  if constexpr (K >= 2) {
    if (l.modus == Modus::Sammeln && K == l.teilung) {
      EinheitMerken(l);
      return true;
    }
  }
  Bitboard frei = l.menge[K];
  if (l.codes[K] != 0) frei &= ~belegt;
  if constexpr (K > 0) {
    if (l.folgt[K]) {
      l.ausgeschlossen[K] = l.genommen[K - 1] | (l.folgt[K - 1] ? l.ausgeschlossen[K - 1] : 0);
      frei &= ~l.ausgeschlossen[K];
    }
  }
  l.genommen[K] = 0;
  uint8_t n = 0;
  if constexpr (K <= 2) StandSetzen(l, K, 0);
  while (frei) {
    const int s = ErstesBitEntfernen(frei);
    l.genommen[K] |= Bit(s);
    if constexpr (K <= 2) StandSetzen(l, K, ++n);
    l.feld[K] = s;
    *l.listenFeld[K] = s;
    {
      const Bitboard m = l.kontakt[K][s];
      l.weissKontakt[K + 1] = l.weissKontakt[K] | (l.weissFigur[K] ? m : 0);
      l.schwarzKontakt[K + 1] = l.schwarzKontakt[K] | (l.weissFigur[K] ? 0 : m);
    }
    bool passt = true;
    for (int i = 0; i < l.pruefAnzahl[K] && passt; ++i) {
      const int m = l.pruefungen[K][i];
      passt = (l.erreichbar[m][l.feld[l.bezug[m]]] & Bit(l.feld[m])) != 0;
    }
    if (passt) {
      const uint64_t mitWert = l.mitWert, aufgezeichnet = l.aufgezeichnet;
      const int64_t summeWeiss = l.summeWeiss;
      const Bitboard jetzt = l.codes[K] != 0 ? belegt | Bit(s) : belegt;
      bool weiter = true;
      if constexpr (K + 1 == AnaSlots) {
        if (l.umordnungen == 0 || KleinsteAnordnung(l)) {
          l.belegt = jetzt;
          Platzierung(l);
        }
      } else {
        weiter = Ebene<K + 1>(l, jetzt);
      }
      // Records are made of positions with a value only: no new value, no
      // new record either.
      if (l.mitWert != mitWert) {
        TBAnaStatistik& st = *l.statistik;
        st.b[K][s] += l.mitWert - mitWert;
        st.a[K][s] += l.aufgezeichnet - aufgezeichnet;
        st.c[K][s] += l.summeWeiss - summeWeiss;
      }
      if (!weiter) return false;
    }
    if constexpr (K == 2) {
      if (Abfragen(l)) return false;
    }
  }
  return true;
}

// ---- a pass split over threads

// The walk of the slots from the split on, for the unit a worker set up.
bool Teilstueck(Lauf& l, Bitboard belegt) {
  switch (l.teilung) {
    case 2:
      return Ebene<2>(l, belegt);
    case 3:
      return Ebene<3>(l, belegt);
    case 4:
      return Ebene<4>(l, belegt);
    default:
      return Ebene<5>(l, belegt);
  }
}

// What a worker finds in the units it walks, beside what the units keep.
struct Anteil {
  uint64_t ergebnisZaehler[6] = {};
  uint64_t loesungsZaehler[4] = {};
  TBAnaStatistik statistik = {};
  uint64_t untersucht = 0;
  TbFehlerBuch fehler;  // the failed probes of its thread
};

// The progress word for the units done without a gap: the loop counters as
// one thread has them after the last of those units.
void Abgeschlossen(Lauf& l, Teilung& t, size_t u) {
  std::lock_guard lock(t.sperre);
  t.fertig[u] = 1;
  const size_t vorher = t.fertigBis;
  while (t.fertigBis < t.fertig.size() && t.fertig[t.fertigBis]) ++t.fertigBis;
  if (t.fertigBis == vorher) return;
  const Einheit& e = t.einheiten[t.fertigBis - 1];
  uint32_t i[3];
  for (int k = 0; k < 3; ++k) i[k] = k < l.teilung ? e.standAnfang[k] : e.standEnde[k];
  l.z.schleifenStand.store(SchleifenStand(i[0], i[1], i[2]), Locker);
}

void Arbeiten(const Lauf& vorlage, Teilung& t, Anteil& a) {
  Lauf l(vorlage);
  l.Verankern(vorlage);
  l.modus = Modus::Arbeiten;
  // Failed probes count on the thread that makes them; the merge adds them
  // to the job's record, the first one by its place in the walk.
  std::optional<TbFehlerErfassung> erfassung;
  const TbWartenStopp stopp(vorlage.z.stopp);
  if (vorlage.fehler) {
    erfassung.emplace(a.fehler);
    l.fehler = &a.fehler;
  }
  TBAnaEintrag keiner;
  l.ZieleSetzen(a.ergebnisZaehler, a.loesungsZaehler, a.statistik, keiner, keiner);
  l.untersucht = l.untersuchtGemeldet = 0;
  l.treffer = l.trefferGemeldet = 0;
  l.fehlerGemeldet = 0;
  l.mitWert = l.aufgezeichnet = 0;
  l.summeWeiss = 0;
  TBAnaZustand& z = l.z;
  // The stop is polled after each unit, as one thread polls after a piece
  // of work: a stop right after the start still leaves what the first
  // units found.
  for (;;) {
    const size_t u = t.naechste.fetch_add(1, Locker);
    if (u >= t.einheiten.size()) break;
    Einheit& e = t.einheiten[u];
    l.einheit = &e;
    l.laengsterGewinn = &e.laengsterGewinn;
    l.laengsterVerlust = &e.laengsterVerlust;
    // The slots before the split as the walk placed them.
    Bitboard belegt = 0;
    for (int k = 0; k < l.teilung; ++k) {
      const int s = e.felder[k];
      l.feld[k] = s;
      *l.listenFeld[k] = s;
      const Bitboard m = l.kontakt[k][s];
      l.weissKontakt[k + 1] = l.weissKontakt[k] | (l.weissFigur[k] ? m : 0);
      l.schwarzKontakt[k + 1] = l.schwarzKontakt[k] | (l.weissFigur[k] ? 0 : m);
      if (l.codes[k] != 0) belegt |= Bit(s);
    }
    const uint64_t mitWert = l.mitWert, aufgezeichnet = l.aufgezeichnet;
    const int64_t summeWeiss = l.summeWeiss;
    const bool ganz = Teilstueck(l, belegt);
    if (l.mitWert != mitWert) {
      for (int k = 0; k < l.teilung; ++k) {
        a.statistik.b[k][e.felder[k]] += l.mitWert - mitWert;
        a.statistik.a[k][e.felder[k]] += l.aufgezeichnet - aufgezeichnet;
        a.statistik.c[k][e.felder[k]] += l.summeWeiss - summeWeiss;
      }
    }
    e.treffer = l.treffer;
    std::copy(l.stand, l.stand + 3, e.standEnde);
    l.Veroeffentlichen();
    l.treffer = l.trefferGemeldet = 0;
    if (!ganz) break;
    e.vollstaendig = true;
    Abgeschlossen(l, t, u);
    if (z.stopp.load(std::memory_order_acquire)) break;
  }
  l.Veroeffentlichen();
  a.untersucht = l.untersucht;
}

// The library's own criteria with the presets of 93 and 94 read once for
// the pass: workers would otherwise queue on the presets' lock for every
// position.
class MitPresets final : public TBAnaKriterien {
 public:
  bool MetrikVergleich(const TBAnaPosition& p) override {
    return p.tb && TBAnaMetrikVergleich(metrik_, p.arbeitsIndex, p.probeSeite, p.umgekehrt,
                                        *p.weiss, *p.schwarz, p.ep, *p.tb);
  }
  bool StrategieWahl(const TBAnaPosition& p) override {
    if (!p.tb) return false;
    uint64_t probes = 0;
    const bool ja = TBAnaStrategieWahl(strategie_, p, *p.tb, probes);
    if (p.untersucht) *p.untersucht += probes;
    return ja;
  }

 private:
  MetrikPreset metrik_ = TBAnaMetrikPresetHolen();
  StrategiePreset strategie_ = TBAnaStrategiePresetHolen();
};

// May the pass be split? Not for the criteria that hand positions to the
// special database, the RFEP matrix or the evaluation's test, which keep
// state of their own, nor for criteria a caller supplied.
bool Teilbar(const Lauf& l) {
  if (KriteriumSpezDB(l.kriterium) || l.kriterium == KriteriumRFEPMatrix ||
      l.kriterium == KriteriumBewertungTest)
    return false;
  return l.kriterien && typeid(*l.kriterien) == typeid(TBAnaKriterien);
}

// The pass on `threads` threads: the units in walk order, walked by workers
// as they come free, then merged in walk order into exactly what one thread
// leaves: counts and statistics summed, the records of the buffer in the
// order of one thread, the longest win and loss as one thread finds them
// first.
int32_t Geteilt(Lauf& l, int threads) {
  TBAnaZustand& z = l.z;
  Teilung t;
  t.trefferVorher = l.treffer;
  // The first slot after both kings (the slots are ordered: empty ones,
  // then the kings).
  l.teilung = static_cast<int>(std::count(l.codes, l.codes + AnaSlots, 0)) + 2;
  l.teil = &t;
  l.modus = Modus::Sammeln;
  Ebene<0>(l, 0);
  uint8_t standSchluss[3];
  std::copy(l.stand, l.stand + 3, standSchluss);
  for (size_t u = 0; u < t.einheiten.size(); ++u) t.einheiten[u].nummer = u;
  t.fertig.assign(t.einheiten.size(), 0);

  MitPresets presets;
  if (l.kriterium == KriteriumMetrikVergleich || l.kriterium == KriteriumStrategie)
    l.kriterien = &presets;
  const int n = static_cast<int>(
      std::min<size_t>(static_cast<size_t>(threads), std::max<size_t>(t.einheiten.size(), 1)));
  std::vector<std::unique_ptr<Anteil>> anteile;
  for (int i = 0; i < n; ++i) anteile.push_back(std::make_unique<Anteil>());
  std::exception_ptr fehler;
  std::mutex fehlerSperre;
  auto Arbeiter = [&](int i) {
    try {
      Arbeiten(l, t, *anteile[static_cast<size_t>(i)]);
    } catch (...) {
      std::lock_guard lock(fehlerSperre);
      if (!fehler) fehler = std::current_exception();
      // The others stop at their next unit.
      t.naechste.store(t.einheiten.size(), Locker);
    }
  };
  std::vector<JobThread> helfer;
  for (int i = 1; i < n; ++i) {
    helfer.emplace_back();
    try {
      JobThreadStarten(helfer.back(), Arbeiter, i);
    } catch (const std::system_error&) {
      helfer.pop_back();
      break;  // the threads that started share the units
    }
  }
  Arbeiter(0);
  for (JobThread& h : helfer) ThreadEnden(h);
  if (fehler) std::rethrow_exception(fehler);

  uint64_t untersucht = l.untersucht;
  for (const auto& a : anteile) {
    for (int i = 0; i < 6; ++i) z.ergebnisZaehler[i] += a->ergebnisZaehler[i];
    for (int i = 0; i < 4; ++i) z.loesungsZaehler[i] += a->loesungsZaehler[i];
    for (int k = 0; k < AnaSlots; ++k)
      for (int q = 0; q < 64; ++q) {
        z.statistik.a[k][q] += a->statistik.a[k][q];
        z.statistik.b[k][q] += a->statistik.b[k][q];
        z.statistik.c[k][q] += a->statistik.c[k][q];
      }
    for (int i = 0; i < HistogrammLaenge; ++i) {
      z.statistik.h0[i] += a->statistik.h0[i];
      z.statistik.h1[i] += a->statistik.h1[i];
    }
    untersucht += a->untersucht;
    if (l.fehler) TbFehlerZusammenfuehren(*l.fehler, a->fehler);
  }
  bool ganz = true;
  uint64_t treffer = t.trefferVorher;
  for (const Einheit& e : t.einheiten) {
    ganz = ganz && e.vollstaendig;
    if (e.treffer == 0) continue;
    if (z.ergebnisse) {
      const uint64_t vorn = treffer < Letzter ? std::min(e.treffer, Letzter - treffer) : 0;
      std::copy(e.erste.begin(), e.erste.begin() + static_cast<ptrdiff_t>(vorn),
                z.ergebnisse + treffer);
      if (treffer + e.treffer > Letzter) z.ergebnisse[Letzter] = e.letzter;
      z.gespeichert = std::min<uint64_t>(ErgebnisPlaetze, z.gespeichert + e.treffer);
    }
    if (e.laengsterGewinn.wert < z.laengsterGewinn.wert) z.laengsterGewinn = e.laengsterGewinn;
    if (e.laengsterVerlust.wert > z.laengsterVerlust.wert) z.laengsterVerlust = e.laengsterVerlust;
    treffer += e.treffer;
  }
  z.untersucht.store(untersucht, Locker);
  z.treffer.store(treffer, Locker);
  if (!ganz) return SchleifeGestoppt;
  uint32_t i[3];
  for (int k = 0; k < 3; ++k)
    i[k] = k < l.teilung || t.einheiten.empty() ? standSchluss[k] : t.einheiten.back().standEnde[k];
  z.schleifenStand.store(SchleifenStand(i[0], i[1], i[2]), Locker);
  return SchleifeFertig;
}

// Slot exchange of the ordering step: slot j goes before slot i.
bool VorAnordnen(int8_t i, int8_t j) {
  if (i == 0) return false;
  if (j == 0) return true;
  if (Art(j) != Art(i)) return Art(j) > Art(i);
  return j > 0 && i < 0;
}

}  // namespace

Stellung TBAnaStellung(const int32_t codes[AnaSlots], const int32_t felder[AnaSlots], int32_t amZug,
                       int32_t ep) {
  Stellung st = Leerstellung();
  for (int k = 0; k < AnaSlots; ++k)
    if (codes[k] != 0 && felder[k] >= 0 && felder[k] <= 63) FigurSetzen(st, codes[k], felder[k]);
  st.amZug = amZug == 1 ? Weiss : Schwarz;
  st.epFeld = ep >= 0 && ep < 64 ? static_cast<uint8_t>(ep) : KeinEPFeld;
  BelegungSetzen(st);
  StellungAbleiten(st);
  st.remisMaterial = 0;
  st.schachW = FeldAngegriffen(st, st.koenigW, 1) ? 1 : 0;
  st.schachS = FeldAngegriffen(st, st.koenigS, 0) ? 1 : 0;
  return st;
}

int32_t TBAnaSchleife(const TBAnaParameterblock& block, int32_t kriterium, TBAnaZustand& z,
                      const TBZugang& tb, TBAnaKriterien* kriterien, int threads) {
  // The base class holds the library's own criteria.
  static TBAnaKriterien standardKriterien;
  // A probe waiting for its file ends at the run's stop, on whichever
  // thread the walk runs.
  const TbWartenStopp stopp(z.stopp);
  Lauf l(z, tb, kriterien ? kriterien : &standardKriterien);
  l.kriterium = kriterium;
  l.bedingung = block.bedingung;
  l.distanzMin = block.distanzMin;
  l.distanzMax = block.distanzMax;

  // Sets and codes; pawns never stand on the first or last rank.
  for (int k = 0; k < AnaSlots; ++k) {
    int8_t c = block.figuren[k];
    Bitboard m = block.felder[k];
    if (c < -Koenig || c > Koenig) return SchleifeKeineKoenige;
    if (Art(c) == Bauer) m &= ~Grundreihen;
    if (c == 0 || m == 0) {
      c = 0;
      m = Bit(0);
    }
    l.codes[k] = c;
    l.menge[k] = m;
  }

  // The class.
  int koenige[2] = {0, 0};
  for (int k = 0; k < AnaSlots; ++k) {
    const int c = l.codes[k];
    if (Art(c) == Koenig) ++koenige[c > 0 ? 1 : 0];
    const int i = ZaehlerIndex(c);
    if (i >= 0) ++l.zaehler[i];
  }
  if (koenige[0] != 1 || koenige[1] != 1) return SchleifeKeineKoenige;
  if (std::all_of(l.zaehler, l.zaehler + ZaehlerAnzahl, [](int32_t n) { return n == 0; }))
    return SchleifeKeineTabelle;
  // A class whose table is missing is named in the run's record of failed
  // probes, so the refusal says which table to install.
  const int32_t id = tb.KlasseSuchen(l.zaehler);
  if (id == 0) {
    const int32_t katalog = std::abs(TbKatalogNachZaehlern(l.zaehler));
    if (katalog != 0) TbTabelleFehlt(katalog + TBTabellenJeMetrik * tb.Metrik());
    return SchleifeKeineTabelle;
  }
  l.umgekehrt = id < 0;
  l.arbeitsIndex = std::abs(id) % TBTabellenJeMetrik + TBTabellenJeMetrik * tb.Metrik();

  // The side to move, and the files it is probed in: a class stored with its
  // colours reversed is read from the other side's file.
  auto Datei = [&](int32_t amZug) { return (amZug == 1) != l.umgekehrt ? 0 : 1; };
  if (KriteriumVergleichtSeiten(kriterium) || block.seite >= 2) {
    if (!tb.Registriert(l.arbeitsIndex, 0) || !tb.Registriert(l.arbeitsIndex, 1)) {
      TbTabelleFehlt(l.arbeitsIndex, tb.Registriert(l.arbeitsIndex, 0) ? 1 : 0);
      return SchleifeSeiteFehlt;
    }
    l.amZug = 1;
  } else {
    l.amZug = block.seite == 1 ? 1 : 0;
    if (!tb.Registriert(l.arbeitsIndex, Datei(l.amZug))) {
      TbTabelleFehlt(l.arbeitsIndex, Datei(l.amZug));
      return SchleifeKeineTabelle;
    }
  }
  l.probeDatei = Datei(l.amZug);
  l.andereDatei = Datei(l.amZug == 1 ? 0 : 1);

  // Offset tables. A slot without a valid reference measures from itself,
  // which every square passes.
  for (int k = 0; k < AnaSlots; ++k) {
    const int r = block.bezug[k];
    if (l.codes[k] == 0) {
      l.bezug[k] = k;
    } else if (r < 0 || r >= AnaSlots || r == k) {
      l.bezug[k] = k;
      for (int e = 0; e < 64; ++e) l.erreichbar[k][e] = Bit(e);
    } else {
      l.bezug[k] = r;
      std::copy(block.erreichbar[k], block.erreichbar[k] + 64, l.erreichbar[k]);
    }
  }

  // Slot order: empty slots, then kings, queens, rooks, bishops, knights,
  // pawns, White before Black within a kind.
  for (int i = 0; i < AnaSlots - 1; ++i) {
    for (int j = i + 1; j < AnaSlots; ++j) {
      if (!VorAnordnen(l.codes[i], l.codes[j])) continue;
      std::swap(l.codes[i], l.codes[j]);
      std::swap(l.menge[i], l.menge[j]);
      std::swap(l.bezug[i], l.bezug[j]);
      std::swap(l.erreichbar[i], l.erreichbar[j]);
      for (int& r : l.bezug) r = r == i ? j : r == j ? i : r;
      j = i;  // compare slot i again from i + 1
    }
  }

  bool bauern[2] = {false, false};
  bool bedingungen = false;
  for (int k = 0; k < AnaSlots; ++k) {
    const int c = l.codes[k];
    if (c == Koenig) l.weissKoenig = k;
    if (c == -Koenig) l.schwarzKoenig = k;
    if (Art(c) == Bauer) bauern[c > 0 ? 1 : 0] = true;
    l.kontakt[k] = Kontaktmasken[c != 0 ? KontaktZeile(static_cast<int8_t>(c)) : 0];
    l.weissFigur[k] = c > 0;
    l.gerade[k] = Art(c) == Turm || Art(c) == Dame;
    l.schraeg[k] = Art(c) == Laeufer || Art(c) == Dame;
    if (l.gerade[k] || l.schraeg[k]) {
      const int f = c > 0 ? 1 : 0;
      l.schieber[f][l.schieberAnzahl[f]++] = static_cast<int8_t>(k);
    }
    if (c != 0 && l.bezug[k] != k) {
      bedingungen = true;
      const int stufe = std::max(k, l.bezug[k]);
      l.pruefungen[stufe][l.pruefAnzahl[stufe]++] = static_cast<int8_t>(k);
    }
  }
  l.enPassant = bauern[0] && bauern[1];

  // Piece lists in slot order; each slot keeps the address of its entry.
  for (int k = 0; k < AnaSlots; ++k) l.feld[k] = l.codes[k] != 0 ? ErstesBit(l.menge[k]) : 0;
  StueckListenBauen(l.codes, l.zeiger, l.weiss, l.schwarz);
  {
    int naechste[2][6];
    for (int t = 0; t < 6; ++t) {
      naechste[0][t] = l.weiss.kindStart[t];
      naechste[1][t] = l.schwarz.kindStart[t];
    }
    for (int k = 0; k < AnaSlots; ++k) {
      const int c = l.codes[k];
      if (c == 0) {
        l.listenFeld[k] = &l.leer[k];
        continue;
      }
      const int f = c > 0 ? 0 : 1;
      TbPieceList& liste = f == 0 ? l.weiss : l.schwarz;
      l.listenFeld[k] = &liste.squares[naechste[f][Art(c) - 1]++];
    }
  }

  l.schluessel = LoesungsSchluessel(block);
  if (block.loesungsart == LoesungFigurUndFelder) z.diagonalSymmetrie = 0;

  for (int k = 0; k < AnaSlots; ++k) {
    z.slotCodes[k] = l.codes[k];
    z.schleifenGrenze[k].store(static_cast<uint8_t>(BitAnzahl(l.menge[k])), Locker);
  }
  z.schleifenStand.store(0, Locker);
  if (KriteriumSpezDB(kriterium)) SpezDBFigurcodesSetzen(z.slotCodes);

  // Identical pieces that nothing tells apart (the same set, no offset
  // condition on them or measured from them) are walked in ascending order
  // once. The others are walked in every arrangement, and the smallest
  // allowed one stands for the position (KleinsteAnordnung).
  auto Frei = [&](int j) {
    if (l.bezug[j] != j) return false;
    for (int m = 0; m < AnaSlots; ++m)
      if (m != j && l.codes[m] != 0 && l.bezug[m] == j) return false;
    return true;
  };
  for (int j = 1; j < AnaSlots; ++j)
    l.folgt[j] = l.codes[j] != 0 && l.codes[j] == l.codes[j - 1] && l.menge[j] == l.menge[j - 1] &&
                 Frei(j) && Frei(j - 1);
  for (int k = 0; k < AnaSlots; ++k)
    if (l.codes[k] != 0 && l.bezug[k] != k) l.bedingt[l.bedingtAnzahl++] = static_cast<int8_t>(k);
  {
    int8_t anordnungen[24][AnaSlots];
    int n = 1;
    for (int k = 0; k < AnaSlots; ++k) anordnungen[0][k] = static_cast<int8_t>(k);
    for (int a = 0; a < AnaSlots;) {
      int e = a + 1;
      while (e < AnaSlots && l.codes[a] != 0 && l.codes[e] == l.codes[a]) ++e;
      if (!std::all_of(l.folgt + a + 1, l.folgt + e, [](bool f) { return f; })) {
        // Every arrangement so far, combined with every order of this run.
        const int bisher = n;
        int8_t reihe[AnaSlots];
        for (int k = a; k < e; ++k) reihe[k - a] = static_cast<int8_t>(k);
        while (std::next_permutation(reihe, reihe + (e - a)))
          for (int i = 0; i < bisher; ++i) {
            std::copy(anordnungen[i], anordnungen[i] + AnaSlots, anordnungen[n]);
            std::copy(reihe, reihe + (e - a), anordnungen[n] + a);
            ++n;
          }
      }
      a = e;
    }
    l.umordnungen = n - 1;
    for (int i = 1; i < n; ++i)
      std::copy(anordnungen[i], anordnungen[i] + AnaSlots, l.umordnung[i - 1]);
  }

  l.symmetrie = z.diagonalSymmetrie == 1 && !bauern[0] && !bauern[1] && !bedingungen &&
                block.loesungsart != LoesungFigurUndFelder;

  l.fehler = TbFehlerBuchAktuell();
  l.untersucht = z.untersucht.load(Locker);
  l.treffer = z.treffer.load(Locker);
  if (threads > 1 && Teilbar(l)) return Geteilt(l, threads);
  const bool fertig = Ebene<0>(l, 0);
  l.Veroeffentlichen();
  return fertig ? SchleifeFertig : SchleifeGestoppt;
}

}  // namespace galdrik
