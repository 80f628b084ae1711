// The tablebase manager window: against the real library with copies of the
// generated 3- and 4-man DTM tables (the list, the filters, the file details,
// the check of one side and of every listed class against a reference list
// made from those files, the assignment of a file by its digest), and
// against the recording stand-in where the worker's timing must be scripted
// (the timer-driven series, "Stopp", the refused close, the self-check).
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>

#include "captions/tbmanager_beschriftung.h"
#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/textbox.h"
#include "tbwindows/tbmanager.h"

using namespace galdrik;

namespace {

// The generated files the tests work on: the 3-man set, a colour-symmetric
// 4-man table (one file for both sides) and a 4-man table with both sides.
const QStringList kDateien = {"kpk.nbw",  "kpk.nbb",  "knk.nbw", "knk.nbb", "kbk.nbw",
                              "kbk.nbb",  "krk.nbw",  "krk.nbb", "kqk.nbw", "kqk.nbb",
                              "kbkb.nbw", "kqkr.nbw", "kqkr.nbb"};

QListWidget* liste(TBManager* w) { return w->findChild<QListWidget*>("SteinerList"); }
QStringList zeilen(TBManager* w) {
  QStringList z;
  for (int i = 0; i < liste(w)->count(); ++i) z << liste(w)->item(i)->text();
  return z;
}
QString details(TBManager* w) { return w->findChild<TextBox*>("TBManTextDateiInfo")->text(); }
QPushButton* knopf(TBManager* w, const char* name) {
  return w->findChild<QPushButton*>(QString::fromUtf8(name));
}
QCheckBox* box(TBManager* w, const char* name) {
  return w->findChild<QCheckBox*>(QString::fromUtf8(name));
}
int fortschritt(TBManager* w) { return w->findChild<QProgressBar*>("TBManProgress")->value(); }

// Busy while checking: the progress bar and "Stopp" instead of the four
// buttons.
bool belegt(TBManager* w) {
  return !knopf(w, "TBManButtonPrüfenStopp")->isHidden() && knopf(w, "TBManButtonOk")->isHidden() &&
         knopf(w, "TBManButtonPrüfen")->isHidden() &&
         !w->findChild<QProgressBar*>("TBManProgress")->isHidden();
}
bool frei(TBManager* w) {
  return knopf(w, "TBManButtonPrüfenStopp")->isHidden() && !knopf(w, "TBManButtonOk")->isHidden() &&
         !knopf(w, "TBManButtonPrüfen")->isHidden() &&
         !knopf(w, "TBManButtonPrüfenAlle")->isHidden() &&
         !knopf(w, "TBManButtonZuordnen")->isHidden() &&
         w->findChild<QProgressBar*>("TBManProgress")->isHidden();
}

// Opened from the Extras menu, on the DTM tab (the metric outlives the
// window, so a case may find another one's).
TBManager* oeffnen(Oberflaeche* o) {
  test::menue(o, "MenüExtrasEGTBVerwaltung");
  TBManager* w = TBManager::instanz();
  if (w) w->findChild<QTabBar*>("TabStrip1")->setCurrentIndex(0);
  return w;
}

QString ausgabe(const QString& name) {
  const QString ordner =
      qEnvironmentVariable("GALDRIK_TEST_OUTPUT", QStringLiteral(GALDRIK_TEST_OUTPUT));
  QDir().mkpath(ordner);
  return ordner + QStringLiteral("/tbmanager-") + name + QStringLiteral(".png");
}

QString listePfad() {
  return QDir(EngineGlobal::Benutzerdatenordner()).filePath(QStringLiteral("egtbdtx7.md5"));
}
QString logPfad() {
  return QDir(EngineGlobal::Benutzerdatenordner()).filePath(QStringLiteral("egtbdtx7.log"));
}

}  // namespace

class TBManagerTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tb_;

  // The program against the real library with the copies as its DTM set.
  Oberflaeche* echtStarten() {
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    return test::starten({{"EGTB/OptEGTBPfad1(0)", tb_.path()}, {"EGTB/OptEGTBPfadUse1(0)", "-1"}});
  }

  // The reference list of the copies, as md5sum would list them, turned
  // into the DTM block by the engine's collector.
  void listeBauen() {
    QByteArray text;
    for (const QString& name : kDateien) {
      QFile f(tb_.filePath(name));
      QVERIFY(f.open(QIODevice::ReadOnly));
      text += QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex() + "  " +
              name.toLatin1() + "\n";
    }
    const QString textPfad = tb_.filePath(QStringLiteral("liste.txt"));
    QFile t(textPfad);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write(text);
    t.close();
    QCOMPARE(
        EngineComm::DLL_MD5Kollektor(QFile::encodeName(textPfad), QFile::encodeName(listePfad())),
        0);
    QCOMPARE(QFileInfo(listePfad()).size(), 15876 * 16);
  }

  void klicken(TBManager* w, const char* name) {
    QTest::mouseClick(knopf(w, name), Qt::LeftButton);
  }

 private slots:
  void initTestCase() {
    QVERIFY(tb_.isValid());
    const QDir quelle(QStringLiteral(GALDRIK_TB_DTM_DIR));
    for (const QString& name : kDateien) {
      if (!quelle.exists(name)) QSKIP("the generated DTM tables are missing");
    }
  }

  // Fresh copies, no list and no log: every case starts unchecked.
  void init() {
    const QDir quelle(QStringLiteral(GALDRIK_TB_DTM_DIR));
    for (const QString& name : kDateien) {
      QFile::remove(tb_.filePath(name));
      QVERIFY(QFile::copy(quelle.filePath(name), tb_.filePath(name)));
    }
    QFile::remove(listePfad());
    QFile::remove(logPfad());
  }

  void cleanup() {
    delete TBManager::instanz();
    test::beenden();
  }

  // ------------------------------------------------ against the real library

  void klassenUndFilter() {
    test::RecordingUi ui;
    Oberflaeche* o = echtStarten();
    QVERIFY(o);
    TBManager* w = oeffnen(o);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->maenner(), int16_t{3});
    QVERIFY(w->findChild<QRadioButton*>("TBManRadio3St")->isChecked());

    // Three-man DTM: five classes, White's row first, none checked yet.
    QStringList erwartet;
    for (const char* stein : {"B", "S", "L", "T", "D"}) {
      erwartet << QStringLiteral("K%1-K (W): \tinstalliert ").arg(stein)
               << QStringLiteral("K%1-K (S): \tinstalliert ").arg(stein);
    }
    QCOMPARE(zeilen(w), erwartet);

    // Four men: 30 classes; only the installed ones are the two copied.
    w->findChild<QRadioButton*>("TBManRadio4St")->click();
    QCOMPARE(liste(w)->count(), 60);
    box(w, "TBManCheckNurInstallierte")->click();
    QCOMPARE(zeilen(w), (QStringList{"KL-KL (W): \tinstalliert ", "KL-KL (S): \tinstalliert ",
                                     "KD-KT (W): \tinstalliert ", "KD-KT (S): \tinstalliert "}));
    // Faulty ones are installed ones; nothing was checked, so none is.
    box(w, "TBManCheckNurInstallierte")->click();
    box(w, "TBManCheckNurFehlerhafte")->click();
    QVERIFY(box(w, "TBManCheckNurInstallierte")->isChecked());
    QCOMPARE(liste(w)->count(), 0);

    // Another metric: the same classes, no file of theirs.
    box(w, "TBManCheckNurFehlerhafte")->click();
    box(w, "TBManCheckNurInstallierte")->click();
    w->findChild<QRadioButton*>("TBManRadio3St")->click();
    w->findChild<QTabBar*>("TabStrip1")->setCurrentIndex(1);
    QCOMPARE(TBManager::metrik(), int16_t{1});
    QCOMPARE(liste(w)->count(), 10);
    QCOMPARE(liste(w)->item(0)->text(), QStringLiteral("KB-K (W): \tfehlt "));
    box(w, "TBManCheckNurInstallierte")->click();
    QCOMPARE(liste(w)->count(), 0);

    // A window opened again lists the metric shown last, with its tab.
    w->close();
    QVERIFY(test::geschlossen(QPointer<TBManager>(w)));
    test::menue(o, "MenüExtrasEGTBVerwaltung");
    w = TBManager::instanz();
    QCOMPARE(w->findChild<QTabBar*>("TabStrip1")->currentIndex(), 1);
    QVERIFY(zeilen(w).value(0).endsWith("fehlt "));
  }

  void dateiDetails() {
    test::RecordingUi ui;
    Oberflaeche* o = echtStarten();
    QVERIFY(o);
    TBManager* w = oeffnen(o);
    liste(w)->setCurrentRow(0);
    QCOMPARE(details(w),
             QStringLiteral("1 Datei\r\n") + QDir(tb_.path()).filePath("kpk.nbw") + "\r\n");
    liste(w)->setCurrentRow(9);
    QVERIFY(details(w).endsWith("kqk.nbb\r\n"));

    // The colour-symmetric class: its Black row names no file of its own.
    w->findChild<QRadioButton*>("TBManRadio4St")->click();
    box(w, "TBManCheckNurInstallierte")->click();
    liste(w)->setCurrentRow(1);
    QCOMPARE(details(w), QStringLiteral("1 Datei\r\n(farbensymmetrisch)\r\n"));
    liste(w)->setCurrentRow(0);
    QVERIFY(details(w).endsWith("kbkb.nbw\r\n"));
  }

  // A list made from the files finds them intact, a file changed by one byte
  // faulty; both checks run through the window's timer to the end, and the
  // close writes the log of last-success times.
  void pruefung() {
    test::RecordingUi ui;
    Oberflaeche* o = echtStarten();
    QVERIFY(o);
    listeBauen();
    const qsizetype vorher = ui.boxen.size();
    TBManager* w = oeffnen(o);
    // Our list is not the one the program ships: said so, as the list of
    // the user's own it is, not as a faulty one.
    QCOMPARE(ui.boxen.size(), vorher + 1);
    QCOMPARE(ui.boxen.last().text,
             Sprache::MsgMD5EigeneListe.arg(QDir::toNativeSeparators(listePfad())));
    QCOMPARE(ui.boxen.last().stil, MsgStil::Information);

    // One side: the White file of kqk.
    liste(w)->setCurrentRow(8);
    klicken(w, "TBManButtonPrüfen");
    QVERIFY(w->pruefungLaeuft());
    QVERIFY(belegt(w));
    QTRY_VERIFY_WITH_TIMEOUT(!w->pruefungLaeuft(), 20000);
    QCOMPARE(fortschritt(w), 1000);
    QVERIFY(frei(w));
    QVERIFY(zeilen(w)[8].startsWith("KD-K (W): \tinstalliert \tinteger\t("));
    // The date of the check in the German form: today's.
    const QDate heute = QDate::currentDate();
    QVERIFY2(QRegularExpression(
                 QStringLiteral("\\(%1 \\d\\d:\\d\\d:\\d\\d\\)$")
                     .arg(QRegularExpression::escape(heute.toString(QStringLiteral("dd.MM.yyyy")))))
                 .match(zeilen(w)[8])
                 .hasMatch(),
             qPrintable(zeilen(w)[8]));
    QCOMPARE(zeilen(w)[9], QStringLiteral("KD-K (S): \tinstalliert "));
    // The row checked is selected again, with its details.
    QCOMPARE(liste(w)->currentRow(), 8);
    QVERIFY(details(w).endsWith("kqk.nbw\t\tinteger\r\n"));

    // Every listed class.
    klicken(w, "TBManButtonPrüfenAlle");
    QVERIFY(belegt(w));
    QTRY_VERIFY_WITH_TIMEOUT(!w->pruefungLaeuft(), 20000);
    QCOMPARE(fortschritt(w), 1000);
    for (const QString& z : zeilen(w)) QVERIFY2(z.contains("\tinteger\t("), qPrintable(z));

    // One byte of the Black kbk file changed.
    {
      QFile f(tb_.filePath("kbk.nbb"));
      QVERIFY(f.open(QIODevice::ReadWrite));
      f.seek(1000);
      char c = 0;
      QVERIFY(f.getChar(&c));
      f.seek(1000);
      QVERIFY(f.putChar(static_cast<char>(c ^ 1)));
    }
    liste(w)->setCurrentRow(5);
    klicken(w, "TBManButtonPrüfen");
    QTRY_VERIFY_WITH_TIMEOUT(!w->pruefungLaeuft(), 20000);
    QCOMPARE(zeilen(w)[5], QStringLiteral("KL-K (S): \tinstalliert \tfehlerhaft"));
    QVERIFY(details(w).endsWith("kbk.nbb\t\tfehlerhaft\r\n"));
    box(w, "TBManCheckNurFehlerhafte")->click();
    QCOMPARE(liste(w)->count(), 2);
    QVERIFY(zeilen(w)[0].startsWith("KL-K (W): \tinstalliert \tinteger"));
    QCOMPARE(zeilen(w)[1], QStringLiteral("KL-K (S): \tinstalliert \tfehlerhaft"));

    QVERIFY(!QFile::exists(logPfad()));
    knopf(w, "TBManButtonOk")->click();
    QVERIFY(test::geschlossen(QPointer<TBManager>(w)));
    QCOMPARE(QFileInfo(logPfad()).size(), 444528);
  }

  // Files there but cut short are refused at the start: the window calls
  // them defective, not missing, before and after "Alle prüfen", and the
  // filter of defective classes lists their classes, both rows each.
  void abgewieseneDateienSindFehlerhaft() {
    for (const char* name : {"krk.nbw", "kqk.nbb"}) {
      QFile f(tb_.filePath(name));
      QVERIFY(f.resize(1000));
    }
    test::RecordingUi ui;
    Oberflaeche* o = echtStarten();
    QVERIFY(o);
    TBManager* w = oeffnen(o);
    QVERIFY(w);
    const auto pruefen = [&](const char* wann) {
      const QStringList z = zeilen(w);
      QCOMPARE(z.size(), 10);
      for (const QString& zeile : z) QVERIFY2(!zeile.contains("fehlt"), wann);
      QVERIFY2(z[6].startsWith("KT-K (W): \tinstalliert \tfehlerhaft"), qPrintable(z[6]));
      QVERIFY2(!z[7].contains("fehlerhaft"), qPrintable(z[7]));
      QVERIFY2(!z[8].contains("fehlerhaft"), qPrintable(z[8]));
      QVERIFY2(z[9].startsWith("KD-K (S): \tinstalliert \tfehlerhaft"), qPrintable(z[9]));
      liste(w)->setCurrentRow(6);
      QVERIFY2(details(w).endsWith("krk.nbw\t\tfehlerhaft\r\n"), qPrintable(details(w)));

      box(w, "TBManCheckNurFehlerhafte")->click();
      const QStringList defekt = zeilen(w);
      QCOMPARE(defekt.size(), 4);
      QVERIFY2(defekt[0].startsWith("KT-K (W): \tinstalliert \tfehlerhaft"), qPrintable(defekt[0]));
      QVERIFY2(defekt[3].startsWith("KD-K (S): \tinstalliert \tfehlerhaft"), qPrintable(defekt[3]));
      box(w, "TBManCheckNurFehlerhafte")->click();
      box(w, "TBManCheckNurInstallierte")->click();
      QCOMPARE(liste(w)->count(), 10);
    };
    pruefen("before the check");
    klicken(w, "TBManButtonPrüfenAlle");
    QTRY_VERIFY_WITH_TIMEOUT(!w->pruefungLaeuft(), 20000);
    pruefen("after the check");
  }

  // The list the build ships with the program: the window's self-check of
  // it is quiet, and the generated tables check intact against it, both
  // sides of every three-man class.
  void mitgelieferteListe() {
    test::RecordingUi ui;
    Oberflaeche* o = echtStarten();
    QVERIFY(o);
    QVERIFY(QFile::exists(QStringLiteral(GALDRIK_MD5_LISTE)));
    EngineComm::DLL_MD5Pfad(QFile::encodeName(QStringLiteral(GALDRIK_MD5_LISTE)));
    ui.boxen.clear();
    TBManager* w = oeffnen(o);
    QVERIFY2(ui.boxen.isEmpty(), qPrintable(ui.boxen.value(0).text));
    klicken(w, "TBManButtonPrüfenAlle");
    QTRY_VERIFY_WITH_TIMEOUT(!w->pruefungLaeuft(), 20000);
    QCOMPARE(liste(w)->count(), 10);
    for (const QString& z : zeilen(w)) QVERIFY2(z.contains("\tinteger\t("), qPrintable(z));
  }

  void zuordnung() {
    test::RecordingUi ui;
    Oberflaeche* o = echtStarten();
    QVERIFY(o);
    listeBauen();
    TBManager* w = oeffnen(o);
    ui.boxen.clear();

    QFile fremd(tb_.filePath("fremd.emd"));
    QVERIFY(fremd.open(QIODevice::WriteOnly));
    fremd.write("keine Tabelle");
    fremd.close();
    ui.dialogAntworten << std::optional<QString>(tb_.filePath("kqkr.nbb"))
                       << std::optional<QString>(fremd.fileName()) << std::nullopt;
    klicken(w, "TBManButtonZuordnen");
    klicken(w, "TBManButtonZuordnen");
    klicken(w, "TBManButtonZuordnen");  // cancelled: nothing to say

    QCOMPARE(ui.dialoge.size(), 3);
    const DateiAnfrage& a = ui.dialoge[0].anfrage;
    QCOMPARE(a.dateiname, QStringLiteral("*.emd"));
    QCOMPARE(a.filter, Sprache::FilterEMD);
    QCOMPARE(a.titel, Sprache::TitelEGTBDatei);
    QCOMPARE(a.flags, DateiFlags::FileMustExist);
    QCOMPARE(ui.boxen.size(), 2);
    QCOMPARE(ui.boxen[0].text, QStringLiteral("Zuordnung: KD-KT (S) DTM"));
    QCOMPARE(ui.boxen[0].titel, Sprache::ProgTitel);
    QCOMPARE(ui.boxen[0].stil, MsgStil::OkOnly);
    QCOMPARE(ui.boxen[1].text, Sprache::MsgZuordnungFehlt);
    QCOMPARE(ui.boxen[1].titel, Sprache::ProgTitel);
  }

  // Pictures for review: the checked 3-man list with a row's details, in
  // German and (the window opened again after the switch) in English.
  void bildschirmfotos() {
    test::RecordingUi ui;
    Oberflaeche* o = echtStarten();
    QVERIFY(o);
    listeBauen();
    QFile(tb_.filePath("krk.nbw")).resize(1000);  // one file broken for the picture
    for (const char* sprache : {"de", "en"}) {
      if (QByteArray(sprache) == "en") o->findChild<QAction*>("MenüExtrasSpracheEn")->trigger();
      TBManager* w = oeffnen(o);
      QVERIFY(QTest::qWaitForWindowExposed(w));
      klicken(w, "TBManButtonPrüfenAlle");
      QTRY_VERIFY_WITH_TIMEOUT(!w->pruefungLaeuft(), 20000);
      liste(w)->setCurrentRow(6);
      QCoreApplication::processEvents();
      QVERIFY(w->grab().save(ausgabe(QString::fromLatin1(sprache))));
      // The file's status stays in sight beside however long a path.
      auto* info = w->findChild<TextBox*>("TBManTextDateiInfo");
      QVERIFY(details(w).endsWith("krk.nbw\t" + Sprache::TxtTBFehlerhaft + "\r\n"));
      QCOMPARE(info->horizontalScrollBar()->maximum(), 0);
      if (QByteArray(sprache) == "en") {
        QCOMPARE(w->windowTitle(), QStringLiteral("Galdrik - EGTB manager"));
        QVERIFY(zeilen(w)[6].startsWith("KR-K (W): \tinstalled \tdefective"));
        QVERIFY(zeilen(w)[7].startsWith("KR-K (B): \tinstalled \tinteger"));
        QVERIFY2(QRegularExpression(
                     QStringLiteral("\\((Sun|Mon|Tue|Wed|Thu|Fri|Sat) [A-Z][a-z]{2} [ 0-9]\\d "
                                    "\\d\\d:\\d\\d:\\d\\d \\d{4}\\)$"))
                     .match(zeilen(w)[7])
                     .hasMatch(),
                 qPrintable(zeilen(w)[7]));
      }
      w->close();
    }
  }

  // ------------------------------------------------ against the stand-in

  // "Prüfen" starts the side's first file and returns at once; the timer
  // starts each next file only after the worker of the one before has
  // ended, so the window stays live, "Stopp" ends the series and nothing
  // that changes the list is taken meanwhile.
  void pruefungUeberDenTimer() {
    test::RecordingUi ui;
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    test::Standin_Antwort("DLL_TBManagInit", 2);
    test::Standin_Antwort("DLL_TBManagDateiInfo.weiss", 3);  // a table split in three
    TBManager* w = oeffnen(o);
    QCOMPARE(liste(w)->count(), 4);
    liste(w)->setCurrentRow(2);
    const qsizetype listen = test::aufrufeVon("DLL_TBManagInit").size();

    for (int s : {-1, 0}) test::Standin_Antwort("DLL_TBManagIntegerStatus", s);
    klicken(w, "TBManButtonPrüfen");
    QCOMPARE(test::aufrufeVon("DLL_TBManagIntegerStart"),
             QStringList{"DLL_TBManagIntegerStart(1,1,0,1)"});
    QVERIFY(w->pruefungLaeuft());
    QVERIFY(belegt(w));
    QVERIFY(!w->findChild<QRadioButton*>("TBManRadio4St")->isEnabled());

    // The worker is busy with the first file for several ticks.
    QTest::qWait(3 * TBManager::kTimerMs);
    QVERIFY(w->grab().save(ausgabe(QStringLiteral("pruefung-laeuft"))));
    QCOMPARE(test::aufrufeVon("DLL_TBManagIntegerStart").size(), 1);
    const int beeps = ui.beeps;
    w->close();
    QVERIFY(!test::geschlossen(QPointer<TBManager>(w)));
    w->findChild<QTabBar*>("TabStrip1")->setCurrentIndex(3);
    QCOMPARE(w->findChild<QTabBar*>("TabStrip1")->currentIndex(), 0);
    box(w, "TBManCheckNurInstallierte")->click();
    QCOMPARE(ui.beeps, beeps + 3);
    QCOMPARE(test::aufrufeVon("DLL_TBManagInit").size(), listen);

    // The first file is done: the next one starts.
    for (int s : {-1, 0}) test::Standin_Antwort("DLL_TBManagIntegerStatus", s);
    QTRY_COMPARE(test::aufrufeVon("DLL_TBManagIntegerStart").size(), 2);
    QCOMPARE(test::aufrufeVon("DLL_TBManagIntegerStart")[1],
             QStringLiteral("DLL_TBManagIntegerStart(1,1,1,1)"));
    QCOMPARE(fortschritt(w), 333);

    // Stopped during the second file: the third is never started.
    klicken(w, "TBManButtonPrüfenStopp");
    QCOMPARE(test::aufrufeVon("DLL_TBManagIntegerStopp").size(), 1);
    QVERIFY(knopf(w, "TBManButtonPrüfenStopp")->isHidden());
    test::Standin_Antwort("DLL_TBManagIntegerStatus", -1);
    QTRY_VERIFY(!w->pruefungLaeuft());
    QCOMPARE(test::aufrufeVon("DLL_TBManagIntegerStart").size(), 2);
    QVERIFY(frei(w));
    QCOMPARE(test::aufrufeVon("DLL_TBManagInit").size(), listen + 1);
    QCOMPARE(liste(w)->currentRow(), 2);

    QVERIFY(test::aufrufeVon("DLL_TBManagMD5LogSchreiben").isEmpty());
    w->close();
    QVERIFY(test::geschlossen(QPointer<TBManager>(w)));
    QCOMPARE(test::aufrufeVon("DLL_TBManagMD5LogSchreiben").size(), 1);
  }

  void allePruefen() {
    test::RecordingUi ui;
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    TBManager* w = oeffnen(o);

    // An empty list and no selected row: nothing to check, nothing shown.
    klicken(w, "TBManButtonPrüfenAlle");
    klicken(w, "TBManButtonPrüfen");
    QVERIFY(frei(w));
    QVERIFY(!w->pruefungLaeuft());
    QVERIFY(test::aufrufeVon("DLL_TBManagIntegerStart").isEmpty());

    test::Standin_Antwort("DLL_TBManagInit", 3);
    w->findChild<QRadioButton*>("TBManRadio5St")->click();
    QCOMPARE(liste(w)->count(), 6);
    for (int s : {0, 2, 4}) test::Standin_Antwort("DLL_TBManagIntegerStatus", s);
    klicken(w, "TBManButtonPrüfenAlle");
    QCOMPARE(test::aufrufeVon("DLL_TBManagIntegerStart"),
             QStringList{"DLL_TBManagIntegerStart(3,1,1,2)"});
    QTRY_COMPARE(fortschritt(w), 333);
    QTRY_COMPARE(fortschritt(w), 666);
    test::Standin_Antwort("DLL_TBManagIntegerStatus", -1);
    QTRY_VERIFY(!w->pruefungLaeuft());
    QCOMPARE(fortschritt(w), 1000);
    QVERIFY(frei(w));
    QCOMPARE(test::aufrufeVon("DLL_TBManagInit").last(), QStringLiteral("DLL_TBManagInit(5,0,0)"));
  }

  // The program's end does not wait on a window that refuses to close: a
  // running check is stopped and the log written.
  void programmEndeWaehrendPruefung() {
    test::RecordingUi ui;
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    test::Standin_Antwort("DLL_TBManagInit", 1);
    TBManager* w = oeffnen(o);
    liste(w)->setCurrentRow(0);
    for (int s : {-1, 0}) test::Standin_Antwort("DLL_TBManagIntegerStatus", s);
    klicken(w, "TBManButtonPrüfen");
    QVERIFY(w->pruefungLaeuft());
    test::Standin_Antwort("DLL_TBManagIntegerStatus", -1);
    const QPointer<TBManager> fenster(w);
    o->close();
    QVERIFY(test::geschlossen(fenster));
    QCOMPARE(test::aufrufeVon("DLL_TBManagIntegerStopp").size() >= 1, true);
    QCOMPARE(test::aufrufeVon("DLL_TBManagMD5LogSchreiben").size(), 1);
  }

  // The self-check of the list at load: anything but "equal" is a critical
  // box, and the window stays usable.
  void selbstpruefung_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("meldung");
    QTest::newRow("gleich") << 1 << false;
    QTest::newRow("eigene") << 2 << true;
    QTest::newRow("verschieden") << 0 << true;
    QTest::newRow("unlesbar") << -1 << true;
  }
  void selbstpruefung() {
    QFETCH(int, antwort);
    QFETCH(bool, meldung);
    test::RecordingUi ui;
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    test::Standin_Antwort("DLL_TBManagMD5Doppelcheck", antwort);
    test::Standin_Antwort("DLL_TBManagInit", 1);
    TBManager* w = oeffnen(o);
    QCOMPARE(ui.boxen.size(), meldung ? 1 : 0);
    if (meldung && antwort == 2) {
      QCOMPARE(ui.boxen[0].text, Sprache::MsgMD5EigeneListe.arg(
                                     QDir::toNativeSeparators(EngineGlobal::MD5ListePfad())));
      QCOMPARE(ui.boxen[0].stil, MsgStil::Information);
    } else if (meldung) {
      QCOMPARE(ui.boxen[0].text, Sprache::MsgFehlerMD5Datei);
      QCOMPARE(ui.boxen[0].stil, MsgStil::Critical);
      QCOMPARE(ui.boxen[0].titel, Sprache::FehlerTitel);
    }
    QCOMPARE(liste(w)->count(), 2);
  }

  // Both languages set all 18 rows; the tabs, the list and the text box are
  // outside the set; the date option is the stored setting, and changing it
  // lists again with or without dates.
  void beschriftungUndDatum() {
    test::RecordingUi ui;
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten({{"EGTB/OptEGTBManZeit", "0"}});
    QVERIFY(o);
    QCOMPARE(Sprache::TabelleTBManager().size(), size_t{18});
    TBManager* w = oeffnen(o);
    QCOMPARE(Beschriften(*w, Sprache::TabelleTBManager(), "Dt"), 0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Galdrik - EGTB-Verwaltung"));
    QCOMPARE(
        knopf(w, "TBManButtonPrüfen")->toolTip(),
        QStringLiteral("überprüft mittels einer MD5-Summe die Integrität der ausgewählten Datei"));
    QCOMPARE(Beschriften(*w, Sprache::TabelleTBManager(), "En"), 0);
    QCOMPARE(knopf(w, "TBManButtonZuordnen")->text(), QStringLiteral("Assign..."));
    QCOMPARE(knopf(w, "TBManButtonPrüfenStopp")->toolTip(),
             QStringLiteral("stops the integrity check of the EGTB files"));
    QCOMPARE(w->findChild<QRadioButton*>("TBManRadio6St")->text(), QStringLiteral("6 men"));
    const auto* tabs = w->findChild<QTabBar*>("TabStrip1");
    QCOMPARE(tabs->count(), 7);
    for (int i = 0; i < 7; ++i)
      QCOMPARE(tabs->tabText(i),
               QStringList({"DTM", "DTC", "DTC50", "DTZ", "DTZ50", "DTZR", "DTR"})[i]);

    // Under any other language code the window keeps its layout texts.
    w->close();
    Sprache::SprachCode = QStringLiteral("Xx");
    w = oeffnen(o);
    Sprache::SprachCode = QStringLiteral("Dt");
    QCOMPARE(w->windowTitle(), QStringLiteral("EGTB-Verwaltung"));
    QCOMPARE(knopf(w, "TBManButtonZuordnen")->toolTip(),
             QStringLiteral("unbekannte EGTB-Datei zuordnen"));
    QCOMPARE(w->findChild<QRadioButton*>("TBManRadio6St")->text(), QStringLiteral("6-Steiner"));

    QVERIFY(!box(w, "TBManCheckLetztesDatumAnzeigen")->isChecked());
    test::Standin_Antwort("DLL_TBManagInit", 1);
    box(w, "TBManCheckLetztesDatumAnzeigen")->click();
    QCOMPARE(EngineGlobal::einstellungen.OptEGTBManZeit, Wahr);
    // Stored at once: a fresh load reads it back.
    EngineGlobal::einstellungen.OptEGTBManZeit = Falsch;
    EngineGlobal::EinstellungenLaden();
    QCOMPARE(EngineGlobal::einstellungen.OptEGTBManZeit, Wahr);
    QVERIFY(test::aufrufeVon("DLL_TBManagElement").last().endsWith(",1)"));
    QVERIFY(test::aufrufeVon("DLL_TBManagElement")
                .last()
                .contains("\"KDTLSB BSLTDK\",\" (W)\",\" (S)\",\"\tinstalliert\""));
  }
};

GALDRIK_GUI_TEST_MAIN(TBManagerTest)
#include "tbmanager_test.moc"
