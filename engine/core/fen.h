// Positions as FEN text: reading a FEN into a fully derived Stellung (with
// the clean-up of castling rights and en-passant square and the validity
// rules) and writing a Stellung back as FEN.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/board.h"

namespace galdrik {

// Results of FENEingabe.
inline constexpr int32_t FENGueltig = 0;
inline constexpr int32_t FENUngueltig = -1;
inline constexpr int32_t FENZuKurz = -2;  // fewer than 5 characters
inline constexpr int32_t FENFehlt = -3;   // no text at all

// Why a FEN was refused: the first fault found, in the order the text is
// read, then the rules of the position.
enum FENFehler : int32_t {
  FENOhneFehler = 0,
  FENFehlerKeinText = 1,       // no text at all
  FENFehlerZuKurz = 2,         // fewer than 5 characters
  FENFehlerZeichen = 3,        // a character no board holds: reihe, angabe the byte
  FENFehlerReihenlaenge = 4,   // reihe (1..8) has angabe squares, not 8
  FENFehlerReihenzahl = 5,     // the board has angabe ranks, not 8
  FENFehlerFeldFehlt = 6,      // angabe: 2 side to move, 3 castling, 4 en passant missing
  FENFehlerSeite = 7,          // the side to move is neither "w" nor "b"
  FENFehlerRochade = 8,        // castling is neither "-" nor "KQkq" in that order
  FENFehlerEnPassant = 9,      // en passant is neither "-" nor a square
  FENFehlerZaehler = 10,       // angabe: 5 half-move clock, 6 move number not a number
  FENFehlerUeberzaehlig = 11,  // text after the move number
  FENFehlerBauer = 12,         // a pawn on rank reihe (1 or 8)
  FENFehlerMaterial = 13,      // more men than a side can have; angabe 1 White, 0 Black
  FENFehlerKeinKoenig = 14,    // angabe: the side without its king
  FENFehlerZweiKoenige = 15,   // angabe: the side with a second king
  FENFehlerKoenigeNah = 16,    // the kings stand side by side
  FENFehlerImSchach = 17,      // angabe: the side not to move, in check
};

struct FENBefund {
  int32_t fehler = FENOhneFehler;
  int32_t reihe = 0;
  int32_t angabe = 0;
};

// FEN letter of each piece code: index code + 6 (k = -6 .. K = +6), then the
// side letters.
inline constexpr std::string_view FENBuchstaben = "kqrbnp PNBRQKwb";

// Reads the FEN into st. The half-move number is 2k - 1 with White to move
// at full move k and 2k with Black to move. Both outputs are overwritten
// first (empty position, 1), and even an invalid text leaves a fully
// rebuilt position behind; only a result of 0 means it may be used.
// The text ends at its first NUL; any length is read safely. Blanks and a
// line end after it are no part of it. Anything else that is no FEN, or no
// legal position, is refused; befund says why.
int32_t FENEingabe(const char* fen, Stellung& st, uint16_t& halbzugNummer,
                   FENBefund* befund = nullptr);
int32_t FENEingabe(std::string_view fen, Stellung& st, uint16_t& halbzugNummer,
                   FENBefund* befund = nullptr);

// The position as FEN; the full-move field is (halbzugNummer + 1) / 2.
std::string FENAusgabe(const Stellung& st, int16_t halbzugNummer);

}  // namespace galdrik
