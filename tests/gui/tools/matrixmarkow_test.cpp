// The Markov matrix window: its fields' rules, the spellings of undefined
// numbers, a two-matrix file in both views (lines of text, polylines in
// the palette's colours by pixel, LF and CR LF rows), and every way into
// the error exit, the missing matrix service included.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "fakeui.h"
#include "guitest.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "standin.h"
#include "tools/matrixmarkow.h"

using namespace galdrik;

namespace {

template <typename T>
T* teil(QWidget* fenster, const char* name) {
  return fenster->findChild<T*>(QString::fromUtf8(name));
}

const QString kUnbekannt = QStringLiteral(
    "Error. An unknown error occured. Please restart Galdrik, there may be memory leaks.");

// Two 3 x 3 matrices: the first moves 2 to 1 to 0; the second, in CR LF
// rows with undefined numbers, stays in 1 or falls to 0 by halves.
const char kZweiMatrizen[] =
    "Competence 20; Kappa 1; Horizon 1, the rest unread\n"
    "1\t0\t0\n"
    "1\t0\t0\n"
    "0\t1\t0\n"
    "Competence 5; no comma\r\n"
    "1\t0\t0\r\n"
    "0.5\t0.5\t-1.#IND\r\n"
    "nan\t1\t-inf\r\n"
    "Expected Depths\n"
    "-1\n";

// Whether a pixel of that colour lies within two pixels of the point.
bool farbeBei(const QImage& bild, QPointF punkt, QColor farbe) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint p(static_cast<int>(punkt.x()) + dx, static_cast<int>(punkt.y()) + dy);
      if (bild.rect().contains(p) && bild.pixelColor(p) == farbe) return true;
    }
  return false;
}

}  // namespace

class MatrixMarkowTest : public QObject {
  Q_OBJECT

  QTemporaryDir ordner_;
  MatrixMarkow* m_ = nullptr;

  QString datei(const char* name, const QByteArray& inhalt) {
    const QString pfad = ordner_.filePath(QString::fromLatin1(name));
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) f.write(inhalt);
    return pfad;
  }

  void feld(const char* name, const QString& text) {
    auto* box = teil<QLineEdit>(m_, name);
    box->setText(text);
    QFocusEvent aus(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &aus);
  }

  void laden(test::RecordingUi& ui, const QString& pfad) {
    ui.dialogAntworten << pfad;
    teil<QPushButton>(m_, "MtxButtonLoadMatrix")->click();
  }

  QString text() const { return teil<TextBox>(m_, "MarkowText")->text(); }
  QImage bild() const { return teil<PictureBox>(m_, "MarkowGraph")->image(); }

 private slots:
  void init() {
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    m_ = new MatrixMarkow;
    m_->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_));
  }

  void cleanup() {
    delete m_;
    EngineComm::setBibliothek({});
  }

  void felder_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<int>("wert");
    QTest::newRow("fraction") << "2.9" << 2;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("negative") << "-5" << 1;
    QTest::newRow("no number") << "abc" << 1;
    QTest::newRow("beyond 16 bits") << "40000" << 1;
    QTest::newRow("blanks") << " 7 " << 7;
  }

  // At load the initial depth shows 0 while the field is 1; leaving a box
  // makes its value whole and at least 1, and shows it.
  void felder() {
    QFETCH(QString, eingabe);
    QFETCH(int, wert);
    QCOMPARE(m_->iMatSize, 1);
    QCOMPARE(m_->iMatNum, 1);
    QCOMPARE(m_->iIterNum, 10);
    QCOMPARE(m_->iInitialDepth, 1);
    QCOMPARE(teil<QLineEdit>(m_, "MtxTextInitialDepth")->text(), QStringLiteral("0"));
    feld("MtxTextInitialDepth", eingabe);
    QCOMPARE(m_->iInitialDepth, wert);
    QCOMPARE(teil<QLineEdit>(m_, "MtxTextInitialDepth")->text(), QString::number(wert));
    feld("MtxTextIterNum", eingabe);
    QCOMPARE(m_->iIterNum, wert);
  }

  void zeile_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("gelesen");
    QTest::newRow("old runtime") << "0.5\t-1.#IND\t-1.#IND"
                                 << "0.5\t0\t0";
    QTest::newRow("inside a value") << "-1.#IND00\t1"
                                    << "000\t1";
    QTest::newRow("this system") << "nan\t-nan\tinf\t-inf\t1"
                                 << "0\t0\t0\t0\t1";
    QTest::newRow("other spellings") << "1.#INF\t-1.#QNAN\tNaN\t-nan(ind)\tInfinity"
                                     << "0\t0\t0\t0\t0";
    QTest::newRow("blanks") << "1 nan 2"
                            << "1 0 2";
    QTest::newRow("numbers stay") << "1e-5\t2.5\tbanana"
                                  << "1e-5\t2.5\tbanana";
  }

  void zeile() {
    QFETCH(QString, zeile);
    QFETCH(QString, gelesen);
    QCOMPARE(MatrixMarkow::Zeile(zeile), gelesen);
  }

  void palette() {
    QCOMPARE(MatrixMarkow::Palettenfarbe(1), uint32_t(farbe::Rgb(0, 0, 128)));
    QCOMPARE(MatrixMarkow::Palettenfarbe(2), uint32_t(farbe::Rgb(0, 128, 0)));
    QCOMPARE(MatrixMarkow::Palettenfarbe(12), uint32_t(farbe::Rgb(255, 0, 0)));
    QCOMPARE(MatrixMarkow::Palettenfarbe(17), MatrixMarkow::Palettenfarbe(1));
  }

  // One value per state: a line of text and a polyline per matrix, blue
  // for the first, green for the second.
  void zustandsraum() {
    test::RecordingUi ui;
    feld("MtxTextMatSize", "3");
    feld("MtxTextMatNum", "2");
    const QString pfad = datei("zwei.mtx", kZweiMatrizen);
    EngineGlobal::LetzterOrdner = ordner_.path() + "/";
    laden(ui, pfad);
    QVERIFY2(ui.boxen.isEmpty(), qPrintable(ui.boxen.value(0).text));
    const DateiAnfrage& a = ui.dialoge[0].anfrage;
    QCOMPARE(a.dateiname, QStringLiteral("*.mtx"));
    QCOMPARE(a.filter, QStringLiteral("*.mtx"));
    QCOMPARE(a.titel, QStringLiteral("Load matrix file"));
    QCOMPARE(a.flags, 4096);
    QCOMPARE(text(), QStringLiteral("Competence 20; Kappa 1; Horizon 1,: 1; 0; 0; 1; \r\n"
                                    "Competence 5; no comma: 1; 0; .5; 1; \r\n"));
    const QImage b = bild();
    const double w = b.width(), h = b.height();
    // Blue: (w/3, h) to (2w/3, 2h/3); green: (0, h) to (w/3, 5h/6) to (2w/3, 2h/3).
    const QColor blau(0, 0, 128), gruen(0, 128, 0);
    QVERIFY(farbeBei(b, {w / 2, 5 * h / 6}, blau));
    QVERIFY(farbeBei(b, {w / 6, 11 * h / 12}, gruen));
    QVERIFY(farbeBei(b, {w / 2, 3 * h / 4}, gruen));
    QVERIFY(!farbeBei(b, {w / 2, 3 * h / 4}, blau));
    QVERIFY(!farbeBei(b, {w / 2, h / 3}, gruen));
    QVERIFY(m_->grab().save(QStringLiteral(GALDRIK_TEST_OUTPUT "/markow-zustand.png")));
  }

  // The time view from depth 2: three steps of each matrix.
  void zeitverlauf() {
    test::RecordingUi ui;
    feld("MtxTextMatSize", "3");
    feld("MtxTextMatNum", "2");
    feld("MtxTextIterNum", "3");
    feld("MtxTextInitialDepth", "2");
    teil<QRadioButton>(m_, "MtxRadioOptTimeFunc")->setChecked(true);
    laden(ui, datei("zwei.mtx", kZweiMatrizen));
    QVERIFY2(ui.boxen.isEmpty(), qPrintable(ui.boxen.value(0).text));
    QCOMPARE(text(), QStringLiteral("Competence 20; Kappa 1; Horizon 1,: 2; 1; 0; 0; \r\n"
                                    "Competence 5; no comma: 2; 1; .5; .25; \r\n"));
    const QImage b = bild();
    const double w = b.width(), h = b.height();
    // Both start at (0, h/3) and reach (w/3, 2h/3); then blue falls to the
    // bottom at 2w/3, green only to 5h/6.
    QVERIFY(farbeBei(b, {5 * w / 6, h - 3}, QColor(0, 0, 128)));
    QVERIFY(farbeBei(b, {w / 2, 3 * h / 4}, QColor(0, 128, 0)));
    QVERIFY(m_->grab().save(QStringLiteral(GALDRIK_TEST_OUTPUT "/markow-zeit.png")));
  }

  // Parameters out of range read nothing; a cancelled dialog, a file too
  // short or a matrix the service refuses end in the error exit, which
  // keeps what was drawn.
  void fehler() {
    test::RecordingUi ui;
    m_->iIterNum = -1;
    teil<QPushButton>(m_, "MtxButtonLoadMatrix")->click();
    QCOMPARE(ui.boxen.value(0).text, QStringLiteral("Error. Please set the parameters properly."));
    QCOMPARE(ui.boxen[0].stil, MsgStil::OkOnly);
    QCOMPARE(ui.boxen[0].titel, QStringLiteral("Galdrik"));
    QVERIFY(ui.dialoge.isEmpty());

    m_->iIterNum = 10;
    teil<QPushButton>(m_, "MtxButtonLoadMatrix")->click();
    QCOMPARE(ui.boxen.value(1).text, kUnbekannt);

    feld("MtxTextMatSize", "3");
    feld("MtxTextMatNum", "3");
    laden(ui, datei("zwei.mtx", kZweiMatrizen));
    QCOMPARE(ui.boxen.value(2).text, kUnbekannt);
    QCOMPARE(text(), QString());
    QVERIFY(farbeBei(bild(), {bild().width() / 2.0, 5 * bild().height() / 6.0}, QColor(0, 0, 128)));

    feld("MtxTextMatNum", "1");
    laden(ui, datei("kaputt.mtx", "header\n1\t0\t0\n1\tx\t0\n0\t1\t0\n"));
    QCOMPARE(ui.boxen.value(3).text, kUnbekannt);

    // Time view without steps: nothing to spread over the width.
    m_->iIterNum = 0;
    teil<QRadioButton>(m_, "MtxRadioOptTimeFunc")->setChecked(true);
    laden(ui, datei("zwei.mtx", kZweiMatrizen));
    QCOMPARE(ui.boxen.value(4).text, kUnbekannt);
    QCOMPARE(ui.boxen.size(), 5);
  }

  // A library without the matrix service: the error exit, not a crash.
  void ohneDienst() {
    test::RecordingUi ui;
    test::standinLaden(GALDRIK_STANDIN_PATH);
    feld("MtxTextMatSize", "3");
    laden(ui, datei("zwei.mtx", kZweiMatrizen));
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, kUnbekannt);
    QCOMPARE(text(), QString());
  }
};

GALDRIK_GUI_TEST_MAIN(MatrixMarkowTest)
#include "matrixmarkow_test.moc"
