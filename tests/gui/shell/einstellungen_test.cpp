// Loading and saving the settings: the defaults of an empty store, the older
// directory keys of metric 0, the written forms, unreadable stored text and a
// store that cannot be written.
#include "shell/einstellungen.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "fakeui.h"
#include "guitest.h"
#include "shell/engineglobal.h"

using namespace galdrik;

namespace {

using Zeile = std::pair<QString, QString>;  // "Abschnitt/Schlüssel", gespeicherter Text

// Every key an empty store gets written back, with its text.
QList<Zeile> vorgabeTabelle(const QString& daten, const QString& benutzer) {
  // Keys are "Section/Key". Number flags are written as "-1" or "0", and the EGTB word flags as
  // "True" or "False". The paths come from the folders passed in, so with kOrdner the book path
  // reads "/daten/Standard.bk2".
  QList<Zeile> t = {
      {"Optionen/OptSuchErwNullmove", "1"},
      {"Optionen/OptSuchErwFutility", "0"},
      {"Optionen/OptSuchErwExtension", "1"},
      {"Optionen/OptSuchErwHashtable", "1"},
      {"Optionen/OptSuchErwBuch", "1"},
      {"Optionen/OptSuchErwGegenfeld", "1"},
      {"Optionen/OptSuchErwPondern", "0"},
      {"Optionen/OptSuchErwSilent", "0"},
      {"Optionen/OptHashIndex", "17"},
      {"Optionen/OptHashEntry", "3"},
      {"Optionen/OptHashGegenfeld", "8"},
      {"Optionen/OptSuchModus", "1"},
      {"Optionen/OptSuchTiefe", "7"},
      {"Optionen/OptSuchZeit1", "10"},
      {"Optionen/OptSuchZeit2", "20"},
      {"Optionen/OptBuchPfad", daten + "/Standard.bk2"},
      {"Optionen/OptBuchZufall", "1"},
      {"Optionen/OptAutoAntw", "-1"},
      {"Optionen/OptTBAnaThreads", "0"},
      {"EGTB/OptEGTBMetrikStd", "0"},
      {"EGTB/OptEGTBCache1", "1048576"},
      {"EGTB/OptEGTBCache2", "33554432"},
      {"EGTB/OptEGTBSuche", "0"},
      {"EGTB/OptEGTBDatei", "0"},
      {"EGTB/OptEGTBAutoZug", "False"},
      {"EGTB/OptEGTBFigPfad", "False"},
      {"EGTB/OptEGTBStatAuto", "True"},
      {"EGTB/OptEGTBStartAuto", "False"},
      {"EGTB/OptEGTBStartFEN", ""},
      {"EGTB/OptEGTBCmdZeigen", "-1"},
      {"EGTB/OptEGTBVarDeltaMin", "2"},
      {"EGTB/OptEGTBVarDeltaMax", "20"},
      {"EGTB/OptEGTBVarDeltaA", "0.2"},
      {"EGTB/OptEGTBVarDeltaB", "1.5"},
      {"EGTB/OptEGTBPattfallen", "-1"},
      {"EGTB/OptEGTBQuickUpd", "-1"},
      {"EGTB/OptEGTBManZeit", "-1"},
      {"Ansicht/OptAnsichtBrett", "-1"},
      {"Ansicht/OptAnsichtNotat", "-1"},
      {"Ansicht/OptAnsichtEngin", "-1"},
      {"Sprache/OptLanguage", ""},
      {"TBStat/Opt_TBStatSkala", "0"},
      {"TBStat/Opt_TBStatStil", "0"},
      {"TBStat/Opt_TBStatFigFarbe", "0"},
      {"TBStat/Opt_TBStatFigTyp", "5"},
      {"TBStat/Opt_TBStatStatMode", "0"},
      {"Paint/Opt_PaintFontName", "Tahoma"},
      {"Paint/Opt_PaintFontSize", "12"},
      {"Paint/Opt_PaintFontBold", "-1"},
      {"Paint/Opt_PaintFontDir", "1"},
      {"Paint/Opt_PaintSchraffur", "1"},
      {"RFEP/Opt_RFEP_MaxD", "50"},
      {"RFEP/Opt_RFEP_Draw", "51"},
      {"RFEP/Opt_RFEP_Loss", "102"},
      {"RFEP/Opt_RFEP_CSim", "20"},
      {"RFEP/Opt_RFEP_CMin", "0"},
      {"RFEP/Opt_RFEP_CStp", "1"},
      {"RFEP/Opt_RFEP_CNum", "51"},
      {"RFEP/Opt_RFEP_GMov", "50"},
      {"RFEP/Opt_RFEP_GNum", "10"},
      {"RFEP/Opt_RFEP_FAtt", "1"},
      {"RFEP/Opt_RFEP_Horizon", "1"},
      {"RFEP/Opt_RFEP_Kappa", "1"},
      {"RFEP/Opt_RFEP_NoDraw", "1"},
      {"RFEP/Opt_RFEP_NoLoss", "1"},
      {"RFEP/Opt_RFEP_RandSeed", "-1"},
      {"RFEP/Opt_RFEP_FileGam", benutzer + "/RFEP.pgn"},
      {"RFEP/Opt_RFEP_FileMat", benutzer + "/RFEP.mtx"},
      {"RFEP/Opt_RFEP_FileDat", benutzer + "/RFEP.dat"},
      {"RFEP/Opt_RFEP_FileLog", benutzer + "/RFEP.log"},
      {"RFEP/Opt_RFEP_Log", "0"},
  };
  // A fresh store has directory 1 of metric 0 switched on, every other off.
  for (int i = 0; i < 7; ++i) {
    const QString n = QString::number(i);
    // The seven metrics each add four indexed keys, 28 in all. For example, i = 0 adds
    // "EGTB/OptEGTBPfadUse1(0)" with "-1".
    t.append({"EGTB/OptEGTBPfad1(" + n + ")", ""});
    t.append({"EGTB/OptEGTBPfad2(" + n + ")", ""});
    t.append({"EGTB/OptEGTBPfadUse1(" + n + ")", i == 0 ? "-1" : "0"});
    t.append({"EGTB/OptEGTBPfadUse2(" + n + ")", "0"});
  }
  // The format mark "2" is written at every save. alteSchalterMitgelieferterTabellen checks that
  // stores carrying it keep a stored 0.
  t.append(Zeile{"EGTB/OptEGTBPfadFormat", "2"});
  return t;
}

// These folders are passed to EinstellungenLesen as the data and user folders. They never need to
// exist, because the tests only compare the paths built from them.
const Vorgabeordner kOrdner{QStringLiteral("/daten"), QStringLiteral("/benutzer")};

}  // namespace

class EinstellungenTest : public QObject {
  Q_OBJECT

  QTemporaryDir ordner_;
  // This counter gives each store a file name of its own (s1.ini, s2.ini, …) in ordner_. The
  // folder lives as long as the test object, so a name used by an earlier test is never reused.
  int nummer_ = 0;

  // A new, empty INI store of its own.
  std::unique_ptr<QSettings> speicher(const QByteArray& inhalt = {}) {
    const QString pfad = ordner_.filePath(QStringLiteral("s%1.ini").arg(++nummer_));
    // Without content no file is written, and QSettings starts empty. Otherwise the raw text goes
    // to disk unchanged, so a test controls the exact INI text and bypasses QSettings' own
    // escaping.
    if (!inhalt.isEmpty()) {
      QFile f(pfad);
      if (f.open(QIODevice::WriteOnly)) f.write(inhalt);
    }
    return std::make_unique<QSettings>(pfad, QSettings::IniFormat);
  }

  Einstellungen geladen(QSettings& s) {
    // Loading starts from a default-constructed Einstellungen, so any key the store lacks keeps
    // whatever EinstellungenLesen leaves as its default.
    Einstellungen e;
    EinstellungenLesen(e, s, kOrdner);
    return e;
  }

  // What the store says after loading it and writing the result to a new one.
  QString wiedergeschrieben(QSettings& quelle, const QString& schluessel) {
    const Einstellungen e = geladen(quelle);
    auto ziel = speicher();
    // A failed write gives a marker text instead of an empty value, so the failure cannot be
    // mistaken for an empty setting.
    if (!EinstellungenSchreiben(e, *ziel)) return QStringLiteral("<nicht geschrieben>");
    return ziel->value(schluessel).toString();
  }

 private slots:
  void leererSpeicherGibtDieVorgaben_data() {
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("text");
    // There is one row per table key, named after the key itself.
    for (const auto& [schluessel, text] : vorgabeTabelle(kOrdner.daten, kOrdner.benutzer))
      QTest::newRow(qPrintable(schluessel)) << schluessel << text;
  }
  void leererSpeicherGibtDieVorgaben() {
    QFETCH(QString, schluessel);
    QFETCH(QString, text);
    auto leer = speicher();
    // Loading an empty store and writing the result must give each key exactly the text in the
    // table.
    QCOMPARE(wiedergeschrieben(*leer, schluessel), text);
  }

  // Nothing beside the table is written: the older unindexed directory keys
  // are read but never written back.
  void speichernSchreibtGenauDieTabelle() {
    auto alt = speicher();
    // Only the old unindexed directory key is stored, so the load has to read it even though the
    // save must not write it back.
    alt->setValue(QStringLiteral("EGTB/OptEGTBPfad"), QStringLiteral("/tb"));
    const Einstellungen e = geladen(*alt);
    auto neu = speicher();
    QVERIFY(EinstellungenSchreiben(e, *neu));
    QStringList erwartet;
    for (const auto& zeile : vorgabeTabelle(kOrdner.daten, kOrdner.benutzer))
      erwartet << zeile.first;
    QStringList geschrieben = neu->allKeys();
    erwartet.sort();
    // Both lists are sorted because allKeys does not follow the table's order. Comparing the whole
    // lists catches extra keys as well as missing ones.
    geschrieben.sort();
    QCOMPARE(geschrieben, erwartet);
  }

  // Tables made with the program in the data folder are the first
  // directory of their metric (DTM, DTC, DTZ) for a user who has set none,
  // in use, stored as the empty setting; a user's own directory wins, and
  // the metrics that come with no tables keep theirs empty and off.
  void standardOrdner_data() {
    QTest::addColumn<int>("metrik");
    QTest::addColumn<QString>("name");
    QTest::newRow("DTM") << 0 << "dtm";
    QTest::newRow("DTC") << 1 << "dtc";
    // Only the metrics 0, 1 and 3 get a row here.
    QTest::newRow("DTZ") << 3 << "dtz";
  }
  void standardOrdner() {
    QFETCH(int, metrik);
    QFETCH(QString, name);
    // Gone again however the test ends: the next one finds no tables.
    QDir tabellen(QDir(EngineGlobal::Datenordner()).filePath(QStringLiteral("tablebases")));
    // Tables left from an earlier run are removed first, so only the folder made below counts.
    tabellen.removeRecursively();
    // The guard removes the folder on every exit from the function, including the early return of
    // a failed QCOMPARE.
    const auto aufraeumen = qScopeGuard([&tabellen] { tabellen.removeRecursively(); });
    const QString ordner = tabellen.filePath(name);
    QVERIFY(QDir().mkpath(ordner));
    // An empty file named kqk.nbw in the metric's folder is enough for StandardOrdner to report
    // that folder, as the next check requires.
    QFile tabelle(ordner + QStringLiteral("/kqk.nbw"));
    QVERIFY(tabelle.open(QIODevice::WriteOnly));
    tabelle.close();
    QCOMPARE(EngineGlobal::StandardOrdner(metrik), ordner);
    auto leer = speicher();
    Einstellungen e = geladen(*leer);
    for (int i = 0; i < 7; ++i) {
      // Only the metric under test gets the shipped folder. Its switch is on, and metric 0's stays
      // on as in every fresh store.
      QCOMPARE(e.OptEGTBPfad1[i], i == metrik ? ordner : QString());
      QCOMPARE(e.OptEGTBPfadUse1[i], i == metrik || i == 0 ? Wahr : Falsch);
    }
    auto neu = speicher();
    QVERIFY(EinstellungenSchreiben(e, *neu));
    const QString schluessel = QStringLiteral("EGTB/OptEGTBPfad1(%1)").arg(metrik);
    // The shipped folder is written back as an empty setting, not as its path.
    QCOMPARE(neu->value(schluessel).toString(), QString());
    QCOMPARE(geladen(*neu).OptEGTBPfadUse1[metrik], Wahr);
    // The store was written by EinstellungenSchreiben and so carries the format mark, which is why
    // the user's explicit "0" turns the folder off.
    neu->setValue(QStringLiteral("EGTB/OptEGTBPfadUse1(%1)").arg(metrik), QStringLiteral("0"));
    QCOMPARE(geladen(*neu).OptEGTBPfadUse1[metrik], Falsch);
    neu->setValue(schluessel, QStringLiteral("/eigene/tb"));
    QCOMPARE(geladen(*neu).OptEGTBPfad1[metrik], QStringLiteral("/eigene/tb"));
    // Once the tables are gone, StandardOrdner reports nothing and a fresh load leaves the folder
    // empty.
    QVERIFY(tabellen.removeRecursively());
    QCOMPARE(EngineGlobal::StandardOrdner(metrik), QString());
    QCOMPARE(geladen(*speicher()).OptEGTBPfad1[metrik], QString());
  }

  // Earlier versions stored 0 for DTC and DTZ at every save while their
  // first field was empty: in a store without the format mark such a 0,
  // where the user set no folder of their own, was never chosen, and the
  // shipped tables stay in use. In a marked store, as every save writes
  // it, the user's 0 holds; so does one of DTM, whose tables were always
  // shipped, and one beside a folder of the user's.
  void alteSchalterMitgelieferterTabellen_data() {
    QTest::addColumn<QString>("marke");
    QTest::addColumn<int>("metrik");
    QTest::addColumn<QString>("pfad1");  // null: no key
    QTest::addColumn<QString>("use1");
    // This is the Use1 value expected after loading, as an int: -1 for on and 0 for off.
    QTest::addColumn<int>("gelesen");
    // Trace: no mark, DTC, an empty folder key and "0". The 0 is taken as never chosen, so the
    // shipped tables stay on (-1).
    QTest::newRow("ohne Marke DTC 0") << QString() << 1 << ""
                                      << "0" << -1;
    QTest::newRow("ohne Marke DTZ 0, kein Ordnerschluessel")
        << QString() << 3 << QString() << "0" << -1;
    QTest::newRow("ohne Marke DTC -1") << QString() << 1 << ""
                                       << "-1" << -1;
    QTest::newRow("ohne Marke DTC 0, eigener Ordner") << QString() << 1 << "/eigene/tb"
                                                      << "0" << 0;
    QTest::newRow("ohne Marke DTM 0") << QString() << 0 << ""
                                      << "0" << 0;
    // A mark that does not read as a number counts as no mark at all.
    QTest::newRow("unlesbare Marke DTC 0") << "zwei" << 1 << ""
                                           << "0" << -1;
    QTest::newRow("mit Marke DTC 0") << "2" << 1 << ""
                                     << "0" << 0;
    QTest::newRow("mit Marke DTZ 0") << "2" << 3 << ""
                                     << "0" << 0;
    // In a marked store a stored -1 stays -1, just as a stored 0 stays 0.
    QTest::newRow("mit Marke DTZ -1") << "2" << 3 << ""
                                      << "-1" << -1;
  }
  void alteSchalterMitgelieferterTabellen() {
    QFETCH(QString, marke);
    QFETCH(int, metrik);
    QFETCH(QString, pfad1);
    QFETCH(QString, use1);
    QFETCH(int, gelesen);
    QDir tabellen(QDir(EngineGlobal::Datenordner()).filePath(QStringLiteral("tablebases")));
    tabellen.removeRecursively();
    const auto aufraeumen = qScopeGuard([&tabellen] { tabellen.removeRecursively(); });
    // All three folders get a table file, so every metric in the rows has shipped tables. Each
    // QFile closes when it goes out of scope at the end of its iteration.
    for (const char* name : {"dtm", "dtc", "dtz"}) {
      QVERIFY(QDir().mkpath(tabellen.filePath(QLatin1String(name))));
      QFile tabelle(tabellen.filePath(QLatin1String(name) + QStringLiteral("/kqk.nbw")));
      QVERIFY(tabelle.open(QIODevice::WriteOnly));
    }
    auto alt = speicher();
    if (!marke.isNull()) alt->setValue(QStringLiteral("EGTB/OptEGTBPfadFormat"), marke);
    // A null pfad1 leaves the folder key out of the store, as in the row without a folder key.
    if (!pfad1.isNull()) alt->setValue(QStringLiteral("EGTB/OptEGTBPfad1(%1)").arg(metrik), pfad1);
    alt->setValue(QStringLiteral("EGTB/OptEGTBPfadUse1(%1)").arg(metrik), use1);
    const Einstellungen e = geladen(*alt);
    // The field is compared as an int so that the -1 and 0 of the data column match it.
    QCOMPARE(int(e.OptEGTBPfadUse1[metrik]), gelesen);
    // Saved again, the store is marked and keeps what was read.
    auto neu = speicher();
    QVERIFY(EinstellungenSchreiben(e, *neu));
    QCOMPARE(neu->value(QStringLiteral("EGTB/OptEGTBPfadFormat")).toString(), QStringLiteral("2"));
    QCOMPARE(int(geladen(*neu).OptEGTBPfadUse1[metrik]), gelesen);
  }

  void leererSpeicherVariablen() {
    auto leer = speicher();
    const Einstellungen e = geladen(*leer);
    // A stored "-1" reads as Wahr, and the single 0.2 is compared as a float, 0.2f.
    QCOMPARE(e.OptAutoAntw, Wahr);
    QCOMPARE(e.OptEGTBStatAuto, Wahr);
    QCOMPARE(e.OptEGTBAutoZug, Falsch);
    QCOMPARE(e.OptEGTBVarDeltaA, 0.2f);
    QCOMPARE(e.Opt_RFEP_CSim, 20.0);
    QCOMPARE(e.OptLanguage, QString());
    // The book path is built from kOrdner's data folder, even though that folder does not exist.
    QCOMPARE(e.OptBuchPfad, QStringLiteral("/daten/Standard.bk2"));
    QCOMPARE(e.OptEGTBPfadUse1[0], Wahr);
    for (int i = 1; i < 8; ++i) QCOMPARE(e.OptEGTBPfadUse1[i], Falsch);
  }

  void alteVerzeichnisschluessel_data() {
    QTest::addColumn<QStringList>("gespeichert");
    QTest::addColumn<QString>("pfad1");
    QTest::addColumn<QString>("pfad2");
    QTest::addColumn<int>("use1");
    QTest::addColumn<int>("use2");
    QTest::addColumn<int>("use1Metrik1");
    // Trace: the old unindexed OptEGTBPfad becomes metric 0's first folder, and its switch keeps
    // the on default.
    QTest::newRow("nur OptEGTBPfad") << QStringList{"OptEGTBPfad=/tb/alt"} << "/tb/alt"
                                     << "" << -1 << 0 << 0;
    // Of the two unindexed keys, OptEGTBPfad1 beats OptEGTBPfad.
    QTest::newRow("OptEGTBPfad1 vor OptEGTBPfad")
        << QStringList{"OptEGTBPfad=/a", "OptEGTBPfad1=/b"} << "/b"
        << "" << -1 << 0 << 0;
    QTest::newRow("zweites Verzeichnis")
        << QStringList{"OptEGTBPfad2=/c", "OptEGTBPfadUse2=1"} << ""
        << "/c" << -1 << -1 << 0;
    QTest::newRow("alter Schalter aus") << QStringList{"OptEGTBPfadUse1=0"} << ""
                                        << "" << 0 << 0 << 0;
    // An indexed key beats the unindexed key of the same name.
    QTest::newRow("indizierter Schalter gewinnt")
        << QStringList{"OptEGTBPfadUse1=1", "OptEGTBPfadUse1(0)=0"} << ""
        << "" << 0 << 0 << 0;
    // For metric 0 a switch written as the word "True" is read as on. The last row shows that
    // metric 1 reads "True" as 0, because it accepts numbers only.
    QTest::newRow("indizierter Schalter als Wort")
        << QStringList{"OptEGTBPfadUse1=0", "OptEGTBPfadUse1(0)=True"} << ""
        << "" << -1 << 0 << 0;
    QTest::newRow("indizierte Pfade gewinnen")
        << QStringList{"OptEGTBPfad=/a", "OptEGTBPfad1(0)=/neu", "OptEGTBPfad2=/x",
                       "OptEGTBPfad2(0)=/y"}
        << "/neu"
        << "/y" << -1 << 0 << 0;
    // The indexed value "ja" cannot be read, so the -1 from the unindexed key stands.
    QTest::newRow("unlesbarer Schalter behält den alten Wert")
        << QStringList{"OptEGTBPfadUse2=-1", "OptEGTBPfadUse2(0)=ja"} << ""
        << "" << -1 << -1 << 0;
    QTest::newRow("Metrik 1 liest Zahlen") << QStringList{"OptEGTBPfadUse1(1)=-1"} << ""
                                           << "" << -1 << 0 << -1;
    QTest::newRow("Metrik 1 liest True als 0") << QStringList{"OptEGTBPfadUse1(1)=True"} << ""
                                               << "" << -1 << 0 << 0;
  }
  void alteVerzeichnisschluessel() {
    QFETCH(QStringList, gespeichert);
    QFETCH(QString, pfad1);
    QFETCH(QString, pfad2);
    QFETCH(int, use1);
    QFETCH(int, use2);
    QFETCH(int, use1Metrik1);
    auto s = speicher();
    for (const QString& paar : gespeichert) {
      // Each entry is split at '=' into a key and a value, which is then stored under the EGTB
      // section.
      const auto teile = paar.split(QLatin1Char('='));
      s->setValue("EGTB/" + teile[0], teile[1]);
    }
    const Einstellungen e = geladen(*s);
    QCOMPARE(e.OptEGTBPfad1[0], pfad1);
    QCOMPARE(e.OptEGTBPfad2[0], pfad2);
    QCOMPARE(int(e.OptEGTBPfadUse1[0]), use1);
    QCOMPARE(int(e.OptEGTBPfadUse2[0]), use2);
    QCOMPARE(int(e.OptEGTBPfadUse1[1]), use1Metrik1);
    // The old keys only feed metric 0, so metric 1's first folder stays empty.
    QCOMPARE(e.OptEGTBPfad1[1], QString());
  }

  // Text in the store that the program did not write: by hand, by an older
  // version, under another locale. What cannot be read gives the default.
  void gespeicherterText_data() {
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QByteArray>("roh");
    QTest::addColumn<QString>("gelesen");
    // Each row gives the INI key, the raw stored text and the text expected after loading and
    // writing again. The expected text is read as UTF-8 so that the "Ü" row matches.
    auto zeile = [](const char* name, const char* schluessel, const char* roh, const char* text) {
      QTest::newRow(name) << QString::fromLatin1(schluessel) << QByteArray(roh)
                          << QString::fromUtf8(text);
    };
    zeile("Long mit Buchstaben", "Optionen/OptHashIndex", "abc", "17");
    // Trailing letters reject the whole value, so the default 17 is used instead of 12.
    zeile("Long mit Rest", "Optionen/OptHashIndex", "12abc", "17");
    // 4294967296 is 2^32, beyond a 32-bit Long, so the default is used.
    zeile("Long zu groß", "Optionen/OptHashIndex", "4294967296", "17");
    zeile("Long leer", "Optionen/OptHashIndex", "", "17");
    // Spaces around the number are allowed.
    zeile("Long mit Leerzeichen", "Optionen/OptHashIndex", " 20 ", "20");
    // -2147483648 is the smallest 32-bit value, and it is still accepted.
    zeile("Long negativ", "RFEP/Opt_RFEP_RandSeed", "-2147483648", "-2147483648");
    // 70000 is above the 16-bit maximum of 32767, so the default 2 is used, while the 16-bit
    // minimum -32768 is kept.
    zeile("Integer zu groß", "EGTB/OptEGTBVarDeltaMin", "70000", "2");
    zeile("Integer am Rand", "EGTB/OptEGTBVarDeltaMin", "-32768", "-32768");
    // A decimal comma is read whether quoted or not, and it is always written back with a point.
    zeile("Single mit Komma", "EGTB/OptEGTBVarDeltaA", "\"0,25\"", "0.25");
    zeile("Single mit Komma ohne Anführung", "EGTB/OptEGTBVarDeltaA", "0,25", "0.25");
    zeile("Single mit Punkt", "EGTB/OptEGTBVarDeltaA", "0.25", "0.25");
    // 1e40 is beyond the range of a float, so the single falls back to 0.2.
    zeile("Single zu groß", "EGTB/OptEGTBVarDeltaA", "1e40", "0.2");
    zeile("Single Wort", "EGTB/OptEGTBVarDeltaA", "zwei", "0.2");
    zeile("Double mit Komma", "RFEP/Opt_RFEP_CSim", "2,5", "2.5");
    // nan is rejected for a double, so the default 20 is used.
    zeile("Double nan", "RFEP/Opt_RFEP_CSim", "nan", "20");
    // A word flag that cannot be read gives its default True. Lowercase "false" is read as False,
    // and the number -1 as True.
    zeile("Wort-Flag unlesbar", "EGTB/OptEGTBStatAuto", "vielleicht", "True");
    zeile("Wort-Flag klein", "EGTB/OptEGTBStatAuto", "false", "False");
    zeile("Wort-Flag als Zahl", "EGTB/OptEGTBAutoZug", "-1", "True");
    // A number flag reads the word "True" as 0 and an empty value as 0, unlike the number keys
    // above, where empty gives the default. "7 Tage" gives -1.
    zeile("Zahl-Flag als Wort True", "Optionen/OptAutoAntw", "True", "0");
    zeile("Zahl-Flag mit Text danach", "Optionen/OptAutoAntw", "7 Tage", "-1");
    zeile("Zahl-Flag 0", "Optionen/OptAutoAntw", "0", "0");
    zeile("Zahl-Flag leer", "Optionen/OptAutoAntw", "", "0");
    // An unquoted comma, which QSettings' INI format reads as a list separator, must still give
    // back the whole path.
    zeile("Text mit Komma", "Optionen/OptBuchPfad", "/a,b/c.bk2", "/a,b/c.bk2");
    zeile("Text mit Umlaut", "Paint/Opt_PaintFontName", "Schrift Ü", "Schrift Ü");
  }
  void gespeicherterText() {
    QFETCH(QString, schluessel);
    QFETCH(QByteArray, roh);
    QFETCH(QString, gelesen);
    const auto teile = schluessel.split(QLatin1Char('/'));
    // The store is built as raw INI text. For example, the first row gives
    // "[Optionen]\nOptHashIndex=abc\n".
    auto s = speicher("[" + teile[0].toUtf8() + "]\n" + teile[1].toUtf8() + "=" + roh + "\n");
    QCOMPARE(wiedergeschrieben(*s, schluessel), gelesen);
  }

  // Save then load gives every variable back, whatever the user's locale.
  void speichernUndLadenIstDieIdentitaet() {
    const QLocale vorher;
    // The German locale uses a decimal comma, so the round trip must not depend on the default
    // locale when writing or reading.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Einstellungen e;
    int n = 0;
    // Each key gets a value taken from its position n, by type. For example, n = 3 gives -3007 for
    // a Long and -9 for an Integer. std::get throws std::bad_variant_access if a key's art does
    // not match the member type held in feld.
    for (const Schluessel& s : EinstellungsSchluessel()) {
      ++n;
      switch (s.art) {
        case Art::Long:
          e.*std::get<int32_t Einstellungen::*>(s.feld) = -1000 * n - 7;
          break;
        case Art::Integer:
          e.*std::get<int16_t Einstellungen::*>(s.feld) = static_cast<int16_t>(-3 * n);
          break;
        case Art::FlagZahl:
        case Art::FlagWort:
          e.*std::get<int16_t Einstellungen::*>(s.feld) = n % 2 ? Wahr : Falsch;
          break;
        case Art::Single:
          e.*std::get<float Einstellungen::*>(s.feld) = 0.1f * static_cast<float>(n);
          break;
        case Art::Double:
          e.*std::get<double Einstellungen::*>(s.feld) = n / 3.0;
          break;
        case Art::Text:
          // The text holds an umlaut, a comma, quotes, a semicolon, '=' and a backslash, all
          // characters that the INI format splits on or escapes.
          e.*std::get<QString Einstellungen::*>(s.feld) = QStringLiteral("ä,\"%1\"; =\\x").arg(n);
          break;
        case Art::Verzeichnisse:
          // The directory arrays are filled separately below.
          break;
      }
    }
    for (int i = 0; i < 7; ++i) {
      e.OptEGTBPfad1[i] = QStringLiteral("/tb/ü/%1").arg(i);
      e.OptEGTBPfad2[i] = QStringLiteral("/tb,zwei;%1").arg(i);
      e.OptEGTBPfadUse1[i] = i % 2 ? Wahr : Falsch;
      e.OptEGTBPfadUse2[i] = i % 3 ? Falsch : Wahr;
    }
    auto s = speicher();
    QVERIFY(EinstellungenSchreiben(e, *s));
    // The single must be written with a point even under the German locale.
    QCOMPARE(s->value(QStringLiteral("EGTB/OptEGTBVarDeltaA")).toString().contains(','), false);
    // A separate QSettings on the same file name does the load.
    auto wieder = std::make_unique<QSettings>(s->fileName(), QSettings::IniFormat);
    const Einstellungen geladenWieder = geladen(*wieder);
    // The locale is restored before the comparison, so a failing check does not leave the German
    // default for later tests.
    QLocale::setDefault(vorher);
    QVERIFY(geladenWieder == e);
  }

  // The keys written one at a time (the language, the painting keys at the
  // main window's close) take the form they are read back in.
  void einzelnerSchluessel() {
    auto s = speicher();
    Einstellungen e = geladen(*s);
    e.Opt_PaintFontBold = Wahr;
    e.OptLanguage = QStringLiteral("En");
    QVERIFY(EinstellungSchreiben(e, *s, QStringLiteral("Opt_PaintFontBold")));
    QVERIFY(EinstellungSchreiben(e, *s, QStringLiteral("OptLanguage")));
    // A key name that is not known makes the single write return false.
    QVERIFY(!EinstellungSchreiben(e, *s, QStringLiteral("GibtEsNicht")));
    QCOMPARE(s->value(QStringLiteral("Paint/Opt_PaintFontBold")).toString(), QStringLiteral("-1"));
    // Only the two keys asked for were written, and nothing else.
    QCOMPARE(s->allKeys().size(), 2);
    // The field is changed before the reload, so the later Wahr can only come from the store.
    e.Opt_PaintFontBold = Falsch;
    e = geladen(*s);
    QCOMPARE(e.Opt_PaintFontBold, Wahr);
    QCOMPARE(e.OptLanguage, QStringLiteral("En"));
  }

  // The program's own store: saved, loaded and deleted as a whole.
  void programmspeicher() {
    test::RecordingUi ui;
    // The store is deleted first, so the load gives the default 17 whatever earlier runs left
    // behind.
    EngineGlobal::EinstellungenLoeschen();
    EngineGlobal::EinstellungenLaden();
    QCOMPARE(EngineGlobal::einstellungen.OptHashIndex, 17);
    EngineGlobal::einstellungen.OptHashIndex = 19;
    EngineGlobal::EinstellungenSpeichern();
    // The value is set to 0 before loading, so the 19 that follows proves the reload read the
    // saved store.
    EngineGlobal::einstellungen.OptHashIndex = 0;
    EngineGlobal::EinstellungenLaden();
    QCOMPARE(EngineGlobal::einstellungen.OptHashIndex, 19);
    // The program's store file lies under the test's private folder, not the user's.
    QVERIFY(EngineGlobal::Einstellungsspeicher()->fileName().startsWith(test::privatOrdner()));
    EngineGlobal::EinstellungenLoeschen();
    EngineGlobal::EinstellungenLaden();
    QCOMPARE(EngineGlobal::einstellungen.OptHashIndex, 17);
    // No message box was shown at any step.
    QVERIFY(ui.boxen.isEmpty());
  }

  // A store that cannot be written is reported and the program goes on;
  // loading from it gives the defaults.
  void unschreibbarerSpeicher() {
    QTemporaryDir anderswo;
    // The path where the store file belongs is made a folder, so saving the store there must fail.
    QVERIFY(QDir(anderswo.path()).mkpath(QStringLiteral("Galdrik/Galdrik.ini")));
    // User-scope INI files are redirected to the temporary folder. They are set back to the test's
    // private config folder before the checks, so later tests never use the folder that cannot be
    // written.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, anderswo.path());
    test::RecordingUi ui;
    EngineGlobal::EinstellungenSpeichern();
    EngineGlobal::EinstellungenLaden();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QDir(test::privatOrdner()).filePath(QStringLiteral("config")));
    QCOMPARE(ui.boxen.size(), 1);
    // The message names the full path of the store that could not be written.
    QCOMPARE(ui.boxen[0].text,
             QStringLiteral("Low Level Error while trying to save program settings.\n") +
                 QDir(anderswo.path()).filePath(QStringLiteral("Galdrik/Galdrik.ini")));
    QCOMPARE(ui.boxen[0].stil, MsgStil::OkOnly);
    QCOMPARE(ui.boxen[0].titel, QStringLiteral("Galdrik"));
    // Loading from the store that cannot be written still gives the defaults, such as 17.
    QCOMPARE(EngineGlobal::einstellungen.OptHashIndex, 17);
  }
};

GALDRIK_GUI_TEST_MAIN(EinstellungenTest)
#include "einstellungen_test.moc"
