// The move-sequence job: its worker thread, the report texts and labels it
// writes, and the line store that the walk, the PGN export and the
// game-record insertion read afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/board.h"
#include "tablebase/probefehler.h"
#include "tablebase/zugfolge.h"

namespace galdrik {

// The result of a job whose position's value its moves contradict: the
// texts show no value, DLL_TBZugfolgeWiderspruch names the table.
inline constexpr int32_t TbErgebnisWiderspruch = -7;

inline constexpr size_t ZugfolgeSlotGroesse = 4095;    // characters a slot keeps
inline constexpr size_t ZugfolgeLinieGroesse = 10239;  // characters of the result line
inline constexpr size_t ZugfolgeBezGroesse = 99;       // characters of a label
inline constexpr int ZugfolgeBezAnzahl = 21;
// The labels of the reports, 1..19, which DLL_TBBezSet takes.
inline constexpr int ZugfolgeBezBerichte = 19;
// Label 20 stands in the PGN game of a line that met failed probes, between
// their count and the first table that failed; a caller that sets none gets
// this one.
inline constexpr int ZugfolgeBezFehlzugriffe = 20;
inline constexpr const char* ZugfolgeFehlzugriffeVorgabe = "EGTB-Zugriffe fehlgeschlagen, zuerst";
// Label 21 stands in the PGN game of a position whose value its moves
// contradict, before the table's name.
inline constexpr int ZugfolgeBezWiderspruch = 21;
inline constexpr const char* ZugfolgeWiderspruchVorgabe =
    "Die Werte der Tabellen widersprechen einander";

// The answers a line lacks: its failed probes, and those its job's stop
// cut short while they waited for a file (their values are as unknown in
// the line). The table, side and kind (TbFehlerArt) are those of the first
// failed probe, else of the first stopped one (side -1); -1 where none.
struct TBZugfolgeLuecken {
  uint64_t anzahl = 0;
  int32_t tabelle = -1, seite = -1, art = -1;
};
TBZugfolgeLuecken TBZugfolgeLueckenLesen(const TbFehlerBuch& fehler);

// TBZugfolge: six slots and the result line.
struct TBZugfolgeTexte {
  std::array<std::string, 6> slot;
  std::string linie;
};

// TBSpaziergangListe.
struct TBSpaziergang {
  TBZugfolgeErgebnis ergebnis;
  Stellung stellungen[ZugfolgeMaxLinie];
  int32_t anzahl = 0;        // number of the last valid line position
  bool gespeichert = false;  // a step-0 job has stored a line
};

// The job's library-wide state. Everything but the flags is read by the
// exports only while no job runs.
struct TBZugfolgeJob {
  int32_t parameter[6]{};
  std::atomic<uint8_t> laeuft{0};
  // -1 no job yet, 1 running, 0 finished, TbErgebnisFehlzugriffe finished
  // with answers it lacks (TBZugfolgeLuecken), TbErgebnisWiderspruch with
  // a value contradicted.
  std::atomic<int32_t> resultat{-1};
  TbFehlerBuch fehler;      // the last job's failed probes
  int32_t widerspruch = 0;  // the last job's disagreement, as in the record
  TBZugfolgeTexte texte;
  std::array<std::string, ZugfolgeBezAnzahl> bezeichnungen;
  TBSpaziergang spaziergang;
  int8_t figurPfade[6][ZugfolgeMaxLinie];
  Stellung startstellung{};  // of the last finished job
  bool pgnTexte = false;     // the last job wrote PGN texts
  bool gelaufen = false;     // a job has finished
};

TBZugfolgeJob& ZugfolgeJob();

// True while a job runs (its outputs are then not to be read).
bool TBZugfolgeAktiv();

// Sets label i (1..21) to a copy cut at 99 bytes on a character boundary;
// a null text counts as empty.
void TBBezeichnungSetzen(int i, const char* text);

// The header and root-move texts of a record into empty texts (PGN or
// short form, with those piece letters); false when the outcome has no
// value.
bool TBZugfolgeKopf(const TBZugfolgeErgebnis& r, TBZugfolgeTexte& t,
                    const std::array<std::string, ZugfolgeBezAnzahl>& bez, bool pgn,
                    const std::string& buchstaben);

// printf into a text of at most 511 bytes, as the report lines need.
std::string TextFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A move's annotation as the line shows it: " $n " in PGN, the sign
// otherwise, a space where there is none.
std::string NagZeichen(int32_t n, bool pgn);

// The job body, on the caller's thread: always 0.
int32_t TBZugfolgeText(const Stellung& start, const int32_t p[6], const std::string& buchstaben);

// Starts the job on a copy of the current position: 0, or -1 when a job runs,
// the step is outside the stored line or the thread cannot start. The job
// ends with 0; with TbErgebnisWiderspruch when the position's value
// disagrees with its moves' (its texts then show it without a value, and
// no line); else with TbErgebnisFehlzugriffe when a probe of it failed (its
// texts are written all the same, showing the values it did not get).
int32_t TBZugfolgeStarten(const int32_t p[6]);

// Asks a running job to stop and waits for its thread.
void TBZugfolgeBeenden();

}  // namespace galdrik
