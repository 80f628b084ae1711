// The caption sets of the analysis statistics window and of its
// mate-distance diagram.
#include "captions/tbanastat_beschriftung.h"

#include <QApplication>
#include <QWidget>

#include "shell/sprache.h"

namespace galdrik::Sprache {

namespace {

// Shorthand for the three properties these tables use; no table in this file addresses a tab.
constexpr Eigenschaft Caption = Eigenschaft::Caption;
// The layout tables carry no tool-tip rows, so every tip comes from the language sets. These are
// the three of TBAButtonZurück, TBAButtonMattZeigen and TBAButtonDiagramm, and the one of
// TBAnaDiagButtonKop.
constexpr Eigenschaft ToolTip = Eigenschaft::ToolTipText;
// List entries carry no index and are told apart by order. TBAComboFigFarbe has two rows here,
// Weiß then Schwarz, while the layout table lists three, so the language set covers only its first
// two entries.
constexpr Eigenschaft Eintrag = Eigenschaft::Listeneintrag;

// The export menu has no item for saving the whole statistics: its row
// finds no control and is skipped.
const Beschriftung kTBAnaStat[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Statistik der EGTB-Analyse",
     "Galdrik - Statistics of EGTB analysis"},
    {"TBAButtonZurück", kKeinIndex, Caption, "Zurück", "Back"},
    {"TBAButtonZurück", kKeinIndex, ToolTip, "zurück zum Hauptbrett (Esc)",
     "back to the main board (Esc)"},
    {"TBAButtonEdit", kKeinIndex, Caption, "Maske Editieren", "Edit mask"},
    {"TBAButtonSave", kKeinIndex, Caption, "Maske Speichern", "Save mask"},
    {"TBAButtonMattZeigen", kKeinIndex, Caption, "Matt zeigen", "Show mate"},
    {"TBAButtonMattZeigen", kKeinIndex, ToolTip,
     "zeigt das längste Matt auf dem Hauptbrett an (Strg+M)",
     "shows the longest mate on the main board (Strl+M)"},
    {"TBAButtonExport", kKeinIndex, Caption, "Export", "Export"},
    {"TBAButtonDiagramm", kKeinIndex, Caption, "Diagramm", "Diagram"},
    {"TBAButtonDiagramm", kKeinIndex, ToolTip, "zeigt ein Diagramm der Mattdistanzen",
     "shows a diagram of the mate distances"},
    {"MenüPopUpExportFigurenfelderstatistikBildClipboard", kKeinIndex, Caption,
     "Figurenfelderstatistik als Bild die Zwischenablage",
     "Piece square statistics as picture to Clipboard"},
    {"MenüPopUpExportFigurenfelderstatistikTabClipboard", kKeinIndex, Caption,
     "Figurenfelderstatistik als Tabelle in die Zwischenablage",
     "Piece square statistics as table to Clipboard"},
    {"MenüPopUpExportMattdistanzstatistikClipboard", kKeinIndex, Caption,
     "Mattdistanzstatistik in die Zwischenablage", "Mate distance statistics to Clipboard"},
    {"MenüPopUpExportGesamtSpeichern", kKeinIndex, Caption,
     "gesamte Statistik als Textdatei speichern", "Save the whole statistics in a text file"},
    {"TBAComboFigFarbe", kKeinIndex, Eintrag, "Weiß", "White"},
    {"TBAComboFigFarbe", kKeinIndex, Eintrag, "Schwarz", "Black"},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Bauer", "Pawn"},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Springer", "Knight"},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Läufer", "Bishop"},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Turm", "Rook"},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Dame", "Queen"},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "König", "King"},
    {"TBAComboFigStil", kKeinIndex, Eintrag, "Farbskala", "coloured"},
    {"TBAComboFigStil", kKeinIndex, Eintrag, "Graustufen", "grey"},
    {"TBAComboFigStil", kKeinIndex, Eintrag, "Schachbrett", "chess board"},
    {"TBAComboFigStat", kKeinIndex, Eintrag, "Anzahl Positionen", "number of positions"},
    {"TBAComboFigStat", kKeinIndex, Eintrag, "Anteil Positionen an Gesamtmenge",
     "fraction of positions from total"},
    {"TBAComboFigStat", kKeinIndex, Eintrag, "Summe der Mattwerte", "sum of the mate values"},
    {"TBARadioSkalaLin", kKeinIndex, Caption, "linear", "linear"},
    {"TBARadioSkalaLog", kKeinIndex, Caption, "logarithmisch", "logarithmic"},
    {"TBALabelFigFarbe", kKeinIndex, Caption, "Farbe:", "colour:"},
    {"TBALabelFigTyp", kKeinIndex, Caption, "Figur:", "piece:"},
    {"TBALabelFigSkala", kKeinIndex, Caption, "Skala:", "scale:"},
    {"TBALabelPosGef", kKeinIndex, Caption, "gefundene Positionen:", "positions found:"},
    {"TBALabelWGew", kKeinIndex, Caption, "Weiß gewinnt", "White wins"},
    {"TBALabelSGew", kKeinIndex, Caption, "Schwarz gewinnt", "Black wins"},
    {"TBALabelRemis", kKeinIndex, Caption, "Remis", "draw"},
    {"TBALabelWZug", kKeinIndex, Caption, "Weiß am Zug:", "White to move:"},
    {"TBALabelSZug", kKeinIndex, Caption, "Schwarz am Zug:", "Black to move:"},
    {"TBALabelEGTBAcc", kKeinIndex, Caption, "EGTB-Zugriffe:", "EGTB accesses:"},
    {"TBALabelZeit", kKeinIndex, Caption, "benötigte Zeit:", "time needed:"},
    {"TBALabelSpeed", kKeinIndex, Caption, "Geschwindigkeit:", "speed:"},
    {"TBALabelMattLänge", kKeinIndex, Caption, "längstes Matt:", "longest mate:"},
    {"TBACheckMaskAlle", kKeinIndex, Caption, "alle", "all"},
    {"Frame1", kKeinIndex, Caption, "Figurenfelderstatistik", "Piece square statistics"},
    {"Frame2", kKeinIndex, Caption, "Mattdistanzstatistik", "mate distance statistics"},
    {"Frame3", kKeinIndex, Caption, "Resultatsüberblick", "result overview"},
    {"Frame4", kKeinIndex, Caption, "Editieren der Suchmaske", "Editing the search masks"},
};

// Layout table for the statistics window. Its title lacks the "Galdrik - " prefix of the language
// set's title, and it has no row for the whole-statistics save item. StatDescH and StatDescV each
// use indices 0 to 7, so index i holds the (i+1)th label: index 4 gives "5" in StatDescH and "e"
// in StatDescV.
const Beschriftung kTBAnaStatEntwurf[] = {
    {nullptr, kKeinIndex, Caption, "Statistik der EGTB-Analyse", nullptr},
    {"TBAButtonZurück", kKeinIndex, Caption, "Zurück", nullptr},
    {"TBAButtonEdit", kKeinIndex, Caption, "Maske Editieren", nullptr},
    {"TBAButtonSave", kKeinIndex, Caption, "Maske Speichern", nullptr},
    {"TBAButtonMattZeigen", kKeinIndex, Caption, "Matt zeigen", nullptr},
    {"TBAButtonExport", kKeinIndex, Caption, "Export", nullptr},
    {"TBAButtonDiagramm", kKeinIndex, Caption, "Diagramm", nullptr},
    {"MenüPopUpExportFigurenfelderstatistikBildClipboard", kKeinIndex, Caption,
     "Figurenfelderstatistik als Bild die Zwischenablage", nullptr},
    {"MenüPopUpExportFigurenfelderstatistikTabClipboard", kKeinIndex, Caption,
     "Figurenfelderstatistik als Tabelle in die Zwischenablage", nullptr},
    {"MenüPopUpExportMattdistanzstatistikClipboard", kKeinIndex, Caption,
     "Mattdistanzstatistik in die Zwischenablage", nullptr},
    {"MenüPopUpExportBitBoardKreieren", kKeinIndex, Caption, "BitBoard kreieren...", nullptr},
    {"TBAComboFigFarbe", kKeinIndex, Eintrag, "Weiß", nullptr},
    {"TBAComboFigFarbe", kKeinIndex, Eintrag, "Schwarz", nullptr},
    {"TBAComboFigFarbe", kKeinIndex, Eintrag, "beide", nullptr},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Bauer", nullptr},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Springer", nullptr},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Läufer", nullptr},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Turm", nullptr},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "Dame", nullptr},
    {"TBAComboFigTyp", kKeinIndex, Eintrag, "König", nullptr},
    {"TBAComboFigStil", kKeinIndex, Eintrag, "Farbskala", nullptr},
    {"TBAComboFigStil", kKeinIndex, Eintrag, "Graustufen", nullptr},
    {"TBAComboFigStil", kKeinIndex, Eintrag, "Schachbrett", nullptr},
    {"TBAComboFigStat", kKeinIndex, Eintrag, "Anzahl Positionen", nullptr},
    {"TBAComboFigStat", kKeinIndex, Eintrag, "Anteil Positionen an Gesamtmenge", nullptr},
    {"TBAComboFigStat", kKeinIndex, Eintrag, "Summe der Mattwerte", nullptr},
    {"TBARadioSkalaLin", kKeinIndex, Caption, "linear", nullptr},
    {"TBARadioSkalaLog", kKeinIndex, Caption, "logarithmisch", nullptr},
    {"TBALabelFigFarbe", kKeinIndex, Caption, "Farbe:", nullptr},
    {"TBALabelFigTyp", kKeinIndex, Caption, "Figur:", nullptr},
    {"TBALabelFigSkala", kKeinIndex, Caption, "Skala:", nullptr},
    {"TBALabelPosGef", kKeinIndex, Caption, "gefundene Positionen:", nullptr},
    {"TBALabelWGew", kKeinIndex, Caption, "Weiß gewinnt", nullptr},
    {"TBALabelSGew", kKeinIndex, Caption, "Schwarz gewinnt", nullptr},
    {"TBALabelRemis", kKeinIndex, Caption, "Remis", nullptr},
    {"TBALabelWZug", kKeinIndex, Caption, "Weiß am Zug:", nullptr},
    {"TBALabelSZug", kKeinIndex, Caption, "Schwarz am Zug:", nullptr},
    {"TBALabelEGTBAcc", kKeinIndex, Caption, "EGTB-Zugriffe:", nullptr},
    {"TBALabelZeit", kKeinIndex, Caption, "benötigte Zeit:", nullptr},
    {"TBALabelSpeed", kKeinIndex, Caption, "Geschwindigkeit:", nullptr},
    {"TBALabelMattLänge", kKeinIndex, Caption, "längstes Matt:", nullptr},
    {"TBACheckMaskAlle", kKeinIndex, Caption, "alle", nullptr},
    {"Frame1", kKeinIndex, Caption, "Figurenfelderstatistik", nullptr},
    {"Frame2", kKeinIndex, Caption, "Mattdistanzstatistik", nullptr},
    {"Frame3", kKeinIndex, Caption, "Resultatsüberblick", nullptr},
    {"Frame4", kKeinIndex, Caption, "Editieren der Suchmaske", nullptr},
    {"StatDescH", 0, Caption, "1", nullptr},
    {"StatDescH", 1, Caption, "2", nullptr},
    {"StatDescH", 2, Caption, "3", nullptr},
    {"StatDescH", 3, Caption, "4", nullptr},
    {"StatDescH", 4, Caption, "5", nullptr},
    {"StatDescH", 5, Caption, "6", nullptr},
    {"StatDescH", 6, Caption, "7", nullptr},
    {"StatDescH", 7, Caption, "8", nullptr},
    {"StatDescV", 0, Caption, "a", nullptr},
    {"StatDescV", 1, Caption, "b", nullptr},
    {"StatDescV", 2, Caption, "c", nullptr},
    {"StatDescV", 3, Caption, "d", nullptr},
    {"StatDescV", 4, Caption, "e", nullptr},
    {"StatDescV", 5, Caption, "f", nullptr},
    {"StatDescV", 6, Caption, "g", nullptr},
    {"StatDescV", 7, Caption, "h", nullptr},
};

// The two frames hold no text of their own.
const Beschriftung kTBAnaDiagramm[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Diagramm der Mattdistanzen",
     "Galdrik - diagram of mate distances"},
    {"TbAnaDiagLabelTitel", kKeinIndex, Caption, "Diagramm der Mattdistanzen",
     "Diagram of mate distances"},
    {"TbAnaDiagWeissMatt", kKeinIndex, Caption, "Weiß gewinnt", "White wins"},
    {"TbAnaDiagSchwarzMatt", kKeinIndex, Caption, "Schwarz gewinnt", "Black wins"},
    {"TBAnaDiagSkalaLin", kKeinIndex, Caption, "lineare Skala", "linear scale"},
    {"TBAnaDiagSkalaLog", kKeinIndex, Caption, "logarithmische Skala", "logarithmic scale"},
    {"TbAnaDiagCheckAvgLine", kKeinIndex, Caption, "Erwartungswert", "expected value"},
    {"TbAnaDiagCheckProzWerte", kKeinIndex, Caption, "Prozentwerte", "percent values"},
    {"TBAnaDiagButtonKop", kKeinIndex, Caption, "Kopieren", "Copy"},
    {"TBAnaDiagButtonKop", kKeinIndex, ToolTip,
     "kopiert das Diagramm als Grafik in die Zwischenablage",
     "copies the diagram as a picture into the clipboard"},
    {"TBAnaDiagButtonEsc", kKeinIndex, Caption, "Zurück", "Back"},
};

// Layout table for the diagram window. It has ten rows, one for each row of the language set
// except the copy button's tip, and again a title without the program prefix. Control names mix
// "Tb" and "TB" spellings exactly as the language set does, so both tables must keep the same
// spelling per control.
const Beschriftung kTBAnaDiagrammEntwurf[] = {
    {nullptr, kKeinIndex, Caption, "Diagramm der Mattdistanzen", nullptr},
    {"TbAnaDiagLabelTitel", kKeinIndex, Caption, "Diagramm der Mattdistanzen", nullptr},
    {"TbAnaDiagWeissMatt", kKeinIndex, Caption, "Weiß gewinnt", nullptr},
    {"TbAnaDiagSchwarzMatt", kKeinIndex, Caption, "Schwarz gewinnt", nullptr},
    {"TBAnaDiagSkalaLin", kKeinIndex, Caption, "lineare Skala", nullptr},
    {"TBAnaDiagSkalaLog", kKeinIndex, Caption, "logarithmische Skala", nullptr},
    {"TbAnaDiagCheckAvgLine", kKeinIndex, Caption, "Erwartungswert", nullptr},
    {"TbAnaDiagCheckProzWerte", kKeinIndex, Caption, "Prozentwerte", nullptr},
    {"TBAnaDiagButtonKop", kKeinIndex, Caption, "Kopieren", nullptr},
    {"TBAnaDiagButtonEsc", kKeinIndex, Caption, "Zurück", nullptr},
};

// Shared by both apply functions. It takes the window's object name as UTF-8 and hands the given
// table to every top-level widget bearing that name; a window not among the top-level widgets gets
// nothing.
void beschriften(const char* fenstername, Beschriftungstabelle tabelle) {
  // Built once before the loop rather than once per widget. fromUtf8 keeps non-ASCII names intact,
  // though both callers pass plain ASCII.
  const QString name = QString::fromUtf8(fenstername);
  // topLevelWidgets also returns hidden windows, so a built but hidden window is relabelled as
  // well.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Every match is labelled, not just the first, so a second window with the same name also gets
    // the table.
    if (w->objectName() == name) Beschriften(*w, tabelle, SprachCode);
  }
}

}  // namespace

// No table holds these prompts, so no language code chooses between texts for them.
const char* const kBitboardMinimalwert =
    "Bitboard automatisch kreieren (Zwischenablage). Minimalwert angeben.";
// Same wording as the prompt above, with Maximalwert in place of Minimalwert; keep the two in step
// if the wording changes.
const char* const kBitboardMaximalwert =
    "Bitboard automatisch kreieren (Zwischenablage). Maximalwert angeben.";

// The accessors return the file-local arrays by name. The apply functions below use the same
// arrays, so a row changed here affects both the caller's use and the window's relabelling.
Beschriftungstabelle TabelleTBAnaStat() { return kTBAnaStat; }
Beschriftungstabelle TabelleTBAnaDiagramm() { return kTBAnaDiagramm; }
// Meant for one-time use at build; its English column is null throughout, as in every layout table
// in these files.
Beschriftungstabelle TabelleTBAnaStatEntwurf() { return kTBAnaStatEntwurf; }
Beschriftungstabelle TabelleTBAnaDiagrammEntwurf() { return kTBAnaDiagrammEntwurf; }

// Relabels windows named TBAnaStat only. The diagram is a window with its own name and is not
// touched here.
void BeschriftungTBAnaStat() { beschriften("TBAnaStat", kTBAnaStat); }
// Relabels windows named TBAnaDiagramm. Calling only BeschriftungTBAnaStat after a language change
// leaves the diagram's captions as they were.
void BeschriftungTBAnaDiagramm() { beschriften("TBAnaDiagramm", kTBAnaDiagramm); }

}  // namespace galdrik::Sprache
