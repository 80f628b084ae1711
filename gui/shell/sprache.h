// The message tables: every text the program builds at run time (message
// boxes, prompts, dialog titles and filters, status phrases, piece names and
// letters) in the language in force. SpracheDeutsch and SpracheEnglisch fill
// all of them at once from one table and hand the engine its piece letters
// and report labels in the same language; nothing else writes them.
#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace galdrik::Sprache {

// "Dt" or "En": the language of the filled tables. The caption procedures
// and the language menu decide by it.
extern QString SprachCode;
// Title of information boxes and of error boxes.
extern QString ProgTitel;
extern QString FehlerTitel;
// Piece names by piece code + 6: 0 black king .. 6 nothing .. 12 white king.
extern std::array<QString, 13> FigurName;
// The six piece letters pawn to king of the user's notation, and the two
// colour letters white, black.
extern QString FigurBuchstaben;
extern QString FarbBuchstaben;

// Messages (Msg), prompts and text pieces (Txt, several with a leading or
// trailing blank or a leading tab that belongs to them), file-dialog filters
// (Filter, "description|pattern") and dialog titles (Titel).
extern QString MsgFehlerMMX;
extern QString MsgFehlerSuchVar;
extern QString MsgFehlerHashKeys;
extern QString MsgFehlerHashAlloc;
extern QString MsgFehlerBuch;
extern QString MsgFehlerBitbase;
extern QString MsgFehlerSync;
extern QString MsgFehlerEGTB;
extern QString MsgEGTBDateiFehler;
extern QString MsgEGTBDateienFehler;
extern QString MsgFehlerPGNSpeichern;
extern QString MsgBuchNeustart;
extern QString MsgFehlerBuchWahl;
extern QString MsgBuchKompilieren;
extern QString MsgBuchKompiliertOk;
extern QString MsgFehlerBuchKompilieren;
extern QString MsgHashKeysErzeugen;
extern QString MsgHashKeysOk;
extern QString MsgFehlerHashKeysErzeugen;
extern QString FilterBuchBk2;
extern QString TitelBuchWahl;
extern QString FilterBuchBk1;
extern QString TitelBuchKompilieren;
extern QString FilterBuchBk2Ziel;
extern QString TitelBuchZiel;
extern QString FilterKey;
extern QString TitelHashKeysSpeichern;
extern QString MsgFehlerOptionen;
extern QString FilterEPD;
extern QString TitelEPDTest;
extern QString MsgFehlerEPDOeffnen;
extern QString MsgFehlerEPDInterpret;
extern QString FilterLog;
extern QString TitelLogSpeichern;
extern QString MsgFehlerLogSpeichern;
extern QString MsgEPDTestAbbrechen;
extern QString TxtBis;
extern QString TxtSekProPosition;
extern QString TxtWeissMatt;
extern QString TxtSchwarzMatt;
extern QString TxtRemis;
extern QString TxtMittelWeissMatt;
extern QString TxtMittelSchwarzMatt;
extern QString TxtUmwDame;
extern QString TxtUmwTurm;
extern QString TxtUmwLaeufer;
extern QString TxtUmwSpringer;
extern QString FilterSTT;
extern QString TitelSTTSpeichern;
extern QString MsgFehlerSTTSpeichern;
extern QString FilterSTTLaden;
extern QString TitelSTTOeffnen;
extern QString MsgFehlerSTTOeffnen;
extern QString MsgFehlerSTTWahl;
extern QString MsgSTTBelegt;
extern QString MsgFehlerDiagramm;
extern QString TxtSteinBuchstaben;
extern QString TxtDatei;
extern QString TxtDateien;
extern QString TxtFarbSymmetrisch;
extern QString TxtWeissKlammer;
extern QString TxtSchwarzKlammer;
extern QString TxtTBInstalliert;
extern QString TxtTBFehlt;
extern QString TxtTBInteger;
extern QString TxtTBFehlerhaft;
extern QString TxtTBUnklar;
extern QString MsgFehlerEGTBListe;
extern QString MsgFehlerMD5Datei;
extern QString FilterEMD;
extern QString TitelEGTBDatei;
extern QString MsgZuordnungFehlt;
extern QString TxtZuordnung;
extern QString MsgFehlerZuordnung;
extern QString MsgZuVieleStellungen;
extern QString MsgFehlerSpezDBLaden;
extern QString FilterTBX;
extern QString TitelSpezDBOeffnen;
extern QString MsgKeineUmwandlung;
extern QString MsgFehlerSpezDBInit;
extern QString MsgFehlerSpezDBSchritt2;
extern QString FilterTBXZiel;
extern QString TitelSpezDBZiel;
extern QString MsgStellungIllegal;
extern QString MsgFehlerProgrammLaden;
extern QString MsgFehlerDateiOeffnenErstellen;
extern QString MsgFehlerDateiOeffnen;
extern QString MsgFehlerPartieLesen;
extern QString TxtStatusRemis;
extern QString TxtWeissIstMatt;
extern QString TxtSchwarzIstMatt;
extern QString TxtEinZug;
extern QString TxtMoeglicheZuege;
extern QString TxtEngineAusgabe;
extern QString TxtDatenbankAusgabe;
extern QString FilterPGNSpeichern;
extern QString TitelPartieSpeichern;
extern QString FilterPGNOeffnen;
extern QString TitelPGNOeffnen;
extern QString TxtStatischeBewertung;
extern QString TxtSuche;
extern QString TxtSuchKopf;
extern QString MsgFehlerEPDSpeichern;
extern QString FilterEPDPosition;
extern QString TitelPositionSpeichern;
extern QString MsgFehlerBildSpeichern;
extern QString FilterBMP;
extern QString TitelBildSpeichern;
extern QString TitelSpeedEval;
extern QString TitelSpeedMovegen;
extern QString MsgFenographOk;
extern QString MsgFehlerFenograph;
extern QString FilterFEN;
extern QString TitelFENWahl;
extern QString FilterDat;
extern QString TitelStatistikSpeichern;
extern QString MsgKeineTBPosition;
extern QString MsgKeineEGTB;
extern QString MsgEGTBCacheMinimal;
extern QString MsgEGTBCacheFehler;
// The settings dialog's own: OK refused while an engine job runs; hash
// sizes refused before they reach the engine, or that it could not have
// (the old sizes stay); a cache size that is no size of 1 MB or more (%1
// the text typed).
extern QString MsgOptionenJobLaeuft;
extern QString MsgHashGroesseUngueltig;
extern QString MsgFehlerHashAllocAlt;
extern QString MsgEGTBCacheUngueltig;
// The special search-mask window's: a square text that names no square (%1
// the text typed).
extern QString MsgKeinFeld;
// The painting's save: a name whose extension is not that of the bitmap
// it writes (%1 the file), and a name given without one whose bitmap file
// exists already (%1 that file).
extern QString MsgBildEndung;
extern QString MsgBildErsetzen;
// The engine refused a change because a running job holds what it would
// change.
extern QString MsgJobLaeuft;
// The prompt of the input box that completes a position saved as EPD.
extern QString TxtEPDVervollstaendigen;
extern QString MsgFehlerTBAnaSpeicher;
extern QString MsgFehlerTBAnaStart;
extern QString TxtPosition;
extern QString TxtVon;
// The analysis windows': the records kept of the matches a run found (%1
// and %2, written by ZahlText), and the heading of the result counters,
// which count every position examined.
extern QString TxtGespeichertVon;
extern QString TxtUntersucht;
// The units of the statistics cells' shortened counts: thousand, million,
// billion (10^9), trillion (10^12).
extern std::array<QString, 4> TxtEinheit;
// Failed tablebase probes: an analysis that met them (%1 their count, %2
// the first table, %3 why it gave no value), one that could not run for a
// table (%1 the table, %2 why), a line of the database output that met them
// (%1 why, %2 the table, %3 the count), and the reasons: no file of the
// class, none for one side to move, a faulty table, no table of the
// metric, a file that kept changing until the probe gave up waiting.
extern QString MsgFehlerTBAnaZugriffe;
extern QString MsgFehlerTBAnaTabelle;
extern QString TxtTBUnbekanntGrund;
extern QString TxtTBGrundKeineTabelle;
extern QString TxtTBGrundKeineSeite;
extern QString TxtTBGrundFehlerhaft;
extern QString TxtTBGrundMetrik;
extern QString TxtTBGrundAbgelaufen;
extern QString TxtTBGrundGestoppt;
// The database output's position whose value its moves contradict: no
// value shown, why (%1 the table), and the same without a table's name.
extern QString TxtTBWiderspruch;
extern QString TxtTBWiderspruchOhneTabelle;
// The probe report's value that the position's moves contradict.
extern QString TxtDTXWiderspruch;
// The probe report's metric without a value for a table that failed (%1 the
// table, %2 why), where the metric has tables of the class.
extern QString TxtDTXFehlzugriff;
// An analysis whose results are not a whole run's: stopped (%1 the
// positions it examined, %2 how far its search loop had got, in per mille),
// or with failed probes (%1 their count, %2 the first table); a save
// refused while a run goes on; a run refused because its mask is not the
// class on the board.
extern QString TxtTBAnaGestoppt;
extern QString TxtTBAnaUnvollstaendig;
// The same texts, and those of an analysis or a line that met failed
// probes, for a count of one.
extern QString TxtTBAnaGestopptEins;
extern QString TxtTBAnaUnvollstaendigEins;
extern QString MsgFehlerTBAnaZugriff;
extern QString TxtTBUnbekanntGrundEins;
extern QString MsgTBAnaSpeichernLaeuft;
extern QString MsgTBAnaKlasseAnders;
// The tablebase manager's self-check found a list of the user's own (%1
// its path).
extern QString MsgMD5EigeneListe;
// Faulty tablebase files named after their count: %1 the names, %2 how
// many more (" und %1 weitere"); the failed probes of a run so far.
extern QString TxtEGTBDateienGenannt;
extern QString TxtUndWeitere;
extern QString TxtFehlzugriffeBisher;
extern QString MsgTBAnaFertig;
extern QString MsgTBAnaAbgebrochen;
extern QString MsgFehlerTBAna;
extern QString TxtSucheStarten;
extern QString TxtSucheStoppen;
extern QString MsgTBAnaStoppen;
extern QString TxtSteinAufFeld;
extern QString TxtKeinBrettbereich;
extern QString TxtFENEingabe;
extern QString TxtTBAnaLaeuft;
extern QString TxtZeitPrognose;
extern QString TxtEGTBZugriffe;
extern QString TxtGefundeneStellungen;
extern QString TxtPositionNr;
extern QString TxtSelfPlayZuege;
extern QString MsgFehlerSelfPlayKonfig;
extern QString MsgSelfPlayOk;
extern QString MsgFehlerSelfPlay;
extern QString TxtDatei1Quelle;
extern QString TxtDatei2Ziel;
extern QString TxtDateinamePfad;
extern QString MsgMatrixOk;
extern QString MsgFehlerMatrix;
extern QString MsgNichtTBModus1;
extern QString MsgNichtTBModus2;
extern QString TxtIterationLaeuft;
extern QString TxtTiefe;
extern QString TxtIteriere;
extern QString TxtIterationenFertig;
extern QString TxtSpezDBGeneriert1;
extern QString TxtSpezDBGeneriert2;
extern QString TxtZugfolgeTiefe;
extern QString TxtPly;
extern QString TxtKommentar;
extern QString MsgZugLoeschen;
// The about box's text, ending in the label the version number follows.
extern QString TxtInfo;

// The program's own messages for a start-up that cannot reach its engine,
// or that had to fall back to the default hash sizes.
// %1 the library file, %2 the loader's reason.
extern QString MsgFehlerBibliothek;
// %1 the missing function, %2 the library file.
extern QString MsgFehlerExport;
extern QString MsgHashStandard;
// The key file that start-up could not open; %1 its path.
extern QString MsgDateiFehlt;
// A path the engine refused as longer than it keeps; %1 the path.
extern QString MsgPfadZuLang;
// A new game found no memory for the transposition table: no search until
// one is made.
extern QString MsgKeineHashtabelle;
// A game loaded only up to a move it could not read; %1 that move with its
// number.
extern QString MsgPartieTeilweiseGelesen;
// The save dialog's question before a new file is made; %1 the file.
extern QString MsgDateiErstellen;
// The settings that could not be stored when the program closed; %1 the
// settings file.
extern QString MsgEinstellungenNichtGespeichert;
// A timing test of the Tests menu that the engine could not time (it had
// no work to do), which gives no rate.
extern QString MsgSpeedZeitZuKurz;
// The RFEP tools' own: a parameter refused before anything starts (%1 its
// label, %2 and %3 the bounds), a model the library could not make, a data
// file it could not write and a games file it could not read (%1 the
// file), and a matrix size that is no whole number in range (%1 the
// largest); the depth-count file of an endgame class no table has (%1 the
// name given).
extern QString MsgRFEPParameterBereich;
extern QString MsgRFEPParameterPositiv;
extern QString MsgFehlerRFEPModell;
extern QString MsgFehlerRFEPDaten;
extern QString MsgFehlerRFEPPartien;
extern QString MsgMatrixGroesseUngueltig;
extern QString MsgTBSKlasseUnbekannt;

// Input refused, and why: a FEN in the FEN line, a record of an EPD test, a
// game of a PGN file gone or changed, a statistics file. The reasons fill
// the %1 of their message.
extern QString MsgFENUngueltig;
extern QString TxtFENZuLang;
extern QString TxtFENAllgemein;
extern QString TxtFENKeinText;
extern QString TxtFENZuKurz;
extern QString TxtFENZeichen;
extern QString TxtFENReihenlaenge;
extern QString TxtFENReihenzahl;
extern QString TxtFENSeiteFehlt;
extern QString TxtFENRochadeFehlt;
extern QString TxtFENEnPassantFehlt;
extern QString TxtFENSeite;
extern QString TxtFENRochade;
extern QString TxtFENEnPassant;
extern QString TxtFENHalbzuege;
extern QString TxtFENZugnummer;
extern QString TxtFENUeberzaehlig;
extern QString TxtFENBauer;
extern QString TxtFENMaterialWeiss;
extern QString TxtFENMaterialSchwarz;
extern QString TxtFENKeinKoenigWeiss;
extern QString TxtFENKeinKoenigSchwarz;
extern QString TxtFENZweiKoenigeWeiss;
extern QString TxtFENZweiKoenigeSchwarz;
extern QString TxtFENKoenigeNah;
extern QString TxtFENSchachWeiss;
extern QString TxtFENSchachSchwarz;
extern QString TxtEPDNichtsDanach;
extern QString TxtEPDZug;
extern QString TxtEPDMattTiefe;
extern QString TxtEPDUnlesbar;
extern QString TxtEPDStellung;
extern QString MsgPGNDateiVeraendert;
extern QString MsgPGNNichtGeoeffnet;
extern QString TxtPGNKeinePartie;
extern QString TxtPGNTagZeile;
extern QString TxtPGNUnlesbar;
extern QString TxtPartieNummer;
extern QString TxtZugNichtGespielt;
extern QString TxtZugUnlesbar;
extern QString TxtZugAndereSprache;
extern QString TxtZugMehrdeutig;
extern QString TxtZugKeinZug;
extern QString TxtZugImSchach;
extern QString MsgSuchZeitNegativ;
extern QString MsgSuchZeitBereich;
extern QString MsgZugnummerUngueltig;
extern QString MsgStellungIllegalGrund;
extern QString MsgSTTUngueltig;
// The save window refuses its input: a limit that is no number from 0 up
// (%1 the box's label, %2 the text typed), a typed name in a folder that is
// not there (%1 the folder), an empty name, a name (or its list's) that is
// a folder (%1 the folder).
extern QString MsgSTTLimitUngueltig;
extern QString MsgSTTOrdnerFehlt;
extern QString MsgSTTNameLeer;
extern QString MsgSTTIstOrdner;
extern QString TxtSTTZuKurz;
extern QString TxtSTTLaenge;
extern QString TxtSTTStellung;
extern QString TxtSTTMaske;
extern QString TxtSTTKlasse;
extern QString TxtSTTEintrag;
extern QString TxtSTTExtrem;
extern QString TxtSTTZaehler;

// Fill every table for the language, then hand the engine its labels and
// switch Qt's own texts (standard buttons, file dialog) to it. An engine
// that cannot be reached is skipped quietly: the tables are complete
// regardless.
void SpracheDeutsch();
void SpracheEnglisch();

// The locale of the language in force, German or English, for the numbers
// the windows write in that language.
QLocale Gebietsschema();

// A count with the digit grouping of the language in force: 1.399.349 or
// 1,399,349.
QString ZahlText(int64_t wert);

// The analysis windows' notice of the results kept of a run that found
// more (TxtGespeichertVon with both counts); empty when every match was
// kept.
QString GespeichertText(uint64_t gespeichert, uint64_t gefunden);

// One row of the tables: the variable's name, the variable, and its text in
// each language (UTF-8).
struct Meldungstext {
  const char* name;
  QString* variable;
  const char* deutsch;
  const char* englisch;
};
// Every row, in the order the tables are filled.
std::span<const Meldungstext> Meldungstexte();

}  // namespace galdrik::Sprache
