// The strategy preset window.
#include "tbwindows/tbanametrik2.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "captions/tbanametrik_beschriftung.h"
#include "shell/controls/textbreite.h"
#include "shell/controls/twips.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/enginecomm.h"
#include "shell/oberflaeche.h"

namespace galdrik {

using namespace EngineComm;

namespace {

QPointer<TBAnaMetrik2>& fenster() {
  static QPointer<TBAnaMetrik2> f;
  return f;
}

constexpr double kBreite = 5400, kHoehe = 3600;
constexpr int32_t kStrategie = 94;
// A loss in d moves has the value d - 32766.
constexpr double kVerlustBasis = 32766;

// The nearest whole number of the text's leading number.
double ganzeZahl(const QString& text) { return std::nearbyint(Wert::Anfangszahl(text.trimmed())); }

template <typename W>
W* neu(QWidget* eltern, const QString& name, double x, double y, double b, double h) {
  auto* w = new W(eltern);
  w->setObjectName(name);
  w->setGeometry(twips::rechteck(x, y, b, h));
  return w;
}

QString element(const char* name, int i) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

}  // namespace

TBAnaMetrik2* TBAnaMetrik2::Zeigen() {
  if (!fenster()) {
    fenster() = new TBAnaMetrik2(Oberflaeche::instanz());
    EngineGlobal::UeberHauptfensterLegen(*fenster());
  }
  fenster()->show();
  fenster()->raise();
  fenster()->activateWindow();
  return fenster();
}

TBAnaMetrik2* TBAnaMetrik2::instanz() { return fenster(); }

TBAnaMetrik2::TBAnaMetrik2(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("TBAnaMetrik2"));
  setAttribute(Qt::WA_DeleteOnClose);
  for (int k = 0; k < 2; ++k) {
    auto* rahmen = neu<QGroupBox>(this, element("Frame1", k), 120, 120 + 1215 * k, 5160, 1095);
    combo1[k] = neu<QComboBox>(rahmen, element("Combo1", k), 120, 300, 1215, 315);
    neu<QLabel>(rahmen, element("Label1", k), 1455, 345, 1155, 255);
    combo2[k] = neu<QComboBox>(rahmen, element("Combo2", k), 2670, 300, 1215, 315);
    option1[k] = neu<QRadioButton>(rahmen, element("Option1", k), 120, 720, 1800, 255);
    option2[k] = neu<QRadioButton>(rahmen, element("Option2", k), 2040, 720, 1800, 255);
  }
  combo3 = neu<QComboBox>(this, QStringLiteral("Combo3"), 120, 2550, 1215, 315);
  neu<QLabel>(this, QStringLiteral("Label3"), 1455, 2595, 315, 255);
  text1 = neu<QLineEdit>(this, QStringLiteral("Text1"), 1830, 2550, 735, 315);
  text1->setAlignment(Qt::AlignRight);
  neu<QLabel>(this, QStringLiteral("Label2"), 2685, 2595, 2595, 255);
  auto* ok = neu<QPushButton>(this, QStringLiteral("Command1"), 3945, 3045, 1335, 435);
  resize(twips::zuPixel(kBreite), twips::zuPixel(kHoehe));
  Beschriften(*this, Sprache::TabelleTBAnaMetrik2Entwurf(), QStringLiteral("Dt"));
  text1->installEventFilter(this);
  connect(ok, &QPushButton::clicked, this, &TBAnaMetrik2::Command1_Click);
  Form_Load();
  TitelRaumGeben(*this);
}

TBAnaMetrik2::~TBAnaMetrik2() {
  if (fenster() == this) fenster() = nullptr;
}

// Every list at its first entry (DTM), fifty moves; no mode chosen, so
// neither strategy sets a condition until one is.
void TBAnaMetrik2::Form_Load() {
  for (QComboBox* c : {combo1[0], combo2[0], combo1[1], combo2[1], combo3}) c->setCurrentIndex(0);
  text1->setText(QStringLiteral("50"));
}

bool TBAnaMetrik2::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == text1 && ereignis->type() == QEvent::FocusOut) Text1_LostFocus();
  return QWidget::eventFilter(objekt, ereignis);
}

// Adding 0 turns a negative zero into 0.
void TBAnaMetrik2::Text1_LostFocus() {
  text1->setText(QString::number(ganzeZahl(text1->text()) + 0.0, 'f', 0));
}

// The preset in the engine's order: the two strategies' metrics and
// guards, the metric of the limit, the two modes (1 must fail, 2 can
// succeed, 0 none), the limit as the value of a loss in that many moves.
void TBAnaMetrik2::Command1_Click() {
  const double grenze = std::clamp(ganzeZahl(text1->text()) - kVerlustBasis,
                                   double{std::numeric_limits<int32_t>::min()},
                                   double{std::numeric_limits<int32_t>::max()});
  const auto modus = [this](int k) {
    return (option1[k]->isChecked() ? 1 : 0) + 2 * (option2[k]->isChecked() ? 1 : 0);
  };
  // A run that compares strategies keeps its preset: the window stays open.
  if (EngineGlobal::JobLaeuftGemeldet(DLL_TBAnaStrategiePreset(
          combo1[0]->currentIndex(), combo2[0]->currentIndex(), combo1[1]->currentIndex(),
          combo2[1]->currentIndex(), combo3->currentIndex(), modus(0), modus(1),
          static_cast<int32_t>(grenze))))
    return;
  hide();
  if (Oberflaeche* o = Oberflaeche::instanz()) {
    o->activateWindow();
    o->tbAnalyse().DoTBAna(kStrategie);
  }
  close();
}

void TBAnaMetrik2::closeEvent(QCloseEvent* ereignis) {
  Form_Unload();
  ereignis->accept();
}

void TBAnaMetrik2::Form_Unload() {
  if (entladen_) return;
  entladen_ = true;
  if (fenster() == this) fenster() = nullptr;
  Oberflaeche* o = Oberflaeche::instanz();
  if (o && !o->wirdEntladen()) o->show();
}

}  // namespace galdrik
