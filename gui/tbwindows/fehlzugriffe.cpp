// Why a table gave no value.
#include "tbwindows/fehlzugriffe.h"

#include "shell/enginecomm.h"
#include "shell/sprache.h"

namespace galdrik {

QString FehlzugriffGrund(const QString& tabelle) {
  // The library's answers: 0 registered (so a read of it failed), 1 the
  // metric has no table, 2 no file of the table, 3 its file left out as
  // faulty.
  switch (EngineComm::DLL_TBTabellenZustand(tabelle, -1)) {
    case 1:
      return Sprache::TxtTBGrundMetrik;
    case 2:
      return Sprache::TxtTBGrundKeineTabelle;
    default:
      return Sprache::TxtTBGrundFehlerhaft;
  }
}

}  // namespace galdrik
