// The EPD test result window: the poll, the grid, stop, save and copy.
#include "tools/epdtestres.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "captions/epdtest_beschriftung.h"
#include "shell/befund.h"
#include "shell/controls/farbe.h"
#include "shell/controls/textbox.h"
#include "shell/dateischreiben.h"
#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;

namespace {

QPointer<EPDTestRes> dasFenster;

const QString kZeilenende = QStringLiteral("\r\n");
constexpr uint32_t kRot = 0xFF;

void hauptfensterZeigen() {
  Oberflaeche* o = Oberflaeche::instanz();
  if (!o || o->wirdEntladen()) return;
  o->show();
  o->raise();
  o->activateWindow();
}

}  // namespace

EPDTestRes::EPDTestRes(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Tool) {
  setObjectName(QStringLiteral("EPDTestRes"));
  setAttribute(Qt::WA_DeleteOnClose);
  dasFenster = this;

  auto* titel = new QLabel(this);
  titel->setObjectName(QStringLiteral("EPDRLabelTitel"));
  QFont gross = titel->font();
  gross.setBold(true);
  gross.setPointSizeF(gross.pointSizeF() * 1.4);
  titel->setFont(gross);

  epdOutput_ = new TextBox(this);
  epdOutput_->setObjectName(QStringLiteral("EPDOutput"));
  QFont fest(QStringLiteral("Courier New"));
  fest.setStyleHint(QFont::TypeWriter);
  fest.setFixedPitch(true);
  fest.setPointSizeF(9.75);
  epdOutput_->setFont(fest);
  epdOutput_->setLineWrapMode(QPlainTextEdit::NoWrap);
  epdOutput_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto zahlFeld = [this](const char* name) {
    auto* feld = new QLineEdit(QStringLiteral("0"), this);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setReadOnly(true);
    feld->setAlignment(Qt::AlignRight);
    feld->setMaximumWidth(70);
    return feld;
  };
  text1_ = zahlFeld("Text1");
  text2_ = zahlFeld("Text2");
  text3_ = zahlFeld("Text3");
  auto etikett = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto knopf = [this](const char* name) {
    auto* k = new QPushButton(this);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    return k;
  };
  buttonStop_ = knopf("ButtonStop");
  buttonFinish_ = knopf("ButtonFinish");
  buttonSave_ = knopf("ButtonSave");
  buttonCopy_ = knopf("ButtonCopy");

  auto* zaehler = new QHBoxLayout;
  zaehler->addWidget(etikett("EPDRLabelInfo1"));
  zaehler->addWidget(text1_);
  zaehler->addWidget(etikett("EPDRLabelInfo2"));
  zaehler->addWidget(text2_);
  zaehler->addSpacing(24);
  zaehler->addWidget(etikett("EPDRLabelInfo3"));
  zaehler->addWidget(text3_);
  zaehler->addStretch();
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(buttonSave_);
  knoepfe->addWidget(buttonCopy_);
  knoepfe->addStretch();
  knoepfe->addWidget(buttonStop_);
  knoepfe->addWidget(buttonFinish_);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(titel);
  spalte->addWidget(epdOutput_, 1);
  spalte->addLayout(zaehler);
  spalte->addLayout(knoepfe);

  // Room for the 64 characters of a grid row and the scroll bar.
  const int zeile = QFontMetrics(fest).horizontalAdvance(QString(66, QLatin1Char('0')));
  resize(zeile + 60, 420);

  connect(buttonStop_, &QPushButton::clicked, this, &EPDTestRes::ButtonStop_Click);
  connect(buttonFinish_, &QPushButton::clicked, this, &EPDTestRes::ButtonFinish_Click);
  connect(buttonSave_, &QPushButton::clicked, this, &EPDTestRes::ButtonSave_Click);
  connect(buttonCopy_, &QPushButton::clicked, this, &EPDTestRes::ButtonCopy_Click);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(1000);
  connect(timer1_, &QTimer::timeout, this, &EPDTestRes::Timer1_Timer);
  Form_Load();
}

EPDTestRes::~EPDTestRes() = default;

EPDTestRes* EPDTestRes::instanz() { return dasFenster.data(); }

void EPDTestRes::Form_Load() {
  Sprache::BeschriftungEPDTestRes();
  timer1_->start();
}

// ------------------------------------------------------------- the text

QString EPDTestRes::Zelle(int32_t ergebnis) {
  switch (ergebnis) {
    case -2:
      return QStringLiteral("  -!!-");
    case -1:
      return QStringLiteral("  -no-");
    default:
      break;
  }
  // Below -3 is no result the engine gives; it reads as not tested.
  if (ergebnis < 0) return QStringLiteral("  -\?\?-");
  return QStringLiteral("  ") + QStringLiteral("%1").arg(ergebnis, 4);
}

QString EPDTestRes::ErgebnisText(const QString& datei, int32_t zeitMin, int32_t zeitMax,
                                 int32_t bearbeitet,
                                 const std::function<int32_t(int32_t)>& ergebnis) {
  QString text = datei + kZeilenende;
  text += QString::number(zeitMin) + Sprache::TxtBis + QString::number(zeitMax) +
          Sprache::TxtSekProPosition + kZeilenende;
  text += kZeilenende;
  text += QStringLiteral("    ");
  for (int spalte = 1; spalte <= 10; ++spalte) text += QStringLiteral("%1").arg(spalte, 6);
  text += kZeilenende;
  text += QStringLiteral("   \u2021") + QString(60, QLatin1Char('=')) + kZeilenende;
  // A label of four digits or more, or a longer number, widens its row.
  for (int32_t i = 1; i <= bearbeitet; ++i) {
    if (i % 10 == 1) text += QStringLiteral("%1\u00A6").arg(i / 10, 3);
    text += Zelle(ergebnis(i - 1));
    if (i % 10 == 0) text += kZeilenende;
  }
  return text;
}

QString EPDTestRes::UnlesbarText(int32_t bearbeitet,
                                 const std::function<int32_t(int32_t)>& ergebnis,
                                 const std::function<QString(int32_t)>& grund) {
  QString text;
  for (int32_t i = 0; i < bearbeitet; ++i) {
    if (ergebnis(i) != -2) continue;
    const QString warum = grund(i);
    if (warum.isEmpty()) continue;
    if (text.isEmpty()) text = kZeilenende + kZeilenende + Sprache::TxtEPDUnlesbar;
    text += kZeilenende + QStringLiteral("  ") + Sprache::TxtEPDStellung.arg(i + 1).arg(warum);
  }
  return text;
}

QByteArray EPDTestRes::LogBytes(const QString& text) {
  QString lf = text;
  lf.replace(kZeilenende, QStringLiteral("\n"));
  return lf.toUtf8();
}

// --------------------------------------------------------------- the poll

void EPDTestRes::Timer1_Timer() {
  if (bEPDTestLaeuft == Falsch) {
    farbe::SetzeKnopfFarbe(*buttonStop_, farbe::kSystemButtonFace);
    return;
  }
  // The tick that sees the end still shows the final counts.
  if (DLL_EPDTestFertig() == 1) {
    bEPDTestLaeuft = Falsch;
    programmAbgleichen();
  }
  farbe::SetzeKnopfFarbe(*buttonStop_, kRot);
  iGeloest = iBearbeitet = iZeitGesamt = 0;
  DLL_EPDTestStatistik(&iGeloest, &iBearbeitet, &iZeitGesamt);
  // One call per record done; the grid and the list of unreadable records
  // read the same results.
  std::vector<int32_t> ergebnisse(static_cast<size_t>(std::max(iBearbeitet, 0)));
  for (size_t i = 0; i < ergebnisse.size(); ++i)
    ergebnisse[i] = DLL_EPDTestInfo(static_cast<int32_t>(i));
  const auto ergebnis = [&](int32_t i) { return ergebnisse[static_cast<size_t>(i)]; };
  QString text = ErgebnisText(sEPDDatei, iZeitMin, iZeitMax, iBearbeitet, ergebnis);
  text += UnlesbarText(iBearbeitet, ergebnis, Befund::EPDZeile);
  epdOutput_->setText(text);
  epdOutput_->setSelStart(static_cast<int>(text.size()));
  text1_->setText(QString::number(iGeloest));
  text2_->setText(QString::number(iBearbeitet));
  text3_->setText(QString::number(iZeitGesamt));
  repaint();
}

// ------------------------------------------------------ stop and closing

// The engine ends its test once the search of the record under test has
// returned, which a stop makes it do at once; the wait is bounded, so a
// test that does not end leaves the window usable and the poll sees the
// end later.
bool EPDTestRes::testStoppen() {
  DLL_EPDTestStopp();
  const QDeadlineTimer frist(kStoppMs);
  while (DLL_EPDTestFertig() != 1) {
    if (frist.hasExpired()) return false;
    QThread::msleep(5);
  }
  programmAbgleichen();
  return true;
}

void EPDTestRes::programmAbgleichen() {
  if (Oberflaeche* o = Oberflaeche::instanz())
    o->EPDTestAbgleichen();
  else if (DLL_EPDTestFertig() == 1)
    EngineGlobal::EPDTestMarkieren(false);
}

// The text stays as the last poll left it; the next poll restores the
// button's colour.
void EPDTestRes::ButtonStop_Click() {
  if (testStoppen()) bEPDTestLaeuft = Falsch;
}

void EPDTestRes::ButtonFinish_Click() { close(); }

void EPDTestRes::Verwerfen() {
  verworfen_ = true;
  close();
}

void EPDTestRes::closeEvent(QCloseEvent* ereignis) {
  const Oberflaeche* o = Oberflaeche::instanz();
  const bool programmEnde = o && o->wirdEntladen();
  if (bEPDTestLaeuft != Falsch && !verworfen_ && !programmEnde) {
    const int antwort = ui().messageBox(
        Sprache::MsgEPDTestAbbrechen, MsgStil::YesNoCancel | MsgStil::Question, Sprache::ProgTitel);
    if (antwort != MsgAntwort::Yes) {
      ereignis->ignore();
      return;
    }
  }
  // A test that does not end in time is left to the main window, which
  // keeps treating it as running until the engine reports its end. A
  // window replaced by a new test stops nothing: its own test has ended,
  // and the stop would end the new one.
  if (!verworfen_) testStoppen();
  bEPDTestLaeuft = Falsch;
  timer1_->stop();
  hauptfensterZeigen();
  ereignis->accept();
}

// ------------------------------------------------------- save and copy

void EPDTestRes::ButtonSave_Click() {
  if (bEPDTestLaeuft != Falsch) {
    ui().beep();
    return;
  }
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiSpeichernDialog(
      QString(), sEPDDatei + QStringLiteral(".log"), Sprache::FilterLog, Sprache::TitelLogSpeichern,
      DateiFlags::OverwritePrompt | DateiFlags::HideReadOnly, fehler);
  bool geschrieben = false;
  if (fehler == 0 && !pfad.isEmpty()) {
    // A failed save leaves an existing log as it was.
    geschrieben = Datei::Ersetzen(pfad, LogBytes(epdOutput_->text() + kZeilenende));
  }
  if (!geschrieben)
    ui().messageBox(Sprache::MsgFehlerLogSpeichern, MsgStil::Exclamation, Sprache::FehlerTitel);
}

void EPDTestRes::ButtonCopy_Click() {
  if (bEPDTestLaeuft != Falsch) {
    ui().beep();
    return;
  }
  QClipboard* ablage = QGuiApplication::clipboard();
  if (!ablage) return;
  ablage->clear();
  ablage->setText(epdOutput_->text());
}

}  // namespace galdrik
