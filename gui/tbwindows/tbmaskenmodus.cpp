// Editing the search mask with the board's mouse.
#include "tbwindows/tbmaskenmodus.h"

#include "shell/controls/picturebox.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/panels/datenbankausgabepanel.h"
#include "shell/uiservice.h"
#include "tbwindows/tbanalyse.h"

namespace galdrik {

namespace {

constexpr int kLinks = 1, kRechts = 2;
constexpr int kZeigerNormal = 0;

}  // namespace

void TBMaskenModus::MouseDown(int knopf, int, double x, double y) {
  Oberflaeche& o = fenster_;
  if (o.bSucheLaeuft != Falsch || EngineGlobal::EPDTestLaeuft()) {
    ui().beep();
    return;
  }
  const int32_t feld = o.brett().FeldUnter(x, y);
  if (feld < 0) return;
  // No piece rides on the pointer while the mask is edited.
  o.brett().bild().setMousePointer(kZeigerNormal);
  if (knopf == kLinks) {
    panel_.bereichKlicken(feld);
  } else if (knopf == kRechts) {
    panel_.slotWaehlen(feld);
  }
  o.BrettAktualisieren(-1);
}

void TBMaskenModus::MouseMove(int, int, double x, double y) {
  fenster_.datenbankAusgabe().FigurPfadVerfolgen(x, y);
}

}  // namespace galdrik
