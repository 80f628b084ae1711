// The settings dialog's caption set: its title, the labels, frames, buttons
// and boxes of the six tabs, the tool tips of the size and path fields and,
// last, the captions of the six tabs.
#include "captions/optionen_beschriftung.h"

#include <QApplication>
#include <QWidget>

#include "shell/sprache.h"

namespace galdrik::Sprache {

namespace {

// Same short aliases as in the main window's set. Rows here use three index forms. kKeinIndex
// marks single controls. kAlleElemente marks the path check boxes and path text fields, which
// exist as arrays. The numbers 0 to 5 mark the tab captions.
constexpr Eigenschaft Caption = Eigenschaft::Caption;
// ToolTip rows here belong only to text fields: hash index bits and entries per index, the two
// path fields and the two cache fields. Each of the last two pairs repeats the same text in both
// rows, so a wording change must be made twice.
constexpr Eigenschaft ToolTip = Eigenschaft::ToolTipText;
// Tab rows caption the tabs of SSTab1, each carrying the number of the tab it names. Tab 0 is
// "Allgemein"/"General" and tab 5 is "Endspiel-Analyse"/"Endgame analysis". They come last in the
// table. A seventh tab would need a seventh row with index 6.
constexpr Eigenschaft Tab = Eigenschaft::Registerkarte;

// clang-format off
const Beschriftung kOptionen[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Einstellungen", "Galdrik - Options"},
    {"OptLabelTitel", kKeinIndex, Caption, "Einstellungen für Spiel, Suche und Endspieldatenbanken", "Settings of play, search and endgame databases"},
    {"OptLabelSpielstufeHZ", kKeinIndex, Caption, "HZ", "ply"},
    {"OptLabelSpielstufeZeit1", kKeinIndex, Caption, "minimale Zeit:", "minimal time:"},
    {"OptLabelSpielstufeZeit2", kKeinIndex, Caption, "sec", "sec"},
    {"OptLabelSpielstufeZeit3", kKeinIndex, Caption, "maximale Zeit:", "maximal time:"},
    {"OptLabelSpielstufeZeit4", kKeinIndex, Caption, "sec", "sec"},
    {"OptLabelHashIndex", kKeinIndex, Caption, "Index-Bit-Anzahl", "Number of index bits"},
    {"OptLabelHashEntrys", kKeinIndex, Caption, "Einträge pro Index", "Entries per index"},
    {"OptLabelHashSize", kKeinIndex, Caption, "Hash-Größe", "Hash size"},
    {"OptLabelGegenInfo", kKeinIndex, Caption, "Der Gegenfeld-Algorithmus bestimmt in Bauernendspielen die korrespondierenden Felder der Könige.", "In pawn endings the co-ordinate squares algorithm finds the corresponding squares of the kings."},
    {"OptLabelGegenHashSys1", kKeinIndex, Caption, "Spezial-Hash für Gegenfeldsysteme:", "special hash for co-ordinated squares:"},
    {"OptLabelGegenHashSys2", kKeinIndex, Caption, "Systeme", "systems"},
    {"OptLabelGegenHashSize", kKeinIndex, Caption, "berechneter Speicherverbrauch:", "calculated memory usage:"},
    {"OptFrameAnsicht", kKeinIndex, Caption, "Ansicht", "View"},
    {"OptFrameHash", kKeinIndex, Caption, "Hash-Tabelle", "Hash table"},
    {"OptFrameGegenfeld", kKeinIndex, Caption, "Anwendung des Gegenfeld-Algorithmus", "Use of the co-ordinate squares algorithm"},
    {"ButtonOk", kKeinIndex, Caption, "OK", "OK"},
    {"ButtonAbbrechen", kKeinIndex, Caption, "Abbrechen", "Cancel"},
    {"ButtonBookChange", kKeinIndex, Caption, "Buch wählen...", "Choose Book..."},
    {"ButtonHashKeyGen", kKeinIndex, Caption, "HashCode-Keys erzeugen...", "Generate HashCode Keys..."},
    {"ButtonBookGen", kKeinIndex, Caption, "Buch kompilieren...", "Compile Book..."},
    {"OptCheckAutoAntw", kKeinIndex, Caption, "Engine antwortet automatisch", "Engine replies automatically"},
    {"OptCheckAnsichtBrett", kKeinIndex, Caption, "Schachbrett", "Chess board"},
    {"OptCheckAnsichtNotat", kKeinIndex, Caption, "Partienotation", "Game notation"},
    {"OptCheckAnsichtEngin", kKeinIndex, Caption, "Schachmotor-Ausgabe", "Chess engine output"},
    {"OptRadioSuchTiefe", kKeinIndex, Caption, "festgelegte Suchtiefe (max. 64 Halbzüge):", "fixed search depth (max. 64 Halfmoves):"},
    {"OptRadioSuchZeit", kKeinIndex, Caption, "festgelegte Suchzeit pro Zug (max. 3600 sec):", "fixed search time per move (max. 3600 sec):"},
    {"OptCheckBuch", kKeinIndex, Caption, "Eröffnungsbuch benutzen", "Use Opening Book"},
    {"OptCheckBuchZufall", kKeinIndex, Caption, "Buchzüge zufällig wählen", "Choose book moves at random"},
    {"OptCheckNullzug", kKeinIndex, Caption, "Nullzug-Suche", "Null move search"},
    {"OptCheckFutilQ", kKeinIndex, Caption, "Futility-Pruning in der Ruhesuche", "Futility pruning in the quiescence search"},
    {"OptCheckExtension", kKeinIndex, Caption, "Sucherweiterungen", "Search extensions"},
    {"OptCheckHashtab", kKeinIndex, Caption, "Hash-Tabelle benutzen", "Use Hash table"},
    {"OptTextHashIndex", kKeinIndex, ToolTip, "sinnvolle Werte zwischen 16 und 24; Die Hashgröße sollte nicht mehr als die Hälfte des installierten RAM betragen.", "convenient values between 16 and 24; The Hash size shouldn't be bigger than the half of installed RAM."},
    {"OptTextHashEntrys", kKeinIndex, ToolTip, "sinnvolle Werte zwischen 2 und 5; empfohlener Wert: 3", "convenient values between 2 and 5; recommended value: 3"},
    {"OptRadioGegenfeldNie", kKeinIndex, Caption, "nie", "never"},
    {"OptRadioGegenfeldVoll", kKeinIndex, Caption, "bei vollständig blockierten Bauern (nur Königszüge)", "when Pawns completely blocked (only King moves)"},
    {"OptRadioGegenfeldTeil", kKeinIndex, Caption, "bei teilweise blockierten Bauern (Durchbruch möglich)", "when Pawns partially blocked (break through possible)"},
    {"OptRadioGegenfeldImmer", kKeinIndex, Caption, "immer (nicht empfehlenswert!!)", "always (not recommended!!)"},
    {"OptLabelEGTBCache1", kKeinIndex, Caption, "EGTB-Cache-Größe 1:", "EGTB cache size 1:"},
    {"OptLabelEGTBCache2", kKeinIndex, Caption, "EGTB-Cache-Größe 2:", "EGTB cache size 2:"},
    {"OptLabelEGTBInfo1", kKeinIndex, Caption, "Galdrik kann die Endspieldatenbanken (EGTB) von Eugene Nalimov mit 3 bis 6 Steinen nutzen, um solche Endspiele perfekt zu spielen. Außerdem bietet es umfangreiche Analysen dieser Endspiele.", "Galdrik can use the endgame tablebases (EGTB) of 3 to 6 men by Eugene Nalimov to play such endgames perfectly. Moreover it offers extensive analyses of these endgames."},
    {"OptLabelEGTBInfo2", kKeinIndex, Caption, "Die Cache-Größe 1 wird während der Suche verwendet, Cache-Größe 2 nur während der Datenbank-Analyse. Während dieser Analyse wird der Hash entladen, sodass die Cache-Größe 2 problemlos größer gemacht werden kann.", "The Cache size 1 is used during search, Cache size 2 only for database analysis. During this analysis the hash is being unloaded, so the Cache size 2 can be made bigger without problems."},
    {"OptCheckEGTBPfad1", kAlleElemente, Caption, "EGTB-Pfad 1:", "EGTB path 1:"},
    {"OptCheckEGTBPfad2", kAlleElemente, Caption, "EGTB-Pfad 2:", "EGTB path 2:"},
    {"OptTextEGTBPfad1", kAlleElemente, ToolTip, "bei mehreren Verzeichnissen Semikola zur Abtrennung verwenden", "use semicolons to separate several directories"},
    {"OptTextEGTBPfad2", kAlleElemente, ToolTip, "bei mehreren Verzeichnissen Semikola zur Abtrennung verwenden", "use semicolons to separate several directories"},
    {"OptCheckEGTBSuche", kKeinIndex, Caption, "Endspieldatenbanken in der Suche verwenden", "Use endgame databases in the search"},
    {"OptCheckEGTBStartAuto", kKeinIndex, Caption, "beim Programmstart im EGTB-Modus beginnen", "Start the program in EGTB mode"},
    {"OptTextEGTBCache1", kKeinIndex, ToolTip, "Cache-Größe unter Angabe der Maßeinheit (KB, MB, GB)", "Cache size with indication of measurement (KB, MB, GB)"},
    {"OptTextEGTBCache2", kKeinIndex, ToolTip, "Cache-Größe unter Angabe der Maßeinheit (KB, MB, GB)", "Cache size with indication of measurement (KB, MB, GB)"},
    {"OptFrameEGTBZugVar", kKeinIndex, Caption, "Variantenberücksichtigung in der Zugfolge", "Consideration of variants in the move sequence"},
    {"OptLabelEGTBVarInfo", kKeinIndex, Caption, "d = kritische Matteinbuße; x = optimale Mattdistanz", "d = crucial mate loss; x = optimal mate distance"},
    {"OptLabelEGTBVarMin", kKeinIndex, Caption, "min = ", "min = "},
    {"OptLabelEGTBVarMax", kKeinIndex, Caption, "max = ", "max = "},
    {"OptLabelEGTBVarA", kKeinIndex, Caption, "a = ", "a = "},
    {"OptLabelEGTBVarB", kKeinIndex, Caption, "b = ", "b = "},
    {"OptCheckEGTBZugOptZeigen", kKeinIndex, Caption, "optimale Züge anzeigen", "show optimal moves"},
    {"OptCheckEGTBStatAuto", kKeinIndex, Caption, "Statistik nach der Analyse automatisch anzeigen", "show the statistics after the analysis automatically"},
    {"OptCheckEGTBPattfallen", kKeinIndex, Caption, "Pattfallen berücksichtigen", "consider stalemate traps"},
    {"OptLabelEGTBPrimMetrik", kKeinIndex, Caption, "primäre Metrik", "primary metric"},
    {"OptCheckEGTBQuickUpd", kKeinIndex, Caption, "sofortiges Varianten-Update", "immediate line update"},
    {"SSTab1", 0, Tab, "Allgemein", "General"},
    {"SSTab1", 1, Tab, "Spielstufe", "Play level"},
    {"SSTab1", 2, Tab, "Engine-Details", "Engine details"},
    {"SSTab1", 3, Tab, "Gegenfeld-Algorithmus", "Co-ordinate squares algo"},
    {"SSTab1", 4, Tab, "Endspieldatenbank", "Endgame database"},
    {"SSTab1", 5, Tab, "Endspiel-Analyse", "Endgame analysis"},
};
// clang-format on

}  // namespace

// Returns the whole set, the same array BeschriftungOptionen applies below. Its static storage
// keeps the returned table valid after the call.
Beschriftungstabelle TabelleOptionen() { return kOptionen; }

// Finds the dialog by object name among the application's windows rather than through a pointer.
// It only acts once the dialog exists, is a window and has its object name set. With no such
// window it does nothing. With several windows of that name it captions each of them. The texts
// are chosen by SprachCode as it stands at the moment of the call.
void BeschriftungOptionen() {
  // topLevelWidgets returns a list taken at call time, so captioning a window inside the loop does
  // not change what is iterated.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // The QLatin1String comparison is exact and case-sensitive, so a window named "optionen" or
    // "Optionen2" is skipped. The loop does not stop at the first match.
    if (w->objectName() == QLatin1String("Optionen")) Beschriften(*w, kOptionen, SprachCode);
  }
}

}  // namespace galdrik::Sprache
