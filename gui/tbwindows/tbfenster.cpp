// The tablebase windows the main window opens through fensteraufrufe.h.
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/tbaustausch.h"
#include "shell/uiservice.h"
#include "tbwindows/tbanastat.h"
#include "tbwindows/tbmanager.h"

namespace galdrik {

void TBManagerZeigen() { TBManager::Zeigen(); }

// The statistics of a running analysis are not yet there to show.
void TBAnaStatistikZeigen() {
  Oberflaeche* o = Oberflaeche::instanz();
  if (!o || o->bTBAnaLaeuft != Falsch) {
    ui().beep();
    return;
  }
  TBAnaStat::Oeffnen(TBAnaMaskeHolen());
}

}  // namespace galdrik
