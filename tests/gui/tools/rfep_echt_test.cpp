// The RFEP tools against the real library and the generated tablebases:
// the analysis of a hand-written kqk PGN file and of the game on the board
// (the user's game untouched), a self-play of three kqk games read back by
// pgn-extract, and a matrix run on kqk through the tablebase analysis whose
// file gets its expected depths and is plotted by the Markov window; with
// screenshots of the windows in both languages.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "tools/matrixmarkow.h"
#include "tools/rfep.h"

using namespace galdrik;

namespace {

const QString kKqk = QStringLiteral(GALDRIK_TEST_DATA "/rfep/kqk.pgn");

QString ausgabe(const QString& name) {
  return QStringLiteral(GALDRIK_TEST_OUTPUT "/rfep-%1.png").arg(name);
}

template <typename T>
T* teil(QWidget* fenster, const char* name) {
  return fenster->findChild<T*>(QString::fromUtf8(name));
}

QString inhalt(const QString& pfad) {
  QFile datei(pfad);
  return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
}

// The engine's current game and position as the user sees them.
QString spielstand() {
  const QString notation =
      EngineGlobal::EngineStringHolen(EngineComm::DLL_PartieNotation(Sprache::FigurBuchstaben));
  return notation + QStringLiteral(" | ") +
         EngineGlobal::EngineStringHolen(EngineComm::DLL_FENOutput(1));
}

// The engine's position on the board, with no automatic reply (ZugGemacht
// turns the parity over).
void anzeigen(Oberflaeche* o) {
  o->bZugParitaet = Falsch;
  o->ZugGemacht();
}

// The position of the FEN as a new game on the board.
void stellungSetzen(Oberflaeche* o, const char* fen) {
  EngineComm::DLL_PositionFix(EngineComm::DLL_FENInput(fen));
  anzeigen(o);
}

// A move of the user, from square to square.
bool ziehen(Oberflaeche* o, int von, int nach) {
  o->tZugEingabe = {von, nach, 0, 0};
  EngineComm::DLL_ZugSet(o->tZugEingabe.data());
  const int32_t i = EngineComm::DLL_ZugLegal();
  if (i < 0) return false;
  EngineComm::DLL_ZugMachen(i);
  anzeigen(o);
  return true;
}

// pgn-extract reads the file: not a warning in its check of the file, no
// error, no illegal move; the games it writes again.
QString vonPgnExtractGelesen(const QString& pgn, const QTemporaryDir& ordner) {
  const QString programm = QStringLiteral("/usr/games/pgn-extract");
  if (!QFile::exists(programm)) return QString();
  const QString pruefung = ordner.filePath("pgn-extract-pruefung.log");
  QProcess r;
  r.start(programm, {"-r", "-s", "-l" + pruefung, pgn});
  if (!r.waitForFinished(20000) || r.exitCode() != 0) return QStringLiteral("<check failed>");
  if (!inhalt(pruefung).isEmpty()) return "<" + inhalt(pruefung) + ">";
  const QString log = ordner.filePath("pgn-extract.log");
  const QString aus = ordner.filePath("pgn-extract.pgn");
  QProcess p;
  p.start(programm, {"-s", "-l" + log, "-o" + aus, pgn});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return QStringLiteral("<failed>");
  const QString meldungen = inhalt(log);
  if (meldungen.contains("rror") || meldungen.contains("llegal")) return "<" + meldungen + ">";
  return inhalt(aus);
}

}  // namespace

class RFEPEchtTest : public QObject {
  Q_OBJECT

  QTemporaryDir ordner_;
  Oberflaeche* o_ = nullptr;

 private slots:
  // The depth counts of kqk: the library's lines, and "done".
  void tbsDatei() {
    test::RecordingUi ui;
    const QString pfad = ordner_.filePath("kqk.tbs");
    ui.eingabeAntworten << QStringLiteral("kqk") << pfad;
    test::menue(o_, "MenüTestsTBSGen");
    QCOMPARE(ui.boxen.value(0).text, QStringLiteral("done"));
    QVERIFY2(inhalt(pfad).contains("wtm won in 10: "), qPrintable(inhalt(pfad)));
  }

  void init() {
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    test::RecordingUi ui;
    o_ = test::starten({{"EGTB/OptEGTBPfad1(0)", GALDRIK_TB_DTM_DIR},
                        {"EGTB/OptEGTBPfadUse1(0)", "-1"},
                        {"RFEP/Opt_RFEP_FileGam", ordner_.filePath("RFEP.pgn")},
                        {"RFEP/Opt_RFEP_FileMat", ordner_.filePath("RFEP.mtx")},
                        {"RFEP/Opt_RFEP_FileDat", ordner_.filePath("RFEP.dat")},
                        {"RFEP/Opt_RFEP_FileLog", ordner_.filePath("RFEP.log")}});
    QVERIFY(o_);
    QVERIFY2(ui.boxen.isEmpty(), qPrintable(ui.boxen.value(0).text));
    o_->show();
  }

  void cleanup() {
    delete RFEP::instanz();
    delete MatrixMarkow::instanz();
    test::beenden();
    for (const QString& f : QDir(ordner_.path()).entryList(QDir::Files))
      QFile::remove(ordner_.filePath(f));
  }

  // The games file analysed: the data file holds the library's lines, the
  // same as the library writes for the same parameters by itself, and the
  // user's game stands as it stood.
  void analysePGN() {
    test::RecordingUi ui;
    QVERIFY(ziehen(o_, 12, 28));  // e2-e4
    QVERIFY(ziehen(o_, 52, 36));  // e7-e5
    const QString vorher = spielstand();
    const auto kopie = o_->tStellungKopie;

    EngineGlobal::einstellungen.Opt_RFEP_FileGam = kKqk;
    test::menue(o_, "MenüTestsRFEP");
    RFEP* w = RFEP::instanz();
    QVERIFY(w);
    ui.boxAntworten << MsgAntwort::No << MsgAntwort::Yes;  // no c-information; open the file
    teil<QPushButton>(w, "RFEPCmdAnalysePGN")->click();
    QCOMPARE(ui.boxen.size(), 2);
    QCOMPARE(ui.boxen[1].text, QStringLiteral("Analyse done. Do you want to open the DAT file?"));
    const QString daten = ordner_.filePath("RFEP.dat");
    QCOMPARE(ui.dokumente, QList<QString>{daten});

    const QString bericht = inhalt(daten);
    QVERIFY2(bericht.startsWith("3 games of " + kKqk + "\n"), qPrintable(bericht));
    for (int g = 1; g <= 3; ++g)
      QVERIFY2(bericht.contains(QStringLiteral("game %1, final c is ").arg(g)),
               qPrintable(bericht));
    // The library by itself, with the window's defaults.
    const QString selbst = ordner_.filePath("selbst.dat");
    QCOMPARE(EngineComm::DLL_TBAnaRFEPMoveInit(50, 20, 1, 1, 1, 1, 1, 51, 102, 51, 0, 1), 0);
    QCOMPARE(EngineComm::DLL_TBAnaRFEPDeterminePGN(kKqk, selbst, 50, 10, 0, 0), 3);
    EngineComm::DLL_TBAnaRFEPMoveStop();
    QCOMPARE(bericht, inhalt(selbst));

    QCOMPARE(spielstand(), vorher);
    QCOMPARE(o_->tStellungKopie, kopie);
    QVERIFY(w->grab().save(ausgabe("fenster-de")));
  }

  // A games file that is not there: the message names it, and no data file
  // has been made, neither by the window nor by the library asked alone.
  void analysePGNOhnePartiendatei() {
    test::RecordingUi ui;
    const QString fehlt = ordner_.filePath("fehlt.pgn");
    EngineGlobal::einstellungen.Opt_RFEP_FileGam = fehlt;
    test::menue(o_, "MenüTestsRFEP");
    ui.boxAntworten << MsgAntwort::No;
    teil<QPushButton>(RFEP::instanz(), "RFEPCmdAnalysePGN")->click();
    QCOMPARE(ui.boxen.size(), 2);
    QCOMPARE(ui.boxen[1].text, Sprache::MsgFehlerRFEPPartien.arg(fehlt));
    QVERIFY(!QFile::exists(ordner_.filePath("RFEP.dat")));

    QCOMPARE(EngineComm::DLL_TBAnaRFEPMoveInit(50, 20, 1, 1, 1, 1, 1, 51, 102, 51, 0, 1), 0);
    const QString selbst = ordner_.filePath("selbst.dat");
    QCOMPARE(EngineComm::DLL_TBAnaRFEPDeterminePGN(fehlt, selbst, 50, 10, 0, 0), -2);
    QVERIFY(!QFile::exists(selbst));
    // A report in a folder that is not there is refused before the games.
    QCOMPARE(
        EngineComm::DLL_TBAnaRFEPDeterminePGN(kKqk, ordner_.filePath("nicht/da.dat"), 50, 10, 0, 0),
        -1);
    EngineComm::DLL_TBAnaRFEPMoveStop();
  }

  // The game on the board analysed, with the predator's choices.
  void analyser() {
    test::RecordingUi ui;
    stellungSetzen(o_, "8/8/8/4k3/8/8/8/4K2Q w - - 0 1");
    QVERIFY(ziehen(o_, 7, 39));   // Qh1-h5+
    QVERIFY(ziehen(o_, 36, 27));  // Ke5-d4
    EngineComm::DLL_ZugMinus();
    EngineComm::DLL_ZugMinus();  // back at the start, the line ahead
    anzeigen(o_);
    const QString vorher = spielstand();
    test::menue(o_, "MenüTestsRFEP");
    RFEP* w = RFEP::instanz();
    teil<QCheckBox>(w, "RFEPChkPredator")->setChecked(true);
    ui.boxAntworten << MsgAntwort::No;
    teil<QPushButton>(w, "RFEPCmdAnalyser")->click();
    QCOMPARE(ui.boxen.size(), 1);
    QVERIFY(ui.dokumente.isEmpty());
    const QString bericht = inhalt(ordner_.filePath("RFEP.dat"));
    QVERIFY2(bericht.startsWith("current game\nstarting with: 8/8/8/4k3/8/8/8/4K2Q w"),
             qPrintable(bericht));
    QVERIFY2(bericht.contains(QStringLiteral("{predator: ")), qPrintable(bericht));
    QCOMPARE(spielstand(), vorher);
    // The library by itself writes the same.
    const QString selbst = ordner_.filePath("selbst.dat");
    QCOMPARE(EngineComm::DLL_TBAnaRFEPMoveInit(50, 20, 1, 1, 1, 1, 1, 51, 102, 51, 0, 1), 0);
    QCOMPARE(EngineComm::DLL_TBAnaRFEPDetermineGame(selbst, 50, 1), 0);
    EngineComm::DLL_TBAnaRFEPMoveStop();
    QCOMPARE(bericht, inhalt(selbst));
  }

  // Three short games of the tablebase against the fallible player, each
  // appended once with its tags, and read back by pgn-extract.
  void selfPlay() {
    test::RecordingUi ui;
    stellungSetzen(o_, "8/8/8/4k3/8/8/8/4K2Q w - - 0 1");
    Einstellungen& e = EngineGlobal::einstellungen;
    e.Opt_RFEP_GNum = 3;
    e.Opt_RFEP_GMov = 15;
    e.Opt_RFEP_RandSeed = 7;
    test::menue(o_, "MenüTestsRFEP");
    RFEP* w = RFEP::instanz();
    teil<QComboBox>(w, "RFEPComboAuto1")->setCurrentIndex(1);  // EGTB
    teil<QComboBox>(w, "RFEPComboAuto2")->setCurrentIndex(3);  // Player
    teil<QPushButton>(w, "RFEPCmdAutoStart")->click();
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, QStringLiteral("Das Self-Play war erfolgreich."));
    QVERIFY(RFEP::instanz());  // the window stays open
    QCOMPARE(o_->bSelfPlayLaeuft, Falsch);

    const QString datei = inhalt(e.Opt_RFEP_FileGam);
    QCOMPARE(datei.count(QStringLiteral("[Event \"RFEP vs EGTB\"]")), 3);
    QCOMPARE(datei.count(QStringLiteral("[Site \"?\"]")), 3);
    QCOMPARE(datei.count(QStringLiteral("[White \"EGTB\"]")), 3);
    QCOMPARE(datei.count(QStringLiteral("[Black \"Player(20)\"]")), 3);
    const QString heute = QDate::currentDate().toString("yyyy.MM.dd");
    QCOMPARE(datei.count("[Date \"" + heute + "\"]"), 3);
    for (int g = 1; g <= 3; ++g) QVERIFY(datei.contains(QStringLiteral("[Round \"%1\"]").arg(g)));
    // The tablebase mates the fallible defender within ten moves.
    QCOMPARE(datei.count(QStringLiteral("[Result \"1-0\"]")), 3);
    QCOMPARE(datei.count(QRegularExpression("#\\s+1-0")), 3);

    const QString gelesen = vonPgnExtractGelesen(e.Opt_RFEP_FileGam, ordner_);
    if (gelesen.isEmpty()) QSKIP("pgn-extract not installed");
    QVERIFY2(!gelesen.startsWith('<'), qPrintable(gelesen));
    QCOMPARE(gelesen.count(QStringLiteral("[Event ")), 3);
    QCOMPARE(gelesen.count(QStringLiteral("1-0")), 6);  // tag and movetext of each game

    // The board shows the last game's end: Black mated.
    QCOMPARE(EngineComm::DLL_PartieStatus(), 3);
    QCOMPARE(o_->tStellungKopie[EngineComm::GS::AmZug], 0);
  }

  // A matrix run on kqk in tablebase mode writes the matrix file, its
  // expected depths are computed, and the Markov window plots the file.
  void matrixLauf() {
    test::RecordingUi ui;
    stellungSetzen(o_, "8/8/8/4k3/8/8/8/4K2Q w - - 0 1");
    o_->ButtonBrettTB_Click();
    QCOMPARE(o_->bTBModus, Wahr);
    // The panel's mask of the class: every piece everywhere, the White king
    // in its part of the board; White to move.
    o_->setFocus();
    QTest::keyClick(o_, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    teil<QRadioButton>(o_, "TBARadioZugW")->click();
    QCOMPARE(o_->tbAnalyse().Suchmaske()[TBMaske::AmZug], 1);
    Einstellungen& e = EngineGlobal::einstellungen;
    e.Opt_RFEP_MaxD = 12;
    test::menue(o_, "MenüTestsRFEP");
    RFEP* w = RFEP::instanz();
    teil<QPushButton>(w, "RFEPCmdMatrix")->click();
    QVERIFY(test::geschlossen(QPointer<RFEP>(w)));
    QCOMPARE(o_->tbAnalyse().Kriterium(), 97);
    QCOMPARE(o_->bTBAnaLaeuft, Wahr);
    QTRY_COMPARE_WITH_TIMEOUT(o_->bTBAnaLaeuft, Falsch, 60000);
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, QStringLiteral("Berechnung und Schreiben der Matrix erfolgreich!"));

    const QString mtx = e.Opt_RFEP_FileMat;
    const QStringList zeilen = inhalt(mtx).split('\n');
    QVERIFY2(zeilen.value(0).startsWith("Competence 20; Kappa 1; Horizon 1; "),
             qPrintable(zeilen[0]));
    QCOMPARE(zeilen.value(1).split('\t').size(), 15);

    ui.eingabeAntworten << mtx << QStringLiteral("15");
    test::menue(o_, "MenüTestsRFEPMatrixDepths");
    QCOMPARE(ui.boxen.size(), 2);
    QCOMPARE(ui.boxen[1].text, QStringLiteral("0"));
    const QString mitTiefen = inhalt(mtx);
    const qsizetype tiefen = mitTiefen.indexOf("Expected Depths\n");
    QVERIFY(tiefen > 0);
    // From every distance the fallible attacker needs at least as many
    // moves as the distance itself, and mates in the end.
    const QStringList werte = mitTiefen.mid(tiefen + 16).split('\n', Qt::SkipEmptyParts);
    QVERIFY(werte.size() >= 10);
    for (int d = 1; d <= 10; ++d)
      QVERIFY2(-werte[d - 1].toDouble() >= d - 1e-9, qPrintable(werte[d - 1]));

    // The time view from depth 5: two matrices in the file? One: blue.
    auto* m = new MatrixMarkow(o_);
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    teil<QLineEdit>(m, "MtxTextMatSize")->setText("15");
    m->MtxTextMatSize_LostFocus();
    teil<QLineEdit>(m, "MtxTextInitialDepth")->setText("5");
    m->MtxTextInitialDepth_LostFocus();
    teil<QRadioButton>(m, "MtxRadioOptTimeFunc")->setChecked(true);
    ui.dialogAntworten << mtx;
    teil<QPushButton>(m, "MtxButtonLoadMatrix")->click();
    QCOMPARE(ui.boxen.size(), 2);
    const QString text = teil<TextBox>(m, "MarkowText")->text();
    QVERIFY2(text.startsWith("Competence 20; Kappa 1; Horizon 1; no drawing moves; "
                             "no loosing moves: 5; "),
             qPrintable(text));
    QVERIFY(text.endsWith("; \r\n"));
    QCOMPARE(text.count(';'), 4 + 1 + 10);  // the header's, the depth's, the ten values'
    const QImage bild = teil<PictureBox>(m, "MarkowGraph")->image();
    int blau = 0;
    for (int y = 0; y < bild.height(); ++y)
      for (int x = 0; x < bild.width(); ++x) blau += bild.pixelColor(x, y) == QColor(0, 0, 128);
    QVERIFY2(blau > 50, qPrintable(QString::number(blau)));
    QVERIFY(m->grab().save(ausgabe("markow-de")));

    // In English both windows keep their design texts; the boxes follow.
    delete m;
    Sprache::SpracheEnglisch();
    m = new MatrixMarkow(o_);
    m->show();
    teil<QLineEdit>(m, "MtxTextMatSize")->setText("15");
    m->MtxTextMatSize_LostFocus();
    ui.dialogAntworten << mtx;
    teil<QPushButton>(m, "MtxButtonLoadMatrix")->click();
    QCOMPARE(teil<TextBox>(m, "MarkowText")->text().count(QStringLiteral("\r\n")), 1);
    QVERIFY(m->grab().save(ausgabe("markow-en")));
    test::menue(o_, "MenüTestsRFEP");
    QCOMPARE(RFEP::instanz()->windowTitle(), QStringLiteral("Galdrik - RFEP options"));
    QVERIFY(RFEP::instanz()->grab().save(ausgabe("fenster-en")));
    o_->ButtonBrettTB_Click();
    teil<QPushButton>(RFEP::instanz(), "RFEPCmdMatrix")->click();
    QCOMPARE(ui.boxen.last().text,
             QStringLiteral("Galdrik is not in EGTB analysis mode! Calculation canceled."));
    QCOMPARE(ui.boxen.last().titel, QStringLiteral("Galdrik - error"));
  }
};

GALDRIK_GUI_TEST_MAIN(RFEPEchtTest)
#include "rfep_echt_test.moc"
