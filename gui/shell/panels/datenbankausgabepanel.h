// The database output as the main window and the other windows see it:
// while tablebase mode is on, the engine output area shows the best play of
// the board position by the tablebases (the engine's move-sequence job,
// started here and polled by the main window's timer), the position's value
// in every metric, and the paths the men take along that line. The panel
// itself is built in the tablebase windows' folder and made through
// shell/fensteraufrufe.h; the job's flags stay the window's
// (bTBZugfolgeLaeuft, bTBZugfolgePGN, sTBZugfolgePGNPfad), as its timer and
// modes test them.
//
// The windows that build on it: the special-database browser sets the
// display mode (only moves while a database is open, metric-optimal again
// when it closes) and starts the walk anew with the window's
// InitTBSpaziergang; painting hands the board's pointer to
// FigurPfadVerfolgen while the piece paths are on.
#pragma once

#include <QObject>
#include <cstdint>

namespace galdrik {

class DatenbankAusgabePanel : public QObject {
 public:
  using QObject::QObject;

  // Display modes of the move sequence.
  static constexpr int32_t kMetrikOptimal = 0;
  static constexpr int32_t kEinzigeZuege = 1;

  // Tablebase mode entered or left: the output's controls beside the
  // engine text are shown (when the settings ask for them) or put away.
  virtual void modusBetreten() = 0;
  virtual void modusVerlassen() = 0;

  // Starts the move-sequence job for the engine's position. Nothing while a
  // sequence or an analysis runs, or while the setup or painting holds the
  // board: a request in that time is dropped.
  virtual void TBZugfolgeErrechnen() = 0;
  // The main window's timer while bTBZugfolgeLaeuft: the depth reached,
  // and at the end the PGN file or the report.
  virtual void ZugfolgeTick() = 0;

  // 0 metric-optimal moves, 1 only moves; other values are refused.
  virtual int32_t Darstellung() const = 0;
  virtual void DarstellungSetzen(int32_t modus) = 0;

  // The path of slot 0..5 along the last line, drawn on the board picture
  // in its current colour and width.
  virtual void TBFigurPfadZeichnen(const int32_t& slot) = 0;
  // The board's pointer at (x, y), twips of the board picture: the path of
  // the man under it, once per square entered.
  virtual void FigurPfadVerfolgen(double x, double y) = 0;
};

}  // namespace galdrik
