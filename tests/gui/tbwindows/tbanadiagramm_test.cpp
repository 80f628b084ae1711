// The mate-distance diagram against the real library, its histograms loaded
// from statistics files written byte by byte: the picture of the default
// 9735 x 6015 twips (649 x 401 pixels) sampled where the bars, the empty
// bars, the average line, the axes, the ticks and the labels must be; the
// options; the cases that clear the picture without a message, the one
// that reports; the copy; the captions; and the scale arithmetic.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "fakeui.h"
#include "guitest.h"
#include "shell/fensteraufrufe.h"
#include "shell/controls/picturebox.h"
#include "shell/sprache.h"
#include "analyselauf.h"
#include "tbwindows/tbanadiagramm.h"
#include "tbwindows/tbanastat.h"

using namespace galdrik;

namespace {

const QRgb kWeiss = qRgb(255, 255, 255);
const QRgb kBalken = qRgb(127, 127, 255);
const QRgb kRot = qRgb(255, 0, 0);
const QRgb kSchwarz = qRgb(0, 0, 0);

template <typename T>
T* teil(QWidget* w, const char* name) {
  return w->findChild<T*>(QString::fromUtf8(name));
}

QRgb pixel(TBAnaDiagramm* d, int x, int y) { return d->diagramm().image().pixel(x, y); }

// Whether the rectangle holds a dark pixel (of a label's text).
bool beschriftet(TBAnaDiagramm* d, int x, int y, int breite, int hoehe) {
  const QImage& b = d->diagramm().image();
  for (int yy = y; yy < y + hoehe && yy < b.height(); ++yy)
    for (int xx = x; xx < x + breite && xx < b.width(); ++xx)
      if (qGray(b.pixel(xx, yy)) < 100) return true;
  return false;
}

bool leer(TBAnaDiagramm* d) {
  const QImage& b = d->diagramm().image();
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) != kWeiss) return false;
  return true;
}

}  // namespace

class TBAnaDiagrammTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir ordner_;

  // White wins at distances 3..7 only: 10, 0, 5, 0 and 20 times.
  test::Statistikdatei beispiel() {
    test::Statistikdatei d;
    d.h1(4, 10).h1(6, 5).h1(8, 20);
    return d;
  }

  TBAnaDiagramm* oeffnen() {
    TBAnaDiagramm* d = TBAnaDiagramm::Oeffnen();
    d->ShowSingular();
    return d;
  }

 private slots:
  void initTestCase() { QVERIFY(ordner_.isValid()); }

  void cleanup() {
    delete TBAnaDiagramm::instanz();
    delete TBAnaStat::instanz();
    test::beenden();
  }

  void rechnung() {
    QCOMPARE(TBAnaDiagramm::GeradeGerundet(0.5), int64_t{0});
    QCOMPARE(TBAnaDiagramm::GeradeGerundet(1.5), int64_t{2});
    QCOMPARE(TBAnaDiagramm::GeradeGerundet(2.5), int64_t{2});
    QCOMPARE(TBAnaDiagramm::GeradeGerundet(0.456), int64_t{0});
    // The example: the tallest bar holds 20 of 35, 96.86 twips a percent,
    // a mark every 5 percent up to 57.
    TBAnaDiagramm::Prozentachse a = TBAnaDiagramm::ProzentAchse(20.0 / 35, 5535);
    QCOMPARE(a.oben, int64_t{57});
    QCOMPARE(a.schritt, int64_t{5});
    QVERIFY(qAbs(a.proProzent - 96.8625) < 1e-9);
    // Everything at one distance: the marks run to 101.
    a = TBAnaDiagramm::ProzentAchse(1, 5535);
    QCOMPARE(a.oben, int64_t{101});
    QCOMPARE(a.schritt, int64_t{9});
  }

  // The example, opened from the statistics window, which it replaces.
  void beispielBild() {
    test::RecordingUi ui;
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    QVERIFY(beispiel().laden(ordner_));
    TBAnaStatistikZeigen();
    TBAnaStat* statistik = TBAnaStat::instanz();
    QVERIFY(statistik);
    teil<QPushButton>(statistik, "TBAButtonDiagramm")->click();
    QVERIFY(test::geschlossen(QPointer<TBAnaStat>(statistik)));
    TBAnaDiagramm* d = TBAnaDiagramm::instanz();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->diagramm().image().size(), QSize(649, 401));
    QCOMPARE(d->diagramm().scaleWidth(), 9735.0);

    // Five bars of 1755 twips from x = 480, base line at 5775: the first
    // up to 3007.5, the third to 4391.25, the fifth to the top margin 240;
    // the second and fourth have no height.
    QCOMPARE(pixel(d, 90, 300), kBalken);
    QCOMPARE(pixel(d, 90, 196), kWeiss);
    QCOMPARE(pixel(d, 200, 300), kWeiss);
    QCOMPARE(pixel(d, 200, 384), kWeiss);
    QCOMPARE(pixel(d, 320, 300), kBalken);
    QCOMPARE(pixel(d, 320, 288), kWeiss);
    QCOMPARE(pixel(d, 450, 300), kWeiss);
    QCOMPARE(pixel(d, 560, 17), kBalken);
    QCOMPARE(pixel(d, 560, 14), kWeiss);
    // The average 195 / 35 = 5.57 lies between the bars of 5 and 6.
    QCOMPARE(pixel(d, 391, 100), kRot);
    QCOMPARE(pixel(d, 391, 14), kWeiss);
    QCOMPARE(pixel(d, 396, 100), kWeiss);
    // The axes, a tick and a label under each bar (the step is 1 for bars
    // wider than 533 twips).
    QCOMPARE(pixel(d, 300, 385), kSchwarz);
    QCOMPARE(pixel(d, 32, 100), kSchwarz);
    for (int x : {91, 208, 325, 442, 559}) {
      QCOMPARE(pixel(d, x, 387), kSchwarz);
      QVERIFY(beschriftet(d, x, 389, 10, 12));
      QVERIFY(!beschriftet(d, x - 25, 389, 20, 12));
    }
    // Percent marks every 5 percent, 96.86 twips apart, up to 55.
    QCOMPARE(pixel(d, 30, 385), kSchwarz);
    QCOMPARE(pixel(d, 30, 353), kSchwarz);
    QCOMPARE(pixel(d, 30, 30), kSchwarz);
    QCOMPARE(pixel(d, 30, 40), kWeiss);
    QVERIFY(beschriftet(d, 5, 375, 25, 10));
    QCOMPARE(pixel(d, 31, 300), kWeiss);
    QVERIFY(ui.boxen.isEmpty());

    // Without percents the left margin shrinks to 240: the bars widen.
    teil<QCheckBox>(d, "TbAnaDiagCheckProzWerte")->click();
    QCOMPARE(pixel(d, 31, 300), kBalken);
    QCOMPARE(pixel(d, 18, 300), kBalken);
    QCOMPARE(pixel(d, 30, 30), kWeiss);
    // Without the average line its place is the empty bar's.
    teil<QCheckBox>(d, "TbAnaDiagCheckAvgLine")->click();
    for (int x = 380; x < 420; ++x) QCOMPARE(pixel(d, x, 100), kWeiss);

    // Logarithmic: the first bar rises to ln 11 / ln 21 of the height, the
    // empty ones stay flat, the tallest still reaches the top.
    teil<QRadioButton>(d, "TBAnaDiagSkalaLog")->click();
    QCOMPARE(pixel(d, 90, 100), kBalken);
    QCOMPARE(pixel(d, 90, 90), kWeiss);
    QCOMPARE(pixel(d, 200, 384), kWeiss);
    QCOMPARE(pixel(d, 560, 17), kBalken);
    teil<QRadioButton>(d, "TBAnaDiagSkalaLin")->click();
    QCOMPARE(pixel(d, 90, 100), kWeiss);

    // Black has no wins: the picture is cleared, without a message.
    teil<QRadioButton>(d, "TbAnaDiagSchwarzMatt")->click();
    QVERIFY(leer(d));
    teil<QRadioButton>(d, "TbAnaDiagWeissMatt")->click();
    QCOMPARE(pixel(d, 90, 300), kBalken);
    QVERIFY(ui.boxen.isEmpty());

    // "Kopieren" puts the picture on the clipboard, each time anew.
    QClipboard* ablage = QApplication::clipboard();
    ablage->setText(QStringLiteral("vorher"));
    teil<QPushButton>(d, "TBAnaDiagButtonKop")->click();
    QCOMPARE(ablage->image(), d->diagramm().image());
    teil<QPushButton>(d, "TBAnaDiagButtonKop")->click();
    QCOMPARE(ablage->image(), d->diagramm().image());

    // "Zurück" leaves for the main window.
    teil<QPushButton>(d, "TBAnaDiagButtonEsc")->click();
    QVERIFY(test::geschlossen(QPointer<TBAnaDiagramm>(d)));
    QVERIFY(o->isVisible());
  }

  // All wins at one distance: one bar over the whole width, the average in
  // its middle, percent marks every 9 up to 99.
  void eineDistanz() {
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    test::Statistikdatei datei;
    datei.h0(5, 9);
    QVERIFY(datei.laden(ordner_));
    TBAnaDiagramm* d = oeffnen();
    QVERIFY(leer(d));
    teil<QRadioButton>(d, "TbAnaDiagSchwarzMatt")->click();
    QCOMPARE(pixel(d, 40, 100), kBalken);
    QCOMPARE(pixel(d, 610, 17), kBalken);
    QCOMPARE(pixel(d, 325, 100), kRot);
    QCOMPARE(pixel(d, 30, 20), kSchwarz);
    QVERIFY(beschriftet(d, 325, 389, 10, 12));
  }

  // Nothing to draw, or no room: a cleared picture and no message. A
  // count beyond 32 bits: the message, and the window stays.
  void leereUndFehler() {
    test::RecordingUi ui;
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    QVERIFY(test::Statistikdatei().laden(ordner_));
    TBAnaDiagramm* d = oeffnen();
    QVERIFY(leer(d));
    teil<QRadioButton>(d, "TBAnaDiagSkalaLog")->click();
    QVERIFY(leer(d));

    QVERIFY(beispiel().laden(ordner_));
    teil<QRadioButton>(d, "TBAnaDiagSkalaLin")->click();
    QVERIFY(!leer(d));
    d->resize(d->width(), 140);
    QVERIFY(leer(d));
    d->resize(70, 513);
    QVERIFY(leer(d));
    QVERIFY(ui.boxen.isEmpty());

    test::Statistikdatei gross = beispiel();
    gross.h1(5, 3000000000ULL);
    QVERIFY(gross.laden(ordner_));
    d->resize(665, 513);
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, Sprache::MsgFehlerDiagramm);
    QCOMPARE(ui.boxen[0].stil, MsgStil::Exclamation);
    QCOMPARE(ui.boxen[0].titel, Sprache::FehlerTitel);
    QVERIFY(!d->zeichnetGerade());
    QVERIFY(beispiel().laden(ordner_));
    teil<QCheckBox>(d, "TbAnaDiagCheckAvgLine")->click();
    QCOMPARE(pixel(d, 90, 300), kBalken);
    QCOMPARE(ui.boxen.size(), 1);
  }

  // Logarithmic, bars of 50 %, 1 %, 0.1 %, 0.01 % and 0.001 % of all
  // entries: each of the four small bars ends at a percent mark with its
  // text; the marks' texts carry the language's decimal separator.
  void logarithmischeAchse_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("text");
    QTest::newRow("de") << "de"
                        << "0,01%";
    QTest::newRow("en") << "en"
                        << "0.01%";
  }
  void logarithmischeAchse() {
    QFETCH(QString, sprache);
    QFETCH(QString, text);
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    if (sprache == QLatin1String("en")) Sprache::SpracheEnglisch();
    QCOMPARE(TBAnaDiagramm::ProzentText(0.01), text);
    QCOMPARE(TBAnaDiagramm::ProzentText(20), QStringLiteral("20%"));
    test::Statistikdatei datei;
    datei.h1(0, 48889).h1(2, 50000).h1(3, 1000).h1(4, 100).h1(5, 10).h1(6, 1);
    QVERIFY(datei.laden(ordner_));
    TBAnaDiagramm* d = oeffnen();
    teil<QRadioButton>(d, "TBAnaDiagSkalaLog")->click();
    const QImage& b = d->diagramm().image();
    // The axes: the row and the column with the most black.
    const auto schwaerzeste = [&b](bool zeile) {
      int beste = 0, meiste = -1;
      for (int i = 0; i < (zeile ? b.height() : b.width()); ++i) {
        int n = 0;
        for (int j = 0; j < (zeile ? b.width() : b.height()); ++j)
          n += (zeile ? b.pixel(j, i) : b.pixel(i, j)) == kSchwarz;
        if (n > meiste) meiste = n, beste = i;
      }
      return beste;
    };
    const int basis = schwaerzeste(true), achse = schwaerzeste(false);
    // Five bars side by side, along a row just above the base line.
    int links = b.width(), rechts = 0;
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, basis - 2) == kBalken) links = std::min(links, x), rechts = x;
    QVERIFY(links > achse && rechts > links);
    QList<int> mitten;
    for (int i = 0; i < 5; ++i) mitten << links + (2 * i + 1) * (rechts + 1 - links) / 10;
    for (int i = 1; i < 5; ++i) {
      int oben = 0;
      while (b.pixel(mitten[i], oben) != kBalken) ++oben;
      bool marke = false;
      for (int y = oben - 1; y <= oben + 1; ++y) marke = marke || b.pixel(achse - 2, y) == kSchwarz;
      QVERIFY2(marke, qPrintable(QStringLiteral("bar %1 ends at %2").arg(i).arg(oben)));
      QVERIFY(beschriftet(d, 0, oben - 7, achse - 4, 14));
    }
    d->diagramm().image().save(
        qEnvironmentVariable("GALDRIK_TEST_OUTPUT", QStringLiteral(GALDRIK_TEST_OUTPUT)) +
        QStringLiteral("/tbanadiagramm-log-") + sprache + QStringLiteral(".png"));
  }

  void beschriftung() {
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    QVERIFY(test::Statistikdatei().laden(ordner_));
    TBAnaDiagramm* d = oeffnen();
    QCOMPARE(d->windowTitle(), QStringLiteral("Galdrik - Diagramm der Mattdistanzen"));
    QCOMPARE(teil<QLabel>(d, "TbAnaDiagLabelTitel")->text(),
             QStringLiteral("Diagramm der Mattdistanzen"));
    QCOMPARE(teil<QPushButton>(d, "TBAnaDiagButtonKop")->toolTip(),
             QStringLiteral("kopiert das Diagramm als Grafik in die Zwischenablage"));
    QVERIFY(teil<QRadioButton>(d, "TbAnaDiagWeissMatt")->isChecked());
    QVERIFY(teil<QRadioButton>(d, "TBAnaDiagSkalaLin")->isChecked());
    QVERIFY(teil<QCheckBox>(d, "TbAnaDiagCheckAvgLine")->isChecked());
    QVERIFY(teil<QCheckBox>(d, "TbAnaDiagCheckProzWerte")->isChecked());
    d->close();
    Sprache::SpracheEnglisch();
    d = oeffnen();
    QCOMPARE(d->windowTitle(), QStringLiteral("Galdrik - diagram of mate distances"));
    QCOMPARE(teil<QRadioButton>(d, "TBAnaDiagSkalaLog")->text(),
             QStringLiteral("logarithmic scale"));
    QCOMPARE(teil<QCheckBox>(d, "TbAnaDiagCheckAvgLine")->text(), QStringLiteral("expected value"));
    QCOMPARE(teil<QPushButton>(d, "TBAnaDiagButtonEsc")->text(), QStringLiteral("Back"));
    QCOMPARE(teil<QPushButton>(d, "TBAnaDiagButtonKop")->toolTip(),
             QStringLiteral("copies the diagram as a picture into the clipboard"));
  }
};

GALDRIK_GUI_TEST_MAIN(TBAnaDiagrammTest)
#include "tbanadiagramm_test.moc"
