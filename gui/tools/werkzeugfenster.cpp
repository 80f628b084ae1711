// The tool windows the main window opens through fensteraufrufe.h. Those
// still to come stand in here: their entries only beep until then.
#include "shell/fensteraufrufe.h"
#include "shell/uiservice.h"

namespace galdrik {

void OptionenZeigen() { ui().beep(); }

}  // namespace galdrik
