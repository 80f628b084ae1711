// The EPD test windows: the result text byte for byte, the log's bytes, the
// seconds fields, a test followed from start to end or to its stop against
// the recording stand-in (with the main window held as during a search),
// failed loads, records shown on the board, the captions, and one run of a
// three-record suite with the real library.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include "captions/epdtest_beschriftung.h"
#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/farbe.h"
#include "shell/controls/textbox.h"
#include "shell/dateischreiben.h"
#include "shell/engineglobal.h"
#include "shell/panels/brettansicht.h"
#include "shell/sprache.h"
#include "tools/epdtest.h"
#include "tools/epdtestres.h"

using namespace galdrik;

namespace {

const QString kKopf = QStringLiteral(
    "         1     2     3     4     5     6     7     8     9    10\r\n"
    "   \u2021============================================================\r\n");

QString ausgabe(const char* name) {
  return QStringLiteral(GALDRIK_TEST_OUTPUT "/epdtest-%1.png").arg(QString::fromLatin1(name));
}

template <typename T>
T* teil(QWidget* fenster, const char* name) {
  return fenster->findChild<T*>(QString::fromUtf8(name));
}

QString text(QWidget* fenster, const char* name) { return teil<QLineEdit>(fenster, name)->text(); }

QString ergebnisText(EPDTestRes* r) { return teil<TextBox>(r, "EPDOutput")->text(); }

bool menuesOffen(Oberflaeche* o) {
  return o->findChild<QMenu*>(QStringLiteral("MenüTests"))->menuAction()->isEnabled() &&
         o->findChild<QMenu*>(QStringLiteral("MenüPartie"))->menuAction()->isEnabled();
}

// The stand-in holds a suite of n records "record i".
void suiteSkripten(int n) {
  test::Standin_Antwort("DLL_EPDLaden", n);
  for (int i = 0; i < n; ++i) {
    const QByteArray schluessel = QStringLiteral("DLL_EPDString(%1)").arg(i).toLatin1();
    const QByteArray zeile = QStringLiteral("record %1\n").arg(i).toLatin1();
    test::Standin_TextSetzen(schluessel.constData(), zeile.constData());
  }
}

void ergebnisseSkripten(const QList<int>& ergebnisse, int geloest, int zeit) {
  for (int i = 0; i < ergebnisse.size(); ++i)
    test::Standin_Antwort(QStringLiteral("DLL_EPDTestInfo(%1)").arg(i).toLatin1().constData(),
                          ergebnisse[i]);
  test::Standin_Antwort("DLL_EPDTestStatistik.bearbeitet", static_cast<int32_t>(ergebnisse.size()));
  test::Standin_Antwort("DLL_EPDTestStatistik.geloest", geloest);
  test::Standin_Antwort("DLL_EPDTestStatistik.zeit", zeit);
}

// The main window on the stand-in with the test window open and a suite of
// n records loaded from `pfad`.
Oberflaeche* mitSuite(test::RecordingUi& ui, int n, const QString& pfad) {
  test::standinLaden(GALDRIK_STANDIN_PATH);
  Oberflaeche* o = test::starten();
  if (!o) return nullptr;
  test::menue(o, "MenüTestsEPD");
  suiteSkripten(n);
  ui.dialogAntworten.append(pfad);
  teil<QPushButton>(EPDTest::instanz(), "ButtonOpen")->click();
  return o;
}

// The worked example's twelve results, solved 7 in 128 seconds.
const QList<int> kBeispiel = {3, -1, 0, 17, -2, 60, 2, -3, 1, 45, 12, -1};

}  // namespace

class EPDTestFensterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::standinLaden(GALDRIK_STANDIN_PATH); }

  void cleanup() {
    delete EPDTestRes::instanz();
    delete EPDTest::instanz();
    EPDTest::sEPDDatei.clear();
    EPDTest::iPositionen = 0;
    EngineGlobal::EPDTestMarkieren(false);
    test::beenden();
  }

  void ergebnistext_data() {
    QTest::addColumn<bool>("englisch");
    QTest::addColumn<QList<int>>("ergebnisse");
    QTest::addColumn<QString>("erwartet");
    const QString de = QStringLiteral("C:\\Suites\\test.epd\r\n10 bis 60 sec pro Position\r\n\r\n");
    const QString en = QStringLiteral("C:\\Suites\\test.epd\r\n10 to 60 sec per position\r\n\r\n");
    QTest::newRow("worked example")
        << false << kBeispiel
        << de + kKopf +
               QStringLiteral(
                   "  0\u00A6     3  -no-     0    17  -!!-    60     2  -\?\?-     1    45\r\n"
                   "  1\u00A6    12  -no-");
    QTest::newRow("English, none done") << true << QList<int>{} << en + kKopf;
    QTest::newRow("none done") << false << QList<int>{} << de + kKopf;
    QTest::newRow("ten") << false << QList<int>(10, 5)
                         << de + kKopf + QStringLiteral("  0\u00A6") +
                                QStringLiteral("     5").repeated(10) + QStringLiteral("\r\n");
    QTest::newRow("eleven") << false << QList<int>(11, -1)
                            << de + kKopf + QStringLiteral("  0\u00A6") +
                                   QStringLiteral("  -no-").repeated(10) +
                                   QStringLiteral("\r\n  1\u00A6  -no-");
  }

  void ergebnistext() {
    QFETCH(bool, englisch);
    QFETCH(QList<int>, ergebnisse);
    QFETCH(QString, erwartet);
    englisch ? Sprache::SpracheEnglisch() : Sprache::SpracheDeutsch();
    const QString t = EPDTestRes::ErgebnisText(QStringLiteral("C:\\Suites\\test.epd"), 10, 60,
                                               static_cast<int32_t>(ergebnisse.size()),
                                               [&](int32_t i) { return ergebnisse[i]; });
    QCOMPARE(t, erwartet);
  }

  // Beyond the grid's widths the text grows instead of failing.
  void ergebnistextUeberBreite() {
    Sprache::SpracheDeutsch();
    const QString t = EPDTestRes::ErgebnisText(QStringLiteral("x"), 1, 1, 100001,
                                               [](int32_t i) { return i == 100000 ? 123456 : -3; });
    QVERIFY(t.endsWith(QStringLiteral("10000\u00A6  123456")));
  }

  // The log is UTF-8 with LF, as every file the program writes.
  void logAlsUtf8() {
    QCOMPARE(EPDTestRes::LogBytes(QStringLiteral("\u2021\u00A6\u00E4\u00DF\u20ACx\r\ny\r\n")),
             QByteArray("\xE2\x80\xA1\xC2\xA6\xC3\xA4\xC3\x9F\xE2\x82\xACx\ny\n"));
    QCOMPARE(EPDTestRes::LogBytes(QStringLiteral("\u0416\U0001F600")),
             QByteArray("\xD0\x96\xF0\x9F\x98\x80"));
  }

  // Records that cannot be read are listed below the grid with why; a
  // record the engine cannot explain is left out.
  void unlesbareStellungen() {
    Sprache::SpracheDeutsch();
    const QList<int> ergebnisse = {3, -2, 0, -2, -1, -2};
    const auto ergebnis = [&](int32_t i) { return ergebnisse[i]; };
    const auto grund = [](int32_t i) {
      return i == 5 ? QString() : QStringLiteral("Reihe 1 hat %1 Felder statt 8").arg(i + 6);
    };
    QCOMPARE(EPDTestRes::UnlesbarText(6, ergebnis, grund),
             QStringLiteral("\r\n\r\nNicht lesbare Stellungen:"
                            "\r\n  Stellung 2: Reihe 1 hat 7 Felder statt 8"
                            "\r\n  Stellung 4: Reihe 1 hat 9 Felder statt 8"));
    QCOMPARE(EPDTestRes::UnlesbarText(1, ergebnis, grund), QString());
  }

  void sekunden_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<int>("wert");
    QTest::newRow("no number") << "abc" << 1;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("fraction") << "2.9" << 2;
    QTest::newRow("negative") << "-7" << 1;
    QTest::newRow("above") << "5000" << 3600;
    QTest::newRow("far above") << "40000" << 3600;
    QTest::newRow("blanks") << "  25  " << 25;
    QTest::newRow("trailing text") << "12s" << 12;
  }

  void sekunden() {
    QFETCH(QString, eingabe);
    QFETCH(int, wert);
    QCOMPARE(EPDTest::Sekunden(eingabe), wert);
  }

  // Start hands the result window the suite and the seconds; while the
  // test runs the main window refuses what a search refuses and the test
  // window refuses what would pull the suite or the engine away; closing
  // asks, and only Yes stops.
  void laufMitAbbruch() {
    test::RecordingUi ui;
    QTemporaryDir ordner;
    const QString suite = ordner.filePath(QStringLiteral("suite.epd"));
    Oberflaeche* o = mitSuite(ui, 3, suite);
    QVERIFY(o);
    EPDTest* w = EPDTest::instanz();
    QCOMPARE(test::aufrufeVon("DLL_EPDLaden"), QStringList{"DLL_EPDLaden(\"" + suite + "\")"});
    QCOMPARE(ui.dialoge.last().anfrage.dateiname, QStringLiteral("*.epd"));
    QCOMPARE(ui.dialoge.last().anfrage.flags, 4096);
    QCOMPARE(text(w, "Text3"), suite);
    QCOMPARE(text(w, "Text4"), QStringLiteral("3"));
    auto* liste = teil<QListWidget>(w, "List1");
    QCOMPARE(liste->count(), 3);
    QCOMPARE(liste->item(2)->text(), QStringLiteral("record 2"));
    liste->setCurrentRow(1);
    QCOMPARE(text(w, "Text5"), QStringLiteral("record 1"));

    // A field never left is read by its rule all the same.
    teil<QLineEdit>(w, "Text1")->setText(QStringLiteral("2.5"));
    teil<QLineEdit>(w, "Text2")->setText(QStringLiteral("abc"));
    teil<QPushButton>(w, "ButtonStart")->click();
    QCOMPARE(test::aufrufeVon("DLL_EPDTestStart"), QStringList{"DLL_EPDTestStart(2,1)"});
    QVERIFY(w->isHidden());
    EPDTestRes* r = EPDTestRes::instanz();
    QVERIFY(r && r->isVisible());
    QCOMPARE(r->sEPDDatei, suite);
    QCOMPARE(r->bEPDTestLaeuft, Wahr);
    QVERIFY(EngineGlobal::EPDTestLaeuft());
    QVERIFY(!menuesOffen(o));

    const int beeps = ui.beeps;
    o->ButtonBrettBerechnen_Click();
    o->brett().BrettBild_MouseDown(1, 0, 400, 400);
    o->ButtonBrettZurueck_Click();
    QCOMPARE(ui.beeps, beeps + 3);
    QVERIFY(test::aufrufeVon({"DLL_SuchStart", "DLL_ZugMinus"}).isEmpty());
    teil<QPushButton>(w, "ButtonOpen")->click();
    liste->setCurrentRow(0);
    w->List1_DblClick();
    teil<QPushButton>(w, "ButtonStart")->click();
    QCOMPARE(ui.beeps, beeps + 6);
    QCOMPARE(test::aufrufeVon({"DLL_EPDLaden", "DLL_EPDInterpret", "DLL_EPDTestStart"}).size(), 2);

    ergebnisseSkripten({4, -1}, 1, 5);
    r->Timer1_Timer();
    QCOMPARE(ergebnisText(r),
             EPDTestRes::ErgebnisText(suite, 2, 1, 2, [](int32_t i) { return i == 0 ? 4 : -1; }));
    QCOMPARE(text(r, "Text1"), QStringLiteral("1"));
    QCOMPARE(text(r, "Text2"), QStringLiteral("2"));
    QCOMPARE(text(r, "Text3"), QStringLiteral("5"));
    QCOMPARE(farbe::KnopfFarbe(*teil<QPushButton>(r, "ButtonStop")), uint32_t{0xFF});
    teil<QPushButton>(r, "ButtonSave")->click();
    teil<QPushButton>(r, "ButtonCopy")->click();
    QCOMPARE(ui.beeps, beeps + 8);
    QVERIFY(ui.dialoge.size() == 1);

    // No and Cancel keep the window and the test.
    ui.boxAntworten = {MsgAntwort::No, MsgAntwort::Cancel};
    QVERIFY(!r->close());
    QVERIFY(!r->close());
    QCOMPARE(ui.boxen.size(), 2);
    QCOMPARE(ui.boxen[0].text, Sprache::MsgEPDTestAbbrechen);
    QCOMPARE(ui.boxen[0].stil, MsgStil::YesNoCancel | MsgStil::Question);
    QCOMPARE(ui.boxen[0].titel, Sprache::ProgTitel);
    QVERIFY(test::aufrufeVon("DLL_EPDTestStopp").isEmpty());
    QVERIFY(r->isVisible());

    QPointer<EPDTestRes> zu = r;
    ui.boxAntworten = {MsgAntwort::Yes};
    QVERIFY(r->close());
    QVERIFY(test::geschlossen(zu));
    QCOMPARE(test::aufrufeVon("DLL_EPDTestStopp").size(), 1);
    QVERIFY(!EngineGlobal::EPDTestMarkiert());
    QVERIFY(menuesOffen(o));
  }

  // A test that ends by itself: the poll that sees the end shows the final
  // counts in red once more, the next restores the colour; saving writes
  // the text in Windows-1252 with CR LF, copying puts it on the clipboard,
  // closing asks nothing. The stop of a running test waits for its end
  // and leaves the text as it was.
  // The result window opens over the main window, wholly on the screen,
  // wherever the main window stands.
  void ergebnisfensterUeberHauptfenster_data() {
    QTest::addColumn<QPoint>("ecke");
    QTest::newRow("oben links") << QPoint(0, 0);
    QTest::newRow("unten rechts") << QPoint(100000, 100000);
  }
  void ergebnisfensterUeberHauptfenster() {
    QFETCH(QPoint, ecke);
    test::RecordingUi ui;
    QTemporaryDir ordner;
    Oberflaeche* o = mitSuite(ui, 3, ordner.filePath(QStringLiteral("suite.epd")));
    QVERIFY(o);
    o->show();
    const QRect flaeche = o->screen()->availableGeometry();
    o->move(std::min(ecke.x(), flaeche.right() - o->width()),
            std::min(ecke.y(), flaeche.bottom() - o->height()));
    teil<QPushButton>(EPDTest::instanz(), "ButtonStart")->click();
    EPDTestRes* r = EPDTestRes::instanz();
    QVERIFY(r);
    QVERIFY(QTest::qWaitForWindowExposed(r));
    QVERIFY2(flaeche.contains(r->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(r->x())
                                                             .arg(r->y())
                                                             .arg(r->width())
                                                             .arg(r->height())));
    QVERIFY(o->geometry().intersects(r->geometry()));
    const QPoint abstand = r->geometry().center() - o->geometry().center();
    const bool passt = r->width() <= o->width() && r->height() <= o->height();
    // Centred over it, up to the window frames.
    if (passt) QVERIFY(abstand.manhattanLength() <= 10);
  }

  // The test window, kept between openings, takes a language switch of the
  // main window at once, either way.
  void spracheWechseltSofort_data() {
    QTest::addColumn<QString>("nach");
    QTest::newRow("nach Englisch") << QStringLiteral("En");
    QTest::newRow("nach Deutsch") << QStringLiteral("Dt");
  }
  void spracheWechseltSofort() {
    QFETCH(QString, nach);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten(
        {{QStringLiteral("Sprache/OptLanguage"),
          nach == QLatin1String("En") ? QStringLiteral("Dt") : QStringLiteral("En")}});
    QVERIFY(o);
    test::menue(o, "MenüTestsEPD");
    EPDTest* w = EPDTest::instanz();
    QVERIFY(w);
    teil<QPushButton>(w, "ButtonEsc")->click();
    test::menue(o, nach == QLatin1String("En") ? "MenüExtrasSpracheEn" : "MenüExtrasSpracheDt");
    const bool en = nach == QLatin1String("En");
    QCOMPARE(w->windowTitle(),
             en ? QStringLiteral("Galdrik - EPD tests") : QStringLiteral("Galdrik - EPD-Tests"));
    QCOMPARE(teil<QPushButton>(w, "ButtonEsc")->text(),
             en ? QStringLiteral("Back") : QStringLiteral("Zurück"));
    test::menue(o, "MenüTestsEPD");
    QCOMPARE(EPDTest::instanz(), w);
    QCOMPARE(teil<QLabel>(w, "EPDTLabelPosAnz")->text(),
             en ? QStringLiteral("Number of positions:") : QStringLiteral("Anzahl Positionen:"));
  }

  void laufEndetSelbst() {
    test::RecordingUi ui;
    QTemporaryDir ordner;
    const QString suite = ordner.filePath(QStringLiteral("suite.epd"));
    Oberflaeche* o = mitSuite(ui, 12, suite);
    QVERIFY(o);
    teil<QPushButton>(EPDTest::instanz(), "ButtonStart")->click();
    EPDTestRes* r = EPDTestRes::instanz();
    QVERIFY(r);
    QCOMPARE(r->iZeitMin, 10);
    QCOMPARE(r->iZeitMax, 60);
    ergebnisseSkripten(kBeispiel, 7, 130);
    test::Standin_Antwort("DLL_EPDTestFertig", 1);
    r->Timer1_Timer();
    QCOMPARE(r->bEPDTestLaeuft, Falsch);
    auto* stopp = teil<QPushButton>(r, "ButtonStop");
    QCOMPARE(farbe::KnopfFarbe(*stopp), uint32_t{0xFF});
    QCOMPARE(text(r, "Text2"), QStringLiteral("12"));
    const QString t = ergebnisText(r);
    QVERIFY(t.endsWith(QStringLiteral("  1\u00A6    12  -no-")));
    QVERIFY(menuesOffen(o));
    r->Timer1_Timer();
    QCOMPARE(farbe::KnopfFarbe(*stopp), farbe::kSystemButtonFace);

    const QString log = ordner.filePath(QStringLiteral("test.log"));
    QFile alt(log);
    QVERIFY(alt.open(QIODevice::WriteOnly) && alt.write("older and longer content") > 0);
    alt.close();
    ui.dialogAntworten.append(log);
    teil<QPushButton>(r, "ButtonSave")->click();
    QCOMPARE(ui.dialoge.last().anfrage.dateiname, suite + QStringLiteral(".log"));
    QCOMPARE(ui.dialoge.last().anfrage.flags, 6);
    QCOMPARE(ui.dialoge.last().anfrage.filter, Sprache::FilterLog);
    QFile datei(log);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray bytes = datei.readAll();
    QCOMPARE(bytes, t.toUtf8().replace("\r\n", "\n") + "\n");
    QVERIFY(bytes.contains("\n   \xE2\x80\xA1===="));
    QVERIFY(bytes.contains("\n  1\xC2\xA6    12  -no-\n"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(ui.boxen.isEmpty());

    // A cancel and a file that cannot be made both report the failure; the
    // log written before stays as it was.
    ui.dialogAntworten = {std::nullopt, ordner.filePath(QStringLiteral("fehlt/x.log"))};
    teil<QPushButton>(r, "ButtonSave")->click();
    teil<QPushButton>(r, "ButtonSave")->click();
    QCOMPARE(ui.boxen.size(), 2);
    for (const auto& box : ui.boxen) {
      QCOMPARE(box.text, Sprache::MsgFehlerLogSpeichern);
      QCOMPARE(box.stil, MsgStil::Exclamation);
      QCOMPARE(box.titel, Sprache::FehlerTitel);
    }
    // So does a disk that fills half-way through the log.
    ui.dialogAntworten = {log};
    Datei::SchreibgrenzeSetzen(bytes.size() / 2);
    teil<QPushButton>(r, "ButtonSave")->click();
    Datei::SchreibgrenzeSetzen(-1);
    QCOMPARE(ui.boxen.size(), 3);
    QCOMPARE(ui.boxen.takeLast().text, Sprache::MsgFehlerLogSpeichern);
    QFile wieder(log);
    QVERIFY(wieder.open(QIODevice::ReadOnly));
    QCOMPARE(wieder.readAll(), bytes);

    teil<QPushButton>(r, "ButtonCopy")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), t);

    QPointer<EPDTestRes> zu = r;
    teil<QPushButton>(r, "ButtonFinish")->click();
    QVERIFY(test::geschlossen(zu));
    QCOMPARE(ui.boxen.size(), 2);

    // A second test in a fresh result window; its stop leaves the text.
    test::Standin_Zuruecksetzen();
    EPDTest::Zeigen();
    teil<QPushButton>(EPDTest::instanz(), "ButtonStart")->click();
    r = EPDTestRes::instanz();
    // A rebuild after the first poll would show 5 seconds.
    ergebnisseSkripten({1}, 1, 1);
    test::Standin_Antwort("DLL_EPDTestInfo(0)", 5);
    r->Timer1_Timer();
    const QString vorher = ergebnisText(r);
    QVERIFY(vorher.endsWith(QStringLiteral("     1")));
    r->ButtonStop_Click();
    QCOMPARE(test::aufrufeVon("DLL_EPDTestStopp").size(), 1);
    QCOMPARE(r->bEPDTestLaeuft, Falsch);
    QCOMPARE(ergebnisText(r), vorher);
    QVERIFY(menuesOffen(o));
  }

  // A failed load empties the list and the fields, the engine holding no
  // suite then; a cancelled one keeps them. Neither leaves a suite to start.
  void oeffnen() {
    test::RecordingUi ui;
    QVERIFY(mitSuite(ui, 2, QStringLiteral("/x/a.epd")));
    EPDTest* w = EPDTest::instanz();
    auto* liste = teil<QListWidget>(w, "List1");
    liste->setCurrentRow(0);

    ui.dialogAntworten.append(std::nullopt);
    teil<QPushButton>(w, "ButtonOpen")->click();
    QVERIFY(ui.boxen.isEmpty());
    QCOMPARE(liste->count(), 2);
    QCOMPARE(EPDTest::iPositionen, 0);
    teil<QPushButton>(w, "ButtonStart")->click();

    test::Standin_Zuruecksetzen();
    test::Standin_Antwort("DLL_EPDLaden", -1);
    ui.dialogAntworten.append(QStringLiteral("/x/b.epd"));
    teil<QPushButton>(w, "ButtonOpen")->click();
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, Sprache::MsgFehlerEPDOeffnen);
    QCOMPARE(ui.boxen[0].stil, MsgStil::Critical);
    QCOMPARE(liste->count(), 0);
    QCOMPARE(text(w, "Text3"), QString());
    QCOMPARE(text(w, "Text4"), QStringLiteral("0"));
    QCOMPARE(text(w, "Text5"), QString());
    QVERIFY(EPDTest::sEPDDatei.isEmpty());
    teil<QPushButton>(w, "ButtonStart")->click();
    QVERIFY(test::aufrufeVon("DLL_EPDTestStart").isEmpty());
  }

  // Every record the engine took reaches the board, one without an
  // operation too, which also shows the message; only a record with one
  // hides the window.
  void doppelklick() {
    test::RecordingUi ui;
    Oberflaeche* o = mitSuite(ui, 3, QStringLiteral("/x/a.epd"));
    QVERIFY(o);
    EPDTest* w = EPDTest::instanz();
    auto* liste = teil<QListWidget>(w, "List1");
    liste->setCurrentRow(-1);
    w->List1_DblClick();
    QVERIFY(test::aufrufeVon("DLL_EPDInterpret").isEmpty());

    GUIStellung leer{};
    leer[4] = 6;
    leer[60] = -6;
    leer[EngineComm::GS::AmZug] = 1;
    leer[EngineComm::GS::Zugnummer] = 1;
    test::Standin_StellungSetzen(leer.data());
    struct Fall {
      int k;
      bool brett;
      bool meldung;
    };
    for (const Fall& f : {Fall{-1, false, true}, Fall{0, true, true}, Fall{2, true, false}}) {
      ui.boxen.clear();
      o->tStellungKopie = {};
      test::Standin_Zuruecksetzen();
      test::Standin_StellungSetzen(leer.data());
      test::Standin_Antwort("DLL_EPDInterpret", f.k);
      EPDTest::Zeigen();
      liste->setCurrentRow(1);
      w->List1_DblClick();
      QCOMPARE(test::aufrufeVon("DLL_EPDInterpret"), QStringList{"DLL_EPDInterpret(1)"});
      QCOMPARE(o->tStellungKopie[60] == -6, f.brett);
      QCOMPARE(ui.boxen.size(), f.meldung ? 1 : 0);
      if (f.meldung) QCOMPARE(ui.boxen[0].text, Sprache::MsgFehlerEPDInterpret);
      QCOMPARE(w->isHidden(), f.k >= 1);
    }
  }

  // The Tests entry opens the window only outside the board's own modes;
  // Back keeps everything, the close box only the suite.
  void menueUndSchliessen() {
    test::RecordingUi ui;
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    for (Boolean Oberflaeche::*modus : {&Oberflaeche::bTBModus, &Oberflaeche::bEditModus,
                                        &Oberflaeche::bZeichenModus, &Oberflaeche::bPGNModus}) {
      o->*modus = Wahr;
      test::menue(o, "MenüTestsEPD");
      o->*modus = Falsch;
    }
    QCOMPARE(ui.beeps, 4);
    QVERIFY(!EPDTest::instanz());

    suiteSkripten(2);
    test::menue(o, "MenüTestsEPD");
    EPDTest* w = EPDTest::instanz();
    ui.dialogAntworten.append(QStringLiteral("/x/a.epd"));
    teil<QPushButton>(w, "ButtonOpen")->click();
    teil<QLineEdit>(w, "Text1")->setText(QStringLiteral("3"));
    teil<QPushButton>(w, "ButtonEsc")->click();
    QVERIFY(w->isHidden());
    test::menue(o, "MenüTestsEPD");
    QCOMPARE(EPDTest::instanz(), w);
    QCOMPARE(teil<QListWidget>(w, "List1")->count(), 2);
    QCOMPARE(text(w, "Text1"), QStringLiteral("3"));

    QPointer<EPDTest> zu = w;
    w->close();
    QVERIFY(test::geschlossen(zu));
    test::menue(o, "MenüTestsEPD");
    w = EPDTest::instanz();
    QCOMPARE(teil<QListWidget>(w, "List1")->count(), 0);
    QCOMPARE(text(w, "Text4"), QStringLiteral("0"));
    QCOMPARE(text(w, "Text1"), QStringLiteral("10"));
    QCOMPARE(text(w, "Text2"), QStringLiteral("60"));
    // The engine still holds the suite loaded before, and the start tests it.
    teil<QPushButton>(w, "ButtonStart")->click();
    QCOMPARE(test::aufrufeVon("DLL_EPDTestStart"), QStringList{"DLL_EPDTestStart(10,60)"});
    QCOMPARE(EPDTestRes::instanz()->sEPDDatei, QStringLiteral("/x/a.epd"));

    // The program's end asks nothing of a running test: it stops it.
    o->close();
    QVERIFY(ui.boxen.isEmpty());
    QVERIFY(!test::aufrufeVon("DLL_EPDTestStopp").isEmpty());
  }

  void beschriftungen_data() {
    QTest::addColumn<bool>("englisch");
    QTest::newRow("Dt") << false;
    QTest::newRow("En") << true;
  }

  void beschriftungen() {
    QFETCH(bool, englisch);
    englisch ? Sprache::SpracheEnglisch() : Sprache::SpracheDeutsch();
    EPDTest w;
    EPDTestRes r;
    const QString code = Sprache::SprachCode;
    QCOMPARE(Beschriften(w, Sprache::TabelleEPDTest(), code), 0);
    QCOMPARE(Beschriften(r, Sprache::TabelleEPDTestRes(), code), 0);
    QCOMPARE(Sprache::TabelleEPDTest().size(), size_t{12});
    QCOMPARE(Sprache::TabelleEPDTestRes().size(), size_t{9});
    const auto knopf = [](QWidget* f, const char* n) { return teil<QPushButton>(f, n)->text(); };
    const auto etikett = [](QWidget* f, const char* n) { return teil<QLabel>(f, n)->text(); };
    if (englisch) {
      QCOMPARE(w.windowTitle(), QStringLiteral("Galdrik - EPD tests"));
      QCOMPARE(knopf(&w, "ButtonEsc"), QStringLiteral("Back"));
      QCOMPARE(etikett(&w, "EPDTLabelInfo"),
               QStringLiteral("This conditions are applied to each position in this EPD file"));
      QCOMPARE(teil<QListWidget>(&w, "List1")->toolTip(),
               QStringLiteral("Doubleclick to load position"));
      QCOMPARE(r.windowTitle(), QStringLiteral("Galdrik - EPD test results"));
      QCOMPARE(etikett(&r, "EPDRLabelInfo3"), QStringLiteral("elapsed time: "));
      QCOMPARE(knopf(&r, "ButtonFinish"), QStringLiteral("Finish"));
    } else {
      QCOMPARE(w.windowTitle(), QStringLiteral("Galdrik - EPD-Tests"));
      QCOMPARE(knopf(&w, "ButtonOpen"), QStringLiteral("Öffnen..."));
      QCOMPARE(etikett(&w, "EPDTLabelTitel2"),
               QStringLiteral("EDP = Extended Position Description"));
      QCOMPARE(etikett(&w, "EPDTLabelPosAnz"), QStringLiteral("Anzahl Positionen:"));
      QCOMPARE(r.windowTitle(), QStringLiteral("Galdrik - EPD-Testresultate"));
      QCOMPARE(etikett(&r, "EPDRLabelInfo1"), QStringLiteral("gelöst:"));
      QCOMPARE(etikett(&r, "EPDRLabelInfo3"), QStringLiteral("benötigte Zeit: "));
      QCOMPARE(knopf(&r, "ButtonStop"), QStringLiteral("Stopp"));
    }
    // Outside the sets: the layout's texts in both languages.
    QCOMPARE(text(&w, "Text1"), QStringLiteral("10"));
    QCOMPARE(text(&r, "Text1"), QStringLiteral("0"));
  }

  // The worked example in English, while running and after the end.
  void bilderEnglisch() {
    test::RecordingUi ui;
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten({{"Sprache/OptLanguage", "En"}});
    QVERIFY(o);
    QCOMPARE(Sprache::SprachCode, QStringLiteral("En"));
    test::menue(o, "MenüTestsEPD");
    suiteSkripten(12);
    ui.dialogAntworten.append(QStringLiteral("/home/user/suites/test.epd"));
    EPDTest* w = EPDTest::instanz();
    teil<QPushButton>(w, "ButtonOpen")->click();
    teil<QListWidget>(w, "List1")->setCurrentRow(3);
    QVERIFY(w->grab().save(ausgabe("fenster-en")));
    teil<QPushButton>(w, "ButtonStart")->click();
    EPDTestRes* r = EPDTestRes::instanz();
    ergebnisseSkripten(kBeispiel.mid(0, 7), 4, 65);
    r->Timer1_Timer();
    QVERIFY(r->grab().save(ausgabe("resultate-en-laufend")));
    // Fresh answers; the stand-in's test has ended with them.
    test::Standin_Zuruecksetzen();
    ergebnisseSkripten(kBeispiel, 7, 130);
    r->Timer1_Timer();
    r->Timer1_Timer();
    QVERIFY(r->grab().save(ausgabe("resultate-en-fertig")));
    QVERIFY(ergebnisText(r).contains(QStringLiteral("10 to 60 sec per position")));
  }

  // The three-record suite with the real library at 1 to 2 seconds: the
  // poll follows it to its end, with a cell per record and the counts the
  // library reports; two mates in one are solved, the record without a
  // target stays untested.
  void echteBibliothek() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    o->show();
    test::menue(o, "MenüTestsEPD");
    EPDTest* w = EPDTest::instanz();
    const QString suite = QStringLiteral(GALDRIK_GUI_TOOLS_DATA "/dreisatz.epd");
    ui.dialogAntworten.append(suite);
    teil<QPushButton>(w, "ButtonOpen")->click();
    QCOMPARE(text(w, "Text4"), QStringLiteral("3"));
    teil<QListWidget>(w, "List1")->setCurrentRow(0);
    QVERIFY(w->grab().save(ausgabe("fenster-de")));
    teil<QLineEdit>(w, "Text1")->setText(QStringLiteral("1"));
    teil<QLineEdit>(w, "Text2")->setText(QStringLiteral("2"));
    teil<QPushButton>(w, "ButtonStart")->click();
    EPDTestRes* r = EPDTestRes::instanz();
    QVERIFY(r);
    QTRY_VERIFY_WITH_TIMEOUT(r->iBearbeitet >= 1 || r->bEPDTestLaeuft == Falsch, 20000);
    QVERIFY(r->grab().save(ausgabe("resultate-de-laufend")));
    QTRY_VERIFY_WITH_TIMEOUT(r->bEPDTestLaeuft == Falsch, 30000);
    // The poll after the one that saw the end gives the button its colour back.
    QTRY_COMPARE_WITH_TIMEOUT(farbe::KnopfFarbe(*teil<QPushButton>(r, "ButtonStop")),
                              farbe::kSystemButtonFace, 3000);
    QVERIFY(r->grab().save(ausgabe("resultate-de-fertig")));

    int32_t geloest = -1, bearbeitet = -1, zeit = -1;
    EngineComm::DLL_EPDTestStatistik(&geloest, &bearbeitet, &zeit);
    QCOMPARE(bearbeitet, 3);
    QCOMPARE(geloest, 2);
    QCOMPARE(r->iGeloest, geloest);
    QCOMPARE(text(r, "Text1"), QString::number(geloest));
    QCOMPARE(text(r, "Text2"), QStringLiteral("3"));
    QCOMPARE(text(r, "Text3"), QString::number(zeit));
    const QString t = ergebnisText(r);
    const QString zeile = t.mid(t.lastIndexOf(QStringLiteral("\r\n")) + 2);
    QCOMPARE(zeile.size(), 4 + 3 * 6);
    QVERIFY2(
        zeile.startsWith(QStringLiteral("  0\u00A6")) && zeile.endsWith(QStringLiteral("  -\?\?-")),
        qPrintable(zeile));
    QVERIFY(!zeile.contains(QStringLiteral("-no-")) && !zeile.contains(QStringLiteral("-!!-")));
    QVERIFY(menuesOffen(o));
  }

  // Closing while the real library's test runs: Yes stops it, the close
  // waits for its end, and the program is free again at once.
  void echteBibliothekSchliessen() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    test::menue(o, "MenüTestsEPD");
    ui.dialogAntworten.append(QStringLiteral(GALDRIK_GUI_TOOLS_DATA "/dreisatz.epd"));
    teil<QPushButton>(EPDTest::instanz(), "ButtonOpen")->click();
    // At least ten seconds on the first record: the test is still on it.
    teil<QPushButton>(EPDTest::instanz(), "ButtonStart")->click();
    EPDTestRes* r = EPDTestRes::instanz();
    QVERIFY(r);
    QTest::qWait(300);
    QCOMPARE(EngineComm::DLL_EPDTestFertig(), 0);
    QVERIFY(!menuesOffen(o));

    QPointer<EPDTestRes> zu = r;
    ui.boxAntworten = {MsgAntwort::Yes};
    QVERIFY(r->close());
    QVERIFY(test::geschlossen(zu));
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, Sprache::MsgEPDTestAbbrechen);
    QCOMPARE(EngineComm::DLL_EPDTestFertig(), 1);
    QVERIFY(!EngineGlobal::EPDTestMarkiert());
    QVERIFY(menuesOffen(o));
  }
};

GALDRIK_GUI_TEST_MAIN(EPDTestFensterTest)
#include "epdtest_test.moc"
