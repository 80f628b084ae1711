// The database output: its controls in the engine panel, the move-sequence
// job from its start to its texts or its PGN file, the probe report, the
// metric and display mode, the line added to the game, and the piece paths.
#include "tbwindows/datenbankausgabe.h"

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <bit>
#include <utility>

#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/panels/brettansicht.h"
#include "shell/panels/platz.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tbwindows/fehlzugriffe.h"

namespace galdrik {

using namespace EngineComm;
using platz::S;

namespace {

const QString kZeilenende = QStringLiteral("\r\n");

constexpr uint32_t kRot = 0xFF;

// Beside the engine text, which then starts at kTextLinksMitKnoepfen.
// clang-format off
const platz::Platz kPlaetze[] = {
    {"ComboDatenbankMetrik", "FrameEngine", S::Auswahl, 120, 360, 1080, 315, false},
    {"ButtonDatenbankDTX", "FrameEngine", S::Knopf, 120, 735, 1080, 330, false},
    {"ButtonDatenbankPGN", "FrameEngine", S::Knopf, 120, 1125, 1080, 330, false},
    {"ButtonDatenbankOptionen", "FrameEngine", S::Knopf, 120, 1515, 1080, 330, false},
};
// clang-format on
constexpr double kTextLinksMitKnoepfen = 1320, kTextLinks = 120;

constexpr int kMetriken = 7;
// The probe report's label of each metric, five characters each.
constexpr const char* kMetrikMarken[kMetriken] = {"DTM  ", "DTC  ", "DTC50", "DTZ  ",
                                                  "DTZ50", "DTZR ", "DTR  "};

// A value as the report shows it: the moves to a win, negative to a loss.
QString wertText(int32_t v) {
  if (v == 32767) return QStringLiteral("?");
  if (v == 0) return QStringLiteral("½-½");
  return QString::number(v > 0 ? 32767 - v : -32766 - v);
}

void linksSetzen(QWidget* w, double links) {
  const QRectF r = platz::lage(w);
  platz::setzen(w, links, r.top(), r.width(), r.height());
}

QString holen(int32_t laenge) { return EngineGlobal::EngineStringHolen(laenge); }

}  // namespace

DatenbankAusgabe::DatenbankAusgabe(QWidget* frameEngine, Oberflaeche& fenster)
    : DatenbankAusgabePanel(frameEngine), o_(fenster) {
  QHash<QString, QWidget*> panels{{frameEngine->objectName(), frameEngine}};
  platz::aufbauen(frameEngine, kPlaetze, panels);
  textEngine_ = frameEngine->findChild<TextBox*>(QStringLiteral("TextEngine"));
  comboMetrik_ = frameEngine->findChild<QComboBox*>(QStringLiteral("ComboDatenbankMetrik"));
  buttonOptionen_ = frameEngine->findChild<QPushButton*>(QStringLiteral("ButtonDatenbankOptionen"));
  menueDarstellung_ = o_.findChild<QMenu*>(QStringLiteral("MenüPopUpDatenbankDarstellung"));
  metrikOptimal_ =
      o_.findChild<QAction*>(QStringLiteral("MenüPopUpDatenbankDarstellungMetrikOptimal"));
  einzigeZuege_ =
      o_.findChild<QAction*>(QStringLiteral("MenüPopUpDatenbankDarstellungEinzigeZüge"));
  pfade_.fill(-1);
  pfade_[0] = kKeinFeld;
  dtxTimer_ = new QTimer(this);
  dtxTimer_->setInterval(kDTXTakt);
  connect(dtxTimer_, &QTimer::timeout, this, &DatenbankAusgabe::DTXTick);

  const auto knopf = [this, frameEngine](const char* name, void (DatenbankAusgabe::*handler)()) {
    connect(frameEngine->findChild<QPushButton*>(QString::fromUtf8(name)), &QPushButton::clicked,
            this, handler);
  };
  knopf("ButtonDatenbankDTX", &DatenbankAusgabe::ButtonDatenbankDTX_Click);
  knopf("ButtonDatenbankPGN", &DatenbankAusgabe::ButtonDatenbankPGN_Click);
  knopf("ButtonDatenbankOptionen", &DatenbankAusgabe::ButtonDatenbankOptionen_Click);
  connect(comboMetrik_, &QComboBox::currentIndexChanged, this,
          &DatenbankAusgabe::ComboDatenbankMetrik_Click);
  connect(menueDarstellung_, &QMenu::aboutToShow, this,
          &DatenbankAusgabe::MenuePopUpDatenbankDarstellung_Click);
  connect(metrikOptimal_, &QAction::triggered, this,
          &DatenbankAusgabe::MenuePopUpDatenbankDarstellungMetrikOptimal_Click);
  connect(einzigeZuege_, &QAction::triggered, this,
          &DatenbankAusgabe::MenuePopUpDatenbankDarstellungEinzigeZuege_Click);
  connect(o_.findChild<QAction*>(QStringLiteral("MenüPopUpDatenbankDarstellungZugfolgeHinzu")),
          &QAction::triggered, this,
          &DatenbankAusgabe::MenuePopUpDatenbankDarstellungZugfolgeHinzu_Click);
}

// ------------------------------------------------------------- the mode

// The list shows the metric in force; the settings say whether the
// controls take the left of the engine panel.
void DatenbankAusgabe::modusBetreten() {
  const Einstellungen& e = EngineGlobal::einstellungen;
  {
    const QSignalBlocker still(comboMetrik_);
    const int32_t metrik = e.OptEGTBMetrikStd;
    comboMetrik_->setCurrentIndex(metrik >= 0 && metrik < kMetriken ? metrik : 0);
  }
  pfade_[0] = kKeinFeld;
  // The output's lines are sentences and lines of moves, not the search's
  // columns: they wrap within the panel rather than run out of it.
  textEngine_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  const bool zeigen = e.OptEGTBCmdZeigen != Falsch;
  for (const platz::Platz& p : kPlaetze)
    o_.findChild<QWidget*>(QString::fromUtf8(p.name))->setVisible(zeigen);
  if (zeigen) linksSetzen(textEngine_, kTextLinksMitKnoepfen);
}

// A report job still running belongs to the mode left: it is stopped, and
// its poll shows nothing.
void DatenbankAusgabe::modusVerlassen() {
  if (dtxLaeuft_) dtxStoppen();
  dtxNochmal_ = false;
  textEngine_->setLineWrapMode(QPlainTextEdit::NoWrap);
  for (const platz::Platz& p : kPlaetze)
    o_.findChild<QWidget*>(QString::fromUtf8(p.name))->setVisible(false);
  linksSetzen(textEngine_, kTextLinks);
}

// -------------------------------------------------------- the sequence

int32_t DatenbankAusgabe::zugfolgeFlags(bool pgn) const {
  const Einstellungen& e = EngineGlobal::einstellungen;
  int32_t flags = (iDatenbankDarstellung == kEinzigeZuege ? 1 : 0) + 2;
  if (pgn) flags += 4;
  if (e.OptEGTBPattfallen != Falsch) flags += 8;
  if (!pgn && e.OptEGTBQuickUpd != Falsch) flags += 128;
  return flags;
}

// The engine keeps one sequence job: a request while one runs is dropped,
// so the line shown is that of the last job started. A job that has ended
// before the timer saw it is finished first, so a request right after its
// end (a walk awaiting it) is not lost.
void DatenbankAusgabe::TBZugfolgeErrechnen() {
  const Oberflaeche& o = o_;
  if (o.bTBZugfolgeLaeuft != Falsch) {
    int32_t tiefe = 0;
    DLL_TBZugfolgeStatus(&tiefe);
    if (tiefe == -1) ZugfolgeTick();
  }
  if (o.bTBModus == Falsch || o.bTBZugfolgeLaeuft != Falsch || o.bTBAnaLaeuft != Falsch ||
      o.bEditModus != Falsch || o.bZeichenModus != Falsch)
    return;
  zugfolgeStarten(zugfolgeFlags(false));
}

// A job the engine did not start would never report an end: the timer is
// not set to wait for one.
bool DatenbankAusgabe::zugfolgeStarten(int32_t flags) {
  const Einstellungen& e = EngineGlobal::einstellungen;
  QPushButton& berechnen = *o_.brett().knopf("ButtonBrettBerechnen");
  farbe::SetzeKnopfFarbe(berechnen, kRot);
  if (DLL_TBZugfolgeStart(0, flags, e.OptEGTBVarDeltaMin, e.OptEGTBVarDeltaMax,
                          std::bit_cast<int32_t>(e.OptEGTBVarDeltaA),
                          std::bit_cast<int32_t>(e.OptEGTBVarDeltaB)) != 0) {
    farbe::SetzeKnopfFarbe(berechnen, farbe::kSystemButtonFace);
    ui().beep();
    return false;
  }
  o_.bTBZugfolgeLaeuft = Wahr;
  // The paths drawn belong to the line before.
  pfade_[0] = kKeinFeld;
  return true;
}

// The depth reached while the job runs; at its end the PGN file it was
// started for, or its report with the empty sections left out.
void DatenbankAusgabe::ZugfolgeTick() {
  int32_t tiefe = 0;
  const int32_t status = DLL_TBZugfolgeStatus(&tiefe);
  textEngine_->setText(Sprache::TxtZugfolgeTiefe + QString::number(tiefe) + Sprache::TxtPly);
  if (tiefe != -1) return;
  o_.bTBZugfolgeLaeuft = Falsch;
  farbe::SetzeKnopfFarbe(*o_.brett().knopf("ButtonBrettBerechnen"), farbe::kSystemButtonFace);
  pfade_[0] = kKeinFeld;
  if (o_.bTBZugfolgePGN != Falsch) {
    o_.bTBZugfolgePGN = Falsch;
    if (DLL_TBZugfolgePGN(o_.sTBZugfolgePGNPfad) != 0)
      ui().messageBox(Sprache::MsgFehlerDateiOeffnenErstellen, MsgStil::Exclamation,
                      Sprache::FehlerTitel);
    o_.BrettAktualisieren(0);
    return;
  }
  QString text;
  for (int32_t i = 0; i < 6; ++i) {
    const QString teil = holen(DLL_TBStatGet(i));
    if (!teil.isEmpty()) text += teil + kZeilenende;
  }
  text += kZeilenende + holen(DLL_TBStatGet(6)) + kZeilenende;
  // A value the table's own moves contradict is shown as none: why.
  if (status == kWiderspruch) {
    const QString tabelle = holen(DLL_TBZugfolgeWiderspruch());
    text += kZeilenende +
            (tabelle.isEmpty() ? Sprache::TxtTBWiderspruchOhneTabelle
                               : Sprache::TxtTBWiderspruch.arg(tabelle)) +
            kZeilenende;
  }
  // A line that met failed probes shows their values as unknown: why.
  if (status == kFehlzugriffe) {
    uint64_t anzahl = 0;
    const QString tabelle = holen(DLL_TBZugfolgeFehlzugriffe(&anzahl));
    // An older library does not say which side failed, nor why.
    const int32_t seite =
        DLL_TBZugfolgeFehlzugriffSeite.vorhanden() ? DLL_TBZugfolgeFehlzugriffSeite() : -1;
    const int32_t art =
        DLL_TBZugfolgeFehlzugriffArt.vorhanden() ? DLL_TBZugfolgeFehlzugriffArt() : -1;
    if (!tabelle.isEmpty())
      text += kZeilenende +
              (anzahl == 1 ? Sprache::TxtTBUnbekanntGrundEins : Sprache::TxtTBUnbekanntGrund)
                  .arg(FehlzugriffGrund(tabelle, seite, art), tabelle,
                       Sprache::ZahlText(static_cast<int64_t>(anzahl))) +
              kZeilenende;
  }
  textEngine_->setText(text);
}

// A second job while one runs would take the engine's one job state from
// under the first: the button is refused then.
void DatenbankAusgabe::ButtonDatenbankPGN_Click() {
  const Oberflaeche& o = o_;
  if (o.bEditModus != Falsch || o.bTBAnaLaeuft != Falsch || o.bPGNModus != Falsch ||
      o.bTBZugfolgeLaeuft != Falsch) {
    ui().beep();
    return;
  }
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiSpeichernDialog(
      QString(), QStringLiteral("*.pgn"), Sprache::FilterPGNSpeichern,
      Sprache::TitelPartieSpeichern, DateiFlags::CreatePrompt, fehler);
  if (fehler == EngineGlobal::kDialogAbgebrochen) return;
  if (fehler != 0) {
    ui().messageBox(Sprache::MsgFehlerDateiOeffnenErstellen, MsgStil::Exclamation,
                    Sprache::FehlerTitel);
    return;
  }
  o_.sTBZugfolgePGNPfad = pfad;
  o_.bTBZugfolgePGN = Wahr;
  if (!zugfolgeStarten(zugfolgeFlags(true))) o_.bTBZugfolgePGN = Falsch;
}

// ----------------------------------------------------- report and metric

// A probe may wait seconds for a table file that is being changed or
// copied: the engine probes in a job, and the window never waits for it.
void DatenbankAusgabe::ButtonDatenbankDTX_Click() {
  if (!dtxLaeuft_) {
    dtxStarten();
    return;
  }
  if (!dtxGestoppt_ && dtxStellungGilt()) return;
  dtxStoppen();
  dtxNochmal_ = true;
}

// The button is red while the report is being probed, as the compute
// button is while the line is: a probe may wait seconds for a table.
void DatenbankAusgabe::dtxStarten() {
  if (DLL_TBDTXStart() != 0) {
    ui().beep();
    return;
  }
  DLL_StellungGet(dtxStellung_.data());
  dtxLaeuft_ = true;
  dtxGestoppt_ = false;
  dtxKnopfFarbe();
  dtxTimer_->start();
}

void DatenbankAusgabe::dtxKnopfFarbe() {
  if (auto* knopf = o_.findChild<QPushButton*>(QStringLiteral("ButtonDatenbankDTX")))
    farbe::SetzeKnopfFarbe(*knopf, dtxLaeuft_ ? kRot : farbe::kSystemButtonFace);
}

// Why a metric has no value, where it has tables of the class: a table
// that gave no answer in time, was refused or lacks the side to move says
// so, as the analysis and the line say it. A metric without tables, or
// without one for the class, shows its "?" alone.
QString DatenbankAusgabe::dtxGrund(int32_t metrik) const {
  if (!DLL_TBDTXFehlzugriff.vorhanden()) return {};
  int32_t seite = -1, art = -1;
  const QString tabelle = holen(DLL_TBDTXFehlzugriff(metrik, &seite, &art));
  if (tabelle.isEmpty()) return {};
  const QString grund = FehlzugriffGrund(tabelle, seite, art, metrik);
  if (grund == Sprache::TxtTBGrundMetrik || grund == Sprache::TxtTBGrundKeineTabelle) return {};
  return Sprache::TxtDTXFehlzugriff.arg(tabelle, grund);
}

void DatenbankAusgabe::dtxStoppen() {
  if (dtxGestoppt_) return;
  DLL_TBDTXStopp();
  dtxGestoppt_ = true;
}

bool DatenbankAusgabe::dtxStellungGilt() const {
  GUIStellung jetzt{};
  DLL_StellungGet(jetzt.data());
  return jetzt == dtxStellung_ && o_.bTBModus != Falsch;
}

// A job whose position the engine no longer holds is stopped, and its
// report is never shown for the position that took its place.
void DatenbankAusgabe::DTXTick() {
  if (!dtxLaeuft_ || o_.wirdEntladen()) {
    dtxTimer_->stop();
    return;
  }
  const int32_t status = DLL_TBDTXStatus();
  const bool gilt = dtxStellungGilt();
  if (status == 1) {
    if (!gilt) dtxStoppen();
    return;
  }
  dtxLaeuft_ = false;
  dtxKnopfFarbe();
  dtxTimer_->stop();
  const bool nochmal = std::exchange(dtxNochmal_, false);
  if (status != 0 || !gilt) {
    if (nochmal && o_.bTBModus != Falsch) dtxStarten();
    return;
  }
  QString text;
  for (int32_t m = 0; m < kMetriken; ++m) {
    const int32_t v = DLL_TBDTXWert(m);
    // A value the position's own moves contradict is shown as none, as the
    // sequence shows it.
    const bool widersprochen = v != 32767 && DLL_TBDTXWiderspruch(m) == 1;
    QString wert = widersprochen ? Sprache::TxtDTXWiderspruch : wertText(v);
    if (v == 32767)
      if (const QString grund = dtxGrund(m); !grund.isEmpty()) wert = grund;
    text += QString::fromLatin1(kMetrikMarken[m]) + QStringLiteral(": ") + wert + kZeilenende;
  }
  textEngine_->setText(text);
}

void DatenbankAusgabe::ComboDatenbankMetrik_Click() {
  Einstellungen& e = EngineGlobal::einstellungen;
  if (e.OptEGTBQuickUpd == Falsch) return;
  const int32_t metrik = comboMetrik_->currentIndex();
  if (metrik < 0 || metrik == e.OptEGTBMetrikStd) return;
  // A running job keeps the metric it reads: the list shows it again.
  if (EngineGlobal::JobLaeuftGemeldet(DLL_TBMetrik(metrik))) {
    const QSignalBlocker blocker(comboMetrik_);
    comboMetrik_->setCurrentIndex(e.OptEGTBMetrikStd);
    return;
  }
  e.OptEGTBMetrikStd = metrik;
  o_.TBZugfolgeErrechnen();
  o_.brett().setFocus();
}

// ------------------------------------------------------- display mode

void DatenbankAusgabe::ButtonDatenbankOptionen_Click() {
  const Oberflaeche& o = o_;
  if (o.bEditModus != Falsch || o.bTBAnaLaeuft != Falsch || o.bPGNModus != Falsch) {
    ui().beep();
    return;
  }
  menueDarstellung_->popup(buttonOptionen_->mapToGlobal(QPoint(0, buttonOptionen_->height())));
}

void DatenbankAusgabe::MenuePopUpDatenbankDarstellung_Click() {
  metrikOptimal_->setChecked(iDatenbankDarstellung == kMetrikOptimal);
  einzigeZuege_->setChecked(iDatenbankDarstellung == kEinzigeZuege);
}

void DatenbankAusgabe::MenuePopUpDatenbankDarstellungMetrikOptimal_Click() {
  darstellungWaehlen(kMetrikOptimal);
}

void DatenbankAusgabe::MenuePopUpDatenbankDarstellungEinzigeZuege_Click() {
  darstellungWaehlen(kEinzigeZuege);
}

void DatenbankAusgabe::darstellungWaehlen(int32_t modus) {
  iDatenbankDarstellung = modus;
  MenuePopUpDatenbankDarstellung_Click();
  o_.TBZugfolgeErrechnen();
}

void DatenbankAusgabe::DarstellungSetzen(int32_t modus) {
  if (modus == kMetrikOptimal || modus == kEinzigeZuege) iDatenbankDarstellung = modus;
}

// The line of a running job is not yet there to add.
void DatenbankAusgabe::MenuePopUpDatenbankDarstellungZugfolgeHinzu_Click() {
  if (o_.bTBZugfolgeLaeuft != Falsch) {
    ui().beep();
    return;
  }
  const int32_t r =
      DLL_TBZugfolgeHinzu(EngineGlobal::einstellungen.OptEGTBPattfallen != Falsch ? 8 : 0);
  if (r >= 0)
    o_.ZugGemacht();
  else
    ui().messageBox(Sprache::MsgFehlerSync, MsgStil::Critical, Sprache::FehlerTitel);
}

// ---------------------------------------------------------- piece paths

// Lines between the centres of the squares the man visits. A ply on which
// he stands still draws nothing, so a man who never moves draws nothing at
// all; a path that does not start on his square belongs to the line of
// another position and is not drawn.
void DatenbankAusgabe::TBFigurPfadZeichnen(const int32_t& slot) {
  if (slot < 0 || slot >= kTBSlots) return;
  DLL_TBAnaPfade(pfade_.data() + 1);
  const int32_t* pfad = pfade_.data() + 1 + slot * kPfadLaenge;
  if (pfad[0] != o_.tbAnalyse().Figurstartfelder()[static_cast<size_t>(slot)]) return;
  BrettAnsicht& brett = o_.brett();
  PictureBox& bild = brett.bild();
  constexpr double kMitte = kFeldTwips / 2;
  for (int i = 1; i < kPfadLaenge - 1 && pfad[i] != -1; ++i) {
    const int32_t von = pfad[i - 1], nach = pfad[i];
    if (von < 0 || von > 63 || nach < 0 || nach > 63) break;
    if (von == nach) continue;
    bild.line(brett.BrettFeldX(von) + kMitte, brett.BrettFeldY(von) + kMitte,
              brett.BrettFeldX(nach) + kMitte, brett.BrettFeldY(nach) + kMitte);
  }
}

// The paths are those of the tablebase position's line, also while
// painting over it (the board is then not redrawn, so the paths stay in
// the picture). The line of a running job is not yet there: the square is
// not taken, so the first move after the job draws.
void DatenbankAusgabe::FigurPfadVerfolgen(double x, double y) {
  const Oberflaeche& o = o_;
  if (EngineGlobal::einstellungen.OptEGTBFigPfad == Falsch || o.bTBModus == Falsch) return;
  if (o.bSucheLaeuft != Falsch || o.bTBAnaLaeuft != Falsch || o.bEditModus != Falsch ||
      o.bTBZugfolgeLaeuft != Falsch)
    return;
  const int32_t feld = o_.brett().FeldUnter(x, y);
  if (feld == pfade_[0]) return;
  o_.BrettAktualisieren(-1);
  pfade_[0] = feld;
  PictureBox& bild = o_.brett().bild();
  bild.setDrawWidth(5);
  if (feld < 0) return;
  const auto& startfelder = o_.tbAnalyse().Figurstartfelder();
  for (int32_t slot = 0; slot < kTBSlots; ++slot) {
    if (startfelder[static_cast<size_t>(slot)] != feld) continue;
    bild.setForeColor(static_cast<uint32_t>(TBAnalysePanel::TBFigMarkFarbe(slot)));
    TBFigurPfadZeichnen(slot);
    return;
  }
}

}  // namespace galdrik
