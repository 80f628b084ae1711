// The refresh after every change of position: the board view, the texts
// that follow the position (FEN, notation with the current move marked,
// status), the panel of the mode that is on, the tablebase marks; the
// board's orientation, and the tablebase board state the marks are drawn
// from.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "captions/beschriftung.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/panels/notationsansicht.h"
#include "shell/panels/seitenpanel.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// The exports of the game record and the evaluation are used when the
// library has them; without them the board shows no notation, no status
// from the game and no evaluation, and no one is asked about it.
bool partieExporte() { return DLL_PartieNotation.vorhanden() && DLL_ZugMark.vorhanden(); }

void still(QAbstractButton* knopf, bool an) {
  if (!knopf) return;
  const QSignalBlocker blocker(knopf);
  knopf->setChecked(an);
}

}  // namespace

// --------------------------------------------------------------- redraw

void Oberflaeche::BrettAktualisieren(int16_t flag) {
  if (bBrettNichtZeichnen != Falsch || bZeichenModus != Falsch) return;
  const Einstellungen& e = EngineGlobal::einstellungen;
  brett_->stellungZeichnen(tStellungKopie);

  const int32_t halbzug = 2 * tStellungKopie[GS::Zugnummer] - tStellungKopie[GS::AmZug];
  sFENText = EngineGlobal::EngineStringHolen(DLL_FENOutput(halbzug));
  brett_->fenZeigen(sFENText);

  if (partieExporte()) {
    const QString text =
        EngineGlobal::EngineStringHolen(DLL_PartieNotation(Sprache::FigurBuchstaben));
    // At the game's root the engine leaves both untouched: nothing marked.
    int32_t anfang = 0, ende = 0;
    DLL_ZugMark(&anfang, &ende);
    notation_->notationZeigen(text, anfang, ende);
  }

  if (bEditModus == Falsch && DLL_Bewertung.vorhanden()) iBewertung = DLL_Bewertung();
  textEngine_->setSelStart(static_cast<int>(textEngine_->text().size()));

  const int32_t status = DLL_PartieStatus.vorhanden() ? DLL_PartieStatus() : 0;
  switch (status) {
    case 1:
      brett_->statusZeigen(Sprache::TxtStatusRemis);
      break;
    case 2:
      brett_->statusZeigen(Sprache::TxtWeissIstMatt);
      break;
    case 3:
      brett_->statusZeigen(Sprache::TxtSchwarzIstMatt);
      break;
    default:
      brett_->statusZeigen(iZugAnzahl == 1
                               ? Sprache::TxtEinZug
                               : QString::number(iZugAnzahl) + Sprache::TxtMoeglicheZuege);
  }
  brett_->autoAntwortZeigen(e.OptAutoAntw != Falsch);

  if (bEditModus != Falsch) {
    brett_->amZugZeigen(true, true);
    stellungsPanel_->BrettAktualisiert(tStellungKopie);
    return;
  }
  if (bTBModus == Falsch) return;

  // The selected slot's start square and range, then every slot's number.
  const int32_t slot = tTBAnaSuchmaske[TBMaske::Gewaehlt];
  if (slot >= 0 && slot < kTBSlots) {
    const int32_t start = iTBFigurStartfeld[slot];
    if (start >= 0 && start <= 63) brett_->FelderRahmen(start, TBFigMarkFarbe(slot));
    for (int32_t feld = 0; feld < 64; ++feld) {
      if (tTBAnaSuchmaske[TBMaske::Bereich + slot * 64 + feld] == 1)
        brett_->ZeichneJoker(feld, slot + 1);
    }
  }
  for (int32_t i = 0; i < kTBSlots; ++i) {
    const int32_t start = iTBFigurStartfeld[i];
    if (tTBAnaSuchmaske[TBMaske::Figur + i] != 0 && start >= 0 && start <= 63)
      brett_->FelderText(start, QString::number(i + 1) + QLatin1Char(' '), TextFormat::Right);
  }
  tbTafelAbgleichen();

  if (e.OptEGTBAutoZug != Falsch) {
    if (flag == 0) TBZugfolgeErrechnen();
  } else if (iTBResultatNummer == -1) {
    textEngine_->setText(sTBText);
  } else {
    textEngine_->setText(EngineGlobal::EngineStringHolen(
        DLL_TBAnaGetPosStr.vorhanden() ? DLL_TBAnaGetPosStr(iTBResultatNummer) : 0));
  }
  still(tbTafel.autoZug, e.OptEGTBAutoZug != Falsch);
  still(tbTafel.figurPfad, e.OptEGTBFigPfad != Falsch);

  if (tbTafel.spezielles) {
    bool spezial = tTBAnaSuchmaske[TBMaske::Spezial1] >= 1 ||
                   tTBAnaSuchmaske[TBMaske::Spezial2] >= 1 ||
                   tTBAnaSuchmaske[TBMaske::Spezial3] == 1;
    for (int i = 0; i < 6; ++i) spezial = spezial || tTBAnaSuchmaske[TBMaske::ZugDetail + i] >= 0;
    farbe::SetzeKnopfFarbe(*tbTafel.spezielles, spezial ? 0xFF : farbe::kSystemButtonFace);
  }
}

// The tablebase panel shows the mask's side to move, criterion and
// distance range, and which result of how many is shown.
void Oberflaeche::tbTafelAbgleichen() {
  const int32_t amZug = tTBAnaSuchmaske[TBMaske::AmZug];
  still(tbTafel.zug[0], amZug == 1);
  still(tbTafel.zug[1], amZug == 0);
  still(tbTafel.zug[2], amZug == 2);
  for (int i = 0; i < 10; ++i) {
    if (!tbTafel.kriterium[i]) continue;
    // Exclusive buttons cannot all be cleared while they are exclusive.
    QAbstractButton* k = tbTafel.kriterium[i];
    const bool exklusiv = k->autoExclusive();
    k->setAutoExclusive(false);
    still(k, iTBAnaKriterium == i + 1);
    k->setAutoExclusive(exklusiv);
  }
  if (tbTafel.mattMax)
    tbTafel.mattMax->setText(QString::number(tTBAnaSuchmaske[TBMaske::DistanzMax]));
  if (tbTafel.mattMin)
    tbTafel.mattMin->setText(QString::number(tTBAnaSuchmaske[TBMaske::DistanzMin]));
  if (tbTafel.positionNummer) {
    const int32_t gezeigt = iTBResultatNummer < 0 ? 0 : iTBResultatNummer;
    tbTafel.positionNummer->setText(QStringLiteral("%1 %2 %3 %4")
                                        .arg(Sprache::TxtPosition)
                                        .arg(gezeigt)
                                        .arg(Sprache::TxtVon)
                                        .arg(iTBResultatAnzahl));
  }
}

// ----------------------------------------------------------- orientation

void Oberflaeche::ButtonBrettDrehen_Click() {
  brett_->drehen();
  // Turning the board wipes the paintings: it is redrawn even in paint mode.
  const Boolean malen = bZeichenModus;
  bZeichenModus = Falsch;
  BrettAktualisieren(0);
  bZeichenModus = malen;
}

// ------------------------------------------------------ tablebase state

void Oberflaeche::InitTBBrett(const Boolean& bReset) {
  for (int i = 0; i < kTBSlots * 64; ++i) tTBAnaSuchmaske[TBMaske::Bereich + i] = -1;
  for (int i = 0; i < kTBSlots; ++i) {
    tTBAnaSuchmaske[TBMaske::Figur + i] = 0;
    iTBFigurStartfeld[i] = -1;
  }
  tTBAnaSuchmaske[TBMaske::Gewaehlt] = -1;
  if (bReset == Falsch) return;
  tTBAnaSuchmaske[TBMaske::DistanzMin] = 0;
  tTBAnaSuchmaske[TBMaske::DistanzMax] = 32766;
  iTBAnaKriterium = 10;
  tTBAnaSuchmaske[TBMaske::AmZug] = tStellungKopie[GS::AmZug];
  iMarkTyp = 4;
}

void Oberflaeche::InitTBHist() {
  InitTBBrett(Wahr);
  tTBMaskenHistorie.fill(tTBAnaSuchmaske);
  tTBStellungsHistorie.fill(tStellungKopie);
}

// A pawn can stand on neither the first nor the last rank.
void Oberflaeche::LimitTBBereichBauer(const int32_t& slot) {
  if (slot < 0 || slot >= kTBSlots) return;
  for (int32_t linie = 0; linie < 8; ++linie) {
    tTBAnaSuchmaske[TBMaske::Bereich + slot * 64 + linie] = -1;
    tTBAnaSuchmaske[TBMaske::Bereich + slot * 64 + 56 + linie] = -1;
  }
}

int32_t Oberflaeche::TBFigMarkFarbe(const int32_t& slot) {
  static constexpr int32_t kFarben[kTBSlots] = {farbe::Rgb(255, 0, 0),   farbe::Rgb(255, 255, 0),
                                                farbe::Rgb(0, 255, 0),   farbe::Rgb(0, 0, 255),
                                                farbe::Rgb(255, 0, 255), farbe::Rgb(128, 64, 0)};
  return slot >= 0 && slot < kTBSlots ? kFarben[slot] : farbe::Rgb(0, 0, 0);
}

void Oberflaeche::FigurSumme(int16_t& anzahl) const {
  anzahl = 0;
  for (int i = 0; i < 64; ++i) anzahl = static_cast<int16_t>(anzahl + (tStellungKopie[i] != 0));
}

// The mode itself: the position must have 3 to 6 men. Preparing the
// engine's analysis memory and showing the analysis panel belong to the
// tablebase panel, which builds on this.
void Oberflaeche::ButtonBrettTB_Click() {
  if (bTBModus == Falsch) {
    DLL_StellungGet(tStellungKopie.data());
    int16_t steine = 0;
    FigurSumme(steine);
    if (steine < 3 || steine > 6) {
      ui().messageBox(Sprache::MsgKeineTBPosition, MsgStil::Information, Sprache::ProgTitel);
      return;
    }
    bTBModus = Wahr;
    InitTBHist();
  } else {
    bTBModus = Falsch;
  }
  iZugAnzahl = DLL_ZugAnz();
  Sprache::BeschriftungOberflaeche();
  Form_Resize();
}

// The best-play sequence job belongs to the tablebase access, which the
// library does not offer yet; until then there is nothing to compute.
void Oberflaeche::TBZugfolgeErrechnen() {}

}  // namespace galdrik
