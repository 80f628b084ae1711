// The analysis state: what a tablebase analysis run leaves behind (result
// records, counters, square statistics, histograms, extreme records) and the
// job flags around it. One instance serves the library; the loop and the
// tests may work on their own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "analysis/parameterblock.h"
#include "tablebase/probefehler.h"

namespace galdrik {

// TBAnaEintrag, 16 bytes: the record of the result buffer, the statistics
// file and the special database.
struct TBAnaEintrag {
  uint8_t feld[AnaSlots];  // square per slot in the loop's slot order; 255 none
  uint8_t epFeld;          // 127 none
  uint8_t amZug;           // 1 White, 0 Black
  int32_t wert;            // TbValue from the side to move's view
  uint8_t zugFigur;        // bytes 12..15: only the special database uses them
  uint8_t zugZiel;
  uint8_t zugArt;
  uint8_t stufe;
};
static_assert(sizeof(TBAnaEintrag) == 16);
static_assert(offsetof(TBAnaEintrag, wert) == 8);

inline constexpr uint32_t ErgebnisPlaetze = 262144;
inline constexpr size_t ErgebnisPufferBytes = ErgebnisPlaetze * sizeof(TBAnaEintrag);
inline constexpr int HistogrammLaenge = 512;

// Squares 255, no en passant, Black to move, the given value.
constexpr TBAnaEintrag LeererEintrag(int32_t wert = 32767) {
  return TBAnaEintrag{{255, 255, 255, 255, 255, 255}, 127, 0, wert, 0, 0, 0, 0};
}

// Square statistics A, B, C and the two depth histograms, in the order the
// statistics file stores them as one block of 17,408 bytes.
struct TBAnaStatistik {
  int64_t a[AnaSlots][64];        // matches per slot and square
  int64_t b[AnaSlots][64];        // positions with a value per slot and square
  int64_t c[AnaSlots][64];        // sum of the matches' values from White's view
  uint64_t h0[HistogrammLaenge];  // matches won by Black, by depth
  uint64_t h1[HistogrammLaenge];  // [0] drawn matches, [d + 1] White wins in d
};
static_assert(sizeof(TBAnaStatistik) == 17408);

// Indices of the six result counters, in the order the exports and the
// statistics file give them.
enum TBAnaErgebnisIndex : int {
  WeissAmZugGewonnen = 0,
  WeissAmZugVerloren = 1,
  WeissAmZugRemis = 2,
  SchwarzAmZugVerloren = 3,
  SchwarzAmZugGewonnen = 4,
  SchwarzAmZugRemis = 5,
};

struct TBAnaZustand {
  // Results of a run. Written by the analysis thread without locks; read by
  // others only after the running flag has dropped (acquire), except the
  // atomics, which the program polls while it runs.
  TBAnaEintrag* ergebnisse = nullptr;   // ErgebnisPlaetze records, or none
  std::atomic<uint64_t> treffer{0};     // match count, may pass ErgebnisPlaetze
  std::atomic<uint64_t> untersucht{0};  // positions probed, successor probes included
  // The failed probes among them, published with untersucht (after it,
  // release): read first (acquire), it is never more than untersucht read
  // next. The probes count their failures at once, untersucht only at a
  // poll, so the two would not belong to one moment.
  std::atomic<uint64_t> fehlzugriffeGemeldet{0};
  // Records actually stored: below treffer when matches went elsewhere
  // (special database, RFEP matrix) instead of into the buffer.
  uint64_t gespeichert = 0;
  uint64_t ergebnisZaehler[6] = {};
  uint64_t loesungsZaehler[4] = {};  // solution moves promoting to N, B, R, Q
  // Carried by the statistics file (a run sets them at its end, loading
  // from the file): see ReserveGefunden .. ReserveFehlerArt.
  uint64_t reserviert[8] = {};
  TBAnaStatistik statistik = {};
  TBAnaEintrag laengsterGewinn = LeererEintrag(32767);
  TBAnaEintrag laengsterVerlust = LeererEintrag(-32767);
  TBAnaEintrag extrem = LeererEintrag(32767);
  int32_t slotCodes[AnaSlots] = {};  // piece code per slot, loop order

  // Progress of the three outermost loops, polled while a pass runs: the
  // iteration counters of slots 0, 1 and 2 in one word (SchleifenStand), so
  // a poll never sees two of them from different moments; and the bounds.
  std::atomic<uint32_t> schleifenStand{0};
  std::atomic<uint8_t> schleifenGrenze[AnaSlots] = {};
  std::atomic<uint8_t> durchlaeufe{1};      // pass count P
  std::atomic<uint8_t> durchlaufNummer{0};  // pass p, 0-based

  // The job.
  std::atomic<bool> laeuft{false};
  std::atomic<bool> stopp{false};
  int32_t diagonalSymmetrie = 0;   // the run's copy of the switch
  int32_t ergebnis = 0;            // the run's result
  TbFehlerBuch fehler;             // the run's failed probes
  TBAnaParameterblock block = {};  // the setup of the last run
  int32_t kriterium = 0;
  std::atomic<int64_t> startZeit{0};  // TBAnaUhrMs at the run's start
  double sekunden = 0;
  double rate = 0;
};

// The reserved fields of the statistics file that a run fills: the matches
// found when the file holds fewer records; for a run that did not examine
// its whole class, how far it got (1 + per mille, 0 for a whole run); the
// failed probes of a run that met some; the working index + 1 of the first
// table that failed; the side to move + 1 of its record that failed, and
// why it failed (TbFehlerArt + 1), each 0 unknown, as older files hold
// them. A whole run leaves them 0, as older files hold them.
inline constexpr int ReserveGefunden = 0;
inline constexpr int ReserveAbbruch = 1;
inline constexpr int ReserveFehlzugriffe = 2;
inline constexpr int ReserveFehlerTabelle = 3;
inline constexpr int ReserveFehlerSeite = 4;
inline constexpr int ReserveFehlerArt = 5;

// A monotonic clock in milliseconds for a run's time and its prognosis.
int64_t TBAnaUhrMs();

// How far the loops of a run stand, 0..1000 (DLL_TBAnaFortschritt).
int32_t TBAnaFortschritt(const TBAnaZustand& z);

// The loop counters of slots 0, 1 and 2 as the progress word holds them.
constexpr uint32_t SchleifenStand(uint32_t i0, uint32_t i1, uint32_t i2) {
  return (i0 & 0xFF) | (i1 & 0xFF) << 8 | (i2 & 0xFF) << 16;
}
constexpr int32_t SchleifenZaehler(uint32_t stand, int slot) {
  return static_cast<int32_t>(stand >> (8 * slot) & 0xFF);
}

// The most positions one run can examine: two passes over six men on any
// square, with an en-passant variant for each of four pawns besides. No
// count, square statistic or histogram entry of a run passes it, nor does a
// sum of values pass 32767 times it; the statistics exports compute within
// int64_t for every count up to it.
inline constexpr uint64_t TBAnaPositionenGrenze = 2 * (uint64_t{1} << 36) * 5;

// Resets the results of a run: counters, statistics, histograms, the records
// of the buffer (when there is one) and the extreme records, the failed
// probes, the loop progress and the pass count.
void TBAnaZaehlerLoeschen(TBAnaZustand& z);

// The library's analysis state.
TBAnaZustand& TBAnaGlobal();

}  // namespace galdrik
