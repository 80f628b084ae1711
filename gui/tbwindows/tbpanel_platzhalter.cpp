// Stand-ins for the tablebase panel's side of tbaustausch.h, on the main
// window's panel state, until the panel brings its exchange records and its
// own SetMaskExt and SetPosExt; then each of these takes or fills its
// record and calls the panel's procedure.
#include "shell/enginecomm.h"
#include "shell/oberflaeche.h"
#include "shell/tbaustausch.h"

namespace galdrik {

using namespace EngineComm;

TBAnaSuchmaske TBAnaMaskeHolen() {
  const Oberflaeche* o = Oberflaeche::instanz();
  return o ? o->tTBAnaSuchmaske : TBAnaSuchmaske{};
}

void TBAnaMaskeZurueckgeben(const TBAnaSuchmaske& maske) {
  Oberflaeche* o = Oberflaeche::instanz();
  if (!o) return;
  o->tStellungKopie = o->tTBStellungsHistorie[0];
  DLL_StellungSet(o->tStellungKopie.data());
  o->InitTBBrett(Falsch);
  o->tTBAnaSuchmaske = maske;
  o->iTBResultatNummer = 0;
  DLL_PartieStruktSave();
  o->BrettAktualisieren(0);
}

void TBAnaStellungUebergeben(const GUIStellung& stellung, const QString& text) {
  Oberflaeche* o = Oberflaeche::instanz();
  if (!o || o->bEditModus != Falsch) return;
  o->tStellungKopie = stellung;
  DLL_StellungSet(o->tStellungKopie.data());
  o->InitTBBrett(Falsch);
  o->iTBResultatNummer = -1;
  o->sTBText = text;
  if (o->bTBModus == Falsch) {
    DLL_PositionFix(2 * o->tStellungKopie[GS::Zugnummer] - o->tStellungKopie[GS::AmZug]);
  } else {
    DLL_PartieStruktSave();
  }
  o->BrettAktualisieren(0);
}

}  // namespace galdrik
