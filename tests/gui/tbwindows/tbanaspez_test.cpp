// The special search-mask window: the edge cases of its design as one table
// (tabs and strip, the grid's mark types, the square texts, the conditions
// and their metric, the solution-move boxes, Ok's refusals, cancel and
// reset), its captions in both languages, and a mask edited by clicks,
// handed to the analysis panel and started there against the real library
// and the generated DTM tables: its setup record byte for byte in the run's
// parameter block, and the positions found against a brute force over the
// class that probes the tables itself; with pictures of the window in both
// languages.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <map>
#include <tuple>
#include <vector>

#include "captions/tbanaspez_beschriftung.h"
#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/picturebox.h"
#include "shell/panels/platz.h"
#include "tbwindows/tbanaspez.h"

using namespace galdrik;
using EngineComm::GS::AmZug;

namespace {

namespace lib {
// The library's own exports the checks call beside the program.
inline EngineComm::Export<int32_t(const int32_t*)> DLL_StellungSet{"DLL_StellungSet", -1};
inline EngineComm::Export<int32_t(int32_t)> DLL_TBProbe{"DLL_TBProbe", 32767};
inline EngineComm::Export<int32_t(const char*, const char*, int32_t)> DLL_TBAnaSpeichern{
    "DLL_TBAnaSpeichern", -1};
}  // namespace lib

constexpr int32_t K = 6, P = 1;
constexpr int kMitte = 112;
constexpr int kGitter = TBMaske::Gitter;
constexpr int32_t kKeinWert = 32767;

int zelle(int zeile, int spalte) { return zeile * 15 + spalte; }

// The mask the panel makes for these pieces: every square, every offset but
// the centre, no partner, no condition, any squares.
TBAnaSuchmaske grundmaske(std::array<int32_t, 6> codes) {
  TBAnaSuchmaske m{};
  for (int k = 0; k < 6; ++k) {
    m[static_cast<size_t>(TBMaske::Figur + k)] = codes[static_cast<size_t>(k)];
    for (int s = 0; s < 64; ++s) m[static_cast<size_t>(64 * k + s)] = codes[k] != 0 ? 1 : -1;
    for (int c = 0; c < 225; ++c)
      m[static_cast<size_t>(kGitter + 225 * k + c)] = c == kMitte ? -1 : 1;
    m[static_cast<size_t>(TBMaske::ZugDetail + k)] = -1;
  }
  m[TBMaske::DistanzMax] = 32766;
  m[TBMaske::Gewaehlt] = -1;
  m[TBMaske::AmZug] = 1;
  m[TBMaske::VonFeld] = m[TBMaske::NachFeld] = 64;
  return m;
}
const TBAnaSuchmaske kKPK = grundmaske({K, P, -K, 0, 0, 0});

template <typename T = QWidget>
T* teil(QWidget* w, const QString& name) {
  return w->findChild<T*>(name);
}
QCheckBox* box(QWidget* w, const char* name) { return teil<QCheckBox>(w, QString::fromUtf8(name)); }
PictureBox* relFig(QWidget* w, int c) {
  return teil<PictureBox>(w, QStringLiteral("RelFig(%1)").arg(c));
}
void klickZelle(QWidget* w, int c) { QTest::mouseClick(relFig(w, c), Qt::LeftButton); }
void markTyp(QWidget* w, int i) {
  QTest::mouseClick(teil<PictureBox>(w, QStringLiteral("SpezMarkTyp(%1)").arg(i)), Qt::LeftButton);
}
void klick(QWidget* w, const char* name) {
  auto* k = teil<QAbstractButton>(w, QString::fromUtf8(name));
  QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(8, k->height() / 2));
}
QTabBar* leiste(QWidget* w) { return teil<QTabBar>(w, QStringLiteral("TBAnaSpezTabFigList")); }
void karte(QWidget* w, int i) {
  QTest::mouseClick(leiste(w), Qt::LeftButton, {}, leiste(w)->tabRect(i).center());
}
QLineEdit* feldText(QWidget* w, int i) {
  return teil<QLineEdit>(w, QStringLiteral("TBAnaSpezTextZugDet%1").arg(i));
}
void eintippen(QWidget* w, int i, const QString& text) {
  QLineEdit* f = feldText(w, i);
  QTest::mouseClick(f, Qt::LeftButton);
  f->selectAll();
  QTest::keyClick(f, Qt::Key_Delete);
  QTest::keyClicks(f, text);
}
QStringList eintraege(QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}
int sichtbareKarten(QWidget* w) {
  int n = 0;
  for (int i = 0; i < leiste(w)->count(); ++i) n += leiste(w)->isTabVisible(i);
  return n;
}
// The cells of the window's grid that are 1, as one character each.
QString gitter(const std::array<int32_t, 225>& g) {
  QString s;
  for (int32_t v : g) s += v == 1 ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}
QString gitterAus(std::initializer_list<int> zellen) {
  QString s(225, QLatin1Char('0'));
  for (int c : zellen) s[c] = QLatin1Char('1');
  return s;
}
// The two diagonals of a cell cross in its middle.
bool kreuz(QWidget* w, int c) {
  PictureBox* z = relFig(w, c);
  return z->image().pixelColor(z->width() / 2, z->height() / 2) == QColor(0, 0, 255);
}
// Pixels of the centre cell that are not its red: the partner's number.
int zifferPixel(QWidget* w) {
  const QImage& b = relFig(w, kMitte)->image();
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixelColor(x, y) != QColor(255, 0, 0);
  return n;
}

QString ausgabe(const QString& name) {
  const QString ordner =
      qEnvironmentVariable("GALDRIK_TEST_OUTPUT", QStringLiteral(GALDRIK_TEST_OUTPUT));
  QDir().mkpath(ordner);
  return ordner + QStringLiteral("/tbanaspez-") + name + QStringLiteral(".png");
}

TBAnaSpez* oeffnen(const TBAnaSuchmaske& maske) {
  TBAnaSuchmaskeAustausch = maske;
  return TBAnaSpez::Oeffnen();
}

// ---------------------------------------------------------- the edge cases

struct Lauf {
  test::RecordingUi& ui;
};

// A row of the table: its name and what it does and checks.
struct Fall {
  const char* name;
  void (*pruefen)(Lauf&);
};

const Fall kFaelle[] = {
    {"drei Steine: drei Karten, Streifen 1215, vier Partner",
     [](Lauf&) {
       TBAnaSpez* w = oeffnen(kKPK);
       QCOMPARE(sichtbareKarten(w), 3);
       QCOMPARE(platz::lage(leiste(w)).height(), 1215.0);
       QCOMPARE(
           eintraege(teil<QComboBox>(w, "TBAnaSpezComboRelat1")),
           (QStringList{"nichts", "1  weißer König", "2  weißer Bauer", "3  schwarzer König"}));
       QCOMPARE(leiste(w)->tabText(2), QStringLiteral("3  schwarzer König"));
       // The captions' own text stays on the tabs after the last piece.
       QCOMPARE(leiste(w)->tabText(3), QStringLiteral("Figur 4"));
       QCOMPARE(w->aktuelleFigur(), 1);
     }},
    {"sechs Steine: der Streifen wie entworfen",
     [](Lauf&) {
       TBAnaSpez* w = oeffnen(grundmaske({K, 5, 4, -K, -4, -3}));
       QCOMPARE(sichtbareKarten(w), 6);
       QCOMPARE(platz::lage(leiste(w)).height(), 2415.0);
       QCOMPARE(leiste(w)->tabText(5), QStringLiteral("6  schwarzer Läufer"));
     }},
    {"ganzes Gitter: aus, Einzelfeld, wieder an",
     [](Lauf&) {
       TBAnaSpez* w = oeffnen(kKPK);
       QVERIFY(kreuz(w, 0) && !kreuz(w, kMitte));
       markTyp(w, 3);
       QCOMPARE(w->markTyp(), 3);
       markTyp(w, 0);
       QCOMPARE(gitter(w->arbeitsgitter()), gitterAus({}));
       QCOMPARE(w->markTyp(), 1);
       QVERIFY(!kreuz(w, 0) && !kreuz(w, 224));
       markTyp(w, 0);
       QString alle(225, QLatin1Char('1'));
       alle[kMitte] = QLatin1Char('0');
       QCOMPARE(gitter(w->arbeitsgitter()), alle);
       QVERIFY(kreuz(w, 0) && kreuz(w, 224));
       QCOMPARE(w->maske()[kGitter + kMitte], -1);
     }},
    {"Reihe: eine Zelle aus schaltet an, dann aus; die Mitte zählt nicht",
     [](Lauf&) {
       TBAnaSpez* w = oeffnen(kKPK);
       klickZelle(w, zelle(3, 4));  // single cell: off
       QCOMPARE(w->arbeitsgitter()[zelle(3, 4)], -1);
       markTyp(w, 2);
       klickZelle(w, zelle(3, 9));
       for (int s = 0; s < 15; ++s) QCOMPARE(w->arbeitsgitter()[zelle(3, s)], 1);
       klickZelle(w, zelle(3, 0));
       for (int s = 0; s < 15; ++s) QCOMPARE(w->arbeitsgitter()[zelle(3, s)], -1);
       // Row 7 holds the centre, which stays -1 and does not count.
       klickZelle(w, zelle(7, 2));
       for (int s = 0; s < 15; ++s) QCOMPARE(w->arbeitsgitter()[zelle(7, s)], -1);
       klickZelle(w, zelle(7, 2));
       for (int s = 0; s < 15; ++s) QCOMPARE(w->arbeitsgitter()[zelle(7, s)], s == 7 ? -1 : 1);
       // Every edit is the slot's own at once.
       for (int c = 0; c < 225; ++c) QCOMPARE(w->maske()[kGitter + c], w->arbeitsgitter()[c]);
     }},
    {"Linie und Diagonalen",
     [](Lauf&) {
       TBAnaSpez* w = oeffnen(kKPK);
       markTyp(w, 0);
       markTyp(w, 3);
       klickZelle(w, zelle(2, 4));
       QString erwartet = gitterAus({});
       for (int r = 0; r < 15; ++r) erwartet[zelle(r, 4)] = QLatin1Char('1');
       QCOMPARE(gitter(w->arbeitsgitter()), erwartet);
       markTyp(w, 0);
       markTyp(w, 0);  // all off
       markTyp(w, 4);
       klickZelle(w, zelle(3, 5));  // row - column = -2
       erwartet = gitterAus({});
       for (int r = 0; r <= 12; ++r) erwartet[zelle(r, r + 2)] = QLatin1Char('1');
       QCOMPARE(gitter(w->arbeitsgitter()), erwartet);
       klickZelle(w, zelle(12, 1));  // row - column = 11
       for (int r = 11; r < 15; ++r) erwartet[zelle(r, r - 11)] = QLatin1Char('1');
       QCOMPARE(gitter(w->arbeitsgitter()), erwartet);
       markTyp(w, 5);
       klickZelle(w, zelle(3, 5));  // row + column = 8
       for (int r = 0; r <= 8; ++r) erwartet[zelle(r, 8 - r)] = QLatin1Char('1');
       QCOMPARE(gitter(w->arbeitsgitter()), erwartet);
       klickZelle(w, zelle(13, 12));  // row + column = 25, from (14, 11) down to (11, 14)
       for (int s = 11; s < 15; ++s) erwartet[zelle(25 - s, s)] = QLatin1Char('1');
       QCOMPARE(gitter(w->arbeitsgitter()), erwartet);
     }},
    {"Rechteck: die Ecken in jeder Reihenfolge, über die Karten hinweg",
     [](Lauf&) {
       // Rows 2..5, columns 3..9, clicked by two opposite corners.
       QString rechteck = gitterAus({});
       for (int r = 2; r <= 5; ++r)
         for (int s = 3; s <= 9; ++s) rechteck[zelle(r, s)] = QLatin1Char('1');
       const std::pair<int, int> ecken[] = {{zelle(5, 9), zelle(2, 3)},
                                            {zelle(2, 3), zelle(5, 9)},
                                            {zelle(5, 3), zelle(2, 9)},
                                            {zelle(2, 9), zelle(5, 3)}};
       for (auto [erste, zweite] : ecken) {
         TBAnaSpez* w = oeffnen(kKPK);
         markTyp(w, 0);
         markTyp(w, 6);
         klickZelle(w, erste);
         QCOMPARE(gitter(w->arbeitsgitter()), gitterAus({}));
         klickZelle(w, zweite);
         QCOMPARE(gitter(w->arbeitsgitter()), rechteck);
         w->close();
       }
       // A first corner on one slot pairs with a second on another.
       TBAnaSpez* w = oeffnen(kKPK);
       markTyp(w, 6);
       klickZelle(w, zelle(0, 0));
       karte(w, 2);
       QCOMPARE(w->aktuelleFigur(), 3);
       klickZelle(w, zelle(1, 1));
       QCOMPARE(gitter(w->arbeitsgitter()).count(QLatin1Char('1')), 224 - 4);
       QCOMPARE(w->maske()[kGitter + 2 * 225 + zelle(1, 1)], -1);
       QCOMPARE(w->maske()[kGitter + zelle(1, 1)], 1);
     }},
    {"Karten und Partner: jedes Gitter bleibt das seine",
     [](Lauf&) {
       TBAnaSpez* w = oeffnen(kKPK);
       auto* partner = teil<QComboBox>(w, "TBAnaSpezComboRelat1");
       QCOMPARE(partner->currentIndex(), 0);
       QCOMPARE(zifferPixel(w), 0);
       karte(w, 2);
       partner->setCurrentIndex(1);
       QCOMPARE(w->maske()[TBMaske::ZugDetail + 2], 0);
       QVERIFY(zifferPixel(w) > 0);
       klickZelle(w, zelle(8, 8));
       // The number stays through a redraw of the centre.
       QVERIFY(zifferPixel(w) > 0);
       karte(w, 0);
       QCOMPARE(partner->currentIndex(), 0);
       QCOMPARE(zifferPixel(w), 0);
       QCOMPARE(w->arbeitsgitter()[zelle(8, 8)], 1);
       // A slot may name itself.
       partner->setCurrentIndex(1);
       QCOMPARE(w->maske()[TBMaske::ZugDetail], 0);
       karte(w, 2);
       QCOMPARE(partner->currentIndex(), 1);
       QCOMPARE(w->arbeitsgitter()[zelle(8, 8)], -1);
       partner->setCurrentIndex(0);
       QCOMPARE(w->maske()[TBMaske::ZugDetail + 2], -1);
     }},
    {"Bedingungen: Höhe und Lösungszug-Rahmen",
     [](Lauf&) {
       TBAnaSpez* w = oeffnen(kKPK);
       auto* zugDet = teil<QGroupBox>(w, "TBAnaSpezFrameZugDet");
       QCOMPARE(w->fensterHoehe(), TBAnaSpez::kHoeheKurz);
       QVERIFY(!zugDet->isEnabled());
       const char* knoepfe[] = {"TBAnaSpezRadioWSchach", "TBAnaSpezRadioWPatt",
                                "TBAnaSpezRadioWEinzig", "TBAnaSpezRadioWBestimmt",
                                "TBAnaSpezRadioWKeine"};
       const int32_t werte[] = {1, 2, 3, 4, 0};
       for (int i = 0; i < 5; ++i) {
         klick(w, knoepfe[i]);
         QCOMPARE(w->maske()[TBMaske::Spezial1], werte[i]);
         QCOMPARE(w->fensterHoehe(), werte[i] == 4 ? TBAnaSpez::kHoeheLang : TBAnaSpez::kHoeheKurz);
         QCOMPARE(zugDet->isEnabled(), werte[i] == 4);
       }
       QVERIFY(zugDet->geometry().top() >= w->height());
       klick(w, "TBAnaSpezRadioWBestimmt");
       QVERIFY(zugDet->geometry().bottom() < w->height());
     }},
    {"\"?\" gibt 64, e4 gibt 28, E4 ebenso",
     [](Lauf&) {
       TBAnaSuchmaske m = kKPK;
       m[TBMaske::Spezial1] = 4;
       TBAnaSpez* w = oeffnen(m);
       QCOMPARE(feldText(w, 1)->text(), QStringLiteral("?"));
       eintippen(w, 1, QStringLiteral("  ?  "));
       eintippen(w, 2, QStringLiteral(" e4 "));
       klick(w, "TBAnaSpezButtonOk");
       QVERIFY(test::geschlossen(QPointer<TBAnaSpez>(w)));
       QCOMPARE(TBAnaSuchmaskeAustausch[TBMaske::VonFeld], 64);
       QCOMPARE(TBAnaSuchmaskeAustausch[TBMaske::NachFeld], 28);
       QCOMPARE(TBAnaSpez::FeldAusText(QStringLiteral("E4")), 28);
       QCOMPARE(TBAnaSpez::FeldAusText(QStringLiteral("a1")), 0);
       QCOMPARE(TBAnaSpez::FeldAusText(QStringLiteral("h8")), 63);
       // A record's square shows by its name.
       m[TBMaske::VonFeld] = 12;
       m[TBMaske::NachFeld] = -1;
       w = oeffnen(m);
       QCOMPARE(feldText(w, 1)->text(), QStringLiteral("e2"));
       QCOMPARE(feldText(w, 2)->text(), QStringLiteral("?"));
     }},
    {"ein Text, der kein Feld ist, wird abgelehnt",
     [](Lauf& l) {
       TBAnaSuchmaske m = kKPK;
       m[TBMaske::Spezial1] = 4;
       const TBAnaSuchmaske vorher = grundmaske({K, 0, -K, 0, 0, 0});
       for (const char* text : {"z9", "e9", "i1", "e0", "", "e44", "4e", "??", "a1?"}) {
         TBAnaSuchmaskeAustausch = vorher;
         TBAnaSpez* w = oeffnen(m);
         TBAnaSuchmaskeAustausch = vorher;
         eintippen(w, 2, QString::fromUtf8(text));
         l.ui.boxen.clear();
         klick(w, "TBAnaSpezButtonOk");
         QVERIFY2(!test::geschlossen(QPointer<TBAnaSpez>(w)), text);
         QCOMPARE(l.ui.boxen.size(), 1);
         QCOMPARE(l.ui.boxen[0].text, Sprache::MsgKeinFeld.arg(QString::fromUtf8(text)));
         QCOMPARE(l.ui.boxen[0].stil, MsgStil::Exclamation);
         QCOMPARE(l.ui.boxen[0].titel, Sprache::ProgTitel);
         QVERIFY(TBAnaSuchmaskeAustausch == vorher);
         QCOMPARE(w->maske()[TBMaske::NachFeld], 64);
         w->close();
       }
     }},
    {"Bedingung 2 mit Art 4: Ok gibt Art 0",
     [](Lauf&) {
       TBAnaSuchmaske m = kKPK;
       m[TBMaske::Spezial1] = 2;
       m[TBMaske::Spezial2] = 4;
       TBAnaSpez* w = oeffnen(m);
       QVERIFY(box(w, "TBAnaSpezCheckKonigWegbewegt")->isChecked());
       QVERIFY(teil<QRadioButton>(w, "TBAnaSpezRadioWPatt")->isChecked());
       QCOMPARE(w->fensterHoehe(), TBAnaSpez::kHoeheKurz);
       klick(w, "TBAnaSpezButtonOk");
       QCOMPARE(TBAnaSuchmaskeAustausch[TBMaske::Spezial1], 2);
       QCOMPARE(TBAnaSuchmaskeAustausch[TBMaske::Spezial2], 0);
     }},
    {"Bedingung 4 ohne Artkästchen: Art 3",
     [](Lauf&) {
       TBAnaSuchmaske m = kKPK;
       m[TBMaske::Spezial1] = 4;
       m[TBMaske::Spezial2] = 1;
       TBAnaSpez* w = oeffnen(m);
       QCOMPARE(w->fensterHoehe(), TBAnaSpez::kHoeheLang);
       QVERIFY(box(w, "TBAnaSpezCheckBestimmtKoordinaten")->isChecked());
       klick(w, "TBAnaSpezCheckBestimmtKoordinaten");  // the only one: it may be cleared
       QVERIFY(!box(w, "TBAnaSpezCheckBestimmtKoordinaten")->isChecked());
       klick(w, "TBAnaSpezButtonOk");
       QCOMPARE(TBAnaSuchmaskeAustausch[TBMaske::Spezial2], 3);
     }},
    {"Artkästchen schließen einander aus; Umwandlung, Figurentyp und Felder wählen ihres",
     [](Lauf&) {
       TBAnaSuchmaske m = kKPK;
       m[TBMaske::Spezial1] = 4;
       m[TBMaske::Symmetrie] = 1;
       TBAnaSpez* w = oeffnen(m);
       QCheckBox* koord = box(w, "TBAnaSpezCheckBestimmtKoordinaten");
       QCheckBox* umw = box(w, "TBAnaSpezCheckBestimmtUmwandlung");
       QCheckBox* weg = box(w, "TBAnaSpezCheckKonigWegbewegt");
       QCheckBox* quadrat = box(w, "TBAnaSpezCheckKonigAusQuadrat");
       QCheckBox* symmetrie = box(w, "TBAnaSpezCheckDiagonalSymmetrie");
       const auto gesetzt = [&] {
         return QList<bool>{koord->isChecked(), umw->isChecked(), weg->isChecked(),
                            quadrat->isChecked()};
       };
       QCOMPARE(gesetzt(), (QList<bool>{false, false, false, false}));
       QVERIFY(symmetrie->isChecked());
       klick(w, "TBAnaSpezCheckKonigWegbewegt");
       klick(w, "TBAnaSpezCheckKonigAusQuadrat");
       QCOMPARE(gesetzt(), (QList<bool>{false, false, false, true}));
       QVERIFY(symmetrie->isChecked());
       klick(w, "TBAnaSpezCheckUmwandlungSpringer");
       QCOMPARE(gesetzt(), (QList<bool>{false, true, false, false}));
       // Koordinaten taking over from another kind clears the symmetry.
       klick(w, "TBAnaSpezCheckBestimmtKoordinaten");
       QCOMPARE(gesetzt(), (QList<bool>{true, false, false, false}));
       QVERIFY(!symmetrie->isChecked());
       symmetrie->click();
       klick(w, "TBAnaSpezCheckUmwandlungDame");
       QCOMPARE(gesetzt(), (QList<bool>{false, true, false, false}));
       teil<QComboBox>(w, "TBAnaSpezComboZugDet2")->setCurrentIndex(3);
       QCOMPARE(gesetzt(), (QList<bool>{true, false, false, false}));
       // A click into a square box chooses the coordinates and clears the
       // symmetry.
       klick(w, "TBAnaSpezCheckBestimmtUmwandlung");
       QCOMPARE(gesetzt(), (QList<bool>{false, true, false, false}));
       QVERIFY(symmetrie->isChecked());
       QTest::mouseClick(feldText(w, 2), Qt::LeftButton);
       QCOMPARE(gesetzt(), (QList<bool>{true, false, false, false}));
       QVERIFY(!symmetrie->isChecked());
       // What is set here and not yet taken stays through a change of slot.
       klick(w, "TBAnaSpezCheckZugEinzigLegal");
       karte(w, 1);
       karte(w, 0);
       QCOMPARE(gesetzt(), (QList<bool>{true, false, false, false}));
       QVERIFY(box(w, "TBAnaSpezCheckZugEinzigLegal")->isChecked());
       klick(w, "TBAnaSpezButtonOk");
       const TBAnaSuchmaske& a = TBAnaSuchmaskeAustausch;
       QCOMPARE((QList<int32_t>{a[1750], a[1751], a[1755], a[1756], a[1757], a[1758]}),
                (QList<int32_t>{4, 1, 4, 8, 16 + 128, 0}));
     }},
    {"Umwandlung ohne Figur: Meldung, das Fenster bleibt",
     [](Lauf& l) {
       TBAnaSuchmaske m = kKPK;
       m[TBMaske::Spezial1] = 4;
       m[TBMaske::Spezial2] = 2;
       const TBAnaSuchmaske vorher = grundmaske({K, 0, -K, 0, 0, 0});
       TBAnaSpez* w = oeffnen(m);
       TBAnaSuchmaskeAustausch = vorher;
       QVERIFY(box(w, "TBAnaSpezCheckBestimmtUmwandlung")->isChecked());
       klick(w, "TBAnaSpezButtonOk");
       QVERIFY(!test::geschlossen(QPointer<TBAnaSpez>(w)));
       QCOMPARE(l.ui.boxen.size(), 1);
       QCOMPARE(l.ui.boxen[0].text, Sprache::MsgKeineUmwandlung);
       QCOMPARE(l.ui.boxen[0].stil, MsgStil::Exclamation);
       QCOMPARE(l.ui.boxen[0].titel, Sprache::ProgTitel);
       QVERIFY(TBAnaSuchmaskeAustausch == vorher);
       klick(w, "TBAnaSpezCheckUmwandlungTurm");
       klick(w, "TBAnaSpezButtonOk");
       QVERIFY(test::geschlossen(QPointer<TBAnaSpez>(w)));
       QCOMPARE(TBAnaSuchmaskeAustausch[TBMaske::Spezial2], 2);
       QCOMPARE(TBAnaSuchmaskeAustausch[1757], 64);
     }},
    {"eine andere Standardmetrik als DTM: keine Bedingung",
     [](Lauf&) {
       EngineGlobal::einstellungen.OptEGTBMetrikStd = 3;
       TBAnaSuchmaske m = kKPK;
       m[TBMaske::Spezial1] = 4;
       m[TBMaske::Spezial2] = 1;
       TBAnaSpez* w = oeffnen(m);
       EngineGlobal::einstellungen.OptEGTBMetrikStd = 0;
       QVERIFY(!teil<QGroupBox>(w, "TBAnaSpezFrameWeiter")->isEnabled());
       QVERIFY(teil<QRadioButton>(w, "TBAnaSpezRadioWKeine")->isChecked());
       QCOMPARE(w->maske()[TBMaske::Spezial1], 0);
       QCOMPARE(w->fensterHoehe(), TBAnaSpez::kHoeheKurz);
       klick(w, "TBAnaSpezButtonOk");
       QCOMPARE(TBAnaSuchmaskeAustausch[TBMaske::Spezial1], 0);
       QCOMPARE(TBAnaSuchmaskeAustausch[TBMaske::Spezial2], 0);
       // Under DTM the frame is offered again.
       w = oeffnen(m);
       QVERIFY(teil<QGroupBox>(w, "TBAnaSpezFrameWeiter")->isEnabled());
       QCOMPARE(w->maske()[TBMaske::Spezial1], 4);
     }},
    {"Zurücksetzen: jedes Feld wie beim Hauptfenster, die Symmetrie bleibt",
     [](Lauf&) {
       TBAnaSuchmaske m = kKPK;
       for (int c = 0; c < 225; ++c) m[static_cast<size_t>(kGitter + 225 + c)] = -1;
       m[TBMaske::ZugDetail + 1] = 0;
       m[TBMaske::ZugDetail + 5] = 3;
       m[1750] = 4, m[1751] = 1, m[1752] = 7, m[1753] = 12, m[1754] = 28, m[1755] = 1;
       m[1756] = 5, m[1757] = 16, m[1758] = 1;
       TBAnaSpez* w = oeffnen(m);
       klick(w, "TBAnaSpezButtonZurücksetzen");
       TBAnaSuchmaske erwartet = kKPK;
       erwartet[1758] = 1;
       QVERIFY(w->maske() == erwartet);
       QCOMPARE(feldText(w, 1)->text(), QStringLiteral("?"));
       QCOMPARE(feldText(w, 2)->text(), QStringLiteral("?"));
       QVERIFY(box(w, "TBAnaSpezCheckDiagonalSymmetrie")->isChecked());
       QVERIFY(!box(w, "TBAnaSpezCheckBestimmtKoordinaten")->isChecked());
       QCOMPARE(teil<QComboBox>(w, "TBAnaSpezComboZugDet2")->currentIndex(), -1);
       QCOMPARE(w->fensterHoehe(), TBAnaSpez::kHoeheKurz);
       klick(w, "TBAnaSpezButtonOk");
       QVERIFY(TBAnaSuchmaskeAustausch == erwartet);
     }},
    {"Abbrechen: nichts wird übergeben",
     [](Lauf&) {
       TBAnaSpez* w = oeffnen(kKPK);
       const TBAnaSuchmaske vorher = grundmaske({K, 0, -K, 0, 0, 0});
       TBAnaSuchmaskeAustausch = vorher;
       markTyp(w, 0);
       klick(w, "TBAnaSpezRadioWEinzig");
       klick(w, "TBAnaSpezButtonAbbrechen");
       QVERIFY(test::geschlossen(QPointer<TBAnaSpez>(w)));
       QVERIFY(TBAnaSuchmaskeAustausch == vorher);
       // A new window starts from the exchange record again.
       w = oeffnen(kKPK);
       QCOMPARE(w->maske()[TBMaske::Spezial1], 0);
       QVERIFY(kreuz(w, 0));
     }},
};

// ------------------------------------------------ the brute force of a class

// Square names for messages.
QString feld(int s) { return QString(QChar('a' + s % 8)) + QString::number(s / 8 + 1); }
bool nachbarn(int a, int b) { return std::abs(a % 8 - b % 8) <= 1 && std::abs(a / 8 - b / 8) <= 1; }

// The probe of a position of king, one piece and king, as the engine's own
// position; 32767 for a position it refuses or no table answers.
int32_t probe(int wk, int stein, int32_t code, int sk, int32_t amZug) {
  EngineComm::GUIStellung s{};
  s[static_cast<size_t>(wk)] = K;
  s[static_cast<size_t>(stein)] = code;
  s[static_cast<size_t>(sk)] = -K;
  s[AmZug] = amZug;
  s[EngineComm::GS::EPFeld] = 255;
  s[EngineComm::GS::Zugnummer] = 1;
  if (lib::DLL_StellungSet(s.data()) != 0) return kKeinWert;
  return lib::DLL_TBProbe(0);
}

// The White king, the pawn and the Black king of a position.
using Platzierung = std::tuple<int, int, int>;

// Every position of king and pawn against king with White to move in which
// the White king stands on files a to d, the Black king is placed by the
// offset `erlaubt` (ranks and files) from the White king, White wins with a
// single move that is a king move and has another legal move, and no other
// move wins at all; with its value.
std::map<Platzierung, int32_t> nurKoenigszug(bool (*erlaubt)(int, int)) {
  std::map<Platzierung, int32_t> gefunden;
  for (int wk = 0; wk < 64; ++wk) {
    if (wk % 8 > 3) continue;
    for (int b = 8; b < 56; ++b) {
      if (b == wk) continue;
      for (int sk = 0; sk < 64; ++sk) {
        if (sk == wk || sk == b || nachbarn(wk, sk)) continue;
        if (!erlaubt(sk / 8 - wk / 8, sk % 8 - wk % 8)) continue;
        // Black, not to move, may not stand in check from the pawn.
        if (sk == b + 7 && b % 8 > 0) continue;
        if (sk == b + 9 && b % 8 < 7) continue;
        const int32_t v = probe(wk, b, P, sk, 1);
        if (v == kKeinWert || v <= 0) continue;
        // White's moves: the value of each for Black to move, and whether
        // the king made it.
        std::vector<std::pair<int32_t, bool>> zuege;
        for (int dr = -1; dr <= 1; ++dr)
          for (int df = -1; df <= 1; ++df) {
            const int r = wk / 8 + dr, f = wk % 8 + df;
            if ((dr == 0 && df == 0) || r < 0 || r > 7 || f < 0 || f > 7) continue;
            const int ziel = 8 * r + f;
            if (ziel == b || nachbarn(ziel, sk)) continue;
            zuege.emplace_back(probe(ziel, b, P, sk, 0), true);
          }
        if (b + 8 != wk && b + 8 != sk) {
          if (b + 8 >= 56) {
            for (int32_t neu : {5, 4, 3, 2})
              zuege.emplace_back(probe(wk, b + 8, neu, sk, 0), false);
          } else {
            zuege.emplace_back(probe(wk, b + 8, P, sk, 0), false);
            if (b < 16 && b + 16 != wk && b + 16 != sk)
              zuege.emplace_back(probe(wk, b + 16, P, sk, 0), false);
          }
        }
        if (zuege.size() < 2) continue;
        int gewinne = 0;
        bool bester = false, koenig = false;
        for (auto [w, k] : zuege) {
          if (w < 0 && w >= -32766) ++gewinne;
          if (w == -v) bester = true, koenig = k;
        }
        if (gewinne == 1 && bester && koenig) gefunden[{wk, b, sk}] = v;
      }
    }
  }
  return gefunden;
}

// The parameter block of a setup record, field by field as the statistics
// file stores it.
QByteArray erwarteterBlock(const TBAnaSuchmaske& m) {
  QByteArray b(3152, '\0');
  const auto u64 = [&](int at, uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  const auto i32 = [&](int at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  };
  const auto byte = [&](int at, int32_t v) { b[at] = static_cast<char>(v & 0xFF); };
  for (int k = 0; k < 6; ++k) {
    uint64_t felder = 0;
    for (int s = 0; s < 64; ++s)
      if (m[static_cast<size_t>(64 * k + s)] == 1) felder |= uint64_t{1} << s;
    u64(8 * k, felder);
    byte(48 + k, m[static_cast<size_t>(384 + k)]);
    for (int e = 0; e < 64; ++e) {
      uint64_t ziel = 0;
      for (int q = 0; q < 64; ++q) {
        const int z = q / 8 - e / 8 + 7, s = q % 8 - e % 8 + 7;
        if (m[static_cast<size_t>(kGitter + 225 * k + 15 * z + s)] == 1) ziel |= uint64_t{1} << q;
      }
      u64(64 + 512 * k + 8 * e, ziel);
    }
    byte(3136 + k, m[static_cast<size_t>(1744 + k)]);
  }
  byte(54, m[392]);
  byte(55, m[393]);
  i32(56, m[390]);
  i32(60, m[391]);
  for (int i = 0; i < 8; ++i) byte(3142 + i, m[static_cast<size_t>(1750 + i)]);
  return b;
}

// The Black king's offsets from the White king that the clicks of the
// analysis below allow: within two ranks and files but the upper-right
// corner, or five files to the right on any rank.
bool gewaehlterAbstand(int dr, int df) {
  if (dr == 0 && df == 0) return false;
  return (std::abs(dr) <= 2 && std::abs(df) <= 2 && !(dr == 2 && df == 2)) || df == 5;
}

}  // namespace

class TBAnaSpezTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Sprache::SpracheDeutsch();
    ui_ = std::make_unique<test::RecordingUi>();
  }
  void cleanup() {
    delete TBAnaSpez::instanz();
    ui_.reset();
    test::beenden();
  }

  void kanten_data() {
    QTest::addColumn<int>("fall");
    for (int i = 0; i < static_cast<int>(std::size(kFaelle)); ++i)
      QTest::newRow(kFaelle[i].name) << i;
  }
  void kanten() {
    QFETCH(int, fall);
    Lauf lauf{*ui_};
    kFaelle[fall].pruefen(lauf);
  }

  // ---------------------------------------------------------------- captions

  void beschriftung() {
    TBAnaSpez* w = oeffnen(kKPK);
    QCOMPARE(w->windowTitle(),
             QStringLiteral("Galdrik - Spezielle Einstellungen zur EGTB-Analyse"));
    QCOMPARE(teil<QGroupBox>(w, "TBAnaSpezFrameZugDet")->title(),
             QStringLiteral("bestimmter einziger Lösungszug"));
    QCOMPARE(teil<QWidget>(w, "SpezMarkTyp(6)")->toolTip(),
             QStringLiteral("Reckteck markieren (2 Ecken anklicken)"));
    QCOMPARE(eintraege(teil<QComboBox>(w, "TBAnaSpezComboZugDet2")),
             (QStringList{"Bauer", "Springer", "Läufer", "Turm", "Dame", "König"}));
    // Every row finds its control, in both languages; a list holds its
    // items once however often it is captioned.
    QCOMPARE(Sprache::TabelleTBAnaSpez().size(), size_t{48});
    QCOMPARE(Beschriften(*w, Sprache::TabelleTBAnaSpez(), QStringLiteral("En")), 0);
    QCOMPARE(Beschriften(*w, Sprache::TabelleTBAnaSpez(), QStringLiteral("En")), 0);
    QCOMPARE(eintraege(teil<QComboBox>(w, "TBAnaSpezComboZugDet2")),
             (QStringList{"pawn", "knight", "bishop", "rook", "queen", "king"}));
    QCOMPARE(leiste(w)->tabText(3), QStringLiteral("piece 4"));
    w->close();

    // English at the next load, the pieces' names included; an open window
    // keeps its language.
    Sprache::SpracheEnglisch();
    w = oeffnen(kKPK);
    QCOMPARE(w->windowTitle(), QStringLiteral("Galdrik - Special options for EGTB analysis"));
    QCOMPARE(leiste(w)->tabText(1), QStringLiteral("2  white pawn"));
    QCOMPARE(leiste(w)->tabText(4), QStringLiteral("piece 5"));
    QCOMPARE(teil<QRadioButton>(w, "TBAnaSpezRadioWBestimmt")->text(),
             QStringLiteral("position with a determined unique solution move"));
    QCOMPARE(teil<QComboBox>(w, "TBAnaSpezComboRelat1")->itemText(0), QStringLiteral("nothing"));
    Sprache::SpracheDeutsch();
    QCOMPARE(w->windowTitle(), QStringLiteral("Galdrik - Special options for EGTB analysis"));
    w->close();

    // Another language code: the layout texts, which are the German ones.
    Sprache::SprachCode = QStringLiteral("Fr");
    w = oeffnen(kKPK);
    QCOMPARE(teil<QPushButton>(w, "TBAnaSpezButtonAbbrechen")->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(eintraege(teil<QComboBox>(w, "TBAnaSpezComboZugDet2")).size(), 6);
    // The controls outside the set keep their texts.
    QCOMPARE(feldText(w, 1)->text(), QStringLiteral("?"));
  }

  // ------------------------------------------------------------- pictures

  void bild_data() {
    QTest::addColumn<QString>("sprache");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
  }
  void bild() {
    QFETCH(QString, sprache);
    if (sprache == QLatin1String("en")) Sprache::SpracheEnglisch();
    TBAnaSuchmaske m = grundmaske({K, 5, 4, -K, -4, -3});
    // Slot 1 (the queen) within a knight's move of the Black king, or on
    // its rank.
    for (int c = 0; c < 225; ++c) {
      const int dr = c / 15 - 7, df = c % 15 - 7;
      m[static_cast<size_t>(kGitter + c)] = dr * dr + df * df == 5 || dr == 0 ? 1 : -1;
    }
    m[kGitter + kMitte] = -1;
    m[TBMaske::ZugDetail] = 3;
    m[1750] = 4, m[1751] = 1, m[1753] = 12, m[1754] = 64, m[1755] = 6, m[1756] = 9;
    TBAnaSpez* w = oeffnen(m);
    markTyp(w, 6);
    QTest::qWait(50);
    QVERIFY(w->grab().save(ausgabe(sprache)));
    klick(w, "TBAnaSpezRadioWEinzig");
    QTest::qWait(50);
    QVERIFY(w->grab().save(ausgabe(QStringLiteral("kurz-") + sprache)));
  }

  // ----------------------------------- a mask edited here, analysed there

  // In king and pawn against king, White to move: the Black king at chosen
  // offsets from the White king (a partner and a grid edited by four mark
  // types), every position whose one winning move is a king move that is no
  // capture and not the only legal move. The panel starts the run with the
  // record the window handed back, the engine's parameter block is that
  // record's, and the positions are those the brute force finds.
  void analyseMitMaske() {
    if (!QFile::exists(QStringLiteral(GALDRIK_TB_DTM_DIR "/kpk.nbw")))
      QSKIP("the generated DTM tables are missing");
    QTemporaryDir ordner;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o = test::starten({{"EGTB/OptEGTBPfad1(0)", QStringLiteral(GALDRIK_TB_DTM_DIR)},
                                    {"EGTB/OptEGTBPfadUse1(0)", "-1"},
                                    {"EGTB/OptEGTBAutoZug", "0"},
                                    {"EGTB/OptEGTBStatAuto", "0"},
                                    {"Optionen/OptAutoAntw", "0"}});
    QVERIFY(o);
    // White king e1 (slot 0), pawn e4 (slot 1), Black king e8 (slot 2).
    QVERIFY(EngineComm::DLL_FENInput("4k3/8/8/8/4P3/8/8/4K3 w - - 0 1") >= 0);
    EngineComm::DLL_PositionFix(1);
    EngineComm::DLL_StellungGet(o->tStellungKopie.data());
    o->iZugAnzahl = EngineComm::DLL_ZugAnz();
    o->BrettAktualisieren(0);
    QTest::mouseClick(teil<QPushButton>(o, "ButtonBrettTB"), Qt::LeftButton);
    QVERIFY(o->bTBModus != Falsch);
    TBAnalyse& p = test::tbAnalyse(o);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    klick(o, "TBARadioZugW");
    const TBAnaSuchmaske vorher = p.tTBSuchmaske;

    // Ctrl+X opens the window over the panel's mask.
    o->setFocus();
    QTest::keyClick(o, Qt::Key_X, Qt::ControlModifier);
    TBAnaSpez* w = TBAnaSpez::instanz();
    QVERIFY(w && w->isVisible());
    QVERIFY(w->maske() == vorher);
    karte(w, 2);
    teil<QComboBox>(w, "TBAnaSpezComboRelat1")->setCurrentIndex(1);
    markTyp(w, 0);
    markTyp(w, 6);
    klickZelle(w, zelle(5, 5));
    klickZelle(w, zelle(9, 9));
    markTyp(w, 1);
    klickZelle(w, zelle(9, 9));
    markTyp(w, 3);
    klickZelle(w, zelle(0, 12));
    klick(w, "TBAnaSpezRadioWBestimmt");
    klick(w, "TBAnaSpezCheckBestimmtKoordinaten");
    teil<QComboBox>(w, "TBAnaSpezComboZugDet2")->setCurrentIndex(5);
    eintippen(w, 1, QStringLiteral(" ?"));
    eintippen(w, 2, QStringLiteral("?"));
    klick(w, "TBAnaSpezCheckZugKeinSchlag");
    klick(w, "TBAnaSpezCheckZugEinzigLegal");
    QTest::qWait(50);
    QVERIFY(w->grab().save(ausgabe(QStringLiteral("kpk-de"))));
    klick(w, "TBAnaSpezButtonOk");
    QVERIFY(test::geschlossen(QPointer<TBAnaSpez>(w)));

    // The record the window made, value by value from the clicks.
    TBAnaSuchmaske erwartet = vorher;
    for (int c = 0; c < 225; ++c)
      erwartet[static_cast<size_t>(kGitter + 2 * 225 + c)] =
          gewaehlterAbstand(c / 15 - 7, c % 15 - 7) ? 1 : -1;
    erwartet[TBMaske::ZugDetail + 2] = 0;
    erwartet[1750] = 4, erwartet[1751] = 1, erwartet[1752] = 0, erwartet[1753] = 64;
    erwartet[1754] = 64, erwartet[1755] = 6, erwartet[1756] = 1 + 8, erwartet[1757] = 0;
    erwartet[1758] = 0;
    QVERIFY(p.tTBSuchmaske == erwartet);
    QVERIFY(o->tStellungKopie[4] == K && o->tStellungKopie[28] == P);

    // Started from the panel: the run's block is that record's.
    QTest::mouseClick(teil<QPushButton>(o, "ButtonTBASuche"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBAnaLaeuft == Falsch, 60000);
    QVERIFY(p.tTBMaskenHist[0] == erwartet);
    const int n = p.iTBAnaErgAnzahl;
    const QString stt = ordner.filePath(QStringLiteral("kpk.stt"));
    QCOMPARE(lib::DLL_TBAnaSpeichern(ordner.filePath(QStringLiteral("kpk.epd")), stt, n), 0);
    QFile datei(stt);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray block = datei.readAll().mid(192, 3152);
    const QByteArray soll = erwarteterBlock(erwartet);
    for (int i = 0; i < soll.size(); ++i)
      QVERIFY2(block[i] == soll[i], qPrintable(QStringLiteral("byte %1").arg(i)));

    // The positions found are the brute force's, with their values.
    std::map<Platzierung, int32_t> analyse;
    for (int i = 1; i <= n; ++i) {
      EngineComm::GUIStellung s{};
      int32_t wert = 0;
      EngineComm::DLL_TBAnaGetPos(s.data(), i, &wert);
      int wk = -1, b = -1, sk = -1;
      for (int q = 0; q < 64; ++q) {
        if (s[static_cast<size_t>(q)] == K) wk = q;
        if (s[static_cast<size_t>(q)] == P) b = q;
        if (s[static_cast<size_t>(q)] == -K) sk = q;
      }
      QCOMPARE(s[AmZug], 1);
      analyse[{wk, b, sk}] = wert;
    }
    QCOMPARE(static_cast<int>(analyse.size()), n);
    const std::map<Platzierung, int32_t> brute = nurKoenigszug(gewaehlterAbstand);
    QVERIFY2(brute.size() > 100, qPrintable(QString::number(brute.size())));
    for (const auto& [stellung, wert] : brute) {
      const auto [wk, b, sk] = stellung;
      const QString name = feld(wk) + feld(b) + feld(sk);
      QVERIFY2(analyse.count(stellung), qPrintable(QStringLiteral("missing ") + name));
      QCOMPARE(analyse.at(stellung), wert);
    }
    QCOMPARE(analyse.size(), brute.size());
  }

 private:
  std::unique_ptr<test::RecordingUi> ui_;
};

GALDRIK_GUI_TEST_MAIN(TBAnaSpezTest)
#include "tbanaspez_test.moc"
