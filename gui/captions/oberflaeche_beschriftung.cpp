// The main window's caption set: its title, the menu entries, the board,
// notation, engine and PGN controls, the position-setup, painting and
// tablebase-analysis panels; and the texts of its design, which are the
// same in both languages. The rows of the special-database panel join it
// with that panel.
#include "captions/beschriftung.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"

namespace galdrik::Sprache {

namespace {

// Short aliases keep each table row on one line. A row names an object, an element index and one
// of these properties, then its German and its English text. The row with no object name carries
// the window's title. One object can have several rows that differ only in property: Check1 has a
// Caption row and a ToolTip row. So the property, not the name alone, tells which of a control's
// texts a row sets. In Caption texts a "&" marks the mnemonic letter, as Qt menus and buttons use
// it. Each language picks its own letter, as "Programm bee&nden" against "&Quit program".
constexpr Eigenschaft Caption = Eigenschaft::Caption;
// A ToolTip row sets only the hover text and leaves the face alone. Several symbol buttons, such
// as ButtonBrettZurück and ButtonTBAPosR, get only their tooltip from this set. Their faces come
// from the design set below under Caption, so the two sets touch different properties of the same
// button. Key hints inside tooltips, such as "(Strg+E)" against "(Ctrl+E)", are plain text written
// per language. If a shortcut changes, both texts of the row must be edited by hand.
constexpr Eigenschaft ToolTip = Eigenschaft::ToolTipText;
// List rows give the items of a combo box. Like the other rows they carry kKeinIndex, so their
// order among the rows with the same name is what places each item. PaintComboSchraffur has six,
// counted from 0: "flächig" is 0 and "90°-Linien" is 3. PaintComboTextRichtung has three, with
// "zentriert" at 1. Inserting, deleting or moving one of these rows shifts the meaning of every
// later item for the panel that reads the position back.
constexpr Eigenschaft Liste = Eigenschaft::Listeneintrag;

// Test attached to the second of the two ObfLabelEngine rows. That row differs from the first only
// by this test and by pointing at TxtDatenbankAusgabe instead of TxtEngineAusgabe. Both rows leave
// their own text slots nullptr, so the label's wording is edited in the message tables, not here.
// The test takes any widget and returns a plain bool, so evaluating it for a window other than the
// main one is harmless.
bool imTablebaseModus(const QWidget& fenster) {
  // qobject_cast yields nullptr when the widget is not an Oberflaeche or a class derived from it.
  // If these rows are ever applied to another window, the test then answers false instead of
  // reading a field through a pointer of the wrong type.
  const auto* o = qobject_cast<const Oberflaeche*>(&fenster);
  // The null check comes first, so && stops before bTBModus is read through a null pointer. The
  // field is compared with Falsch rather than used as a bool. Every value other than Falsch
  // therefore counts as tablebase mode and selects the database text.
  return o && o->bTBModus != Falsch;
}

// clang-format off
const Beschriftung kOberflaeche[] = {
    {nullptr, kKeinIndex, Caption, "Schachprogramm Galdrik", "Chess program Galdrik"},

    {"MenüPartie", kKeinIndex, Caption, "&Partie", "&Game"},
    {"MenüPartieNeu", kKeinIndex, Caption, "&Neue Partie", "&New game"},
    {"MenüPartieÖffnenPGN", kKeinIndex, Caption, "PGN-Datei &öffnen...", "&Open PGN file..."},
    {"MenüPartieSpeichernPGN", kKeinIndex, Caption, "Partie als &PGN speichern...", "Save game as &PGN..."},
    {"MenüPartiePositionSpeichernEPD", kKeinIndex, Caption, "Position als &EPD speichern...", "Save position as &EPD..."},
    {"MenüPartieProgrammBeenden", kKeinIndex, Caption, "Programm bee&nden", "&Quit program"},
    {"MenüTests", kKeinIndex, Caption, "&Tests", "&Tests"},
    {"MenüTestsHashtabellenLeeren", kKeinIndex, Caption, "Hashtabellen leeren", "Clear Hash tables"},
    {"MenüTestsEPD", kKeinIndex, Caption, "EPD...", "EPD..."},
    {"MenüTestsSpeedEval", kKeinIndex, Caption, "Geschwindigkeitstest Positionsbewertung", "Speed test of positional evaluation"},
    {"MenüTestsSpeedMovegen", kKeinIndex, Caption, "Geschwindigkeitstest Zuggenerator", "Speed test of move generator"},
    {"MenüTestsFENFigurenfeldstatistik", kKeinIndex, Caption, "FEN-Figurenfeldstatistik erstellen...", "Generate FEN piece square statistic..."},
    {"MenüTestsLKGeschwindigkeit", kKeinIndex, Caption, "LK-Geschwindigkeit", "LK speed"},
    {"MenüTestsZLGeschwindigkeit", kKeinIndex, Caption, "ZL-Geschwindigkeit", "ZL speed"},
    {"MenüAnsicht", kKeinIndex, Caption, "Ansicht", "&View"},
    {"MenüAnsichtSchachbrett", kKeinIndex, Caption, "Schachbrett", "Chess &board"},
    {"MenüAnsichtPartieNotation", kKeinIndex, Caption, "Partie-Notation", "Game &notation"},
    {"MenüAnsichtEngineOutput", kKeinIndex, Caption, "Engine/Datenbank-Output", "&Engine/database output"},
    {"MenüExtras", kKeinIndex, Caption, "&Extras", "&Extras"},
    {"MenüExtrasSprache", kKeinIndex, Caption, "&Sprache", "&Language"},
    {"MenüExtrasSpracheDt", kKeinIndex, Caption, "&Deutsch", "&German"},
    {"MenüExtrasSpracheEn", kKeinIndex, Caption, "&Englisch", "&English"},
    {"MenüExtrasSpracheFr", kKeinIndex, Caption, "&Französisch", "&French"},
    {"MenüExtrasEGTBSpezialdatenbank", kKeinIndex, Caption, "EGTB-Spezial&datenbank...", "EGTB special &database..."},
    {"MenüExtrasEGTBVerwaltung", kKeinIndex, Caption, "EG&TB-Verwaltung...", "EG&TB manager..."},
    {"MenüExtrasEinstellungen", kKeinIndex, Caption, "&Einstellungen...", "&Options..."},
    {"MenüHilfe", kKeinIndex, Caption, "&?", "&?"},
    {"MenüHilfeInfo", kKeinIndex, Caption, "Info...", "Info..."},
    {"MenüPopUpSuchmaskenZurücksetzen", kKeinIndex, Caption, "Suchmaske zurücksetzen", "Reset search mask"},
    {"MenüPopUpSuchmaskenLetzte", kKeinIndex, Caption, "Letzte Suchmaske", "Last search mask"},
    {"MenüPopUpSuchmaskenVorletzte", kKeinIndex, Caption, "Vorletzte Suchmaske", "Before last search mask"},
    {"MenüPopUpErgebnisverwaltungSpeichern", kKeinIndex, Caption, "Ergebnis speichern...", "Save result..."},
    {"MenüPopUpErgebnisverwaltungLaden", kKeinIndex, Caption, "Ergebnis laden...", "Load result..."},
    {"MenüPopUpDatenbankDarstellungZugfolgeHinzu", kKeinIndex, Caption, "Zugfolge hinzufügen", "Add move sequence"},
    {"MenüPopUpDatenbankDarstellungMetrikOptimal", kKeinIndex, Caption, "metrik-optimal", "metric optimal"},
    {"MenüPopUpDatenbankDarstellungEinzigeZüge", kKeinIndex, Caption, "einzige Züge", "unique moves"},
    {"MenüPopUpNotationZugAufwerten", kKeinIndex, Caption, "Zug aufwerten", "Promote move"},
    {"MenüPopUpNotationBewertung", kKeinIndex, Caption, "Bewertung", "Assessment"},
    {"MenüPopUpNotationNAG", 0, Caption, "(keine)", "(None)"},
    {"MenüPopUpNotationNAG", 1, Caption, "!", "!"},
    {"MenüPopUpNotationNAG", 2, Caption, "?", "?"},
    {"MenüPopUpNotationNAG", 3, Caption, "!!", "!!"},
    {"MenüPopUpNotationNAG", 4, Caption, "??", "??"},
    {"MenüPopUpNotationNAG", 5, Caption, "!?", "!?"},
    {"MenüPopUpNotationNAG", 6, Caption, "?!", "?!"},
    {"MenüPopUpNotationNAG", 8, Caption, "einziger Zug", "Only move"},
    {"MenüPopUpNotationKommentar", kKeinIndex, Caption, "Kommentar...", "Comment..."},
    {"MenüPopUpNotationLöschen", kKeinIndex, Caption, "Löschen", "Delete"},

    // Board, notation, engine output and PGN browser.
    {"ObfLabelMenü", kKeinIndex, Caption, " Menü...", " Menu..."},
    {"ObfLabelPartieNotation", kKeinIndex, Caption, "Partie-Notation:", "game notation:"},
    {"ObfLabelZugeingabe", kKeinIndex, Caption, "Zugeingabe:", "enter move:"},
    {"ObfLabelPGNDatei", kKeinIndex, Caption, "PGN-Datei: Partienübersicht", "PGN file: games overview"},
    // The output label names the engine's output, or the database's while
    // the window is in tablebase mode; the texts are the message tables'.
    {"ObfLabelEngine", kKeinIndex, Caption, nullptr, nullptr, &TxtEngineAusgabe},
    {"ObfLabelEngine", kKeinIndex, Caption, nullptr, nullptr, &TxtDatenbankAusgabe,
     imTablebaseModus},
    {"ButtonBrettZurück", kKeinIndex, ToolTip, "Halbzug zurück (Links)", "halfmove back (Left)"},
    {"ButtonBrettVorwärts", kKeinIndex, ToolTip, "Halbzug vorwärts (Rechts)", "halfmove forward (Right)"},
    {"ButtonBrettBerechnen", kKeinIndex, ToolTip, "Galdrik soll einen Zug berechnen (Abbruch durch erneutes Klicken)", "Galdrik should calculate a move (click again to cancel)"},
    {"ButtonBrettDrehen", kKeinIndex, ToolTip, "Brett drehen", "flip the board"},
    {"ButtonBrettEditieren", kKeinIndex, ToolTip, "Stellungseingabe (Strg+E)", "edit position (Ctrl+E)"},
    {"ButtonBrettTB", kKeinIndex, ToolTip, "Endspieldatenbank-Analyse (Strg+T)", "Endgame database analysis (Ctrl+T)"},
    {"ButtonBrettZeichnen", kKeinIndex, ToolTip, "Brett bemalen und beschriften (Strg+P)", "paint and write to the board (Ctrl+P)"},
    {"BrettFEN", kKeinIndex, ToolTip, "FEN zum Export", "FEN for export"},
    {"TextZugEingabe", kKeinIndex, ToolTip, "Zug in algebraischer Notation", "move in algebraic notation"},
    {"Check1", kKeinIndex, Caption, "Autoantwort", "auto response"},
    {"Check1", kKeinIndex, ToolTip, "Galdrik berechnet automatisch einen Antwortzug", "Galdrik calculates automatically a response"},
    {"ButtonPGNPartieÖffnen", kKeinIndex, Caption, "Partie öffnen", "Open game"},
    {"ButtonPGNPartieZurück", kKeinIndex, Caption, "Zurück", "Back"},
    {"ButtonDatenbankOptionen", kKeinIndex, Caption, "Optionen", "Options"},
    {"ButtonDatenbankOptionen", kKeinIndex, ToolTip, "Darstellung der Ausgabe ändern", "Change the presentation of the output"},
    {"ButtonDatenbankPGN", kKeinIndex, Caption, "PGN...", "PGN..."},
    {"ButtonDatenbankPGN", kKeinIndex, ToolTip, "Exportiert die Ausgabe als PGN-Datei", "Exports the output as PGN file"},

    // Position setup.
    {"ObfLabelStellungseingabe", kKeinIndex, Caption, "Stellungseingabe", "Position editing"},
    {"ObfLabelWeiss", kKeinIndex, Caption, "Weiß", "White"},
    {"ObfLabelSchwarz", kKeinIndex, Caption, "Schwarz", "Black"},
    {"ObfLabelEPFeld", kKeinIndex, Caption, "En-passant-Feld:", "En passant square:"},
    {"ObfLabel50ZR", kKeinIndex, Caption, "50-Züge-Regel:", "50-move rule:"},
    {"ObfLabelZugNr", kKeinIndex, Caption, "Zugnummer:", "Move number:"},
    {"ButtonStellAbbrechen", kKeinIndex, Caption, "Abbrechen", "Cancel"},
    {"ButtonStellLeer", kKeinIndex, Caption, "Brett leeren", "Clear board"},
    {"Frame1", kKeinIndex, Caption, "Zugrecht", "Right to move"},
    {"Frame2", kKeinIndex, Caption, "Rochade", "Castling"},
    {"StellRadioWeiss", kKeinIndex, Caption, "Weiß", "White"},
    {"StellRadioSchwarz", kKeinIndex, Caption, "Schwarz", "Black"},
    {"ButtonStellLeer", kKeinIndex, ToolTip, "Entfernt alle Figuren vom Brett", "kills all pieces on the board"},
    {"StellTextEP", kKeinIndex, ToolTip, "Feld, auf das ein en-passant schlagender Bauer ziehen kann", "square, onto which an en passant capturing pawn can move"},
    {"StellText50", kKeinIndex, ToolTip, "Halbzüge seit dem letzten Bauern- oder Schlagzug", "halfmoves since the last capture or pawn move"},
    {"StellTextZugNr", kKeinIndex, ToolTip, "Zugnummer", "move number"},
    {"ButtonStellVerlauf", kKeinIndex, Caption, "Verlauf", "History"},
    {"ButtonStellVerlauf", kKeinIndex, ToolTip, "zeigt eine Liste bereits eingegebener Stellungen an", "shows a list of already entered positions"},

    // Painting; the tools' tooltips are numbered by the tools, and each
    // list's items by the values the panel reads back.
    {"ObfLabelBrettZeichnen", kKeinIndex, Caption, "Brett bemalen", "Paint the board"},
    {"ObfLabelPaintFarbe", kKeinIndex, Caption, "Farbe:", "Colour:"},
    {"ObfLabelPaintSchraffur", kKeinIndex, Caption, "Füllung:", "Fill:"},
    {"Frame5", kKeinIndex, Caption, "Text", "Text"},
    {"PaintCheckTextFett", kKeinIndex, Caption, "fett", "bold"},
    {"PaintTyp", 0, ToolTip, "alle Bemalungen von Feld entfernen", "remove all paintings from square"},
    {"PaintTyp", 1, ToolTip, "Linie zeichnen", "draw line"},
    {"PaintTyp", 2, ToolTip, "Linie mit Pfeil zeichnen", "draw line with arrow"},
    {"PaintTyp", 3, ToolTip, "Feld einfärben/schraffieren", "coulour/hatch square"},
    {"PaintTyp", 4, ToolTip, "Text auf Feld schreiben", "write text on square"},
    {"PaintTyp", 5, ToolTip, "Rahmen links", "frame left"},
    {"PaintTyp", 6, ToolTip, "Rahmen oben", "frame top"},
    {"PaintTyp", 7, ToolTip, "Rahmen unten", "frame bottom"},
    {"PaintTyp", 8, ToolTip, "Rahmen rechts", "frame right"},
    {"ButtonPaintFarbe", kKeinIndex, Caption, "Farbe...", "Colour..."},
    {"ButtonPaintKopieren", kKeinIndex, Caption, "Kopieren", "Copy"},
    {"ButtonPaintBildSpeichern", kKeinIndex, Caption, "Speichern...", "Save..."},
    {"ButtonPaintZurück", kKeinIndex, Caption, "Zurück", "Back"},
    {"PaintComboSchraffur", kKeinIndex, Liste, "flächig", "fill"},
    {"PaintComboSchraffur", kKeinIndex, Liste, "keiner", "none"},
    {"PaintComboSchraffur", kKeinIndex, Liste, "0°-Linien", "0° lines"},
    {"PaintComboSchraffur", kKeinIndex, Liste, "90°-Linien", "90° lines"},
    {"PaintComboSchraffur", kKeinIndex, Liste, "45°-Linien", "45° lines"},
    {"PaintComboSchraffur", kKeinIndex, Liste, "135°-Linien", "135° lines"},
    {"PaintComboTextRichtung", kKeinIndex, Liste, "links", "left"},
    {"PaintComboTextRichtung", kKeinIndex, Liste, "zentriert", "centered"},
    {"PaintComboTextRichtung", kKeinIndex, Liste, "rechts", "right"},

    // Tablebase analysis.
    {"ObfLabelTBAnalyse", kKeinIndex, Caption, "EGTB-Analyse", "EGTB analysis"},
    {"ObfLabelTBAMattMin", kKeinIndex, Caption, "... mind.", "... min."},
    {"ObfLabelTBAMattMax", kKeinIndex, Caption, "... max.", "... max."},
    {"Frame3", kKeinIndex, Caption, "Suchkriterien", "Search criteria"},
    {"Frame4", kKeinIndex, Caption, "Zugrecht", "Side to move"},
    {"TBARadioZugW", kKeinIndex, Caption, "Weiß", "White"},
    {"TBARadioZugS", kKeinIndex, Caption, "Schwarz", "Black"},
    {"TBARadioZugU", kKeinIndex, Caption, "undefiniert", "undefined"},
    {"TBARadioKritWGew", kKeinIndex, Caption, "Weiß gewinnt", "White wins"},
    {"TBARadioKritSGew", kKeinIndex, Caption, "Schwarz gewinnt", "Black wins"},
    {"TBARadioKritRemis", kKeinIndex, Caption, "Remis", "Draw"},
    {"TBARadioKritWMatt", kKeinIndex, Caption, "Weiß siegt in", "White wins in"},
    {"TBARadioKritSMatt", kKeinIndex, Caption, "Schwarz siegt in", "Black wins in"},
    {"TBARadioKritAnzugH", kKeinIndex, Caption, "Anzug ½ Pkt.", "on move ½ pnt"},
    {"TBARadioKritAnzugV", kKeinIndex, Caption, "Anzug  1 Pkt.", "on move  1 pnt"},
    {"TBARadioKritZugzwangH", kKeinIndex, Caption, "Zugzwang ½ Pkt.", "Zugzwang ½ pnt"},
    {"TBARadioKritZugzwangV", kKeinIndex, Caption, "Zugzwang  1 Pkt.", "Zugzwang  1 pnt"},
    {"TBARadioKritAlle", kKeinIndex, Caption, "alle Positionen", "all positions"},
    {"ButtonTBASuchmasken", kKeinIndex, Caption, "Suchmasken", "Search masks"},
    {"ButtonTBASuche", kKeinIndex, Caption, "Suche starten", "Start search"},
    {"ButtonTBAStatistik", kKeinIndex, Caption, "Statistik", "Statistics"},
    {"MarkTyp", 0, ToolTip, "ganzes Brett markieren", "mark the complete board"},
    {"MarkTyp", 1, ToolTip, "schwarze Felder markieren", "mark black squares"},
    {"MarkTyp", 2, ToolTip, "weiße Felder markieren", "mark white squares"},
    {"MarkTyp", 3, ToolTip, "einzelnes Feld markieren", "mark single square"},
    {"MarkTyp", 4, ToolTip, "Reihe markieren", "mark row"},
    {"MarkTyp", 5, ToolTip, "Linie markieren", "mark file"},
    {"MarkTyp", 6, ToolTip, "45°-Diagonale markieren", "mark 45° diagonal"},
    {"MarkTyp", 7, ToolTip, "135°-Diagonale markieren", "mark 135° diagonal"},
    {"ObfCheckTBAAuto", kKeinIndex, Caption, "Zugfolge autom.", "auto sequence"},
    {"ObfCheckTBAAuto", kKeinIndex, ToolTip, "berechnet nach jeder Änderung die beste Zugfolge", "calculates the best move sequence after every change"},
    {"ObfCheckTBAPfad", kKeinIndex, Caption, "Figurenpfade", "piece paths"},
    {"ObfCheckTBAPfad", kKeinIndex, ToolTip, "zeigt den Weg einer Figur in der besten Zugfolge, wenn die Maus auf ihr steht", "shows the path of a piece in the best move sequence when the mouse rests on it"},
    {"ButtonTBASpezielles", kKeinIndex, Caption, "Spezielles...", "Special..."},
    {"ButtonTBAErgebnisverwaltung", kKeinIndex, Caption, "Ergebnisse", "Results"},
    {"ButtonTBAPosR", kKeinIndex, ToolTip, "zeigt vorherige EGTB-Analyse-Ergebnisposition (PgUp)", "shows previous EGTB analysis result position (PgUp)"},
    {"ButtonTBAPosV", kKeinIndex, ToolTip, "zeigt nachfolgende EGTB-Analyse-Ergebnisposition (PgDn)", "shows next EGTB analysis result position (PgDn)"},
    {"ButtonTBAPosG", kKeinIndex, ToolTip, "zeigt die Ergebnisposition mit der eingegebenen Nummer", "shows the result position of the number entered"},
    {"ButtonTBAStatistik", kKeinIndex, ToolTip, "Statistik anzeigen (Strg+S)", "shows statistics  (Ctrl+S)"},
    {"ButtonTBASuche", kKeinIndex, ToolTip, "Suchprozess starten (F3)", "start search process (F3)"},
    {"ButtonTBASuchmasken", kKeinIndex, ToolTip, "die letzten Suchmasken zurückholen oder die Suchmaske zurücksetzen", "recall the last search masks or reset the search mask"},
    {"ButtonTBASpezielles", kKeinIndex, ToolTip, "spezielle Einstellungen zur TB-Analyse (Strg+X)", "special options for the EGTB analysis (Ctrl+X)"},
    {"ButtonTBAErgebnisverwaltung", kKeinIndex, ToolTip, "Ergebnisse speichern oder laden", "save or load results"},
};

// Texts of the design that no language changes: menu entries without a
// row, and the faces of the buttons and boxes that carry a symbol.
const Beschriftung kOberflaecheEntwurf[] = {
    {"MenüTestsNotationInZwischenablage", kKeinIndex, Caption, "Notation in Zwischenablage", nullptr},
    {"MenüTestsZugzwangAlle", kKeinIndex, Caption, "Alle Zugzwangstellungen", nullptr},
    {"MenüTestsFunktionEGTB", kKeinIndex, Caption, "EGTB-Funktionsüberprüfung", nullptr},
    {"MenüTestsZuggenEGTB", kKeinIndex, Caption, "EGTB-Zuggeneratortest", nullptr},
    {"MenüTestsEGTBSpezDBGenerFenster", kKeinIndex, Caption, "EGTB-Spezialdatenbank Generierungsfenster", nullptr},
    {"MenüTestsMD5Kollektor", kKeinIndex, Caption, "MD5-Kollektor", nullptr},
    {"MenüTestsMD5Dateisumme", kKeinIndex, Caption, "MD5-Dateisumme", nullptr},
    {"MenüTestsRFEP", kKeinIndex, Caption, "RFEP menu", nullptr},
    {"MenüTestsPGNStatistik", kKeinIndex, Caption, "PGN-Statistik", nullptr},
    {"MenüTestsEGTBMultiMetrik1", kKeinIndex, Caption, "EGTB-Multi-Metrik-Suche 1", nullptr},
    {"MenüTestsEGTBMultiMetrik2", kKeinIndex, Caption, "EGTB-Multi-Metrik-Suche 2", nullptr},
    {"MenüTestsTBSGen", kKeinIndex, Caption, "TBS...", nullptr},
    {"MenüTestsRFEPMatrixDepths", kKeinIndex, Caption, "RFEP-Matrix: Erwartete Tiefe", nullptr},
    {"MenüTestsEGTBProbeReport", kKeinIndex, Caption, "EGTB Probe Report", nullptr},
    {"ButtonStellOk", kKeinIndex, Caption, "Ok", nullptr},
    {"ButtonZugEingabe", kKeinIndex, Caption, "Ok", nullptr},
    {"ButtonBrettZurück", kKeinIndex, Caption, "◀", nullptr},
    {"ButtonBrettVorwärts", kKeinIndex, Caption, "▶", nullptr},
    {"ButtonBrettBerechnen", kKeinIndex, Caption, "⚙", nullptr},
    {"ButtonBrettDrehen", kKeinIndex, Caption, "↻", nullptr},
    {"ButtonBrettEditieren", kKeinIndex, Caption, "✎", nullptr},
    {"ButtonBrettTB", kKeinIndex, Caption, "TB", nullptr},
    {"ButtonBrettZeichnen", kKeinIndex, Caption, "✏", nullptr},
    {"StellCheckRochWL", kKeinIndex, Caption, "♔ 0-0-0", nullptr},
    {"StellCheckRochWR", kKeinIndex, Caption, "♔ 0-0", nullptr},
    {"StellCheckRochSL", kKeinIndex, Caption, "♚ 0-0-0", nullptr},
    {"StellCheckRochSR", kKeinIndex, Caption, "♚ 0-0", nullptr},
    {"ButtonTBAVerbergen", kKeinIndex, Caption, "«", nullptr},
    {"ButtonTBAPosR", kKeinIndex, Caption, "◀", nullptr},
    {"ButtonTBAPosV", kKeinIndex, Caption, "▶", nullptr},
    {"ButtonTBAPosG", kKeinIndex, Caption, "#", nullptr},
};
// clang-format on

}  // namespace

// Hands out the main window's set. The array has static storage at namespace scope, so its rows
// stay valid after the call returns. Rows with a number address one element of a control array.
// The NAG entries use 0 to 6 and then 8, with no row for 7. PaintTyp uses 0 to 8, one per painting
// tool, and MarkTyp uses 0 to 7. These numbers are written out in each row and are not derived
// from row order. A new tool or NAG entry therefore needs a row carrying its own number.
Beschriftungstabelle TabelleOberflaeche() { return kOberflaeche; }

// The design set fills only the German slot of each row and leaves the English slot nullptr.
// Several names here also occur in kOberflaeche: ButtonBrettBerechnen, ButtonTBAPosG,
// ButtonTBAPosR and others. Here they get their Caption (a symbol such as ⚙, ◀ or #), and there
// their ToolTip. That split must hold. A translated Caption row for such a button in kOberflaeche
// would put two rows of two sets on the same property. The menu entries of the test menu that
// appear here have no row in kOberflaeche at all.
Beschriftungstabelle TabelleOberflaecheEntwurf() { return kOberflaecheEntwurf; }

}  // namespace galdrik::Sprache
