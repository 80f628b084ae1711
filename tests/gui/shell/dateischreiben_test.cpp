// The program's own files on a disk that fills part-way through the write:
// the old file stays byte for byte, no temporary file is left, the write
// reports the failure.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "guitest.h"
#include "shell/dateischreiben.h"

namespace galdrik {

class DateischreibenTest : public QObject {
  Q_OBJECT

 private:
  static QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
  }
  static void schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
  }

 private slots:
  void cleanup() { Datei::SchreibgrenzeSetzen(-1); }

  void ersetzenUndAnhaengen() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("log.txt");
    QVERIFY(Datei::Ersetzen(pfad, "eins\n"));
    QVERIFY(Datei::Anhaengen(pfad, "zwei\n"));
    QCOMPARE(inhalt(pfad), QByteArray("eins\nzwei\n"));
    QVERIFY(Datei::Anhaengen(ordner.filePath("neu.txt"), "neu"));
    QCOMPARE(inhalt(ordner.filePath("neu.txt")), QByteArray("neu"));
    QVERIFY(!Datei::Ersetzen(ordner.filePath("fehlt/x.txt"), "x"));
    QVERIFY(!Datei::Ersetzen(ordner.path(), "x"));
  }

  void vollePlatte_data() {
    QTest::addColumn<bool>("anhaengen");
    QTest::addColumn<qint64>("grenze");
    for (const qint64 grenze : {qint64{0}, qint64{1}, qint64{2999}})
      for (const bool anhaengen : {false, true})
        QTest::addRow("%s, %lld", anhaengen ? "append" : "replace", static_cast<long long>(grenze))
            << anhaengen << grenze;
  }
  void vollePlatte() {
    QFETCH(bool, anhaengen);
    QFETCH(qint64, grenze);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("ziel.log");
    const QByteArray alt = "alter Inhalt\n";
    schreiben(pfad, alt);
    Datei::SchreibgrenzeSetzen(grenze);
    const QByteArray neu(3000, 'x');
    QVERIFY(!(anhaengen ? Datei::Anhaengen(pfad, neu) : Datei::Ersetzen(pfad, neu)));
    // An append to a file it made leaves no file.
    QVERIFY(!Datei::Anhaengen(ordner.filePath("neu.log"), neu));
    Datei::SchreibgrenzeSetzen(-1);
    QCOMPARE(inhalt(pfad), alt);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ziel.log"});
  }
};

}  // namespace galdrik

using galdrik::DateischreibenTest;
GALDRIK_GUI_TEST_MAIN(DateischreibenTest)
#include "dateischreiben_test.moc"
