// Board painting against the stand-in engine (the initial position): each
// tool checked by the pixels it leaves on the board picture, drags with the
// release acting as a press, paint mode on and off (and refused), a board
// flip, the bitmap file and the clipboard, the panel's controls, the five
// stored paint values across a close and a new start; and screenshots of a
// painted board in both languages against the real library.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/controls/twips.h"
#include "shell/panels/notationsansicht.h"
#include "shell/panels/platz.h"
#include "shell/sprache.h"
#include "tools/zeichenpanel.h"

using namespace galdrik;

namespace {

const QColor kRot(255, 0, 0);
const QColor kSchwarz(0, 0, 0);

// Squares of the initial position used below: a3..h3 and d4, e4, e5 are
// empty (a3, c3, e3, g3 and d4 dark; e4 light), e2 holds a White pawn.
constexpr int a3 = 16, b3 = 17, c3 = 18, d3 = 19, e3 = 20, h3 = 23, d4 = 27, e4 = 28, e5 = 36,
              e6 = 44, e2 = 12;

PictureBox* brettBild(Oberflaeche* o) { return o->findChild<PictureBox*>("BrettBild"); }
ZeichenPanel* panel(Oberflaeche* o) { return o->findChild<ZeichenPanel*>("FrameZeichnen"); }
QImage bild(Oberflaeche* o) { return brettBild(o)->image().copy(); }

QPointF ecke(Oberflaeche* o, int feld) {
  return {o->brett().BrettFeldX(feld), o->brett().BrettFeldY(feld)};
}
QPointF mitte(Oberflaeche* o, int feld) { return ecke(o, feld) + QPointF(367.5, 367.5); }

QColor farbeBei(Oberflaeche* o, QPointF twipsPunkt) {
  return brettBild(o)->image().pixelColor(twips::zuPixel(twipsPunkt.x(), twipsPunkt.y()));
}

// The pixels of a square, as the board picture has them.
QRect feldPixel(Oberflaeche* o, int feld) {
  const QPointF e = ecke(o, feld);
  return twips::rechteck(e.x(), e.y(), 735, 735);
}

template <typename Bedingung>
int zaehlen(const QImage& b, const QRect& r, Bedingung bedingung) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += bedingung(b.pixelColor(x, y), x, y);
  return n;
}

bool gleich(const QImage& a, const QImage& b, const QRect& r) {
  return zaehlen(a, r, [&b](QColor c, int x, int y) { return c != b.pixelColor(x, y); }) == 0;
}

// Everything outside the rectangle as before.
bool aussenGleich(const QImage& a, const QImage& b, const QRect& r) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!r.contains(x, y) && a.pixelColor(x, y) != b.pixelColor(x, y)) return false;
  return true;
}

void druecken(Oberflaeche* o, int feld) {
  QTest::mousePress(brettBild(o), Qt::LeftButton, {}, test::feldMitte(o, feld));
}
void loslassen(Oberflaeche* o, int feld) {
  QTest::mouseRelease(brettBild(o), Qt::LeftButton, {}, test::feldMitte(o, feld));
}
// A press, moves over the squares between, and the release on the last.
void ziehen(Oberflaeche* o, const QList<int>& felder) {
  druecken(o, felder.first());
  for (int f : felder) QTest::mouseMove(brettBild(o), test::feldMitte(o, f));
  loslassen(o, felder.last());
}

void werkzeug(Oberflaeche* o, int nummer) {
  QTest::mouseClick(o->findChild<PictureBox*>(QStringLiteral("PaintTyp(%1)").arg(nummer)),
                    Qt::LeftButton);
}

QPushButton* knopf(Oberflaeche* o, const char* name) {
  return o->findChild<QPushButton*>(QString::fromUtf8(name));
}

// A list item chosen as the user chooses it.
void waehlen(QComboBox* auswahl, int index) {
  auswahl->setCurrentIndex(index);
  emit auswahl->activated(index);
}

}  // namespace

class ZeichenPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    test::standinLaden(GALDRIK_STANDIN_PATH);
    ui_ = std::make_unique<test::RecordingUi>();
    o_ = test::starten({{"Paint/Opt_PaintFontName", "DejaVu Sans"}});
    QVERIFY(o_);
    knopf(o_, "ButtonBrettZeichnen")->click();
    QCOMPARE(o_->bZeichenModus, Wahr);
    vorher_ = bild(o_);
  }
  void cleanup() {
    EngineGlobal::einstellungen.OptEGTBFigPfad = Falsch;
    test::beenden();
    ui_.reset();
  }

  // A stroke runs from the press square's centre to the release square's;
  // the arrow's head lies back along the shaft on both sides of its tip.
  // On one square both leave a dot and the arrow no head.
  void linieUndPfeil_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("nach");
    QTest::addColumn<bool>("spitze");
    QTest::newRow("Linie waagrecht") << 1 << a3 << h3 << false;
    QTest::newRow("Linie schräg") << 1 << a3 << e6 << false;
    QTest::newRow("Pfeil senkrecht") << 2 << e3 << e6 << true;
    QTest::newRow("Pfeil schräg") << 2 << h3 << e6 << true;
    QTest::newRow("Linie auf einem Feld") << 1 << e4 << e4 << false;
    QTest::newRow("Pfeil auf einem Feld") << 2 << e4 << e4 << false;
  }
  void linieUndPfeil() {
    QFETCH(int, typ);
    QFETCH(int, von);
    QFETCH(int, nach);
    QFETCH(bool, spitze);
    Oberflaeche* o = o_;
    werkzeug(o, typ);
    druecken(o, von);
    QVERIFY(bild(o) == vorher_);  // the press only marks the start
    loslassen(o, nach);
    QCOMPARE(o->bErsterKlick, Wahr);

    const QPointF s = mitte(o, von), e = mitte(o, nach);
    QCOMPARE(farbeBei(o, s), kRot);
    QCOMPARE(farbeBei(o, e), kRot);
    QCOMPARE(farbeBei(o, (s + e) / 2), kRot);
    // Back along the shaft and out to each side; on one square, where a
    // head would be if the stroke pointed up.
    QPointF u(0, -1);
    if (von != nach) u = (e - s) / std::hypot(e.x() - s.x(), e.y() - s.y());
    const QPointF quer(-u.y(), u.x());
    for (double seite : {1.0, -1.0})
      QCOMPARE(farbeBei(o, e - 60 * u + seite * 60 * quer) == kRot, spitze);
    // Nothing beyond the tip; a dot is five pixels wide.
    QVERIFY(farbeBei(o, e + 75 * u) != kRot);
    if (von == nach) {
      for (QPointF d : {QPointF(45, 0), QPointF(0, 45), QPointF(-45, -45)})
        QVERIFY(farbeBei(o, e + d) != kRot);
      QVERIFY(zaehlen(bild(o), feldPixel(o, nach), [](QColor c, int, int) { return c == kRot; }) <=
              25);
    }
  }

  // The fill types by their pixels in the square: solid covers it, "none"
  // leaves it, the line hatches run along rows, columns, rising and
  // falling diagonals. Nothing outside the square changes.
  void fuellen_data() {
    QTest::addColumn<int>("schraffur");
    QTest::newRow("flächig") << 0;
    QTest::newRow("keiner") << 1;
    QTest::newRow("0°-Linien") << 2;
    QTest::newRow("90°-Linien") << 3;
    QTest::newRow("45°-Linien") << 4;
    QTest::newRow("135°-Linien") << 5;
  }
  void fuellen() {
    QFETCH(int, schraffur);
    Oberflaeche* o = o_;
    o->iPaintSchraffur = static_cast<int16_t>(schraffur);
    werkzeug(o, 3);
    druecken(o, d4);
    const QImage nachher = bild(o);
    const QRect feld = feldPixel(o, d4);
    QVERIFY(aussenGleich(nachher, vorher_, feld.adjusted(-1, -1, 1, 1)));

    auto rot = [&nachher](int x, int y) { return nachher.pixelColor(x, y) == kRot; };
    const QRect innen = feld.adjusted(2, 2, -2, -2);
    const int rote = zaehlen(nachher, innen, [&rot](QColor, int x, int y) { return rot(x, y); });
    const int alle = innen.width() * innen.height();
    switch (schraffur) {
      case 0:
        QCOMPARE(zaehlen(nachher, feld, [](QColor c, int, int) { return c != kRot; }), 0);
        return;
      case 1:
        QVERIFY(nachher == vorher_);
        return;
      default:
        QVERIFY2(rote > 0 && rote < alle / 2, qPrintable(QString::number(rote)));
    }
    // The direction of the lines: each red pixel's neighbour along it is red.
    const QPoint schritt = QList<QPoint>{{1, 0}, {0, 1}, {1, -1}, {1, 1}}[schraffur - 2];
    for (int y = innen.top(); y <= innen.bottom(); ++y) {
      for (int x = innen.left(); x <= innen.right(); ++x) {
        const QPoint n = QPoint(x, y) + schritt;
        if (rot(x, y) && innen.contains(n))
          QVERIFY2(rot(n.x(), n.y()), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
      }
    }
  }

  // The text in the board's text colour, placed by the alignment; a text
  // taller than the square starts above it, and a line break before the
  // first character opens no line.
  void text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("richtung");
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<QString>("lage");  // where the ink is: links, rechts, beide, darueber
    QTest::newRow("links") << "W" << 0 << 1 << "links";
    QTest::newRow("zentriert") << "W" << 1 << 1 << "beide";
    QTest::newRow("rechts") << "W" << 2 << 1 << "rechts";
    QTest::newRow("drei Zeilen") << "W\r\nW\r\nW" << 1 << 3 << "darueber";
    QTest::newRow("Umbruch vorn") << "\r\nW" << 1 << 1 << "beide";
  }
  void text() {
    QFETCH(QString, text);
    QFETCH(int, richtung);
    QFETCH(int, zeilen);
    QFETCH(QString, lage);
    Oberflaeche* o = o_;
    o->sPaintText = text;
    o->iPaintTextRichtung = richtung;
    o->sPaintSchriftgroesse = QStringLiteral("12");
    werkzeug(o, 4);
    druecken(o, e4);
    QCOMPARE(panel(o)->modus().iZeichenZeilen, int16_t(zeilen));
    const QImage nachher = bild(o);
    const QRect feld = feldPixel(o, e4);
    auto tinte = [](QColor c, int, int) { return c == kSchwarz; };
    const int mitteX = feld.center().x();
    const int links = zaehlen(
        nachher, QRect(feld.left(), feld.top(), mitteX - feld.left() - 3, feld.height()), tinte);
    const int rechts = zaehlen(
        nachher, QRect(mitteX + 4, feld.top(), feld.right() - mitteX - 3, feld.height()), tinte);
    const QRect darueber(feld.left(), feld.top() - 6, feld.width(), 6);
    QCOMPARE(zaehlen(nachher, darueber, tinte) > 0, lage == "darueber");
    if (lage == "links") QVERIFY(links > 0 && rechts == 0);
    if (lage == "rechts") QVERIFY(links == 0 && rechts > 0);
    if (lage == "beide") QVERIFY(links > 0 && rechts > 0 && std::abs(links - rechts) < links);
    // Nothing on the square below or beside.
    QVERIFY(aussenGleich(nachher, vorher_, feld.united(darueber)));
  }

  // Each frame tool draws its own edge of the square and no other.
  void rahmen() {
    Oberflaeche* o = o_;
    const QPointF e = ecke(o, d4);
    const QPointF kanten[] = {e + QPointF(0, 367), e + QPointF(367, 0), e + QPointF(367, 735),
                              e + QPointF(735, 367)};
    for (int typ = 5; typ <= 8; ++typ) {
      o->ButtonBrettDrehen_Click();
      o->ButtonBrettDrehen_Click();
      werkzeug(o, typ);
      druecken(o, d4);
      for (int k = 0; k < 4; ++k)
        QVERIFY2((farbeBei(o, kanten[k]) == kRot) == (k == typ - 5),
                 qPrintable(QStringLiteral("Werkzeug %1, Kante %2").arg(typ).arg(k)));
      QVERIFY(farbeBei(o, e + QPointF(367, 367)) != kRot);
    }
  }

  // Removing draws the square as the board does: its ground on an empty
  // square (grey on dark, white on light), its piece on an occupied one;
  // what a line drew outside the square stays.
  void entfernen() {
    Oberflaeche* o = o_;
    o->iPaintSchraffur = 0;
    werkzeug(o, 3);
    for (int f : {d4, e4, e2}) druecken(o, f);
    werkzeug(o, 1);
    druecken(o, e2);
    loslassen(o, e5);
    werkzeug(o, 0);
    for (int f : {d4, e4, e2}) druecken(o, f);
    const QImage nachher = bild(o);
    for (int f : {d4, e4, e2}) QVERIFY(gleich(nachher, vorher_, feldPixel(o, f)));
    QCOMPARE(farbeBei(o, mitte(o, d4)), QColor(127, 127, 127));
    QCOMPARE(farbeBei(o, mitte(o, e4)), QColor(255, 255, 255));
    QCOMPARE(farbeBei(o, mitte(o, e3)), kRot);
    QCOMPARE(o->bErsterKlick, Wahr);
  }

  // A drag repeats the one-square tools on every square it crosses; the
  // text lands on the press and the release square only. With the
  // tablebase figure paths on, the moves paint nothing.
  void ziehen_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<bool>("figurPfad");
    QTest::addColumn<QList<int>>("bemalt");
    const QList<int> alle{a3, b3, c3, d3}, enden{a3, d3};
    QTest::newRow("Füllen") << 3 << false << alle;
    QTest::newRow("Rahmen") << 6 << false << alle;
    QTest::newRow("Text") << 4 << false << enden;
    QTest::newRow("Füllen mit Figurenpfaden") << 3 << true << enden;
    QTest::newRow("Rahmen mit Figurenpfaden") << 6 << true << enden;
  }
  void ziehen() {
    QFETCH(int, typ);
    QFETCH(bool, figurPfad);
    QFETCH(QList<int>, bemalt);
    Oberflaeche* o = o_;
    EngineGlobal::einstellungen.OptEGTBFigPfad = AlsBoolean(figurPfad);
    o->iPaintSchraffur = 0;
    o->sPaintText = QStringLiteral("W");
    werkzeug(o, typ);
    ::ziehen(o, {a3, b3, c3, d3});
    const QImage nachher = bild(o);
    // The square without the edge pixels a neighbour's fill reaches.
    for (int f : {a3, b3, c3, d3})
      QVERIFY2(
          gleich(nachher, vorher_, feldPixel(o, f).adjusted(2, 0, -2, -2)) != bemalt.contains(f),
          qPrintable(QString::number(f)));
    QCOMPARE(o->bErsterKlick, Wahr);
  }

  // A stroke released beside the board stays open: the next press ends it
  // from its old start, and that press's release adds a dot.
  void strichNebenDemBrett() {
    Oberflaeche* o = o_;
    werkzeug(o, 1);
    druecken(o, a3);
    QTest::mouseRelease(brettBild(o), Qt::LeftButton, {}, QPoint(1, 1));
    QVERIFY(bild(o) == vorher_);
    QCOMPARE(o->bErsterKlick, Falsch);
    druecken(o, h3);
    QCOMPARE(farbeBei(o, (mitte(o, a3) + mitte(o, h3)) / 2), kRot);
    loslassen(o, h3);
    QCOMPARE(o->bErsterKlick, Wahr);
  }

  // Paint mode on: the panel in place of the notation, which moves beside
  // it; the board keeps its look and loses the game's buttons; the stored
  // values in the controls and no tool framed. Off: all back, and the board
  // drawn from the position without the drawings. A flip wipes the drawings
  // and paint mode stays.
  void einUndAus() {
    Oberflaeche* o = o_;
    QVERIFY(test::sichtbar(o, "FrameZeichnen"));
    QCOMPARE(o->lage(&o->notation()).left(), 7200.0 + 3255 + 120);
    for (const char* n :
         {"ButtonBrettZurück", "ButtonBrettVorwärts", "ButtonBrettBerechnen", "Check1"})
      QVERIFY2(!test::sichtbar(o, n), n);
    QCOMPARE(panel(o)->modus().iZeichenTyp, int16_t(0));
    QCOMPARE(o->findChild<QComboBox*>("PaintComboSchraffur")->currentIndex(), 1);
    QCOMPARE(o->findChild<QComboBox*>("PaintComboTextRichtung")->currentIndex(), 1);
    QCOMPARE(o->findChild<QComboBox*>("PaintComboSchriftart")->currentText(), "DejaVu Sans");
    QCOMPARE(o->findChild<QComboBox*>("PaintComboSchriftgrösse")->currentText(), "12");
    QVERIFY(o->findChild<QCheckBox*>("PaintCheckTextFett")->isChecked());
    QCOMPARE(o->findChild<QFrame*>("ObfShapePaintFarbe")->palette().color(QPalette::Window), kRot);
    for (int i = 0; i < 9; ++i) QVERIFY(!blauerRahmen(o, i));

    // Nothing that moves redraws the board now.
    test::Standin_Zuruecksetzen();
    o->BrettAktualisieren(0);
    o->ResizeExtern();
    QVERIFY(test::aufrufeVon("DLL_FENOutput").isEmpty());

    o->iPaintSchraffur = 0;
    werkzeug(o, 3);
    druecken(o, d4);
    o->ButtonBrettDrehen_Click();
    QCOMPARE(o->bZeichenModus, Wahr);
    QVERIFY(test::sichtbar(o, "FrameZeichnen"));
    QCOMPARE(zaehlen(bild(o), bild(o).rect(), [](QColor c, int, int) { return c == kRot; }), 0);
    o->ButtonBrettDrehen_Click();
    QVERIFY(bild(o) == vorher_);

    druecken(o, d4);
    knopf(o, "ButtonPaintZurück")->click();
    QCOMPARE(o->bZeichenModus, Falsch);
    QVERIFY(!test::sichtbar(o, "FrameZeichnen"));
    QCOMPARE(o->lage(&o->notation()).left(), 7200.0);
    for (const char* n :
         {"ButtonBrettZurück", "ButtonBrettVorwärts", "ButtonBrettBerechnen", "Check1"})
      QVERIFY2(test::sichtbar(o, n), n);
    QVERIFY(bild(o) == vorher_);
    QVERIFY(&o->brettModus() != &panel(o)->brettModus());

    // Ctrl+P toggles; the new game and a PGN file leave paint mode first.
    o->setFocus();
    QTest::keyClick(o, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(o->bZeichenModus, Wahr);
    QTest::keyClick(o, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(o->bZeichenModus, Falsch);
    for (const char* eintrag : {"MenüPartieNeu", "MenüPartieÖffnenPGN"}) {
      knopf(o, "ButtonBrettZeichnen")->click();
      QCOMPARE(o->bZeichenModus, Wahr);
      test::menue(o, eintrag);
      QVERIFY2(o->bZeichenModus == Falsch, eintrag);
      QVERIFY(!test::sichtbar(o, "FrameZeichnen"));
    }
    QCOMPARE(ui_->beeps, 0);
  }

  // In these states the paint button only beeps.
  void verweigert_data() {
    QTest::addColumn<QString>("zustand");
    for (const char* z : {"Spezialdatenbank", "Suche", "Analyse", "PGN", "Stellungseingabe"})
      QTest::newRow(z) << QString::fromUtf8(z);
  }
  void verweigert() {
    QFETCH(QString, zustand);
    Oberflaeche* o = o_;
    knopf(o, "ButtonPaintZurück")->click();
    o->findChild<QWidget*>("FrameSpezDB")->setVisible(zustand == "Spezialdatenbank");
    o->bSucheLaeuft = AlsBoolean(zustand == "Suche");
    o->bTBAnaLaeuft = AlsBoolean(zustand == "Analyse");
    o->bPGNModus = AlsBoolean(zustand == "PGN");
    o->bEditModus = AlsBoolean(zustand == "Stellungseingabe");
    knopf(o, "ButtonBrettZeichnen")->click();
    QCOMPARE(ui_->beeps, 1);
    QCOMPARE(o->bZeichenModus, Falsch);
    QVERIFY(!test::sichtbar(o, "FrameZeichnen"));
    o->bSucheLaeuft = o->bTBAnaLaeuft = o->bPGNModus = o->bEditModus = Falsch;
  }

  // The panel's controls set the values the tools use: only the user's
  // choices count, and a typed size does not.
  void bedienelemente() {
    Oberflaeche* o = o_;
    auto* schraffur = o->findChild<QComboBox*>("PaintComboSchraffur");
    auto* richtung = o->findChild<QComboBox*>("PaintComboTextRichtung");
    auto* schrift = o->findChild<QComboBox*>("PaintComboSchriftart");
    auto* groesse = o->findChild<QComboBox*>("PaintComboSchriftgrösse");
    QCOMPARE(schraffur->count(), 6);
    QCOMPARE(richtung->count(), 3);
    QCOMPARE(groesse->count(), 13);
    QCOMPARE(groesse->itemText(0), "8");
    QCOMPARE(groesse->itemText(12), "20");

    waehlen(schraffur, 4);
    waehlen(richtung, 2);
    const int mono = schrift->findText(QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(mono >= 0);
    waehlen(schrift, mono);
    waehlen(groesse, groesse->findText("16"));
    groesse->setEditText("17");
    o->findChild<QCheckBox*>("PaintCheckTextFett")->click();
    auto* text = o->findChild<TextBox*>("PaintTextText");
    text->setFocus();
    QTest::keyClicks(text, "ab");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "c");
    QCOMPARE(o->iPaintSchraffur, int16_t(4));
    QCOMPARE(o->iPaintTextRichtung, 2);
    QCOMPARE(o->sPaintSchriftart, "DejaVu Sans Mono");
    QCOMPARE(schrift->toolTip(), "DejaVu Sans Mono");
    QCOMPARE(o->sPaintSchriftgroesse, "16");
    QCOMPARE(o->bPaintFett, Falsch);
    QCOMPARE(o->sPaintText, "ab\r\nc");

    // Tools: the chosen one framed in blue, a begun stroke dropped.
    werkzeug(o, 1);
    druecken(o, a3);
    QCOMPARE(o->bErsterKlick, Wahr);
    QTest::mouseRelease(brettBild(o), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(o->bErsterKlick, Falsch);
    werkzeug(o, 7);
    QCOMPARE(o->bErsterKlick, Wahr);
    QCOMPARE(panel(o)->modus().iZeichenTyp, int16_t(7));
    for (int i = 0; i < 9; ++i) QCOMPARE(blauerRahmen(o, i), i == 7);
    // Entering again frames no tool, though tool 0 is the one in use.
    knopf(o, "ButtonPaintZurück")->click();
    knopf(o, "ButtonBrettZeichnen")->click();
    QCOMPARE(panel(o)->modus().iZeichenTyp, int16_t(0));
    for (int i = 0; i < 9; ++i) QVERIFY(!blauerRahmen(o, i));
    QCOMPARE(schraffur->currentIndex(), 4);
    QCOMPARE(text->text(), "ab\r\nc");

    // The colour dialog opens on the colour; its choice paints, a cancel
    // keeps the colour.
    const int32_t gruen = farbe::Rgb(0, 128, 0);
    ui_->farbAntworten << gruen;
    knopf(o, "ButtonPaintFarbe")->click();
    knopf(o, "ButtonPaintFarbe")->click();
    QCOMPARE(ui_->farbDialoge, (QList<int32_t>{farbe::Rgb(255, 0, 0), gruen}));
    QCOMPARE(o->lPaintFarbe, gruen);
    QCOMPARE(o->findChild<QFrame*>("ObfShapePaintFarbe")->palette().color(QPalette::Window),
             QColor(0, 128, 0));
    waehlen(schraffur, 0);
    werkzeug(o, 3);
    druecken(o, d4);
    QCOMPARE(farbeBei(o, mitte(o, d4)), QColor(0, 128, 0));
  }

  // The picture saved is the board picture, drawings included, written
  // whole or not at all; the clipboard gets the same picture.
  void bitmapUndZwischenablage() {
    Oberflaeche* o = o_;
    o->iPaintSchraffur = 4;
    werkzeug(o, 3);
    druecken(o, d4);
    werkzeug(o, 2);
    druecken(o, a3);
    loslassen(o, e6);
    const QImage gemalt = bild(o);
    QVERIFY(gemalt != vorher_);

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("brett.bmp"));
    ui_->dialogAntworten << std::optional<QString>(pfad);
    knopf(o, "ButtonPaintBildSpeichern")->click();
    QCOMPARE(ui_->dialoge.size(), 1);
    const DateiAnfrage& a = ui_->dialoge[0].anfrage;
    QVERIFY(ui_->dialoge[0].speichern);
    QCOMPARE(a.dateiname, "*.bmp");
    QCOMPARE(a.filter, Sprache::FilterBMP);
    QCOMPARE(a.titel, Sprache::TitelBildSpeichern);
    QCOMPARE(a.flags, 6);
    QVERIFY(ui_->boxen.isEmpty());
    QImage gelesen(pfad, "BMP");
    QVERIFY(!gelesen.isNull());
    QCOMPARE(gelesen.convertToFormat(QImage::Format_RGB32), gemalt);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{"brett.bmp"});
    QCOMPARE(bild(o), gemalt);

    QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
    knopf(o, "ButtonPaintKopieren")->click();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), gemalt);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());

    // A cancel is silent; a folder that is not there is reported.
    knopf(o, "ButtonPaintBildSpeichern")->click();
    QVERIFY(ui_->boxen.isEmpty());
    ui_->dialogAntworten << std::optional<QString>(ordner.filePath("fehlt/brett.bmp"));
    knopf(o, "ButtonPaintBildSpeichern")->click();
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgFehlerBildSpeichern);
    QCOMPARE(ui_->boxen[0].stil, MsgStil::Critical);
    QCOMPARE(ui_->boxen[0].titel, Sprache::FehlerTitel);
    QCOMPARE(bild(o), gemalt);
  }

  // The file holds bitmap bytes, so its name says bitmap: a name without an
  // extension gets ".bmp" (asking before it replaces a file there), one with
  // another extension is refused with a message naming it, in either
  // language, and nothing is written.
  void bitmapEndung_data() {
    QTest::addColumn<bool>("englisch");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorhanden");  // a file already in the folder
    QTest::addColumn<int>("antwort");        // to the question to replace it
    QTest::addColumn<QString>("datei");      // where the picture goes; empty: refused
    QTest::newRow("ohne Endung") << false << "brett"
                                 << "" << 0 << "brett.bmp";
    QTest::newRow("Punkt am Ende") << false << "brett."
                                   << "" << 0 << "brett.bmp";
    QTest::newRow("BMP groß") << false << "brett.BMP"
                              << "" << 0 << "brett.BMP";
    QTest::newRow("png") << false << "brett.png"
                         << "" << 0 << "";
    QTest::newRow("png englisch") << true << "brett.png"
                                  << "" << 0 << "";
    QTest::newRow("Punkt im Ordner") << true << "alt.d/brett"
                                     << "" << 0 << "alt.d/brett.bmp";
    QTest::newRow("ersetzen ja") << false << "brett"
                                 << "brett.bmp" << int(MsgAntwort::Yes) << "brett.bmp";
    QTest::newRow("ersetzen nein") << true << "brett"
                                   << "brett.bmp" << int(MsgAntwort::No) << "";
  }
  void bitmapEndung() {
    QFETCH(bool, englisch);
    QFETCH(QString, name);
    QFETCH(QString, vorhanden);
    QFETCH(int, antwort);
    QFETCH(QString, datei);
    Oberflaeche* o = o_;
    if (englisch) {
      knopf(o, "ButtonPaintZurück")->click();
      test::menue(o, "MenüExtrasSpracheEn");
      knopf(o, "ButtonBrettZeichnen")->click();
    }
    QCOMPARE(Sprache::SprachCode, englisch ? "En" : "Dt");
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkpath("alt.d"));
    const QByteArray alt("alt");
    if (!vorhanden.isEmpty()) {
      QFile f(ordner.filePath(vorhanden));
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(alt) == alt.size());
    }
    ui_->dialogAntworten << std::optional<QString>(ordner.filePath(name));
    if (antwort) ui_->boxAntworten << antwort;
    knopf(o, "ButtonPaintBildSpeichern")->click();

    const QString benannt =
        QDir::toNativeSeparators(ordner.filePath(vorhanden.isEmpty() ? name : vorhanden));
    QList<test::RecordingUi::Box> erwartet;
    if (!vorhanden.isEmpty())
      erwartet << test::RecordingUi::Box{Sprache::MsgBildErsetzen.arg(benannt),
                                         MsgStil::YesNo | MsgStil::Exclamation,
                                         Sprache::TitelBildSpeichern};
    else if (datei.isEmpty())
      erwartet << test::RecordingUi::Box{Sprache::MsgBildEndung.arg(benannt), MsgStil::Exclamation,
                                         Sprache::TitelBildSpeichern};
    QCOMPARE(ui_->boxen.size(), erwartet.size());
    for (qsizetype i = 0; i < erwartet.size(); ++i) {
      QCOMPARE(ui_->boxen[i].text, erwartet[i].text);
      QVERIFY(ui_->boxen[i].text.contains(name.section('/', -1).section('.', 0, 0)));
      QCOMPARE(ui_->boxen[i].stil, erwartet[i].stil);
      QCOMPARE(ui_->boxen[i].titel, erwartet[i].titel);
    }

    QStringList dateien;
    QDirIterator it(ordner.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) dateien << QDir(ordner.path()).relativeFilePath(it.next());
    dateien.sort();
    QStringList soll;
    if (!datei.isEmpty()) soll << datei;
    if (!vorhanden.isEmpty() && vorhanden != datei) soll << vorhanden;
    soll.sort();
    QCOMPARE(dateien, soll);
    if (!datei.isEmpty()) {
      QFile f(ordner.filePath(datei));
      QVERIFY(f.open(QIODevice::ReadOnly));
      QVERIFY(f.read(2) == "BM");
      QCOMPARE(QImage(ordner.filePath(datei), "BMP").convertToFormat(QImage::Format_RGB32),
               bild(o));
    }
    if (!vorhanden.isEmpty() && vorhanden != datei) {
      QFile f(ordner.filePath(vorhanden));
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), alt);
    }
  }

  // Font, size, bold, alignment and fill come back after the window closes
  // and the program starts again; colour and text start afresh.
  void einstellungenBleiben() {
    Oberflaeche* o = o_;
    auto* schrift = o->findChild<QComboBox*>("PaintComboSchriftart");
    waehlen(schrift, schrift->findText(QStringLiteral("DejaVu Serif")));
    auto* groesse = o->findChild<QComboBox*>("PaintComboSchriftgrösse");
    waehlen(groesse, groesse->findText("18"));
    o->findChild<QCheckBox*>("PaintCheckTextFett")->click();
    waehlen(o->findChild<QComboBox*>("PaintComboTextRichtung"), 0);
    waehlen(o->findChild<QComboBox*>("PaintComboSchraffur"), 5);
    ui_->farbAntworten << farbe::Rgb(0, 0, 200);
    knopf(o, "ButtonPaintFarbe")->click();
    o->findChild<TextBox*>("PaintTextText")->setPlainText(QStringLiteral("Text"));
    o->close();

    test::beenden();
    test::standinLaden(GALDRIK_STANDIN_PATH);
    QCOMPARE(EngineGlobal::Main(QString()), 0);
    o = o_ = Oberflaeche::instanz();
    QVERIFY(o);
    QCOMPARE(o->sPaintSchriftart, "DejaVu Serif");
    QCOMPARE(o->sPaintSchriftgroesse, "18");
    QCOMPARE(o->bPaintFett, Falsch);
    QCOMPARE(o->iPaintTextRichtung, 0);
    QCOMPARE(o->iPaintSchraffur, int16_t(5));
    QCOMPARE(o->lPaintFarbe, farbe::Rgb(255, 0, 0));
    QVERIFY(o->sPaintText.isEmpty());
    QCOMPARE(o->bZeichenModus, Falsch);
    knopf(o, "ButtonBrettZeichnen")->click();
    QCOMPARE(o->findChild<QComboBox*>("PaintComboSchriftart")->currentText(), "DejaVu Serif");
    QCOMPARE(o->findChild<QComboBox*>("PaintComboSchriftgrösse")->currentText(), "18");
    QCOMPARE(o->findChild<QComboBox*>("PaintComboSchraffur")->currentIndex(), 5);
    QVERIFY(o->findChild<TextBox*>("PaintTextText")->text().isEmpty());
  }

  // Stored values the tools cannot use are brought into their ranges when
  // the window reads them.
  void einstellungenBegrenzt_data() {
    QTest::addColumn<QString>("groesse");
    QTest::addColumn<QString>("richtung");
    QTest::addColumn<QString>("schraffur");
    QTest::addColumn<QString>("groesseGelesen");
    QTest::addColumn<int>("richtungGelesen");
    QTest::addColumn<int>("schraffurGelesen");
    QTest::newRow("in den Grenzen") << "8"
                                    << "0"
                                    << "0"
                                    << "8" << 0 << 0;
    QTest::newRow("obere Grenzen") << "20"
                                   << "2"
                                   << "5"
                                   << "20" << 2 << 5;
    QTest::newRow("darüber") << "21"
                             << "3"
                             << "6"
                             << "12" << 2 << 5;
    QTest::newRow("darunter") << "7"
                              << "-1"
                              << "-4"
                              << "12" << 0 << 0;
    QTest::newRow("Größe 0 (keine Zahl gespeichert)") << "0"
                                                      << "1"
                                                      << "1"
                                                      << "12" << 1 << 1;
    QTest::newRow("keine Zahlen") << "groß"
                                  << "x"
                                  << "y"
                                  << "12" << 1 << 1;
  }
  void einstellungenBegrenzt() {
    QFETCH(QString, groesse);
    QFETCH(QString, richtung);
    QFETCH(QString, schraffur);
    QFETCH(QString, groesseGelesen);
    QFETCH(int, richtungGelesen);
    QFETCH(int, schraffurGelesen);
    test::beenden();
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = o_ = test::starten({{"Paint/Opt_PaintFontSize", groesse},
                                         {"Paint/Opt_PaintFontDir", richtung},
                                         {"Paint/Opt_PaintSchraffur", schraffur}});
    QVERIFY(o);
    QCOMPARE(o->sPaintSchriftgroesse, groesseGelesen);
    QCOMPARE(o->iPaintTextRichtung, richtungGelesen);
    QCOMPARE(o->iPaintSchraffur, int16_t(schraffurGelesen));
  }

  // A painted board as the user sees it, in German and in English, against
  // the real library, written to the test output for a look. The window is
  // widened by the panel, so the notation beside it keeps its width.
  void bildschirmfotos() {
    test::beenden();
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    if (!EngineComm::vorhanden("DLL_PartieBeginn")) QSKIP("the library has no position exports");
    Oberflaeche* o = o_ = test::starten({{"Paint/Opt_PaintFontName", "DejaVu Sans"}});
    QVERIFY(o);
    o->resize(o->width() + twips::zuPixel(3255.0 + 120), o->height());
    auto* schraffur = o->findChild<QComboBox*>("PaintComboSchraffur");
    auto malen = [&] {
      knopf(o, "ButtonBrettZeichnen")->click();
      ui_->farbAntworten << farbe::Rgb(0, 160, 0) << farbe::Rgb(0, 0, 220) << farbe::Rgb(220, 0, 0);
      knopf(o, "ButtonPaintFarbe")->click();
      waehlen(schraffur, 0);
      werkzeug(o, 3);
      druecken(o, e4);
      druecken(o, d4);
      knopf(o, "ButtonPaintFarbe")->click();
      werkzeug(o, 2);
      druecken(o, e2);
      loslassen(o, e4);
      druecken(o, 6);    // g1
      loslassen(o, 21);  // f3
      knopf(o, "ButtonPaintFarbe")->click();
      waehlen(schraffur, 4);
      werkzeug(o, 3);
      druecken(o, 35);  // d5
      werkzeug(o, 5);
      druecken(o, 42);  // c6
      werkzeug(o, 8);
      druecken(o, 42);
      o->findChild<TextBox*>("PaintTextText")->setPlainText(QStringLiteral("?!"));
      werkzeug(o, 4);
      druecken(o, 34);  // c5
    };
    auto foto = [o](const char* name) {
      QCoreApplication::processEvents();
      return o->grab().save(QStringLiteral(GALDRIK_TEST_OUTPUT "/zeichnen-%1.png").arg(name));
    };
    malen();
    QVERIFY(foto("de"));
    knopf(o, "ButtonPaintZurück")->click();
    test::menue(o, "MenüExtrasSpracheEn");
    malen();
    QCOMPARE(schraffur->currentText(), "45° lines");
    QVERIFY(foto("en"));
    QVERIFY(ui_->boxen.isEmpty());
  }

 private:
  // Whether tool i's picture carries the blue frame of the chosen tool.
  static bool blauerRahmen(Oberflaeche* o, int i) {
    const QImage b = o->findChild<PictureBox*>(QStringLiteral("PaintTyp(%1)").arg(i))->image();
    return b.pixelColor(0, b.height() / 2) == QColor(0, 0, 255) &&
           b.pixelColor(b.width() / 2, 1) == QColor(0, 0, 255);
  }

  std::unique_ptr<test::RecordingUi> ui_;
  Oberflaeche* o_ = nullptr;
  QImage vorher_;
};

GALDRIK_GUI_TEST_MAIN(ZeichenPanelTest)
#include "zeichenpanel_test.moc"
