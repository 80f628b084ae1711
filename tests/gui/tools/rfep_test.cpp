// The RFEP window, the self-play and the matrix run against the recording
// stand-in engine: the settings shown and read back by the old number rule,
// the path dialogs, the calls of both analyses with their failures, the
// parameters refused before anything starts, the self-play's names, tags,
// results, predator updates and tablebase flags, the engine player's move
// made once, the matrix run's mode and job checks, and the expected-depths
// entry's inputs.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "tools/pgnstat.h"
#include "tools/rfep.h"

using namespace galdrik;

namespace {

template <typename T>
T* teil(QWidget* fenster, const char* name) {
  return fenster->findChild<T*>(QString::fromUtf8(name));
}

QString text(QWidget* fenster, const char* name) { return teil<QLineEdit>(fenster, name)->text(); }

// The box edited and left, as the user would.
void eingeben(QWidget* fenster, const char* name, const QString& eingabe) {
  QLineEdit* box = teil<QLineEdit>(fenster, name);
  box->setText(eingabe);
  QFocusEvent aus(QEvent::FocusOut);
  QCoreApplication::sendEvent(box, &aus);
}

void klicken(QWidget* fenster, const char* name) { teil<QAbstractButton>(fenster, name)->click(); }

Einstellungen& einst() { return EngineGlobal::einstellungen; }

// The calls of the RFEP model, the analyses and the games, in order.
QStringList modellAufrufe() {
  QStringList namen;
  for (const char* n :
       {"DLL_TBAnaRFEPMoveInit", "DLL_TBAnaRFEPLogfile", "DLL_TBAnaRFEPRandSeed",
        "DLL_TBAnaRFEPDetermineGame", "DLL_TBAnaRFEPDeterminePGN", "DLL_TBAnaRFEPMoveStop",
        "DLL_TBAnaRFEPMatrixInit", "DLL_TBAnaRFEPMatrixFinish", "DLL_TBAnaSetPos", "DLL_TBAnaStart",
        "DLL_StellungSet", "DLL_PositionFix", "DLL_PartiePGNSet", "DLL_DateiSpeichern"})
    namen << QString::fromLatin1(n);
  return test::aufrufeVon(namen);
}

const QString kModellStandard =
    QStringLiteral("DLL_TBAnaRFEPMoveInit(50,20,1,1,1,1,1,51,102,51,0,1)");

// The position record with the side to move.
void amZug(int seite) {
  std::array<int32_t, 72> st{};
  st[4] = 6;
  st[60] = -6;
  st[3] = 5;
  st[64] = seite;
  st[65] = 255;
  st[71] = 30;
  test::Standin_StellungSetzen(st.data());
}

}  // namespace

class RFEPFensterTest : public QObject {
  Q_OBJECT

  QTemporaryDir ordner_;
  Oberflaeche* o_ = nullptr;
  RFEP* w_ = nullptr;

  void oeffnen() {
    test::menue(o_, "MenüTestsRFEP");
    w_ = RFEP::instanz();
  }

  // Tablebase mode entered as the user does, on king and queen against
  // king with White to move: the panel builds its mask from the board.
  bool tbModus() {
    amZug(1);
    o_->ButtonBrettTB_Click();
    return o_->bTBModus != Falsch && o_->tbAnalyse().Kriterium() == 10;
  }

 private slots:
  void init() {
    test::standinLaden(GALDRIK_STANDIN_PATH);
    o_ = test::starten({{"RFEP/Opt_RFEP_FileGam", ordner_.filePath("g.pgn")},
                        {"RFEP/Opt_RFEP_FileMat", ordner_.filePath("m.mtx")},
                        {"RFEP/Opt_RFEP_FileDat", ordner_.filePath("d.dat")},
                        {"RFEP/Opt_RFEP_FileLog", ordner_.filePath("l.log")}});
    QVERIFY(o_);
    oeffnen();
    QVERIFY(w_);
    test::Standin_Zuruecksetzen();
  }

  void cleanup() {
    delete RFEP::instanz();
    delete PGNStat::instanz();
    test::beenden();
  }

  // The settings as the window shows them; a second opening is a fresh
  // window with the players chosen anew.
  void anzeige() {
    const char* felder[] = {"RFEPTxtDepthMax", "RFEPTxtDepthDraw",  "RFEPTxtDepthLoss",
                            "RFEPTxtCompSim",  "RFEPTxtCompMin",    "RFEPTxtCompDelta",
                            "RFEPTxtCompNum",  "RFEPTxtParHorizon", "RFEPTxtParKappa",
                            "RFEPTxtRandSeed", "RFEPTxtMoves",      "RFEPTxtGames"};
    const char* werte[] = {"50", "51", "102", "20", "0", "1", "51", "1", "1", "-1", "50", "10"};
    for (int i = 0; i < 12; ++i) QCOMPARE(text(w_, felder[i]), QString::fromLatin1(werte[i]));
    QCOMPARE(text(w_, "RFEPTxtPathData"), ordner_.filePath("d.dat"));
    QVERIFY(teil<QRadioButton>(w_, "RFEPOptFAtt")->isChecked());
    QVERIFY(teil<QCheckBox>(w_, "RFEPChkNoDraw")->isChecked());
    QVERIFY(!teil<QCheckBox>(w_, "RFEPChkLogfile")->isChecked());
    QVERIFY(!teil<QCheckBox>(w_, "RFEPChkPredator")->isChecked());
    QCOMPARE(teil<QComboBox>(w_, "RFEPComboAuto1")->currentText(), QStringLiteral("Player"));
    QCOMPARE(teil<QComboBox>(w_, "RFEPComboAuto2")->currentText(), QStringLiteral("EGTB"));
    QCOMPARE(teil<QComboBox>(w_, "RFEPComboAuto2")->count(), 5);
    QCOMPARE(w_->windowTitle(), QStringLiteral("Galdrik - RFEP options"));

    teil<QComboBox>(w_, "RFEPComboAuto1")->setCurrentIndex(4);
    einst().Opt_RFEP_CSim = 0.5;
    einst().Opt_RFEP_FAtt = 5;
    QPointer<RFEP> alt = w_;
    oeffnen();
    QVERIFY(alt.isNull());
    QCOMPARE(teil<QComboBox>(w_, "RFEPComboAuto1")->currentIndex(), 3);
    QCOMPARE(text(w_, "RFEPTxtCompSim"), QStringLiteral(".5"));
    QVERIFY(teil<QRadioButton>(w_, "RFEPOptFDef")->isChecked());
    QVERIFY(!teil<QRadioButton>(w_, "RFEPOptFAtt")->isChecked());
  }

  void felder_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<double>("wert");
    // Kappa is a whole number: halves go to the even neighbour.
    QTest::newRow("2.5") << "RFEPTxtParKappa"
                         << "2.5" << 2.0;
    QTest::newRow("3.5") << "RFEPTxtParKappa"
                         << "3.5" << 4.0;
    QTest::newRow("no digits") << "RFEPTxtParKappa"
                               << "abc" << 0.0;
    QTest::newRow("12 and letters") << "RFEPTxtParKappa"
                                    << "12abc" << 12.0;
    QTest::newRow("between blanks") << "RFEPTxtParKappa"
                                    << "  7  " << 7.0;
    QTest::newRow("blanks inside") << "RFEPTxtParKappa"
                                   << "1 2" << 12.0;
    QTest::newRow("beyond 32 bits") << "RFEPTxtParKappa"
                                    << "1e12" << 1.0;
    QTest::newRow("hex") << "RFEPTxtParKappa"
                         << "&H10" << 16.0;
    QTest::newRow("hex 16 bits") << "RFEPTxtParKappa"
                                 << "&HFFFF" << -1.0;
    QTest::newRow("octal") << "RFEPTxtParKappa"
                           << "&o17" << 15.0;
    QTest::newRow("comma") << "RFEPTxtCompSim"
                           << "0,5" << 0.0;
    QTest::newRow("fraction") << "RFEPTxtCompSim"
                              << "-.25" << -0.25;
    QTest::newRow("beyond doubles") << "RFEPTxtCompSim"
                                    << "1e999" << 20.0;
  }

  void felder() {
    QFETCH(QString, feld);
    QFETCH(QString, eingabe);
    QFETCH(double, wert);
    eingeben(w_, feld.toLatin1().constData(), eingabe);
    const Einstellungen& e = einst();
    QCOMPARE(feld == "RFEPTxtCompSim" ? e.Opt_RFEP_CSim : e.Opt_RFEP_Kappa, wert);
  }

  void optionenUndHaken() {
    klicken(w_, "RFEPOptFDef");
    QCOMPARE(einst().Opt_RFEP_FAtt, 0);
    klicken(w_, "RFEPOptFAtt");
    QCOMPARE(einst().Opt_RFEP_FAtt, 1);
    klicken(w_, "RFEPChkNoDraw");
    QCOMPARE(einst().Opt_RFEP_NoDraw, 0);
    klicken(w_, "RFEPChkLogfile");
    QCOMPARE(einst().Opt_RFEP_Log, 1);
  }

  // Edits are stored when the window closes, by Cancel or with the program,
  // a box typed in and not yet left included; nothing but the RFEP keys is
  // written.
  void gespeichertBeimSchliessen() {
    const QString schluessel[] = {"RFEP/Opt_RFEP_Kappa", "RFEP/Opt_RFEP_CSim",
                                  "RFEP/Opt_RFEP_NoDraw"};
    eingeben(w_, "RFEPTxtParKappa", QStringLiteral("3"));
    QLineEdit* csim = teil<QLineEdit>(w_, "RFEPTxtCompSim");
    csim->selectAll();
    QTest::keyClicks(csim, QStringLiteral("0.25"));
    klicken(w_, "RFEPChkNoDraw");
    for (const QString& s : schluessel) QCOMPARE(test::gespeichert(s), QStringLiteral("<fehlt>"));
    klicken(w_, "RFEPCmdCancel");
    QCOMPARE(test::gespeichert(schluessel[0]), QStringLiteral("3"));
    QCOMPARE(test::gespeichert(schluessel[1]), QStringLiteral("0.25"));
    QCOMPARE(test::gespeichert(schluessel[2]), QStringLiteral("0"));
    QCOMPARE(test::gespeichert("Optionen/OptHashIndex"), QStringLiteral("<fehlt>"));

    oeffnen();
    eingeben(w_, "RFEPTxtMoves", QStringLiteral("30"));
    o_->close();
    QCOMPARE(test::gespeichert("RFEP/Opt_RFEP_GMov"), QStringLiteral("30"));
  }

  // A double-click chooses the file; a cancel changes nothing; a typed path
  // is taken when the box is left.
  void pfade() {
    test::RecordingUi ui;
    EngineGlobal::LetzterOrdner = ordner_.path() + "/";
    ui.dialogAntworten << QStringLiteral("/neu/partien.pgn") << std::nullopt;
    QTest::mouseDClick(teil<QLineEdit>(w_, "RFEPTxtPathGames"), Qt::LeftButton);
    QCOMPARE(einst().Opt_RFEP_FileGam, QStringLiteral("/neu/partien.pgn"));
    QCOMPARE(text(w_, "RFEPTxtPathGames"), QStringLiteral("/neu/partien.pgn"));
    QCOMPARE(EngineGlobal::LetzterOrdner, QStringLiteral("/neu/"));
    const DateiAnfrage& a = ui.dialoge[0].anfrage;
    QVERIFY(ui.dialoge[0].speichern);
    QCOMPARE(a.ordner, ordner_.path() + "/");
    QCOMPARE(a.dateiname, QStringLiteral("*.pgn"));
    QCOMPARE(a.filter, QStringLiteral("*.pgn"));
    QCOMPARE(a.titel, QStringLiteral("games"));
    QCOMPARE(a.flags, DateiFlags::CreatePrompt | DateiFlags::HideReadOnly);

    QTest::mouseDClick(teil<QLineEdit>(w_, "RFEPTxtPathMatrices"), Qt::LeftButton);
    QCOMPARE(ui.dialoge[1].anfrage.titel, QStringLiteral("matrices"));
    QCOMPARE(einst().Opt_RFEP_FileMat, ordner_.filePath("m.mtx"));
    QCOMPARE(EngineGlobal::LetzterOrdner, QStringLiteral("/neu/"));

    eingeben(w_, "RFEPTxtPathLog", QStringLiteral(" /x/y.log "));
    QCOMPARE(einst().Opt_RFEP_FileLog, QStringLiteral("/x/y.log"));
  }

  // The game on the board: the model, the log, the analysis, the model
  // given up, then the offer to open the data file.
  void analyser() {
    test::RecordingUi ui;
    eingeben(w_, "RFEPTxtMoves", "30");
    ui.boxAntworten << MsgAntwort::No;
    klicken(w_, "RFEPCmdAnalyser");
    const QString dat = ordner_.filePath("d.dat");
    QCOMPARE(modellAufrufe(), QStringList({kModellStandard, "DLL_TBAnaRFEPLogfile(\"\")",
                                           "DLL_TBAnaRFEPDetermineGame(\"" + dat + "\",30,0)",
                                           "DLL_TBAnaRFEPMoveStop()"}));
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].stil, MsgStil::YesNo | MsgStil::Question);
    QCOMPARE(ui.boxen[0].titel, QStringLiteral("Galdrik"));
    QVERIFY(ui.dokumente.isEmpty());

    // With the log and the predator; the file opens through the desktop,
    // or the user hears that nothing could.
    test::Standin_Zuruecksetzen();
    klicken(w_, "RFEPChkLogfile");
    klicken(w_, "RFEPChkPredator");
    ui.boxAntworten << MsgAntwort::Yes << MsgAntwort::Yes;
    ui.dokumentAntworten << true << false;
    klicken(w_, "RFEPCmdAnalyser");
    klicken(w_, "RFEPCmdAnalyser");
    QCOMPARE(test::aufrufeVon("DLL_TBAnaRFEPLogfile").value(0),
             "DLL_TBAnaRFEPLogfile(\"" + ordner_.filePath("l.log") + "\")");
    QCOMPARE(test::aufrufeVon("DLL_TBAnaRFEPDetermineGame").value(0),
             "DLL_TBAnaRFEPDetermineGame(\"" + dat + "\",30,1)");
    QCOMPARE(ui.dokumente, QList<QString>({dat, dat}));
    QCOMPARE(ui.boxen.size(), 4);
    QCOMPARE(ui.boxen[3].text, QStringLiteral("No program found to open the DAT file"));
    QCOMPARE(ui.boxen[3].stil, MsgStil::OkOnly);
  }

  void analysePGN_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("werte");
    QTest::newRow("no c-information") << int(MsgAntwort::No) << false << "50,10,0,0";
    QTest::newRow("c-information, reset") << int(MsgAntwort::Yes) << true << "50,10,1,1";
  }

  void analysePGN() {
    QFETCH(int, antwort);
    QFETCH(bool, reset);
    QFETCH(QString, werte);
    test::RecordingUi ui;
    if (reset) klicken(w_, "RFEPChkReset");
    ui.boxAntworten << antwort << MsgAntwort::No;
    klicken(w_, "RFEPCmdAnalysePGN");
    QCOMPARE(ui.boxen[0].text,
             QStringLiteral("Do you wish to have c-information after each move?"));
    QCOMPARE(ui.boxen[0].stil, MsgStil::YesNo | MsgStil::Question | MsgStil::ZweiterKnopfVorgabe);
    QCOMPARE(modellAufrufe(),
             QStringList({kModellStandard, "DLL_TBAnaRFEPLogfile(\"\")",
                          "DLL_TBAnaRFEPDeterminePGN(\"" + ordner_.filePath("g.pgn") + "\",\"" +
                              ordner_.filePath("d.dat") + "\"," + werte + ")",
                          "DLL_TBAnaRFEPMoveStop()"}));
  }

  // A model the library cannot make, a data file it cannot write and a
  // games file it cannot read are reported, and no file is offered.
  void fehlerDerAnalysen_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QString>("export_");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("game, model") << "RFEPCmdAnalyser"
                                 << "DLL_TBAnaRFEPMoveInit" << -1
                                 << "Fehler! Das RFEP-Modell konnte nicht angelegt werden.";
    QTest::newRow("game, data file") << "RFEPCmdAnalyser"
                                     << "DLL_TBAnaRFEPDetermineGame" << -1
                                     << "Fehler! Die RFEP-Datendatei 'D' konnte nicht geschrieben "
                                        "werden.";
    QTest::newRow("PGN, model") << "RFEPCmdAnalysePGN"
                                << "DLL_TBAnaRFEPMoveInit" << -1
                                << "Fehler! Das RFEP-Modell konnte nicht angelegt werden.";
    QTest::newRow("PGN, games file") << "RFEPCmdAnalysePGN"
                                     << "DLL_TBAnaRFEPDeterminePGN" << -2
                                     << "Fehler! Die RFEP-Partiedatei 'G' konnte nicht gelesen "
                                        "werden.";
    QTest::newRow("PGN, data file") << "RFEPCmdAnalysePGN"
                                    << "DLL_TBAnaRFEPDeterminePGN" << -1
                                    << "Fehler! Die RFEP-Datendatei 'D' konnte nicht geschrieben "
                                       "werden.";
  }

  void fehlerDerAnalysen() {
    QFETCH(QString, knopf);
    QFETCH(QString, export_);
    QFETCH(int, code);
    QFETCH(QString, meldung);
    test::RecordingUi ui;
    test::Standin_Antwort(export_.toLatin1().constData(), code);
    klicken(w_, knopf.toLatin1().constData());
    const QString erwartet = QString(meldung)
                                 .replace("'D'", "'" + ordner_.filePath("d.dat") + "'")
                                 .replace("'G'", "'" + ordner_.filePath("g.pgn") + "'");
    QCOMPARE(ui.boxen.last().text, erwartet);
    QCOMPARE(ui.boxen.last().stil, MsgStil::Exclamation);
    QCOMPARE(ui.boxen.last().titel, QStringLiteral("Galdrik - Fehler"));
    QVERIFY(ui.dokumente.isEmpty());
    const bool modell = export_ == "DLL_TBAnaRFEPMoveInit";
    QCOMPARE(test::aufrufeVon({"DLL_TBAnaRFEPDetermineGame", "DLL_TBAnaRFEPDeterminePGN"}).size(),
             modell ? 0 : 1);
    // The question about c-information comes only with a model.
    QCOMPARE(ui.boxen.size(), knopf == "RFEPCmdAnalysePGN" && !modell ? 2 : 1);
  }

  // Values the library or the loops cannot take are refused before anything
  // starts, naming the parameter; a value a job does not use does not stop it.
  void parameterGeprueft_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QString>("meldung");
    const QString bereich = QStringLiteral(
        "Fehler! Der RFEP-Parameter '%1' muss zwischen %2 und %3 liegen. Es wurde "
        "nichts gestartet.");
    QTest::newRow("no level") << "RFEPTxtCompNum"
                              << "0"
                              << "RFEPCmdAnalyser" << bereich.arg("number of levels", "1", "1000");
    QTest::newRow("no step") << "RFEPTxtCompDelta"
                             << "0"
                             << "RFEPCmdAnalysePGN"
                             << "Fehler! Der RFEP-Parameter 'delta competence level' muss größer "
                                "als 0 sein. Es wurde nichts gestartet.";
    QTest::newRow("depth 0") << "RFEPTxtDepthMax"
                             << "0"
                             << "RFEPCmdMatrix" << bereich.arg("max DTC depth", "1", "1000");
    QTest::newRow("depth too deep")
        << "RFEPTxtDepthMax"
        << "1001"
        << "RFEPCmdAutoStart" << bereich.arg("max DTC depth", "1", "1000");
    QTest::newRow("games beyond 16 bits")
        << "RFEPTxtGames"
        << "40000"
        << "RFEPCmdAutoStart" << bereich.arg("number of games", "0", "32767");
    QTest::newRow("negative moves")
        << "RFEPTxtMoves"
        << "-1"
        << "RFEPCmdAnalyser" << bereich.arg("moves per game", "0", "32767");
    QTest::newRow("negative horizon")
        << "RFEPTxtParHorizon"
        << "-1"
        << "RFEPCmdMatrix" << bereich.arg("horizon depth", "0", "1000");
    QTest::newRow("negative kappa")
        << "RFEPTxtParKappa"
        << "-2"
        << "RFEPCmdAnalyser" << bereich.arg("Kappa parameter", "0", "1000000");
    QTest::newRow("negative loss depth")
        << "RFEPTxtDepthLoss"
        << "-1"
        << "RFEPCmdAutoStart" << bereich.arg("loss-depth", "0", "1000000");
    // The matrix run has no competence levels: it goes on to the mode check.
    QTest::newRow("levels unused") << "RFEPTxtCompNum"
                                   << "0"
                                   << "RFEPCmdMatrix"
                                   << "Galdrik ist nicht im EGTB-Analysemodus! Berechnung "
                                      "abgebrochen.";
  }

  void parameterGeprueft() {
    QFETCH(QString, feld);
    QFETCH(QString, eingabe);
    QFETCH(QString, knopf);
    QFETCH(QString, meldung);
    test::RecordingUi ui;
    eingeben(w_, feld.toLatin1().constData(), eingabe);
    klicken(w_, knopf.toLatin1().constData());
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, meldung);
    QCOMPARE(ui.boxen[0].stil, MsgStil::Exclamation);
    QVERIFY(test::aufrufeVon({"DLL_TBAnaRFEPMoveInit", "DLL_TBAnaRFEPMatrixInit",
                              "DLL_TBAnaRFEPLogfile", "DLL_StellungSet"})
                .isEmpty());
  }

  // The analyses and the self-play work on the engine's game, which a job or
  // a mode of the main window holds: they only beep then.
  void hauptfensterBelegt() {
    test::RecordingUi ui;
    o_->bEditModus = Wahr;
    klicken(w_, "RFEPCmdAnalyser");
    klicken(w_, "RFEPCmdAnalysePGN");
    klicken(w_, "RFEPCmdAutoStart");
    o_->bEditModus = Falsch;
    o_->bSucheLaeuft = Wahr;
    klicken(w_, "RFEPCmdAutoStart");
    o_->bSucheLaeuft = Falsch;
    QCOMPARE(ui.beeps, 4);
    QVERIFY(ui.boxen.isEmpty());
    QVERIFY(modellAufrufe().isEmpty());
  }

  // ----------------------------------------------------------- self-play

  // The first player moves first, so with Black to move it has Black: the
  // names swap. The tags as the games file gets them.
  void selfPlayNamenUndTags() {
    test::RecordingUi ui;
    amZug(0);
    o_->bZugParitaet = Falsch;
    o_->ZugGemacht();
    einst().Opt_RFEP_GNum = 2;
    einst().Opt_RFEP_GMov = 1;
    w_->ShowRFEP();
    klicken(w_, "RFEPCmdAutoStart");
    const QString heute = QDate::currentDate().toString("yyyy.MM.dd");
    const QString tags = "DLL_PartiePGNSet(\"RFEP vs EGTB\",\"?\",\"" + heute +
                         "\",\"EGTB\",\"Player(20)\",\"%1\",\"*\")";
    const QString datei = "DLL_DateiSpeichern(\"" + ordner_.filePath("g.pgn") + "\",1)";
    const QStringList partie = {"DLL_StellungSet()", "DLL_PositionFix(60)"};
    const QStringList erwartet =
        QStringList({"DLL_TBAnaRFEPLogfile(\"\")", kModellStandard, "DLL_TBAnaRFEPRandSeed(-1)"}) +
        partie + QStringList({tags.arg(1), datei}) + partie +
        QStringList({tags.arg(2), datei, "DLL_TBAnaRFEPMoveStop()"});
    QCOMPARE(modellAufrufe(), erwartet);
    // Player moves, then the tablebase, each once a pair.
    QCOMPARE(test::aufrufeVon({"DLL_TBAnaRFEPMoveDo", "DLL_TBZugVorschlag"}),
             QStringList({"DLL_TBAnaRFEPMoveDo()", "DLL_TBZugVorschlag(0,0,0)",
                          "DLL_TBAnaRFEPMoveDo()", "DLL_TBZugVorschlag(0,0,0)"}));
    QCOMPARE(test::aufrufeVon("DLL_ZugMachen").size(), 4);
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, QStringLiteral("Das Self-Play war erfolgreich."));
    QCOMPARE(ui.boxen[0].stil, MsgStil::Information);
    QCOMPARE(o_->bBrettNichtZeichnen, Falsch);
    QVERIFY(RFEP::instanz());
  }

  void selfPlayErgebnis_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("draw") << 1 << "1/2-1/2";
    QTest::newRow("White mated") << 2 << "0-1";
    QTest::newRow("Black mated") << 3 << "1-0";
    QTest::newRow("goes on") << 0 << "*";
    QTest::newRow("other") << 7 << "*";
  }

  // A mate in the first half-move of a pair: the second player finds no
  // move, the game ends, its result is the position's.
  void selfPlayErgebnis() {
    QFETCH(int, status);
    QFETCH(QString, ergebnis);
    test::RecordingUi ui;
    einst().Opt_RFEP_GNum = 1;
    w_->ShowRFEP();
    test::Standin_Antwort("DLL_PartieStatus", 0);
    test::Standin_Antwort("DLL_PartieStatus", status);
    test::Standin_Antwort("DLL_ZugLegal", 0);
    test::Standin_Antwort("DLL_ZugLegal", -2);
    klicken(w_, "RFEPCmdAutoStart");
    QCOMPARE(test::aufrufeVon("DLL_ZugMachen").size(), 1);
    QVERIFY(test::aufrufeVon("DLL_PartiePGNSet").value(0).endsWith(",\"" + ergebnis + "\")"));
  }

  // The predator learns from every move of its opponent but the emulator.
  void selfPlayPredator_data() {
    QTest::addColumn<int>("erster");
    QTest::addColumn<int>("zweiter");
    QTest::addColumn<QStringList>("erwartet");
    const QString a = QStringLiteral("DLL_TBAnaRFEPAddMove()");
    const QString z = QStringLiteral("DLL_ZugMachen(0)");
    QTest::newRow("player, predator") << 3 << 2 << QStringList{a, z, z};
    QTest::newRow("predator, player") << 2 << 3 << QStringList{z, a, z};
    QTest::newRow("predator, predator") << 2 << 2 << QStringList{a, z, a, z};
    QTest::newRow("emulator, predator") << 4 << 2 << QStringList{z, z};
    QTest::newRow("predator, emulator") << 2 << 4 << QStringList{z, z};
    QTest::newRow("EGTB, EGTB") << 1 << 1 << QStringList{z, z};
  }

  void selfPlayPredator() {
    QFETCH(int, erster);
    QFETCH(int, zweiter);
    QFETCH(QStringList, erwartet);
    test::RecordingUi ui;
    einst().Opt_RFEP_GNum = 1;
    einst().Opt_RFEP_GMov = 1;
    teil<QComboBox>(w_, "RFEPComboAuto1")->setCurrentIndex(erster);
    teil<QComboBox>(w_, "RFEPComboAuto2")->setCurrentIndex(zweiter);
    w_->ShowRFEP();
    klicken(w_, "RFEPCmdAutoStart");
    QCOMPARE(test::aufrufeVon({"DLL_TBAnaRFEPAddMove", "DLL_ZugMachen"}), erwartet);
  }

  // The tablebase player's flags and limit by the standard metric.
  void selfPlayTablebase_data() {
    QTest::addColumn<int>("metrik");
    QTest::addColumn<QString>("argumente");
    const char* erwartet[] = {"0,0,0", "1,1,0", "1,1,50", "0,1,0", "0,1,50", "0,1,0", "0,0,0"};
    for (int m = 0; m < 7; ++m)
      QTest::newRow(QByteArray::number(m).constData()) << m << QString::fromLatin1(erwartet[m]);
  }

  void selfPlayTablebase() {
    QFETCH(int, metrik);
    QFETCH(QString, argumente);
    test::RecordingUi ui;
    einst().OptEGTBMetrikStd = metrik;
    o_->NeedSelfPlayMove(1);
    QCOMPARE(test::aufrufeVon("DLL_TBZugVorschlag"),
             QStringList{"DLL_TBZugVorschlag(" + argumente + ")"});
    QCOMPARE(o_->tSelfPlayZug, (GUIZug{12, 28, 0, 0}));
  }

  // The tablebase player's call may wait for tables that keep changing: it
  // runs beside the window thread, whose timers go on firing meanwhile, and
  // its move is the one played.
  void selfPlayTablebaseHaeltDasFensterNicht() {
    test::RecordingUi ui;
    test::Standin_Antwort("DLL_TBZugVorschlag.ms", 400);
    int ticks = 0;
    QTimer takt;
    connect(&takt, &QTimer::timeout, this, [&] { ++ticks; });
    takt.start(10);
    o_->NeedSelfPlayMove(1);
    takt.stop();
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QCOMPARE(test::aufrufeVon("DLL_TBZugVorschlag").size(), 1);
    QCOMPARE(o_->tSelfPlayZug, (GUIZug{12, 28, 0, 0}));
  }

  // The engine's player: the self-play waits for its own search and plays
  // its move once; the timer, firing meanwhile, leaves the search alone.
  void selfPlayEngineEinmal() {
    test::RecordingUi ui;
    einst().Opt_RFEP_GNum = 1;
    einst().Opt_RFEP_GMov = 2;
    w_->ShowRFEP();
    teil<QComboBox>(w_, "RFEPComboAuto1")->setCurrentIndex(0);
    teil<QComboBox>(w_, "RFEPComboAuto2")->setCurrentIndex(1);
    for (int a : {0, 0, 0, 1, 0, 0, 1}) test::Standin_Antwort("DLL_SuchFertig", a);
    int ticks = 0;
    QTimer takt;
    connect(&takt, &QTimer::timeout, this, [&] {
      ++ticks;
      o_->Timer1_Timer();
    });
    takt.start(0);
    klicken(w_, "RFEPCmdAutoStart");
    takt.stop();
    QVERIFY(ticks > 0);
    QCOMPARE(test::aufrufeVon("DLL_SuchStart").size(), 2);
    QCOMPARE(test::aufrufeVon("DLL_SuchFertig").size(), 7);
    QCOMPARE(test::aufrufeVon("DLL_ZugMachen").size(), 4);
    QVERIFY(test::aufrufeVon("DLL_GaldrikSet").isEmpty());
    QCOMPARE(o_->bSucheLaeuft, Falsch);
    QCOMPARE(ui.boxen.size(), 1);
  }

  // No game: the board is drawn again, the model given up, success shown.
  void selfPlayKeinSpiel() {
    test::RecordingUi ui;
    einst().Opt_RFEP_GNum = 0;
    w_->ShowRFEP();
    klicken(w_, "RFEPCmdAutoStart");
    QVERIFY(test::aufrufeVon({"DLL_StellungSet", "DLL_PartiePGNSet"}).isEmpty());
    QCOMPARE(test::aufrufeVon("DLL_TBAnaRFEPMoveStop").size(), 1);
    QCOMPARE(ui.boxen.value(0).text, QStringLiteral("Das Self-Play war erfolgreich."));
  }

  // A games file that takes no game, or a model the library cannot make, is
  // reported rather than success.
  void selfPlayFehler() {
    test::RecordingUi ui;
    einst().Opt_RFEP_GNum = 3;
    einst().Opt_RFEP_GMov = 1;
    w_->ShowRFEP();
    test::Standin_Antwort("DLL_DateiSpeichern", -1);
    klicken(w_, "RFEPCmdAutoStart");
    QCOMPARE(test::aufrufeVon("DLL_DateiSpeichern").size(), 1);
    QCOMPARE(test::aufrufeVon("DLL_TBAnaRFEPMoveStop").size(), 1);
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text,
             QStringLiteral("Fehler! Beim Speichern der PGN-Datei ist ein Fehler aufgetreten."));
    QCOMPARE(ui.boxen[0].stil, MsgStil::Exclamation);
    QCOMPARE(o_->bSelfPlayLaeuft, Falsch);

    test::Standin_Zuruecksetzen();
    test::Standin_Antwort("DLL_TBAnaRFEPMoveInit", -1);
    klicken(w_, "RFEPCmdAutoStart");
    QCOMPARE(ui.boxen.last().text,
             QStringLiteral("Fehler. Bei der Konfiguration des Self-Play ist ein Fehler "
                            "aufgetreten."));
    QVERIFY(test::aufrufeVon({"DLL_StellungSet", "DLL_TBAnaRFEPRandSeed"}).isEmpty());
  }

  // ---------------------------------------------------------- matrix run

  // Outside tablebase mode, or while the setup or painting is on, no run
  // starts and no matrix objects are made; the window closes after the
  // message, and the panel's criterion stays.
  void matrixAbgelehnt_data() {
    QTest::addColumn<bool>("tbModus");
    QTest::addColumn<bool>("editModus");
    QTest::addColumn<bool>("zeichenModus");
    QTest::newRow("play") << false << false << false;
    QTest::newRow("tablebase, setup") << true << true << false;
    QTest::newRow("tablebase, painting") << true << false << true;
  }

  void matrixAbgelehnt() {
    QFETCH(bool, tbModus);
    QFETCH(bool, editModus);
    QFETCH(bool, zeichenModus);
    test::RecordingUi ui;
    if (tbModus) QVERIFY(this->tbModus());
    o_->bEditModus = AlsBoolean(editModus);
    o_->bZeichenModus = AlsBoolean(zeichenModus);
    QPointer<RFEP> w = w_;
    klicken(w_, "RFEPCmdMatrix");
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text,
             QStringLiteral("Galdrik ist nicht im EGTB-Analysemodus! Berechnung abgebrochen."));
    QCOMPARE(ui.boxen[0].stil, MsgStil::Exclamation);
    QCOMPARE(ui.boxen[0].titel, QStringLiteral("Galdrik - Fehler"));
    // Nothing made, and no file: neither at the matrix path nor under " ".
    QVERIFY(test::aufrufeVon({"DLL_TBAnaRFEPMatrixInit", "DLL_TBAnaSetPos"}).isEmpty());
    for (const QString& a : test::aufrufeVon("DLL_TBAnaRFEPMatrixFinish"))
      QCOMPARE(a, QStringLiteral("DLL_TBAnaRFEPMatrixFinish(\"\")"));
    QVERIFY(test::geschlossen(w));
    QCOMPARE(o_->tbAnalyse().Kriterium(), 10);
    o_->bEditModus = o_->bZeichenModus = Falsch;
  }

  // In tablebase mode: the log first, the matrix objects, then the analysis
  // of the panel's mask with criterion 97; at its end the panel writes the
  // file and tells the outcome, and opens no statistics.
  void matrixLauf_data() {
    QTest::addColumn<int>("finish");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("stil");
    QTest::newRow("written") << 0 << "Berechnung und Schreiben der Matrix erfolgreich!"
                             << int(MsgStil::Information);
    QTest::newRow("not written") << -1 << "Fehler beim Schreiben der Matrix-Datei!"
                                 << int(MsgStil::Exclamation);
  }

  void matrixLauf() {
    QFETCH(int, finish);
    QFETCH(QString, meldung);
    QFETCH(int, stil);
    test::RecordingUi ui;
    QVERIFY(tbModus());
    klicken(w_, "RFEPChkLogfile");
    klicken(w_, "RFEPCmdMatrix");
    QCOMPARE(modellAufrufe(),
             QStringList({"DLL_TBAnaRFEPLogfile(\"" + ordner_.filePath("l.log") + "\")",
                          "DLL_TBAnaRFEPMatrixInit(50,20,1,1,1,1,1,51,102)",
                          "DLL_TBAnaSetPos(97,1)", "DLL_TBAnaStart()"}));
    QCOMPARE(o_->tbAnalyse().Kriterium(), 97);
    QCOMPARE(o_->bTBAnaLaeuft, Wahr);
    QVERIFY(!o_->findChild<QMenu*>("MenüTests")->menuAction()->isEnabled());
    QVERIFY(ui.boxen.isEmpty());

    test::Standin_Antwort("DLL_TBAnaRFEPMatrixFinish", finish);
    o_->Timer1_Timer();
    QCOMPARE(o_->bTBAnaLaeuft, Falsch);
    QCOMPARE(test::aufrufeVon("DLL_TBAnaRFEPMatrixFinish"),
             QStringList{"DLL_TBAnaRFEPMatrixFinish(\"" + ordner_.filePath("m.mtx") + "\")"});
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, meldung);
    QCOMPARE(ui.boxen[0].stil, stil);
    QVERIFY(test::aufrufeVon("DLL_TBAnaStatistik1").isEmpty());
  }

  // While the panel's own analysis runs, it keeps its criterion and no
  // matrix is made: the panel only offers to stop it, and the run that
  // ends is not taken for a matrix run.
  void matrixWaehrendAnalyse() {
    test::RecordingUi ui;
    QVERIFY(tbModus());
    klicken(o_, "ButtonTBASuche");
    QCOMPARE(o_->bTBAnaLaeuft, Wahr);
    ui.boxAntworten << MsgAntwort::No;
    klicken(w_, "RFEPCmdMatrix");
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, Sprache::MsgTBAnaStoppen);
    QCOMPARE(o_->tbAnalyse().Kriterium(), 10);
    QVERIFY(test::aufrufeVon({"DLL_TBAnaRFEPLogfile", "DLL_TBAnaRFEPMatrixInit",
                              "DLL_TBAnaRFEPMatrixFinish", "DLL_TBAnaStopp"})
                .isEmpty());

    oeffnen();
    ui.boxAntworten << MsgAntwort::Yes;
    klicken(w_, "RFEPCmdMatrix");
    QCOMPARE(test::aufrufeVon("DLL_TBAnaStopp").size(), 1);
    QCOMPARE(o_->tbAnalyse().Kriterium(), 10);
    QCOMPARE(test::aufrufeVon("DLL_TBAnaStart").size(), 1);
    test::Standin_Antwort("DLL_TBAnaErgebnis", -4);
    o_->Timer1_Timer();
    QCOMPARE(o_->bTBAnaLaeuft, Falsch);
    QCOMPARE(ui.boxen.last().text, Sprache::MsgTBAnaAbgebrochen);
    QVERIFY(test::aufrufeVon("DLL_TBAnaRFEPMatrixFinish").isEmpty());
  }

  // A start the engine or the panel refuses gives the matrix objects up
  // and leaves the panel's criterion, shown on its buttons, as it was.
  void matrixStartScheitert_data() {
    QTest::addColumn<bool>("ohneBereich");
    QTest::newRow("engine refuses") << false;
    QTest::newRow("piece without squares") << true;
  }

  void matrixStartScheitert() {
    QFETCH(bool, ohneBereich);
    test::RecordingUi ui;
    QVERIFY(tbModus());
    QString meldung = Sprache::MsgFehlerTBAnaStart;
    if (ohneBereich) {
      // The queen on d1 is the first slot.
      TBAnaSuchmaske& m = test::tbAnalyse(o_).tTBSuchmaske;
      std::fill_n(m.begin() + TBMaske::Bereich, 64, -1);
      meldung = Sprache::TxtSteinAufFeld + QStringLiteral("d1") + Sprache::TxtKeinBrettbereich;
    } else {
      test::Standin_Antwort("DLL_TBAnaStart", -1);
    }
    klicken(w_, "RFEPCmdMatrix");
    QCOMPARE(o_->bTBAnaLaeuft, Falsch);
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, meldung);
    QCOMPARE(test::aufrufeVon("DLL_TBAnaRFEPMatrixFinish"),
             QStringList{"DLL_TBAnaRFEPMatrixFinish(\"\")"});
    QCOMPARE(o_->tbAnalyse().Kriterium(), 10);
    QVERIFY(teil<QRadioButton>(o_, "TBARadioKritAlle")->isChecked());
    QVERIFY(o_->findChild<QMenu*>("MenüTests")->menuAction()->isEnabled());
  }

  // ---------------------------------------------------- expected depths

  void matrixTiefen_data() {
    QTest::addColumn<QStringList>("eingaben");  // "-" cancels
    QTest::addColumn<QString>("aufruf");
    QTest::addColumn<QString>("meldung");
    const QString falsch =
        QStringLiteral("Fehler! Die Matrix-Größe muss eine ganze Zahl von 2 bis 1003 sein.");
    QTest::newRow("cancel path") << QStringList{"-"} << ""
                                 << "";
    QTest::newRow("cancel size") << QStringList{"DATEI", "-"} << ""
                                 << "";
    QTest::newRow("no file") << QStringList{"/gibt/es/nicht.mtx", "53"} << ""
                             << "Fehler! Die Datei konnte nicht geöffnet werden.";
    QTest::newRow("no number") << QStringList{"DATEI", "abc"} << "" << falsch;
    QTest::newRow("fraction") << QStringList{"DATEI", "2.5"} << "" << falsch;
    QTest::newRow("too small") << QStringList{"DATEI", "1"} << "" << falsch;
    QTest::newRow("too large") << QStringList{"DATEI", "1004"} << "" << falsch;
    QTest::newRow("computed") << QStringList{"DATEI", " 53 "} << "DATEI,53"
                              << "-3";
  }

  void matrixTiefen() {
    QFETCH(QStringList, eingaben);
    QFETCH(QString, aufruf);
    QFETCH(QString, meldung);
    test::RecordingUi ui;
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("x.mtx");
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    for (const QString& e : eingaben)
      ui.eingabeAntworten << (e == "-" ? std::optional<QString>()
                                       : QString(e).replace("DATEI", datei));
    test::Standin_Antwort("DLL_TBAnaRFEPMatrixDepths", -3);
    test::menue(o_, "MenüTestsRFEPMatrixDepths");
    QCOMPARE(ui.eingaben.value(0).prompt, QStringLiteral("Datei"));
    if (eingaben.size() > 1) QCOMPARE(ui.eingaben.value(1).prompt, QStringLiteral("Matrix-Grösse"));
    const QStringList aufrufe = test::aufrufeVon("DLL_TBAnaRFEPMatrixDepths");
    if (aufruf.isEmpty()) {
      QVERIFY(aufrufe.isEmpty());
    } else {
      QCOMPARE(aufrufe,
               QStringList{"DLL_TBAnaRFEPMatrixDepths(\"" +
                           QString(aufruf).replace("DATEI", datei).replace(",", "\",") + ")"});
    }
    QCOMPARE(ui.boxen.size(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty()) QCOMPARE(ui.boxen[0].text, meldung);
  }

  // A table's depth counts: a name and a path are needed before the library
  // is asked, and what it could not do is told rather than "done".
  void tbsDatei_data() {
    QTest::addColumn<QStringList>("eingaben");  // "-" cancels
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("aufruf");
    QTest::addColumn<QString>("meldung");
    const QString datei =
        QStringLiteral("Fehler! Die Datei konnte nicht geöffnet/erstellt werden.");
    QTest::newRow("cancel name") << QStringList{"-"} << 0 << ""
                                 << "";
    QTest::newRow("cancel path") << QStringList{"kqkr", "-"} << 0 << ""
                                 << "";
    QTest::newRow("no name") << QStringList{" ", "/x.tbs"} << 0 << ""
                             << "Fehler! Eine Endspieldatenbank '' gibt es nicht.";
    QTest::newRow("no path") << QStringList{"kqkr", ""} << 0 << "" << datei;
    QTest::newRow("done") << QStringList{" kqkr ", "/x.tbs"} << 0
                          << "DLL_TBTBSGen(\"kqkr\",\"/x.tbs\")"
                          << "done";
    QTest::newRow("no such table")
        << QStringList{"kxyz", "/x.tbs"} << -2 << "DLL_TBTBSGen(\"kxyz\",\"/x.tbs\")"
        << "Fehler! Eine Endspieldatenbank 'kxyz' gibt es nicht.";
    QTest::newRow("not written") << QStringList{"kqkr", "/x.tbs"} << -1
                                 << "DLL_TBTBSGen(\"kqkr\",\"/x.tbs\")" << datei;
  }

  void tbsDatei() {
    QFETCH(QStringList, eingaben);
    QFETCH(int, antwort);
    QFETCH(QString, aufruf);
    QFETCH(QString, meldung);
    test::RecordingUi ui;
    for (const QString& e : eingaben)
      ui.eingabeAntworten << (e == "-" ? std::optional<QString>() : e);
    test::Standin_Antwort("DLL_TBTBSGen", antwort);
    test::menue(o_, "MenüTestsTBSGen");
    QCOMPARE(ui.eingaben.value(0).prompt, QStringLiteral("Description of EGTB, e.g. kqkr"));
    QCOMPARE(test::aufrufeVon("DLL_TBTBSGen"),
             aufruf.isEmpty() ? QStringList() : QStringList{aufruf});
    QCOMPARE(ui.boxen.size(), meldung.isEmpty() ? 0 : 1);
    if (meldung.isEmpty()) return;
    QCOMPARE(ui.boxen[0].text, meldung);
    QCOMPARE(ui.boxen[0].stil, meldung == "done" ? MsgStil::Information : MsgStil::Exclamation);
  }

  // The hidden Tests entries still open their windows when chosen.
  void testsEintraege() {
    QVERIFY(!o_->findChild<QAction*>("MenüTestsRFEP")->isVisible());
    test::menue(o_, "MenüTestsPGNStatistik");
    QVERIFY(PGNStat::instanz() && PGNStat::instanz()->isVisible());
  }
};

GALDRIK_GUI_TEST_MAIN(RFEPFensterTest)
#include "rfep_test.moc"
