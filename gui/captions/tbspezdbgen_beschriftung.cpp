// The caption set of the special-database generation window.
#include "captions/tbspezdbgen_beschriftung.h"

#include <QApplication>
#include <QWidget>

#include "shell/sprache.h"

namespace galdrik::Sprache {

namespace {

// Shorthand for the two properties used; only the layout table sets tool tips.
constexpr Eigenschaft Caption = Eigenschaft::Caption;
// The tool-tip rows name SpezGenTxtZiel1 and SpezGenTxtZiel2, two controls for which the language
// set has no row at all.
constexpr Eigenschaft ToolTip = Eigenschaft::ToolTipText;

// clang-format off
const Beschriftung kTBSpezDBGen[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Generierung von Spezialdatenbank einziger Züge",
     "Galdrik - Generation of a special databases of unique moves"},
    {"SpezGenLabelTitel", kKeinIndex, Caption, "Spezialdatenbanken generieren", "Generate special databases"},
    {"SpezGenLabelInfo", kKeinIndex, Caption,
     "Die Generierung erfolgt in zwei Schritten: "
     "einem Extraktionsprozess aus den EGTB und einem iterativen Prozess um die Länge der "
     "Zugfolgen einzige Züge zu bestimmen.",
     "The generation process takes 2 steps: "
     "an extraction process from EGTB and an iterative process to determine the "
     "length of the sequences of unique moves."},
    {"SpezGenFrame1", kKeinIndex, Caption, "Schritt 1: Stellungen aus EGTB extrahieren", "Step 1: extract positions from EGTB"},
    {"SpezGenLabelZiel1", kKeinIndex, Caption, "Zieldatei:", "dest. file:"},
    {"SpezGenLabelMaxPos", kKeinIndex, Caption, "Maximale Anzahl der Stellungen:", "Maximum number of positions:"},
    {"SpezGenChkGewinn", kKeinIndex, Caption, "Gewinne", "Wins"},
    {"SpezGenChkRemis", kKeinIndex, Caption, "Remisen", "Draws"},
    {"SpezGenCmdSchritt1", kKeinIndex, Caption, "Schritt 1 starten", "Start step 1"},
    {"SpezGenFrame2", kKeinIndex, Caption, "Schritt 2: Iterationsprozess zur Ermittlung der Zugfolgen", "Step 2: iterative process to determine the sequences"},
    {"SpezGenLabelZiel2", kKeinIndex, Caption, "Zieldatei:", "dest. file:"},
    {"SpezGenLabelHashExt", kKeinIndex, Caption, "Extra-Hash Einträge:", "Extra Hash entries:"},
    {"SpezGenChkSchlaufe", kKeinIndex, Caption, "Schlaufen-Erkennung", "Loop recognition"},
    {"SpezGenCmdSchritt2", kKeinIndex, Caption, "Schritt 2 starten", "Start step 2"},
};

// Layout table: the same controls as the language set plus the two target-path tips, and a title
// without the program prefix. Its German SpezGenLabelInfo text is a separate string from the
// language set's and is worded differently, so an edit to one does not reach the other.
const Beschriftung kTBSpezDBGenEntwurf[] = {
    {nullptr, kKeinIndex, Caption, "Spezialdatenbanken generieren", nullptr},
    {"SpezGenLabelTitel", kKeinIndex, Caption, "Spezialdatenbanken generieren", nullptr},
    {"SpezGenLabelInfo", kKeinIndex, Caption,
     "Die Generierung erfolgt in zwei Schritten: einem Extraktionsprozess aus den EGTB und einem "
     "iterativen Prozess um die Länge der Zugfolgen einziger Züge zu bestimmen.", nullptr},
    {"SpezGenFrame1", kKeinIndex, Caption, "Schritt 1: Stellungen aus EGTB extrahieren", nullptr},
    {"SpezGenLabelZiel1", kKeinIndex, Caption, "Zieldatei:", nullptr},
    {"SpezGenTxtZiel1", kKeinIndex, ToolTip, "Pfad der Zieldatei; Doppelklick zum Bearbeiten", nullptr},
    {"SpezGenLabelMaxPos", kKeinIndex, Caption, "Maximale Anzahl der Stellungen:", nullptr},
    {"SpezGenChkGewinn", kKeinIndex, Caption, "Gewinne", nullptr},
    {"SpezGenChkRemis", kKeinIndex, Caption, "Remisen", nullptr},
    {"SpezGenCmdSchritt1", kKeinIndex, Caption, "Schritt 1 starten", nullptr},
    {"SpezGenFrame2", kKeinIndex, Caption, "Schritt 2: Iterationsprozess zur Ermittlung der Zugfolgen", nullptr},
    {"SpezGenLabelZiel2", kKeinIndex, Caption, "Zieldatei:", nullptr},
    {"SpezGenTxtZiel2", kKeinIndex, ToolTip, "Pfad der Zieldatei; Doppelklick zum Bearbeiten", nullptr},
    {"SpezGenLabelHashExt", kKeinIndex, Caption, "Extra-Hash Einträge:", nullptr},
    {"SpezGenChkSchlaufe", kKeinIndex, Caption, "Schlaufen-Erkennung", nullptr},
    {"SpezGenCmdSchritt2", kKeinIndex, Caption, "Schritt 2 starten", nullptr},
};
// clang-format on

}  // namespace

// Both accessors return static arrays by name. Only the language set carries English texts, since
// every layout row leaves that column null.
Beschriftungstabelle TabelleTBSpezDBGen() { return kTBSpezDBGen; }
Beschriftungstabelle TabelleTBSpezDBGenEntwurf() { return kTBSpezDBGenEntwurf; }

// Relabels top-level widgets named TBSpezDBGen; the layout table's tips are not part of this pass.
void BeschriftungTBSpezDBGen() {
  // Scans the whole top-level list on each call instead of keeping the window, so the call works
  // the same after the window is destroyed and rebuilt.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Every match gets kTBSpezDBGen with the current SprachCode; with no match, nothing happens.
    if (w->objectName() == QLatin1String("TBSpezDBGen")) Beschriften(*w, kTBSpezDBGen, SprachCode);
  }
}

}  // namespace galdrik::Sprache
