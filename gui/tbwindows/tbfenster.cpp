// The tablebase windows the main window opens through fensteraufrufe.h.
// Those still to come stand in here: their entries only beep until then.
#include "shell/fensteraufrufe.h"
#include "shell/uiservice.h"

namespace galdrik {

void TBManagerZeigen() { ui().beep(); }

void TBAnaStatistikZeigen() { ui().beep(); }

}  // namespace galdrik
