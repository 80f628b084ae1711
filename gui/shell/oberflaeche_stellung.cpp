// The main window's side of the position setup: what the setup panel may
// ask of the window (its seam), the layout around the panel as the setup
// begins and ends, and the procedure other windows call after they have
// set the engine's position.
#include <QCheckBox>
#include <QPushButton>

#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/panels/notationsansicht.h"
#include "shell/panels/platz.h"
#include "shell/panels/seitenpanel.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// The board's buttons that play or step through the game, which the setup
// puts away.
constexpr const char* kZugKnoepfe[] = {"ButtonBrettZurück", "ButtonBrettVorwärts",
                                       "ButtonBrettBerechnen"};

}  // namespace

class Oberflaeche::Stellungsseite : public StellungsRahmen {
 public:
  explicit Stellungsseite(Oberflaeche& o) : o_(o) {}

  GUIStellung& stellungKopie() override { return o_.tStellungKopie; }
  void BrettAktualisieren() override { o_.BrettAktualisieren(0); }
  int16_t FigurSumme() override {
    int16_t anzahl = 0;
    o_.FigurSumme(anzahl);
    return anzahl;
  }

  bool eingabeLaeuft() override { return o_.bEditModus != Falsch; }
  bool brettBelegt() override {
    const auto* spezDB = o_.teil<QWidget>(QStringLiteral("FrameSpezDB"));
    return (spezDB && !spezDB->isHidden()) || sucheLaeuft() || o_.bTBAnaLaeuft != Falsch ||
           o_.bPGNModus != Falsch || o_.bZeichenModus != Falsch;
  }
  bool sucheLaeuft() override { return o_.bSucheLaeuft != Falsch || EngineGlobal::EPDTestLaeuft(); }
  bool tbModus() override { return o_.bTBModus != Falsch; }

  void eingabeBeginnt() override {
    o_.bEditModus = Wahr;
    auto* tb = o_.teil<QWidget>(QStringLiteral("FrameTBAnalyse"));
    if (o_.bTBModus != Falsch && tb && !tb->isHidden()) {
      tb->setVisible(false);
      o_.tbPanelVerdeckt_ = true;
    }
    o_.stellungsPanel_->setVisible(true);
    o_.notationNeben(o_.stellungsPanel_);
    for (const char* name : kZugKnoepfe) o_.brett_->knopf(name)->setEnabled(false);
    o_.brett_->check1()->setVisible(false);
    o_.Form_Resize();
    o_.BrettAktualisieren(0);
  }

  void eingabeEndet() override {
    DLL_StellungGet(o_.tStellungKopie.data());
    o_.iZugAnzahl = DLL_ZugAnz();
    o_.bEditModus = Falsch;
    o_.stellungsEingabeVerlassen();
    // An accepted position starts a new game record.
    o_.PartieTitelZeigen();
  }

  void tbStellungNeu() override {
    // The game of normal play stays set aside; the analysis works on a
    // record of its own.
    o_.tbAnalyse().partieAmBrett();
    o_.InitTBBrett(Wahr);
    o_.InitTBSpaziergang();
  }

 private:
  Oberflaeche& o_;
};

SeitenPanel* Oberflaeche::stellungsPanelBauen(QWidget* mitte) {
  stellungsseite_ = std::make_unique<Stellungsseite>(*this);
  return StellungsPanelErzeugen(mitte, *brett_, *stellungsseite_);
}

// The panels right of the board stand side by side: the notation follows
// the one that shows, 120 twips on; with none it takes their place.
void Oberflaeche::notationNeben(const QWidget* panel) {
  const QRectF notation = platz::lage(notation_);
  double links = platz::lage(stellungsPanel_).left();
  if (panel) {
    const QRectF neben = platz::lage(panel);
    links = neben.left() + neben.width() + 120;
  }
  platz::setzen(notation_, links, notation.top(), notation.width(), notation.height());
}

// The tablebase panel comes back as the setup found it; the notation goes
// beside it while it shows, else beside the board.
void Oberflaeche::stellungsEingabeVerlassen() {
  stellungsPanel_->setVisible(false);
  auto* tb = teil<QWidget>(QStringLiteral("FrameTBAnalyse"));
  if (tbPanelVerdeckt_ && tb) tb->setVisible(true);
  tbPanelVerdeckt_ = false;
  notationNeben(bTBModus != Falsch && tb && !tb->isHidden() ? tb : nullptr);
  for (const char* name : kZugKnoepfe) brett_->knopf(name)->setEnabled(true);
  brett_->check1()->setVisible(true);
  Form_Resize();
}

// A setup left open is given up as its cancel would, except that the
// position from before it stays behind: the other window's position holds.
void Oberflaeche::NeuPosExtern() {
  if (bEditModus != Falsch) stellungsPanel_->modusBeenden();
  DLL_StellungGet(tStellungKopie.data());
  iZugAnzahl = DLL_ZugAnz();
  bEditModus = Falsch;
  stellungsEingabeVerlassen();
  PartieTitelZeigen();
}

}  // namespace galdrik
