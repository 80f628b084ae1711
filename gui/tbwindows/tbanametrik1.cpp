// The metric-comparison preset window.
#include "tbwindows/tbanametrik1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <tuple>

#include "captions/tbanametrik_beschriftung.h"
#include "shell/controls/textbreite.h"
#include "shell/controls/twips.h"
#include "shell/engineglobal.h"
#include "shell/enginecomm.h"
#include "shell/oberflaeche.h"

namespace galdrik {

using namespace EngineComm;

namespace {

QPointer<TBAnaMetrik1>& fenster() {
  static QPointer<TBAnaMetrik1> f;
  return f;
}

constexpr double kBreite = 4005, kHoehe = 1575;
constexpr int32_t kMetrikVergleich = 93;

}  // namespace

TBAnaMetrik1* TBAnaMetrik1::Zeigen() {
  if (!fenster()) {
    fenster() = new TBAnaMetrik1(Oberflaeche::instanz());
    EngineGlobal::UeberHauptfensterLegen(*fenster());
  }
  fenster()->show();
  fenster()->raise();
  fenster()->activateWindow();
  return fenster();
}

TBAnaMetrik1* TBAnaMetrik1::instanz() { return fenster(); }

TBAnaMetrik1::TBAnaMetrik1(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("TBAnaMetrik1"));
  setAttribute(Qt::WA_DeleteOnClose);
  for (int i = 0; i < 2; ++i) {
    const double y = 120 + 435 * i;
    for (auto [liste, name, x, b] : {std::tuple{&combo1, "Combo1", 120.0, 1335.0},
                                     {&combo2, "Combo2", 1575.0, 855.0},
                                     {&combo3, "Combo3", 2550.0, 1335.0}}) {
      auto* c = new QComboBox(this);
      c->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
      c->setGeometry(twips::rechteck(x, y, b, 315));
      (*liste)[static_cast<size_t>(i)] = c;
    }
  }
  auto* ok = new QPushButton(this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setGeometry(twips::rechteck(2550, 1020, 1335, 435));
  resize(twips::zuPixel(kBreite), twips::zuPixel(kHoehe));
  Beschriften(*this, Sprache::TabelleTBAnaMetrik1Entwurf(), QStringLiteral("Dt"));
  connect(ok, &QPushButton::clicked, this, &TBAnaMetrik1::Command1_Click);
  Form_Load();
  TitelRaumGeben(*this);
}

TBAnaMetrik1::~TBAnaMetrik1() {
  if (fenster() == this) fenster() = nullptr;
}

// A list without a choice starts at its first entry; a choice made before
// in this window stays.
void TBAnaMetrik1::Form_Load() {
  for (const auto* reihe : {&combo1, &combo2, &combo3})
    for (QComboBox* c : *reihe)
      if (c->currentIndex() < 0) c->setCurrentIndex(0);
}

// The preset in the engine's order: the four metrics A, B, C, D, then the
// two relations. The window stays, hidden, with its choices.
// A run that compares metrics keeps its preset: the window stays open.
void TBAnaMetrik1::Command1_Click() {
  if (EngineGlobal::JobLaeuftGemeldet(DLL_TBAnaMetrikPreset(
          combo1[0]->currentIndex(), combo3[0]->currentIndex(), combo1[1]->currentIndex(),
          combo3[1]->currentIndex(), combo2[0]->currentIndex(), combo2[1]->currentIndex())))
    return;
  hide();
  if (Oberflaeche* o = Oberflaeche::instanz()) {
    o->activateWindow();
    o->tbAnalyse().DoTBAna(kMetrikVergleich);
  }
}

void TBAnaMetrik1::closeEvent(QCloseEvent* ereignis) {
  if (fenster() == this) fenster() = nullptr;
  Oberflaeche* o = Oberflaeche::instanz();
  if (o && !o->wirdEntladen()) o->show();
  ereignis->accept();
}

}  // namespace galdrik
