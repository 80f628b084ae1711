// Test helper: a small, independent position builder.
#include "support/testboard.h"

#include <sstream>
#include <stdexcept>

#include "core/makemove.h"
#include "core/movegen.h"
#include "core/zobrist.h"

namespace galdrik::test {

// The file letter gives 0 to 7 and the rank digit adds eight per rank, so "e4" is 3 * 8 + 4 = 28;
// the name is not checked.
int Feld(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }

Bitboard Felder(std::initializer_list<const char*> namen) {
  Bitboard b = 0;
  for (const char* n : namen) b |= Bitboard{1} << Feld(n);
  return b;
}

// Ranks are walked from 8 down to 1, each from the a-file on. A run of empty squares becomes one
// digit, written before the next piece or at the rank's end, so a rank holding only a king on e
// gives "4K3". Ranks are joined by '/', with none after rank 1.
std::string Aufstellung(const std::array<char, 64>& felder) {
  std::string text;
  for (int reihe = 7; reihe >= 0; --reihe) {
    int leer = 0;
    for (int linie = 0; linie < 8; ++linie) {
      const char c = felder[size_t(reihe * 8 + linie)];
      if (!c) {
        ++leer;
        continue;
      }
      if (leer) text += char('0' + leer);
      leer = 0;
      text += c;
    }
    if (leer) text += char('0' + leer);
    if (reihe) text += '/';
  }
  return text;
}

Stellung Brett(const std::string& text) {
  std::istringstream in(text);
  std::string figuren, seite = "w", rochade = "-", ep = "-";
  in >> figuren >> seite >> rochade >> ep;
  Stellung st = Leerstellung();
  int linie = 0, reihe = 7;
  for (char c : figuren) {
    if (c == '/') {
      --reihe;
      linie = 0;
    } else if (c >= '1' && c <= '8') {
      linie += c - '0';
    } else {
      const std::string typen = "pnbrqk";
      // The letter's index in "pnbrqk" picks the case below, from 0 for a pawn to 5 for a king;
      // any other letter throws with the whole text.
      const auto t = typen.find(static_cast<char>(std::tolower(c)));
      if (t == std::string::npos) throw std::invalid_argument(text);
      // The file advances past each placed piece, just as a digit advances it past empty squares.
      const int s = reihe * 8 + linie++;
      const Bitboard m = Bitboard{1} << s;
      (std::isupper(c) ? st.weiss : st.schwarz) |= m;
      switch (t) {
        case 0:
          st.bauern |= m;
          break;
        case 1:
          st.springer |= m;
          break;
        case 2:
          st.laeufer |= m;
          break;
        case 3:
          st.tuerme |= m;
          break;
        case 4:
          st.damen |= m;
          break;
        default:
          (std::isupper(c) ? st.koenigW : st.koenigS) = static_cast<uint8_t>(s);
      }
    }
  }
  // Any side field other than "b" gives White to move.
  st.amZug = seite == "b" ? Schwarz : Weiss;
  for (char c : rochade) {
    if (c == 'Q') st.rochade[RochadeWeissLang] = 1;
    if (c == 'K') st.rochade[RochadeWeissKurz] = 1;
    if (c == 'q') st.rochade[RochadeSchwarzLang] = 1;
    if (c == 'k') st.rochade[RochadeSchwarzKurz] = 1;
  }
  st.epFeld = ep == "-" ? KeinEPFeld : static_cast<uint8_t>(Feld(ep.c_str()));
  BelegungSetzen(st);
  StellungAbleiten(st);
  // The key is computed last, from the finished and derived position.
  st.schluessel = HashCodeBerechnen(st);
  return st;
}

Stellung Gespiegelt(const Stellung& st) {
  // Each byte of a bitboard is one rank, so reversing the bytes flips the ranks. f ^ 56 does the
  // same for one square, e1 (4) to e8 (60); values of 64 and above pass through unchanged.
  auto flip = [](Bitboard b) { return __builtin_bswap64(b); };
  auto feld = [](uint8_t f) { return static_cast<uint8_t>(f < 64 ? f ^ 56 : f); };
  Stellung m = Leerstellung();
  m.weiss = flip(st.schwarz);
  m.schwarz = flip(st.weiss);
  m.bauern = flip(st.bauern);
  m.springer = flip(st.springer);
  m.laeufer = flip(st.laeufer);
  m.tuerme = flip(st.tuerme);
  m.damen = flip(st.damen);
  m.koenigW = feld(st.koenigS);
  m.koenigS = feld(st.koenigW);
  m.amZug = st.amZug == Weiss ? Schwarz : Weiss;
  m.rochade[RochadeWeissLang] = st.rochade[RochadeSchwarzLang];
  m.rochade[RochadeWeissKurz] = st.rochade[RochadeSchwarzKurz];
  m.rochade[RochadeSchwarzLang] = st.rochade[RochadeWeissLang];
  m.rochade[RochadeSchwarzKurz] = st.rochade[RochadeWeissKurz];
  m.epFeld = st.epFeld == KeinEPFeld ? KeinEPFeld : feld(st.epFeld);
  m.halbzuege = st.halbzuege;
  m.schachW = st.schachS;
  m.schachS = st.schachW;
  BelegungSetzen(m);
  StellungAbleiten(m);
  m.schluessel = HashCodeBerechnen(m);
  return m;
}

bool ImSchach(const Stellung& st) { return (st.amZug == Weiss ? st.schachW : st.schachS) != 0; }

bool MattInHoechstens(const Stellung& st, int n) {
  // With no moves left, no mate can be forced.
  if (n == 0) return false;
  const Zugliste meine = ZugGenerator(st, GenAlleZuege);
  for (int i = 0; i < meine.anzahl; ++i) {
    const Stellung nach = ZugAusfuehren(st, meine.zuege[i], 1);
    const Zugliste antworten = ZugGenerator(nach, GenAlleZuege);
    // A reply-less position is mate only when in check; a stalemate is passed over and the next
    // move is tried.
    if (antworten.anzahl == 0) {
      if (ImSchach(nach)) return true;
      continue;
    }
    bool alleVerlieren = true;
    // The scan stops at the first reply that escapes mate within n - 1 moves.
    for (int j = 0; j < antworten.anzahl && alleVerlieren; ++j)
      alleVerlieren = MattInHoechstens(ZugAusfuehren(nach, antworten.zuege[j], 1), n - 1);
    if (alleVerlieren) return true;
  }
  return false;
}

}  // namespace galdrik::test
