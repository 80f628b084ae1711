// The EPD test window: the suite, its records, the seconds and the start.
#include "tools/epdtest.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "shell/befund.h"
#include "captions/epdtest_beschriftung.h"
#include "shell/enginecomm.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tools/epdtestres.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// Set by the constructor; as a QPointer it turns null once the window is deleted, so Zeigen then
// builds a new one.
QPointer<EPDTest> dasFenster;

// Every seconds field is clamped to this range by Sekunden.
constexpr int32_t kSekundenMin = 1;
constexpr int32_t kSekundenMax = 3600;

void hauptfensterZeigen() {
  Oberflaeche* o = Oberflaeche::instanz();
  // No main window, or one being unloaded, is left alone.
  if (!o || o->wirdEntladen()) return;
  o->show();
  o->raise();
  o->activateWindow();
}

// A record's text as the list and the box show it: without its line end.
QString ohneZeilenende(QString text) {
  while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
  return text;
}

// The main window's own search or analysis works on the engine's position
// and search, which showing a record or a test would take from under it.
bool hauptfensterRechnet() {
  const Oberflaeche* o = Oberflaeche::instanz();
  // Any one of the four running flags counts.
  return o && (o->bSucheLaeuft != Falsch || o->bTBAnaLaeuft != Falsch ||
               o->bTBZugfolgeLaeuft != Falsch || o->bVernetzungLaeuft != Falsch);
}

}  // namespace

void EPDTestZeigen() { EPDTest::Zeigen(); }

EPDTest::EPDTest(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("EPDTest"));
  setAttribute(Qt::WA_DeleteOnClose);
  dasFenster = this;

  auto etikett = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto knopf = [this](const char* name) {
    auto* k = new QPushButton(this);
    k->setObjectName(QString::fromLatin1(name));
    // With no auto-default button, Enter in a field presses no button.
    k->setAutoDefault(false);
    return k;
  };
  auto feld = [this](const char* name, QWidget* eltern, bool nurLesen) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    // Text3, Text4 and Text5 only show values; the seconds fields Text1 and Text2 are editable.
    f->setReadOnly(nurLesen);
    return f;
  };

  QLabel* titel1 = etikett("EPDTLabelTitel1");
  QFont gross = titel1->font();
  gross.setBold(true);
  gross.setPointSizeF(gross.pointSizeF() * 1.4);
  titel1->setFont(gross);
  QLabel* titel2 = etikett("EPDTLabelTitel2");

  buttonOpen_ = knopf("ButtonOpen");
  text3_ = feld("Text3", this, true);
  text4_ = feld("Text4", this, true);
  text4_->setMaximumWidth(80);
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  text5_ = feld("Text5", this, true);

  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  text1_ = feld("Text1", frame1, false);
  text2_ = feld("Text2", frame1, false);
  text1_->setMaximumWidth(80);
  text2_->setMaximumWidth(80);
  // Losing the focus clamps the seconds through eventFilter.
  text1_->installEventFilter(this);
  text2_->installEventFilter(this);
  auto* zeiten = new QGridLayout(frame1);
  zeiten->addWidget(etikett("EPDTLabelZeit1"), 0, 0);
  zeiten->addWidget(text1_, 0, 1);
  zeiten->addWidget(etikett("EPDTLabelZeit2"), 1, 0);
  zeiten->addWidget(text2_, 1, 1);
  QLabel* info = etikett("EPDTLabelInfo");
  info->setWordWrap(true);
  // The info text spans both time rows in the third column, which takes the spare width.
  zeiten->addWidget(info, 0, 2, 2, 1);
  zeiten->setColumnStretch(2, 1);

  buttonStart_ = knopf("ButtonStart");
  buttonEsc_ = knopf("ButtonEsc");

  auto* datei = new QGridLayout;
  datei->addWidget(etikett("EPDTLabelName"), 0, 0);
  datei->addWidget(text3_, 0, 1);
  datei->addWidget(buttonOpen_, 0, 2);
  datei->addWidget(etikett("EPDTLabelPosAnz"), 1, 0);
  datei->addWidget(text4_, 1, 1, Qt::AlignLeft);
  datei->setColumnStretch(1, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(buttonStart_);
  knoepfe->addWidget(buttonEsc_);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(titel1);
  spalte->addWidget(titel2);
  spalte->addLayout(datei);
  // The record list takes the spare height.
  spalte->addWidget(list1_, 1);
  spalte->addWidget(text5_);
  spalte->addWidget(frame1);
  spalte->addLayout(knoepfe);
  resize(560, 460);

  connect(buttonOpen_, &QPushButton::clicked, this, &EPDTest::ButtonOpen_Click);
  // currentRowChanged also follows keyboard moves, so the box under the list tracks the selection
  // either way.
  connect(list1_, &QListWidget::currentRowChanged, this, &EPDTest::List1_Click);
  connect(list1_, &QListWidget::itemDoubleClicked, this, &EPDTest::List1_DblClick);
  connect(buttonStart_, &QPushButton::clicked, this, &EPDTest::ButtonStart_Click);
  connect(buttonEsc_, &QPushButton::clicked, this, &EPDTest::ButtonEsc_Click);
  // After the connections, so clearing the list reaches List1_Click, which handles no current
  // item.
  Form_Load();
}

EPDTest::~EPDTest() = default;

EPDTest* EPDTest::instanz() { return dasFenster.data(); }

EPDTest* EPDTest::Zeigen() {
  // An existing window, hidden by Esc, a start or a double-click, is reused with its suite and
  // fields; only a new one is placed over the main window.
  EPDTest* fenster = dasFenster.data();
  if (!fenster) {
    fenster = new EPDTest(Oberflaeche::instanz());
    EngineGlobal::UeberHauptfensterLegen(*fenster);
  }
  fenster->show();
  fenster->raise();
  fenster->activateWindow();
  return fenster;
}

void EPDTest::Form_Load() {
  Sprache::BeschriftungEPDTest();
  text3_->clear();
  text4_->setText(QStringLiteral("0"));
  list1_->clear();
  text5_->clear();
  // Default seconds: 10 and 60.
  text1_->setText(QStringLiteral("10"));
  text2_->setText(QStringLiteral("60"));
}

void EPDTest::listeLeeren() {
  list1_->clear();
  text3_->clear();
  text4_->setText(QStringLiteral("0"));
  text5_->clear();
}

// ---------------------------------------------------------- the suite

void EPDTest::ButtonOpen_Click() {
  // Loading frees the suite a running test reads.
  if (EngineGlobal::EPDTestLaeuft()) {
    ui().beep();
    return;
  }
  // Cleared before the dialog, so a failed or cancelled load leaves no suite for a start.
  sEPDDatei.clear();
  iPositionen = 0;
  int16_t fehler = 0;
  const QString pfad =
      EngineGlobal::DateiOeffnenDialog(QString(), QStringLiteral("*.epd"), Sprache::FilterEPD,
                                       Sprache::TitelEPDTest, DateiFlags::FileMustExist, fehler);
  if (fehler == EngineGlobal::kDialogAbgebrochen) return;
  // A dialog error or an empty path gives -1 and takes the failure branch; otherwise the engine's
  // count, negative when the load fails.
  const int32_t n = fehler == 0 && !pfad.isEmpty() ? DLL_EPDLaden(pfad) : -1;
  if (n < 0) {
    // The engine holds no suite after a failed load: no line may stay that
    // would name one of its records.
    listeLeeren();
    ui().messageBox(Sprache::MsgFehlerEPDOeffnen, MsgStil::Critical, Sprache::FehlerTitel);
    return;
  }
  sEPDDatei = pfad;
  iPositionen = n;
  text3_->setText(pfad);
  text4_->setText(QString::number(n));
  list1_->clear();
  text5_->clear();
  for (int32_t i = 0; i < n; ++i)
    list1_->addItem(ohneZeilenende(EngineGlobal::EngineStringHolen(DLL_EPDString(i))));
}

void EPDTest::List1_Click() {
  const QListWidgetItem* zeile = list1_->currentItem();
  // With an empty list there is no current item and the box keeps its text.
  if (zeile) text5_->setText(zeile->text());
}

// The engine takes the record's position and starts a fresh game there
// for every record it can read, one without an operation too: the board
// follows it in every such case.
void EPDTest::List1_DblClick() {
  const int zeile = list1_->currentRow();
  // currentRow is -1 when nothing is selected.
  if (zeile < 0) return;
  if (EngineGlobal::EPDTestLaeuft() || hauptfensterRechnet()) {
    ui().beep();
    return;
  }
  // k above 0: shown and window hidden; k of 0: position taken but message shown without a reason;
  // k below 0: message with the engine's reason for that line.
  const int32_t k = DLL_EPDInterpret(zeile);
  Oberflaeche* o = Oberflaeche::instanz();
  if (k >= 0 && o) o->NeuPosExtern();
  if (k <= 0) {
    // A record that cannot be read says why.
    const QString grund = k < 0 ? Befund::EPDZeile(zeile) : QString();
    ui().messageBox(Sprache::MsgFehlerEPDInterpret +
                        (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund),
                    MsgStil::Exclamation, Sprache::FehlerTitel);
    return;
  }
  hide();
  hauptfensterZeigen();
}

// ------------------------------------------------------------ seconds

int32_t EPDTest::Sekunden(const QString& text) {
  // Floor of the leading number; the negated test also sends a NaN to 1: "0.9" gives 1, "90.7"
  // gives 90, "5000" gives 3600.
  const double wert = std::floor(Wert::Anfangszahl(text.trimmed()));
  if (!(wert >= kSekundenMin)) return kSekundenMin;
  return wert > kSekundenMax ? kSekundenMax : static_cast<int32_t>(wert);
}

// The clamped value is written back, so the field shows what a start will use.
void EPDTest::Text1_LostFocus() { text1_->setText(QString::number(Sekunden(text1_->text()))); }

void EPDTest::Text2_LostFocus() { text2_->setText(QString::number(Sekunden(text2_->text()))); }

bool EPDTest::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::FocusOut) {
    if (objekt == text1_) Text1_LostFocus();
    if (objekt == text2_) Text2_LostFocus();
  }
  return QWidget::eventFilter(objekt, ereignis);
}

// -------------------------------------------------------------- start

void EPDTest::ButtonStart_Click() {
  // No loaded suite: a silent return, with no beep.
  if (iPositionen < 1) return;
  if (EngineGlobal::EPDTestLaeuft() || hauptfensterRechnet()) {
    ui().beep();
    return;
  }
  // A field still holding what was typed (Enter moves no focus) is read by
  // the same rule as when it loses the focus.
  Text1_LostFocus();
  Text2_LostFocus();
  const int32_t t1 = Sekunden(text1_->text());
  const int32_t t2 = Sekunden(text2_->text());
  // A refused start beeps and marks nothing as running.
  if (DLL_EPDTestStart(t1, t2) != 0) {
    ui().beep();
    return;
  }
  // The test is marked as running before the main window syncs with it, and this window is hidden.
  EngineGlobal::EPDTestMarkieren(true);
  Oberflaeche* o = Oberflaeche::instanz();
  if (o) o->EPDTestAbgleichen();
  hide();

  // There is one result window: an older one is discarded and deleted before the new one is made.
  if (EPDTestRes* alt = EPDTestRes::instanz()) {
    alt->Verwerfen();
    delete alt;
  }
  // Its fields are filled before it is shown.
  auto* ergebnis = new EPDTestRes(o);
  ergebnis->bEPDTestLaeuft = Wahr;
  ergebnis->sEPDDatei = sEPDDatei;
  ergebnis->iZeitMin = t1;
  ergebnis->iZeitMax = t2;
  EngineGlobal::UeberHauptfensterLegen(*ergebnis);
  ergebnis->show();
  ergebnis->raise();
  ergebnis->activateWindow();
}

// ------------------------------------------------------------ closing

void EPDTest::ButtonEsc_Click() {
  // Hidden, not deleted: the suite and list stay for the next Zeigen.
  hide();
  hauptfensterZeigen();
}

void EPDTest::closeEvent(QCloseEvent* ereignis) {
  // Closing deletes the window, so the next Zeigen builds a fresh one with an empty list.
  hauptfensterZeigen();
  ereignis->accept();
}

}  // namespace galdrik
