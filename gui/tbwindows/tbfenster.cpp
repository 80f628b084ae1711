// The tablebase windows the main window opens through fensteraufrufe.h.
// Those still to come stand in here: their entries only beep until then.
#include "shell/fensteraufrufe.h"
#include "shell/uiservice.h"
#include "tbwindows/tbanalyse.h"
#include "tbwindows/tbmanager.h"

namespace galdrik {

void TBManagerZeigen() { TBManager::Zeigen(); }

void TBAnaStatistikZeigen() { ui().beep(); }

void TBAnaSpezZeigen() { ui().beep(); }

TBAnalysePanel* TBAnalysePanelErzeugen(QWidget* eltern, Oberflaeche& fenster) {
  return new TBAnalyse(eltern, fenster);
}

}  // namespace galdrik
