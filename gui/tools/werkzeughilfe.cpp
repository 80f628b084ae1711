// The research windows' shared helpers.
#include "tools/werkzeughilfe.h"

#include <QFontDatabase>

#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"

namespace galdrik {

// Calls show, then raise, then activateWindow, because a hidden window can be neither stacked on
// top nor given the focus.
void HauptfensterZeigen() {
  Oberflaeche* o = Oberflaeche::instanz();
  // With no main window, or one that is being unloaded, nothing happens, so a window that is
  // closing is not shown again.
  if (!o || o->wirdEntladen()) return;
  o->show();
  o->raise();
  o->activateWindow();
}

bool HauptfensterFrei() {
  const Oberflaeche* o = Oberflaeche::instanz();
  if (!o) return true;
  const Boolean belegt[] = {o->bSucheLaeuft,      o->bTBAnaLaeuft,    o->bTBZugfolgeLaeuft,
                            o->bVernetzungLaeuft, o->bSelfPlayLaeuft, o->bEditModus,
                            o->bPGNModus,         o->bTBModus,        o->bZeichenModus};
  // Any value other than Falsch counts as busy, not only Wahr.
  for (Boolean b : belegt)
    if (b != Falsch) return false;
  // The EPD test is asked last, after the window's own flags.
  return !EngineGlobal::EPDTestLaeuft();
}

QFont Festbreitenschrift() {
  QFont schrift(QStringLiteral("Courier New"));
  // QFont keeps the requested family name even when that font is absent, so the installed families
  // decide whether the fallback is used.
  if (!QFontDatabase::families().contains(schrift.family()))
    schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The hint is set on either font, so font matching leans towards a fixed-width face.
  schrift.setStyleHint(QFont::Monospace);
  return schrift;
}

}  // namespace galdrik
