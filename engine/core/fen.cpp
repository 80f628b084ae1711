// Reading and writing FEN. The reader takes a FEN without its clock fields
// and drops castling rights and en-passant squares the men cannot back, but
// refuses every other text that is no FEN or no legal position, and says
// why.
#include "core/fen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/eval.h"
#include "core/makemove.h"
#include "core/zobrist.h"

namespace galdrik {

namespace {

// Notes the first fault; later ones are not what the user must mend first.
void Melden(FENBefund& b, FENFehler fehler, int32_t reihe = 0, int32_t angabe = 0) {
  if (b.fehler == FENOhneFehler) b = {fehler, reihe, angabe};
}

// Piece placement, a8 to h1. Pieces are placed up to the first fault; the
// ranks are still counted to the end, so the fault can say how many squares
// a rank has.
void BrettLesen(std::string_view feld, Stellung& st, FENBefund& b) {
  int reihe = 7;   // 7 = rank 8; below 0 once there are more than 8 ranks
  int felder = 0;  // squares of the rank so far
  auto reiheSchliessen = [&] {
    if (reihe >= 0 && felder != 8) Melden(b, FENFehlerReihenlaenge, reihe + 1, felder);
  };
  for (const char c : feld) {
    if (c == '/') {
      reiheSchliessen();
      --reihe;
      felder = 0;
      continue;
    }
    if (reihe < 0) continue;
    if (c >= '1' && c <= '9') {
      felder += c - '0';
      continue;
    }
    const size_t index = FENBuchstaben.find(c);
    if (index == std::string_view::npos || index > 12 || c == ' ') {
      Melden(b, FENFehlerZeichen, reihe + 1, static_cast<unsigned char>(c));
      ++felder;
      continue;
    }
    const int linie = felder++;
    if (linie > 7 || b.fehler != FENOhneFehler) continue;

    const int figur = static_cast<int>(index) - 6;
    const uint8_t farbe = figur > 0 ? Weiss : Schwarz;
    const int typ = figur > 0 ? figur : -figur;

    const int feldIndex = FeldVon(linie, reihe);
    const Bitboard maske = Feldmaske[feldIndex];
    switch (typ) {
      case Bauer:
        st.bauern |= maske;
        break;
      case Springer:
        st.springer |= maske;
        break;
      case Laeufer:
        st.laeufer |= maske;
        break;
      case Turm:
        st.tuerme |= maske;
        break;
      case Dame:
        st.damen |= maske;
        break;
      default: {
        // A second king of one colour would stand in no board at all.
        uint8_t& koenig = farbe == Weiss ? st.koenigW : st.koenigS;
        if (koenig != KeinFeld) {
          Melden(b, FENFehlerZweiKoenige, 0, farbe == Weiss ? 1 : 0);
          continue;
        }
        koenig = static_cast<uint8_t>(feldIndex);
      }
    }
    (farbe == Weiss ? st.weiss : st.schwarz) |= maske;
  }
  reiheSchliessen();
  if (reihe != 0) Melden(b, FENFehlerReihenzahl, 0, 8 - reihe);
}

// A decimal number with an optional sign, saturating far beyond any valid
// field; false for anything else.
bool ZahlLesen(std::string_view wort, long& wert) {
  size_t i = 0;
  bool negativ = false;
  if (i < wort.size() && (wort[i] == '+' || wort[i] == '-')) negativ = wort[i++] == '-';
  if (i == wort.size()) return false;
  wert = 0;
  for (; i < wort.size(); ++i) {
    if (wort[i] < '0' || wort[i] > '9') return false;
    wert = std::min(wert * 10 + (wort[i] - '0'), 1'000'000L);
  }
  if (negativ) wert = -wert;
  return true;
}

// Side to move, castling, en passant and the two counters, each a field of
// its own after one blank.
void FelderLesen(const std::vector<std::string_view>& felder, Stellung& st, uint16_t& halbzugNummer,
                 FENBefund& b) {
  for (size_t f = 1; f <= 3; ++f)
    if (felder.size() <= f) return Melden(b, FENFehlerFeldFehlt, 0, static_cast<int32_t>(f + 1));

  const std::string_view seite = felder[1];
  if (seite.size() != 1 || (seite[0] != FENBuchstaben[13] && seite[0] != FENBuchstaben[14]))
    return Melden(b, FENFehlerSeite);
  st.amZug = seite[0] == FENBuchstaben[13] ? Weiss : Schwarz;

  // Castling letters only in the order K, Q, k, q.
  struct RochadeBuchstabe {
    char buchstabe;
    int index;
  };
  constexpr RochadeBuchstabe rochaden[] = {{'K', RochadeWeissKurz},
                                           {'Q', RochadeWeissLang},
                                           {'k', RochadeSchwarzKurz},
                                           {'q', RochadeSchwarzLang}};
  std::string_view rochade = felder[2];
  if (rochade != "-") {
    for (const auto& r : rochaden)
      if (!rochade.empty() && rochade[0] == r.buchstabe) {
        st.rochade[r.index] = 1;
        rochade.remove_prefix(1);
      }
    if (!rochade.empty() || felder[2].empty()) return Melden(b, FENFehlerRochade);
  }

  const std::string_view ep = felder[3];
  if (ep != "-") {
    if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || ep[1] < '1' || ep[1] > '8')
      return Melden(b, FENFehlerEnPassant);
    st.epFeld = static_cast<uint8_t>(FeldVon(ep[0] - 'a', ep[1] - '1'));
  }

  long uhr = 0;
  if (felder.size() > 4 && !ZahlLesen(felder[4], uhr)) return Melden(b, FENFehlerZaehler, 0, 5);
  st.halbzuege = static_cast<uint8_t>(uhr < 0 || uhr > 100 ? 0 : uhr);

  long zug = 1;
  if (felder.size() > 5 && !ZahlLesen(felder[5], zug)) return Melden(b, FENFehlerZaehler, 0, 6);
  if (zug < 1 || zug > 5000) zug = 1;
  halbzugNummer = static_cast<uint16_t>(2 * zug - (st.amZug == Weiss ? 1 : 0));

  if (felder.size() > 6) Melden(b, FENFehlerUeberzaehlig);
}

// Rights that the men on the board cannot back are dropped silently.
void RochadeBereinigen(Stellung& st) {
  const Bitboard weisseTuerme = st.tuerme & st.weiss;
  const Bitboard schwarzeTuerme = st.tuerme & st.schwarz;
  if (st.koenigW != 4) st.rochade[RochadeWeissLang] = st.rochade[RochadeWeissKurz] = 0;
  if (st.koenigS != 60) st.rochade[RochadeSchwarzLang] = st.rochade[RochadeSchwarzKurz] = 0;
  if (!(weisseTuerme & Feldmaske[0])) st.rochade[RochadeWeissLang] = 0;
  if (!(weisseTuerme & Feldmaske[7])) st.rochade[RochadeWeissKurz] = 0;
  if (!(schwarzeTuerme & Feldmaske[56])) st.rochade[RochadeSchwarzLang] = 0;
  if (!(schwarzeTuerme & Feldmaske[63])) st.rochade[RochadeSchwarzKurz] = 0;
}

// Decimal digits of a number; kept local so the library exports nothing of
// the standard library's number formatting.
void ZahlAnhaengen(std::string& text, int zahl) {
  if (zahl < 0) {
    text += '-';
    zahl = -zahl;
  }
  char ziffern[12];
  int n = 0;
  do {
    ziffern[n++] = static_cast<char>('0' + zahl % 10);
    zahl /= 10;
  } while (zahl > 0);
  while (n > 0) text += ziffern[--n];
}

// An en-passant square stays only when a pawn can just have double-stepped
// over it; anything else becomes "none" rather than an error.
void EPBereinigen(Stellung& st) {
  const int ep = st.epFeld;
  if (ep >= 64) {
    st.epFeld = KeinEPFeld;
    return;
  }
  const Bitboard belegt = st.weiss | st.schwarz;
  bool passt;
  if (st.amZug == Schwarz) {
    passt = Reihe(ep) == 2 && (st.bauern & st.weiss & Feldmaske[ep + 8]) &&
            !(belegt & (Feldmaske[ep] | Feldmaske[ep - 8]));
  } else {
    passt = Reihe(ep) == 5 && (st.bauern & st.schwarz & Feldmaske[ep - 8]) &&
            !(belegt & (Feldmaske[ep] | Feldmaske[ep + 8]));
  }
  if (!passt) st.epFeld = KeinEPFeld;
}

}  // namespace

int32_t FENEingabe(const char* fen, Stellung& st, uint16_t& halbzugNummer, FENBefund* befund) {
  if (fen == nullptr) {
    st = Leerstellung();
    halbzugNummer = 1;
    if (befund) *befund = {FENFehlerKeinText, 0, 0};
    return FENFehlt;
  }
  return FENEingabe(std::string_view(fen, std::strlen(fen)), st, halbzugNummer, befund);
}

int32_t FENEingabe(std::string_view fen, Stellung& st, uint16_t& halbzugNummer, FENBefund* befund) {
  FENBefund b;
  st = Leerstellung();
  halbzugNummer = 1;
  fen = fen.substr(0, fen.find('\0'));
  const size_t ende = fen.find_last_not_of(" \t\r\n");
  fen = fen.substr(0, ende == std::string_view::npos ? 0 : ende + 1);
  if (fen.size() < 5) {
    if (befund) *befund = {FENFehlerZuKurz, 0, 0};
    return FENZuKurz;
  }

  std::vector<std::string_view> felder;
  for (size_t pos = 0;;) {
    const size_t blank = fen.find(' ', pos);
    felder.push_back(fen.substr(pos, blank == std::string_view::npos ? blank : blank - pos));
    if (blank == std::string_view::npos) break;
    pos = blank + 1;
  }
  BrettLesen(felder[0], st, b);
  FelderLesen(felder, st, halbzugNummer, b);

  // Clean-up and derived fields in the order every builder of a position
  // follows, so the output is a consistent record even when refused.
  for (const int reihe : {0, 7})
    if (st.bauern & Reihenmaske[reihe]) Melden(b, FENFehlerBauer, reihe + 1);
  if (!MaterialMoeglich(st, st.weiss)) Melden(b, FENFehlerMaterial, 0, 1);
  if (!MaterialMoeglich(st, st.schwarz)) Melden(b, FENFehlerMaterial, 0, 0);
  RochadeBereinigen(st);
  EPBereinigen(st);
  BelegungSetzen(st);
  StellungAbleiten(st);
  st.schluessel = HashCodeBerechnen(st);

  if (st.koenigW == KeinFeld || st.koenigS == KeinFeld) {
    Melden(b, FENFehlerKeinKoenig, 0, st.koenigW == KeinFeld ? 1 : 0);
  } else {
    st.schachW = FeldAngegriffen(st, st.koenigW, Weiss) ? 1 : 0;
    st.schachS = FeldAngegriffen(st, st.koenigS, Schwarz) ? 1 : 0;
    // The side that just moved cannot have left its own king in check.
    const int abstand = std::max(std::abs(Linie(st.koenigW) - Linie(st.koenigS)),
                                 std::abs(Reihe(st.koenigW) - Reihe(st.koenigS)));
    if (abstand <= 1) Melden(b, FENFehlerKoenigeNah);
    if ((st.amZug == Weiss ? st.schachS : st.schachW) == 1)
      Melden(b, FENFehlerImSchach, 0, st.amZug == Weiss ? 0 : 1);
  }
  if (befund) *befund = b;
  if (b.fehler != FENOhneFehler) return FENUngueltig;

  // Last, like every builder: the static evaluation (bewertung, and
  // remisMaterial for a dead draw).
  StellungBewerten(st, 0);
  return FENGueltig;
}

std::string FENAusgabe(const Stellung& st, int16_t halbzugNummer) {
  std::string fen;
  fen.reserve(100);
  for (int reihe = 7; reihe >= 0; --reihe) {
    int leer = 0;
    for (int linie = 0; linie < 8; ++linie) {
      const int8_t figur = FigurAufFeld(st, static_cast<unsigned>(FeldVon(linie, reihe)));
      if (figur == Leer) {
        ++leer;
        continue;
      }
      if (leer > 0) fen += static_cast<char>('0' + leer);
      leer = 0;
      // A square whose boards disagree still takes its place in the rank.
      fen += figur >= -6 && figur <= 6 ? FENBuchstaben[static_cast<size_t>(figur + 6)] : '?';
    }
    if (leer > 0) fen += static_cast<char>('0' + leer);
    if (reihe > 0) fen += '/';
  }

  fen += ' ';
  fen += st.amZug == Weiss ? FENBuchstaben[13] : FENBuchstaben[14];
  fen += ' ';
  const size_t rochadeAnfang = fen.size();
  if (st.rochade[RochadeWeissKurz] == 1) fen += 'K';
  if (st.rochade[RochadeWeissLang] == 1) fen += 'Q';
  if (st.rochade[RochadeSchwarzKurz] == 1) fen += 'k';
  if (st.rochade[RochadeSchwarzLang] == 1) fen += 'q';
  if (fen.size() == rochadeAnfang) fen += '-';
  fen += ' ';
  if (st.epFeld >= 64) {
    fen += '-';
  } else {
    fen += static_cast<char>('a' + Linie(st.epFeld));
    fen += static_cast<char>('1' + Reihe(st.epFeld));
  }
  fen += ' ';
  ZahlAnhaengen(fen, st.halbzuege);
  fen += ' ';
  ZahlAnhaengen(fen, (halbzugNummer + 1) / 2);
  return fen;
}

}  // namespace galdrik
