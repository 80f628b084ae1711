// The caption set of the save-results window.
#include "captions/tbanasave_beschriftung.h"

#include <QApplication>
#include <QWidget>

#include "shell/sprache.h"

namespace galdrik::Sprache {

namespace {

// Local shorthand for the property column, so each row fits on one line; every row here sets a
// caption.
constexpr Eigenschaft Caption = Eigenschaft::Caption;

// clang-format off
const Beschriftung kTBAnaSave[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Ergebnisse der EGTB-Analyse speichern", "Galdrik - save results of EGTB analysis"},
    {"TBSaveLabelTitel", kKeinIndex, Caption, "Ergebnisse der EGTB-Analyse speichern", "save results of EGTB analysis"},
    {"TBSaveLabelDatei", kKeinIndex, Caption, "Dateiname:", "filename:"},
    {"TBSaveLabelInfo", kKeinIndex, Caption, "Es werden zwei Dateien unter dem oben angegebenen Namen gespeichert: eine EPD-Datei mit den gefundenen Positionen und eine STT-Datei, welche die statistischen Informationen dazu enthält.", "Two files with the name given above are to be safed: an EPD file with the positions found and a STT file, which contains the related statistical informations."},
    {"TBSaveLabelLimit1", kKeinIndex, Caption, "Umfang der EPD-Datei beschränken auf:", "limit the size of the EPD file to:"},
    {"TBSaveLabelLimit2", kKeinIndex, Caption, "Positionen", "positions"},
    {"TBSaveButtonOk", kKeinIndex, Caption, "Ok", "Ok"},
    {"TBSaveButtonAbbrechen", kKeinIndex, Caption, "Abbrechen", "Cancel"},
};

// Layout rows for the same window. They repeat the German column of kTBAnaSave with an empty
// English one and add a ninth row, TBSaveButtonSuche, which the eight-row language set lacks.
const Beschriftung kTBAnaSaveEntwurf[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Ergebnisse der EGTB-Analyse speichern", nullptr},
    {"TBSaveLabelTitel", kKeinIndex, Caption, "Ergebnisse der EGTB-Analyse speichern", nullptr},
    {"TBSaveLabelDatei", kKeinIndex, Caption, "Dateiname:", nullptr},
    {"TBSaveLabelInfo", kKeinIndex, Caption, "Es werden zwei Dateien unter dem oben angegebenen Namen gespeichert: eine EPD-Datei mit den gefundenen Positionen und eine STT-Datei, welche die statistischen Informationen dazu enthält.", nullptr},
    {"TBSaveLabelLimit1", kKeinIndex, Caption, "Umfang der EPD-Datei beschränken auf:", nullptr},
    {"TBSaveLabelLimit2", kKeinIndex, Caption, "Positionen", nullptr},
    {"TBSaveButtonSuche", kKeinIndex, Caption, "...", nullptr},
    {"TBSaveButtonOk", kKeinIndex, Caption, "Ok", nullptr},
    {"TBSaveButtonAbbrechen", kKeinIndex, Caption, "Abbrechen", nullptr},
};
// clang-format on

}  // namespace

// Hands out the eight-row language set, the same array BeschriftungTBAnaSave applies. The array
// has static storage, so it outlives every caller.
Beschriftungstabelle TabelleTBAnaSave() { return kTBAnaSave; }

Beschriftungstabelle TabelleTBAnaSaveEntwurf() { return kTBAnaSaveEntwurf; }

// Walks every top-level widget instead of holding a pointer to the window. A window not yet built
// is not found and nothing is done, and each widget named TBAnaSave gets the set if there is more
// than one.
void BeschriftungTBAnaSave() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("TBAnaSave")) Beschriften(*w, kTBAnaSave, SprachCode);
  }
}

}  // namespace galdrik::Sprache
