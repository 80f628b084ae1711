// The analysis job: one worker thread per run, started with the stored
// setup, running one or two passes of the loop and finishing the timing and
// the extreme record; and the results and files of the last run.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/tbanaschleife.h"
#include "analysis/tbanazustand.h"
#include "core/board.h"
#include "interface/belegung.h"

namespace galdrik {

// TBAnaThreadAusfuehren: keeps block and criterion for the statistics file,
// logs the job, resets the state, runs the passes (Black to move first, then
// White, for side 2 outside criteria 6..9) and returns the sum of their
// results; a negative first result ends the run.
int32_t TBAnaThreadAusfuehren(const TBAnaParameterblock& block, int32_t kriterium, TBAnaZustand& z,
                              const TBZugang& tb, TBAnaKriterien* kriterien, int threads = 1);

// The threads an analysis run uses: the setting (0 = every core of the
// machine), unless the environment variable GALDRIK_TBANA_THREADS holds a
// count, which then wins (0 again every core). Never below 1, never above
// TBAnaThreadsHoechstens.
inline constexpr int32_t TBAnaThreadsHoechstens = 256;
void TBAnaThreadsSetzen(int32_t anzahl);
int32_t TBAnaThreads();

// The result of a run that failed inside (a thrown code or no memory) when
// no code of its own reached the thread.
inline constexpr int32_t TBAnaAbgebrochen = -5;

// What a run of that criterion holds while it goes on: the tables, cache,
// metric and its results; the special database when it collects into it,
// the presets when it compares metrics or strategies, the matrix run when
// it books into one.
Bestand TBAnaBestand(int32_t kriterium);

// Whether a run goes on.
bool TBAnaLaeuft();

// The job on the library's state: -1 while a run goes on, without a result
// buffer, or when no thread can be started (the running flag is then clear
// again); -4 for a collecting run while a linking holds the special
// database; else 0.
int32_t TBAnaStarten();
// Asks the run to stop and waits for its thread.
void TBAnaBeenden();

// The criteria the other analysis modules provide (special database, metric and
// strategy tests, RFEP); null for the defaults of TBAnaKriterien, which
// collect into the library's special database. Not while a run goes on.
void TBAnaKriterienSetzen(TBAnaKriterien* kriterien);

// The result buffer of the library's state.
int32_t TBAnaPufferAnlegen();
void TBAnaPufferFreigeben();

// One record as text: FEN board, side, "-", en-passant square or "-", then
// "draw;", "dm n;" or "om n;". Slots without a piece code or with a square
// off the board place nothing.
std::string TBAnaStellungText(const TBAnaEintrag& r, const int32_t codes[AnaSlots]);

// DLL_TBAnaStatistik2's square diagram from the statistics of a run: aus
// gets the 64 sums (two words each, low first), the 64 colours and the 64
// text colours. Without a state every square is empty.
void TBAnaFelderDiagramm(const TBAnaZustand* z, int32_t* aus, int32_t filter, int32_t typ,
                         int32_t skala, int32_t stil, int32_t art);

// DLL_TBAnaStatistik4's figures of one depth histogram.
struct TBAnaTiefen {
  int64_t summe = 0;   // depth times entry, summed
  int64_t anzahl = 0;  // entries summed
  int32_t kleinste = 512, groesste = 0;
};
// Histogram 1 (depth k - 1 at entry k from 1 on) and histogram 0 (depth k at
// entry k); without a state both are empty.
void TBAnaTiefenAuswerten(const TBAnaZustand* z, TBAnaTiefen& h1, TBAnaTiefen& h0);

// The statistics file (.stt) and the result list (.epd). Saving: 0, -1 when
// there is no result buffer or the statistics file cannot be written whole,
// -2 when the list cannot. Both are written to a temporary name and renamed
// when complete. The first reserved field (offset 20,760) carries the
// matches the run found when the file holds fewer records than that, else
// 0; a loaded file's match count is the larger of it and the record count.
int32_t TBAnaSpeichern(const char* listenPfad, const char* statistikPfad, const Stellung& st,
                       int32_t grenze, const TBAnaZustand& z);
// Why a statistics file is refused.
enum TBAnaDateiFehler : int32_t {
  TBAnaDateiGesund = 0,
  TBAnaDateiNichtLesbar = 1,
  TBAnaDateiZuKurz = 2,    // angabe: its length in bytes
  TBAnaDateiLaenge = 3,    // angabe: the result count it names; the length does not fit
  TBAnaDateiStellung = 4,  // the stored position
  TBAnaDateiMaske = 5,     // the stored search mask
  TBAnaDateiKlasse = 6,    // the material class
  TBAnaDateiEintrag = 7,   // angabe: the result, from 1, that fits no position of the class
  TBAnaDateiExtrem = 8,    // the stored extreme result
  TBAnaDateiZaehler = 9,   // counts no run can leave
};
struct TBAnaDateiBefund {
  int32_t fehler = TBAnaDateiGesund;
  int32_t angabe = 0;
};

// Loading: 0, or -2 when the file cannot be read or is not a sound
// statistics file (befund says why); the state and st are then unchanged.
// Needs a result buffer.
int32_t TBAnaLaden(const char* statistikPfad, Stellung& st, TBAnaZustand& z,
                   TBAnaDateiBefund* befund = nullptr);
// The checks of loading alone: nothing changes.
TBAnaDateiBefund TBAnaDateiPruefen(const char* statistikPfad);

inline constexpr uint64_t StatistikKopfBytes = 20940;

}  // namespace galdrik
