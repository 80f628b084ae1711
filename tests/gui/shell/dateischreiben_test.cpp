// The program's own files on a disk that fills part-way through the write:
// the old file stays byte for byte, no temporary file is left, the write
// reports the failure; and the table of cases at the user's file that the
// library's writer and the tools run too.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "guitest.h"
#include "shell/dateischreiben.h"
#include "support/schreibfaelle.h"

namespace galdrik {

class DateischreibenTest : public QObject {
  Q_OBJECT

 private:
  // Gives the file's bytes, or the marker "<fehlt>" when it cannot be opened, so a file that is
  // gone shows up in a QCOMPARE as its own value rather than as empty content.
  static QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
  }
  // Writes the whole array through QFile directly, not through Datei; a failed open or a short
  // write fails the test.
  static void schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
  }

 private slots:
  // Runs after each test function and puts back the -1 that vollePlatte also sets before its
  // checks, so a row that stops early does not leave its write limit for the tests after it.
  void cleanup() { Datei::SchreibgrenzeSetzen(-1); }

  void ersetzenUndAnhaengen() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("log.txt");
    // Ersetzen makes the file, and Anhaengen then adds to its end, so the two texts must follow
    // each other in that order.
    QVERIFY(Datei::Ersetzen(pfad, "eins\n"));
    QVERIFY(Datei::Anhaengen(pfad, "zwei\n"));
    QCOMPARE(inhalt(pfad), QByteArray("eins\nzwei\n"));
    // Anhaengen on a file that does not exist yet creates it with just the new bytes.
    QVERIFY(Datei::Anhaengen(ordner.filePath("neu.txt"), "neu"));
    QCOMPARE(inhalt(ordner.filePath("neu.txt")), QByteArray("neu"));
    // The subfolder "fehlt" is never made, so the replace must fail instead of creating folders.
    QVERIFY(!Datei::Ersetzen(ordner.filePath("fehlt/x.txt"), "x"));
    // The target here is the temporary folder itself, which cannot be replaced by a file.
    QVERIFY(!Datei::Ersetzen(ordner.path(), "x"));
  }

  void schreibfaelle_data() {
    namespace sf = test::schreibfaelle;
    QTest::addColumn<bool>("anhaengen");
    QTest::addColumn<int>("fall");
    // Every case of the shared table runs twice, once per write mode, in rows named like "Ersetzen
    // <case name>". The case is stored as an int and cast back to sf::Fall in schreibfaelle.
    for (const bool anhaengen : {false, true})
      for (const sf::Fall fall : sf::AlleFaelle())
        QTest::addRow("%s %s", anhaengen ? "Anhaengen" : "Ersetzen", sf::Name(fall))
            << anhaengen << static_cast<int>(fall);
  }
  void schreibfaelle() {
    namespace sf = test::schreibfaelle;
    QFETCH(bool, anhaengen);
    QFETCH(int, fall);
    // The 3000 bytes are 'a' when appending and 'e' when replacing, so the written content shows
    // which mode wrote it.
    const QByteArray neu(3000, anhaengen ? 'a' : 'e');
    sf::Schreiber s{anhaengen ? "Anhaengen" : "Ersetzen",
                    [anhaengen, neu](const std::string& pfad) {
                      const QString p = QString::fromStdString(pfad);
                      return anhaengen ? Datei::Anhaengen(p, neu) : Datei::Ersetzen(p, neu);
                    },
                    anhaengen};
    QTemporaryDir ordner;
    const std::filesystem::path pfad = ordner.path().toStdString();
    // Open to the unprivileged user a case runs as.
    ::chmod(pfad.c_str(), 0755);
    const sf::Ergebnis e = sf::Pruefen(s, static_cast<sf::Fall>(fall), pfad, sf::Referenz(s, pfad));
    // A case that reports a skip reason is skipped with that text. Otherwise every collected error
    // is logged before the single check, so all failures of a row are visible at once.
    if (!e.uebersprungen.empty()) QSKIP(e.uebersprungen.c_str());
    for (const std::string& f : e.fehler) qWarning("%s", f.c_str());
    QVERIFY(e.fehler.empty());
  }

  void vollePlatte_data() {
    QTest::addColumn<bool>("anhaengen");
    QTest::addColumn<qint64>("grenze");
    // Each limit is below the 3000 bytes written, so every write runs out of room: 0 stops it at
    // the first byte, and 2999 stops it at the last.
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
    // The failed write must say so, and the old content must survive it, as checked below.
    QVERIFY(!(anhaengen ? Datei::Anhaengen(pfad, neu) : Datei::Ersetzen(pfad, neu)));
    // An append to a file it made leaves no file.
    QVERIFY(!Datei::Anhaengen(ordner.filePath("neu.log"), neu));
    // The limit is lifted before reading back, so the checks themselves are not limited.
    Datei::SchreibgrenzeSetzen(-1);
    QCOMPARE(inhalt(pfad), alt);
    // Hidden files are listed too, so a dot-named temporary file left behind would show. Only
    // ziel.log may remain, so neu.log must be gone as well.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ziel.log"});
  }
};

}  // namespace galdrik

using galdrik::DateischreibenTest;
GALDRIK_GUI_TEST_MAIN(DateischreibenTest)
#include "dateischreiben_test.moc"
