// The analysis result files: the binary statistics file (.stt, 20,940 bytes
// and 16 per record, little-endian, no padding) and the text list of the
// result positions (.epd, LF lines). Files are written under a temporary
// name and renamed when whole; a statistics file is checked whole before
// anything of it is taken over.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/tbana_exports.h"
#include "analysis/tbanajob.h"
#include "core/dateischreiber.h"
#include "core/textfile.h"
#include "interface/belegung.h"
#include "interface/enginestate.h"
#include "interface/records.h"
#include "tablebase/descriptor.h"

namespace galdrik {

namespace {

// Field offsets of the statistics file.
constexpr size_t OffStellung = 0;
constexpr size_t OffBlock = 192;
constexpr size_t OffStatistik = 3344;
constexpr size_t OffAnzahl = 20752;
constexpr size_t OffReserve1 = 20760;
// The run's match count, where the file holds fewer records (in the first
// reserved field, 0 in files that hold them all).
constexpr size_t OffGefunden = OffReserve1 + 8 * ReserveGefunden;
constexpr size_t OffZaehler = 20784;
constexpr size_t OffReserve2 = 20832;
constexpr size_t OffUntersucht = 20872;
constexpr size_t OffSekunden = 20880;
constexpr size_t OffRate = 20888;
constexpr size_t OffExtrem = 20896;
constexpr size_t OffKriterium = 20912;
constexpr size_t OffCodes = 20916;
constexpr size_t OffEintraege = 20940;
static_assert(OffBlock + sizeof(TBAnaParameterblock) == OffStatistik);
static_assert(OffStatistik + sizeof(TBAnaStatistik) == OffAnzahl);
static_assert(OffEintraege == StatistikKopfBytes);

template <typename T>
void Legen(std::vector<char>& b, size_t off, const T& v) {
  std::memcpy(b.data() + off, &v, sizeof v);
}
template <typename T>
void Holen(const std::vector<char>& b, size_t off, T& v) {
  std::memcpy(&v, b.data() + off, sizeof v);
}

bool EintragGesund(const TBAnaEintrag& r) {
  for (uint8_t s : r.feld)
    if (s > 63 && s != 255) return false;
  return (r.epFeld < 64 || r.epFeld == 127) && r.amZug <= 1;
}

bool CodeGesund(int32_t c) { return c >= -6 && c <= 6; }

// Could a run have left the counters? None passes the positions of the
// largest class, and no sum of values passes 32767 for each of them; this
// also keeps the statistics exports within int64_t.
bool ZaehlerMoeglich(uint64_t n, const uint64_t zaehler[6], const TBAnaStatistik& s,
                     double sekunden, double rate) {
  constexpr uint64_t grenze = TBAnaPositionenGrenze;
  const auto zahl = [](int64_t v) { return v >= 0 && static_cast<uint64_t>(v) <= grenze; };
  const auto summe = [](int64_t v) {
    const uint64_t betrag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return betrag <= 32767 * grenze;
  };
  if (n > grenze) return false;
  if (std::any_of(zaehler, zaehler + 6, [](uint64_t v) { return v > grenze; })) return false;
  for (int k = 0; k < AnaSlots; ++k)
    for (int q = 0; q < 64; ++q)
      if (!zahl(s.a[k][q]) || !zahl(s.b[k][q]) || !summe(s.c[k][q])) return false;
  for (int i = 0; i < HistogrammLaenge; ++i)
    if (s.h0[i] > grenze || s.h1[i] > grenze) return false;
  return std::isfinite(sekunden) && std::isfinite(rate);
}

// A result of the class: its men on squares of their own, the side 0 or 1,
// the en-passant square one a double step could have passed for that side,
// the value one a table gives. What an empty slot holds is not read (runs
// leave 0 there, older files 255).
bool EintragDerKlasse(const TBAnaEintrag& r, const int32_t codes[AnaSlots]) {
  if (!EintragGesund(r)) return false;
  Bitboard belegt = 0;
  for (int k = 0; k < AnaSlots; ++k) {
    if (codes[k] == 0) continue;
    if (r.feld[k] > 63 || (belegt & Bitboard{1} << r.feld[k])) return false;
    belegt |= Bitboard{1} << r.feld[k];
  }
  if (r.amZug > 1 || r.wert < -32766 || r.wert > 32766) return false;
  if (r.epFeld == 127) return true;
  const int reihe = r.amZug == 1 ? 5 : 2;
  return r.epFeld < 64 && Reihe(r.epFeld) == reihe && !(belegt & Bitboard{1} << r.epFeld);
}

int Koenige(const int32_t codes[AnaSlots], int32_t koenig) {
  return static_cast<int>(std::count(codes, codes + AnaSlots, koenig));
}

// The stored position is one the engine can hold: its boards agree with its
// squares, one king of each colour on its king square, the fields in range.
bool StellungGesund(const Stellung& st) {
  Bitboard farbe[2] = {0, 0}, art[7] = {0, 0, 0, 0, 0, 0, 0};
  int koenig[2] = {64, 64};
  for (int q = 0; q < 64; ++q) {
    const int8_t c = st.figurenfeld[q];
    if (!CodeGesund(c)) return false;
    if (c == 0) continue;
    const int seite = c > 0 ? 1 : 0;
    farbe[seite] |= Bitboard{1} << q;
    art[c > 0 ? c : -c] |= Bitboard{1} << q;
    if ((c == Koenig || c == -Koenig) && koenig[seite] != 64) return false;
    if (c == Koenig || c == -Koenig) koenig[seite] = q;
  }
  return koenig[0] < 64 && koenig[1] < 64 && st.weiss == farbe[1] && st.schwarz == farbe[0] &&
         st.bauern == art[Bauer] && st.springer == art[Springer] && st.laeufer == art[Laeufer] &&
         st.tuerme == art[Turm] && st.damen == art[Dame] && st.koenigW == koenig[1] &&
         st.koenigS == koenig[0] && st.amZug <= 1 && (st.epFeld < 64 || st.epFeld == 255) &&
         std::all_of(st.rochade, st.rochade + 4, [](uint8_t r) { return r <= 1; }) &&
         st.halbzuege <= 100;
}

// A file read whole and checked, before anything of it is taken over.
struct TBAnaDatei {
  Stellung stellung;
  TBAnaParameterblock block;
  TBAnaStatistik statistik;
  uint64_t anzahl = 0;
  uint64_t reserviert[8];
  uint64_t zaehler[6];
  uint64_t untersucht = 0;
  double sekunden = 0, rate = 0;
  TBAnaEintrag extrem;
  int32_t kriterium = 0;
  int32_t codes[AnaSlots];
  std::vector<TBAnaEintrag> eintraege;
};

TBAnaDateiBefund DateiLesen(const char* statistikPfad, TBAnaDatei& d) {
  uint64_t groesse = 0;
  std::FILE* f = LeseDateiOeffnen(statistikPfad ? statistikPfad : "", &groesse);
  if (!f) return {TBAnaDateiNichtLesbar, 0};
  const auto schliessen = [&](TBAnaDateiBefund b) {
    std::fclose(f);
    return b;
  };
  if (groesse < OffEintraege) return schliessen({TBAnaDateiZuKurz, static_cast<int32_t>(groesse)});
  std::vector<char> b(OffEintraege);
  if (std::fread(b.data(), 1, b.size(), f) != b.size())
    return schliessen({TBAnaDateiNichtLesbar, 0});

  // Every record the count names, or, past what the buffer holds, as many
  // records as it holds: the rest would not be read.
  Holen(b, OffAnzahl, d.anzahl);
  const int32_t genannt = static_cast<int32_t>(std::min<uint64_t>(d.anzahl, INT32_MAX));
  const uint64_t gelesen = std::min<uint64_t>(d.anzahl, ErgebnisPlaetze);
  const uint64_t datensaetze = (groesse - OffEintraege) / 16;
  if ((groesse - OffEintraege) % 16 != 0 ||
      (datensaetze != d.anzahl && !(d.anzahl > ErgebnisPlaetze && datensaetze == ErgebnisPlaetze)))
    return schliessen({TBAnaDateiLaenge, genannt});
  d.eintraege.resize(static_cast<size_t>(gelesen));
  if (gelesen && std::fread(d.eintraege.data(), 16, gelesen, f) != gelesen)
    return schliessen({TBAnaDateiNichtLesbar, 0});
  std::fclose(f);

  Holen(b, OffStellung, d.stellung);
  Holen(b, OffBlock, d.block);
  Holen(b, OffStatistik, d.statistik);
  for (int i = 0; i < 3; ++i) Holen(b, OffReserve1 + 8 * i, d.reserviert[i]);
  for (int i = 0; i < 6; ++i) Holen(b, OffZaehler + 8 * i, d.zaehler[i]);
  for (int i = 0; i < 5; ++i) Holen(b, OffReserve2 + 8 * i, d.reserviert[3 + i]);
  Holen(b, OffUntersucht, d.untersucht);
  Holen(b, OffSekunden, d.sekunden);
  Holen(b, OffRate, d.rate);
  Holen(b, OffExtrem, d.extrem);
  Holen(b, OffKriterium, d.kriterium);
  for (int k = 0; k < AnaSlots; ++k) Holen(b, OffCodes + 4 * k, d.codes[k]);

  if (!StellungGesund(d.stellung)) return {TBAnaDateiStellung, 0};
  const TBAnaParameterblock& p = d.block;
  if (!std::all_of(p.figuren, p.figuren + AnaSlots, [](int8_t c) { return CodeGesund(c); }) ||
      p.seite < 0 || p.seite > 2 || p.gewaehlterSlot < -1 || p.gewaehlterSlot >= AnaSlots)
    return {TBAnaDateiMaske, 0};
  // A class holds its two kings; a file of no results may come from no run.
  if (!std::all_of(d.codes, d.codes + AnaSlots, CodeGesund) || Koenige(d.codes, Koenig) > 1 ||
      Koenige(d.codes, -Koenig) > 1 ||
      (d.anzahl > 0 && (Koenige(d.codes, Koenig) != 1 || Koenige(d.codes, -Koenig) != 1)))
    return {TBAnaDateiKlasse, 0};
  for (size_t i = 0; i < d.eintraege.size(); ++i)
    if (!EintragDerKlasse(d.eintraege[i], d.codes))
      return {TBAnaDateiEintrag, static_cast<int32_t>(i + 1)};
  if (!EintragGesund(d.extrem)) return {TBAnaDateiExtrem, 0};
  // How far an incomplete run got and what failed: a per mille, a count, a
  // table, its side and why; 0 for a whole run (and in older files, which
  // keep no side and no why).
  const uint64_t fehlerTabelle = d.reserviert[ReserveFehlerTabelle];
  const uint64_t fehlerSeite = d.reserviert[ReserveFehlerSeite];
  const uint64_t fehlerArt = d.reserviert[ReserveFehlerArt];
  if (!ZaehlerMoeglich(d.anzahl, d.zaehler, d.statistik, d.sekunden, d.rate) ||
      d.reserviert[ReserveGefunden] > TBAnaPositionenGrenze ||
      d.reserviert[ReserveAbbruch] > 1001 ||
      d.reserviert[ReserveFehlzugriffe] > TBAnaPositionenGrenze ||
      fehlerTabelle > static_cast<uint64_t>(TbWorkingCount) ||
      (fehlerTabelle != 0 && d.reserviert[ReserveFehlzugriffe] == 0) || fehlerSeite > 2 ||
      (fehlerSeite != 0 && fehlerTabelle == 0) ||
      fehlerArt > 1 + static_cast<uint64_t>(TbFehlerArt::Abgelaufen) ||
      (fehlerArt != 0 && fehlerTabelle == 0))
    return {TBAnaDateiZaehler, 0};
  return {};
}

}  // namespace

int32_t TBAnaSpeichern(const char* listenPfad, const char* statistikPfad, const Stellung& st,
                       int32_t grenze, const TBAnaZustand& z) {
  // Without the buffer the records are gone (tablebase mode has been left):
  // a file without them would pass for the run's.
  if (!z.ergebnisse) return -1;
  uint64_t n = std::min<uint64_t>(z.gespeichert, ErgebnisPlaetze);
  n = std::min<uint64_t>(n, grenze < 0 ? 0 : static_cast<uint64_t>(grenze));

  std::vector<char> b(OffEintraege + 16 * n, 0);
  Legen(b, OffStellung, st);
  Legen(b, OffBlock, z.block);
  Legen(b, OffStatistik, z.statistik);
  Legen(b, OffAnzahl, n);
  for (int i = 0; i < 3; ++i) Legen(b, OffReserve1 + 8 * i, z.reserviert[i]);
  const uint64_t gefunden = z.treffer.load(std::memory_order_relaxed);
  if (gefunden > n) Legen(b, OffGefunden, gefunden);
  for (int i = 0; i < 6; ++i) Legen(b, OffZaehler + 8 * i, z.ergebnisZaehler[i]);
  for (int i = 0; i < 5; ++i) Legen(b, OffReserve2 + 8 * i, z.reserviert[3 + i]);
  Legen(b, OffUntersucht, z.untersucht.load(std::memory_order_relaxed));
  Legen(b, OffSekunden, z.sekunden);
  Legen(b, OffRate, z.rate);
  Legen(b, OffExtrem, z.extrem);
  Legen(b, OffKriterium, z.kriterium);
  for (int k = 0; k < AnaSlots; ++k) Legen(b, OffCodes + 4 * k, z.slotCodes[k]);
  if (n) std::memcpy(b.data() + OffEintraege, z.ergebnisse, 16 * n);
  if (!DateiErsetzen(statistikPfad, std::string_view(b.data(), b.size()))) return -1;

  std::string liste;
  liste.reserve(n * 48);
  for (uint64_t i = 0; i < n; ++i) {
    liste += TBAnaStellungText(z.ergebnisse[i], z.slotCodes);
    liste += '\n';
  }
  if (!DateiErsetzen(listenPfad, liste)) return -2;
  return 0;
}

int32_t TBAnaLaden(const char* statistikPfad, Stellung& st, TBAnaZustand& z,
                   TBAnaDateiBefund* befund) {
  TBAnaDateiBefund b;
  if (!befund) befund = &b;
  if (!z.ergebnisse) {
    *befund = {TBAnaDateiNichtLesbar, 0};
    return -2;
  }
  auto d = std::make_unique<TBAnaDatei>();
  *befund = DateiLesen(statistikPfad, *d);
  if (befund->fehler != TBAnaDateiGesund) return -2;

  // Sound: take it over.
  st = d->stellung;
  z.block = d->block;
  z.statistik = d->statistik;
  z.treffer.store(std::max(d->anzahl, d->reserviert[ReserveGefunden]), std::memory_order_relaxed);
  z.gespeichert = d->eintraege.size();
  std::copy(d->reserviert, d->reserviert + 8, z.reserviert);
  std::copy(d->zaehler, d->zaehler + 6, z.ergebnisZaehler);
  z.untersucht.store(d->untersucht, std::memory_order_relaxed);
  z.sekunden = d->sekunden;
  z.rate = d->rate;
  z.extrem = d->extrem;
  z.kriterium = d->kriterium;
  std::copy(d->codes, d->codes + AnaSlots, z.slotCodes);
  std::copy(d->eintraege.begin(), d->eintraege.end(), z.ergebnisse);
  z.ergebnis = 0;
  // A run that ended with failed probes names them again when loaded.
  z.fehler.Leeren();
  z.fehler.anzahl.store(d->reserviert[ReserveFehlzugriffe], std::memory_order_relaxed);
  z.fehlzugriffeGemeldet.store(d->reserviert[ReserveFehlzugriffe], std::memory_order_release);
  z.fehler.ersteTabelle.store(static_cast<int32_t>(d->reserviert[ReserveFehlerTabelle]) - 1,
                              std::memory_order_relaxed);
  z.fehler.ersteSeite.store(static_cast<int32_t>(d->reserviert[ReserveFehlerSeite]) - 1,
                            std::memory_order_relaxed);
  z.fehler.ersteArt.store(static_cast<int32_t>(d->reserviert[ReserveFehlerArt]) - 1,
                          std::memory_order_relaxed);
  return 0;
}

TBAnaDateiBefund TBAnaDateiPruefen(const char* statistikPfad) {
  auto d = std::make_unique<TBAnaDatei>();
  return DateiLesen(statistikPfad, *d);
}

// The search mask of a parameter block, as far as the block holds it; value
// 1758 keeps what the caller has there.
void MaskeAusBlock(const TBAnaParameterblock& p, int32_t* m) {
  for (int k = 0; k < AnaSlots; ++k) {
    for (int s = 0; s < 64; ++s) m[MaskeFelder + 64 * k + s] = (p.felder[k] >> s & 1) ? 1 : -1;
    m[MaskeFiguren + k] = p.figuren[k];
    m[MaskeBezug + k] = p.bezug[k];
    int32_t* gitter = m + MaskeGitter + GitterZellen * k;
    std::fill(gitter, gitter + GitterZellen, -1);
    // Each corner's entry holds the offsets of one quadrant.
    const struct {
      int ecke, zeile, spalte;
    } ecken[4] = {{63, 0, 0}, {56, 0, 7}, {7, 7, 0}, {0, 7, 7}};
    for (const auto& e : ecken)
      for (int q = 0; q < 64; ++q)
        if (p.erreichbar[k][e.ecke] >> q & 1)
          gitter[(Reihe(q) + e.zeile) * GitterSeite + Linie(q) + e.spalte] = 1;
  }
  m[MaskeDistanzMin] = p.distanzMin;
  m[MaskeDistanzMax] = p.distanzMax;
  m[MaskeGewaehlterSlot] = p.gewaehlterSlot;
  m[MaskeSeite] = p.seite;
  const uint8_t optionen[8] = {p.bedingung, p.loesungsart, p.wert1752, p.von,
                               p.nach,      p.figurTyp,    p.zugFlags, p.umwandlung};
  for (int i = 0; i < 8; ++i) m[MaskeBedingung + i] = static_cast<int8_t>(optionen[i]);
}

}  // namespace galdrik

using namespace galdrik;

GALDRIK_EXPORT int32_t DLL_TBAnaSpeichern(const char* listenPfad, const char* statistikPfad,
                                          int32_t grenze) {
  if (!listenPfad || !statistikPfad) return -9;
  const TBAnaZustand& z = TBAnaGlobal();
  // Under the lock: no run starts and rewrites the results while they are
  // written.
  auto sperre = BelegungSperren();
  if (z.laeuft.load(std::memory_order_acquire)) return -1;
  return TBAnaSpeichern(listenPfad, statistikPfad, Engine().aktuelleStellung, grenze, z);
}

GALDRIK_EXPORT int32_t DLL_TBAnaDateiPruefen(const char* statistikPfad, int32_t* angabe) {
  if (!statistikPfad) return -9;
  const TBAnaDateiBefund befund = TBAnaDateiPruefen(statistikPfad);
  if (angabe) *angabe = befund.angabe;
  return befund.fehler;
}

GALDRIK_EXPORT int32_t DLL_TBAnaLaden(const char* listenPfad, const char* statistikPfad,
                                      int32_t* stellung, int32_t* suchmaske, int32_t* kriterium) {
  if (!listenPfad || !statistikPfad || !stellung || !suchmaske || !kriterium) return -9;
  TBAnaZustand& z = TBAnaGlobal();
  auto sperre = BelegungSperren();
  if (Belegt(Bestand::Analyseergebnisse)) return Beschaeftigt;
  Stellung st;
  const int32_t r = TBAnaLaden(statistikPfad, st, z);
  if (r != 0) return r;
  MaskeAusBlock(z.block, suchmaske);
  *kriterium = z.kriterium;
  for (int s = 0; s < 64; ++s) stellung[s] = st.figurenfeld[s];
  stellung[GSAmZug] = st.amZug == 1 ? 1 : 0;
  stellung[GSEPFeld] = st.epFeld;
  stellung[GSRochadeWeissLang] = st.rochade[RochadeWeissLang];
  stellung[GSRochadeWeissKurz] = st.rochade[RochadeWeissKurz];
  stellung[GSRochadeSchwarzLang] = st.rochade[RochadeSchwarzLang];
  stellung[GSRochadeSchwarzKurz] = st.rochade[RochadeSchwarzKurz];
  stellung[GSHalbzuege] = st.halbzuege;
  stellung[GSZugnummer] = 1;
  return 0;
}
