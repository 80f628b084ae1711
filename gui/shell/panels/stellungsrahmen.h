// The position setup's seam to the main window. The setup builds its
// position in the window's position copy, which the board shows; for the
// rest (the redraw, the modes, the window's layout around the panel) it
// asks the window through these calls and touches nothing else of it.
#pragma once

#include <cstdint>

#include "shell/enginecomm.h"

namespace galdrik {

class StellungsRahmen {
 public:
  virtual ~StellungsRahmen() = default;

  // The window's copy of the position, edited in place while the setup is on.
  virtual EngineComm::GUIStellung& stellungKopie() = 0;
  // The board drawn afresh from the copy; while the setup is on, the setup
  // panel's fields with it.
  virtual void BrettAktualisieren() = 0;
  // The number of men on the copy's board.
  virtual int16_t FigurSumme() = 0;

  // Whether the setup is on.
  virtual bool eingabeLaeuft() = 0;
  // Whether something else holds the board, so that the setup may not
  // begin: an engine job, the PGN browser, painting, the special database.
  virtual bool brettBelegt() = 0;
  // Whether the engine searches (for a game or for the EPD test).
  virtual bool sucheLaeuft() = 0;
  virtual bool tbModus() = 0;

  // The window's part of the setup beginning: the mode on, the tablebase
  // panel put away, the setup panel shown with the notation beside it, the
  // board's move buttons and automatic reply put away, layout and redraw.
  virtual void eingabeBeginnt() = 0;
  // Its part of the setup ending: the copy and the count of legal moves from
  // the engine, the mode off, the setup panel hidden (the tablebase panel
  // back in tablebase mode) with the notation beside what shows, the board's
  // buttons back, layout and redraw.
  virtual void eingabeEndet() = 0;
  // In tablebase mode, after the setup gave it a new position: the analysis
  // board, its game record and the move sequence start afresh, the game of
  // normal play kept aside.
  virtual void tbStellungNeu() = 0;
};

}  // namespace galdrik
