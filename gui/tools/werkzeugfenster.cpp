// The tool windows the main window opens through fensteraufrufe.h.
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "tools/optionen.h"

namespace galdrik {

void OptionenZeigen() { Optionen::Zeigen(Oberflaeche::instanz()); }

}  // namespace galdrik
