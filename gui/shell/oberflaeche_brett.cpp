// The refresh after every change of position: the board view, the texts
// that follow the position (FEN, notation with the current move marked,
// status) and the panel of the mode that is on; the board's orientation,
// and the window's procedures of tablebase mode and its database output.
#include "shell/controls/textbox.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/panels/datenbankausgabepanel.h"
#include "shell/panels/notationsansicht.h"
#include "shell/panels/seitenpanel.h"
#include "shell/sprache.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// The exports of the game record and the evaluation are used when the
// library has them; without them the board shows no notation, no status
// from the game and no evaluation, and no one is asked about it.
bool partieExporte() { return DLL_PartieNotation.vorhanden() && DLL_ZugMark.vorhanden(); }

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

  // The marks of the mask and the panel's controls are the panel's; the
  // move sequence is the database output's.
  tbAnalyse_->BrettAktualisiert(tStellungKopie);
  if (e.OptEGTBAutoZug != Falsch && flag == 0) TBZugfolgeErrechnen();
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

// ------------------------------------------------------ tablebase mode

void Oberflaeche::ButtonBrettTB_Click() { tbAnalyse_->ButtonBrettTB_Click(); }

void Oberflaeche::InitTBBrett(const Boolean& Komplett) { tbAnalyse_->InitTBBrett(Komplett); }

void Oberflaeche::InitTBSpaziergang() { tbAnalyse_->InitTBSpaziergang(); }

void Oberflaeche::FigurSumme(int16_t& anzahl) const {
  anzahl = 0;
  for (int i = 0; i < 64; ++i) anzahl = static_cast<int16_t>(anzahl + (tStellungKopie[i] != 0));
}

void Oberflaeche::TBZugfolgeErrechnen() { datenbankAusgabe_->TBZugfolgeErrechnen(); }

void Oberflaeche::TBFigurPfadZeichnen(const int32_t& slot) {
  datenbankAusgabe_->TBFigurPfadZeichnen(slot);
}

}  // namespace galdrik
