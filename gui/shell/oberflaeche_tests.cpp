// The Tests menu's own entries: the transposition table cleared, the
// notation copied, the engine's timing tests, the piece-square statistics
// of a FEN list, the MD5 tools, the probe report of the position, the
// tablebase analyses with a fixed criterion and the tablebase tool windows.
// The EPD test's entry is in oberflaeche_epdtest.cpp.
#include <QClipboard>
#include <QGuiApplication>
#include <optional>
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

// The analysis criteria of the three entries that start an analysis.
constexpr int32_t kKriteriumZugzwang = 11;
constexpr int32_t kKriteriumFunktion = 99;
constexpr int32_t kKriteriumZuggenerator = 98;

// A timing test's rate under its title. A test the engine could not time
// has no rate to show, and one it refused because a job of its own runs
// has none either.
void geschwindigkeitZeigen(int32_t rate, const QString& titel) {
  if (rate == -1) {
    ui().messageBox(Sprache::MsgSpeedZeitZuKurz, MsgStil::OkOnly, titel);
  } else if (rate < 0) {
    ui().beep();
  } else {
    ui().messageBox(QString::number(rate) + QStringLiteral(" Hz"), MsgStil::OkOnly, titel);
  }
}

// The bitboard tests show their rate alone.
void rateZeigen(int32_t rate) {
  if (rate < 0) {
    ui().beep();
    return;
  }
  ui().messageBox(QString::number(rate), MsgStil::OkOnly, Sprache::ProgTitel);
}

// An input box's path: none when the box was cancelled or left empty, so
// the engine is never handed an empty path.
std::optional<QString> pfadErfragen(const QString& prompt) {
  std::optional<QString> pfad = ui().inputBox(prompt, Sprache::ProgTitel, QString());
  if (!pfad || pfad->trimmed().isEmpty()) return std::nullopt;
  return pfad;
}

// Starts the analysis of the panel's mask with a fixed criterion through
// the panel's DoTBAna. The criterion becomes the panel's only once a run
// with it has started: while one runs the panel only asks whether to stop
// it, and a start the panel refuses leaves the panel's own criterion for
// its next run. Outside the mode the entry only beeps.
void analyseMitKriterium(Oberflaeche& o, int32_t kriterium) {
  if (o.bTBModus == Falsch || o.bEditModus != Falsch || o.bZeichenModus != Falsch) {
    ui().beep();
    return;
  }
  o.tbAnalyse().DoTBAna(kriterium);
}

}  // namespace

// The table belongs to a running search or analysis, and tablebase mode
// keeps the table of the game it set aside.
void Oberflaeche::MenueTestsHashtabellenLeeren_Click() {
  if (bTBModus != Falsch || bTBAnaLaeuft != Falsch || bSucheLaeuft != Falsch ||
      EngineGlobal::EPDTestLaeuft()) {
    ui().beep();
    return;
  }
  DLL_HashLeeren();
}

void Oberflaeche::MenueTestsNotationInZwischenablage_Click() {
  QClipboard* ablage = QGuiApplication::clipboard();
  ablage->clear();
  ablage->setText(teil<TextBox>(QStringLiteral("TextNotation"))->text());
}

// 200,000 passes over the engine's five test positions; the window waits.
void Oberflaeche::MenueTestsSpeedEval_Click() {
  geschwindigkeitZeigen(DLL_SpeedTestEval(200000), Sprache::TitelSpeedEval);
}

void Oberflaeche::MenueTestsSpeedMovegen_Click() {
  geschwindigkeitZeigen(DLL_SpeedTestMovegen(50000), Sprache::TitelSpeedMovegen);
}

void Oberflaeche::MenueTestsLKGeschwindigkeit_Click() { rateZeigen(DLL_TestLK()); }

void Oberflaeche::MenueTestsZLGeschwindigkeit_Click() { rateZeigen(DLL_TestZL()); }

// A cancelled dialog ends the entry silently; every other failure is told.
void Oberflaeche::MenueTestsFENFigurenfeldstatistik_Click() {
  int16_t fehler = 0;
  const QString quelle = EngineGlobal::DateiOeffnenDialog(QString(), QStringLiteral("*.epd; *.fen"),
                                                          Sprache::FilterFEN, Sprache::TitelFENWahl,
                                                          DateiFlags::FileMustExist, fehler);
  QString ziel;
  if (fehler == 0)
    ziel = EngineGlobal::DateiSpeichernDialog(
        QString(), QStringLiteral("*.dat"), Sprache::FilterDat, Sprache::TitelStatistikSpeichern,
        DateiFlags::OverwritePrompt | DateiFlags::HideReadOnly, fehler);
  if (fehler == EngineGlobal::kDialogAbgebrochen) return;
  if (fehler == 0 && DLL_Fenograph(quelle, ziel) == 0) {
    ui().messageBox(Sprache::MsgFenographOk, MsgStil::Information, Sprache::ProgTitel);
    return;
  }
  ui().messageBox(Sprache::MsgFehlerFenograph, MsgStil::Information, Sprache::FehlerTitel);
}

void Oberflaeche::MenueTestsZugzwangAlle_Click() { analyseMitKriterium(*this, kKriteriumZugzwang); }

void Oberflaeche::MenueTestsFunktionEGTB_Click() { analyseMitKriterium(*this, kKriteriumFunktion); }

void Oberflaeche::MenueTestsZuggenEGTB_Click() {
  analyseMitKriterium(*this, kKriteriumZuggenerator);
}

void Oberflaeche::MenueTestsEGTBSpezDBGenerFenster_Click() { TBSpezDBGenZeigen(); }

void Oberflaeche::MenueTestsEGTBMultiMetrik1_Click() { TBAnaMetrik1Zeigen(); }

void Oberflaeche::MenueTestsEGTBMultiMetrik2_Click() { TBAnaMetrik2Zeigen(); }

// The library's answer alone: 0, or the code of what it could not do.
void Oberflaeche::MenueTestsMD5Kollektor_Click() {
  const std::optional<QString> quelle = pfadErfragen(Sprache::TxtDatei1Quelle);
  if (!quelle) return;
  const std::optional<QString> ziel = pfadErfragen(Sprache::TxtDatei2Ziel);
  if (!ziel) return;
  const int32_t r = DLL_MD5Kollektor(*quelle, *ziel);
  ui().messageBox(QString::number(r), MsgStil::OkOnly, Sprache::ProgTitel);
}

// The digest, or an empty box for a file that cannot be read.
void Oberflaeche::MenueTestsMD5Dateisumme_Click() {
  const std::optional<QString> pfad = pfadErfragen(Sprache::TxtDateinamePfad);
  if (!pfad) return;
  const int32_t n = DLL_MD5Dateisumme(*pfad);
  ui().messageBox(EngineGlobal::EngineStringHolen(n), MsgStil::OkOnly, Sprache::ProgTitel);
}

// How far the probe of the position came, line by line. A line feed alone
// ends each line: a carriage return after it would open an empty line of
// its own in the box.
void Oberflaeche::MenueTestsEGTBProbeReport_Click() {
  int32_t metrik = 0, nurKoenige = 0, falscheAnzahl = 1, tabelle = 0, fehlt = 1, epFeld = 127;
  int64_t index = -1;
  const int32_t wert =
      DLL_TBProbeReport(&metrik, &nurKoenige, &falscheAnzahl, &tabelle, &fehlt, &epFeld, &index);
  const std::pair<const char*, int64_t> zeilen[] = {{"metric index: ", metrik},
                                                    {"draw, only 2 kings: ", nurKoenige},
                                                    {"wrong number of men: ", falscheAnzahl},
                                                    {"table not existent: ", fehlt},
                                                    {"en passant square: ", epFeld},
                                                    {"EGTB number: ", tabelle},
                                                    {"EGTB index: ", index},
                                                    {"EGTB value: ", wert}};
  QString bericht;
  for (const auto& [bezeichnung, zahl] : zeilen)
    bericht += QLatin1String(bezeichnung) + QString::number(zahl) + QLatin1Char('\n');
  ui().messageBox(bericht, MsgStil::Information, Sprache::ProgTitel);
}

}  // namespace galdrik
