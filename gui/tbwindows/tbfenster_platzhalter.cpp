// Stand-ins for the tablebase tool windows still to come, which the Tests
// menu opens through fensteraufrufe.h: their entries only beep until then.
// Each one goes when its window brings the real opener.
#include "shell/fensteraufrufe.h"
#include "shell/uiservice.h"

namespace galdrik {

void TBAnaMetrik1Zeigen() { ui().beep(); }

void TBAnaMetrik2Zeigen() { ui().beep(); }

}  // namespace galdrik
