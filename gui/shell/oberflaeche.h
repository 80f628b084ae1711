// The main window: the frame over its views and panels. It builds and lays
// out the board view, the notation view, the engine panel and the side
// panels that share the place right of the board (PGN browser, position
// setup, painting, tablebase analysis, special database); it holds the
// menus, the 250 ms timer that polls the engine's jobs, the modes and the
// position copy, and the procedures other windows call by name. The views
// own their controls and their drawing; the side panels of other folders
// come through the factories of fensteraufrufe.h.
#pragma once

#include <QMainWindow>
#include <QRectF>
#include <array>
#include <cstdint>
#include <memory>

#include "shell/boolean.h"
#include "shell/enginecomm.h"
#include "shell/panels/brettansicht.h"
#include "shell/panels/stellungsrahmen.h"
#include "shell/panels/tbanalysepanel.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace galdrik {

class BrettModus;
class DatenbankAusgabePanel;
class NotationAnsicht;
class PGNBrowser;
class SeitenPanel;
class TextBox;

using EngineComm::GUIStellung;
using EngineComm::GUIZug;

class Oberflaeche : public QMainWindow {
  Q_OBJECT

 public:
  explicit Oberflaeche(QWidget* parent = nullptr);
  ~Oberflaeche() override;

  // The window while it exists; other windows reach it here.
  static Oberflaeche* instanz();

  // Whether the window's load failed: the user was told, the engine is
  // released and the program must end.
  bool ladenFehlgeschlagen() const { return ladefehler_; }
  // Whether the window is closing: the program ends, and the windows it
  // closes must not refuse.
  bool wirdEntladen() const { return entladen_; }

  // Lays the window out again (after a language switch, for other windows).
  void ResizeExtern();

  // ---- The views
  BrettAnsicht& brett() { return *brett_; }
  NotationAnsicht& notation() { return *notation_; }
  PGNBrowser& pgnBrowser() { return *pgnBrowser_; }
  // The handler of the board's mouse for the mode that is on: painting
  // before setup before tablebase mode before play.
  BrettModus& brettModus();

  // ---- Board
  // Redraws the board and every text that depends on the position; -1 never
  // starts the tablebase move sequence.
  void BrettAktualisieren(int16_t flag);
  void ButtonBrettDrehen_Click();
  void Check1_Click();

  // ---- Tablebase mode: the analysis panel holds the mask, the analysis
  // and its results; these procedures of the window hand over to it.
  TBAnalysePanel& tbAnalyse() { return *tbAnalyse_; }
  void ButtonBrettTB_Click();
  void InitTBBrett(const Boolean& Komplett);
  void InitTBSpaziergang();
  void FigurSumme(int16_t& anzahl) const;
  // The best-play move sequence of the shown position, the paths of the
  // men along it: the database output's.
  DatenbankAusgabePanel& datenbankAusgabe() { return *datenbankAusgabe_; }
  void TBZugfolgeErrechnen();
  void TBFigurPfadZeichnen(const int32_t& slot);
  // The five main menus, closed while a job of the engine runs.
  void menuesFreigeben(bool frei);

  // ---- Menus
  void MenueAnsicht_Click();
  void MenueAnsichtSchachbrett_Click();
  void MenueAnsichtPartieNotation_Click();
  void MenueAnsichtEngineOutput_Click();
  void MenueExtras_Click();
  void MenueExtrasSprache_Click();
  void MenueExtrasSpracheDt_Click();
  void MenueExtrasSpracheEn_Click();
  void MenueExtrasEGTBVerwaltung_Click();
  void MenueExtrasEinstellungen_Click();
  void MenueHilfeInfo_Click();
  void MenuePartieProgrammBeenden_Click();
  void MenueTestsEPD_Click();
  // ---- The Tests menu's own entries (oberflaeche_tests.cpp)
  void MenueTestsHashtabellenLeeren_Click();
  void MenueTestsNotationInZwischenablage_Click();
  void MenueTestsSpeedEval_Click();
  void MenueTestsSpeedMovegen_Click();
  void MenueTestsFENFigurenfeldstatistik_Click();
  void MenueTestsLKGeschwindigkeit_Click();
  void MenueTestsZLGeschwindigkeit_Click();
  void MenueTestsZugzwangAlle_Click();
  void MenueTestsFunktionEGTB_Click();
  void MenueTestsZuggenEGTB_Click();
  void MenueTestsEGTBSpezDBGenerFenster_Click();
  void MenueTestsMD5Kollektor_Click();
  void MenueTestsMD5Dateisumme_Click();
  void MenueTestsEGTBMultiMetrik1_Click();
  void MenueTestsEGTBMultiMetrik2_Click();
  void MenueTestsEGTBProbeReport_Click();
  // ---- end of the Tests menu

  // ---- The EPD test (its windows are in the tools folder)
  // Shows the position the engine holds as current, after another window
  // has set it, and leaves the position setup.
  void NeuPosExtern();
  // Brings the menus in line with the program's EPD test: closed while it
  // runs, open again once the engine reports its end (which unmarks it).
  void EPDTestAbgleichen();

  // ---- Game menu and PGN browser (oberflaeche_partie.cpp)
  void MenuePartieNeu_Click();
  void MenuePartieOeffnenPGN_Click();
  void MenuePartieSpeichernPGN_Click();
  void MenuePartiePositionSpeichernEPD_Click();
  // Whether the engine has a transposition table to search with. After a
  // failed reallocation no table exists: each call tries again and tells
  // the user while it still fails. A search may start only on true.
  bool HashtabelleBereit();
  // The last reallocation of the transposition table failed.
  Boolean bHashtabelleFehlt = Falsch;
  // The players and the result of the game record's tags after the
  // window's caption; only the caption while neither player is known.
  void PartieTitelZeigen();
  // ---- end of the Game menu block

  // ---- Play: the compute button, the engine's search and its move, the
  // refresh after every move.
  void ButtonBrettBerechnen_Click();
  void GaldrikZug();
  void SuchInfo();
  void ZugGemacht();

  // ---- Timer: serves one running engine job per tick.
  void Timer1_Timer();

  // ---- Window state
  Boolean bEditModus = Falsch;
  Boolean bTBModus = Falsch;
  Boolean bPGNModus = Falsch;
  Boolean bZeichenModus = Falsch;
  Boolean bTBAnaLaeuft = Falsch;
  Boolean bVernetzungLaeuft = Falsch;
  float sngStatFensterX = 0;
  float sngStatFensterY = 0;
  GUIStellung tStellungKopie{};
  GUIStellung tLeerstellung{};
  GUIZug tZugEingabe{};
  Boolean bErsterKlick = Falsch;
  Boolean bSucheLaeuft = Falsch;
  Boolean bZugParitaet = Falsch;
  int32_t iZugAnzahl = 0;
  int32_t iLetzteTiefe = 0;
  Boolean bTBZugfolgeLaeuft = Falsch;
  Boolean bTBZugfolgePGN = Falsch;
  QString sTBZugfolgePGNPfad;

  // Redraw suppression, the last FEN and evaluation shown.
  Boolean bBrettNichtZeichnen = Falsch;
  QString sFENText;
  int32_t iBewertung = 0;

  // Painting tools' working values.
  QString sPaintSchriftart;
  QString sPaintSchriftgroesse;
  Boolean bPaintFett = Falsch;
  int32_t iPaintTextRichtung = 0;
  int16_t iPaintSchraffur = 0;
  int32_t lPaintFarbe = 0;
  QString sPaintText;

  // The special database's target file.
  QString SpezDBDateiname;

  // How long closing the window, or a second press of the compute button,
  // waits for an engine job to stop.
  static constexpr int kJobStoppMs = 2000;

  // Twips rectangle of a placed control as the layout last set it.
  QRectF lage(const QWidget* steuerelement) const;

  // ==== Keyboard, typed moves, FEN entry (oberflaeche_tastatur.cpp) and
  // ==== the notation view with its navigation (oberflaeche_notation.cpp)
  // KeyCode is the virtual-key code, Shift 1 Shift + 2 Ctrl + 4 Alt; a key
  // the window took comes back as 0.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void ButtonZugEingabe_Click();
  void TextZugEingabe_GotFocus();
  void FrameBrett_GotFocus();
  void BrettFEN_DblClick();

  void ButtonBrettZurueck_Click();
  void ButtonBrettVorwaerts_Click();
  void TextNotation_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
  void MenuePopUpNotationZugAufwerten_Click();
  void MenuePopUpNotationNAG_Click(int16_t Index);
  void MenuePopUpNotationKommentar_Click();
  void MenuePopUpNotationLoeschen_Click();
  void TextEngine_DblClick();

  // ==== The RFEP tools and the PGN statistics (oberflaeche_rfep.cpp): the
  // ==== Tests entries of their windows, of the expected depths and of a
  // ==== table's depth counts, the self-play between two players and the
  // ==== matrix run.
  void MenueTestsRFEP_Click();
  void MenueTestsPGNStatistik_Click();
  void MenueTestsRFEPMatrixDepths_Click();
  void MenueTestsTBSGen_Click();
  // Opt_RFEP_GNum games from the position on the board between two players,
  // numbered as the RFEP window lists them (0 the engine's search, 1 the
  // tablebase, 2 predator, 3 fallible player, 4 emulator), each appended to
  // the games file. The move model is set up by the caller.
  void DoRFEP_SelfPlay(const int16_t& first, const int16_t& second);
  // The move of the side to move for the player, into tSelfPlayZug; a side
  // without a move leaves a record that the legality test refuses.
  void NeedSelfPlayMove(const int16_t& role);
  // The matrix run the RFEP window has set up: the tablebase analysis of
  // the panel's mask with criterion 97, started only in tablebase mode
  // outside the setup and painting. What was set up is given up when no
  // run starts.
  void DoRFEP_Matrix();
  GUIZug tSelfPlayZug{};
  // While the self-play plays: it owns the engine's search, so the timer
  // leaves the search's end to it, and the window takes no input.
  Boolean bSelfPlayLaeuft = Falsch;
  // The largest distance the RFEP model is given; its matrices have this
  // plus 3 rows.
  static constexpr int32_t kRFEPMaxTiefe = 1000;

 private:
  // One half-move of the self-play; false when the engine refuses it.
  bool selfPlayHalbzug(int16_t wer, int16_t gegner);

 public:
  // ==== end of the RFEP block

 private:
  void tastaturVerbinden();
  void notationVerbinden();
  // One move back or forward through the game record (DLL_ZugMinus or
  // DLL_ZugPlus), refused while a job, the setup or the browser holds it.
  void zugSchritt(EngineComm::Export<void()>& schritt);
  void maskeAmNeuenBrett();
  // Whether the window took a key on its way to one of its controls.
  bool tasteFuerFenster(QObject* empfaenger, QKeyEvent* ereignis);
  // Presses a button (or chooses a menu entry) of a panel that connects its
  // own handler to it; nothing when the panel has not built it.
  void knopfDruecken(const char* name);
  void fenSetzen(const QString& fen);
  QString zugGrund(const QString& text);
  QLineEdit* textZugEingabe_ = nullptr;
  // Hands the watched controls' keys, focus and clicks to the window; it
  // goes before the window does, so no event of the window's own teardown
  // reaches a half-destroyed window.
  QObject* tastenfilter_ = nullptr;
  QPushButton* buttonZugEingabe_ = nullptr;
  QMenu* menuePopUpNotation_ = nullptr;
  // ==== end of the keyboard and notation block

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  void changeEvent(QEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void aufbauen();
  void menuesAufbauen();
  void steuerelementeAufbauen();
  void Form_Load();
  bool startstellungLaden();
  void Form_Unload();
  void jobsBeenden();
  // The engine's move of the finished search: fetched, played, its search
  // statistics shown. The timer restores the button's colour in between.
  void suchzugSpielen(bool knopfFarbeZwischendurch);
  void statistikZeigen();
  void sucheBeendet();
  // The job and the window have lost each other: the user is told and the
  // program ends.
  void fehlerSync();
  void vernetzungTick();
  void Form_Resize();
  void spracheGewaehlt();
  // ---- Game menu block: leaving the modes a new game or an opened file
  // ends, and closing the browser.
  void modiVerlassen();
  void pgnPartieGeladen();
  void pgnBrowserSchliessen();
  // What the title shows after the caption, and whether the window is
  // setting it.
  QString titelPartie_;
  bool titelSetzen_ = false;
  // ---- end of the Game menu block
  // ---- Position setup (oberflaeche_stellung.cpp): the window's side of the
  // setup panel's seam, and the layout the setup leaves behind it.
  class Stellungsseite;
  std::unique_ptr<StellungsRahmen> stellungsseite_;
  SeitenPanel* stellungsPanelBauen(QWidget* mitte);
  // The notation panel 120 twips right of the panel beside it, or where
  // the side panels stand (nullptr).
  void notationNeben(const QWidget* panel);
  void stellungsEingabeVerlassen();
  // The setup has put the tablebase panel away and brings it back.
  bool tbPanelVerdeckt_ = false;
  // ---- end of the position setup block
  // A control of the window by its name.
  template <typename T>
  T* teil(const QString& name) const {
    return findChild<T*>(name);
  }

  bool ladefehler_ = false;
  bool entladen_ = false;
  bool imTimer_ = false;

  QTimer* timer1_ = nullptr;

  BrettAnsicht* brett_ = nullptr;
  NotationAnsicht* notation_ = nullptr;
  PGNBrowser* pgnBrowser_ = nullptr;
  SeitenPanel* stellungsPanel_ = nullptr;
  SeitenPanel* zeichenPanel_ = nullptr;
  TBAnalysePanel* tbAnalyse_ = nullptr;
  SeitenPanel* spezDB_ = nullptr;
  DatenbankAusgabePanel* datenbankAusgabe_ = nullptr;
  // Play has the board outside every other mode.
  std::unique_ptr<BrettModus> spielModus_;

  // The board view's frame and FEN line, watched by the keyboard.
  QFrame* frameBrett_ = nullptr;
  QLineEdit* brettFEN_ = nullptr;
  QFrame* frameEngine_ = nullptr;
  TextBox* textEngine_ = nullptr;
  QPushButton* buttonBrettTB_ = nullptr;
  QPushButton* buttonBrettBerechnen_ = nullptr;
  QComboBox* paintComboSchriftart_ = nullptr;

  QAction* menueAnsichtSchachbrett_ = nullptr;
  QAction* menueAnsichtPartieNotation_ = nullptr;
  QAction* menueAnsichtEngineOutput_ = nullptr;
  QAction* menueExtrasSpracheDt_ = nullptr;
  QAction* menueExtrasSpracheEn_ = nullptr;
  QAction* menueExtrasSpracheFr_ = nullptr;
};

}  // namespace galdrik
