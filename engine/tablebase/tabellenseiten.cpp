// The registered sides of a table, and their export.
#include "tablebase/tabellenseiten.h"

#include "interface/belegung.h"
#include "interface/export.h"
#include "tablebase/descriptor.h"
#include "tablebase/probe.h"
#include "tablebase/probefehler.h"
#include "tablebase/registration.h"
#include "tbindex/catalogue.h"

namespace galdrik {

int32_t TBTabellenSeiten(const char* name, int32_t metrik) {
  if (!name || metrik > 6) return -1;
  if (metrik < 0) metrik = TBMetrikAktuell();
  const int32_t id = TbKatalogNachName(name);
  if (id == 0) return -1;
  // The working index is the metric's block of tables plus the catalogue id: metric 2 and id 5
  // give 2 * TbTableCount + 5.
  const int32_t working = metrik * TbTableCount + id;
  int32_t seiten = 0;
  for (int32_t seite = 0; seite < 2; ++seite) {
    // A registered part settles the side. Otherwise each extent is asked for a refused file,
    // stopping at the first; for a symmetric table that lookup reads side 0, so both bits follow
    // it.
    bool datei = TbAnyPartRegistered(working, seite) != 0;
    for (int32_t e = 0; e < TbMaxExtents && !datei; ++e)
      datei = !TbDateiAbgewiesen(working, seite, e).empty();
    // Side 0 sets bit 0 and side 1 sets bit 1, so a return of 3 means both sides.
    if (datei) seiten |= 1 << seite;
  }
  return seiten;
}

}  // namespace galdrik

using namespace galdrik;

GALDRIK_EXPORT int32_t DLL_TBTabellenSeiten(const char* name, int32_t metrik) {
  const Aufrufhalt halt(Bestand::Tabellen | Bestand::Cache | Bestand::Metrik);
  return TBTabellenSeiten(name, metrik);
}
