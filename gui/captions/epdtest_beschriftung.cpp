// The caption sets of the EPD test windows. The frame, the text boxes and
// the result text keep their layout texts in both languages.
#include "captions/epdtest_beschriftung.h"

#include <QApplication>
#include <QWidget>

#include "shell/sprache.h"

namespace galdrik::Sprache {

namespace {

// Short aliases keep each row of the sets on one line.
constexpr Eigenschaft Caption = Eigenschaft::Caption;
constexpr Eigenschaft ToolTip = Eigenschaft::ToolTipText;

// "EDP" in the second title is the window's own spelling.
const Beschriftung kEPDTest[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - EPD-Tests", "Galdrik - EPD tests"},
    {"ButtonOpen", kKeinIndex, Caption, "Öffnen...", "Open..."},
    {"ButtonStart", kKeinIndex, Caption, "Start", "Start"},
    {"ButtonEsc", kKeinIndex, Caption, "Zurück", "Back"},
    {"EPDTLabelTitel1", kKeinIndex, Caption, "EPD-Tests", "EPD tests"},
    {"EPDTLabelTitel2", kKeinIndex, Caption, "EDP = Extended Position Description",
     "EDP = Extended Position Description"},
    {"EPDTLabelZeit1", kKeinIndex, Caption, "min. Zeit [s]:", "min. time [s]:"},
    {"EPDTLabelZeit2", kKeinIndex, Caption, "max. Zeit [s]:", "max. time [s]:"},
    {"EPDTLabelInfo", kKeinIndex, Caption,
     "Diese Einstellungen gelten für jede Position in dieser EPD-Datei",
     "This conditions are applied to each position in this EPD file"},
    {"EPDTLabelName", kKeinIndex, Caption, "Name:", "Name:"},
    {"EPDTLabelPosAnz", kKeinIndex, Caption, "Anzahl Positionen:", "Number of positions:"},
    {"List1", kKeinIndex, ToolTip, "Doppelklicken um Position zu laden",
     "Doubleclick to load position"},
};

// "benötigte Zeit: " and "elapsed time: " end in a blank, as the number
// follows them.
const Beschriftung kEPDTestRes[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - EPD-Testresultate", "Galdrik - EPD test results"},
    {"EPDRLabelTitel", kKeinIndex, Caption, "EPD-Testresultate", "EPD test results"},
    {"EPDRLabelInfo1", kKeinIndex, Caption, "gelöst:", "solved:"},
    {"EPDRLabelInfo2", kKeinIndex, Caption, "von", "of"},
    {"EPDRLabelInfo3", kKeinIndex, Caption, "benötigte Zeit: ", "elapsed time: "},
    {"ButtonSave", kKeinIndex, Caption, "Speichern", "Save"},
    {"ButtonCopy", kKeinIndex, Caption, "Kopieren", "Copy"},
    {"ButtonStop", kKeinIndex, Caption, "Stopp", "Stop"},
    {"ButtonFinish", kKeinIndex, Caption, "Fertig", "Finish"},
};

// Every top-level widget whose objectName equals fenstername gets the set in the current
// SprachCode. If none is open nothing happens, and if several share the name each one is
// captioned. The count of skipped rows that Beschriften returns is dropped here.
void beschriften(const QString& fenstername, Beschriftungstabelle tabelle) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == fenstername) Beschriften(*w, tabelle, SprachCode);
  }
}

}  // namespace

// The span views the static array, so it stays valid for the whole run and the rows are never
// copied.
Beschriftungstabelle TabelleEPDTest() { return kEPDTest; }

Beschriftungstabelle TabelleEPDTestRes() { return kEPDTestRes; }

// The string must match the set-up window's objectName. Otherwise the loop finds no window and the
// texts stay as they were, with no report.
void BeschriftungEPDTest() { beschriften(QStringLiteral("EPDTest"), kEPDTest); }

// The same holds here: "EPDTestRes" must be the result window's objectName, or the call changes
// nothing.
void BeschriftungEPDTestRes() { beschriften(QStringLiteral("EPDTestRes"), kEPDTestRes); }

}  // namespace galdrik::Sprache
