// The tablebase manager window. The engine does the work (its class list,
// the file states and the MD5 worker); the window lists, checks and polls.
#include "tbwindows/tbmanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextOption>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "captions/tbmanager_beschriftung.h"
#include "shell/controls/textbox.h"
#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// DLL_TBManagMD5Doppelcheck's answer for a sound list that is not the one
// the program comes with.
constexpr int32_t kMD5ListeEigene = 2;

// A function-local static, so every caller shares one pointer; QPointer turns null by itself once
// the window is deleted (it deletes on close), and Zeigen then builds a new one.
QPointer<TBManager>& fenster() {
  static QPointer<TBManager> f;
  return f;
}

// File slots of one table side in the engine's tables.
constexpr int32_t kSlots = 18;
// How long the program's end waits for a stopped check to put down its file.
constexpr int kStoppFristMs = 5000;

const QString kCrLf = QStringLiteral("\r\n");

// The four values DLL_TBManagDateiInfo writes for one element: whether one file set serves both
// sides, and how many files each side has.
struct DateiInfo {
  int32_t symmetrisch = 0, bit16 = 0, extentsWeiss = 0, extentsSchwarz = 0;
};

// The fields start at 0, so any of them the call does not set reads as 0.
DateiInfo DateiInfoHolen(int32_t element) {
  DateiInfo d;
  DLL_TBManagDateiInfo(element, &d.symmetrisch, &d.bit16, &d.extentsWeiss, &d.extentsSchwarz);
  return d;
}

// Row r of the list: element r \ 2, White to move (engine side 1) on even
// rows, Black (side 0) on odd ones.
int32_t ElementDerZeile(int r) { return r / 2; }
// Example: row 5 is element 2 with Black to move, row 4 the same element with White.
int32_t SeiteDerZeile(int r) { return r % 2 == 0 ? 1 : 0; }

}  // namespace

// Only while no manager window lives is one made and laid over the main window; otherwise the open
// one is shown and brought to the front, so at most one exists through this call.
TBManager* TBManager::Zeigen() {
  if (!fenster()) {
    fenster() = new TBManager(Oberflaeche::instanz());
    EngineGlobal::UeberHauptfensterLegen(*fenster());
  }
  TBManager* w = fenster();
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

TBManager* TBManager::instanz() { return fenster(); }

// A Qt::Dialog window over the main window; with WA_DeleteOnClose every accepted close deletes it.
// The widgets, layout and captions come first, the signal connections next, and Form_Load last, so
// the handlers already run during loading.
TBManager::TBManager(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("TBManager"));
  setAttribute(Qt::WA_DeleteOnClose);

  labelTitel_ = new QLabel(this);
  labelTitel_->setObjectName(QStringLiteral("TBManLabelTitel"));
  QFont titel = labelTitel_->font();
  titel.setBold(true);
  titel.setPointSizeF(titel.pointSizeF() * 1.5);
  labelTitel_->setFont(titel);

  tabStrip1_ = new QTabBar(this);
  tabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
  tabStrip1_->setProperty(kIndexbasis, 1);
  tabStrip1_->setExpanding(false);
  // Seven empty tabs; TabStrip1_Click takes the current tab index as the metric, so tab i stands
  // for metric i.
  for (int i = 0; i < 7; ++i) tabStrip1_->addTab(QString());

  // The order matters: radio_[i] stands for 3 + i pieces.
  static const char* const kRadioNamen[] = {"TBManRadio3St", "TBManRadio4St", "TBManRadio5St",
                                            "TBManRadio6St"};
  for (size_t i = 0; i < radio_.size(); ++i) {
    radio_[i] = new QRadioButton(this);
    radio_[i]->setObjectName(QString::fromLatin1(kRadioNamen[i]));
  }
  steinerList_ = new QListWidget(this);
  steinerList_->setObjectName(QStringLiteral("SteinerList"));
  textDateiInfo_ = new TextBox(this);
  textDateiInfo_->setObjectName(QStringLiteral("TBManTextDateiInfo"));
  textDateiInfo_->setReadOnly(true);
  // A file's status follows its path after two tabs; a long path would push
  // it out of sight, so a line wraps, at the tabs first.
  textDateiInfo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  textDateiInfo_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

  checkNurInstallierte_ = new QCheckBox(this);
  checkNurInstallierte_->setObjectName(QStringLiteral("TBManCheckNurInstallierte"));
  checkNurFehlerhafte_ = new QCheckBox(this);
  checkNurFehlerhafte_->setObjectName(QStringLiteral("TBManCheckNurFehlerhafte"));
  checkLetztesDatum_ = new QCheckBox(this);
  checkLetztesDatum_->setObjectName(QStringLiteral("TBManCheckLetztesDatumAnzeigen"));

  const auto knopf = [this](const char* name) {
    auto* k = new QPushButton(this);
    k->setObjectName(QString::fromUtf8(name));
    k->setAutoDefault(false);
    return k;
  };
  buttonPruefen_ = knopf("TBManButtonPrüfen");
  buttonPruefenAlle_ = knopf("TBManButtonPrüfenAlle");
  buttonPruefenStopp_ = knopf("TBManButtonPrüfenStopp");
  buttonZuordnen_ = knopf("TBManButtonZuordnen");
  buttonOk_ = knopf("TBManButtonOk");
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("TBManProgress"));
  // The bar counts in thousandths. Example: the fourth of eight files (slot 3) shows 3 * 1000 / 8
  // = 375.
  progress_->setRange(0, 1000);
  progress_->setTextVisible(false);
  progress_->hide();
  // Both stay hidden until a check starts; while it runs, the stop button's being hidden doubles
  // as the sign that "Stopp" was pressed (see serieWeiter).
  buttonPruefenStopp_->hide();

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // The timer polls the engine's check status; Timer1_Timer does nothing while no check runs.
  timer1_->setInterval(kTimerMs);

  // The tabs sit on the frame that holds the list, as on a tab strip.
  auto* rahmen = new QFrame(this);
  rahmen->setFrameShape(QFrame::StyledPanel);
  auto* steiner = new QVBoxLayout;
  for (QRadioButton* r : radio_) steiner->addWidget(r);
  steiner->addStretch();
  auto* innen = new QHBoxLayout(rahmen);
  innen->addLayout(steiner);
  innen->addWidget(steinerList_, 5);
  innen->addWidget(textDateiInfo_, 4);

  auto* fortschritt = new QHBoxLayout;
  fortschritt->addWidget(progress_, 1);
  fortschritt->addWidget(buttonPruefenStopp_);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(buttonPruefen_);
  knoepfe->addWidget(buttonPruefenAlle_);
  knoepfe->addWidget(buttonZuordnen_);
  knoepfe->addStretch();
  knoepfe->addWidget(buttonOk_);

  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(labelTitel_);
  spalte->addSpacing(4);
  spalte->addWidget(tabStrip1_);
  spalte->setSpacing(6);
  spalte->addWidget(rahmen, 1);
  spalte->addWidget(checkNurInstallierte_);
  spalte->addWidget(checkNurFehlerhafte_);
  spalte->addWidget(checkLetztesDatum_);
  spalte->addLayout(fortschritt);
  spalte->addLayout(knoepfe);
  resize(980, 520);

  Beschriften(*this, Sprache::TabelleTBManagerEntwurf(), QStringLiteral("Dt"));

  // A value changed by the code raises the same handler as the user's
  // click, as the window relies on.
  for (size_t i = 0; i < radio_.size(); ++i) {
    const auto maenner = static_cast<int16_t>(3 + i);
    // toggled fires for the button turned off as well as the one turned on; only the one turned on
    // changes the piece count.
    connect(radio_[i], &QRadioButton::toggled, this, [this, maenner](bool an) {
      if (an) TBManRadioSt_Click(maenner);
    });
  }
  connect(tabStrip1_, &QTabBar::currentChanged, this, &TBManager::TabStrip1_Click);
  connect(checkNurInstallierte_, &QCheckBox::toggled, this,
          &TBManager::TBManCheckNurInstallierte_Click);
  connect(checkNurFehlerhafte_, &QCheckBox::toggled, this,
          &TBManager::TBManCheckNurFehlerhafte_Click);
  connect(checkLetztesDatum_, &QCheckBox::toggled, this,
          &TBManager::TBManCheckLetztesDatumAnzeigen_Click);
  // SteinerList_Click ignores a row of -1, which the list reports when it has no current row.
  connect(steinerList_, &QListWidget::currentRowChanged, this, &TBManager::SteinerList_Click);
  connect(buttonPruefen_, &QPushButton::clicked, this, &TBManager::TBManButtonPruefen_Click);
  connect(buttonPruefenAlle_, &QPushButton::clicked, this,
          &TBManager::TBManButtonPruefenAlle_Click);
  connect(buttonPruefenStopp_, &QPushButton::clicked, this,
          &TBManager::TBManButtonPruefenStopp_Click);
  connect(buttonZuordnen_, &QPushButton::clicked, this, &TBManager::TBManButtonZuordnen_Click);
  connect(buttonOk_, &QPushButton::clicked, this, &TBManager::TBManButtonOk_Click);
  connect(timer1_, &QTimer::timeout, this, &TBManager::Timer1_Timer);

  Form_Load();
}

TBManager::~TBManager() = default;

void TBManager::Form_Load() {
  // A fresh window always starts at three pieces with no check running.
  pruefungLaeuft_ = false;
  maenner_ = 3;
  Sprache::BeschriftungTBManager();
  {
    // The tab of the metric listed last; the list follows below.
    const QSignalBlocker still(tabStrip1_);
    tabStrip1_->setCurrentIndex(metrik_);
  }
  {
    const QSignalBlocker still(radio_[0]);
    // Blocked so TBManRadioSt_Click builds no list here; SteinerZeigen just below builds it once.
    radio_[0]->setChecked(true);
  }
  SteinerZeigen();
  // This one is not blocked: when the stored option is on, the check box changes and raises its
  // handler, which saves the option again and builds the list a second time.
  checkLetztesDatum_->setChecked(EngineGlobal::einstellungen.OptEGTBManZeit != Falsch);
  timer1_->start();
  // A list of the user's own is no fault: the check says whose list it is.
  const int32_t selbst = DLL_TBManagMD5Doppelcheck();
  // An answer of 1 shows nothing, 2 names the list's path as information, and any other value
  // counts as a faulty MD5 file.
  if (selbst == kMD5ListeEigene)
    ui().messageBox(
        Sprache::MsgMD5EigeneListe.arg(QDir::toNativeSeparators(EngineGlobal::MD5ListePfad())),
        MsgStil::Information, Sprache::ProgTitel);
  else if (selbst != 1)
    ui().messageBox(Sprache::MsgFehlerMD5Datei, MsgStil::Critical, Sprache::FehlerTitel);
}

void TBManager::showEvent(QShowEvent* ereignis) {
  QWidget::showEvent(ereignis);
  Form_Resize();
}

void TBManager::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  Form_Resize();
}

void TBManager::Form_Resize() {
  // The clamp keeps the index in 0..3 whatever maenner_ holds; the radio of the current count
  // stays enabled during a check, so it can take the focus then too.
  QRadioButton* r = radio_[static_cast<size_t>(std::clamp<int>(maenner_ - 3, 0, 3))];
  if (r->isEnabled()) r->setFocus();
}

void TBManager::closeEvent(QCloseEvent* ereignis) {
  // A refused unload ignores the event, so the window stays open and is not deleted.
  if (Form_Unload()) {
    ereignis->accept();
  } else {
    ereignis->ignore();
  }
}

bool TBManager::Form_Unload() {
  // A second unload after the first does nothing more and lets the close through.
  if (entladen_) return true;
  const Oberflaeche* haupt = Oberflaeche::instanz();
  // With the main window gone or unloading, the program ends and a running check cannot hold the
  // window open.
  const bool programmEnde = !haupt || haupt->wirdEntladen();
  if (pruefungLaeuft_ && !programmEnde) {
    ui().beep();
    return false;
  }
  if (pruefungLaeuft_) {
    // The program ends: the check stops after its file, so the log holds
    // what was found up to there.
    DLL_TBManagIntegerStopp();
    const QDeadlineTimer frist(kStoppFristMs);
    while (DLL_TBManagIntegerStatus() != -1 && !frist.hasExpired()) QThread::msleep(5);
    pruefungLaeuft_ = false;
  }
  entladen_ = true;
  // The window is deleted on the way back to the event loop; opening the
  // manager before then makes a fresh one.
  if (fenster() == this) fenster() = nullptr;
  timer1_->stop();
  // The MD5 log is written on every unload, after a running check has stopped or its wait has run
  // out.
  DLL_TBManagMD5LogSchreiben();
  // The main window comes forward only when the program goes on.
  if (Oberflaeche* o = Oberflaeche::instanz(); o && !programmEnde) {
    o->show();
    o->raise();
    o->activateWindow();
  }
  return true;
}

// close() goes through closeEvent, so Ok is refused with a beep while a check runs.
void TBManager::TBManButtonOk_Click() { close(); }

// ---------------------------------------------------------------- the list

QString TBManager::zeilentext(int32_t element, int32_t seite) const {
  // The engine builds the row's text from the caption words handed in and returns a handle that
  // EngineStringHolen turns into the text; the last argument asks for the date of the last check.
  const int32_t n =
      DLL_TBManagElement(element, seite, -1, Sprache::TxtSteinBuchstaben, Sprache::TxtWeissKlammer,
                         Sprache::TxtSchwarzKlammer, Sprache::TxtTBInstalliert, Sprache::TxtTBFehlt,
                         Sprache::TxtTBInteger, Sprache::TxtTBFehlerhaft, Sprache::TxtTBUnklar,
                         EngineGlobal::einstellungen.OptEGTBManZeit != Falsch ? 1 : 0);
  return DatumInSprache(EngineGlobal::EngineStringHolen(n));
}

QString TBManager::DatumInSprache(const QString& zeile) {
  // English lines keep the engine's own date form.
  if (Sprache::SprachCode == QLatin1String("En")) return zeile;
  // Matches only a bracketed date at the very end of the line, with English day and month
  // abbreviations and a day that may be padded with a space.
  static const QRegularExpression kDatum(QStringLiteral(
      R"(\((?:Sun|Mon|Tue|Wed|Thu|Fri|Sat) (\w{3}) ([ \d]\d) (\d\d:\d\d:\d\d) (\d{4})\)$)"));
  static const QStringList kMonate = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QRegularExpressionMatch treffer = kDatum.match(zeile);
  if (!treffer.hasMatch()) return zeile;
  const auto monat = kMonate.indexOf(treffer.captured(1));
  // An unknown month leaves the line as it is.
  if (monat < 0) return zeile;
  // Rebuilt as "(DD.MM.YYYY hh:mm:ss)": day and month padded to two digits, then the year and the
  // time.
  const QString datum = QStringLiteral("(%1.%2.%3 %4)")
                            .arg(treffer.captured(2).trimmed().toInt(), 2, 10, QLatin1Char('0'))
                            .arg(monat + 1, 2, 10, QLatin1Char('0'))
                            .arg(treffer.captured(4), treffer.captured(3));
  // Everything before the bracket stays; the new date ends the line.
  return zeile.left(treffer.capturedStart()) + datum;
}

// A check still running keeps the engine's list: the shown one stays.
void TBManager::SteinerZeigen() {
  // Bit 1 asks for installed files only, bit 4 for faulty ones only.
  const int32_t filter = 4 * (checkNurFehlerhafte_->isChecked() ? 1 : 0) +
                         (checkNurInstallierte_->isChecked() ? 1 : 0);
  const int32_t n = DLL_TBManagInit(maenner_, metrik_, filter);
  // The shown list is cleared only once the engine has answered with a count rather than a running
  // job.
  if (EngineGlobal::JobLaeuftGemeldet(n)) return;
  steinerList_->clear();
  textDateiInfo_->setText(QString());
  QStringList zeilen;
  // Two rows per element, White first, matching ElementDerZeile and SeiteDerZeile.
  for (int32_t k = 0; k < n; ++k) {
    zeilen << zeilentext(k, 1);
    zeilen << zeilentext(k, 0);
  }
  steinerList_->addItems(zeilen);
}

void TBManager::TBManRadioSt_Click(int16_t maenner) {
  // The same refusal guards every other filter control: a running check keeps the list it works
  // through.
  if (pruefungLaeuft_) {
    ui().beep();
    return;
  }
  maenner_ = maenner;
  SteinerZeigen();
}

void TBManager::TabStrip1_Click() {
  if (pruefungLaeuft_) {
    ui().beep();
    // The tab stays on the metric whose classes are under check.
    const QSignalBlocker still(tabStrip1_);
    tabStrip1_->setCurrentIndex(metrik_);
    return;
  }
  // currentIndex is -1 when no tab is current; the max keeps the metric at 0 then.
  metrik_ = static_cast<int16_t>(std::max(0, tabStrip1_->currentIndex()));
  SteinerZeigen();
}

void TBManager::TBManCheckNurInstallierte_Click() {
  if (pruefungLaeuft_) {
    ui().beep();
    return;
  }
  SteinerZeigen();
}

void TBManager::TBManCheckNurFehlerhafte_Click() {
  if (pruefungLaeuft_) {
    ui().beep();
    return;
  }
  // Faulty files are always installed ones.
  if (!checkNurInstallierte_->isChecked()) checkNurInstallierte_->setChecked(true);
  SteinerZeigen();
}

void TBManager::TBManCheckLetztesDatumAnzeigen_Click() {
  // The option is stored even while a check runs; only the list's rebuild is refused then.
  EngineGlobal::einstellungen.OptEGTBManZeit = checkLetztesDatum_->isChecked() ? Wahr : Falsch;
  EngineGlobal::EinstellungSpeichern(QStringLiteral("OptEGTBManZeit"));
  if (pruefungLaeuft_) {
    ui().beep();
    return;
  }
  SteinerZeigen();
}

// ---------------------------------------------------------------- file details

QString TBManager::dateiInfo(int r) const {
  const int32_t k = ElementDerZeile(r);
  const int32_t seite = SeiteDerZeile(r);
  const DateiInfo d = DateiInfoHolen(k);
  // Example: row 3 is element 1's Black side, so the Black extents give the file count.
  const int32_t x = seite == 1 ? d.extentsWeiss : d.extentsSchwarz;
  QString text = QString::number(x) + QLatin1Char(' ') +
                 (x == 1 ? Sprache::TxtDatei : Sprache::TxtDateien) + kCrLf;
  // The Black side of a colour-symmetric table lists no files of its own.
  if (seite == 0 && d.symmetrisch != 0) return text + Sprache::TxtFarbSymmetrisch + kCrLf;
  // At most kSlots names are listed, however many extents the engine reports.
  for (int32_t s = 0; s < std::min(x, kSlots); ++s) {
    text += EngineGlobal::EngineStringHolen(DLL_TBManagDateiname(k, seite, s));
    const int32_t status = DLL_TBManagCheckStatus(k, seite, s);
    // Only the first of the bits 2, 4, 8 that is set adds a status; with none set the name stands
    // alone.
    if (status & 2) {
      text += QLatin1Char('\t') + Sprache::TxtTBInteger;
    } else if (status & 4) {
      text += QLatin1Char('\t') + Sprache::TxtTBFehlerhaft;
    } else if (status & 8) {
      text += QLatin1Char('\t') + Sprache::TxtTBUnklar;
    }
    text += kCrLf;
  }
  return text;
}

void TBManager::SteinerList_Click() {
  const int r = steinerList_->currentRow();
  if (r < 0) return;
  textDateiInfo_->setText(dateiInfo(r));
}

// ---------------------------------------------------------------- the check

void TBManager::belegtLayout() {
  // Every radio but the current piece count's is disabled; repaint shows the busy layout before
  // the engine is called.
  progress_->setValue(0);
  buttonOk_->hide();
  buttonPruefen_->hide();
  buttonPruefenAlle_->hide();
  buttonZuordnen_->hide();
  for (size_t i = 0; i < radio_.size(); ++i) {
    if (static_cast<int>(i) != maenner_ - 3) radio_[i]->setEnabled(false);
  }
  progress_->show();
  buttonPruefenStopp_->show();
  repaint();
}

void TBManager::freiLayout() {
  for (QRadioButton* r : radio_) r->setEnabled(true);
  progress_->hide();
  buttonPruefenStopp_->hide();
  buttonOk_->show();
  buttonPruefen_->show();
  buttonPruefenAlle_->show();
  buttonZuordnen_->show();
}

// The files of the selected row's side, one worker run per file. The timer
// starts each once the one before has ended, so the window stays live while
// large files are hashed and "Stopp" ends the series.
void TBManager::TBManButtonPruefen_Click() {
  belegtLayout();
  // A count of 1 keeps Timer1_Timer from treating the run as empty.
  pruefModus_ = 1;
  pruefGesamt_ = 1;
  const int r = steinerList_->currentRow();
  gemerkterIndex_ = static_cast<int16_t>(r);
  // Without a selected row the layout goes back and no check starts.
  if (r < 0) {
    freiLayout();
    return;
  }
  // Slots past the side's extents have no file; a table whose one file set
  // serves both sides is checked through the White side's files.
  const DateiInfo d = DateiInfoHolen(ElementDerZeile(r));
  int32_t x = SeiteDerZeile(r) == 1 ? d.extentsWeiss : d.extentsSchwarz;
  // Example: extents of 3 for White and 5 for Black give 5 slots for either row of a symmetric
  // table.
  if (d.symmetrisch != 0) x = std::max(d.extentsWeiss, d.extentsSchwarz);
  serieZeile_ = r;
  serieSlots_ = std::clamp(x, 1, kSlots);
  serieNaechster_ = 0;
  // The first file starts only when the engine is idle; otherwise the timer starts it once the
  // status reaches -1.
  if (DLL_TBManagIntegerStatus() == -1) serieWeiter();
  pruefungLaeuft_ = true;
}

bool TBManager::serieWeiter() {
  // Stops the series once "Stopp" has hidden its button or every slot has had its run.
  if (buttonPruefenStopp_->isHidden() || serieNaechster_ >= serieSlots_) return false;
  progress_->setValue(serieNaechster_ * 1000 / serieSlots_);
  const int32_t slot = serieNaechster_++;
  // True only when the engine accepts the start (0); false ends the series at the next tick.
  return DLL_TBManagIntegerStart(ElementDerZeile(serieZeile_), SeiteDerZeile(serieZeile_), slot,
                                 1) == 0;
}

void TBManager::TBManButtonPruefenAlle_Click() {
  belegtLayout();
  pruefModus_ = 2;
  // Progress in this mode is the engine's count against the list's rows. Example: 30 of 120 rows
  // show 30 * 1000 / 120 = 250.
  pruefGesamt_ = steinerList_->count();
  // An empty list restores the layout and starts nothing.
  if (pruefGesamt_ == 0) {
    freiLayout();
    return;
  }
  gemerkterIndex_ = static_cast<int16_t>(steinerList_->currentRow());
  DLL_TBManagIntegerStart(pruefGesamt_ / 2, 1, 1, 2);
  pruefungLaeuft_ = true;
}

void TBManager::TBManButtonPruefenStopp_Click() {
  // The engine finishes its current file; hiding the button keeps serieWeiter from starting
  // another, and the timer ends the check once the status turns -1.
  DLL_TBManagIntegerStopp();
  buttonPruefenStopp_->hide();
  repaint();
}

void TBManager::Timer1_Timer() {
  if (!pruefungLaeuft_) return;
  // Each tick beeps three times while the count is 0.
  if (pruefGesamt_ == 0) {
    for (int i = 0; i < 3; ++i) ui().beep();
    return;
  }
  const int32_t p = DLL_TBManagIntegerStatus();
  // Any status but -1 means the engine is still at work; only the all-files mode shows its count.
  if (p != -1) {
    if (pruefModus_ == 2)
      progress_->setValue(static_cast<int>(
          std::clamp<int64_t>(static_cast<int64_t>(p) * 1000 / pruefGesamt_, 0, 1000)));
    return;
  }
  // In single mode the next file starts; the check ends only when serieWeiter starts none.
  if (pruefModus_ == 1 && serieWeiter()) return;
  pruefungBeenden();
}

void TBManager::pruefungBeenden() {
  progress_->setValue(1000);
  pruefungLaeuft_ = false;
  freiLayout();
  repaint();
  // The list is built anew so the rows show the new check states; in single mode the remembered
  // row is selected again, which shows its file details.
  SteinerZeigen();
  if (pruefModus_ == 1 && gemerkterIndex_ >= 0 && gemerkterIndex_ < steinerList_->count())
    steinerList_->setCurrentRow(gemerkterIndex_);
}

// ---------------------------------------------------------------- assignment

void TBManager::TBManButtonZuordnen_Click() {
  int16_t fehler = 0;
  const QString pfad =
      EngineGlobal::DateiOeffnenDialog(QString(), QStringLiteral("*.emd"), Sprache::FilterEMD,
                                       Sprache::TitelEGTBDatei, DateiFlags::FileMustExist, fehler);
  // A cancelled dialog is the user's choice, not a failure.
  if (fehler == EngineGlobal::kDialogAbgebrochen) return;
  if (fehler != 0 || pfad.isEmpty()) {
    ui().messageBox(Sprache::MsgFehlerZuordnung, MsgStil::OkOnly, Sprache::FehlerTitel);
    return;
  }
  repaint();
  int32_t index = 0, seite = 0, slot = 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // QFile::encodeName hands the engine the path in the local 8-bit file name encoding.
  const int32_t res = DLL_TBManagDateiZuordnen(QFile::encodeName(pfad), &index, &seite, &slot);
  QApplication::restoreOverrideCursor();
  // A result below 1 means the file fits no table slot.
  if (res < 1) {
    ui().messageBox(Sprache::MsgZuordnungFehlt, MsgStil::OkOnly, Sprache::ProgTitel);
    return;
  }
  // The engine names the table, side and slot it assigned the file to, with the caption words
  // handed in.
  const QString bezeichnung = EngineGlobal::EngineStringHolen(
      DLL_TBManagDirektBez(index, seite, slot, Sprache::TxtSteinBuchstaben,
                           Sprache::TxtWeissKlammer, Sprache::TxtSchwarzKlammer));
  ui().messageBox(Sprache::TxtZuordnung + bezeichnung, MsgStil::OkOnly, Sprache::ProgTitel);
}

}  // namespace galdrik
