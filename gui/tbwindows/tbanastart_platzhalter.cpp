// Stand-in for the tablebase panel's analysis start, until the panel brings
// its own: the panel's mask and the criterion go to the engine and the job
// starts, polled by the main window's timer like every analysis. The
// panel's checks of its pieces and its mask history are the panel's; this
// file goes when the panel defines TBAnalyseStarten.
#include <QMenu>

#include "shell/enginecomm.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;

bool TBAnalyseStarten(int32_t kriterium) {
  Oberflaeche* o = Oberflaeche::instanz();
  if (!o) return false;
  if (o->bTBAnaLaeuft != Falsch) {
    if (ui().messageBox(Sprache::MsgTBAnaStoppen, MsgStil::YesNo | MsgStil::Question,
                        Sprache::ProgTitel) == MsgAntwort::Yes)
      DLL_TBAnaStopp();
    return false;
  }
  DLL_TBAnaSetPos(o->tTBAnaSuchmaske.data(), kriterium);
  if (DLL_TBAnaPrep() != 0 || DLL_TBAnaStart() != 0) {
    ui().messageBox(Sprache::MsgFehlerTBAnaStart, MsgStil::Exclamation, Sprache::FehlerTitel);
    return false;
  }
  o->iTBAnaKriterium = kriterium;
  o->bTBAnaLaeuft = Wahr;
  for (const char* name : {"MenüPartie", "MenüTests", "MenüAnsicht", "MenüExtras", "MenüHilfe"})
    if (QMenu* m = o->findChild<QMenu*>(QString::fromUtf8(name)))
      m->menuAction()->setEnabled(false);
  return true;
}

}  // namespace galdrik
