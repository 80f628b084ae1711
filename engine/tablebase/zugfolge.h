// The optimal move-sequence search over the tablebases: the analysis of a
// position (outcome, distance, what having the move is worth, every move's
// value and which moves are optimal) and an optimal line of up to 1024
// moves with its marks, and the stalemate-trap test. The strategy search of
// the special database is reached through a hook that the analysis layer
// installs; without it the defending side plays tablebase moves.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/board.h"
#include "tablebase/cache.h"

namespace galdrik {

inline constexpr int ZugfolgeMaxLinie = 1024;

// TBZugfolgeErgebnis: the fields in their order; a plain struct, since it
// never crosses the library boundary.
struct TBZugfolgeErgebnis {
  Stellung stellung;
  int32_t distanz;            // won 32767 - v, lost -32766 - v, drawn 0; -32768 no value
  int8_t ergebnis;            // 1 White wins, -1 Black wins, 0 draw, 2 no value
  uint8_t kritisch;           // bit 0 half point, bit 1 whole point, bit 2 zugzwang
  int8_t tempo;               // tempo difference
  int8_t einzigeFolge;        // unique-move run of the strategy search
  int32_t wurzelAnzahl;       // legal moves of the position
  Zug wurzelZuege[MaxZuege];  // sorted best first
  int32_t wurzelWerte[MaxZuege];
  uint8_t optimal[MaxZuege];
  int32_t linienLaenge;
  uint8_t optimalModus;  // 1: the marks decide which root moves are optimal
  Zug linie[ZugfolgeMaxLinie];
  int32_t nag[ZugfolgeMaxLinie];
  int32_t schrittDistanz[ZugfolgeMaxLinie];
  uint8_t schrittFlags[ZugfolgeMaxLinie];  // bit 0 stalemate trap
  int32_t varianten[ZugfolgeMaxLinie];
  // When the position's value disagrees with the values its moves lead to
  // (TBWerteWidersprechen): the working index of its table (never 0), or -1
  // when none can be named; else 0. The value is then not to be shown.
  int32_t widerspruch;
};

inline constexpr int32_t NagOhneWert = -32768;
inline constexpr int32_t NagStrategieAbweichung = 5;

// The progress of a running move-sequence job (the strategy search's
// deepest ply) and its stop request; the strategy line it writes.
std::atomic<int32_t>& TBZugfolgeFortschritt();
std::atomic<uint8_t>& TBZugfolgeAbbruch();
Zug* TBStrategieLinie();  // ZugfolgeMaxLinie moves

// The strategy search of the special database: (position, 1 when the
// sequence's start is won or drawn for its side to move, depth 0, out move,
// two further out values) -> the unique-move run. It sets the progress to
// the length of its line in TBStrategieLinie.
using TBStrategieZugFn = uint8_t (*)(Stellung st, int32_t seite, int32_t tiefe, Zug& zug,
                                     int32_t& a, int32_t& b);

// Installs the strategy search (nullptr: the stand-in, which finds no line).
// The analysis layer installs its TBStrategieZug when the library loads.
void TBStrategieSetzen(TBStrategieZugFn fn);

// Does the move end the metric's count? DTC: a capture or a promotion; DTZ:
// those and every pawn move; the count then starts afresh in the table
// reached. Never in the other metrics: DTM counts on through every
// conversion.
bool TBZugBeendetZaehlung(const Zug& z, int32_t metrik);

// Does the value of a position (from the side to move's view) disagree with
// the values its moves lead to (each from the opponent's view, TbKeinWert
// where a move has none)? A win needs a move to a loss of the opponent's, a
// loss every move to a win of the opponent's, a draw a drawing move and no
// winning one; and the distance follows from the moves' by the metric's
// own step: a move that ends the count (beendet[i], TBZugBeendetZaehlung;
// null: none) is worth one move, any other one move more than what it
// leads to. DTM counts in moves exactly. DTC and DTZ count in plies and
// round to moves, so a move worth n moves to the opponent is worth n or
// n + 1 to the mover. A position without moves is mated (in check) or
// stalemated. Moves without a value prove only what the others do. Judged
// in DTM, DTC and DTZ; the other metrics count to the fifty-move rule
// (under which a drawn position may have moves to a lost one, the count
// starting afresh there), so they never disagree here.
bool TBWerteWidersprechen(TbValue v, const TbValue* nachZug, const bool* beendet, int32_t anzahl,
                          bool imSchach, int32_t metrik);

// The same for a position, its moves probed here: false where the rule
// does not reach (a castling right kept, which the tables do not know; a
// metric it leaves out; no value).
bool TBStellungWiderspricht(const Stellung& st, TbValue v, int32_t metrik);

// The search. Option bit 3 asks for the stalemate-trap test of every line
// position.
void TBZugfolgeSuchen(Stellung st, uint8_t strategieAus, int32_t optionen, TBZugfolgeErgebnis& r,
                      uint8_t mitLinie, uint8_t umwandlungen, uint8_t bauernzuege, int32_t fuenfzig,
                      int32_t minToleranz, int32_t maxToleranz, float faktor, float offset);

// Is there a drawing move after which the opponent is stalemated at once,
// or has one drawing reply after which a drawing move stalemates?
bool TBPattfallenTest(const Stellung& st);

// Does the side not to move stand in check?
bool GegnerImSchach(const Stellung& st);
// Does the side to move stand in check?
bool AmZugImSchach(const Stellung& st);

}  // namespace galdrik
