// The transformations of a set-up position: where each square goes, and
// what becomes of the side to move, castling and the en-passant square.
#include "tools/stellungsumformung.h"

namespace galdrik {

using namespace EngineComm;

namespace {

enum Umformung { LinienSpiegeln, ReihenSpiegeln, Links, Hoch, Runter, Rechts };

// The square a piece on `feld` goes to.
int32_t ziel(int32_t feld, int index) {
  int32_t linie = feld % 8, reihe = feld / 8;
  switch (index) {
    case LinienSpiegeln:
      linie = 7 - linie;
      break;
    case ReihenSpiegeln:
      reihe = 7 - reihe;
      break;
    case Links:
      linie = (linie + 7) % 8;
      break;
    case Hoch:
      reihe = (reihe + 1) % 8;
      break;
    case Runter:
      reihe = (reihe + 7) % 8;
      break;
    case Rechts:
      linie = (linie + 1) % 8;
      break;
  }
  return reihe * 8 + linie;
}

}  // namespace

bool StellungUmformen(GUIStellung& stellung, int index) {
  if (index < LinienSpiegeln || index > Rechts) return false;
  // The new board is made from the old one whole: no square is read after
  // it was written.
  const GUIStellung alt = stellung;
  const bool farbenTauschen = index == ReihenSpiegeln;
  for (int32_t feld = 0; feld < 64; ++feld)
    stellung[ziel(feld, index)] = farbenTauschen ? -alt[feld] : alt[feld];

  if (farbenTauschen) {
    // The same position seen from the other side: the other side moves,
    // each colour has the other's castling rights.
    stellung[GS::AmZug] = alt[GS::AmZug] == 0 ? 1 : 0;
    stellung[GS::RochadeWeissLang] = alt[GS::RochadeSchwarzLang];
    stellung[GS::RochadeWeissKurz] = alt[GS::RochadeSchwarzKurz];
    stellung[GS::RochadeSchwarzLang] = alt[GS::RochadeWeissLang];
    stellung[GS::RochadeSchwarzKurz] = alt[GS::RochadeWeissKurz];
  } else {
    for (int i = 0; i < 4; ++i) stellung[GS::RochadeWeissLang + i] = 0;
  }

  // The en-passant square moves with the mirrors and the left shift; the
  // other shifts take it away.
  const int32_t ep = alt[GS::EPFeld];
  if (index == Hoch || index == Runter || index == Rechts) {
    stellung[GS::EPFeld] = 64;
  } else if (ep >= 0 && ep <= 63) {
    stellung[GS::EPFeld] = ziel(ep, index);
  }
  return true;
}

}  // namespace galdrik
