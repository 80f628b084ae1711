// The position setup panel's controls and how they show the position.
#include "tools/stellungspanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "shell/controls/picturebox.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/panels/brettansicht.h"
#include "shell/panels/platz.h"

namespace galdrik {

using namespace EngineComm;
using platz::S;

namespace {

// clang-format off
const platz::Platz kPlaetze[] = {
    {"ObfLabelStellungseingabe", "FrameStellung", S::Etikett, 120, 120, 3015, 255},
    {"ObfLabelWeiss", "FrameStellung", S::Etikett, 120, 480, 3015, 255},
    {"FigurFeld", "FrameStellung", S::Bild, 120, 750, 480, 480, true, 6, 0, 495, 0},
    {"ObfLabelSchwarz", "FrameStellung", S::Etikett, 120, 1320, 3015, 255},
    {"FigurFeld", "FrameStellung", S::Bild, 120, 1590, 480, 480, true, 6, 6, 495, 0},
    {"Frame1", "FrameStellung", S::Gruppe, 120, 2220, 3015, 780},
    {"StellRadioWeiss", "Frame1", S::Option, 120, 330, 1350, 300},
    {"StellRadioSchwarz", "Frame1", S::Option, 1560, 330, 1350, 300},
    {"Frame2", "FrameStellung", S::Gruppe, 120, 3120, 3015, 1080},
    {"StellCheckRochWL", "Frame2", S::Haken, 120, 330, 1350, 300},
    {"StellCheckRochWR", "Frame2", S::Haken, 1560, 330, 1350, 300},
    {"StellCheckRochSL", "Frame2", S::Haken, 120, 690, 1350, 300},
    {"StellCheckRochSR", "Frame2", S::Haken, 1560, 690, 1350, 300},
    {"ObfLabelEPFeld", "FrameStellung", S::Etikett, 120, 4350, 1800, 255},
    {"StellTextEP", "FrameStellung", S::Zeile, 2040, 4320, 1095, 315},
    {"ObfLabel50ZR", "FrameStellung", S::Etikett, 120, 4740, 1800, 255},
    {"StellText50", "FrameStellung", S::Zeile, 2040, 4710, 1095, 315},
    {"ObfLabelZugNr", "FrameStellung", S::Etikett, 120, 5130, 1800, 255},
    {"StellTextZugNr", "FrameStellung", S::Zeile, 2040, 5100, 1095, 315},
    {"ButtonStellOk", "FrameStellung", S::Knopf, 120, 5640, 1440, 375},
    {"ButtonStellAbbrechen", "FrameStellung", S::Knopf, 1695, 5640, 1440, 375},
    {"ButtonStellLeer", "FrameStellung", S::Knopf, 120, 6120, 1440, 375},
    {"ButtonStellVerlauf", "FrameStellung", S::Knopf, 1695, 6120, 1440, 375},
};
// clang-format on

void still(QAbstractButton* knopf, bool an) {
  const QSignalBlocker blocker(knopf);
  knopf->setChecked(an);
}

}  // namespace

StellungsPanel::StellungsPanel(QWidget* eltern, BrettAnsicht& brett)
    : SeitenPanel(eltern), brett_(brett) {
  setObjectName(QStringLiteral("FrameStellung"));
  QHash<QString, QWidget*> panels{{objectName(), this}};
  platz::aufbauen(this, kPlaetze, panels);
  for (int i = 0; i < 12; ++i)
    figurFeld_[i] = findChild<PictureBox*>(QStringLiteral("FigurFeld(%1)").arg(i));
  stellRadioWeiss_ = findChild<QRadioButton*>(QStringLiteral("StellRadioWeiss"));
  stellRadioSchwarz_ = findChild<QRadioButton*>(QStringLiteral("StellRadioSchwarz"));
  stellCheckRochade_ = {findChild<QCheckBox*>(QStringLiteral("StellCheckRochWL")),
                        findChild<QCheckBox*>(QStringLiteral("StellCheckRochWR")),
                        findChild<QCheckBox*>(QStringLiteral("StellCheckRochSL")),
                        findChild<QCheckBox*>(QStringLiteral("StellCheckRochSR"))};
  stellTextEP_ = findChild<QLineEdit*>(QStringLiteral("StellTextEP"));
  stellText50_ = findChild<QLineEdit*>(QStringLiteral("StellText50"));
  stellTextZugNr_ = findChild<QLineEdit*>(QStringLiteral("StellTextZugNr"));
}

void StellungsPanel::BrettAktualisiert(const GUIStellung& stellung) {
  // The palette: White pawn .. king, then Black pawn .. king, each on the
  // square colour of the board's first squares.
  for (int32_t i = 0; i < 12; ++i) {
    const int32_t weiss = i < 6;
    const int32_t feld = weiss ? i : i - 5;
    const int32_t figur = weiss ? i + 1 : -(i - 5);
    int32_t index = 0;
    BrettAnsicht::FigurBildCode(feld, figur, index);
    figurFeld_[i]->paintPicture(brett_.bilder.picture(index), 0, 0, figurFeld_[i]->scaleWidth(),
                                figurFeld_[i]->scaleHeight());
  }
  still(stellRadioWeiss_, stellung[GS::AmZug] == 1);
  still(stellRadioSchwarz_, stellung[GS::AmZug] != 1);
  for (int i = 0; i < 4; ++i) still(stellCheckRochade_[i], stellung[GS::RochadeWeissLang + i] == 1);
  const int32_t ep = stellung[GS::EPFeld];
  stellTextEP_->setText(ep >= 0 && ep <= 63 ? EngineGlobal::FeldName(ep) : QStringLiteral("-"));
  stellText50_->setText(QString::number(stellung[GS::Halbzuege]));
  stellTextZugNr_->setText(QString::number(stellung[GS::Zugnummer]));
}

SeitenPanel* StellungsPanelErzeugen(QWidget* eltern, BrettAnsicht& brett) {
  return new StellungsPanel(eltern, brett);
}

}  // namespace galdrik
