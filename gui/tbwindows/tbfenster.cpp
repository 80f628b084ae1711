// The tablebase windows the main window opens through fensteraufrufe.h.
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/tbaustausch.h"
#include "shell/uiservice.h"
#include "tbwindows/datenbankausgabe.h"
#include "tbwindows/tbanalyse.h"
#include "tbwindows/tbanaspez.h"
#include "tbwindows/tbanametrik1.h"
#include "tbwindows/tbanametrik2.h"
#include "tbwindows/tbanastat.h"
#include "tbwindows/tbmanager.h"

namespace galdrik {

void TBManagerZeigen() { TBManager::Zeigen(); }

// The statistics of a running analysis are not yet there to show.
void TBAnaStatistikZeigen() {
  Oberflaeche* o = Oberflaeche::instanz();
  if (!o || o->bTBAnaLaeuft != Falsch) {
    ui().beep();
    return;
  }
  TBAnaStat::Oeffnen(TBAnaMaskeHolen());
}

void TBAnaSpezZeigen() { TBAnaSpez::Oeffnen(); }

TBAnalysePanel* TBAnalysePanelErzeugen(QWidget* eltern, Oberflaeche& fenster) {
  return new TBAnalyse(eltern, fenster);
}

DatenbankAusgabePanel* DatenbankAusgabeErzeugen(QWidget* eltern, Oberflaeche& fenster) {
  return new DatenbankAusgabe(eltern, fenster);
}

void TBAnaMetrik1Zeigen() { TBAnaMetrik1::Zeigen(); }

void TBAnaMetrik2Zeigen() { TBAnaMetrik2::Zeigen(); }

// The statistics window's exchange with the panel: the panel keeps the
// mask of the last search in its exchange record.
TBAnaSuchmaske TBAnaMaskeHolen() { return TBAnaSuchmaskeAustausch; }

void TBAnaMaskeZurueckgeben(const TBAnaSuchmaske& maske) {
  TBAnaSuchmaskeAustausch = maske;
  if (Oberflaeche* o = Oberflaeche::instanz()) o->tbAnalyse().SetMaskExt();
}

void TBAnaStellungUebergeben(const GUIStellung& stellung, const QString& text) {
  GUIStellungAustausch = stellung;
  if (Oberflaeche* o = Oberflaeche::instanz()) o->tbAnalyse().SetPosExt(text);
}

}  // namespace galdrik
