// Filling the message tables of both languages and handing the engine its
// labels.
#include "shell/sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <utility>

#include "shell/enginecomm.h"

namespace galdrik::Sprache {

// The variables, in the order of the header.
std::array<QString, 13> FigurName;
// Each of these strings gets its text only from its row in kTexte, through tabellenFuellen. A
// variable listed here without a row there keeps the empty string it was constructed with. All of
// them are defined above deutschVorab in this same file, and variables in one translation unit are
// initialized in the order they are defined. So they already exist when deutschVorab fills them
// with German during static initialization.
QString SprachCode, ProgTitel, FehlerTitel, FigurBuchstaben, FarbBuchstaben, MsgFehlerMMX,
    MsgFehlerSuchVar, MsgFehlerHashKeys, MsgFehlerHashAlloc, MsgFehlerBuch, MsgFehlerBitbase,
    MsgFehlerSync, MsgFehlerEGTB, MsgEGTBDateiFehler, MsgEGTBDateienFehler, MsgFehlerPGNSpeichern,
    MsgBuchNeustart, MsgFehlerBuchWahl, MsgBuchKompilieren, MsgBuchKompiliertOk,
    MsgFehlerBuchKompilieren, MsgHashKeysErzeugen, MsgHashKeysOk, MsgFehlerHashKeysErzeugen,
    FilterBuchBk2, TitelBuchWahl, FilterBuchBk1, TitelBuchKompilieren, FilterBuchBk2Ziel,
    TitelBuchZiel, FilterKey, TitelHashKeysSpeichern, MsgFehlerOptionen, FilterEPD, TitelEPDTest,
    MsgFehlerEPDOeffnen, MsgFehlerEPDInterpret, FilterLog, TitelLogSpeichern, MsgFehlerLogSpeichern,
    MsgEPDTestAbbrechen, TxtBis, TxtSekProPosition, TxtWeissMatt, TxtSchwarzMatt, TxtRemis,
    TxtMittelWeissMatt, TxtMittelSchwarzMatt, TxtUmwDame, TxtUmwTurm, TxtUmwLaeufer, TxtUmwSpringer,
    FilterSTT, TitelSTTSpeichern, MsgFehlerSTTSpeichern, FilterSTTLaden, TitelSTTOeffnen,
    MsgFehlerSTTOeffnen, MsgFehlerSTTWahl, MsgSTTBelegt, MsgFehlerDiagramm, TxtSteinBuchstaben,
    TxtDatei, TxtDateien, TxtFarbSymmetrisch, TxtWeissKlammer, TxtSchwarzKlammer, TxtTBInstalliert,
    TxtTBFehlt, TxtTBInteger, TxtTBFehlerhaft, TxtTBUnklar, MsgFehlerEGTBListe, MsgFehlerMD5Datei,
    FilterEMD, TitelEGTBDatei, MsgZuordnungFehlt, TxtZuordnung, MsgFehlerZuordnung,
    MsgZuVieleStellungen, MsgFehlerSpezDBLaden, FilterTBX, TitelSpezDBOeffnen, MsgKeineUmwandlung,
    MsgFehlerSpezDBInit, MsgFehlerSpezDBSchritt2, FilterTBXZiel, TitelSpezDBZiel,
    MsgStellungIllegal, MsgFehlerProgrammLaden, MsgFehlerDateiOeffnenErstellen,
    MsgFehlerDateiOeffnen, MsgFehlerPartieLesen, TxtStatusRemis, TxtWeissIstMatt, TxtSchwarzIstMatt,
    TxtEinZug, TxtMoeglicheZuege, TxtEngineAusgabe, TxtDatenbankAusgabe, FilterPGNSpeichern,
    TitelPartieSpeichern, FilterPGNOeffnen, TitelPGNOeffnen, TxtStatischeBewertung, TxtSuche,
    TxtSuchKopf, MsgFehlerEPDSpeichern, FilterEPDPosition, TitelPositionSpeichern,
    MsgFehlerBildSpeichern, FilterBMP, TitelBildSpeichern, TitelSpeedEval, TitelSpeedMovegen,
    MsgFenographOk, MsgFehlerFenograph, FilterFEN, TitelFENWahl, FilterDat, TitelStatistikSpeichern,
    MsgKeineTBPosition, MsgKeineEGTB, MsgEGTBCacheMinimal, MsgEGTBCacheFehler,
    MsgFehlerTBAnaSpeicher, MsgFehlerTBAnaStart, TxtPosition, TxtVon, MsgTBAnaFertig,
    MsgTBAnaAbgebrochen, MsgFehlerTBAna, TxtSucheStarten, TxtSucheStoppen, MsgTBAnaStoppen,
    TxtSteinAufFeld, TxtKeinBrettbereich, TxtFENEingabe, TxtTBAnaLaeuft, TxtZeitPrognose,
    TxtEGTBZugriffe, TxtGefundeneStellungen, TxtPositionNr, TxtSelfPlayZuege,
    MsgFehlerSelfPlayKonfig, MsgSelfPlayOk, MsgFehlerSelfPlay, TxtDatei1Quelle, TxtDatei2Ziel,
    TxtDateinamePfad, MsgMatrixOk, MsgFehlerMatrix, MsgNichtTBModus1, MsgNichtTBModus2,
    TxtIterationLaeuft, TxtTiefe, TxtIteriere, TxtIterationenFertig, TxtSpezDBGeneriert1,
    TxtSpezDBGeneriert2, TxtZugfolgeTiefe, TxtPly, TxtKommentar, MsgZugLoeschen, TxtInfo,
    MsgFehlerBibliothek, MsgFehlerExport, MsgHashStandard, MsgKeineHashtabelle,
    MsgPartieTeilweiseGelesen, MsgDateiErstellen, MsgDateiFehlt, MsgEinstellungenNichtGespeichert,
    MsgPfadZuLang;
// Filled by its own MELDUNG row further down, like the variables above. It is declared apart from
// the big list, but tabellenFuellen treats it the same way: its row sets it for whichever language
// is chosen.
QString MsgSpeedZeitZuKurz;
// MsgEGTBCacheUngueltig holds a '%1' for the cache size the user entered, so a caller must fill it
// with arg() before showing it. The other three are complete sentences as they stand.
QString MsgOptionenJobLaeuft, MsgHashGroesseUngueltig, MsgFehlerHashAllocAlt, MsgEGTBCacheUngueltig;
// These messages carry placeholders: the range message takes the parameter name and its lower and
// upper bounds as %1, %2 and %3. The data and games messages take a file name as %1. The matrix
// message takes only the upper bound, because the lower bound 2 is written into the text.
QString MsgRFEPParameterBereich, MsgRFEPParameterPositiv, MsgFehlerRFEPModell, MsgFehlerRFEPDaten,
    MsgFehlerRFEPPartien, MsgMatrixGroesseUngueltig, MsgTBSKlasseUnbekannt;
// Takes the rejected square text as '%1'. The row's text names a1 to h8 and '?' as the accepted
// inputs.
QString MsgKeinFeld;
// Both take a file name as '%1'. MsgBildErsetzen is a yes/no question, and MsgBildEndung ends by
// saying that nothing was saved.
QString MsgBildEndung, MsgBildErsetzen;
// TxtGespeichertVon is the pattern that GespeichertText fills with the two counts, stored first
// and found second. TxtUntersucht is a bare label that ends in a colon.
QString TxtGespeichertVon, TxtUntersucht;
// Four unit words, filled by the hand-written rows "TxtEinheit(0)" to "TxtEinheit(3)". The MELDUNG
// macro turns only a plain name into its text, so array elements need those rows to be written out
// in full. The German abbreviations and the English letters are kept at the same index.
std::array<QString, 4> TxtEinheit;
// Texts of the tablebase analysis. Several take a count, a table and a reason as %1 to %3; for
// example, TxtTBUnbekanntGrund has the reason first, then the table, then the count. The
// TxtTBGrund strings are short reasons that read as the text placed into such a slot.
QString MsgFehlerTBAnaZugriffe, MsgFehlerTBAnaTabelle, TxtTBUnbekanntGrund, TxtTBGrundKeineTabelle,
    TxtTBGrundKeineSeite, TxtTBGrundFehlerhaft, TxtTBGrundMetrik, TxtTBWiderspruch,
    TxtTBWiderspruchOhneTabelle, TxtDTXWiderspruch;
// A single sentence with no placeholder. Its row lists the kinds of running job that block the
// action.
QString MsgJobLaeuft;
// TxtTBAnaGestoppt takes a position count and a per-mille value. TxtTBAnaUnvollstaendig takes a
// failure count and a table. MsgMD5EigeneListe takes the list's path. TxtEGTBDateienGenannt and
// TxtUndWeitere build a list of named files followed by a remainder count.
QString TxtTBAnaGestoppt, TxtTBAnaUnvollstaendig, MsgTBAnaSpeichernLaeuft, MsgTBAnaKlasseAnders,
    MsgMD5EigeneListe, TxtEGTBDateienGenannt, TxtUndWeitere, TxtFehlzugriffeBisher;
// Validation texts for FEN, EPD and statistic files. Each Msg string holds a '%1' slot for a
// reason, and the Txt fragments are worded to stand in that slot. For example, MsgFENUngueltig
// with TxtFENZuLang reads "The FEN was not taken: it is longer than 255 characters. …". Some
// fragments take their own arguments, such as a rank number or a character.
QString MsgFENUngueltig, TxtFENZuLang, TxtFENAllgemein, TxtFENKeinText, TxtFENZuKurz, TxtFENZeichen,
    TxtFENReihenlaenge, TxtFENReihenzahl, TxtFENSeiteFehlt, TxtFENRochadeFehlt,
    TxtFENEnPassantFehlt, TxtFENSeite, TxtFENRochade, TxtFENEnPassant, TxtFENHalbzuege,
    TxtFENZugnummer, TxtFENUeberzaehlig, TxtFENBauer, TxtFENMaterialWeiss, TxtFENMaterialSchwarz,
    TxtFENKeinKoenigWeiss, TxtFENKeinKoenigSchwarz, TxtFENZweiKoenigeWeiss,
    TxtFENZweiKoenigeSchwarz, TxtFENKoenigeNah, TxtFENSchachWeiss, TxtFENSchachSchwarz,
    TxtEPDNichtsDanach, TxtEPDZug, TxtEPDMattTiefe, TxtEPDUnlesbar, TxtEPDStellung,
    MsgPGNDateiVeraendert, MsgSTTUngueltig, MsgSTTLimitUngueltig, MsgSTTOrdnerFehlt, MsgSTTNameLeer,
    MsgSTTIstOrdner, TxtSTTZuKurz, TxtSTTLaenge, TxtSTTStellung, TxtSTTMaske, TxtSTTKlasse,
    TxtSTTEintrag, TxtSTTExtrem, TxtSTTZaehler;
// A prompt with no placeholder. It is filled like any other row.
QString TxtEPDVervollstaendigen;
// PGN and move-entry texts. MsgPGNNichtGeoeffnet takes a file name and a reason (%1, %2), which
// the TxtPGN fragments fill. TxtZugNichtGespielt takes the move and a reason, which the TxtZug
// fragments fill. MsgZugnummerUngueltig writes its range of 1 to 2999 into the text itself.
QString MsgPGNNichtGeoeffnet, TxtPGNKeinePartie, TxtPGNTagZeile, TxtPGNUnlesbar, TxtPartieNummer,
    TxtZugNichtGespielt, TxtZugUnlesbar, TxtZugAndereSprache, TxtZugMehrdeutig, TxtZugKeinZug,
    TxtZugImSchach, MsgSuchZeitNegativ, MsgSuchZeitBereich, MsgZugnummerUngueltig,
    MsgStellungIllegalGrund;

namespace {

// Selects the column of every table. text() and tabellenFuellen take the German column only for
// Deutsch and the English column otherwise, so any value other than Deutsch reads as English.
enum class Sprachen { Deutsch, Englisch };

// A German/English pair with no target variable. It is used for the label tables that go to the
// engine instead of into QString variables.
struct Bezeichnung {
  // Handed to the engine by text() as the same pointer, with no conversion to QString on this
  // side.
  const char* deutsch;
  // The English counterpart, passed on the same way. Rows whose two columns are the same still
  // need both filled, or the engine would get a null pointer in that language.
  const char* englisch;
};

// The variable's own name beside it, so a row can never name one variable
// and fill another.
#define MELDUNG(variable, deutsch, englisch) \
  { #variable, &variable, deutsch, englisch }

// clang-format off
const Meldungstext kTexte[] = {
    MELDUNG(SprachCode, "Dt", "En"),
    MELDUNG(ProgTitel, "Galdrik", "Galdrik"),
    MELDUNG(FehlerTitel, "Galdrik - Fehler", "Galdrik - error"),
    {"FigurName(0)", &FigurName[0], "schwarzer König", "black king"},
    {"FigurName(1)", &FigurName[1], "schwarze Dame", "black queen"},
    {"FigurName(2)", &FigurName[2], "schwarzer Turm", "black rook"},
    {"FigurName(3)", &FigurName[3], "schwarzer Läufer", "black bishop"},
    {"FigurName(4)", &FigurName[4], "schwarzer Springer", "black knight"},
    {"FigurName(5)", &FigurName[5], "schwarzer Bauer", "black pawn"},
    {"FigurName(6)", &FigurName[6], "nichts", "nothing"},
    {"FigurName(7)", &FigurName[7], "weißer Bauer", "white pawn"},
    {"FigurName(8)", &FigurName[8], "weißer Springer", "white knight"},
    {"FigurName(9)", &FigurName[9], "weißer Läufer", "white bishop"},
    {"FigurName(10)", &FigurName[10], "weißer Turm", "white rook"},
    {"FigurName(11)", &FigurName[11], "weiße Dame", "white queen"},
    {"FigurName(12)", &FigurName[12], "weißer König", "white king"},
    MELDUNG(FigurBuchstaben, "BSLTDK", "PNBRQK"),
    MELDUNG(FarbBuchstaben, "ws", "wb"),
    MELDUNG(MsgFehlerMMX,
            "Fehler! Auf diesem System werden keine MMX-Befehle unterstützt. Das Programm kann nicht ausgeführt werden.",
            "Error! This system doesn't support MMX instructions. The program cannot run."),
    MELDUNG(MsgFehlerSuchVar,
            "Fehler! Beim Initialisieren der Suchvariablen ist ein Fehler aufgetreten. Das Programm wird beendet.",
            "Error! While initalizing the search variables, an error occured. The program will be terminated."),
    MELDUNG(MsgFehlerHashKeys,
            "Fehler! Beim Einlesen der HashCode-Keys ist ein Fehler aufgetreten. Das Programm wird beendet.",
            "Error! While reading the HashCode Keys, an error occured. The program will be terminated."),
    MELDUNG(MsgFehlerHashAlloc,
            "Fehler! Beim Allokieren des Hashs ist ein Fehler aufgetreten. Das Programm wird beendet.",
            "Error! While allocating the Hash Tables, an error occured. The program will be terminated."),
    MELDUNG(MsgFehlerBuch,
            "Fehler! Beim Laden des Eröffnungsbuches ist ein Fehler aufgetreten. Das Programm wird beendet.",
            "Error! While loading the Opening Book, an error occured. The program will be terminated."),
    MELDUNG(MsgFehlerBitbase,
            "Fehler! Beim Generieren der Bitbases ist ein Fehler aufgetreten. Das Programm wird beendet.",
            "Error! While generating the Bitbase, an error occured. The program will be terminated."),
    MELDUNG(MsgFehlerSync,
            "Fehler! Die Synchronisation von GUI und Engine ist fehlgeschlagen.",
            "Error! The synchronisation of GUI and engine failed."),
    MELDUNG(MsgFehlerEGTB, "Fehler beim Einlesen der EGTB: ", "Error reading the EGTB: "),
    MELDUNG(MsgEGTBDateiFehler,
            " Datei ist fehlerhaft. Für genauere Informationen lesen Sie bitte die Datei 'Log.txt'.",
            " file is corrupt. For detailed information please read the file 'Log.txt'."),
    MELDUNG(MsgEGTBDateienFehler,
            " Dateien sind fehlerhaft. Für genauere Informationen lesen Sie bitte die Datei 'Log.txt'.",
            " files are corrupt. For detailed information please read the file 'Log.txt'."),
    MELDUNG(MsgFehlerPGNSpeichern,
            "Fehler! Beim Speichern der PGN-Datei ist ein Fehler aufgetreten.",
            "Error! While saving the PGN file, an error occured."),
    MELDUNG(MsgBuchNeustart,
            "Zur Nutzung des neuen Eröffnungsbuches muss das Programm neu gestartet werden.",
            "To use the new Opening Book, you must restart the program."),
    MELDUNG(MsgFehlerBuchWahl,
            "Fehler! Beim Auswählen des Eröffnungsbuches ist ein Fehler aufgetreten.",
            "Error! While selecting the Opening Book, an error occured."),
    MELDUNG(MsgBuchKompilieren,
            "Die Kompilierung des Eröffnungsbuches kann mehrere Minuten dauern. Zu Fehlermeldungen bezügl. illegaler Züge u.Ä. sehen Sie bitte die Datei 'BookLog.Txt' ein. Fortsetzen?",
            "The compilation of the Opening Book may take several minutes. Look at 'BookLog.Txt' to discover error messages concerning illegal moves etc. Continue?"),
    MELDUNG(MsgBuchKompiliertOk,
            "Das Eröffnungsbuch wurde erfolgreich generiert. Zur Nutzung des neuen Eröffnungsbuches muss das Programm neu gestartet werden.",
            "The compilation of the Opening Book was successful. To use the new Opening Book, you must restart the program."),
    MELDUNG(MsgFehlerBuchKompilieren,
            "Fehler! Beim Kompilieren/Speichern des Eröffnungsbuches ist ein Fehler aufgetreten.",
            "Error! While compiling/saving the Opening Book, an error occured."),
    MELDUNG(MsgHashKeysErzeugen,
            "Die HashCode-Keys werden benötigt, um die Hashkeys zu generieren. Falls sie neu erstellt werden, muss auch das Eröffnungsbuch neu kompiliert werden. Fortsetzen? Der Vorgang kann mehrere Sekunden dauern.",
            "The HashCode Keys are necessary to generate the Hash Keys. If you generate them again, you must also recompile the Opening Book. Continue? The process may take several secondes."),
    MELDUNG(MsgHashKeysOk,
            "Die HashCode-Keys wurden erfolgreich generiert. Das Eröffnungsbuch muss neu kompiliert werden.",
            "The generation of the HashCode Keys was successful. You must recompile the Opening Book."),
    MELDUNG(MsgFehlerHashKeysErzeugen,
            "Fehler! Beim Erzeugen/Speichern der HashCode-Keys ist ein Fehler aufgetreten.",
            "Error! While generating/saving the HashCode Keys, an error occured."),
    MELDUNG(FilterBuchBk2,
            "kompilierte Buch-Dateien (*.bk2)|*.bk2",
            "compiled Book files (*.bk2)|*.bk2"),
    MELDUNG(TitelBuchWahl, "Galdrik - Buch auswählen", "Galdrik - choose Book"),
    MELDUNG(FilterBuchBk1,
            "unkompilierte Buch-Dateien (*.bk1)|*.bk1",
            "uncompiled Book files (*.bk1)|*.bk1"),
    MELDUNG(TitelBuchKompilieren,
            "Galdrik - zu kompilierendes Buch auswählen",
            "Galdrik - choose Book to compile"),
    MELDUNG(FilterBuchBk2Ziel,
            "kompilierte Buch-Dateien (*.bk2)|*.bk2",
            "compiled Book files (*.bk2)|*.bk2"),
    MELDUNG(TitelBuchZiel,
            "Galdrik - Datei für kompiliertes Buch auswählen",
            "Galdrik - choose file for compiled Book"),
    MELDUNG(FilterKey, "KEY-Dateien (*.key)|*.key", "KEY files (*.key)|*.key"),
    MELDUNG(TitelHashKeysSpeichern,
            "Galdrik - HashCode-Keys speichern",
            "Galdrik - save HashCode Keys"),
    MELDUNG(MsgFehlerOptionen,
            "Fehler! Beim Laden der Einstellungs-Dialogbox ist ein Fehler aufgetreten.",
            "Error! While loading the Options dialog box, an error occured."),
    MELDUNG(FilterEPD, "EPD-Dateien (*.epd)|*.epd", "EPD files (*.epd)|*.epd"),
    MELDUNG(TitelEPDTest, "EPD-Test öffnen", "Open EPD test"),
    MELDUNG(MsgFehlerEPDOeffnen,
            "Fehler! Beim Öffnen der EPD-Datei ist ein Fehler aufgetreten.",
            "Error! While opening the EPD file, an error occured."),
    MELDUNG(MsgFehlerEPDInterpret,
            "Fehler! Beim Interpretieren der EPD-Zeichenfolge ist ein Fehler aufgetreten.",
            "Error! While interpreting the EPD string, an error occured."),
    MELDUNG(FilterLog, "Logdateien (*.log)|*.log", "Logfiles (*.log)|*.log"),
    MELDUNG(TitelLogSpeichern, "Galdrik - Logdatei speichern", "Galdrik - Save logfile"),
    MELDUNG(MsgFehlerLogSpeichern,
            "Fehler! Beim Speichern der Logdatei über den EPD-Test ist ein Fehler aufgetreten.",
            "Error! While saving the logfile, an error occured."),
    MELDUNG(MsgEPDTestAbbrechen,
            "Der EPD-Test läuft noch. Wollen Sie wirklich abbrechen?",
            "The EPD test is still running. Do you really want to cancel?"),
    MELDUNG(TxtBis, " bis ", " to "),
    MELDUNG(TxtSekProPosition, " sec pro Position", " sec per position"),
    MELDUNG(TxtWeissMatt, "Weiß setzt Matt in    ", "White mates in "),
    MELDUNG(TxtSchwarzMatt, "Schwarz setzt Matt in ", "Black mates in "),
    MELDUNG(TxtRemis, "Remis                ", "Drawn"),
    MELDUNG(TxtMittelWeissMatt, "ø weißer Matts in    ", "ø white mates in "),
    MELDUNG(TxtMittelSchwarzMatt, "ø schwarzer Matts in ", "ø black mates in "),
    MELDUNG(TxtUmwDame, "Umwandlung in Dame", "promotion to queen"),
    MELDUNG(TxtUmwTurm, "Umwandlung in Turm", "promotion to rook"),
    MELDUNG(TxtUmwLaeufer, "Umwandlung in Läufer", "promotion to bishop"),
    MELDUNG(TxtUmwSpringer, "Umwandlung in Springer", "promotion to knight"),
    MELDUNG(FilterSTT, "Statistik-Dateien (*.stt)|*.stt", "statistic files (*.stt)|*.stt"),
    MELDUNG(TitelSTTSpeichern, "Galdrik - Statistik-Datei speichern", "Galdrik - save statistic file"),
    MELDUNG(MsgFehlerSTTSpeichern,
            "Fehler! Beim Speichern der STT- bzw. EPD-Datei ist ein Fehler aufgetreten.",
            "Error! While saving the EPD resp. the STT file, an error occurred."),
    MELDUNG(FilterSTTLaden, "Statistik-Dateien (*.stt)|*.stt", "statistic files (*.stt)|*.stt"),
    MELDUNG(TitelSTTOeffnen, "Galdrik - Statistik-Datei öffnen", "Galdrik - open statistic file"),
    MELDUNG(MsgFehlerSTTOeffnen,
            "Fehler! Beim Öffnen der STT- bzw. EPD-Datei ist ein Fehler aufgetreten.",
            "Error! While loading the EPD resp. the STT file, an error occurred."),
    MELDUNG(MsgFehlerSTTWahl,
            "Fehler! Bei der Auswahl der STT- bzw. EPD-Datei ist ein Fehler aufgetreten.",
            "Error! While selecting the EPD resp. the STT file, an error occurred."),
    MELDUNG(MsgSTTBelegt,
            "Die Ergebnisse gehören gerade einer laufenden Analyse. Bitte laden Sie die "
            "Datei, wenn sie beendet ist.",
            "The results belong to a running analysis. Please load the file once it has "
            "finished."),
    MELDUNG(MsgFehlerDiagramm,
            "Fehler! Beim Zeichnen des Diagramms ist ein Fehler aufgetreten.",
            "Error! While painting the diagram, an error occured."),
    MELDUNG(TxtSteinBuchstaben, "KDTLSB BSLTDK", "KQRBNP PNBRQK"),
    MELDUNG(TxtDatei, "Datei", "file"),
    MELDUNG(TxtDateien, "Dateien", "files"),
    MELDUNG(TxtFarbSymmetrisch, "(farbensymmetrisch)", "(colours symmetrical)"),
    MELDUNG(TxtWeissKlammer, " (W)", " (W)"),
    MELDUNG(TxtSchwarzKlammer, " (S)", " (B)"),
    MELDUNG(TxtTBInstalliert, "\tinstalliert", "\tinstalled"),
    MELDUNG(TxtTBFehlt, "\tfehlt", "\tmissing"),
    MELDUNG(TxtTBInteger, "\tinteger", "\tinteger"),
    MELDUNG(TxtTBFehlerhaft, "\tfehlerhaft", "\tdefective"),
    MELDUNG(TxtTBUnklar, "\tunklar", "\tunclear"),
    MELDUNG(MsgFehlerEGTBListe,
            "Fehler! Beim Auflisten der EGTB ist ein Fehler aufgetreten.",
            "Error! While listing the EGTB, an error occured."),
    MELDUNG(MsgFehlerMD5Datei,
            "Fehler! Die MD5-Summendatei selbst ist fehlerhaft. Eine zuverlässige Überprüfung der EGTB ist nicht möglich.",
            "Error! The MD5-sum file itself is defective. A reliable check of the EGTB files is impossible."),
    MELDUNG(FilterEMD, "Komprimierte EGTB (*.emd)|*.emd", "Compressed EGTB (*.emd)|*.emd"),
    MELDUNG(TitelEGTBDatei, "Galdrik - EGTB-Datei auswählen", "Galdrik - chose EGTB file"),
    MELDUNG(MsgZuordnungFehlt,
            "Die Datei konnte nicht zugeordnet werden.",
            "The file could not have been assigned."),
    MELDUNG(TxtZuordnung, "Zuordnung: ", "Assignment: "),
    MELDUNG(MsgFehlerZuordnung,
            "Fehler. Beim Zuordnen der Datei ist ein Fehler aufgetreten.",
            "Error. An error occured during the assignment process."),
    MELDUNG(MsgZuVieleStellungen,
            "Die Anzahl der Stellungen ist zu gross, es werden nur die ersten 1024 dargestellt.",
            "The number of positions is too great, only the first 1024 are listed."),
    MELDUNG(MsgFehlerSpezDBLaden,
            "Fehler! Beim Laden der Spezialdatenbank ist ein Fehler aufgetreten.",
            "Error! While loading the special database, an error occured."),
    MELDUNG(FilterTBX, "Spezialdatenbank (*.tbx)|*.tbx", "Special database (*.tbx)|*.tbx"),
    MELDUNG(TitelSpezDBOeffnen,
            "Galdrik - Spezialdatenbank öffnen",
            "Galdrik - Open special database"),
    MELDUNG(MsgKeineUmwandlung,
            "Achtung! Sie haben keine Umwandlung angekreuzt. Es werden keine Stellungen gefunden werden.",
            "Attention! You didn't choose any promotion. No positions will be found."),
    MELDUNG(MsgFehlerSpezDBInit,
            "Fehler beim Erstellen der Datenbank in der Initialisierungsphase. Starten Sie Galdrik neu.",
            "Error while generating the database in the initial phase. Restart Galdrik."),
    MELDUNG(MsgFehlerSpezDBSchritt2,
            "Fehler beim Erstellen der Datenbank im Schritt 2. Starten Sie Galdrik neu.",
            "Error while generating the database in step 2. Restart Galdrik."),
    MELDUNG(FilterTBXZiel, "*.tbx", "*.tbx"),
    MELDUNG(TitelSpezDBZiel,
            "Zieldatei für Spezialdatenbank auswählen",
            "Choose destination file for Special database"),
    MELDUNG(MsgStellungIllegal, "Die Stellung ist illegal.", "This position is illegal."),
    MELDUNG(MsgFehlerProgrammLaden,
            "Fehler beim Laden des Programms!",
            "Error while loading the program!"),
    MELDUNG(MsgFehlerDateiOeffnenErstellen,
            "Fehler! Die Datei konnte nicht geöffnet/erstellt werden.",
            "Error! It wasn't possible to open/create this file."),
    MELDUNG(MsgFehlerDateiOeffnen,
            "Fehler! Die Datei konnte nicht geöffnet werden.",
            "Error! It wasn't possible to open this file."),
    MELDUNG(MsgFehlerPartieLesen,
            "Fehler! Die Partie konnte nicht korrekt gelesen werden.",
            "Error! The game couldn't be read correctly."),
    MELDUNG(TxtStatusRemis, "Remis", "Draw"),
    MELDUNG(TxtWeissIstMatt, "Weiß ist matt", "White mated"),
    MELDUNG(TxtSchwarzIstMatt, "Schwarz ist matt", "Black mated"),
    MELDUNG(TxtEinZug, "1 möglicher Zug", "1 possible move"),
    MELDUNG(TxtMoeglicheZuege, " mögliche Züge", " possible moves"),
    MELDUNG(TxtEngineAusgabe, "Schachmotor-Ausgabe:", "Chess engine output:"),
    MELDUNG(TxtDatenbankAusgabe, "Datenbank-Ausgabe:", "Database output:"),
    MELDUNG(FilterPGNSpeichern,
            "Portable Game Notation (*.pgn)|*.pgn",
            "Portable Game Notation (*.pgn)|*.pgn"),
    MELDUNG(TitelPartieSpeichern, "Galdrik - Partie speichern", "Galdrik - save game"),
    MELDUNG(FilterPGNOeffnen,
            "Portable Game Notation (*.pgn)|*.pgn",
            "Portable Game Notation (*.pgn)|*.pgn"),
    MELDUNG(TitelPGNOeffnen, "Galdrik - PGN-Datei öffnen", "Galdrik - load PGN file"),
    MELDUNG(TxtStatischeBewertung, "statische Bewertung: ", "static evaluation: "),
    MELDUNG(TxtSuche, "Suche...", "Searching..."),
    MELDUNG(TxtSuchKopf,
            " ply     Zeit    Wert   Knoten N   Knoten Q    PV",
            " ply     time   value    nodes N    nodes Q    PV"),
    MELDUNG(MsgFehlerEPDSpeichern,
            "Fehler! Die Datei konnte nicht geöffnet/erstellt werden.",
            "Error! It wasn't possible to open/create this file."),
    MELDUNG(FilterEPDPosition,
            "Extended Position Description (*.epd)|*.epd",
            "Extended Position Description (*.epd)|*.epd"),
    MELDUNG(TitelPositionSpeichern, "Galdrik - Position speichern", "Galdrik - save position"),
    MELDUNG(MsgFehlerBildSpeichern,
            "Fehler! Das Bild konnte nicht gespeichert werden.",
            "Error! The picture couldn't be saved."),
    MELDUNG(FilterBMP, "Bitmap-Bild (*.bmp)|*.bmp", "Bitmap picture (*.bmp)|*.bmp"),
    MELDUNG(TitelBildSpeichern, "Galdrik - Bild speichern", "Galdrik - save picture"),
    MELDUNG(TitelSpeedEval,
            "Galdrik - Geschwindigkeit der Positionsbewertung",
            "Galdrik - Speed of evaluation function"),
    MELDUNG(TitelSpeedMovegen,
            "Galdrik - Geschwindigkeit des Zuggenerators",
            "Galdrik - Speed of move generator"),
    MELDUNG(MsgFenographOk,
            "Die Figurenfeldstatistik auf Basis der FEN-Datei wurde erfolgreich erstellt.",
            "The piece-square statistic based on the FEN file has been generated successfully."),
    MELDUNG(MsgFehlerFenograph,
            "Fehler! Beim Erstellen der Figurenfeldstatistik ist ein Fehler aufgetreten.",
            "Error! While generating the piece-square statistic an error occured."),
    MELDUNG(FilterFEN,
            "EPD/FEN-Dateien (*.epd; *.fen)|*.epd; *.fen",
            "EPD/FEN files (*.epd; *.fen)|*.epd; *.fen"),
    MELDUNG(TitelFENWahl, "EPD/FEN-Datei auswählen", "Choose EPD/FEN files"),
    MELDUNG(FilterDat, "Statistik-Dateien (*.dat)|*.dat", "Statistic files (*.dat)|*.dat"),
    MELDUNG(TitelStatistikSpeichern, "Statistik speichern", "Save statistic"),
    MELDUNG(MsgKeineTBPosition,
            "Die vorliegende Stellung ist keine analysierbare EGTB-Position. Als EGTB-Positionen kommen nur solche in Frage, die 3,4,5 oder 6 Figuren aufweisen.",
            "The proposed position is not a analysable EGTB position. As EGTB positions, only such with 3,4,5 or 6 men are considered."),
    MELDUNG(MsgKeineEGTB,
            "In den angegebenen Verzeichnissen wurden keine EGTBs gefunden.",
            "No EGTBs were found in the given directories."),
    MELDUNG(MsgEGTBCacheMinimal,
            "Fehler! Der EGTB-Cache konnte nicht in der vorgegebenen Größe reserviert werden, statt dessen nur mit der Minimalgröße von 1 MB.",
            "Error! The EGTB Cache couldn't be allocated in the demanded size, only with the minimal size of 1 MB."),
    MELDUNG(MsgEGTBCacheFehler,
            "Fehler! Der EGTB-Cache konnte nicht reserviert werden. Beenden sie weitere Anwendungen und versuchen sie es erneut.",
            "Error! The EGTB Cache couldn't be allocated. Close other applications and try again."),
    MELDUNG(MsgOptionenJobLaeuft,
            "Die Einstellungen können nicht übernommen werden, solange eine Berechnung, eine EGTB-Analyse, eine Vernetzung, eine Zugfolge oder ein EPD-Test läuft. Bitte beenden Sie sie zuerst.",
            "The settings can't be applied while a search, an EGTB analysis, a linking, a move sequence or an EPD test is running. Please stop it first."),
    MELDUNG(MsgJobLaeuft,
            "Das ist nicht möglich, solange eine Berechnung, eine EGTB-Analyse, eine Vernetzung, eine Zugfolge, eine Integritätsprüfung oder ein EPD-Test darauf zugreift. Bitte warten Sie, bis sie beendet ist, oder beenden Sie sie zuerst.",
            "This isn't possible while a search, an EGTB analysis, a linking, a move sequence, an integrity check or an EPD test is using it. Please wait until it has ended, or stop it first."),
    MELDUNG(MsgHashGroesseUngueltig,
            "Fehler! Diese Hash-Größe kann nicht reserviert werden: Index-Bit-Anzahl 1 bis 31, Einträge pro Index 1 bis 255, höchstens so groß wie der installierte Arbeitsspeicher. Die bisherige Hash-Größe bleibt erhalten.",
            "Error! This Hash size can't be allocated: number of index bits 1 to 31, entries per index 1 to 255, no bigger than the installed RAM. The previous Hash size is kept."),
    MELDUNG(MsgFehlerHashAllocAlt,
            "Fehler! Beim Allokieren des Hashs ist ein Fehler aufgetreten. Die bisherige Hash-Größe bleibt erhalten.",
            "Error! While allocating the Hash Tables, an error occured. The previous Hash size is kept."),
    MELDUNG(MsgEGTBCacheUngueltig,
            "Die EGTB-Cache-Größe '%1' kann nicht übernommen werden: Sie muss mindestens 1 MB betragen und mit Maßeinheit angegeben werden (z. B. 32 MB). Die bisherige Größe bleibt erhalten.",
            "The EGTB cache size '%1' can't be taken: it must be at least 1 MB and be given with its measurement (e.g. 32 MB). The previous size is kept."),
    MELDUNG(MsgSpeedZeitZuKurz,
            "Der Test konnte keine Geschwindigkeit messen.",
            "The test could not measure a speed."),
    MELDUNG(MsgKeinFeld,
            "'%1' ist kein Feld. Bitte geben Sie ein Feld von a1 bis h8 an oder ? für jedes Feld.",
            "'%1' is not a square. Please enter a square from a1 to h8, or ? for any square."),
    MELDUNG(MsgBildEndung,
            "Das Bild wird als Bitmap gespeichert: der Dateiname '%1' muss auf .bmp enden. Es wurde nichts gespeichert.",
            "The picture is saved as a bitmap: the file name '%1' must end in .bmp. Nothing was saved."),
    MELDUNG(MsgBildErsetzen,
            "Die Datei '%1' existiert bereits. Soll sie ersetzt werden?",
            "The file '%1' already exists. Do you want to replace it?"),
    MELDUNG(TxtEPDVervollstaendigen,
            "Bitte vervollständigen Sie den EPD-String",
            "Please complete the EPD string"),
    MELDUNG(MsgFehlerTBAnaSpeicher,
            "Fehler! Der Speicher für die EGTB-Analyse-Statistik konnte nicht reserviert werden.",
            "Error! The memory for the EGTB analysis statistics couldn't be allocated."),
    MELDUNG(MsgFehlerTBAnaStart,
            "Fehler! Beim Starten der EGTB-Analyse ist ein unbekannter Fehler aufgetreten.",
            "Error! While starting the EGTB analysis, on unknown error occured."),
    MELDUNG(TxtPosition, "Position", "position"),
    MELDUNG(TxtVon, "von", "of"),
    MELDUNG(TxtGespeichertVon, "%1 von %2 Positionen gespeichert", "%1 of %2 positions stored"),
    MELDUNG(TxtUntersucht, "untersucht:", "examined:"),
    {"TxtEinheit(0)", &TxtEinheit[0], "Tsd.", "k"},
    {"TxtEinheit(1)", &TxtEinheit[1], "Mio.", "M"},
    {"TxtEinheit(2)", &TxtEinheit[2], "Mrd.", "bn"},
    {"TxtEinheit(3)", &TxtEinheit[3], "Bio.", "tn"},
    MELDUNG(MsgFehlerTBAnaZugriffe,
            "Fehler! Bei der EGTB-Analyse blieben %1 Tabellenzugriffe ohne Antwort, der erste in der Tabelle %2: %3. Die gezeigten Zahlen umfassen nur die beantworteten Stellungen.",
            "Error! During the EGTB analysis, %1 tablebase accesses got no answer, the first in the table %2: %3. The figures shown cover only the positions answered."),
    MELDUNG(MsgFehlerTBAnaTabelle,
            "Fehler! Die EGTB-Analyse konnte nicht laufen, Tabelle %1: %2.",
            "Error! The EGTB analysis could not run, table %1: %2."),
    MELDUNG(TxtTBUnbekanntGrund,
            "Unbekannt: %1 (Tabelle %2, %3 Zugriffe ohne Antwort)",
            "unknown: %1 (table %2, %3 accesses without an answer)"),
    MELDUNG(TxtTBGrundKeineTabelle, "keine Tabelle für diese Klasse", "no table for this class"),
    MELDUNG(TxtTBGrundKeineSeite, "keine Tabelle für diese Seite am Zug", "no table for this side to move"),
    MELDUNG(TxtTBGrundFehlerhaft, "Tabelle fehlerhaft", "table faulty"),
    MELDUNG(TxtTBGrundMetrik, "Metrik nicht registriert", "metric not registered"),
    MELDUNG(TxtTBWiderspruch,
            "Kein Wert: Die Werte der Tabelle %1 widersprechen einander (der Wert der Stellung passt nicht zu den Werten nach ihren Zügen). Die Tabelle ist wohl beschädigt.",
            "No value: the values of the table %1 disagree (the position's value does not fit the values after its moves). The table is probably damaged."),
    MELDUNG(TxtTBWiderspruchOhneTabelle,
            "Kein Wert: Die Werte der Tabellen widersprechen einander (der Wert der Stellung passt nicht zu den Werten nach ihren Zügen).",
            "No value: the tables' values disagree (the position's value does not fit the values after its moves)."),
    MELDUNG(TxtDTXWiderspruch,
            "? (die Züge der Stellung widersprechen dem Wert der Tabelle)",
            "? (the position's moves contradict the table's value)"),
    MELDUNG(MsgTBAnaFertig, "Die EGTB-Analyse ist beendet.", "The EGTB analysis is finished."),
    MELDUNG(TxtTBAnaGestoppt,
            "Abgebrochen nach %1 Positionen (Suchschleife %2 ‰)",
            "Stopped after %1 positions (search loop %2 ‰)"),
    MELDUNG(TxtTBAnaUnvollstaendig,
            "Unvollständig: %1 EGTB-Zugriffe fehlgeschlagen (Tabelle %2)",
            "Incomplete: %1 EGTB accesses failed (table %2)"),
    MELDUNG(MsgTBAnaSpeichernLaeuft,
            "Die Ergebnisse können nicht gespeichert werden, solange eine EGTB-Analyse läuft: dieses Fenster zeigt die Ergebnisse der vorigen Analyse.",
            "The results cannot be saved while an EGTB analysis is running: this window shows the results of the analysis before."),
    MELDUNG(MsgTBAnaKlasseAnders,
            "Die Suchmaske gehört nicht zur Materialklasse der Stellung auf dem Brett. Bitte setzen Sie die Suchmaske zurück.",
            "The search mask does not belong to the material class of the position on the board. Please reset the search mask."),
    MELDUNG(MsgMD5EigeneListe,
            "Die MD5-Summendatei ist nicht die mitgelieferte, sondern eine eigene: %1. Die EGTB werden gegen diese Liste geprüft.",
            "The MD5-sum file is not the one that comes with the program but one of your own: %1. The EGTB files are checked against this list."),
    MELDUNG(TxtEGTBDateienGenannt, ": %1%2", ": %1%2"),
    MELDUNG(TxtUndWeitere, " und %1 weitere", " and %1 more"),
    MELDUNG(TxtFehlzugriffeBisher, "fehlgeschlagen: ", "failed: "),
    MELDUNG(MsgTBAnaAbgebrochen,
            "Die EGTB-Analyse ist abgebrochen worden.",
            "The EGTB analysis has been canceled."),
    MELDUNG(MsgFehlerTBAna,
            "Fehler! Bei der EGTB-Analyse ist ein Fehler aufgetreten.",
            "Error! During the EGTB analyis, an error occured."),
    MELDUNG(TxtSucheStarten, "Suche starten", "Start search"),
    MELDUNG(TxtSucheStoppen, "Suche stoppen", "Stop search"),
    MELDUNG(MsgTBAnaStoppen,
            "Wollen Sie die laufende EGTB-Analyse wirklich stoppen? Die Ergebnisse sind dann vermutlich unbrauchbar.",
            "Do you really want to stop the ongoing EGTB analysis? Then the results will probably be unuseful."),
    MELDUNG(TxtSteinAufFeld, "Der Spielstein auf Feld ", "The piece on square "),
    MELDUNG(TxtKeinBrettbereich, " hat keinen Brettbereich.", " has no board range."),
    MELDUNG(TxtFENEingabe,
            "Bitte geben Sie die FEN der neuen Position ein.",
            "Please input the FEN of the new position."),
    MELDUNG(TxtTBAnaLaeuft, "Die EGTB-Analyse läuft...", "The EGTB analysis is running..."),
    MELDUNG(TxtZeitPrognose, "voraussichtlich benötigte Zeit: ", "expected time needed: "),
    MELDUNG(TxtEGTBZugriffe, "EGTB-Zugriffe: ", "EGTB accesses: "),
    MELDUNG(TxtGefundeneStellungen, "gefundene Stellungen: ", "found positions: "),
    MELDUNG(TxtPositionNr,
            "Bitte geben Sie die Nr. der gewünschten Position ein.",
            "Please enter the no of the position you wish."),
    MELDUNG(TxtSelfPlayZuege,
            "Geben Sie bitte die Anzahl der zu spielenden Züge an.",
            "Please indicate the number of moves to play."),
    MELDUNG(MsgFehlerSelfPlayKonfig,
            "Fehler. Bei der Konfiguration des Self-Play ist ein Fehler aufgetreten.",
            "Error! An error occured during the configuration of Self-Play."),
    MELDUNG(MsgSelfPlayOk, "Das Self-Play war erfolgreich.", "Self-Play was successfull."),
    MELDUNG(MsgFehlerSelfPlay, "Fehler beim Self-Play.", "Error while Self-Play."),
    MELDUNG(TxtDatei1Quelle, "Datei1: Quelldatei (Text)", "File1: source file (text)"),
    MELDUNG(TxtDatei2Ziel, "Datei2: Zieldatei (binär)", "File2: destination file (binary)"),
    MELDUNG(TxtDateinamePfad, "Dateiname/Pfad", "filename/path"),
    MELDUNG(MsgMatrixOk,
            "Berechnung und Schreiben der Matrix erfolgreich!",
            "Calculating and writing the matrix successful!"),
    MELDUNG(MsgFehlerMatrix,
            "Fehler beim Schreiben der Matrix-Datei!",
            "Error writing the matrix file!"),
    MELDUNG(MsgNichtTBModus1,
            "Galdrik ist nicht im EGTB-Analysemodus! Berechnung abgebrochen.",
            "Galdrik is not in EGTB analysis mode! Calculation canceled."),
    MELDUNG(MsgNichtTBModus2,
            "Galdrik ist nicht im EGTB-Analysemodus! Berechnung abgebrochen.",
            "Galdrik is not in EGTB analysis mode! Calculation canceled."),
    MELDUNG(TxtIterationLaeuft, "Iteration läuft...", "Iteration is running..."),
    MELDUNG(TxtTiefe, "Tiefe ", "depth "),
    MELDUNG(TxtIteriere, ": iteriere, ", ": iterate, "),
    MELDUNG(TxtIterationenFertig, "Alle Iterationen abgeschlossen", "All iterations finished"),
    MELDUNG(TxtSpezDBGeneriert1,
            "Die Generierung der Spezialdatenbank '",
            "The generation process of the special database '"),
    MELDUNG(TxtSpezDBGeneriert2,
            "' wurde erfolgreich abgeschlossen",
            "' has been successfully finished."),
    MELDUNG(TxtZugfolgeTiefe, "ermittle Zugfolge; Tiefe ", "calculating move sequence; depth "),
    MELDUNG(TxtPly, " ply", " ply"),
    MELDUNG(TxtKommentar, "Kommentar:", "Comment:"),
    MELDUNG(MsgZugLoeschen, "Wollen Sie den Zug löschen?", "Do you want to delete the move?"),
    MELDUNG(TxtInfo,
            "Galdrik ist ein Schachprogramm mit einer Werkbank für die Endspielforschung: "
            "Es spielt und analysiert Partien, liest und schreibt PGN und EPD und untersucht "
            "Endspiele mit Endspieldatenbanken im Nalimov-Format.\r\n\r\n"
            "Schachmotor und Oberfläche sind eine freie Neuentwicklung in C++ und Qt.\r\n\r\n"
            "Versionsnummer: ",
            "Galdrik is a chess program with a workbench for endgame research: it plays and "
            "analyses games, reads and writes PGN and EPD and examines endgames with endgame "
            "databases in the Nalimov format.\r\n\r\n"
            "Engine and user interface are an independent new development in C++ and Qt.\r\n\r\n"
            "version number: "),
    MELDUNG(MsgFehlerBibliothek,
            "Fehler! Die Programmbibliothek '%1' konnte nicht geladen werden: %2",
            "Error! The program library '%1' could not be loaded: %2"),
    MELDUNG(MsgFehlerExport,
            "Fehler! Die Funktion '%1' fehlt in der Programmbibliothek '%2'.",
            "Error! The function '%1' is missing from the program library '%2'."),
    MELDUNG(MsgHashStandard,
            "Die Hashtabellen konnten nicht in der eingestellten Größe reserviert werden. Galdrik "
            "verwendet die Standardgrößen; Sie können sie unter Extras - Einstellungen ändern.",
            "The Hash Tables couldn't be allocated in the chosen size. Galdrik uses the default "
            "sizes; you can change them under Extras - Options."),
    MELDUNG(MsgDateiFehlt,
            "Fehler! Die Datei '%1' fehlt oder kann nicht gelesen werden. Das Programm wird "
            "beendet.",
            "Error! The file '%1' is missing or can't be read. The program will be terminated."),
    MELDUNG(MsgPfadZuLang,
            "Der Pfad '%1' ist länger, als die Engine ihn speichern kann; sie hat ihn abgelehnt "
            "und schreibt und liest unter diesem Namen nichts.",
            "The path '%1' is longer than the engine can keep; it refused it and writes and reads "
            "nothing under that name."),
    MELDUNG(MsgKeineHashtabelle,
            "Fehler! Die Hashtabelle konnte nicht neu angelegt werden. Galdrik rechnet erst "
            "wieder, wenn das gelingt; vor jeder Berechnung wird es erneut versucht.",
            "Error! The Hash Table couldn't be allocated anew. Galdrik won't compute until it "
            "can; it tries again before every computation."),
    MELDUNG(MsgPartieTeilweiseGelesen,
            "Die Partie konnte nur bis zum Zug %1 gelesen werden; geladen sind die Züge davor.",
            "The game could be read only up to the move %1; the moves before it are loaded."),
    MELDUNG(MsgDateiErstellen,
            "Die Datei '%1' existiert nicht. Soll sie erstellt werden?",
            "The file '%1' does not exist. Do you want to create it?"),
    MELDUNG(MsgEinstellungenNichtGespeichert,
            "Fehler! Die Einstellungen konnten nicht gespeichert werden: die Datei '%1' lässt sich nicht schreiben.",
            "Error! The settings couldn't be saved: the file '%1' can't be written."),
    MELDUNG(MsgRFEPParameterBereich,
            "Fehler! Der RFEP-Parameter '%1' muss zwischen %2 und %3 liegen. Es wurde nichts gestartet.",
            "Error! The RFEP parameter '%1' must lie between %2 and %3. Nothing was started."),
    MELDUNG(MsgRFEPParameterPositiv,
            "Fehler! Der RFEP-Parameter '%1' muss größer als 0 sein. Es wurde nichts gestartet.",
            "Error! The RFEP parameter '%1' must be greater than 0. Nothing was started."),
    MELDUNG(MsgFehlerRFEPModell,
            "Fehler! Das RFEP-Modell konnte nicht angelegt werden.",
            "Error! The RFEP model couldn't be set up."),
    MELDUNG(MsgFehlerRFEPDaten,
            "Fehler! Die RFEP-Datendatei '%1' konnte nicht geschrieben werden.",
            "Error! The RFEP data file '%1' couldn't be written."),
    MELDUNG(MsgFehlerRFEPPartien,
            "Fehler! Die RFEP-Partiedatei '%1' konnte nicht gelesen werden.",
            "Error! The RFEP games file '%1' couldn't be read."),
    MELDUNG(MsgMatrixGroesseUngueltig,
            "Fehler! Die Matrix-Größe muss eine ganze Zahl von 2 bis %1 sein.",
            "Error! The matrix size must be a whole number from 2 to %1."),
    MELDUNG(MsgTBSKlasseUnbekannt,
            "Fehler! Eine Endspieldatenbank '%1' gibt es nicht.",
            "Error! There is no EGTB '%1'."),
    MELDUNG(MsgFENUngueltig,
            "Die FEN wurde nicht übernommen: %1. Die Stellung bleibt, wie sie war.",
            "The FEN was not taken: %1. The position stays as it was."),
    MELDUNG(TxtFENZuLang, "sie ist länger als 255 Zeichen", "it is longer than 255 characters"),
    MELDUNG(TxtFENAllgemein,
            "sie beschreibt keine gültige Stellung",
            "it describes no valid position"),
    MELDUNG(TxtFENKeinText, "es fehlt der Text", "there is no text"),
    MELDUNG(TxtFENZuKurz, "sie ist zu kurz", "it is too short"),
    MELDUNG(TxtFENZeichen,
            "Reihe %1 enthält das Zeichen '%2', das keine Figur und keine Zahl ist",
            "rank %1 holds the character '%2', which is neither a piece nor a number"),
    MELDUNG(TxtFENReihenlaenge, "Reihe %1 hat %2 Felder statt 8", "rank %1 has %2 squares instead of 8"),
    MELDUNG(TxtFENReihenzahl, "das Brett hat %1 Reihen statt 8", "the board has %1 ranks instead of 8"),
    MELDUNG(TxtFENSeiteFehlt, "die Angabe fehlt, wer am Zug ist", "the side to move is missing"),
    MELDUNG(TxtFENRochadeFehlt, "die Rochadeangabe fehlt", "the castling field is missing"),
    MELDUNG(TxtFENEnPassantFehlt, "die En-passant-Angabe fehlt", "the en-passant field is missing"),
    MELDUNG(TxtFENSeite,
            "wer am Zug ist, steht weder als 'w' noch als 'b' da",
            "the side to move is neither 'w' nor 'b'"),
    MELDUNG(TxtFENRochade,
            "die Rochadeangabe ist weder '-' noch 'KQkq' in dieser Reihenfolge",
            "the castling field is neither '-' nor 'KQkq' in that order"),
    MELDUNG(TxtFENEnPassant,
            "die En-passant-Angabe ist weder '-' noch ein Feld",
            "the en-passant field is neither '-' nor a square"),
    MELDUNG(TxtFENHalbzuege, "der Halbzugzähler ist keine Zahl", "the half-move clock is not a number"),
    MELDUNG(TxtFENZugnummer, "die Zugnummer ist keine Zahl", "the move number is not a number"),
    MELDUNG(TxtFENUeberzaehlig,
            "nach der Zugnummer folgt noch Text",
            "there is more text after the move number"),
    MELDUNG(TxtFENBauer, "auf Reihe %1 steht ein Bauer", "a pawn stands on rank %1"),
    MELDUNG(TxtFENMaterialWeiss,
            "Weiß hat mehr Steine, als eine Partie ergeben kann",
            "White has more men than a game can give"),
    MELDUNG(TxtFENMaterialSchwarz,
            "Schwarz hat mehr Steine, als eine Partie ergeben kann",
            "Black has more men than a game can give"),
    MELDUNG(TxtFENKeinKoenigWeiss, "Weiß hat keinen König", "White has no king"),
    MELDUNG(TxtFENKeinKoenigSchwarz, "Schwarz hat keinen König", "Black has no king"),
    MELDUNG(TxtFENZweiKoenigeWeiss, "Weiß hat zwei Könige", "White has two kings"),
    MELDUNG(TxtFENZweiKoenigeSchwarz, "Schwarz hat zwei Könige", "Black has two kings"),
    MELDUNG(TxtFENKoenigeNah, "die Könige stehen nebeneinander", "the kings stand side by side"),
    MELDUNG(TxtFENSchachWeiss,
            "Weiß steht im Schach, ist aber nicht am Zug",
            "White is in check but not to move"),
    MELDUNG(TxtFENSchachSchwarz,
            "Schwarz steht im Schach, ist aber nicht am Zug",
            "Black is in check but not to move"),
    MELDUNG(TxtEPDNichtsDanach,
            "nach der En-passant-Angabe folgt nichts",
            "nothing follows the en-passant field"),
    MELDUNG(TxtEPDZug, "'%1' nennt keinen legalen Zug", "'%1' names no legal move"),
    MELDUNG(TxtEPDMattTiefe, "'dm' nennt keine Tiefe von 0 bis 127", "'dm' names no depth from 0 to 127"),
    MELDUNG(TxtEPDUnlesbar, "Nicht lesbare Stellungen:", "Unreadable records:"),
    MELDUNG(TxtEPDStellung, "Stellung %1: %2", "record %1: %2"),
    MELDUNG(MsgPGNDateiVeraendert,
            "Fehler! Die Partie konnte nicht geladen werden: Die Datei '%1' fehlt oder wurde seit "
            "dem Öffnen verändert. Die bisherige Partie bleibt.",
            "Error! The game couldn't be loaded: the file '%1' is missing or has changed since it "
            "was opened. The game you had stays."),
    MELDUNG(MsgPGNNichtGeoeffnet,
            "Fehler! Die Datei '%1' konnte nicht geöffnet werden: %2.",
            "Error! It wasn't possible to open the file '%1': %2."),
    MELDUNG(TxtPGNKeinePartie, "sie enthält keine Partie", "it holds no game"),
    MELDUNG(TxtPGNTagZeile,
            "Zeile %1 ist keine gültige Tag-Zeile",
            "line %1 is not a valid tag line"),
    MELDUNG(TxtPGNUnlesbar, "sie kann nicht gelesen werden", "it cannot be read"),
    MELDUNG(TxtPartieNummer, "Partie %1", "Game %1"),
    MELDUNG(TxtZugNichtGespielt, "'%1' nicht gespielt: %2", "'%1' not played: %2"),
    MELDUNG(TxtZugUnlesbar, "kein lesbarer Zug", "no readable move"),
    MELDUNG(TxtZugAndereSprache,
            "die Figurbuchstaben sind %1",
            "the piece letters are %1"),
    MELDUNG(TxtZugMehrdeutig,
            "mehrere Züge passen, bitte genauer",
            "several moves fit, please be more precise"),
    MELDUNG(TxtZugKeinZug, "in dieser Stellung nicht legal", "not legal in this position"),
    MELDUNG(TxtZugImSchach,
            "der König steht im Schach, und der Zug hebt es nicht auf",
            "the king is in check, and the move does not meet it"),
    MELDUNG(MsgSuchZeitNegativ,
            "Fehler! '%1' darf nicht negativ sein. Die Einstellungen wurden nicht übernommen.",
            "Error! '%1' must not be negative. The settings were not taken."),
    MELDUNG(MsgSuchZeitBereich,
            "Fehler! '%1' (%2 sec) liegt über '%3' (%4 sec). Die Einstellungen wurden nicht "
            "übernommen.",
            "Error! '%1' (%2 sec) lies above '%3' (%4 sec). The settings were not taken."),
    MELDUNG(MsgZugnummerUngueltig,
            "Fehler! Die Zugnummer muss eine Zahl von 1 bis 2999 sein; '%1' wurde nicht übernommen.",
            "Error! The move number must be a number from 1 to 2999; '%1' was not taken."),
    MELDUNG(MsgStellungIllegalGrund,
            "Die Stellung ist illegal: %1.",
            "This position is illegal: %1."),
    MELDUNG(MsgSTTUngueltig,
            "Fehler! Die Datei '%1' ist keine gültige Statistik-Datei: %2. Es wurde nichts geladen.",
            "Error! The file '%1' is no valid statistic file: %2. Nothing was loaded."),
    MELDUNG(MsgSTTLimitUngueltig,
            "Fehler! '%1' muss eine Zahl ab 0 sein; '%2' wurde nicht übernommen. Es wurde nichts "
            "gespeichert.",
            "Error! '%1' must be a number from 0 up; '%2' was not taken. Nothing was saved."),
    MELDUNG(MsgSTTOrdnerFehlt,
            "Fehler! Den Ordner '%1' gibt es nicht. Es wurde nichts gespeichert.",
            "Error! The folder '%1' does not exist. Nothing was saved."),
    MELDUNG(MsgSTTNameLeer,
            "Fehler! Es ist kein Dateiname angegeben. Es wurde nichts gespeichert.",
            "Error! No file name is given. Nothing was saved."),
    MELDUNG(MsgSTTIstOrdner,
            "Fehler! '%1' ist ein Ordner, keine Datei. Es wurde nichts gespeichert.",
            "Error! '%1' is a folder, not a file. Nothing was saved."),
    MELDUNG(TxtSTTZuKurz,
            "sie ist nur %1 Bytes lang, kürzer als ihr Kopf",
            "it is only %1 bytes long, shorter than its head"),
    MELDUNG(TxtSTTLaenge,
            "ihre Länge passt nicht zu den %1 Ergebnissen, die sie nennt",
            "its length does not fit the %1 results it names"),
    MELDUNG(TxtSTTStellung, "die gespeicherte Stellung ist ungültig", "the stored position is invalid"),
    MELDUNG(TxtSTTMaske, "die gespeicherte Suchmaske ist ungültig", "the stored search mask is invalid"),
    MELDUNG(TxtSTTKlasse, "die Materialklasse ist ungültig", "the material class is invalid"),
    MELDUNG(TxtSTTEintrag,
            "Ergebnis %1 ist keine Stellung der Materialklasse",
            "result %1 is no position of the material class"),
    MELDUNG(TxtSTTExtrem,
            "das gespeicherte Extremergebnis ist ungültig",
            "the stored extreme result is invalid"),
    MELDUNG(TxtSTTZaehler,
            "ihre Zähler kann keine Analyse ergeben",
            "no analysis can give its counts"),
};

// The labels of the engine's search statistics, in the order it takes them;
// the trailing blanks align its columns.
const Bezeichnung kStatistik[20] = {
    {"Alpha-Cutoffs:     ", "Alpha cutoffs:     "},
    {"Beta-Cutoffs:      ", "Beta cutoffs:      "},
    {"1.  Beta-Cutoff:   ", "1st Beta cutoff:   "},
    {"Futility-Cutoffs:  ", "Futility cutoffs:  "},
    {"Nullmove-Suchen:   ", "Nullmove searches: "},
    {"Nullmove-Cutoffs:  ", "Nullmove cutoffs:  "},
    {"Hash: ", "Hash: "},
    {"Gespeichert: ", "Stored:      "},
    {"Zugriff:  ", "Accesses: "},
    {"erfolgreich: ", "successful: "},
    {"Tiefe: ", "Depth: "},
    {"vollständig:  ", "complete:     "},
    {"Extensions: ", "Extensions: "},
    {"Ruhesuche:   ", "Quiescecence:"},
    {"Gegenfeldsysteme:  ", "Co-ord. square sys:"},
    {"Knoten total:      ", "nodes total:       "},
    {"Ruhesuche:  ", "Quiescence: "},
    {"Zeit:          ", "time:          "},
    {"Geschwindigkeit: ", "Speed:           "},
    {"EGTB-Zugriffe:     ", "EGTB accesses:     "},
};

// The labels of the engine's tablebase reports, in the order it takes them.
const Bezeichnung kTablebase[19] = {
    {"Weiß gewinnt", "White wins"},
    {"Schwarz gewinnt", "Black wins"},
    {"Gewinn in", "win in"},
    {"Remis", "draw"},
    {"Unbekannt", "unknown"},
    {"Zugrecht halber Punkt kritisch", "side to move half point critical"},
    {"Zugrecht ganzer Punkt kritisch", "side to move full point critical"},
    {"Am Zug verkürzt den Gewinn um", "on the move shortens win by"},
    {"Am Zug verlängert den Gewinn um", "on the move lengthens win by"},
    {"Optimale Züge:", "optimal moves:"},
    {"Suboptimale Züge:", "suboptimal moves:"},
    {"Halben Punkt verlierende Züge:", "half point losing moves:"},
    {"Ganzen Punkt verlierende Züge:", "full point losing moves:"},
    {"Zugzwang", "Zugzwang"},
    {"Remis wegen Stellungswiederholung", "Draw due to position repetition"},
    {"Remis wegen 50-Züge-Regel", "Draw due to 50 move rule"},
    {"Folge von ", "sequence of "},
    {" einzigen Zügen", " unique moves"},
    {"Pattfalle", "Stalemate trap"},
};
// The two that stand in the PGN game of a line: between the count of failed
// probes and the first table that failed, and before the table whose values
// disagree.
const Bezeichnung kTablebaseZusatz[2] = {
    {"EGTB-Zugriffe fehlgeschlagen, zuerst", "EGTB accesses failed, first"},
    {"Die Werte der Tabellen widersprechen einander", "The tables' values disagree"},
};
// clang-format on

#undef MELDUNG

// Returns one of the row's two pointers, not a copy. The pointers point into string literals, so
// they stay valid for the whole run.
const char* text(const Bezeichnung& b, Sprachen s) {
  return s == Sprachen::Deutsch ? b.deutsch : b.englisch;
}

// Turns a label table into one call with a single argument per row. The index pack I... is
// expanded inside the argument list, so each element of the table becomes its own parameter, in
// table order. The call sites pass make_index_sequence of 20, 19 and 2, which match the sizes of
// kStatistik, kTablebase and kTablebaseZusatz.
template <typename Export, std::size_t N, std::size_t... I>
void bezeichnungenSenden(Export& dll, const Bezeichnung (&tabelle)[N], Sprachen s,
                         std::index_sequence<I...>) {
  // For kTablebaseZusatz with the sequence 0, 1 this expands to dll(text(tabelle[0], s),
  // text(tabelle[1], s)). That is a single call into the engine, not one call per label.
  dll(text(tabelle[I], s)...);
}

// Overwrites every variable named in kTexte with the chosen language's column. This includes
// SprachCode, which Gebietsschema then reads. Calling it again with the other language replaces
// every value. Nothing else in this file restores the earlier texts.
void tabellenFuellen(Sprachen s) {
  // fromUtf8 reads each literal's bytes as UTF-8, which is where the umlauts of the German column
  // come from. If two rows named the same variable, the later row would win, since the loop goes
  // in table order.
  for (const Meldungstext& t : kTexte)
    *t.variable = QString::fromUtf8(s == Sprachen::Deutsch ? t.deutsch : t.englisch);
}

// Each call stands alone: an engine without one of the exports still gets
// the others.
void engineBeschriften(Sprachen s) {
  using namespace EngineComm;
  // FigurBuchstaben has just been refilled by tabellenFuellen in the same language, so the engine
  // gets "BSLTDK" for German or "PNBRQK" for English. This is why SpracheDeutsch and
  // SpracheEnglisch call the table fill before this function. Main repeats gespeicherteSprache
  // after the engine start because that start sets the engine's own piece letters.
  if (DLL_SetFigurName.vorhanden()) DLL_SetFigurName(FigurBuchstaben);
  // Sends all 20 statistics labels at once. Their trailing blanks are part of the text, so the
  // engine's columns line up only when the widths of the table's strings are kept.
  if (DLL_SetStatBez.vorhanden())
    bezeichnungenSenden(DLL_SetStatBez, kStatistik, s, std::make_index_sequence<20>{});
  // Sends all 19 tablebase report labels in one call, in the order kTablebase lists them.
  if (DLL_TBBezSet.vorhanden())
    bezeichnungenSenden(DLL_TBBezSet, kTablebase, s, std::make_index_sequence<19>{});
  // Sends the two extra labels of kTablebaseZusatz. This export is checked on its own, so a
  // library that has DLL_TBBezSet but not this one still gets the 19 main labels.
  if (DLL_TBBezSetZusatz.vorhanden())
    bezeichnungenSenden(DLL_TBBezSetZusatz, kTablebaseZusatz, s, std::make_index_sequence<2>{});
}

// Qt's own texts (the standard buttons of the boxes, the file dialog) follow
// the language: German from Qt's translation of its base module, English
// as Qt has them. Without the translation file they stay English.
void qtTexte(Sprachen s) {
  // Without an application object there is nothing to install a translator on or to parent it to.
  // The function returns without touching its static state, so a later call after the application
  // exists starts fresh.
  if (!QCoreApplication::instance()) return;
  // The QPointer turns null when the translator is destroyed, for example together with its
  // parent, the application object. The next call then builds and loads a new one instead of using
  // a dangling pointer.
  static QPointer<QTranslator> deutsch;
  // Qt would take one translator twice, and drop it once.
  static bool installiert = false;
  // True on the first call, and again after the earlier translator has been destroyed.
  if (!deutsch) {
    // Parented to the application, so the translator is deleted along with it. That deletion is
    // what the QPointer notices.
    deutsch = new QTranslator(QCoreApplication::instance());
    // A newly made translator has not been installed yet. This resets the flag, which could still
    // be true from a translator that has since been destroyed.
    installiert = false;
    // Loads Qt's German base translation from Qt's own translations folder. If loading fails, the
    // function returns but the translator object remains. Later calls skip this block, find it
    // empty and never install it, so a failed load is not tried again while the object lives.
    if (!deutsch->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      return;
  }
  // German is wanted only if German was asked for and the translator actually holds texts. With
  // English, or with an empty translator, the wanted state is "not installed".
  const bool gewuenscht = s == Sprachen::Deutsch && !deutsch->isEmpty();
  // Nothing to do when the wanted state already holds. This also covers English requested while
  // nothing is installed.
  if (gewuenscht == installiert) return;
  // installTranslator returns true on success, so the flag becomes true only if Qt accepted it.
  // removeTranslator returns true when it removed the translator, and the negation then makes the
  // flag false. For example, switching from German to English removes the translator and stores
  // false.
  installiert = gewuenscht ? QCoreApplication::installTranslator(deutsch)
                           : !QCoreApplication::removeTranslator(deutsch);
}

}  // namespace

// Switches the program, the engine and Qt's own texts to German, in this order.
void SpracheDeutsch() {
  // First, because engineBeschriften reads FigurBuchstaben, which this call fills.
  tabellenFuellen(Sprachen::Deutsch);
  // Each label table sent here is guarded by its own export check. A library missing one of them
  // still gets the others.
  engineBeschriften(Sprachen::Deutsch);
  // Last. It has no effect before the application object exists.
  qtTexte(Sprachen::Deutsch);
}

// The English counterpart of SpracheDeutsch, with the same order of the three steps and the same
// reasons for it.
void SpracheEnglisch() {
  // Fills every variable from the English column, SprachCode becoming "En".
  tabellenFuellen(Sprachen::Englisch);
  // Sends "PNBRQK" and the English label tables to the engine.
  engineBeschriften(Sprachen::Englisch);
  // Removes Qt's German translator if it is installed, which returns Qt's dialogs to the English
  // texts Qt has built in.
  qtTexte(Sprachen::Englisch);
}

// A read-only view of the whole static row table. Each row holds the variable's name as its first
// member, a pointer to the variable, and both texts. The table lives for the whole program, so the
// span never dangles.
std::span<const Meldungstext> Meldungstexte() { return kTexte; }

// Returns the locale used for numbers. SprachCode comes from the first row of kTexte, "Dt" or
// "En".
QLocale Gebietsschema() {
  // Only "En" gives English; any other value, including an empty string, gives German. Because
  // deutschVorab has filled the German tables by then, a call before start-up sees "Dt" and
  // formats German.
  return QLocale(SprachCode == QLatin1String("En") ? QLocale::English : QLocale::German);
}

// Formats with the digit grouping of the current language. For example, 1234567 becomes
// "1.234.567" while the tables are German and "1,234,567" after SpracheEnglisch.
QString ZahlText(int64_t wert) { return Gebietsschema().toString(static_cast<qlonglong>(wert)); }

// Describes how many of the found positions were stored, or returns nothing when all of them were.
QString GespeichertText(uint64_t gespeichert, uint64_t gefunden) {
  // An empty string means no note at all: it is returned when every found position was stored, and
  // also when the stored count is the larger one.
  if (gefunden <= gespeichert) return {};
  // Fills TxtGespeichertVon with the stored count first and the found count second. For example,
  // 1000 stored of 2500 found gives "1.000 von 2.500 Positionen gespeichert" in German or "1,000
  // of 2,500 positions stored" in English.
  return TxtGespeichertVon.arg(ZahlText(static_cast<int64_t>(gespeichert)),
                               ZahlText(static_cast<int64_t>(gefunden)));
}

namespace {
// German until start-up fills the tables, so that a message shown before
// that still has a title and a text. Only the tables: the engine is not
// reached before the program runs.
const bool deutschVorab = (tabellenFuellen(Sprachen::Deutsch), true);
}  // namespace

}  // namespace galdrik::Sprache
