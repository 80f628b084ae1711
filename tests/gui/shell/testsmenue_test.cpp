// The Tests menu: the entries shown after load, each entry's calls, boxes
// and refusals against the recording stand-in, and the entries against the
// real library: the table cleared, the timing tests, the probe report (a
// six-man index above 2^32 among them), the MD5 tools and the piece-square
// statistics.
#include <QAction>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <limits>

#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/textbox.h"
#include "shell/engineglobal.h"
#include "shell/sprache.h"

using namespace galdrik;

namespace {

// The eight lines of a probe report, each ended by a line feed.
QString bericht(int metrik, int koenige, int anzahl, int fehlt, int ep, int tabelle,
                const QString& index, int wert) {
  return QStringLiteral(
             "metric index: %1\ndraw, only 2 kings: %2\nwrong number of men: %3\n"
             "table not existent: %4\nen passant square: %5\nEGTB number: %6\n"
             "EGTB index: %7\nEGTB value: %8\n")
      .arg(metrik)
      .arg(koenige)
      .arg(anzahl)
      .arg(fehlt)
      .arg(ep)
      .arg(tabelle)
      .arg(index)
      .arg(wert);
}

QStringList boxTexte(const test::RecordingUi& ui) {
  QStringList texte;
  for (const auto& b : ui.boxen) texte << b.text;
  return texte;
}

// The total of nodes the last search reports.
qint64 knotenDerSuche() {
  EngineComm::DLL_SuchInfo2();
  const QString zeile = EngineGlobal::EngineStringHolen(EngineComm::DLL_SuchInfo3(6));
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)")).match(zeile);
  return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// A search of fixed depth from the engine's current position, waited for.
qint64 suchen(int tiefe) {
  EngineComm::DLL_SuchParam(tiefe, 100000, 100000);
  if (EngineComm::DLL_SuchStart() != 0) return -1;
  if (!QTest::qWaitFor([] { return EngineComm::DLL_SuchFertig() == 1; }, 60000)) return -1;
  return knotenDerSuche();
}

}  // namespace

class TestsMenueTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { test::standinLaden(GALDRIK_STANDIN_PATH); }
  void cleanup() { test::beenden(); }

  // Of the Tests menu only the table, the EPD window and the two speed
  // tests are offered; every other entry stays hidden.
  void nachDemLaden() {
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    QStringList sichtbar;
    for (QAction* a : o->findChild<QMenu*>("MenüTests")->actions())
      if (a->isVisible()) sichtbar << a->objectName();
    QCOMPARE(sichtbar, (QStringList{"MenüTestsHashtabellenLeeren", "MenüTestsEPD",
                                    "MenüTestsSpeedEval", "MenüTestsSpeedMovegen"}));
    QCOMPARE(o->findChild<QMenu*>("MenüTests")->actions().size(), 21);
    QVERIFY(!o->findChild<QAction*>("MenüExtrasEGTBSpezialdatenbank")->isVisible());
  }

  // The table is cleared only while no search, analysis or EPD test works
  // with it, and outside tablebase mode.
  void hashtabelleLeeren_data() {
    QTest::addColumn<QString>("zustand");
    QTest::addColumn<bool>("geleert");
    QTest::newRow("frei") << "" << true;
    QTest::newRow("Tablebase-Modus") << "bTBModus" << false;
    QTest::newRow("Analyse") << "bTBAnaLaeuft" << false;
    QTest::newRow("Suche") << "bSucheLaeuft" << false;
    QTest::newRow("EPD-Test") << "EPD" << false;
  }
  void hashtabelleLeeren() {
    QFETCH(QString, zustand);
    QFETCH(bool, geleert);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    if (zustand == "bTBModus") o->bTBModus = Wahr;
    if (zustand == "bTBAnaLaeuft") o->bTBAnaLaeuft = Wahr;
    if (zustand == "bSucheLaeuft") o->bSucheLaeuft = Wahr;
    if (zustand == "EPD") {
      test::Standin_Antwort("DLL_EPDTestFertig", 0);
      EngineGlobal::EPDTestMarkieren(true);
    }
    const qsizetype vorher = test::aufrufeVon("DLL_HashLeeren").size();
    test::menue(o, "MenüTestsHashtabellenLeeren");
    EngineGlobal::EPDTestMarkieren(false);
    QCOMPARE(test::aufrufeVon("DLL_HashLeeren").size() - vorher, geleert ? 1 : 0);
    QCOMPARE(ui.beeps, geleert ? 0 : 1);
    QVERIFY(ui.boxen.isEmpty());
  }

  // The rate with " Hz" under the test's title; a run the engine could not
  // time says so instead of showing -1 Hz, and a refusal of the engine
  // (a job of its own runs) only beeps. The bitboard tests show the number
  // alone.
  void geschwindigkeit_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("aufruf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("titel");
    const QString eval = "DLL_SpeedTestEval", zuggen = "DLL_SpeedTestMovegen";
    QTest::newRow("Bewertung") << "MenüTestsSpeedEval" << eval << 1234567
                               << "DLL_SpeedTestEval(200000)"
                               << "1234567 Hz" << Sprache::TitelSpeedEval;
    QTest::newRow("Bewertung ohne Rate")
        << "MenüTestsSpeedEval" << eval << -1 << "DLL_SpeedTestEval(200000)"
        << Sprache::MsgSpeedZeitZuKurz << Sprache::TitelSpeedEval;
    QTest::newRow("Bewertung abgelehnt")
        << "MenüTestsSpeedEval" << eval << -3 << "DLL_SpeedTestEval(200000)"
        << ""
        << "";
    QTest::newRow("Zuggenerator") << "MenüTestsSpeedMovegen" << zuggen << 0
                                  << "DLL_SpeedTestMovegen(50000)"
                                  << "0 Hz" << Sprache::TitelSpeedMovegen;
    QTest::newRow("Zuggenerator ohne Rate")
        << "MenüTestsSpeedMovegen" << zuggen << -1 << "DLL_SpeedTestMovegen(50000)"
        << Sprache::MsgSpeedZeitZuKurz << Sprache::TitelSpeedMovegen;
    QTest::newRow("LK") << "MenüTestsLKGeschwindigkeit"
                        << "DLL_TestLK" << 2147483647 << "DLL_TestLK()"
                        << "2147483647" << Sprache::ProgTitel;
    QTest::newRow("ZL") << "MenüTestsZLGeschwindigkeit"
                        << "DLL_TestZL" << 98765 << "DLL_TestZL()"
                        << "98765" << Sprache::ProgTitel;
    QTest::newRow("ZL abgelehnt") << "MenüTestsZLGeschwindigkeit"
                                  << "DLL_TestZL" << -3 << "DLL_TestZL()"
                                  << ""
                                  << "";
  }
  void geschwindigkeit() {
    QFETCH(QString, eintrag);
    QFETCH(QString, funktion);
    QFETCH(int, rate);
    QFETCH(QString, aufruf);
    QFETCH(QString, text);
    QFETCH(QString, titel);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    test::Standin_Antwort(funktion.toLatin1().constData(), rate);
    test::menue(o, eintrag.toUtf8().constData());
    QCOMPARE(test::aufrufeVon(funktion), QStringList{aufruf});
    if (text.isEmpty()) {
      QVERIFY(ui.boxen.isEmpty());
      QCOMPARE(ui.beeps, 1);
      return;
    }
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, text);
    QCOMPARE(ui.boxen[0].stil, MsgStil::OkOnly);
    QCOMPARE(ui.boxen[0].titel, titel);
  }

  void notationInZwischenablage() {
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    const QString notation = QStringLiteral("1. e4 e5\r\n2. Sf3 Sc6\r\n");
    o->findChild<TextBox*>("TextNotation")->setText(notation);
    QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
    test::menue(o, "MenüTestsNotationInZwischenablage");
    QCOMPARE(QGuiApplication::clipboard()->text(), notation);
    QVERIFY(ui.boxen.isEmpty());
  }

  // Two dialogs, then the library; a cancel in either ends the entry
  // silently, a failure of the library is told under the error title.
  void figurenfeldstatistik_data() {
    QTest::addColumn<QList<std::optional<QString>>>("dialoge");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<QStringList>("aufrufe");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("titel");
    using D = QList<std::optional<QString>>;
    const QString aufruf = "DLL_Fenograph(\"/q/a.epd\",\"/z/b.dat\")";
    QTest::newRow("erste abgebrochen") << D{} << 0 << QStringList{} << ""
                                       << "";
    QTest::newRow("zweite abgebrochen") << D{"/q/a.epd"} << 0 << QStringList{} << ""
                                        << "";
    QTest::newRow("erstellt") << D{"/q/a.epd", "/z/b.dat"} << 0 << QStringList{aufruf}
                              << Sprache::MsgFenographOk << Sprache::ProgTitel;
    QTest::newRow("fehlgeschlagen") << D{"/q/a.epd", "/z/b.dat"} << -3 << QStringList{aufruf}
                                    << Sprache::MsgFehlerFenograph << Sprache::FehlerTitel;
  }
  void figurenfeldstatistik() {
    QFETCH(QList<std::optional<QString>>, dialoge);
    QFETCH(int, ergebnis);
    QFETCH(QStringList, aufrufe);
    QFETCH(QString, text);
    QFETCH(QString, titel);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    ui.dialogAntworten = dialoge;
    test::Standin_Antwort("DLL_Fenograph", ergebnis);
    test::menue(o, "MenüTestsFENFigurenfeldstatistik");
    QCOMPARE(test::aufrufeVon("DLL_Fenograph"), aufrufe);
    QCOMPARE(ui.dialoge.size(), std::min<qsizetype>(dialoge.size() + 1, 2));
    const DateiAnfrage& oeffnen = ui.dialoge[0].anfrage;
    QVERIFY(!ui.dialoge[0].speichern);
    QCOMPARE(oeffnen.dateiname, QStringLiteral("*.epd; *.fen"));
    QCOMPARE(oeffnen.filter, Sprache::FilterFEN);
    QCOMPARE(oeffnen.titel, Sprache::TitelFENWahl);
    QCOMPARE(oeffnen.flags, 4096);
    if (ui.dialoge.size() > 1) {
      const DateiAnfrage& speichern = ui.dialoge[1].anfrage;
      QVERIFY(ui.dialoge[1].speichern);
      QCOMPARE(speichern.dateiname, QStringLiteral("*.dat"));
      QCOMPARE(speichern.filter, Sprache::FilterDat);
      QCOMPARE(speichern.titel, Sprache::TitelStatistikSpeichern);
      QCOMPARE(speichern.flags, 6);
    }
    if (text.isEmpty()) {
      QVERIFY(ui.boxen.isEmpty());
      return;
    }
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, text);
    QCOMPARE(ui.boxen[0].stil, MsgStil::Information);
    QCOMPARE(ui.boxen[0].titel, titel);
  }

  // The three analyses with a fixed criterion start only in tablebase mode
  // outside setup and painting, through the panel's start; the criterion
  // changes only when a run has really started with it. A second entry
  // while one runs only asks whether to stop it.
  void analyseMitFestemKriterium_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("lage");
    QTest::addColumn<QStringList>("aufrufe");
    QTest::addColumn<QStringList>("boxen");
    QTest::addColumn<int>("kriterium");
    QTest::addColumn<bool>("laeuft");
    QTest::addColumn<int>("beeps");
    const QStringList start = {"DLL_TBAnaSetPos(11,1)", "DLL_TBAnaStart()"};
    QTest::newRow("Zugzwang") << "MenüTestsZugzwangAlle"
                              << "" << start << QStringList{} << 11 << true << 0;
    QTest::newRow("Funktion") << "MenüTestsFunktionEGTB"
                              << "" << QStringList{"DLL_TBAnaSetPos(99,1)", "DLL_TBAnaStart()"}
                              << QStringList{} << 99 << true << 0;
    QTest::newRow("Zuggenerator") << "MenüTestsZuggenEGTB"
                                  << "" << QStringList{"DLL_TBAnaSetPos(98,1)", "DLL_TBAnaStart()"}
                                  << QStringList{} << 98 << true << 0;
    QTest::newRow("ohne Tablebase-Modus")
        << "MenüTestsZugzwangAlle"
        << "Spiel" << QStringList{} << QStringList{} << 10 << false << 1;
    QTest::newRow("Stellungseingabe")
        << "MenüTestsFunktionEGTB"
        << "bEditModus" << QStringList{} << QStringList{} << 10 << false << 1;
    QTest::newRow("Malen") << "MenüTestsZuggenEGTB"
                           << "bZeichenModus" << QStringList{} << QStringList{} << 10 << false << 1;
    QTest::newRow("Start abgelehnt")
        << "MenüTestsZugzwangAlle"
        << "abgelehnt" << start << QStringList{Sprache::MsgFehlerTBAnaStart} << 10 << false << 0;
    QTest::newRow("läuft, weiter")
        << "MenüTestsFunktionEGTB"
        << "läuft" << start << QStringList{Sprache::MsgTBAnaStoppen} << 11 << true << 0;
    QTest::newRow("läuft, stoppen") << "MenüTestsZuggenEGTB"
                                    << "läuft, stoppen" << (start + QStringList{"DLL_TBAnaStopp()"})
                                    << QStringList{Sprache::MsgTBAnaStoppen} << 11 << true << 0;
  }
  void analyseMitFestemKriterium() {
    QFETCH(QString, eintrag);
    QFETCH(QString, lage);
    QFETCH(QStringList, aufrufe);
    QFETCH(QStringList, boxen);
    QFETCH(int, kriterium);
    QFETCH(bool, laeuft);
    QFETCH(int, beeps);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    if (lage != "Spiel") {
      // King and queen against king, White to move.
      GUIStellung stellung{};
      stellung[4] = 6, stellung[60] = -6, stellung[3] = 5, stellung[EngineComm::GS::AmZug] = 1;
      test::Standin_StellungSetzen(stellung.data());
      o->ButtonBrettTB_Click();
      QVERIFY(o->bTBModus != Falsch);
    }
    o->bEditModus = AlsBoolean(lage == "bEditModus");
    o->bZeichenModus = AlsBoolean(lage == "bZeichenModus");
    if (lage == "abgelehnt") test::Standin_Antwort("DLL_TBAnaStart", -1);
    if (lage.startsWith("läuft")) {
      test::menue(o, "MenüTestsZugzwangAlle");
      QVERIFY(o->bTBAnaLaeuft != Falsch);
      ui.boxAntworten = {lage.endsWith("stoppen") ? MsgAntwort::Yes : MsgAntwort::No};
    }
    test::menue(o, eintrag.toUtf8().constData());
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_TBAnaSetPos", "DLL_TBAnaStart", "DLL_TBAnaStopp"}),
             aufrufe);
    QCOMPARE(boxTexte(ui), boxen);
    QCOMPARE(o->tbAnalyse().Kriterium(), kriterium);
    QCOMPARE(o->bTBAnaLaeuft != Falsch, laeuft);
    QCOMPARE(ui.beeps, beeps);
    o->bEditModus = o->bZeichenModus = Falsch;
  }

  // The MD5 entries ask for their paths and hand the library nothing when
  // a box is cancelled or left empty.
  void md5Eingaben_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QList<std::optional<QString>>>("eingaben");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("aufrufe");
    QTest::addColumn<QStringList>("boxen");
    using E = QList<std::optional<QString>>;
    const QString kollektor = "MenüTestsMD5Kollektor", summe = "MenüTestsMD5Dateisumme";
    const QStringList beide = {Sprache::TxtDatei1Quelle, Sprache::TxtDatei2Ziel};
    QTest::newRow("Kollektor abgebrochen")
        << kollektor << E{} << QStringList{Sprache::TxtDatei1Quelle} << QStringList{}
        << QStringList{};
    QTest::newRow("Kollektor Ziel abgebrochen")
        << kollektor << E{"/q/liste.txt"} << beide << QStringList{} << QStringList{};
    QTest::newRow("Kollektor leer") << kollektor << E{"  "} << QStringList{Sprache::TxtDatei1Quelle}
                                    << QStringList{} << QStringList{};
    QTest::newRow("Kollektor Ziel leer")
        << kollektor << E{"/q/liste.txt", ""} << beide << QStringList{} << QStringList{};
    QTest::newRow("Kollektor") << kollektor << E{"/q/liste.txt", "/z/liste.md5"} << beide
                               << QStringList{"DLL_MD5Kollektor(\"/q/liste.txt\",\"/z/liste.md5\")"}
                               << QStringList{"-4"};
    QTest::newRow("Summe abgebrochen")
        << summe << E{} << QStringList{Sprache::TxtDateinamePfad} << QStringList{} << QStringList{};
    QTest::newRow("Summe leer") << summe << E{""} << QStringList{Sprache::TxtDateinamePfad}
                                << QStringList{} << QStringList{};
    QTest::newRow("Summe") << summe << E{"/q/kqk.nbw"} << QStringList{Sprache::TxtDateinamePfad}
                           << QStringList{"DLL_MD5Dateisumme(\"/q/kqk.nbw\")"}
                           << QStringList{"0123456789abcdef0123456789abcdef"};
  }
  void md5Eingaben() {
    QFETCH(QString, eintrag);
    QFETCH(QList<std::optional<QString>>, eingaben);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, aufrufe);
    QFETCH(QStringList, boxen);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    ui.eingabeAntworten = eingaben;
    test::Standin_Antwort("DLL_MD5Kollektor", -4);
    test::Standin_TextSetzen("DLL_MD5Dateisumme", "0123456789abcdef0123456789abcdef");
    test::menue(o, eintrag.toUtf8().constData());
    QStringList gefragt;
    for (const auto& e : ui.eingaben) {
      gefragt << e.prompt;
      QCOMPARE(e.titel, Sprache::ProgTitel);
      QVERIFY(e.vorgabe.isEmpty());
    }
    QCOMPARE(gefragt, prompts);
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_MD5Kollektor", "DLL_MD5Dateisumme"}), aufrufe);
    QCOMPARE(boxTexte(ui), boxen);
    for (const auto& b : ui.boxen) {
      QCOMPARE(b.stil, MsgStil::OkOnly);
      QCOMPARE(b.titel, Sprache::ProgTitel);
    }
  }

  // The report's eight lines with the values the library gives, the index
  // with all its 64 bits.
  void probeReport_data() {
    QTest::addColumn<QList<int>>("werte");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<int>("wert");
    QTest::addColumn<QString>("text");
    QTest::newRow("über 2^32") << QList<int>{6, 0, 0, -343, 0, 20} << (Q_INT64_C(1) << 40) + 5
                               << -17 << bericht(6, 0, 0, 0, 20, -343, "1099511627781", -17);
    QTest::newRow("kleinster Index")
        << QList<int>{0, 0, 0, 5, 0, 127} << std::numeric_limits<qint64>::min() << 0
        << bericht(0, 0, 0, 0, 127, 5, "-9223372036854775808", 0);
    QTest::newRow("Vorgaben") << QList<int>{} << qint64{-1} << 32767
                              << bericht(0, 0, 1, 1, 127, 0, "-1", 32767);
  }
  void probeReport() {
    QFETCH(QList<int>, werte);
    QFETCH(qint64, index);
    QFETCH(int, wert);
    QFETCH(QString, text);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    const char* namen[] = {"Metrik",  "NurKoenige",       "Abgebrochen",
                           "Tabelle", "NichtRegistriert", "EPFeld"};
    for (int i = 0; i < werte.size(); ++i)
      test::Standin_Antwort(QByteArray("DLL_TBProbeReport.") + namen[i], werte[i]);
    test::Standin_Antwort64("DLL_TBProbeReport.Index", index);
    test::Standin_Antwort("DLL_TBProbeReport", wert);
    test::menue(o, "MenüTestsEGTBProbeReport");
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, text);
    QCOMPARE(ui.boxen[0].stil, MsgStil::Information);
    QCOMPARE(ui.boxen[0].titel, Sprache::ProgTitel);
  }

  // ---- The real library

  // A search fills the table, so the same search again takes a fraction of
  // the nodes; once the entry has cleared the table it takes about as many
  // as the first (the move ordering the searches learnt stays).
  void echtHashtabelleGeleert() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    const qint64 erste = suchen(6);
    QVERIFY(erste > 1000);
    const auto zahlen = [erste](qint64 n) { return QStringLiteral("%1 / %2").arg(erste).arg(n); };
    const qint64 zweite = suchen(6);
    QVERIFY2(zweite < erste / 10, qPrintable(zahlen(zweite)));
    o->bTBModus = Wahr;
    test::menue(o, "MenüTestsHashtabellenLeeren");
    o->bTBModus = Falsch;
    QCOMPARE(ui.beeps, 1);
    const qint64 dritte = suchen(6);
    QVERIFY2(dritte < erste / 10, qPrintable(zahlen(dritte)));
    test::menue(o, "MenüTestsHashtabellenLeeren");
    const qint64 vierte = suchen(6);
    QVERIFY2(vierte > erste / 2, qPrintable(zahlen(vierte)));
    QVERIFY(ui.boxen.isEmpty());
  }

  // The engine's own timing tests, rounds of 5 x 200,000 evaluations and
  // of 5 x 50,000 move generations: the rate in Hz under the test's title,
  // at once, whatever the clock's second. At least one round ran within
  // the time the entry took, so the rate is at least that round's work over
  // that time (the figure itself is checked against the work in the
  // engine's tests).
  void echtGeschwindigkeit_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<qint64>("anzahl");
    QTest::newRow("Bewertung") << "MenüTestsSpeedEval" << Sprache::TitelSpeedEval
                               << qint64{1000000};
    QTest::newRow("Zuggenerator") << "MenüTestsSpeedMovegen" << Sprache::TitelSpeedMovegen
                                  << qint64{250000};
  }
  void echtGeschwindigkeit() {
    QFETCH(QString, eintrag);
    QFETCH(QString, titel);
    QFETCH(qint64, anzahl);
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    QElapsedTimer uhr;
    uhr.start();
    test::menue(o, eintrag.toUtf8().constData());
    const double sekunden = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
    QCOMPARE(ui.boxen.size(), 1);
    const QRegularExpressionMatch m =
        QRegularExpression("^([1-9][0-9]*) Hz$").match(ui.boxen[0].text);
    QVERIFY2(m.hasMatch(), qPrintable(ui.boxen[0].text));
    QVERIFY2(static_cast<double>(m.captured(1).toLongLong() + 1) >=
                 static_cast<double>(anzahl) / sekunden,
             qPrintable(QStringLiteral("%1 in %2 s").arg(ui.boxen[0].text).arg(sekunden)));
    QCOMPARE(ui.boxen[0].titel, titel);
    QCOMPARE(ui.boxen[0].stil, MsgStil::OkOnly);
  }

  // The bitboard tests show their rate alone.
  void echtBitboardTests() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    test::menue(o, "MenüTestsLKGeschwindigkeit");
    test::menue(o, "MenüTestsZLGeschwindigkeit");
    QCOMPARE(ui.boxen.size(), 2);
    for (const auto& b : ui.boxen) {
      QVERIFY2(QRegularExpression("^[1-9][0-9]*$").match(b.text).hasMatch(), qPrintable(b.text));
      QCOMPARE(b.titel, Sprache::ProgTitel);
      QCOMPARE(b.stil, MsgStil::OkOnly);
    }
  }

  // The three analyses run on the real panel to their end, which the
  // window's timer sees and reports like any run that is no special
  // database or matrix.
  void echtAnalyseMitFestemKriterium_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<int>("kriterium");
    QTest::newRow("Zugzwang") << "MenüTestsZugzwangAlle" << 11;
    QTest::newRow("Funktion") << "MenüTestsFunktionEGTB" << 99;
    QTest::newRow("Zuggenerator") << "MenüTestsZuggenEGTB" << 98;
  }
  void echtAnalyseMitFestemKriterium() {
    QFETCH(QString, eintrag);
    QFETCH(int, kriterium);
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    if (!EngineComm::vorhanden("DLL_TBAnaStart") || QString(GALDRIK_TB_DTM_DIR).isEmpty() ||
        !QDir(GALDRIK_TB_DTM_DIR).exists())
      QSKIP("no tablebase analysis or no DTM tables in this build");
    Oberflaeche* o = test::starten({{"EGTB/OptEGTBPfad1(0)", QStringLiteral(GALDRIK_TB_DTM_DIR)},
                                    {"EGTB/OptEGTBAutoZug", "0"},
                                    {"EGTB/OptEGTBStatAuto", "0"}});
    QVERIFY(o);
    QVERIFY(EngineComm::DLL_FENInput("4k3/8/8/8/8/8/8/3QK3 w - - 0 1") > 0);
    EngineComm::DLL_PositionFix(1);
    EngineComm::DLL_StellungGet(o->tStellungKopie.data());
    o->ButtonBrettTB_Click();
    QVERIFY(o->bTBModus != Falsch);
    test::menue(o, eintrag.toUtf8().constData());
    QVERIFY(o->bTBAnaLaeuft != Falsch);
    QCOMPARE(o->tbAnalyse().Kriterium(), kriterium);
    QVERIFY(!o->findChild<QMenu*>("MenüTests")->menuAction()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBAnaLaeuft == Falsch, 60000);
    QCOMPARE(boxTexte(ui), QStringList{Sprache::MsgTBAnaFertig});
    QVERIFY(o->findChild<QMenu*>("MenüTests")->menuAction()->isEnabled());
    QCOMPARE(o->tbAnalyse().Kriterium(), kriterium);
  }

  // The report of the real probe: bare kings, too many men, a table that
  // is not there, and a six-man table registered from an empty file, whose
  // index lies above 2^32 (the worked index of the index scheme) and whose
  // read gives no value.
  void echtProbeReport_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("text");
    QTest::newRow("nur Könige") << "4k3/8/8/8/8/8/8/4K3 w - - 0 1"
                                << bericht(0, 1, 0, 1, 127, 0, "-1", 0);
    QTest::newRow("zu viele Steine") << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
                                     << bericht(0, 0, 1, 1, 127, 0, "-1", 32767);
    QTest::newRow("sechs Steine über 2^32") << "4q3/8/5k2/1N6/8/2K5/B7/7Q b - - 0 1"
                                            << bericht(0, 0, 0, 0, 127, 343, "4442076516", 32767);
    QTest::newRow("Seite fehlt") << "4q3/8/5k2/1N6/8/2K5/B7/7Q w - - 0 1"
                                 << bericht(0, 0, 0, 1, 127, 343, "-1", 32767);
  }
  void echtProbeReport() {
    QFETCH(QString, fen);
    QFETCH(QString, text);
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    if (!EngineComm::vorhanden("DLL_TBProbeReport")) QSKIP("no tablebase access in this build");
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    QTemporaryDir ordner;
    // Extent 0 of the split side at its size of 2^31 bytes, all holes.
    for (const char* name : {"kqbnkq.nbb", "kqbnkq.0.nbb"}) {
      QFile datei(ordner.filePath(QString::fromLatin1(name)));
      QVERIFY(datei.open(QIODevice::WriteOnly));
      QVERIFY(datei.resize(qint64{1} << 31));
    }
    QVERIFY(EngineComm::DLL_TBInit(ordner.path(), 0) > 0);
    QVERIFY(EngineComm::DLL_FENInput(fen) > 0);
    test::menue(o, "MenüTestsEGTBProbeReport");
    QCOMPARE(boxTexte(ui), QStringList{text});
    QCOMPARE(ui.boxen[0].stil, MsgStil::Information);
    QCOMPARE(ui.boxen[0].titel, Sprache::ProgTitel);
  }

  // A table of the DTM set: its value and a real index.
  void echtProbeReportMitTabelle() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    if (!EngineComm::vorhanden("DLL_TBProbeReport") || QString(GALDRIK_TB_DTM_DIR).isEmpty() ||
        !QDir(GALDRIK_TB_DTM_DIR).exists())
      QSKIP("no tablebase access or no DTM tables in this build");
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    QVERIFY(EngineComm::DLL_TBInit(GALDRIK_TB_DTM_DIR, 0) > 0);
    // White mates in one: Qa7-g7 or Qa7-h7.
    QVERIFY(EngineComm::DLL_FENInput("7k/Q7/5K2/8/8/8/8/8 w - - 0 1") > 0);
    test::menue(o, "MenüTestsEGTBProbeReport");
    QCOMPARE(ui.boxen.size(), 1);
    const QStringList zeilen = ui.boxen[0].text.split('\n');
    QCOMPARE(zeilen.size(), 9);
    const QStringList erwartet = bericht(0, 0, 0, 0, 127, 5, "?", 32766).split('\n');
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8}) QCOMPARE(zeilen[i], erwartet[i]);
    QVERIFY(QRegularExpression("^EGTB index: [0-9]+$").match(zeilen[6]).hasMatch());
  }

  // The digest of a file as an independent MD5 gives it; an empty box for
  // a file that cannot be read.
  void echtMD5Dateisumme() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("daten.bin"));
    QByteArray inhalt;
    for (int i = 0; i < 100000; ++i) inhalt.append(static_cast<char>(i * 7 % 251));
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
    datei.close();
    ui.eingabeAntworten = {pfad, ordner.filePath(QStringLiteral("fehlt.bin"))};
    test::menue(o, "MenüTestsMD5Dateisumme");
    test::menue(o, "MenüTestsMD5Dateisumme");
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Md5).toHex());
    QCOMPARE(boxTexte(ui), (QStringList{md5, QString()}));
  }

  // The library's codes: a list that cannot be read, a digest that is not
  // 32 characters long.
  void echtMD5Kollektor() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    QTemporaryDir ordner;
    const QString liste = ordner.filePath(QStringLiteral("liste.txt"));
    QFile datei(liste);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("0123456789abcdef  kqk.nbw\n");
    datei.close();
    const QString ziel = ordner.filePath(QStringLiteral("liste.md5"));
    ui.eingabeAntworten = {ordner.filePath(QStringLiteral("fehlt.txt")), ziel, liste, ziel};
    test::menue(o, "MenüTestsMD5Kollektor");
    test::menue(o, "MenüTestsMD5Kollektor");
    QCOMPARE(boxTexte(ui), (QStringList{"-1", "-3"}));
  }

  // A FEN list's statistics written where the user chose; a list that
  // cannot be read is told under the error title.
  void echtFigurenfeldstatistik() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    QTemporaryDir ordner;
    const QString liste = ordner.filePath(QStringLiteral("stellungen.fen"));
    QFile datei(liste);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\n"
        "8/8/4k3/8/8/3QK3/8/8 w - - 0 1\n");
    datei.close();
    const QString ziel = ordner.filePath(QStringLiteral("statistik.dat"));
    ui.dialogAntworten = {liste, ziel, ordner.filePath(QStringLiteral("fehlt.fen")),
                          ordner.filePath(QStringLiteral("nichts.dat"))};
    test::menue(o, "MenüTestsFENFigurenfeldstatistik");
    test::menue(o, "MenüTestsFENFigurenfeldstatistik");
    QCOMPARE(boxTexte(ui), (QStringList{Sprache::MsgFenographOk, Sprache::MsgFehlerFenograph}));
    QCOMPARE(ui.boxen[1].titel, Sprache::FehlerTitel);
    QCOMPARE(ui.boxen[1].stil, MsgStil::Information);
    QVERIFY(QFileInfo(ziel).size() > 0);
    QVERIFY(!QFileInfo::exists(ordner.filePath(QStringLiteral("nichts.dat"))));
  }
};

GALDRIK_GUI_TEST_MAIN(TestsMenueTest)
#include "testsmenue_test.moc"
