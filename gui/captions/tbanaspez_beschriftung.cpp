// The caption set of the special search-mask window.
#include "captions/tbanaspez_beschriftung.h"

#include <QApplication>
#include <QWidget>

#include "shell/sprache.h"

namespace galdrik::Sprache {

namespace {

// Short names for the four properties the rows set. Karte rows address a tab by the number in
// their index column, here 1 to 6, one per piece slot.
constexpr Eigenschaft Caption = Eigenschaft::Caption;
// Tool-tip rows can share a control with a caption row. TBAnaSpezCheckDiagonalSymmetrie appears
// twice, once for its label and once for its tip, so a control name may repeat in the set.
constexpr Eigenschaft ToolTip = Eigenschaft::ToolTipText;
// List-entry rows carry no index, so the six texts of TBAnaSpezComboZugDet2 are told apart only by
// their order in the table. Bauer comes first and König last, the same order TBAComboFigTyp uses
// in the statistics set.
constexpr Eigenschaft Eintrag = Eigenschaft::Listeneintrag;
// Indexed rows also occur for SpezMarkTyp: its seven tool tips use indices 0 to 6, while the tabs
// start at 1. For example, index 0 is the whole-board tool and index 6 the rectangle tool, whose
// text asks for two corner clicks.
constexpr Eigenschaft Karte = Eigenschaft::Registerkarte;

// The window's load names the tabs of the slots that hold a piece after
// the piece; these captions stay on the tabs after the last one.
const Beschriftung kTBAnaSpez[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Spezielle Einstellungen zur EGTB-Analyse",
     "Galdrik - Special options for EGTB analysis"},
    {"TBAnaSpezTabFigList", 1, Karte, "Figur 1", "piece 1"},
    {"TBAnaSpezTabFigList", 2, Karte, "Figur 2", "piece 2"},
    {"TBAnaSpezTabFigList", 3, Karte, "Figur 3", "piece 3"},
    {"TBAnaSpezTabFigList", 4, Karte, "Figur 4", "piece 4"},
    {"TBAnaSpezTabFigList", 5, Karte, "Figur 5", "piece 5"},
    {"TBAnaSpezTabFigList", 6, Karte, "Figur 6", "piece 6"},
    {"TBAnaSpezFrameRelat", kKeinIndex, Caption, "Relative Figurenaufstellungen",
     "Relative piece positioning"},
    {"TBAnaSpezFrameZugDet", kKeinIndex, Caption, "bestimmter einziger Lösungszug",
     "Determined unique solution move"},
    {"TBAnaSpezFrameWeiter", kKeinIndex, Caption, "Weitere Einstellungen", "Further settings"},
    {"TBAnaSpezButtonOk", kKeinIndex, Caption, "Ok", "Ok"},
    {"TBAnaSpezButtonAbbrechen", kKeinIndex, Caption, "Abbrechen", "Cancel"},
    {"TBAnaSpezButtonZurücksetzen", kKeinIndex, Caption, "Zurücksetzen", "Reset"},
    {"TBAnaSpezRadioWKeine", kKeinIndex, Caption, "keine", "none"},
    {"TBAnaSpezRadioWSchach", kKeinIndex, Caption, "Seite am Zug nicht im Schach",
     "side to move not in check"},
    {"TBAnaSpezRadioWPatt", kKeinIndex, Caption, "Seite am Zug nicht Patt",
     "side to move not stalemate"},
    {"TBAnaSpezRadioWEinzig", kKeinIndex, Caption, "Stellung mit einem einzigen Lösungszug",
     "position with an unique solution move"},
    {"TBAnaSpezRadioWBestimmt", kKeinIndex, Caption,
     "Stellung mit einem bestimmten einzigen Lösungszug",
     "position with a determined unique solution move"},
    {"TBAnaSpezCheckDiagonalSymmetrie", kKeinIndex, Caption, "Diagonalsymmetrie",
     "diagonal symmetry"},
    {"TBAnaSpezCheckDiagonalSymmetrie", kKeinIndex, ToolTip,
     "in bauernlosen Endspielen theoretische Duplikate aufgrund der Diagonalsymmetrie "
     "eliminieren",
     "eliminate theoretical duplicates in pawnless endings based on diagonal symmetry"},
    {"TBAnaSpezLabelRelat1", kKeinIndex, Caption, "steht relativ zu", "stands relative to"},
    {"TBAnaSpezLabelZugDet1", kKeinIndex, Caption, "zieht von", "moves from"},
    {"TBAnaSpezLabelZugDet2", kKeinIndex, Caption, "nach", "to"},
    {"SpezMarkTyp", 0, ToolTip, "ganzes Brett markieren", "mark the complete board"},
    {"SpezMarkTyp", 1, ToolTip, "einzelnes Feld markieren", "mark single square"},
    {"SpezMarkTyp", 2, ToolTip, "Reihe markieren", "mark row"},
    {"SpezMarkTyp", 3, ToolTip, "Linie markieren", "mark file"},
    {"SpezMarkTyp", 4, ToolTip, "45°-Diagonale markieren", "mark 45° diagonal"},
    {"SpezMarkTyp", 5, ToolTip, "135°-Diagonale markieren", "mark 135° diagonal"},
    {"SpezMarkTyp", 6, ToolTip, "Reckteck markieren (2 Ecken anklicken)",
     "mark rectangle (click the 2 corners)"},
    {"TBAnaSpezCheckBestimmtKoordinaten", kKeinIndex, Caption, "Figurentyp und Koordinaten",
     "piece type and coordinates"},
    {"TBAnaSpezCheckBestimmtUmwandlung", kKeinIndex, Caption, "Umwandlung in", "promotion to"},
    {"TBAnaSpezCheckKonigWegbewegt", kKeinIndex, Caption, "König entfernt sich maximal",
     "king goes away max."},
    {"TBAnaSpezCheckKonigAusQuadrat", kKeinIndex, Caption, "König verlässt Freibauern-Quadrat",
     "king leaves square of passer"},
    {"TBAnaSpezCheckUmwandlungDame", kKeinIndex, Caption, "Dame", "queen"},
    {"TBAnaSpezCheckUmwandlungTurm", kKeinIndex, Caption, "Turm", "rook"},
    {"TBAnaSpezCheckUmwandlungLäufer", kKeinIndex, Caption, "Läufer", "bishop"},
    {"TBAnaSpezCheckUmwandlungSpringer", kKeinIndex, Caption, "Springer", "knight"},
    {"TBAnaSpezCheckZugKeinSchach", kKeinIndex, Caption, "Seite am Zug nicht im Schach",
     "side to move not in check"},
    {"TBAnaSpezCheckZugKeinSchlag", kKeinIndex, Caption, "Lösungszug kein Schlagzug",
     "solution move not a capture"},
    {"TBAnaSpezCheckZugSchlagSchlecht", kKeinIndex, Caption, "Stellung hat schlechte Schlagzüge",
     "position has bad captures"},
    {"TBAnaSpezCheckZugEinzigLegal", kKeinIndex, Caption, "Lösungszug nicht einziger legaler Zug",
     "solution move not the only legal one"},
    {"TBAnaSpezComboZugDet2", kKeinIndex, Eintrag, "Bauer", "pawn"},
    {"TBAnaSpezComboZugDet2", kKeinIndex, Eintrag, "Springer", "knight"},
    {"TBAnaSpezComboZugDet2", kKeinIndex, Eintrag, "Läufer", "bishop"},
    {"TBAnaSpezComboZugDet2", kKeinIndex, Eintrag, "Turm", "rook"},
    {"TBAnaSpezComboZugDet2", kKeinIndex, Eintrag, "Dame", "queen"},
    {"TBAnaSpezComboZugDet2", kKeinIndex, Eintrag, "König", "king"},
};

}  // namespace

// Returns the same array BeschriftungTBAnaSpez applies. There is no separate layout table for this
// window, so the German column here serves both uses, and an edit to it shows in both.
Beschriftungstabelle TabelleTBAnaSpez() { return kTBAnaSpez; }

// Matches windows by object name, so a top-level widget must be named TBAnaSpez to receive the
// captions. A widget with any other name is skipped without error.
void BeschriftungTBAnaSpez() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Passes the current SprachCode, so a call made after the code changes applies the set in the
    // new language.
    if (w->objectName() == QLatin1String("TBAnaSpez")) Beschriften(*w, kTBAnaSpez, SprachCode);
  }
}

}  // namespace galdrik::Sprache
