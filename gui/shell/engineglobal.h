// The program's shared module: the settings variables with their loading and
// saving, and the routines every window uses (engine text, square names,
// check-box values, the file dialogs that remember the last folder).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "shell/boolean.h"
#include "shell/einstellungen.h"

class QSettings;
class QWidget;

namespace galdrik::EngineGlobal {

// The program's start: splash window, command line ("-reset", "-noegtb"),
// settings, message tables, engine start, tablebases, main window and
// language. Answers 0 once the main window is up (the event loop takes
// over), or the exit code of a start-up that had to end the program.
int Main(const QString& befehlszeile);

// Exit codes of a start-up that ends the program; a failed engine start
// ends with kEndeEngineStart plus the engine's code (1..5).
inline constexpr int kEndeBibliothek = 1;
inline constexpr int kEndeExport = 2;
inline constexpr int kEndeKeinMMX = 3;
inline constexpr int kEndeFensterLaden = 4;
inline constexpr int kEndeEngineStart = 10;

// Releases the engine that start-up started; later calls do nothing.
void EngineBeenden();

// The settings in force, filled by EinstellungenLaden.
extern Einstellungen einstellungen;

// The folder of the last file chosen in a file dialog, with its trailing
// separator; other windows start their own dialogs there.
extern QString LetzterOrdner;

// The longest FEN text (in bytes) the engine takes; longer ones are refused
// before they reach it.
inline constexpr int kFENLaengeMax = 255;

// The error code of a file dialog the user cancelled; callers stay silent.
inline constexpr int16_t kDialogAbgebrochen = 32755;
// The text of a failed settings save.
inline constexpr const char* kSpeicherFehler =
    "Low Level Error while trying to save program settings.";

// The folder that holds the program file, without a trailing separator.
QString Programmordner();
// The folder of the shipped data (opening book, key file, tables): beside
// the program in the build tree (the key file or the library lies there),
// else share/galdrik relative to the installed program.
QString Datenordner();
// The tablebases of a metric made with the program (tablebases/dtm, dtc
// and dtz in the data folder) when that folder holds table files, else
// empty, as for the metrics that come with none: the first directory of
// that metric for a user who has set none.
QString StandardOrdner(int metrik);
inline QString StandardDTMOrdner() { return StandardOrdner(0); }
// The first directory of a metric as the user means it: left empty, the
// tables made with the program, when there are any. Loading the settings
// and the settings dialog's OK read it alike, so an emptied field means the
// same at once and after a restart; the tick box is what switches it off.
QString ErsterOrdner(int metrik, const QString& eingabe);
// The per-user folder for files the program writes ($XDG_DATA_HOME/Galdrik),
// created on first use.
QString Benutzerdatenordner();
// The MD5 reference list of the tablebase files: the user's own
// egtbdtx7.md5 in the per-user folder when there is one, else the list that
// comes with the program in the data folder; with neither, the user's path,
// where a list of his own is looked for.
QString MD5ListePfad();

// The per-user settings store of the application "Galdrik".
std::unique_ptr<QSettings> Einstellungsspeicher();

void EinstellungenLaden();
// Writes every setting; a store that cannot be written is reported in a box.
void EinstellungenSpeichern();
// Writes the one key of that name at once (the language, the keys the main
// window keeps when it closes), in the form it is read back.
bool EinstellungSpeichern(const QString& schluessel);
// Writes every key of the section (the RFEP window's, when it closes); a
// store that cannot be written is reported in a box.
void AbschnittSpeichern(const char* abschnitt);
// Tells the user, naming the settings file, that settings could not be
// stored (a folder or a file he may not write).
void EinstellungenNichtGespeichertMelden();
// Deletes every stored setting of the application.
void EinstellungenLoeschen();

// Places a tool window that is about to be shown for the first time over
// the middle of the main window it belongs to, inside the screen; the
// window system would otherwise put it at the screen's corner.
void UeberHauptfensterLegen(QWidget& fenster);

// The EPD test the result window follows, one for the whole program. It
// is marked when the test starts and unmarked once its end has been seen;
// while the engine still runs it, the main window treats the test as a
// search of its own (menus closed, moves, search and setup refused).
void EPDTestMarkieren(bool laeuft);
bool EPDTestMarkiert();
// Marked and not yet reported ended by the engine.
bool EPDTestLaeuft();

// The engine's answer to a call that would change what a running job holds
// (tables, cache, metric, special database, RFEP matrix run, manager list,
// presets): it changed nothing.
inline constexpr int32_t kJobLaeuft = -4;
// Tells the user that a running job holds what the call would change, when
// `ergebnis` is that answer; whether it was.
bool JobLaeuftGemeldet(int32_t ergebnis);

// The text of the first n bytes of the engine's output buffer, UTF-8, with a
// carriage return before every line feed.
QString EngineStringHolen(const int32_t& n);
// 1 for True (-1), 0 for anything else: the value of a check box.
int32_t CheckWert(Boolean b);
// "a1" for 0 .. "h8" for 63; other numbers give what the rule makes of them.
QString FeldName(const int32_t& i);
// 0 for "a1" .. 63 for "h8"; no range check, callers test for 0..63.
int32_t FeldIndex(const QString& s);

// The open and save dialogs: the chosen path, or "" with errorCode set
// (kDialogAbgebrochen for a cancel). An empty initDir starts in LetzterOrdner;
// a chosen file sets LetzterOrdner to its folder.
QString DateiOeffnenDialog(const QString& initDir, const QString& fileName, const QString& filter,
                           const QString& title, int16_t flags, int16_t& errorCode);
QString DateiSpeichernDialog(const QString& initDir, const QString& fileName, const QString& filter,
                             const QString& title, int16_t flags, int16_t& errorCode);

}  // namespace galdrik::EngineGlobal
