// The analysis panel at work: tablebase mode entered and left, the analysis
// started and stopped and watched by the main window's timer to its end,
// the results shown and paged through, the last two masks recalled, result
// files loaded, and the hand-overs with the other analysis windows.
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <optional>

#include "shell/befund.h"
#include "shell/controls/farbe.h"
#include "shell/controls/tasten.h"
#include "shell/controls/textbox.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/panels/datenbankausgabepanel.h"
#include "shell/panels/notationsansicht.h"
#include "shell/panels/platz.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tbwindows/fehlzugriffe.h"
#include "tbwindows/tbanadiagramm.h"
#include "tbwindows/tbanalyse.h"
#include "tbwindows/tbanasave.h"
#include "tbwindows/tbanaspez.h"
#include "tbwindows/tbanastat.h"

namespace galdrik {

using namespace EngineComm;

namespace {

const QString kZeilenende = QStringLiteral("\r\n");

constexpr uint32_t kRot = 0xFF;

// The panel's size unfolded and folded, and where its fold button sits.
constexpr double kBreite = 4095, kHoehe = 6975, kGefaltet = 360;
constexpr double kVerbergenLinks = 3690;
constexpr double kAbstand = 120;

// Criteria whose matches go into the special database.
bool spezDBKriterium(int32_t k) { return k >= 90 && k <= 92; }
constexpr int32_t kRFEPMatrix = 97;

void cacheMelden(int32_t ergebnis) {
  if (EngineGlobal::JobLaeuftGemeldet(ergebnis)) return;
  if (ergebnis == -1)
    ui().messageBox(Sprache::MsgEGTBCacheMinimal, MsgStil::Critical, Sprache::FehlerTitel);
  else if (ergebnis == -2)
    ui().messageBox(Sprache::MsgEGTBCacheFehler, MsgStil::Critical, Sprache::FehlerTitel);
}

// The step through the results for each Shift word of Page Up and Page
// Down; nullopt for a combination that goes to the first result.
std::optional<int32_t> ergebnisSchritt(int16_t shift) {
  switch (shift) {
    case 0:
      return 1;
    case tasten::kCtrl:
      return 10;
    case tasten::kAlt:
      return 100;
    case tasten::kCtrl | tasten::kAlt:
      return 1000;
    default:
      return std::nullopt;
  }
}

void linksSetzen(QWidget* w, double links) {
  const QRectF r = platz::lage(w);
  platz::setzen(w, links, r.top(), r.width(), r.height());
}

}  // namespace

// --------------------------------------------------------- the mode

void TBAnalyse::ButtonBrettTB_Click() {
  const Oberflaeche& o = o_;
  // The mode switch takes the engine's memory and cache from under any job.
  if (o.bSucheLaeuft != Falsch || o.bEditModus != Falsch || o.bTBAnaLaeuft != Falsch ||
      o.bPGNModus != Falsch || o.bZeichenModus != Falsch || o.bTBZugfolgeLaeuft != Falsch ||
      o.bVernetzungLaeuft != Falsch || EngineGlobal::EPDTestLaeuft()) {
    ui().beep();
    return;
  }
  o_.findChild<TextBox*>(QStringLiteral("TextEngine"))->setText(QString());
  if (o.bTBModus == Falsch)
    modusBetreten();
  else
    modusVerlassen();
}

// The analysis needs the main hash's memory for its results, so the hash
// shrinks to its least while the mode is on; without that memory the mode
// stays off.
bool TBAnalyse::modusBetreten() {
  const Einstellungen& e = EngineGlobal::einstellungen;
  DLL_StellungGet(o_.tStellungKopie.data());
  int16_t steine = 0;
  o_.FigurSumme(steine);
  if (steine < 3 || steine > 6) {
    ui().messageBox(Sprache::MsgKeineTBPosition, MsgStil::Information, Sprache::ProgTitel);
    return false;
  }
  DLL_StellungSave();
  DLL_HashParam(0, 0, e.OptHashGegenfeld);
  DLL_HashReAllok();
  if (DLL_TBAnaPrep() != 0) {
    ui().messageBox(Sprache::MsgFehlerTBAnaSpeicher, MsgStil::Exclamation, Sprache::FehlerTitel);
    DLL_TBAnaPost();
    DLL_HashParam(e.OptHashIndex, e.OptHashEntry, e.OptHashGegenfeld);
    if (DLL_HashReAllok() != 0) {
      ui().messageBox(Sprache::MsgFehlerHashAlloc, MsgStil::Critical, Sprache::FehlerTitel);
      o_.close();
    }
    return false;
  }
  cacheMelden(DLL_TBCache(e.OptEGTBCache2));

  // What is played in the mode goes into a game of its own; the game of
  // normal play is set aside with the move it stood at.
  zugMarke_ = -1;
  int32_t ende = -1;
  DLL_PartieNotation(Sprache::FigurBuchstaben);
  DLL_ZugMark(&zugMarke_, &ende);
  DLL_PartieStruktSave();
  o_.bTBModus = Wahr;
  laufKlasse_.reset();
  InitTBBrett(Wahr);
  InitTBHist();
  setVisible(true);
  const QRectF panel = platz::lage(this);
  linksSetzen(&o_.notation(), panel.left() + panel.width() + kAbstand);
  o_.findChild<QLabel*>(QStringLiteral("ObfLabelEngine"))->setText(Sprache::TxtDatenbankAusgabe);
  markTypZeichnen(false);
  o_.datenbankAusgabe().modusBetreten();
  o_.iZugAnzahl = DLL_ZugAnz();
  o_.ResizeExtern();
  return true;
}

// Everything done on the board in the mode is dropped: the game of normal
// play comes back as it was when the mode was entered. The windows that
// work on the mode's results and masks go with it: left open, they would
// save results that are gone or put an analysis position in place of the
// game.
bool TBAnalyse::modusVerlassen() {
  const Einstellungen& e = EngineGlobal::einstellungen;
  if (QWidget* browser = o_.findChild<QWidget*>(QStringLiteral("FrameSpezDB"));
      browser && !browser->isHidden()) {
    if (auto* zurueck = o_.findChild<QPushButton*>(QStringLiteral("ObfCmdSpezDBZurück")))
      zurueck->click();
  }
  analysefensterSchliessen();
  DLL_TBAnaPost();
  iTBAnaErgNr = 0;
  iTBAnaErgAnzahl = 0;
  iTBAnaErgGefunden = 0;
  laufKlasse_.reset();
  cacheMelden(DLL_TBCache(e.OptEGTBCache1));
  DLL_HashParam(e.OptHashIndex, e.OptHashEntry, e.OptHashGegenfeld);
  if (DLL_HashReAllok() != 0) {
    ui().messageBox(Sprache::MsgFehlerHashAlloc, MsgStil::Critical, Sprache::FehlerTitel);
    o_.close();
    return false;
  }
  o_.bTBModus = Falsch;
  setVisible(false);
  const QRectF brett = platz::lage(&o_.brett());
  linksSetzen(&o_.notation(), brett.left() + brett.width() + kAbstand);
  DLL_StellungLoad();
  DLL_PartieStruktLoad();
  // The game comes back at its root: its move of before is made current
  // again, or the next move would be added at the root.
  if (zugMarke_ >= 0) {
    DLL_PartieNotation(Sprache::FigurBuchstaben);
    DLL_ZugKlick(zugMarke_);
  }
  DLL_StellungGet(o_.tStellungKopie.data());
  o_.iZugAnzahl = DLL_ZugAnz();
  o_.findChild<QLabel*>(QStringLiteral("ObfLabelEngine"))->setText(Sprache::TxtEngineAusgabe);
  o_.datenbankAusgabe().modusVerlassen();
  o_.ResizeExtern();
  return true;
}

void TBAnalyse::analysefensterSchliessen(bool maske) {
  const auto schliessen = [](QWidget* fenster) {
    if (fenster) fenster->close();
  };
  schliessen(TBAnaStat::instanz());
  schliessen(TBAnaDiagramm::instanz());
  schliessen(TBAnaSave::instanz());
  if (maske) schliessen(TBAnaSpez::instanz());
}

void TBAnalyse::ButtonTBAVerbergen_Click() {
  const QRectF panel = platz::lage(this);
  const QRectF brett = platz::lage(&o_.brett());
  const QRectF knopf = platz::lage(verbergen_);
  if (panel.width() > 2000) {
    platz::setzen(this, panel.left(), panel.top(), kGefaltet, kGefaltet);
    linksSetzen(&o_.notation(), brett.left() + brett.width() + kAbstand + kGefaltet);
    platz::setzen(verbergen_, 0, knopf.top(), knopf.width(), knopf.height());
  } else {
    platz::setzen(this, panel.left(), panel.top(), kBreite, kHoehe);
    linksSetzen(&o_.notation(), panel.left() + kBreite + kAbstand);
    platz::setzen(verbergen_, kVerbergenLinks, knopf.top(), knopf.width(), knopf.height());
  }
  o_.ResizeExtern();
  o_.brett().setFocus();
}

// -------------------------------------------------------- the analysis

// The criterion is the running job's until its end, and the timer reads it
// then: a window that asks for a run while one goes on is only offered to
// stop it, and a start the button refuses leaves the criterion as it was,
// so neither the running job nor the next press of the button is taken
// for a run of `code`.
void TBAnalyse::DoTBAna(const int32_t& code) {
  if (o_.bTBModus == Falsch || o_.bEditModus != Falsch || o_.bZeichenModus != Falsch) {
    ui().messageBox(Sprache::MsgNichtTBModus2, MsgStil::Exclamation, Sprache::FehlerTitel);
    return;
  }
  if (o_.bTBAnaLaeuft != Falsch) {
    ButtonTBASuche_Click();
    return;
  }
  const int32_t vorher = iTBAnaKriterium;
  iTBAnaKriterium = code;
  ButtonTBASuche_Click();
  if (o_.bTBAnaLaeuft == Falsch) {
    iTBAnaKriterium = vorher;
    neuZeichnen(-1);
  }
}

void TBAnalyse::historieSchieben() {
  tTBMaskenHist[1] = tTBMaskenHist[0];
  tTBMaskenHist[0] = tTBSuchmaske;
  tTBStellungHist[1] = tTBStellungHist[0];
  tTBStellungHist[0] = o_.tStellungKopie;
  iTBKriteriumHist[1] = iTBKriteriumHist[0];
  iTBKriteriumHist[0] = iTBAnaKriterium;
}

void TBAnalyse::jobFarbe(bool laeuft) {
  farbe::SetzeKnopfFarbe(*suche_, laeuft ? kRot : farbe::kSystemButtonFace);
  suche_->setText(laeuft ? Sprache::TxtSucheStoppen : Sprache::TxtSucheStarten);
}

void TBAnalyse::ButtonTBASuche_Click() {
  if (o_.bTBAnaLaeuft != Falsch) {
    // The job ends by itself once it sees the request; the timer finishes
    // it. The timer goes on under the question and closes it when the run
    // ends first: then there is nothing left to stop.
    stopFrageOffen_ = true;
    const int antwort = ui().messageBox(
        Sprache::MsgTBAnaStoppen, MsgStil::YesNoCancel | MsgStil::Question, Sprache::ProgTitel);
    stopFrageOffen_ = false;
    if (antwort == MsgAntwort::Yes && o_.bTBAnaLaeuft != Falsch) DLL_TBAnaStopp();
    return;
  }
  // A run analyses the class on the board, never one the mask kept from
  // another position.
  if (!klasseAmBrett()) {
    ui().messageBox(Sprache::MsgTBAnaKlasseAnders, MsgStil::Exclamation, Sprache::FehlerTitel);
    return;
  }
  if (const int16_t n = CheckTBAnaFigur(); n != 0) {
    ui().messageBox(Sprache::TxtSteinAufFeld + EngineGlobal::FeldName(iTBFigurStartfeld[n - 1]) +
                        Sprache::TxtKeinBrettbereich,
                    MsgStil::Exclamation, Sprache::FehlerTitel);
    tTBSuchmaske[TBMaske::Gewaehlt] = n - 1;
    neuZeichnen(0);
    return;
  }

  QTimer* timer1 = o_.findChild<QTimer*>(QStringLiteral("Timer1"));
  if (timer1) timer1->stop();
  const auto masken = tTBMaskenHist;
  const auto stellungen = tTBStellungHist;
  const auto kriterien = iTBKriteriumHist;
  historieSchieben();
  o_.bTBAnaLaeuft = Wahr;
  o_.menuesFreigeben(false);
  jobFarbe(true);
  suche_->repaint();
  DLL_TBAnaSetPos(tTBSuchmaske.data(), iTBAnaKriterium);
  if (const int32_t gestartet = DLL_TBAnaStart(); gestartet != 0) {
    // No job runs: the window goes back to where it was, so the timer does
    // not take the results of an earlier run for this one's.
    tTBMaskenHist = masken;
    tTBStellungHist = stellungen;
    iTBKriteriumHist = kriterien;
    o_.bTBAnaLaeuft = Falsch;
    o_.menuesFreigeben(true);
    jobFarbe(false);
    // A collecting run waits for the linking that holds the database.
    if (!EngineGlobal::JobLaeuftGemeldet(gestartet))
      ui().messageBox(Sprache::MsgFehlerTBAnaStart, MsgStil::Critical, Sprache::FehlerTitel);
  } else {
    fortschritt_->setValue(0);
    fortschritt_->setVisible(true);
    gespeichert_->setVisible(false);
    // The windows of the results before would show them beside this run's
    // counters, and save this run's as theirs.
    analysefensterSchliessen(false);
  }
  if (timer1) timer1->start();
}

// While the run goes on: progress, the time still needed and the counts so
// far, whenever the progress has moved.
void TBAnalyse::AnalyseTick() {
  if (DLL_TBAnaStatus() == 0) {
    analyseBeendet();
    return;
  }
  const int32_t promille = DLL_TBAnaFortschritt();
  if ((promille > 1 && promille == fortschritt_->value()) || promille < 0 || promille > 1000)
    return;
  fortschritt_->setValue(promille);
  const int32_t sekunden = DLL_TBAnaZeitPrognose();
  const QString dauer = sekunden > 60 ? QString::number(sekunden / 60 + 1) + QStringLiteral(" min")
                                      : QString::number(sekunden) + QStringLiteral(" sec");
  // Failed probes so far: the run goes on, but its figures will not be the
  // class's. Read in one call with the probes, of one moment: read apart,
  // the failures counted at once outran the probes counted at each poll.
  uint64_t zugriffe = 0, gefunden = 0, fehlgeschlagen = 0;
  DLL_TBAnaZwischenstand(&zugriffe, &gefunden, &fehlgeschlagen);
  const QString fehlzeile = fehlgeschlagen > 0 ? Sprache::TxtFehlzugriffeBisher +
                                                     QString::number(fehlgeschlagen) + kZeilenende
                                               : QString();
  o_.findChild<TextBox*>(QStringLiteral("TextEngine"))
      ->setText(Sprache::TxtTBAnaLaeuft + kZeilenende + Sprache::TxtZeitPrognose + dauer +
                kZeilenende + kZeilenende + Sprache::TxtEGTBZugriffe + QString::number(zugriffe) +
                kZeilenende + fehlzeile + Sprache::TxtGefundeneStellungen +
                QString::number(gefunden) + kZeilenende);
}

// The first stored result is shown, whatever ended the run; then what the
// run was for. A special-database or matrix run is written whenever it
// completed; the setting only decides whether the statistics open.
void TBAnalyse::analyseBeendet() {
  o_.bTBAnaLaeuft = Falsch;
  if (stopFrageOffen_) ui().messageBoxSchliessen(Sprache::MsgTBAnaStoppen);
  fortschritt_->setValue(0);
  fortschritt_->setVisible(false);
  jobFarbe(false);
  o_.menuesFreigeben(true);
  const int32_t r = ergebnisseZaehlen();
  // A result shown brings a mask around its men; without one the board
  // still holds the position the mask was set on, and the mask stays as the
  // user set it, for a run that failed or found nothing to be run again.
  if (iTBAnaErgAnzahl > 0) {
    ZeigeTBResPos(1);
  } else {
    iTBAnaErgNr = 0;
    partieAmBrett();
  }
  neuZeichnen(0);

  const Einstellungen& e = EngineGlobal::einstellungen;
  if (r == -4) {
    ui().messageBox(Sprache::MsgTBAnaAbgebrochen, MsgStil::Exclamation, Sprache::ProgTitel);
  } else if (r != 0) {
    ui().messageBox(analyseFehler(r), MsgStil::Exclamation, Sprache::FehlerTitel);
  } else if (spezDBKriterium(iTBAnaKriterium)) {
    if (spezDBSchreiben() && e.OptEGTBStatAuto == Falsch)
      ui().messageBox(Sprache::MsgTBAnaFertig, MsgStil::Information, Sprache::ProgTitel);
  } else if (iTBAnaKriterium == kRFEPMatrix) {
    if (DLL_TBAnaRFEPMatrixFinish(e.Opt_RFEP_FileMat) == 0)
      ui().messageBox(Sprache::MsgMatrixOk, MsgStil::Information, Sprache::ProgTitel);
    else
      ui().messageBox(Sprache::MsgFehlerMatrix, MsgStil::Exclamation, Sprache::FehlerTitel);
  } else if (e.OptEGTBStatAuto != Falsch) {
    ButtonTBAStatistik_Click();
  } else {
    ui().messageBox(Sprache::MsgTBAnaFertig, MsgStil::Information, Sprache::ProgTitel);
  }
}

// A run that met failed probes says how many and names the first table
// that failed, and why it gave no value; so does a run that could not start
// for a table its class needs.
QString TBAnalyse::analyseFehler(int32_t r) {
  uint64_t anzahl = 0;
  const QString tabelle = EngineGlobal::EngineStringHolen(DLL_TBAnaFehlzugriffe(&anzahl));
  if (tabelle.isEmpty()) return Sprache::MsgFehlerTBAna;
  // An older library does not say which side failed, nor why.
  const QString grund = FehlzugriffGrund(
      tabelle, DLL_TBAnaFehlzugriffSeite.vorhanden() ? DLL_TBAnaFehlzugriffSeite() : -1,
      DLL_TBAnaFehlzugriffArt.vorhanden() ? DLL_TBAnaFehlzugriffArt() : -1);
  if (r == kFehlzugriffe && anzahl > 0)
    return (anzahl == 1 ? Sprache::MsgFehlerTBAnaZugriff : Sprache::MsgFehlerTBAnaZugriffe)
        .arg(Sprache::ZahlText(static_cast<int64_t>(anzahl)), tabelle, grund);
  return Sprache::MsgFehlerTBAnaTabelle.arg(tabelle, grund);
}

// The engine keeps the collected records when a file cannot be written, so
// the user may name another one until it is written or they give up.
bool TBAnalyse::spezDBSchreiben() {
  QString pfad = o_.SpezDBDateiname;
  while (DLL_TBAnaSpezDB_DatenbankFertig(pfad) != 0) {
    ui().messageBox(Sprache::MsgFehlerDateiOeffnenErstellen, MsgStil::Exclamation,
                    Sprache::FehlerTitel);
    int16_t fehler = 0;
    pfad = EngineGlobal::DateiSpeichernDialog(
        QString(), QStringLiteral("*.tbx"), Sprache::FilterTBX, Sprache::TitelSpezDBZiel,
        DateiFlags::OverwritePrompt | DateiFlags::HideReadOnly, fehler);
    if (fehler != 0 || pfad.isEmpty()) return false;
  }
  o_.SpezDBDateiname = pfad;
  return true;
}

// ------------------------------------------------------------ results

// Only records stored count as results: the buffer keeps the first of a
// larger run, and runs that collect elsewhere store none. Their matches
// went into the special database or the matrix, so none of them counts as
// left out of the results.
int32_t TBAnalyse::ergebnisseZaehlen() {
  int64_t anzahl = 0;
  const int32_t r = DLL_TBAnaErgebnis(&anzahl);
  // The run's mask, or the file's, is the newest of the history.
  laufKlasse_ = maskenKlasse(tTBMaskenHist[0]);
  iTBAnaErgAnzahl = static_cast<int32_t>(static_cast<uint64_t>(anzahl) & 0xFFFFFFFFu);
  int64_t untersucht = 0, gefunden = 0;
  DLL_TBAnaZwischenergebnis(&untersucht, &gefunden);
  const bool sammeltWoanders = spezDBKriterium(iTBAnaKriterium) || iTBAnaKriterium == kRFEPMatrix;
  iTBAnaErgGefunden = sammeltWoanders ? 0 : static_cast<uint64_t>(gefunden);
  return r;
}

void TBAnalyse::ZeigeTBResPos(const int32_t& n) {
  iTBAnaErgNr = n;
  GUIStellung stellung{};
  int32_t wert = 0;
  DLL_TBAnaGetPos(stellung.data(), n, &wert);
  o_.tStellungKopie = stellung;
  DLL_StellungSet(stellung.data());
  o_.iZugAnzahl = DLL_ZugAnz();
  InitTBBrett(Falsch);
  partieAmBrett();
  neuZeichnen(0);
}

bool TBAnalyse::ergebnisseFrei() {
  if (o_.bSucheLaeuft != Falsch || o_.bEditModus != Falsch || o_.bTBAnaLaeuft != Falsch) {
    ui().beep();
    return false;
  }
  return true;
}

void TBAnalyse::ButtonTBAPosR_Click() {
  if (!ergebnisseFrei()) return;
  if (iTBAnaErgNr < 0) iTBAnaErgNr = 2;
  if (iTBAnaErgAnzahl > 0 && iTBAnaErgNr > 1) ZeigeTBResPos(iTBAnaErgNr - 1);
}

void TBAnalyse::ButtonTBAPosV_Click() {
  if (!ergebnisseFrei()) return;
  if (iTBAnaErgNr < 0) iTBAnaErgNr = 0;
  if (iTBAnaErgAnzahl > 0 && iTBAnaErgNr < iTBAnaErgAnzahl) ZeigeTBResPos(iTBAnaErgNr + 1);
}

void TBAnalyse::ButtonTBAPosG_Click() {
  if (!ergebnisseFrei()) return;
  const QString antwort =
      ui().inputBox(Sprache::TxtPositionNr, Sprache::ProgTitel, QString()).value_or(QString());
  const double n = std::nearbyint(Wert::Anfangszahl(antwort.trimmed()));
  if (n == 0) {
    ui().beep();
    return;
  }
  if (n >= 1 && n <= iTBAnaErgAnzahl) ZeigeTBResPos(static_cast<int32_t>(n));
}

// Page Up goes back, Page Down forward, never past the first or the last.
void TBAnalyse::ErgebnisBlaettern(int16_t KeyCode, int16_t Shift) {
  if (!ergebnisseFrei()) return;
  const std::optional<int32_t> schritt = ergebnisSchritt(Shift);
  int64_t ziel = 0;
  if (schritt) ziel = int64_t{iTBAnaErgNr} + (KeyCode == tasten::vk::PageUp ? -*schritt : *schritt);
  ziel = std::max<int64_t>(std::min<int64_t>(ziel, iTBAnaErgAnzahl), 1);
  if (iTBAnaErgAnzahl > 0) ZeigeTBResPos(static_cast<int32_t>(ziel));
}

// ------------------------------------------------ masks and result files

void TBAnalyse::ButtonTBASuchmasken_Click() {
  if (o_.bTBAnaLaeuft != Falsch) {
    ui().beep();
    return;
  }
  menueSuchmasken_->popup(suchmasken_->mapToGlobal(QPoint(suchmasken_->width(), 0)));
}

void TBAnalyse::ButtonTBAErgebnisverwaltung_Click() {
  if (o_.bTBAnaLaeuft != Falsch) {
    ui().beep();
    return;
  }
  menueErgebnisse_->popup(
      ergebnisverwaltung_->mapToGlobal(QPoint(ergebnisverwaltung_->width(), 0)));
}

void TBAnalyse::MenuePopUpSuchmaskenHistorie_Click(int slot) {
  o_.tStellungKopie = tTBStellungHist[slot];
  DLL_StellungSet(o_.tStellungKopie.data());
  o_.iZugAnzahl = DLL_ZugAnz();
  InitTBBrett(Falsch);
  tTBSuchmaske = tTBMaskenHist[slot];
  startfelderZuordnen();
  iTBAnaKriterium = iTBKriteriumHist[slot];
  iTBAnaErgNr = 0;
  partieAmBrett();
  neuZeichnen(0);
}

void TBAnalyse::MenuePopUpSuchmaskenZuruecksetzen_Click() {
  InitTBBrett(Wahr);
  iTBAnaErgNr = 0;
  partieAmBrett();
  neuZeichnen(0);
}

// The save window, anew, with the default file in the user's data folder
// and the count of the results to save; it asks for the file at once.
void TBAnalyse::MenuePopUpErgebnisverwaltungSpeichern_Click() {
  TBAnaSave* fenster = TBAnaSave::Oeffnen();
  fenster->Dateiname = EngineGlobal::Benutzerdatenordner() + QStringLiteral("/tb000001.stt");
  fenster->AnzahlMax = iTBAnaErgAnzahl;
  fenster->AnzahlLimit = iTBAnaErgAnzahl;
  fenster->AnzahlGefunden = iTBAnaErgGefunden;
  fenster->show();
  fenster->InitDateiname();
}

// A statistics file and its result list beside it; a file that cannot be
// read leaves the panel as it was.
void TBAnalyse::MenuePopUpErgebnisverwaltungLaden_Click() {
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiOeffnenDialog(
      QString(), QStringLiteral("*.stt"), Sprache::FilterSTTLaden, Sprache::TitelSTTOeffnen,
      DateiFlags::FileMustExist | DateiFlags::HideReadOnly, fehler);
  if (fehler == EngineGlobal::kDialogAbgebrochen) return;
  if (fehler != 0) {
    ui().messageBox(Sprache::MsgFehlerSTTOeffnen, MsgStil::Critical, Sprache::FehlerTitel);
    return;
  }
  const QString liste = pfad.left(pfad.size() - 4) + QStringLiteral(".epd");
  GUIStellung stellung{};
  TBAnaSuchmaske maske{};
  int32_t kriterium = 0;
  const int32_t geladen = DLL_TBAnaLaden(liste, pfad, stellung.data(), maske.data(), &kriterium);
  // A run on another caller's side holds the results: the file is not at fault.
  if (geladen == kTBAnaLadenBelegt) {
    ui().messageBox(Sprache::MsgSTTBelegt, MsgStil::Exclamation, Sprache::FehlerTitel);
    return;
  }
  if (geladen != 0) {
    ui().messageBox(Befund::STTMeldung(pfad), MsgStil::Critical, Sprache::FehlerTitel);
    return;
  }
  // The results now are the file's: windows on the ones before go.
  analysefensterSchliessen(false);
  o_.tStellungKopie = stellung;
  DLL_StellungSet(stellung.data());
  o_.iZugAnzahl = DLL_ZugAnz();
  InitTBBrett(Wahr);
  tTBSuchmaske = maske;
  iTBAnaKriterium = kriterium;
  historieSchieben();
  ergebnisseZaehlen();
  if (iTBAnaErgAnzahl > 0) {
    ZeigeTBResPos(1);
  } else {
    iTBAnaErgNr = 0;
    partieAmBrett();
  }
  InitTBBrett(Falsch);
  neuZeichnen(0);
  if (EngineGlobal::einstellungen.OptEGTBStatAuto != Falsch) ButtonTBAStatistik_Click();
}

// ------------------------------------------ the other analysis windows

void TBAnalyse::ButtonTBASpezielles_Click() {
  if (o_.bTBAnaLaeuft != Falsch) {
    ui().beep();
    return;
  }
  TBAnaSuchmaskeAustausch = tTBSuchmaske;
  TBAnaSpezZeigen();
}

// The statistics are those of the last search, and so is the mask the
// window edits: the panel's own mask is rebuilt around the shown result at
// the end of every run.
void TBAnalyse::ButtonTBAStatistik_Click() {
  if (o_.bTBAnaLaeuft != Falsch) {
    ui().beep();
    return;
  }
  TBAnaSuchmaskeAustausch = tTBMaskenHist[0];
  TBAnaStatistikZeigen();
}

// Outside the mode there is no mask to take, and the board holds the game.
void TBAnalyse::VarMaskExt() {
  if (o_.bTBModus == Falsch) return;
  tTBSuchmaske = TBAnaSuchmaskeAustausch;
  iTBAnaErgNr = 0;
  neuZeichnen(0);
}

void TBAnalyse::SetMaskExt() {
  if (o_.bTBModus == Falsch) return;
  o_.tStellungKopie = tTBStellungHist[0];
  DLL_StellungSet(o_.tStellungKopie.data());
  o_.iZugAnzahl = DLL_ZugAnz();
  InitTBBrett(Falsch);
  tTBSuchmaske = TBAnaSuchmaskeAustausch;
  startfelderZuordnen();
  iTBAnaKriterium = iTBKriteriumHist[0];
  iTBAnaErgNr = 0;
  partieAmBrett();
  neuZeichnen(0);
}

void TBAnalyse::SetPosExt(const QString& text) {
  if (o_.bEditModus != Falsch) return;
  o_.tStellungKopie = GUIStellungAustausch;
  DLL_StellungSet(o_.tStellungKopie.data());
  o_.iZugAnzahl = DLL_ZugAnz();
  InitTBBrett(Falsch);
  iTBAnaErgNr = -1;
  sTBText = text;
  if (o_.bTBModus == Falsch)
    DLL_PositionFix(2 * o_.tStellungKopie[GS::Zugnummer] - o_.tStellungKopie[GS::AmZug]);
  else
    partieAmBrett();
  neuZeichnen(0);
}

// The position on the board is a class of its own: the old slots would
// number squares it has no pieces on, and the next run would analyse the
// mask's class.
// The last run's results and the windows on them are of the class before:
// a position of another class leaves them out of the panel.
void TBAnalyse::StellungImModus() {
  if (o_.bTBModus == Falsch) return;
  if (!klasseAmBrett()) {
    analysefensterSchliessen(false);
    iTBAnaErgAnzahl = 0;
    iTBAnaErgGefunden = 0;
    laufKlasse_.reset();
  }
  InitTBBrett(Wahr);
  iTBAnaErgNr = 0;
}

bool TBAnalyse::klasseAmBrett() const { return maskenKlasse(tTBSuchmaske) == brettKlasse(); }

std::array<int32_t, 13> TBAnalyse::maskenKlasse(const TBAnaSuchmaske& maske) {
  std::array<int32_t, 13> klasse{};
  for (int k = 0; k < kTBSlots; ++k) {
    const int32_t code = maske[TBMaske::Figur + k];
    if (code >= -6 && code <= 6) ++klasse[static_cast<size_t>(code + 6)];
  }
  klasse[6] = 0;
  return klasse;
}

std::array<int32_t, 13> TBAnalyse::brettKlasse() const {
  std::array<int32_t, 13> klasse{};
  for (int32_t feld = 0; feld < 64; ++feld) {
    const int32_t code = o_.tStellungKopie[feld];
    if (code >= -6 && code <= 6) ++klasse[static_cast<size_t>(code + 6)];
  }
  klasse[6] = 0;
  return klasse;
}

void TBAnalyse::InitTBSpaziergang() { o_.TBZugfolgeErrechnen(); }

// The engine keeps one game aside: the game of normal play, from the mode's
// start. Setting the current game aside again would replace it whenever
// the two start from different positions, so the temporary game is given
// up first, and the kept one is set aside anew.
void TBAnalyse::partieAmBrett() {
  DLL_PartieStruktLoad();
  DLL_PartieStruktSave();
}

}  // namespace galdrik
