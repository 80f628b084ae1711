// The export that tells the program which metric sets hold refused table
// files, so that their registration can be made again once the user has
// put sound files in their place.
#include "interface/belegung.h"
#include "interface/export.h"
#include "tablebase/tbdatei.h"

using namespace galdrik;

// Read under the lock, as registration changes the record under it.
GALDRIK_EXPORT int32_t DLL_TBAbgewiesen(int32_t set) {
  auto sperre = BelegungSperren();
  return TbDateiAbgewieseneAnzahl(set);
}
