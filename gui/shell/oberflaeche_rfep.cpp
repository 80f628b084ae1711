// The main window's side of the RFEP tools and the PGN statistics: the
// Tests entries that open their windows, compute the expected depths of a
// matrix file or count a table's positions by depth, the self-play between
// two players on the main board, and the matrix run, which the tablebase
// analysis carries out.
#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

#include "shell/controls/textbox.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// The analysis criterion of a matrix run.
constexpr int32_t kRFEPMatrix = 97;

// The players, numbered as the RFEP window lists them.
enum Spieler : int16_t { Galdrik = 0, EGTB = 1, Predator = 2, Player = 3, Emulator = 4 };

// How a player is named in the games file; c is the competence simulated.
QString spielerName(int16_t rolle) {
  const QString c = QLocale::c().toString(EngineGlobal::einstellungen.Opt_RFEP_CSim, 'g',
                                          QLocale::FloatingPointShortest);
  switch (rolle) {
    case EGTB:
      return QStringLiteral("EGTB");
    case Predator:
      return QStringLiteral("Predator(C_Analyser)");
    case Player:
      return QStringLiteral("Player(%1)").arg(c);
    case Emulator:
      return QStringLiteral("Emulator(%1)").arg(c);
    default:
      return QStringLiteral("Galdrik");
  }
}

// Runs a library call that may take seconds (one that probes every move
// may wait for a table that keeps changing) on a thread of its own, while
// events other than the user's keep the windows drawn, as the engine's own
// search is waited for. Without a thread to be had it runs here.
template <typename Ruf>
void nebenher(Ruf ruf) {
  std::atomic<bool> fertig{false};
  std::thread arbeit;
  try {
    arbeit = std::thread([&] {
      ruf();
      fertig.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    ruf();
    return;
  }
  while (!fertig.load(std::memory_order_acquire)) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QThread::msleep(5);
  }
  arbeit.join();
}

QString ergebnis(int32_t status) {
  switch (status) {
    case 1:
      return QStringLiteral("1/2-1/2");
    case 2:
      return QStringLiteral("0-1");
    case 3:
      return QStringLiteral("1-0");
    default:
      return QStringLiteral("*");
  }
}

}  // namespace

// ---------------------------------------------------------- Tests entries

void Oberflaeche::MenueTestsRFEP_Click() { RFEPZeigen(); }

void Oberflaeche::MenueTestsPGNStatistik_Click() { PGNStatZeigen(); }

// The library reads the matrix and appends its expected depths; a size
// the user did not give, or one no matrix of the model has, reaches it
// never.
void Oberflaeche::MenueTestsRFEPMatrixDepths_Click() {
  const std::optional<QString> pfad =
      ui().inputBox(QStringLiteral("Datei"), Sprache::ProgTitel, QString());
  if (!pfad) return;
  const std::optional<QString> groesse =
      ui().inputBox(QStringLiteral("Matrix-Grösse"), Sprache::ProgTitel, QString());
  if (!groesse) return;
  if (!QFileInfo(*pfad).isFile()) {
    ui().messageBox(Sprache::MsgFehlerDateiOeffnen, MsgStil::Exclamation, Sprache::FehlerTitel);
    return;
  }
  constexpr int32_t kGroesste = kRFEPMaxTiefe + 3;
  bool zahl = false;
  const int32_t n = groesse->trimmed().toInt(&zahl);
  if (!zahl || n < 2 || n > kGroesste) {
    ui().messageBox(Sprache::MsgMatrixGroesseUngueltig.arg(kGroesste), MsgStil::Exclamation,
                    Sprache::FehlerTitel);
    return;
  }
  const int32_t r = DLL_TBAnaRFEPMatrixDepths(*pfad, n);
  ui().messageBox(QString::number(r), MsgStil::OkOnly, Sprache::ProgTitel);
}

// Every position of one table by depth into a text file; what the library
// could not do is told, and nothing is asked of it without a name and a
// path.
void Oberflaeche::MenueTestsTBSGen_Click() {
  const std::optional<QString> klasse = ui().inputBox(
      QStringLiteral("Description of EGTB, e.g. kqkr"), Sprache::ProgTitel, QString());
  if (!klasse) return;
  const std::optional<QString> pfad = ui().inputBox(
      QStringLiteral("path and filename of the TBS file"), Sprache::ProgTitel, QString());
  if (!pfad) return;
  const QString name = klasse->trimmed();
  const int32_t r = name.isEmpty()              ? -2
                    : pfad->trimmed().isEmpty() ? -1
                                                : DLL_TBTBSGen(name, *pfad);
  if (r == 0)
    ui().messageBox(QStringLiteral("done"), MsgStil::Information, Sprache::ProgTitel);
  else if (r == -2)
    ui().messageBox(Sprache::MsgTBSKlasseUnbekannt.arg(name), MsgStil::Exclamation,
                    Sprache::FehlerTitel);
  else
    ui().messageBox(Sprache::MsgFehlerDateiOeffnenErstellen, MsgStil::Exclamation,
                    Sprache::FehlerTitel);
}

// ---------------------------------------------------------------- self-play

void Oberflaeche::NeedSelfPlayMove(const int16_t& role) {
  GUIZug zug{};
  switch (role) {
    case EGTB: {
      const int32_t m = EngineGlobal::einstellungen.OptEGTBMetrikStd;
      const auto vorschlag = [&zug, m] {
        DLL_TBZugVorschlag(zug.data(), m == 1 || m == 2 ? 1 : 0, m >= 1 && m <= 5 ? 1 : 0,
                           m == 2 || m == 4 ? 50 : 0);
      };
      // Looked up here, where a missing library or export is reported;
      // without it the move stays empty, as the call would leave it.
      if (DLL_TBZugVorschlag.binden()) nebenher(vorschlag);
      break;
    }
    case Predator:
      DLL_TBAnaRFEPPredator(zug.data(), 1);
      break;
    case Player:
      DLL_TBAnaRFEPMoveDo(zug.data());
      break;
    case Emulator:
      DLL_TBAnaRFEPMoveEmul(zug.data());
      break;
    default:
      // The self-play owns this search: it waits for the end itself, and the
      // timer, which would play the move as well, leaves it alone. Events
      // other than the user's keep the windows drawn meanwhile.
      GaldrikZug();
      if (bSucheLaeuft == Falsch) break;
      while (DLL_SuchFertig() != 1) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(5);
      }
      bSucheLaeuft = Falsch;
      SuchInfo();
      DLL_ZugGet(zug.data());
      break;
  }
  tSelfPlayZug = zug;
}

// One half-move of `wer` against `gegner`; false when the engine refuses
// it (no move, game over).
bool Oberflaeche::selfPlayHalbzug(int16_t wer, int16_t gegner) {
  NeedSelfPlayMove(wer);
  tZugEingabe = tSelfPlayZug;
  DLL_ZugSet(tZugEingabe.data());
  const int32_t i = DLL_ZugLegal();
  if (i < 0) return false;
  // The predator learns its opponent from every move but the emulator's.
  if (gegner == Predator && wer != Emulator) DLL_TBAnaRFEPAddMove();
  DLL_ZugMachen(i);
  // Cleared, ZugGemacht sets it again: no automatic reply starts.
  bZugParitaet = Falsch;
  ZugGemacht();
  return true;
}

void Oberflaeche::DoRFEP_SelfPlay(const int16_t& first, const int16_t& second) {
  if (bSelfPlayLaeuft != Falsch) return;
  const Einstellungen& e = EngineGlobal::einstellungen;
  const GUIStellung start = tStellungKopie;
  // The first player moves first, so it has Black when Black is to move.
  QString weiss = spielerName(first);
  QString schwarz = spielerName(second);
  if (start[GS::AmZug] != 1) std::swap(weiss, schwarz);
  const QString datum = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));

  bSelfPlayLaeuft = Wahr;
  bBrettNichtZeichnen = Wahr;
  bool geschrieben = true;
  const auto partien = static_cast<int16_t>(e.Opt_RFEP_GNum);
  const auto paare = static_cast<int16_t>(e.Opt_RFEP_GMov);
  for (int16_t g = 1; g <= partien && geschrieben; ++g) {
    tStellungKopie = start;
    DLL_StellungSet(tStellungKopie.data());
    DLL_PositionFix(2 * start[GS::Zugnummer] - start[GS::AmZug]);
    DLL_PartieStatus();
    for (int16_t m = 1; m <= paare; ++m) {
      if (!selfPlayHalbzug(first, second) || !selfPlayHalbzug(second, first)) break;
    }
    const QString resultat = ergebnis(DLL_PartieStatus());
    DLL_PartiePGNSet("RFEP vs EGTB", "?", datum, weiss, schwarz, QString::number(g), resultat);
    // A games file that takes no game ends the series: the next would fail
    // the same way.
    geschrieben = DLL_DateiSpeichern(e.Opt_RFEP_FileGam, 1) == 0;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  bBrettNichtZeichnen = Falsch;
  BrettAktualisieren(0);
  textEngine_->setText(QString());
  PartieTitelZeigen();
  DLL_TBAnaRFEPMoveStop();
  bSelfPlayLaeuft = Falsch;
  if (geschrieben)
    ui().messageBox(Sprache::MsgSelfPlayOk, MsgStil::Information, Sprache::ProgTitel);
  else
    ui().messageBox(Sprache::MsgFehlerPGNSpeichern, MsgStil::Exclamation, Sprache::FehlerTitel);
}

// ------------------------------------------------------------- matrix run

void Oberflaeche::DoRFEP_Matrix() {
  if (bTBModus == Falsch || bEditModus != Falsch || bZeichenModus != Falsch) {
    ui().messageBox(Sprache::MsgNichtTBModus1, MsgStil::Exclamation, Sprache::FehlerTitel);
    // Gives up whatever was set up, and writes nothing.
    DLL_TBAnaRFEPMatrixFinish("");
    return;
  }
  // A running analysis keeps its criterion and whatever matrix it fills:
  // the panel only offers to stop it. The panel's end of the run writes
  // the matrix; a run that does not start gives it up here.
  const bool lief = bTBAnaLaeuft != Falsch;
  tbAnalyse_->DoTBAna(kRFEPMatrix);
  if (!lief && bTBAnaLaeuft == Falsch) DLL_TBAnaRFEPMatrixFinish("");
}

}  // namespace galdrik
