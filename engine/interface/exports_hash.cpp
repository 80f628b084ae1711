// Key and table exports: drawing a new Zobrist key set, clearing and
// resizing the transposition table.
#include <ctime>
#include <string>

#include "core/datadir.h"
#include "core/tt.h"
#include "core/zobrist.h"
#include "interface/belegung.h"
#include "interface/config.h"
#include "interface/galdrik_exports.h"
#include "interface/jobs.h"

// New keys would change every key under a running job's feet.
GALDRIK_EXPORT int32_t DLL_HashCodeGen() {
  using namespace galdrik;
  return WennFrei(Bestand::Schluessel, JobLaeuftNoch, [] {
    // A refused key path: no keys change and no file is written.
    const std::string schluessel = KeyDateiPfad();
    if (schluessel.empty()) return -1;
    return HashCodeGenerieren(static_cast<uint32_t>(std::time(nullptr)),
                              DatenordnerDatei("HashLog.txt"), schluessel);
  });
}

// The table belongs to a running search or EPD test (or a timing test)
// until it ends.
GALDRIK_EXPORT void DLL_HashLeeren() {
  using namespace galdrik;
  WennFrei(Bestand::Suchzustand, [] { HashTabLeeren(); });
}

GALDRIK_EXPORT int32_t DLL_HashReAllok() {
  using namespace galdrik;
  return WennFrei(Bestand::Suchzustand, JobLaeuftNoch, [] {
    HashFrei();
    return HashAllok(Konfiguration().hashExponent, Konfiguration().hashBreite);
  });
}
