// The caption set of the tablebase manager window.
#include "captions/tbmanager_beschriftung.h"

#include <QApplication>
#include <QWidget>

#include "shell/sprache.h"

namespace galdrik::Sprache {

namespace {

// Shorthand for the properties the two tables set; Tab addresses a tab of TabStrip1 by its index
// column.
constexpr Eigenschaft Caption = Eigenschaft::Caption;
// In the language set, tool tips cover TBManButtonPrüfen, TBManButtonPrüfenAlle,
// TBManButtonZuordnen and TBManButtonPrüfenStopp. The layout table omits the stop button's tip.
constexpr Eigenschaft ToolTip = Eigenschaft::ToolTipText;
constexpr Eigenschaft Tab = Eigenschaft::Registerkarte;

// Language set for the manager: the title and controls, with no tab rows, so among these tables
// only the layout one names the tabs. Its German tip for TBManButtonZuordnen is worded differently
// from the layout table's, and the two rows must be edited separately.
const Beschriftung kTBManager[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - EGTB-Verwaltung", "Galdrik - EGTB manager"},
    {"TBManLabelTitel", kKeinIndex, Caption, "EGTB-Verwaltung", "EGTB manager"},
    {"TBManRadio3St", kKeinIndex, Caption, "3-Steiner", "3 men"},
    {"TBManRadio4St", kKeinIndex, Caption, "4-Steiner", "4 men"},
    {"TBManRadio5St", kKeinIndex, Caption, "5-Steiner", "5 men"},
    {"TBManRadio6St", kKeinIndex, Caption, "6-Steiner", "6 men"},
    {"TBManCheckNurInstallierte", kKeinIndex, Caption, "nur installierte EGTB anzeigen",
     "show only installed EGTB"},
    {"TBManCheckNurFehlerhafte", kKeinIndex, Caption, "nur fehlerhafte EGTB anzeigen",
     "show only defective EGTB"},
    {"TBManCheckLetztesDatumAnzeigen", kKeinIndex, Caption,
     "Datum der letzten erfolgreichen Überprüfung anzeigen",
     "show date of the latest successful check"},
    {"TBManButtonOk", kKeinIndex, Caption, "Ok", "Ok"},
    {"TBManButtonPrüfen", kKeinIndex, Caption, "Prüfen", "Check"},
    {"TBManButtonPrüfen", kKeinIndex, ToolTip,
     "überprüft mittels einer MD5-Summe die Integrität der ausgewählten Datei",
     "checks the integrity of the selected file using an MD5 sum"},
    {"TBManButtonPrüfenAlle", kKeinIndex, Caption, "Alle prüfen", "Check all"},
    {"TBManButtonPrüfenAlle", kKeinIndex, ToolTip,
     "überprüft alle Dateien des aktuellen n-Steiners mittels einer MD5-Summe auf Integrität",
     "checks the integrity of all files of the current n-men using an MD5 sum"},
    {"TBManButtonZuordnen", kKeinIndex, Caption, "Zuordnen...", "Assign..."},
    {"TBManButtonZuordnen", kKeinIndex, ToolTip, "Zuordnung einer unbekannten EGTB-Datei",
     "Assignment of an unknown EGTB file"},
    {"TBManButtonPrüfenStopp", kKeinIndex, Caption, "Stopp", "Stop"},
    {"TBManButtonPrüfenStopp", kKeinIndex, ToolTip, "stoppt die Überprüfung der EGTB-Dateien",
     "stops the integrity check of the EGTB files"},
};

// The tab strip counts its tabs from 1, as the tab index minus 1 is the
// metric code.
const Beschriftung kTBManagerEntwurf[] = {
    {nullptr, kKeinIndex, Caption, "EGTB-Verwaltung", nullptr},
    {"TabStrip1", 1, Tab, "DTM", nullptr},
    {"TabStrip1", 2, Tab, "DTC", nullptr},
    {"TabStrip1", 3, Tab, "DTC50", nullptr},
    {"TabStrip1", 4, Tab, "DTZ", nullptr},
    {"TabStrip1", 5, Tab, "DTZ50", nullptr},
    {"TabStrip1", 6, Tab, "DTZR", nullptr},
    {"TabStrip1", 7, Tab, "DTR", nullptr},
    {"TBManLabelTitel", kKeinIndex, Caption, "EGTB-Verwaltung", nullptr},
    {"TBManRadio3St", kKeinIndex, Caption, "3-Steiner", nullptr},
    {"TBManRadio4St", kKeinIndex, Caption, "4-Steiner", nullptr},
    {"TBManRadio5St", kKeinIndex, Caption, "5-Steiner", nullptr},
    {"TBManRadio6St", kKeinIndex, Caption, "6-Steiner", nullptr},
    {"TBManCheckNurInstallierte", kKeinIndex, Caption, "nur installierte EGTB anzeigen", nullptr},
    {"TBManCheckNurFehlerhafte", kKeinIndex, Caption, "nur fehlerhafte EGTB anzeigen", nullptr},
    {"TBManCheckLetztesDatumAnzeigen", kKeinIndex, Caption,
     "Datum der letzten erfolgreichen Überprüfung anzeigen", nullptr},
    {"TBManButtonOk", kKeinIndex, Caption, "Ok", nullptr},
    {"TBManButtonPrüfen", kKeinIndex, Caption, "Prüfen", nullptr},
    {"TBManButtonPrüfen", kKeinIndex, ToolTip,
     "überprüft mittels einer MD5-Summe die Integrität der ausgewählten Datei", nullptr},
    {"TBManButtonPrüfenAlle", kKeinIndex, Caption, "Alle prüfen", nullptr},
    {"TBManButtonPrüfenAlle", kKeinIndex, ToolTip,
     "überprüft alle Dateien des aktuellen n-Steiners mittels einer MD5-Summe auf Integrität",
     nullptr},
    {"TBManButtonPrüfenStopp", kKeinIndex, Caption, "Stopp", nullptr},
    {"TBManButtonZuordnen", kKeinIndex, Caption, "Zuordnen...", nullptr},
    {"TBManButtonZuordnen", kKeinIndex, ToolTip, "unbekannte EGTB-Datei zuordnen", nullptr},
};

}  // namespace

// Hands out the language set, the same array BeschriftungTBManager applies.
Beschriftungstabelle TabelleTBManager() { return kTBManager; }

// Hands out the layout table. Its tab rows run from 1 to 7, so by the rule above, DTM at tab 1 is
// metric code 0, DTC50 at tab 3 is code 2 and DTR at tab 7 is code 6.
Beschriftungstabelle TabelleTBManagerEntwurf() { return kTBManagerEntwurf; }

// Finds the manager by object name among the top-level widgets, so the window must be named
// TBManager; with none present the call does nothing.
void BeschriftungTBManager() {
  // QLatin1String compares against each widget's name without building a QString for the literal;
  // the name is plain ASCII.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Each matching widget gets the set with the current SprachCode; the layout table is not
    // reapplied here.
    if (w->objectName() == QLatin1String("TBManager")) Beschriften(*w, kTBManager, SprachCode);
  }
}

}  // namespace galdrik::Sprache
