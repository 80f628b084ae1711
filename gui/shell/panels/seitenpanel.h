// A side panel of the main window: the place right of the board that the
// PGN browser, the position setup, painting, tablebase analysis and the
// special database take in turn. The panels of other folders implement it
// and are made by the factories of shell/fensteraufrufe.h, so the window
// never includes their headers.
#pragma once

#include <QFrame>

#include "shell/enginecomm.h"

namespace galdrik {

class BrettModus;

class SeitenPanel : public QFrame {
  Q_OBJECT

 public:
  using QFrame::QFrame;

  // After each redraw of the board while the panel's mode is on: the panel
  // brings its own controls in line with the window's position copy.
  virtual void BrettAktualisiert(const EngineComm::GUIStellung& stellung) { (void)stellung; }
  // The handler of the board's mouse while the panel's mode is on.
  virtual BrettModus& brettModus() = 0;
  // Another window has set the engine's position while the panel's mode is
  // on: the panel lets go of what its mode holds; the window leaves the mode.
  virtual void modusBeenden() {}
};

}  // namespace galdrik
