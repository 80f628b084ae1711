// The Game menu of the main window: a new game, a PGN file opened into the
// browser panel and one of its games loaded, the game saved as PGN through
// the tag dialog, the position appended to an EPD file. The engine does the
// file work; this side chooses the files, fills the browser and reports.
#include <QDir>
#include <QScopedValueRollback>

#include "shell/controls/textbox.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/panels/notationsansicht.h"
#include "shell/panels/pgnbrowser.h"
#include "shell/pgninfo.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// The flag words the dialogs are asked with: the file must exist; ask
// before creating one and hide the read-only box.
constexpr int16_t kOeffnenFlags = DateiFlags::FileMustExist;
constexpr int16_t kSpeichernFlags = DateiFlags::CreatePrompt | DateiFlags::HideReadOnly;

// The tags of the game record that the title shows, numbered as the
// engine's PGN index numbers them.
enum PGNFeld : int32_t { White = 5, Black = 6, Result = 7 };

// Between the players.
const QString kStrich = QStringLiteral(" \u2013 ");

// A box of the Game menu: every one has the error title.
void melden(const QString& text, int symbol) {
  ui().messageBox(text, symbol, Sprache::FehlerTitel);
}

// A dialog that did not give a file: silent when the user cancelled,
// reported otherwise.
bool dialogFehler(int16_t fehler, const QString& meldung) {
  if (fehler == 0) return false;
  if (fehler != EngineGlobal::kDialogAbgebrochen) melden(meldung, MsgStil::Critical);
  return true;
}

// Why the engine found no games in a PGN file: none there, a line that
// is no tag line, or a file it cannot read.
QString pgnFehlerGrund(int32_t ergebnis) {
  constexpr int32_t kTagFehlerhaft = -4;
  if (ergebnis == 0) return Sprache::TxtPGNKeinePartie;
  const int32_t zeile = DLL_PGNDateiFehlerZeile.vorhanden() ? DLL_PGNDateiFehlerZeile() : 0;
  if (ergebnis == kTagFehlerhaft && zeile > 0) return Sprache::TxtPGNTagZeile.arg(zeile);
  return Sprache::TxtPGNUnlesbar;
}

// The FEN text without its last field (everything from its last blank on).
QString ohneLetztesFeld(const QString& fen) {
  const qsizetype blank = fen.lastIndexOf(QLatin1Char(' '));
  return blank < 0 ? fen : fen.left(blank);
}

}  // namespace

// ------------------------------------------------------------- new game

// A search or the EPD test works on the table that a new game makes anew;
// while one runs the new game waits.
void Oberflaeche::MenuePartieNeu_Click() {
  if (bSucheLaeuft != Falsch || DLL_EPDTestFertig() != 1) {
    ui().beep();
    return;
  }
  modiVerlassen();
  if (DLL_HashReAllok() == 0) {
    bHashtabelleFehlt = Falsch;
  } else {
    bHashtabelleFehlt = Wahr;
    melden(Sprache::MsgKeineHashtabelle, MsgStil::Exclamation);
  }
  DLL_HashLeeren();
  DLL_PartieBeginn();
  PartieTitelZeigen();
  textEngine_->setText(QString());
  // The next flip makes the parity even, so the engine waits for the
  // user's first move.
  bZugParitaet = Falsch;
  ZugGemacht();
}

// Searching without a table would run on a table that is not there; the
// search is refused until the allocation succeeds.
bool Oberflaeche::HashtabelleBereit() {
  if (bHashtabelleFehlt == Falsch) return true;
  if (DLL_HashReAllok() == 0) {
    bHashtabelleFehlt = Falsch;
    DLL_HashLeeren();
    return true;
  }
  melden(Sprache::MsgKeineHashtabelle, MsgStil::Exclamation);
  return false;
}

// Each mode is left by its own switch, which turns it off only when it is
// on. The special database (which only a new game closes) has no panel in
// this window yet, so it cannot be on.
void Oberflaeche::modiVerlassen() {
  if (bZeichenModus != Falsch) knopfDruecken("ButtonBrettZeichnen");
  if (bPGNModus != Falsch) pgnBrowserSchliessen();
  if (bEditModus != Falsch) knopfDruecken("ButtonStellAbbrechen");
  if (bTBModus != Falsch) ButtonBrettTB_Click();
}

// ---------------------------------------------------------- PGN browser

void Oberflaeche::MenuePartieOeffnenPGN_Click() {
  modiVerlassen();
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiOeffnenDialog(
      QString(), QStringLiteral("*.pgn"), Sprache::FilterPGNOeffnen, Sprache::TitelPGNOeffnen,
      kOeffnenFlags, fehler);
  if (dialogFehler(fehler, Sprache::MsgFehlerDateiOeffnen)) return;

  pgnBrowser_->sPGNDateiname = pfad;
  repaint();
  const int32_t anzahl = DLL_PGNDateiLaden(pfad);
  if (anzahl <= 0) {
    melden(
        Sprache::MsgPGNNichtGeoeffnet.arg(QDir::toNativeSeparators(pfad), pgnFehlerGrund(anzahl)),
        MsgStil::Critical);
    return;
  }

  pgnBrowser_->setVisible(true);
  notation_->setVisible(false);
  bPGNModus = Wahr;
  Form_Resize();
  pgnBrowser_->listeFuellen(anzahl);
}

// The browser has put its game into the engine; it is shown as the game,
// and the browser closes.
void Oberflaeche::pgnPartieGeladen() {
  PartieTitelZeigen();
  textEngine_->setText(QString());
  bZugParitaet = Falsch;
  ZugGemacht();
  BrettAktualisieren(0);
  pgnBrowserSchliessen();
}

void Oberflaeche::pgnBrowserSchliessen() {
  pgnBrowser_->setVisible(false);
  notation_->setVisible(true);
  bPGNModus = Falsch;
  Form_Resize();
  DLL_PGNDateiSchliessen();
}

// ---------------------------------------------------------------- saving

void Oberflaeche::MenuePartieSpeichernPGN_Click() {
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiSpeichernDialog(
      QString(), QStringLiteral("*.pgn"), Sprache::FilterPGNSpeichern,
      Sprache::TitelPartieSpeichern, kSpeichernFlags, fehler);
  if (dialogFehler(fehler, Sprache::MsgFehlerDateiOeffnenErstellen)) return;
  connect(PGNInfo::Oeffnen(this, pfad), &PGNInfo::tagsGesetzt, this,
          &Oberflaeche::PartieTitelZeigen);
}

// ----------------------------------------------------------------- title

void Oberflaeche::PartieTitelZeigen() {
  QString partie;
  if (DLL_PartiePGNGet.vorhanden()) {
    auto tag = [](PGNFeld feld) {
      const QString wert = EngineGlobal::EngineStringHolen(DLL_PartiePGNGet(feld)).trimmed();
      return wert == QLatin1String("?") ? QString() : wert;
    };
    const QString weiss = tag(White), schwarz = tag(Black), ergebnis = tag(Result);
    if (!weiss.isEmpty() || !schwarz.isEmpty()) {
      const auto name = [](const QString& n) { return n.isEmpty() ? QStringLiteral("?") : n; };
      partie = QStringLiteral(" - ") + name(weiss) + kStrich + name(schwarz);
      if (!ergebnis.isEmpty()) partie += QLatin1Char(' ') + ergebnis;
    }
  }
  QString titel = windowTitle();
  if (!titelPartie_.isEmpty() && titel.endsWith(titelPartie_)) titel.chop(titelPartie_.size());
  titelPartie_ = partie;
  const QScopedValueRollback sperre(titelSetzen_, true);
  setWindowTitle(titel + partie);
}

// The captions set the window's own title anew, in either language; the
// game shown goes after it again.
void Oberflaeche::changeEvent(QEvent* ereignis) {
  if (ereignis->type() == QEvent::WindowTitleChange && !titelSetzen_ && !titelPartie_.isEmpty() &&
      !windowTitle().endsWith(titelPartie_)) {
    const QScopedValueRollback sperre(titelSetzen_, true);
    setWindowTitle(windowTitle() + titelPartie_);
  }
  QMainWindow::changeEvent(ereignis);
}

// The position's FEN without the two move counters is the EPD's start; the
// user adds the operations.
void Oberflaeche::MenuePartiePositionSpeichernEPD_Click() {
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiSpeichernDialog(
      QString(), QStringLiteral("*.epd"), Sprache::FilterEPDPosition,
      Sprache::TitelPositionSpeichern, kSpeichernFlags, fehler);
  if (dialogFehler(fehler, Sprache::MsgFehlerEPDSpeichern)) return;

  const QString fen = EngineGlobal::EngineStringHolen(DLL_FENOutput(1));
  const QString vorgabe = ohneLetztesFeld(ohneLetztesFeld(fen)) + QLatin1Char(' ');
  const auto zeile = ui().inputBox(Sprache::TxtEPDVervollstaendigen, Sprache::ProgTitel, vorgabe);
  if (!zeile || zeile->isEmpty()) return;
  if (DLL_EPDSpeichern(pfad, *zeile, 1) != 0)
    melden(Sprache::MsgFehlerEPDSpeichern, MsgStil::Critical);
}

}  // namespace galdrik
