// The PGN statistics window: the file, an optional log and the report.
#include "tools/pgnstat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "captions/forschung_beschriftung.h"
#include "shell/controls/textbox.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tools/werkzeughilfe.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// Holds the open window and clears itself when the window is deleted on close, so instanz() and
// Zeigen() find nullptr once it has gone.
QPointer<PGNStat> dasFenster;

// The window's own texts, German in either language.
const QString kBitteWarten = QStringLiteral("bitte warten...");
// Shown both for a file box with fewer than two characters and for a run the engine reports as
// failed.
const QString kFehlerStatistik = QStringLiteral("Fehler beim Erstellen der Statistik!");

}  // namespace

void PGNStatZeigen() { PGNStat::Zeigen(); }

PGNStat::PGNStat(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("PGNStat"));
  // Closing deletes the window, so a Zeigen() after a close builds a new one with empty boxes and
  // no report.
  setAttribute(Qt::WA_DeleteOnClose);
  dasFenster = this;
  QFont schrift(QStringLiteral("Tahoma"));
  schrift.setStyleHint(QFont::SansSerif);
  setFont(schrift);

  auto* titel = new QLabel(this);
  titel->setObjectName(QStringLiteral("PStatLabelTitel"));
  QFont gross = titel->font();
  gross.setBold(true);
  gross.setPointSizeF(gross.pointSizeF() * 1.4);
  titel->setFont(gross);
  auto* labelDatei = new QLabel(this);
  labelDatei->setObjectName(QStringLiteral("PStatLabelDatei"));
  textDatei_ = new QLineEdit(this);
  textDatei_->setObjectName(QStringLiteral("PStatTextDatei"));
  // Double clicks on the file box open the file dialog through eventFilter.
  textDatei_->installEventFilter(this);
  chkLog_ = new QCheckBox(this);
  chkLog_->setObjectName(QStringLiteral("PStatChkLog"));
  textLog_ = new QLineEdit(this);
  textLog_->setObjectName(QStringLiteral("PStatTextLog"));
  // The log box gets the same filter, which opens the save dialog.
  textLog_->installEventFilter(this);
  cmdStarten_ = new QPushButton(this);
  cmdStarten_->setObjectName(QStringLiteral("PStatCmdStarten"));
  cmdStarten_->setAutoDefault(false);

  auto* rahmen = new QGroupBox(this);
  rahmen->setObjectName(QStringLiteral("PStatLimResultat"));
  textResultat_ = new TextBox(rahmen);
  textResultat_->setObjectName(QStringLiteral("PStatTextResultat"));
  textResultat_->setReadOnly(true);
  // A fixed-width font without line wrap leaves each line of the engine's report as it was
  // written.
  textResultat_->setFont(Festbreitenschrift());
  textResultat_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* rahmenSpalte = new QVBoxLayout(rahmen);
  rahmenSpalte->addWidget(textResultat_);

  auto* felder = new QGridLayout;
  felder->addWidget(labelDatei, 0, 0);
  felder->addWidget(textDatei_, 0, 1);
  felder->addWidget(chkLog_, 1, 0);
  felder->addWidget(textLog_, 1, 1);
  felder->addWidget(cmdStarten_, 2, 1, Qt::AlignRight);
  felder->setColumnStretch(1, 1);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(titel);
  spalte->addLayout(felder);
  spalte->addWidget(rahmen, 1);
  resize(560, 520);

  // The title, labels, check box and button get their texts only here, looked up by the object
  // names set above.
  Beschriften(*this, Sprache::TabellePGNStatEntwurf(), QStringLiteral("Dt"));
  connect(cmdStarten_, &QPushButton::clicked, this, &PGNStat::PStatCmdStarten_Click);
}

PGNStat::~PGNStat() = default;

PGNStat* PGNStat::instanz() { return dasFenster.data(); }

PGNStat* PGNStat::Zeigen() {
  PGNStat* fenster = dasFenster.data();
  if (!fenster) {
    fenster = new PGNStat(Oberflaeche::instanz());
    // Placed above the main window only when the window is created; an open one is just raised and
    // activated.
    EngineGlobal::UeberHauptfensterLegen(*fenster);
  }
  fenster->show();
  fenster->raise();
  fenster->activateWindow();
  return fenster;
}

void PGNStat::PStatTextDatei_DblClick() {
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiOeffnenDialog(
      QString(), QStringLiteral("*.pgn"), Sprache::FilterPGNOeffnen, Sprache::TitelPGNOeffnen,
      DateiFlags::FileMustExist, fehler);
  // The box changes only when the dialog leaves the error code at 0, so a cancelled dialog keeps
  // the old path.
  if (fehler == 0) textDatei_->setText(pfad);
}

void PGNStat::PStatTextLog_DblClick() {
  // The log is ticked before the dialog opens, so it stays ticked even when the dialog is
  // cancelled.
  chkLog_->setChecked(true);
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiSpeichernDialog(
      QString(), QStringLiteral("*.log"), QStringLiteral("*.log"), QStringLiteral("*.log"),
      DateiFlags::OverwritePrompt | DateiFlags::HideReadOnly, fehler);
  if (fehler == 0) textLog_->setText(pfad);
}

void PGNStat::PStatCmdStarten_Click() {
  const QString quelle = textDatei_->text();
  // An empty box or one with a single character never reaches the engine.
  if (quelle.size() < 2) {
    ui().messageBox(kFehlerStatistik, MsgStil::Exclamation, Sprache::FehlerTitel);
    return;
  }
  // The engine replaces its game record with the file's games, which a
  // job, the setup or the browser would lose from under them.
  Oberflaeche* o = Oberflaeche::instanz();
  // When the main window is not free, the window only beeps and keeps its report.
  if (!HauptfensterFrei()) {
    ui().beep();
    return;
  }
  textResultat_->setText(kBitteWarten);
  // repaint draws the wait text now instead of on a later pass of the event loop, which cannot run
  // while the engine call below is working.
  textResultat_->repaint();
  // The engine only creates the log and writes nothing into it: a file
  // that is there already keeps what it holds.
  const QString log = textLog_->text();
  // The engine gets an empty log name when the box is unticked, the path is empty or the file
  // already exists: a ticked box naming an existing log runs without one.
  const bool mitLog = chkLog_->isChecked() && !log.isEmpty() && !QFileInfo::exists(log);
  // A positive n is passed to EngineStringHolen to fetch the report; zero or less counts as
  // failure.
  const int32_t n = DLL_PGNStatistikErstellen(quelle, mitLog ? log : QString());
  // Fetched before the board's refresh writes the engine's buffer anew.
  const QString bericht = n > 0 ? EngineGlobal::EngineStringHolen(n) : QString();
  // The engine now holds the file's last game: the board shows it.
  if (o) {
    o->PartieTitelZeigen();
    o->bZugParitaet = Falsch;
    o->ZugGemacht();
  }
  // The board is refreshed before this test, so it shows the file's last game even when the
  // statistics failed.
  if (n <= 0) {
    ui().messageBox(kFehlerStatistik, MsgStil::Exclamation, Sprache::FehlerTitel);
    return;
  }
  // On failure the wait text stays in the box; only a success replaces it.
  textResultat_->setText(bericht);
}

bool PGNStat::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::MouseButtonDblClick) {
    if (objekt == textDatei_) PStatTextDatei_DblClick();
    if (objekt == textLog_) PStatTextLog_DblClick();
    // Only double clicks on the two path boxes are consumed; double clicks anywhere else go on to
    // the base filter.
    return objekt == textDatei_ || objekt == textLog_;
  }
  return QWidget::eventFilter(objekt, ereignis);
}

void PGNStat::closeEvent(QCloseEvent* ereignis) {
  // The main window is shown again, and the accepted close deletes this window.
  HauptfensterZeigen();
  ereignis->accept();
}

}  // namespace galdrik
