// Windows the main window opens that other parts of the program provide:
// the main window calls them through these functions only.
#pragma once

#include <cstdint>

class QWidget;

namespace galdrik {

class BrettAnsicht;
class DatenbankAusgabePanel;
class Oberflaeche;
class SeitenPanel;
class StellungsRahmen;
class TBAnalysePanel;

// The tablebase manager and the settings window: shown beside the main
// window (not modal), created on first use.
void TBManagerZeigen();
void OptionenZeigen();
// The EPD test window: shown beside the main window (not modal), created
// on first use.
void EPDTestZeigen();
// The tablebase tool windows of the Tests menu, each created on first use
// and shown beside the main window (not modal): the special-database
// generation and the two multi-metric presets.
void TBSpezDBGenZeigen();
void TBAnaMetrik1Zeigen();
void TBAnaMetrik2Zeigen();
// The statistics window of the finished tablebase analysis.
void TBAnaStatistikZeigen();
// The special search-mask window; both read the mask the analysis panel
// put into TBAnaSuchmaskeAustausch.
void TBAnaSpezZeigen();

// The research windows (tools), beside the main window: the PGN
// statistics, created on first use, and the RFEP window, a fresh one each
// time (an open one is closed first).
void PGNStatZeigen();
void RFEPZeigen();

// The promotion picker for the pawn move vonFeld-nachFeld of the side
// `farbe` (1 White, 0 Black); it plays the chosen move itself.
void BauernumwandlungZeigen(int32_t farbe, int32_t vonFeld, int32_t nachFeld);

// The side panels of the main window, made once as it builds itself; each
// draws on the board it is given. Position setup (tools), which reaches the
// window through its seam.
SeitenPanel* StellungsPanelErzeugen(QWidget* eltern, BrettAnsicht& brett, StellungsRahmen& rahmen);
// Board painting (tools): it answers the board's paint button itself.
SeitenPanel* ZeichenPanelErzeugen(QWidget* eltern, BrettAnsicht& brett);
// Tablebase analysis (tbwindows): it works on the window's position and
// board and keeps the window's modes.
TBAnalysePanel* TBAnalysePanelErzeugen(QWidget* eltern, Oberflaeche& fenster);
// The special-database browser (tbwindows), FrameSpezDB: it takes the
// analysis panel's place in tablebase mode while a database is open, and
// answers the window's menu entry for opening one itself.
SeitenPanel* SpezDBPanelErzeugen(QWidget* eltern, Oberflaeche& fenster);

// The database output (tbwindows): its controls beside the engine text of
// the engine panel `eltern`; it writes that text and draws on the board.
DatenbankAusgabePanel* DatenbankAusgabeErzeugen(QWidget* eltern, Oberflaeche& fenster);

}  // namespace galdrik
