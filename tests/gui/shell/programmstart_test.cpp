// The program's start against the recording stand-in engine: the order of
// the engine calls, the command line, the failures that end the program,
// the tablebase and cache messages, the hash retry, the language choice and
// the language menu; and one start against the real library.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSettings>

#include "captions/beschriftung.h"
#include "fakeui.h"
#include "shell/controls/textbreite.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "standin.h"

using namespace galdrik;
using test::gespeichert;
using test::speichern;

namespace {

// A file that is there but is no library.
const char* const kKeineBibliothek = GALDRIK_GUI_TEST_DATA "/sprachtexte.json";

QString q(const QString& s) { return '"' + s + '"'; }

QString benutzerdatei(const char* name) {
  return q(EngineGlobal::Benutzerdatenordner() + '/' + QLatin1String(name));
}

// The exports start-up itself calls; the main window's own calls are its
// tests' business.
const QStringList kStartExporte = {
    "DLL_CheckMMX",     "DLL_LogDatei",   "DLL_BuchPfad",   "DLL_HashPfad",       "DLL_HashParam",
    "DLL_MD5Pfad",      "DLL_MD5LogPfad", "DLL_EngineInit", "DLL_EngineKill",     "DLL_Einstellen",
    "DLL_SetFigurName", "DLL_SetStatBez", "DLL_TBBezSet",   "DLL_TBBezSetZusatz", "DLL_TBInit",
    "DLL_TBError",      "DLL_TBCache",    "DLL_TBMetrik",   "DLL_TBAnaThreads"};

// Start-up's calls, with the label calls shortened to their names: their
// texts are the message tables' test.
QStringList aufrufe() {
  QStringList liste;
  for (const QString& a : test::standinProtokoll()) {
    if (!kStartExporte.contains(a.section('(', 0, 0))) continue;
    const bool bezeichnungen = a.startsWith(QLatin1String("DLL_SetStatBez(")) ||
                               a.startsWith(QLatin1String("DLL_TBBezSet(")) ||
                               a.startsWith(QLatin1String("DLL_TBBezSetZusatz("));
    liste << (bezeichnungen ? a.section('(', 0, 0) + "(...)" : a);
  }
  return liste;
}

QStringList beschriften(const char* buchstaben) {
  return {QStringLiteral("DLL_SetFigurName(\"%1\")").arg(QLatin1String(buchstaben)),
          "DLL_SetStatBez(...)", "DLL_TBBezSet(...)", "DLL_TBBezSetZusatz(...)"};
}

// The calls of an empty store from the processor check to the metric.
QStringList engineStart() {
  QStringList liste = {
      "DLL_CheckMMX()",
      "DLL_LogDatei(" + benutzerdatei("Log.txt") + "," + benutzerdatei("autoedit.fen") + ")",
      "DLL_BuchPfad(" + q(EngineGlobal::Datenordner() + "/Standard.bk2") + ")",
      "DLL_HashPfad(" + q(EngineGlobal::Datenordner() + "/HashCode.key") + ")",
      "DLL_HashParam(17,3,8)",
      "DLL_MD5Pfad(" + benutzerdatei("egtbdtx7.md5") + ")",
      "DLL_MD5LogPfad(" + benutzerdatei("egtbdtx7.log") + ")",
      "DLL_EngineInit()",
      "DLL_Einstellen(1,0,1,1,5,1,0,0,0)",
      "DLL_TBInit(\"\",-1)",
  };
  for (int i = 0; i < 7; ++i)
    liste << QStringLiteral("DLL_TBInit(\"\",%1)").arg(i) << "DLL_TBError()";
  liste << "DLL_TBCache(1048576)"
        << "DLL_TBMetrik(0)"
        << "DLL_TBAnaThreads(0)";
  return liste;
}

QWidget* fenster(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QString::fromUtf8(name)) return w;
  return nullptr;
}

QStringList texte(const QList<test::RecordingUi::Box>& boxen) {
  QStringList t;
  for (const auto& b : boxen) t << b.text;
  return t;
}

// The TBInit arguments of the seven metrics, in order.
QStringList tablebasePfade() {
  QStringList pfade;
  for (const QString& a : test::standinProtokoll()) {
    if (a.startsWith(QLatin1String("DLL_TBInit(")) && !a.endsWith(QLatin1String(",-1)")))
      pfade << a.section('"', 1, 1);
  }
  return pfade;
}

}  // namespace

class ProgrammstartTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    EngineGlobal::EinstellungenLoeschen();
    QFile::remove(EngineGlobal::Benutzerdatenordner() + "/Log.txt");
    QFile::remove(EngineGlobal::Datenordner() + "/egtbdtx7.md5");
    test::standinLaden(GALDRIK_STANDIN_PATH);
  }
  void cleanup() { test::beenden(); }

  // An empty store: German, every default, no tablebase directory, and the
  // language choice over the main window.
  void aufrufeBeiLeeremSpeicher() {
    test::RecordingUi ui;
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QCOMPARE(aufrufe(), beschriften("BSLTDK") + engineStart());
    QVERIFY(ui.boxen.isEmpty());
    QVERIFY(Oberflaeche::instanz() && Oberflaeche::instanz()->isVisible());
    QCOMPARE(Oberflaeche::instanz()->windowTitle(), QStringLiteral("Schachprogramm Galdrik"));
    QWidget* wahl = fenster("Sprachwahl");
    QVERIFY(wahl && wahl->isVisible());
    QVERIFY(wahl->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    QVERIFY(!fenster("Start"));
    QCOMPARE(EngineGlobal::LetzterOrdner, EngineGlobal::Programmordner());
  }

  // The list that comes with the program is the tablebase manager's list
  // until the user has one of his own; with neither, the user's path.
  void md5Liste() {
    test::RecordingUi ui;
    const QString eigene = EngineGlobal::Benutzerdatenordner() + "/egtbdtx7.md5";
    const QString mitgeliefert = EngineGlobal::Datenordner() + "/egtbdtx7.md5";
    auto anlegen = [](const QString& pfad) {
      QFile f(pfad);
      return f.open(QIODevice::WriteOnly) && f.write("liste") == 5;
    };
    QFile::remove(eigene);
    QFile::remove(mitgeliefert);
    QCOMPARE(EngineGlobal::MD5ListePfad(), eigene);
    QVERIFY(anlegen(mitgeliefert));
    QCOMPARE(EngineGlobal::MD5ListePfad(), mitgeliefert);
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QVERIFY(aufrufe().contains("DLL_MD5Pfad(" + q(mitgeliefert) + ")"));
    QVERIFY(anlegen(eigene));
    QCOMPARE(EngineGlobal::MD5ListePfad(), eigene);
    QVERIFY(QFile::remove(eigene));
    QVERIFY(QFile::remove(mitgeliefert));
  }

  // A stored language fills its tables before the engine starts and again
  // after, since the engine's start sets its own piece letters.
  void gespeicherteSprache_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QStringList>("erwartet");
    QTest::addColumn<QString>("titel");
    QTest::newRow("En") << "En"
                        << beschriften("BSLTDK") + beschriften("PNBRQK") + engineStart() +
                               beschriften("PNBRQK")
                        << "Chess program Galdrik";
    QTest::newRow("Dt") << "Dt"
                        << beschriften("BSLTDK") + beschriften("BSLTDK") + engineStart() +
                               beschriften("BSLTDK")
                        << "Schachprogramm Galdrik";
    // Any other code leaves German in force and asks nothing.
    QTest::newRow("Fr") << "Fr" << beschriften("BSLTDK") + engineStart()
                        << "Schachprogramm Galdrik";
  }
  void gespeicherteSprache() {
    QFETCH(QString, sprache);
    QFETCH(QStringList, erwartet);
    QFETCH(QString, titel);
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", sprache}});
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QCOMPARE(aufrufe(), erwartet);
    QCOMPARE(Oberflaeche::instanz()->windowTitle(), titel);
    QVERIFY(!fenster("Sprachwahl"));
    QCOMPARE(gespeichert("Sprache/OptLanguage"), sprache);
    QCOMPARE(Sprache::SprachCode, sprache == "En" ? "En" : "Dt");
  }

  // Only the whole trimmed line counts; "-noegtb" keeps this run from
  // registering directories but never touches the stored ones, not even
  // when all settings are saved afterwards.
  void befehlszeile_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<bool>("geloescht");
    QTest::addColumn<QString>("pfadMetrik0");
    QTest::newRow("keine") << "" << false << "/tb/dtm;";
    QTest::newRow("-reset") << "-reset" << true << "";
    QTest::newRow("-RESET mit Leerzeichen") << "  -RESET " << true << "";
    QTest::newRow("-noegtb") << "-noegtb" << false << "";
    QTest::newRow("-NoEgtb") << " -NoEgtb" << false << "";
    QTest::newRow("beide") << "-reset -noegtb" << false << "/tb/dtm;";
    QTest::newRow("Tabulator zählt nicht als Rand") << "\t-noegtb" << false << "/tb/dtm;";
    QTest::newRow("andere") << "--reset" << false << "/tb/dtm;";
  }
  void befehlszeile() {
    QFETCH(QString, zeile);
    QFETCH(bool, geloescht);
    QFETCH(QString, pfadMetrik0);
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "Dt"},
               {"EGTB/OptEGTBPfad1(0)", "/tb/dtm"},
               {"EGTB/OptEGTBPfadUse1(0)", "-1"}});
    QCOMPARE(EngineGlobal::Main(zeile), 0);
    QCOMPARE(tablebasePfade().value(0), pfadMetrik0);
    // The stand-in finds no tables: only a directory that was asked about
    // earns the message.
    QCOMPARE(texte(ui.boxen),
             pfadMetrik0.isEmpty() ? QStringList() : QStringList{Sprache::MsgKeineEGTB});
    QCOMPARE(bool(fenster("Sprachwahl")), geloescht);
    QCOMPARE(EngineGlobal::einstellungen.OptEGTBPfadUse1[0], Wahr);
    EngineGlobal::EinstellungenSpeichern();
    QCOMPARE(gespeichert("EGTB/OptEGTBPfadUse1(0)"), QStringLiteral("-1"));
    QCOMPARE(gespeichert("EGTB/OptEGTBPfad1(0)"), geloescht ? "" : "/tb/dtm");
  }

  void tablebasePfad_data() {
    QTest::addColumn<QString>("pfad1");
    QTest::addColumn<QString>("use1");
    QTest::addColumn<QString>("pfad2");
    QTest::addColumn<QString>("use2");
    QTest::addColumn<QString>("pfad");
    QTest::newRow("beide") << "/a"
                           << "-1"
                           << "/b"
                           << "-1"
                           << "/a;/b";
    QTest::newRow("nur erste") << "/a"
                               << "-1"
                               << "/b"
                               << "0"
                               << "/a;";
    QTest::newRow("nur zweite") << "/a"
                                << "0"
                                << "/b"
                                << "-1"
                                << ";/b";
    QTest::newRow("keine") << "/a"
                           << "0"
                           << "/b"
                           << "0"
                           << "";
    QTest::newRow("eingeschaltet, aber leer") << ""
                                              << "-1"
                                              << ""
                                              << "-1"
                                              << "";
  }
  void tablebasePfad() {
    QFETCH(QString, pfad1);
    QFETCH(QString, use1);
    QFETCH(QString, pfad2);
    QFETCH(QString, use2);
    QFETCH(QString, pfad);
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "Dt"},
               {"EGTB/OptEGTBPfad1(3)", pfad1},
               {"EGTB/OptEGTBPfadUse1(3)", use1},
               {"EGTB/OptEGTBPfad2(3)", pfad2},
               {"EGTB/OptEGTBPfadUse2(3)", use2}});
    test::Standin_Antwort("DLL_TBInit", 1);
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QCOMPARE(tablebasePfade(), (QStringList{"", "", "", pfad, "", "", ""}));
  }

  // Per metric: tables found (TBInit's answer) and faulty files (TBError's
  // answer), for metrics 0..6 after the reset call.
  void tablebaseMeldungen_data() {
    QTest::addColumn<QList<int>>("gefunden");
    QTest::addColumn<QList<int>>("fehlerhaft");
    QTest::addColumn<QStringList>("meldungen");
    const QString keine = "In den angegebenen Verzeichnissen wurden keine EGTBs gefunden.";
    // The log named by its full path: the user looks for it there.
    const QString log = QDir::toNativeSeparators(EngineGlobal::Benutzerdatenordner() + "/Log.txt");
    const QString eine = QString::fromUtf8(
                             "Fehler beim Einlesen der EGTB: 1 Datei ist fehlerhaft. Für genauere "
                             "Informationen lesen Sie bitte die Datei '%1'.")
                             .arg(log);
    const QString zwei = QString::fromUtf8(
                             "Fehler beim Einlesen der EGTB: 2 Dateien sind fehlerhaft. Für "
                             "genauere Informationen lesen Sie bitte die Datei '%1'.")
                             .arg(log);
    QTest::newRow("alles gut") << QList<int>{5, 5, 5, 5, 5, 5, 5} << QList<int>{0, 0, 0, 0, 0, 0, 0}
                               << QStringList{};
    QTest::newRow("Metrik 3 leer")
        << QList<int>{5, 5, 5, 0, 5, 5, 5} << QList<int>{0, 0, 0, 0, 0, 0, 0} << QStringList{keine};
    QTest::newRow("zwei fehlerhaft in Metrik 3")
        << QList<int>{5, 5, 5, 5, 5, 5, 5} << QList<int>{0, 0, 0, 2, 0, 0, 0} << QStringList{zwei};
    QTest::newRow("eine fehlerhaft, dann leer")
        << QList<int>{5, 0, 5, 5, 5, 5, 5} << QList<int>{1, 0, 0, 0, 0, 0, 0}
        << QStringList{eine, keine};
  }
  void tablebaseMeldungen() {
    QFETCH(QList<int>, gefunden);
    QFETCH(QList<int>, fehlerhaft);
    QFETCH(QStringList, meldungen);
    test::RecordingUi ui;
    QList<std::pair<QString, QString>> werte = {{"Sprache/OptLanguage", "Dt"}};
    for (int i = 0; i < 7; ++i) {
      werte.append(
          {QStringLiteral("EGTB/OptEGTBPfad1(%1)").arg(i), QStringLiteral("/tb%1").arg(i)});
      werte.append({QStringLiteral("EGTB/OptEGTBPfadUse1(%1)").arg(i), "-1"});
    }
    speichern(werte);
    test::Standin_Antwort("DLL_TBInit", 0);  // the reset
    for (int n : gefunden) test::Standin_Antwort("DLL_TBInit", n);
    for (int e : fehlerhaft) test::Standin_Antwort("DLL_TBError", e);
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QCOMPARE(texte(ui.boxen), meldungen);
    for (const auto& b : ui.boxen) {
      QCOMPARE(b.stil, MsgStil::Exclamation);
      QCOMPARE(b.titel, QStringLiteral("Galdrik - Fehler"));
    }
    QVERIFY(Oberflaeche::instanz());
  }

  // Faulty files are named, the first five and how many more, and the log
  // by its full path.
  void tablebaseDateienGenannt() {
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "Dt"},
               {"EGTB/OptEGTBPfad1(0)", "/tb0"},
               {"EGTB/OptEGTBPfadUse1(0)", "-1"}});
    test::Standin_Antwort("DLL_TBInit", 0);
    test::Standin_Antwort("DLL_TBInit", 5);
    test::Standin_Antwort("DLL_TBError", 7);
    test::Standin_Antwort("DLL_TBError", 0);
    test::Standin_TextSetzen(
        "DLL_TBErrorDateien",
        "/tb0/kqk.nbw\n/tb0/krk.nbb\n/tb0/kbk.nbw\n/tb0/knk.nbw\n/tb0/kpk.nbb\n");
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    const QString log = QDir::toNativeSeparators(EngineGlobal::Benutzerdatenordner() + "/Log.txt");
    QCOMPARE(texte(ui.boxen),
             QStringList{QString::fromUtf8(
                             "Fehler beim Einlesen der EGTB: 7 Dateien sind fehlerhaft: "
                             "/tb0/kqk.nbw, /tb0/krk.nbb, /tb0/kbk.nbw, /tb0/knk.nbw, /tb0/kpk.nbb "
                             "und 2 weitere. Für genauere Informationen lesen Sie bitte die Datei "
                             "'%1'.")
                             .arg(log)});
  }

  void cacheMeldungen_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QStringList>("meldungen");
    QTest::newRow("reserviert") << 0 << QStringList{};
    QTest::newRow("nur minimal")
        << -1
        << QStringList{QString::fromUtf8(
               "Error! The EGTB Cache couldn't be allocated in the demanded size, only with the "
               "minimal size of 1 MB.")};
    QTest::newRow("gar nicht") << -2
                               << QStringList{
                                      "Error! The EGTB Cache couldn't be allocated. Close "
                                      "other applications and try again."};
  }
  void cacheMeldungen() {
    QFETCH(int, antwort);
    QFETCH(QStringList, meldungen);
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "En"}});
    test::Standin_Antwort("DLL_TBCache", antwort);
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QCOMPARE(texte(ui.boxen), meldungen);
    for (const auto& b : ui.boxen) {
      QCOMPARE(b.stil, MsgStil::Critical);
      QCOMPARE(b.titel, QStringLiteral("Galdrik - error"));
    }
    QVERIFY(Oberflaeche::instanz());
  }

  // Codes 1..5 end the program after the engine is released; every other
  // code goes on without a word.
  void engineStartfehler_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("meldung");
    const char* ende = " ist ein Fehler aufgetreten. Das Programm wird beendet.";
    QTest::newRow("1") << 1 << QString("Fehler! Beim Initialisieren der Suchvariablen") + ende;
    QTest::newRow("2") << 2 << QString("Fehler! Beim Einlesen der HashCode-Keys") + ende;
    QTest::newRow("3") << 3 << QString("Fehler! Beim Allokieren des Hashs") + ende;
    QTest::newRow("4") << 4 << QString::fromUtf8("Fehler! Beim Laden des Eröffnungsbuches") + ende;
    QTest::newRow("5") << 5 << QString("Fehler! Beim Generieren der Bitbases") + ende;
    QTest::newRow("6") << 6 << QString();
    QTest::newRow("-1") << -1 << QString();
  }
  void engineStartfehler() {
    QFETCH(int, code);
    QFETCH(QString, meldung);
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "Dt"}});
    test::Standin_Antwort("DLL_EngineInit", code);
    const int ende = EngineGlobal::Main(QString());
    if (meldung.isEmpty()) {
      QCOMPARE(ende, 0);
      QVERIFY(ui.boxen.isEmpty());
      QVERIFY(Oberflaeche::instanz());
      return;
    }
    QCOMPARE(ende, EngineGlobal::kEndeEngineStart + code);
    QCOMPARE(texte(ui.boxen), QStringList{meldung});
    QCOMPARE(ui.boxen[0].stil, MsgStil::Critical);
    QCOMPARE(ui.boxen[0].titel, QStringLiteral("Galdrik - Fehler"));
    QCOMPARE(aufrufe().last(), QStringLiteral("DLL_EngineKill()"));
    QCOMPARE(aufrufe().count("DLL_EngineKill()"), 1);
    QVERIFY(!Oberflaeche::instanz());
    QVERIFY(!fenster("Start"));
  }

  void keinMMX() {
    test::RecordingUi ui;
    test::Standin_Antwort("DLL_CheckMMX", 0);
    QCOMPARE(EngineGlobal::Main(QString()), EngineGlobal::kEndeKeinMMX);
    QCOMPARE(texte(ui.boxen), QStringList{QString::fromUtf8(
                                  "Fehler! Auf diesem System werden keine MMX-Befehle unterstützt. "
                                  "Das Programm kann nicht ausgeführt werden.")});
    QCOMPARE(ui.boxen[0].stil, MsgStil::Critical);
    QCOMPARE(aufrufe().last(), QStringLiteral("DLL_CheckMMX()"));
    QVERIFY(!Oberflaeche::instanz());
  }

  // Stored hash sizes the engine cannot allocate: one more start with the
  // default sizes, which hold for this run only; the store keeps its values.
  void hashgroesseNochmalMitVorgabe_data() {
    QTest::addColumn<QString>("index");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("ende");
    QTest::addColumn<int>("starts");
    QTest::newRow("zweiter Start gelingt") << "40" << QList<int>{3, 0} << 0 << 2;
    QTest::newRow("auch der zweite scheitert") << "40" << QList<int>{3, 3} << 13 << 2;
    QTest::newRow("schon die Vorgabe") << "17" << QList<int>{3} << 13 << 1;
  }
  void hashgroesseNochmalMitVorgabe() {
    QFETCH(QString, index);
    QFETCH(QList<int>, codes);
    QFETCH(int, ende);
    QFETCH(int, starts);
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "Dt"}, {"Optionen/OptHashIndex", index}});
    for (int c : codes) test::Standin_Antwort("DLL_EngineInit", c);
    QCOMPARE(EngineGlobal::Main(QString()), ende);
    const QStringList a = aufrufe();
    QCOMPARE(a.count("DLL_EngineInit()"), starts);
    QCOMPARE(gespeichert("Optionen/OptHashIndex"), index);
    if (starts == 2) {
      const qsizetype erster = a.indexOf("DLL_EngineInit()");
      QCOMPARE(a.mid(erster, 4), (QStringList{"DLL_EngineInit()", "DLL_EngineKill()",
                                              "DLL_HashParam(17,3,8)", "DLL_EngineInit()"}));
    }
    QCOMPARE(ui.boxen.size(), 1);
    if (ende == 0) {
      QCOMPARE(ui.boxen[0].text, Sprache::MsgHashStandard);
      QCOMPARE(ui.boxen[0].stil, MsgStil::Exclamation);
      QCOMPARE(EngineGlobal::einstellungen.OptHashIndex, 17);
      QVERIFY(Oberflaeche::instanz());
    } else {
      QVERIFY(ui.boxen[0].text.startsWith("Fehler! Beim Allokieren des Hashs"));
      QCOMPARE(a.last(), QStringLiteral("DLL_EngineKill()"));
    }
  }

  // A library that is missing, or lacks an export start-up needs, ends the
  // program with one critical box in the user's language; the engine is
  // never called.
  void ohneBibliothek_data() {
    QTest::addColumn<QString>("bibliothek");
    QTest::addColumn<int>("ende");
    QTest::addColumn<QString>("anfang");
    QTest::addColumn<QString>("enthaelt");
    QTest::newRow("fehlt") << "/gibt/es/nicht/libGaldrik.so" << EngineGlobal::kEndeBibliothek
                           << "Error! The program library"
                           << "/gibt/es/nicht/libGaldrik.so";
    QTest::newRow("keine Bibliothek") << kKeineBibliothek << EngineGlobal::kEndeBibliothek
                                      << "Error! The program library" << kKeineBibliothek;
    QTest::newRow("ohne DLL_EngineInit")
        << GALDRIK_STANDIN_OHNE_INIT_PATH << EngineGlobal::kEndeExport
        << "Error! The function 'DLL_EngineInit'" << GALDRIK_STANDIN_OHNE_INIT_PATH;
  }
  void ohneBibliothek() {
    QFETCH(QString, bibliothek);
    QFETCH(int, ende);
    QFETCH(QString, anfang);
    QFETCH(QString, enthaelt);
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "En"}});
    test::standinLaden(bibliothek.toUtf8().constData());
    QCOMPARE(EngineGlobal::Main(QString()), ende);
    QCOMPARE(ui.boxen.size(), 1);
    QVERIFY2(ui.boxen[0].text.startsWith(anfang), qPrintable(ui.boxen[0].text));
    QVERIFY(ui.boxen[0].text.contains(enthaelt));
    QCOMPARE(ui.boxen[0].stil, MsgStil::Critical);
    QCOMPARE(ui.boxen[0].titel, QStringLiteral("Galdrik - error"));
    QVERIFY(!Oberflaeche::instanz());
    QVERIFY(!fenster("Start"));
    QVERIFY(!aufrufe().contains("DLL_CheckMMX()"));
  }

  // The analysis threads of the settings reach the engine at start.
  void analyseThreads() {
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "Dt"}, {"Optionen/OptTBAnaThreads", "3"}});
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QVERIFY(aufrufe().contains("DLL_TBAnaThreads(3)"));
  }

  // Without the tablebase exports the program starts as with "-noegtb" and
  // says so in the engine log.
  void ohneTablebaseExporte() {
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "Dt"},
               {"EGTB/OptEGTBPfad1(0)", "/tb/dtm"},
               {"EGTB/OptEGTBPfadUse1(0)", "-1"}});
    test::standinLaden(GALDRIK_STANDIN_OHNE_TB_PATH);
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QVERIFY(ui.boxen.isEmpty());
    QVERIFY(Oberflaeche::instanz());
    for (const QString& a : aufrufe()) QVERIFY2(!a.startsWith("DLL_TB"), qPrintable(a));
    QFile log(EngineGlobal::Benutzerdatenordner() + "/Log.txt");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("Start ohne EGTB"));
  }

  // Closing the choice applies the selected language, by Ok or by the
  // close box; untouched it is German.
  void sprachwahl_data() {
    QTest::addColumn<bool>("englisch");
    QTest::addColumn<bool>("perOk");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("titel");
    QTest::newRow("English, Ok") << true << true << "En"
                                 << "Chess program Galdrik";
    QTest::newRow("English, Schließfeld") << true << false << "En"
                                          << "Chess program Galdrik";
    QTest::newRow("unberührt, Schließfeld") << false << false << "Dt"
                                            << "Schachprogramm Galdrik";
  }
  void sprachwahl() {
    QFETCH(bool, englisch);
    QFETCH(bool, perOk);
    QFETCH(QString, code);
    QFETCH(QString, titel);
    test::RecordingUi ui;
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QWidget* wahl = fenster("Sprachwahl");
    QVERIFY(wahl);
    if (englisch) wahl->findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
    test::Standin_Zuruecksetzen();
    if (perOk)
      wahl->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    else
      wahl->close();
    QCOMPARE(gespeichert("Sprache/OptLanguage"), code);
    QCOMPARE(EngineGlobal::einstellungen.OptLanguage, code);
    QCOMPARE(Sprache::SprachCode, code);
    QCOMPARE(Sprache::FehlerTitel, code == "En" ? "Galdrik - error" : "Galdrik - Fehler");
    QCOMPARE(Oberflaeche::instanz()->windowTitle(), titel);
    QCOMPARE(aufrufe(), beschriften(code == "En" ? "PNBRQK" : "BSLTDK"));
    QTRY_VERIFY(!fenster("Sprachwahl"));
  }

  // On a first start the main window may come to the front over the
  // language choice: the choice shows itself again at once.
  void sprachwahlBleibtVorn() {
    test::RecordingUi ui;
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QWidget* wahl = fenster("Sprachwahl");
    QVERIFY(wahl);
    QVERIFY(QTest::qWaitForWindowActive(wahl));
    Oberflaeche::instanz()->activateWindow();
    QSignalSpy fokus(qApp, &QGuiApplication::focusWindowChanged);
    QTRY_VERIFY(!fokus.isEmpty());
    QTRY_COMPARE(QApplication::activeWindow(), wahl);
    // Its title fits its title bar.
    QVERIFY(wahl->width() >= Titelbreite(wahl->windowTitle()));
    wahl->close();
  }

  // The language menu switches the tables and the main window at once and
  // stores the choice; an open dialog keeps its texts until it loads again.
  void sprachmenue() {
    test::RecordingUi ui;
    speichern({{"Sprache/OptLanguage", "Dt"}});
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    Oberflaeche* o = Oberflaeche::instanz();
    auto* menue = o->findChild<QMenu*>(QStringLiteral("MenüExtrasSprache"));
    auto* dt = o->findChild<QAction*>(QStringLiteral("MenüExtrasSpracheDt"));
    auto* en = o->findChild<QAction*>(QStringLiteral("MenüExtrasSpracheEn"));
    auto* fr = o->findChild<QAction*>(QStringLiteral("MenüExtrasSpracheFr"));
    QVERIFY(menue && dt && en && fr);
    QWidget dialog;
    dialog.setObjectName(QStringLiteral("PGNInfo"));
    Sprache::BeschriftungPGNInfo();

    auto haken = [&] {
      emit menue->aboutToShow();
      return QList<bool>{dt->isChecked(), en->isChecked(), fr->isChecked()};
    };
    QCOMPARE(haken(), (QList<bool>{true, false, false}));
    QCOMPARE(menue->title(), QStringLiteral("&Sprache"));

    en->trigger();
    QCOMPARE(Sprache::SprachCode, QStringLiteral("En"));
    QCOMPARE(Sprache::FehlerTitel, QStringLiteral("Galdrik - error"));
    QCOMPARE(o->windowTitle(), QStringLiteral("Chess program Galdrik"));
    QCOMPARE(menue->title(), QStringLiteral("&Language"));
    QCOMPARE(gespeichert("Sprache/OptLanguage"), QStringLiteral("En"));
    QCOMPARE(haken(), (QList<bool>{false, true, false}));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Galdrik - Partie-Informationen"));
    QVERIFY(!fr->isVisible());

    dt->trigger();
    QCOMPARE(o->windowTitle(), QStringLiteral("Schachprogramm Galdrik"));
    QCOMPARE(gespeichert("Sprache/OptLanguage"), QStringLiteral("Dt"));
    QCOMPARE(haken(), (QList<bool>{true, false, false}));
    QVERIFY(ui.boxen.isEmpty());
  }

  // The real library, once it has its start-up: the program comes up to its
  // main window and the engine log holds the start-up lines.
  void echteBibliothek() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    if (!EngineComm::vorhanden("DLL_EngineInit"))
      QSKIP(
          "libGaldrik.so has no DLL_EngineInit yet: the start against it waits for the engine's "
          "start-up exports");
    // The build's own DTM set as the DTM directory: registered at start-up.
    speichern({{"Sprache/OptLanguage", "Dt"}, {"EGTB/OptEGTBPfad1(0)", GALDRIK_TB_DTM_DIR}});
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QVERIFY2(ui.boxen.isEmpty(), qPrintable(texte(ui.boxen).join('\n')));
    QVERIFY(Oberflaeche::instanz() && Oberflaeche::instanz()->isVisible());
    QFile log(EngineGlobal::Benutzerdatenordner() + "/Log.txt");
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray zeilen = log.readAll();
    for (const char* zeile : {"Protokolldatei\n", "Such-Var. initialisiert\n",
                              "Hashcode-Keys eingelesen\n", "Hash-Tab. allokiert\n"})
      QVERIFY2(zeilen.contains(zeile), zeile);
    // The last metric's registration, or the note that there was none.
    const bool tablebases = EngineComm::vorhanden("DLL_TBInit");
    QVERIFY(zeilen.contains(tablebases ? "EGTB(6)" : "Start ohne EGTB"));
    if (tablebases) QVERIFY(zeilen.contains("EGTB(0) initialisiert\n"));
  }

  // A stored book path longer than the library keeps: the library refuses it
  // (cut, it would name another book), the user is told which path, and the
  // program comes up without a book.
  void zuLangerPfad() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    const QString buch = "/tmp/" + QString(1100, QLatin1Char('b')) + ".bk2";
    speichern({{"Sprache/OptLanguage", "En"}, {"Optionen/OptBuchPfad", buch}});
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    QCOMPARE(texte(ui.boxen), QStringList{Sprache::MsgPfadZuLang.arg(buch)});
    QVERIFY(ui.boxen[0].text.startsWith("The path '/tmp/bbb"));
    QCOMPARE(ui.boxen[0].stil, MsgStil::Exclamation);
    QVERIFY(Oberflaeche::instanz());
  }

  // A key file that is gone is named in the message, as it is the first
  // file a lost data folder misses (named where an installed program looks
  // for it); one that is there but no key file keeps the engine's message.
  void schluesseldatei_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("benannt");
    QTest::newRow("fehlt") << QByteArray() << true;
    QTest::newRow("zu kurz") << QByteArray("kurz") << false;
  }
  void schluesseldatei() {
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, benannt);
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    speichern({{"Sprache/OptLanguage", "Dt"}});
    const QString datei = EngineGlobal::Programmordner() + "/HashCode.key";
    const QString beiseite = datei + ".beiseite";
    QVERIFY(QFile::rename(datei, beiseite));
    const auto zurueck = qScopeGuard([&] {
      QFile::remove(datei);
      QFile::rename(beiseite, datei);
    });
    if (!inhalt.isEmpty()) {
      QFile f(datei);
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
    }
    const QString gesucht = EngineGlobal::Datenordner() + "/HashCode.key";
    QCOMPARE(EngineGlobal::Main(QString()), EngineGlobal::kEndeEngineStart + 2);
    QCOMPARE(texte(ui.boxen), QStringList{benannt ? Sprache::MsgDateiFehlt.arg(gesucht)
                                                  : Sprache::MsgFehlerHashKeys});
    QCOMPARE(ui.boxen[0].stil, MsgStil::Critical);
    QVERIFY(!Oberflaeche::instanz());
    if (benannt) QVERIFY(gesucht.endsWith("/share/galdrik/HashCode.key"));
  }
};

GALDRIK_GUI_TEST_MAIN(ProgrammstartTest)
#include "programmstart_test.moc"
