// The main window's side of the EPD test: the Tests entry that opens the
// test window, and the menus kept closed while the test runs.
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/uiservice.h"

namespace galdrik {

// The test window shows records on the board, which these modes hold.
void Oberflaeche::MenueTestsEPD_Click() {
  if (bTBModus != Falsch || bEditModus != Falsch || bZeichenModus != Falsch ||
      bPGNModus != Falsch) {
    ui().beep();
    return;
  }
  EPDTestZeigen();
}

// The search and the analysis close and open the menus themselves; while
// either runs the test cannot have been started.
void Oberflaeche::EPDTestAbgleichen() {
  if (EngineGlobal::EPDTestMarkiert() && EngineComm::DLL_EPDTestFertig() == 1)
    EngineGlobal::EPDTestMarkieren(false);
  if (bSucheLaeuft == Falsch && bTBAnaLaeuft == Falsch)
    menuesFreigeben(!EngineGlobal::EPDTestMarkiert());
}

}  // namespace galdrik
