// Stand-ins for main-window procedures that other parts of the program own
// (the position setup), so that other windows can call them before those
// parts are built. Each one goes when its owner brings the real procedure.
#include "shell/oberflaeche.h"

#include "shell/enginecomm.h"

namespace galdrik {

// The position setup's: the engine's current position on the board, with
// the setup left. Until the setup panel exists no setup can be open.
void Oberflaeche::NeuPosExtern() {
  EngineComm::DLL_StellungGet(tStellungKopie.data());
  iZugAnzahl = EngineComm::DLL_ZugAnz();
  bEditModus = Falsch;
  ResizeExtern();
  BrettAktualisieren(0);
}

}  // namespace galdrik
