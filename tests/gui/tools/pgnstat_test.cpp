// The PGN statistics window: a path too short, the engine's report or its
// failure, the two file dialogs, a log file never emptied, the runs refused
// while the main window holds the engine's game; against the stand-in and
// then on a real PGN file with the library, with screenshots in both
// languages.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/textbox.h"
#include "tools/pgnstat.h"

using namespace galdrik;

namespace {

template <typename T>
T* teil(QWidget* fenster, const char* name) {
  return fenster->findChild<T*>(QString::fromUtf8(name));
}

QString ergebnis(PGNStat* w) { return teil<TextBox>(w, "PStatTextResultat")->text(); }

void setzen(PGNStat* w, const char* name, const QString& text) {
  teil<QLineEdit>(w, name)->setText(text);
}

void starten(PGNStat* w) { teil<QPushButton>(w, "PStatCmdStarten")->click(); }

const QString kFehler = QStringLiteral("Fehler beim Erstellen der Statistik!");

QString ausgabe(const char* name) {
  return QStringLiteral(GALDRIK_TEST_OUTPUT "/pgnstat-%1.png").arg(QLatin1String(name));
}

}  // namespace

class PGNStatTest : public QObject {
  Q_OBJECT

  Oberflaeche* o_ = nullptr;
  PGNStat* w_ = nullptr;
  QTemporaryDir ordner_;

  void oeffnen() {
    o_ = test::starten();
    QVERIFY(o_);
    test::menue(o_, "MenüTestsPGNStatistik");
    w_ = PGNStat::instanz();
    QVERIFY(w_);
    test::Standin_Zuruecksetzen();
  }

 private slots:
  void init() { test::standinLaden(GALDRIK_STANDIN_PATH); }

  void cleanup() {
    delete PGNStat::instanz();
    test::beenden();
  }

  // Shorter than two characters: the failure, and no box changed.
  void kurzerPfad_data() {
    QTest::addColumn<QString>("pfad");
    QTest::newRow("empty") << "";
    QTest::newRow("one character") << "x";
  }

  void kurzerPfad() {
    QFETCH(QString, pfad);
    oeffnen();
    test::RecordingUi ui;
    teil<TextBox>(w_, "PStatTextResultat")->setText("alt");
    setzen(w_, "PStatTextDatei", pfad);
    starten(w_);
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, kFehler);
    QCOMPARE(ui.boxen[0].stil, MsgStil::Exclamation);
    QCOMPARE(ui.boxen[0].titel, QStringLiteral("Galdrik - Fehler"));
    QCOMPARE(ergebnis(w_), QStringLiteral("alt"));
    QVERIFY(test::aufrufeVon("DLL_PGNStatistikErstellen").isEmpty());
  }

  // The report with CR LF; a failing engine leaves the wait text. Both
  // texts stay German in English.
  void bericht() {
    oeffnen();
    test::RecordingUi ui;
    Sprache::SpracheEnglisch();
    setzen(w_, "PStatTextDatei", "/p/partien.pgn");
    setzen(w_, "PStatTextLog", "/p/log.log");
    starten(w_);
    QCOMPARE(test::aufrufeVon("DLL_PGNStatistikErstellen"),
             QStringList{"DLL_PGNStatistikErstellen(\"/p/partien.pgn\",\"\")"});
    QCOMPARE(ergebnis(w_), QStringLiteral("Anzahl Partien: 1\r\n"));
    QVERIFY(ui.boxen.isEmpty());

    test::Standin_Antwort("DLL_PGNStatistikErstellen", -10);
    starten(w_);
    QCOMPARE(ergebnis(w_), QStringLiteral("bitte warten..."));
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, kFehler);
    QCOMPARE(ui.boxen[0].titel, QStringLiteral("Galdrik - error"));
  }

  // The log box's double-click ticks the box whatever the dialog does; the
  // engine gets a log only when it names no file that is there already,
  // which it would empty.
  void logdatei() {
    oeffnen();
    test::RecordingUi ui;
    auto* haken = teil<QCheckBox>(w_, "PStatChkLog");
    QTest::mouseDClick(teil<QLineEdit>(w_, "PStatTextLog"), Qt::LeftButton);
    QVERIFY(haken->isChecked());
    QCOMPARE(teil<QLineEdit>(w_, "PStatTextLog")->text(), QString());
    QCOMPARE(ui.dialoge.size(), 1);
    QVERIFY(ui.dialoge[0].speichern);
    QCOMPARE(ui.dialoge[0].anfrage.dateiname, QStringLiteral("*.log"));
    QCOMPARE(ui.dialoge[0].anfrage.filter, QStringLiteral("*.log"));
    QCOMPARE(ui.dialoge[0].anfrage.titel, QStringLiteral("*.log"));
    QCOMPARE(ui.dialoge[0].anfrage.flags, 6);

    const QString neu = ordner_.filePath("neu.log");
    ui.dialogAntworten << neu;
    QTest::mouseDClick(teil<QLineEdit>(w_, "PStatTextLog"), Qt::LeftButton);
    QCOMPARE(teil<QLineEdit>(w_, "PStatTextLog")->text(), neu);
    setzen(w_, "PStatTextDatei", "/p/partien.pgn");
    starten(w_);
    const QString alt = ordner_.filePath("alt.log");
    QFile datei(alt);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("behalten\n");
    datei.close();
    setzen(w_, "PStatTextLog", alt);
    starten(w_);
    haken->setChecked(false);
    setzen(w_, "PStatTextLog", neu);
    starten(w_);
    QCOMPARE(test::aufrufeVon("DLL_PGNStatistikErstellen"),
             QStringList({"DLL_PGNStatistikErstellen(\"/p/partien.pgn\",\"" + neu + "\")",
                          "DLL_PGNStatistikErstellen(\"/p/partien.pgn\",\"\")",
                          "DLL_PGNStatistikErstellen(\"/p/partien.pgn\",\"\")"}));
  }

  void quelldatei() {
    oeffnen();
    test::RecordingUi ui;
    setzen(w_, "PStatTextDatei", "alt.pgn");
    QTest::mouseDClick(teil<QLineEdit>(w_, "PStatTextDatei"), Qt::LeftButton);
    QCOMPARE(teil<QLineEdit>(w_, "PStatTextDatei")->text(), QStringLiteral("alt.pgn"));
    const DateiAnfrage& a = ui.dialoge.value(0).anfrage;
    QVERIFY(!ui.dialoge[0].speichern);
    QCOMPARE(a.dateiname, QStringLiteral("*.pgn"));
    QCOMPARE(a.filter, QStringLiteral("Portable Game Notation (*.pgn)|*.pgn"));
    QCOMPARE(a.titel, QStringLiteral("Galdrik - PGN-Datei öffnen"));
    QCOMPARE(a.flags, 4096);
    ui.dialogAntworten << ordner_.filePath("x.pgn");
    QTest::mouseDClick(teil<QLineEdit>(w_, "PStatTextDatei"), Qt::LeftButton);
    QCOMPARE(teil<QLineEdit>(w_, "PStatTextDatei")->text(), ordner_.filePath("x.pgn"));
  }

  // The engine replaces its game with the file's: not while a job, the
  // setup, the browser or tablebase mode holds it.
  void hauptfensterBelegt() {
    oeffnen();
    test::RecordingUi ui;
    setzen(w_, "PStatTextDatei", "/p/partien.pgn");
    o_->bPGNModus = Wahr;
    starten(w_);
    o_->bPGNModus = Falsch;
    o_->bSucheLaeuft = Wahr;
    starten(w_);
    o_->bSucheLaeuft = Falsch;
    QCOMPARE(ui.beeps, 2);
    QVERIFY(test::aufrufeVon("DLL_PGNStatistikErstellen").isEmpty());
  }

  // A real PGN file: the library's report, the game it leaves loaded shown
  // on the board, an engine failure, and a log file kept as it was.
  void echteBibliothek() {
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    o_ = test::starten();
    QVERIFY(o_);
    o_->show();
    test::RecordingUi ui;
    test::menue(o_, "MenüTestsPGNStatistik");
    w_ = PGNStat::instanz();
    const QString pgn = QStringLiteral(GALDRIK_TEST_DATA "/pgn/drei_partien.pgn");
    setzen(w_, "PStatTextDatei", pgn);
    const QString log = ordner_.filePath("vorhanden.log");
    QFile datei(log);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("behalten\n");
    datei.close();
    teil<QCheckBox>(w_, "PStatChkLog")->setChecked(true);
    setzen(w_, "PStatTextLog", log);
    starten(w_);
    QVERIFY2(ui.boxen.isEmpty(), qPrintable(ui.boxen.value(0).text));
    const QString text = ergebnis(w_);
    QVERIFY2(text.startsWith(QStringLiteral("Anzahl Partien: 3\r\n\r\nPartielänge:\r\n")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Anzahl Schlagzüge pro Partie:")));
    QVERIFY(!text.contains(QRegularExpression("[^\r]\n")));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), QByteArray("behalten\n"));
    datei.close();
    // The board shows the position of the game the engine holds now.
    std::array<int32_t, 72> engine{};
    EngineComm::DLL_StellungGet(engine.data());
    QCOMPARE(o_->tStellungKopie, engine);
    QVERIFY(w_->grab().save(ausgabe("de")));

    setzen(w_, "PStatTextDatei", ordner_.filePath("fehlt.pgn"));
    starten(w_);
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, kFehler);
    QCOMPARE(ergebnis(w_), QStringLiteral("bitte warten..."));

    // In English the window keeps its design texts.
    delete w_;
    Sprache::SpracheEnglisch();
    test::menue(o_, "MenüTestsPGNStatistik");
    w_ = PGNStat::instanz();
    QCOMPARE(w_->windowTitle(), QStringLiteral("Galdrik - Partien statistisch untersuchen"));
    setzen(w_, "PStatTextDatei", pgn);
    starten(w_);
    QVERIFY(w_->grab().save(ausgabe("en")));
  }
};

GALDRIK_GUI_TEST_MAIN(PGNStatTest)
#include "pgnstat_test.moc"
