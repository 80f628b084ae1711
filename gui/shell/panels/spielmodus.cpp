// Playing a move with the mouse, and the mode that holds the board for a
// panel that does not use it yet.
#include "shell/panels/spielmodus.h"

#include "shell/controls/figurenbilder.h"
#include "shell/controls/picturebox.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/panels/brettansicht.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;

namespace {

constexpr int kZeigerNormal = 0;
constexpr int kZeigerSymbol = 99;

}  // namespace

void GehaltenerModus::MouseDown(int, int, double, double) {
  const Oberflaeche* o = Oberflaeche::instanz();
  if (o && (o->bSucheLaeuft != Falsch || EngineGlobal::EPDTestLaeuft())) ui().beep();
}

void SpielModus::MouseDown(int, int, double x, double y) {
  Oberflaeche& o = fenster_;
  if (o.bSucheLaeuft != Falsch || EngineGlobal::EPDTestLaeuft()) {
    ui().beep();
    return;
  }
  const int32_t feld = brett_.FeldUnter(x, y);
  if (feld < 0) return;

  PictureBox& bild = brett_.bild();
  const int32_t figur = o.tStellungKopie[feld];
  if (figur != 0) {
    bild.setMouseIcon(brett_.bilder.picture(figurenbilder::CursorIndex(figur)));
    bild.setMousePointer(kZeigerSymbol);
  } else {
    bild.setMousePointer(kZeigerNormal);
  }

  if (o.bErsterKlick != Falsch) {
    o.tZugEingabe = {feld, 0, 0, 0};
    o.bErsterKlick = Falsch;
    return;
  }
  o.tZugEingabe[1] = feld;
  o.bErsterKlick = Wahr;
  DLL_ZugSet(o.tZugEingabe.data());
  const int32_t index = DLL_ZugLegal();
  if (index == -1) {
    BauernumwandlungZeigen(o.tStellungKopie[GS::AmZug], o.tZugEingabe[0], o.tZugEingabe[1]);
  } else if (index >= 0) {
    DLL_ZugMachen(index);
    o.ZugGemacht();
  } else {
    ui().beep();
  }
}

// The release completes the move the press began. A release during a
// search, or with no move begun, does nothing; one off the board drops the
// move, so that no later press can complete it.
void SpielModus::MouseUp(int knopf, int shift, double x, double y) {
  Oberflaeche& o = fenster_;
  if (o.bSucheLaeuft != Falsch || EngineGlobal::EPDTestLaeuft()) return;
  brett_.bild().setMousePointer(kZeigerNormal);
  if (o.bErsterKlick != Falsch) return;
  if (brett_.FeldUnter(x, y) < 0) {
    o.bErsterKlick = Wahr;
    return;
  }
  MouseDown(knopf, shift, x, y);
  brett_.bild().setMousePointer(kZeigerNormal);
}

}  // namespace galdrik
