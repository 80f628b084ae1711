// The analysis statistics window against the real library: its texts as pure
// functions; the overview and the mate list of statistics files written byte
// by byte; the piece-square picture sampled pixel by pixel against the
// engine's colours and a hand-made ramp; the exports; keys, settings and the
// mask editing with its hand-back; and a real kqkr analysis, whose counts
// must be the statistics exports' own, with screenshots of the window, its
// picture and the diagram in both languages.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <tuple>

#include "captions/tbanastat_beschriftung.h"
#include "fakeui.h"
#include "guitest.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/twips.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/sprache.h"
#include "shell/tbaustausch.h"
#include "analyselauf.h"
#include "tbwindows/tbanadiagramm.h"
#include "tbwindows/tbanastat.h"

using namespace galdrik;
using namespace galdrik::EngineComm;

namespace {

constexpr int32_t K = 6, Q = 5, R = 4, N = 2, P = 1;

template <typename T>
T* teil(QWidget* w, const QString& name) {
  return w->findChild<T*>(name);
}
QString text(QWidget* w, const char* name) {
  return teil<QLineEdit>(w, QString::fromUtf8(name))->text();
}
QComboBox* liste(QWidget* w, const char* name) {
  return teil<QComboBox>(w, QString::fromUtf8(name));
}
QStringList eintraege(QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}
QStringList mattListe(QWidget* w) {
  auto* l = teil<QListWidget>(w, QStringLiteral("MattList"));
  QStringList z;
  for (int i = 0; i < l->count(); ++i) z << l->item(i)->text();
  return z;
}
QCheckBox* mark(QWidget* w, int s) {
  return teil<QCheckBox>(w, QStringLiteral("StatMark(%1)").arg(s));
}
void taste(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(w, k, m);
}
QAction* menuePunkt(QWidget* w, const char* name) {
  return w->findChild<QAction*>(QString::fromUtf8(name));
}

QString ausgabe(const QString& name) {
  const QString ordner =
      qEnvironmentVariable("GALDRIK_TEST_OUTPUT", QStringLiteral(GALDRIK_TEST_OUTPUT));
  QDir().mkpath(ordner);
  return ordner + QStringLiteral("/tbanastat-") + name + QStringLiteral(".png");
}

// The colour of a stored value, as the picture paints it.
QRgb rgb(int32_t wert) { return qRgb(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF); }
// A pixel near the top-left corner of square s, away from the centred text.
QRgb feldPixel(PictureBox* bild, int s) {
  return bild->image().pixel((s % 8) * 41 + 3, (7 - s / 8) * 41 + 3);
}
// The runs of rows of square s that hold dark (text) pixels.
int textZeilen(PictureBox* bild, int s) {
  const QImage& b = bild->image();
  int zeilen = 0;
  bool vorher = false;
  for (int y = (7 - s / 8) * 41 + 1; y < (8 - s / 8) * 41 - 1; ++y) {
    bool dunkel = false;
    for (int x = (s % 8) * 41 + 1; x < (s % 8 + 1) * 41 - 1; ++x)
      dunkel = dunkel || qGray(b.pixel(x, y)) < 80;
    if (dunkel && !vorher) ++zeilen;
    vorher = dunkel;
  }
  return zeilen;
}

// The sums and colours the engine gives for the window's choice.
std::array<int32_t, 256> diagramm(int32_t farbe, int32_t typ, int32_t skala, int32_t stil,
                                  int32_t art) {
  std::array<int32_t, 256> d{};
  DLL_TBAnaStatistik2(d.data(), farbe, typ, skala, stil, art);
  return d;
}

}  // namespace

class TBAnaStatTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir ordner_;

  // The window opened over the mask of the last search.
  TBAnaStat* oeffnen(Oberflaeche* o, const TBAnaSuchmaske& maske = {}) {
    return o ? TBAnaStat::Oeffnen(maske) : nullptr;
  }

 private slots:
  void initTestCase() {
    QVERIFY(ordner_.isValid());
    QLocale::setDefault(QLocale::c());
    if (!QFile::exists(QStringLiteral(GALDRIK_TB_DTM_DIR "/kqkr.nbw")))
      QSKIP("the generated DTM tables are missing");
  }

  void cleanup() {
    delete TBAnaDiagramm::instanz();
    delete TBAnaStat::instanz();
    QLocale::setDefault(QLocale::c());
    test::beenden();
  }

  // ------------------------------------------------------------ the texts

  void texte() {
    QCOMPARE(TBAnaStat::AnzahlMitAnteil(0, 0), QStringLiteral("0 (0%)"));
    QCOMPARE(TBAnaStat::AnzahlMitAnteil(1, 3), QStringLiteral("1 (33.33%)"));
    QCOMPARE(TBAnaStat::AnzahlMitAnteil(2, 3), QStringLiteral("2 (66.67%)"));
    QCOMPARE(TBAnaStat::AnzahlMitAnteil(1, 200), QStringLiteral("1 (0.5%)"));
    QCOMPARE(TBAnaStat::AnzahlMitAnteil(7, 7), QStringLiteral("7 (100%)"));
    // A quotient on a half of the fourth place rounds to the even digit.
    QCOMPARE(TBAnaStat::AnzahlMitAnteil(1, 32), QStringLiteral("1 (3.12%)"));
    QCOMPARE(TBAnaStat::AnzahlMitAnteil(3, 32), QStringLiteral("3 (9.38%)"));
    QCOMPARE(TBAnaStat::AnzahlMitAnteil(3, 1600), QStringLiteral("3 (0.19%)"));
    QCOMPARE(TBAnaStat::AnzahlMitAnteil(12345678901ULL, 12345678901ULL),
             QStringLiteral("12345678901 (100%)"));

    QCOMPARE(TBAnaStat::SekundenText(0.5), QStringLiteral(".5 sec"));
    QCOMPARE(TBAnaStat::SekundenText(0), QStringLiteral("0 sec"));
    QCOMPARE(TBAnaStat::SekundenText(12.25), QStringLiteral("12.25 sec"));
    QCOMPARE(TBAnaStat::RateText(123456.78), QStringLiteral("123456.7 Hz"));
    QCOMPARE(TBAnaStat::RateText(2e6), QStringLiteral("2000000 Hz"));
    QCOMPARE(TBAnaStat::Dezimal(-0.25, false), QStringLiteral("-.25"));

    // Cells: a count on one line, grouped as the language groups it, or in
    // three digits and a unit where the cell cannot hold all of them; the
    // share on a line of its own, with the user's decimal separator.
    QCOMPARE(TBAnaStat::ZellenText(999, 0), QStringLiteral("999"));
    QCOMPARE(TBAnaStat::ZellenText(1000, 0), QStringLiteral("1.000"));
    QCOMPARE(TBAnaStat::ZellenText(22179, 2), QStringLiteral("22.179"));
    QCOMPARE(TBAnaStat::ZellenText(1234567, 0), QStringLiteral("1.234.567"));
    QCOMPARE(TBAnaStat::ZellenText(-1000, 2), QStringLiteral("-1.000"));
    QCOMPARE(TBAnaStat::ZellenText(0, 0), QStringLiteral("0"));
    // Each unit in each language: German, then English.
    const std::tuple<int64_t, const char*, const char*> kurz[] = {
        {999, "999", "999"},
        {146751, "147 Tsd.", "147 k"},
        {999600, "1,00 Mio.", "1.00 M"},
        {1399349, "1,40 Mio.", "1.40 M"},
        {-4801234567, "-4,80 Mrd.", "-4.80 bn"},
        {12345678901234, "12,3 Bio.", "12.3 tn"}};
    for (const auto& [wert, deutsch, englisch] : kurz)
      QCOMPARE(TBAnaStat::ZellenTextKurz(wert), QString::fromUtf8(deutsch));
    Sprache::SpracheEnglisch();
    QCOMPARE(TBAnaStat::ZellenText(22179, 0), QStringLiteral("22,179"));
    for (const auto& [wert, deutsch, englisch] : kurz)
      QCOMPARE(TBAnaStat::ZellenTextKurz(wert), QString::fromUtf8(englisch));
    Sprache::SpracheDeutsch();
    QVERIFY(TBAnaStat::ZellenSchrift(QStringLiteral("234.567")) > 0);
    QCOMPARE(TBAnaStat::ZellenSchrift(QStringLiteral("1.234.567")), 0.0);
    QCOMPARE(TBAnaStat::ZellenText(1234, 1), QStringLiteral("\r\n12.34%"));
    QCOMPARE(TBAnaStat::ZellenText(50, 1), QStringLiteral("\r\n0.5%"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(TBAnaStat::ZellenText(1234, 1), QStringLiteral("\r\n12,34%"));
    QLocale::setDefault(QLocale::c());

    // The table: rank 8 first, the file letters last; shares as ".5".
    std::array<int64_t, 64> v{};
    v[0] = 50;      // a1
    v[7] = 12345;   // h1
    v[63] = 10000;  // h8
    const QString tabelle = TBAnaStat::TabellenText(v, 1);
    const QStringList zeilen = tabelle.split(QStringLiteral("\r\n"));
    QCOMPARE(zeilen.size(), 10);
    QCOMPARE(zeilen[0], QStringLiteral("8\t0\t0\t0\t0\t0\t0\t0\t100"));
    QCOMPARE(zeilen[7], QStringLiteral("1\t.5\t0\t0\t0\t0\t0\t0\t123.45"));
    QCOMPARE(zeilen[8], QStringLiteral("\ta\tb\tc\td\te\tf\tg\th"));
    QVERIFY(zeilen[9].isEmpty());
    QVERIFY(TBAnaStat::TabellenText(v, 0).startsWith(
        QStringLiteral("8\t0\t0\t0\t0\t0\t0\t0\t10000\r\n")));
    QCOMPARE(TBAnaStat::TabellenText({}, 0).count(QStringLiteral("\t0")), 64);

    // Bitboards: bit s for square s, 16 digits, rank 8 first.
    std::array<int64_t, 64> nurA1{};
    nurA1[0] = 7;
    QCOMPARE(TBAnaStat::BitboardText(nurA1, 0, 0), QStringLiteral("0xFFFFFFFFFFFFFFFE"));
    QCOMPARE(TBAnaStat::BitboardText(nurA1, 5, 1), QStringLiteral("0x0000000000000000"));
    QCOMPARE(TBAnaStat::BitboardText(nurA1, 7, 7), QStringLiteral("0x0000000000000001"));
    std::array<int64_t, 64> e8{};
    e8[60] = 1;
    e8[3] = 1;  // d1
    QCOMPARE(TBAnaStat::BitboardText(e8, 1, 1), QStringLiteral("0x1000000000000008"));
  }

  // ------------------------------------------------- overview and mate list

  void uebersichtUndMattliste() {
    test::RecordingUi ui;
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    // White to move: 1 won, 2 lost, none drawn; nothing with Black to
    // move. White mates in 4 (7 times) and 3 (5), Black in 2 (1) and 4
    // (2); 3 draws.
    test::Statistikdatei datei;
    datei.treffer(3)
        .ergebnisse({1, 2, 0, 0, 0, 0})
        .untersucht(1234567)
        .sekunden(0.5)
        .rate(2469134.09)
        .h1(5, 7)
        .h1(4, 5)
        .h1(0, 3)
        .h0(2, 1)
        .h0(4, 2);
    QVERIFY(datei.laden(ordner_));
    TBAnaStat* w = oeffnen(o);
    QVERIFY(w && w->isVisible());
    QCOMPARE(text(w, "TBATextPosGef"), QStringLiteral("3"));
    QCOMPARE(text(w, "TBATextWWGew"), QStringLiteral("1 (33.33%)"));
    QCOMPARE(text(w, "TBATextWSGew"), QStringLiteral("2 (66.67%)"));
    QCOMPARE(text(w, "TBATextWRemis"), QStringLiteral("0 (0%)"));
    for (const char* name : {"TBATextSWGew", "TBATextSSGew", "TBATextSRemis"})
      QCOMPARE(text(w, name), QStringLiteral("0 (0%)"));
    QCOMPARE(text(w, "TBATextEGTBAcc"), QStringLiteral("1234567"));
    QCOMPARE(text(w, "TBATextZeit"), QStringLiteral(".5 sec"));
    QCOMPARE(text(w, "TBATextSpeed"), QStringLiteral("2469134 Hz"));

    // T = 12 + 3 + 3 = 18; shares cut, not rounded, to two places; no
    // White average (4 - 3 is not above 1), the Black one (4 - 2 is).
    const QStringList erwartet = {
        "Weiß setzt Matt in    \t4:\t7 (38.88%)", "Weiß setzt Matt in    \t3:\t5 (27.77%)",
        "Remis                :\t\t\t3 (16.66%)", "ø schwarzer Matts in \t3.33 (16.66%)",
        "Schwarz setzt Matt in \t2:\t1 (5.55%)",  "Schwarz setzt Matt in \t4:\t2 (11.11%)"};
    QCOMPARE(mattListe(w), erwartet);

    // The user's locale gives the separator. White mates in 3 to 5 get
    // their average: 31 / 8 = 3.875, to the even 3.88.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    datei.h1(4, 4).h1(5, 1).h1(6, 3);
    QVERIFY(datei.laden(ordner_));
    w->ShowStat();
    QCOMPARE(mattListe(w).mid(0, 4), (QStringList{"Weiß setzt Matt in    \t5:\t3 (21,42%)",
                                                  "Weiß setzt Matt in    \t4:\t1 (7,14%)",
                                                  "Weiß setzt Matt in    \t3:\t4 (28,57%)",
                                                  "ø weißer Matts in    \t3,88 (57,14%)"}));
    QCOMPARE(mattListe(w).size(), 8);

    // English texts come with the English tables.
    QLocale::setDefault(QLocale::c());
    Sprache::SpracheEnglisch();
    w->ShowStat();
    QCOMPARE(mattListe(w).value(3), QStringLiteral("ø white mates in \t3.88 (57.14%)"));
    QCOMPARE(mattListe(w).value(4), QStringLiteral("Drawn:\t\t\t3 (21.42%)"));
    QCOMPARE(mattListe(w).value(5), QStringLiteral("ø black mates in \t3.33 (21.42%)"));
    QCOMPARE(mattListe(w).value(6), QStringLiteral("Black mates in \t2:\t1 (7.14%)"));

    // Nothing at all: every count 0, shares 0%, the list empty.
    QVERIFY(test::Statistikdatei().laden(ordner_));
    w->ShowStat();
    for (const char* name : {"TBATextPosGef", "TBATextEGTBAcc"})
      QCOMPARE(text(w, name), QStringLiteral("0"));
    QCOMPARE(text(w, "TBATextWWGew"), QStringLiteral("0 (0%)"));
    QCOMPARE(text(w, "TBATextZeit"), QStringLiteral("0 sec"));
    QCOMPARE(text(w, "TBATextSpeed"), QStringLiteral("0 Hz"));
    QVERIFY(mattListe(w).isEmpty());
    QVERIFY(ui.boxen.isEmpty());

    // An older file's rate beside no time (its count, divided by nothing)
    // is no rate.
    QVERIFY(test::Statistikdatei().untersucht(1683396).rate(1683396).laden(ordner_));
    w->ShowStat();
    QCOMPARE(text(w, "TBATextZeit"), QStringLiteral("0 sec"));
    QCOMPARE(text(w, "TBATextSpeed"), QStringLiteral("0 Hz"));
  }

  // Promotions follow the mate lines, and stand alone when no mate or draw
  // is counted.
  void umwandlungen() {
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    // White pawns on the seventh rank against a knight: where the rook's
    // promotion only draws, the queen's is the one winning move.
    TBAnaSuchmaske maske = test::maskeFuer({P, K, -K, -N, 0, 0}, 1, test::kEinzigerLoesungszug);
    for (int s = 0; s < 64; ++s) maske[static_cast<size_t>(s)] = s >= 48 && s < 56 ? 1 : -1;
    QVERIFY(test::analysieren(maske));
    uint64_t u[4] = {};
    DLL_TBAnaStatistik5(&u[0], &u[1], &u[2], &u[3]);
    QVERIFY(u[0] > 0);
    const QString umw[4] = {"Umwandlung in Dame", "Umwandlung in Turm", "Umwandlung in Läufer",
                            "Umwandlung in Springer"};
    QStringList erwartet;
    for (int i = 0; i < 4; ++i)
      if (u[i] > 0) erwartet << umw[i] + QStringLiteral("\t") + QString::number(u[i]);
    TBAnaStat* w = oeffnen(o);
    const QStringList liste = mattListe(w);
    QVERIFY(liste.size() > erwartet.size());
    QCOMPARE(liste.mid(liste.size() - erwartet.size()), erwartet);

    // A file without any mate or draw: the promotion lines the engine still
    // counts, and nothing else.
    QVERIFY(test::Statistikdatei().laden(ordner_));
    DLL_TBAnaStatistik5(&u[0], &u[1], &u[2], &u[3]);
    erwartet.clear();
    for (int i = 0; i < 4; ++i)
      if (u[i] > 0) erwartet << umw[i] + QStringLiteral("\t") + QString::number(u[i]);
    w->ShowStat();
    QCOMPARE(mattListe(w), erwartet);
  }

  // ------------------------------------------------------------ the picture

  void bildFelder() {
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    // The White queen's sums rise from a1 (1) to h8 (64): the heat ramp
    // runs from blue on a1 to red on h8.
    test::Statistikdatei datei;
    datei.code(0, Q).code(1, K).code(2, -K);
    for (int s = 0; s < 64; ++s) datei.a(0, s, s + 1).b(0, s, 1).c(0, s, 3 * s);
    QVERIFY(datei.laden(ordner_));
    EngineGlobal::einstellungen.Opt_TBStatFigFarbe = 0;
    EngineGlobal::einstellungen.Opt_TBStatFigTyp = 4;
    TBAnaStat* w = oeffnen(o);
    auto* bild = teil<PictureBox>(w, QStringLiteral("StatBild"));
    QCOMPARE(bild->image().size(), QSize(328, 328));

    const std::array<int32_t, 256> erwartet = diagramm(1, Q, 0, 0, 0);
    for (int s = 0; s < 64; ++s) {
      QCOMPARE(w->feldSummen()[static_cast<size_t>(s)], s + 1);
      QCOMPARE(feldPixel(bild, s), rgb(erwartet[static_cast<size_t>(128 + s)]));
    }
    QCOMPARE(bild->image().pixel(3, 7 * 41 + 3), qRgb(0, 0, 255));  // a1 bottom left
    QCOMPARE(bild->image().pixel(7 * 41 + 3, 3), qRgb(255, 0, 0));  // h8 top right
    QCOMPARE(bild->image().pixel(7 * 41 + 3, 7 * 41 + 3),
             rgb(erwartet[128 + 7]));  // h1 bottom right

    // Grey shades, log scale and the sum of mate values: each option change
    // draws the engine's answer for it.
    liste(w, "TBAComboFigStil")->setCurrentIndex(1);
    teil<QRadioButton>(w, QStringLiteral("TBARadioSkalaLog"))->click();
    liste(w, "TBAComboFigStat")->setCurrentIndex(2);
    QCOMPARE(w->stil(), 1);
    QCOMPARE(w->farbSkala(), 1);
    QCOMPARE(w->statModus(), 2);
    const std::array<int32_t, 256> grau = diagramm(1, Q, 1, 1, 2);
    for (int s : {0, 9, 36, 63}) {
      QCOMPARE(w->feldSummen()[static_cast<size_t>(s)], 3 * s);
      QCOMPARE(feldPixel(bild, s), rgb(grau[static_cast<size_t>(128 + s)]));
    }

    // No colour chosen: every square white, every sum 0.
    liste(w, "TBAComboFigFarbe")->setCurrentIndex(-1);
    for (int s = 0; s < 64; ++s) {
      QCOMPARE(feldPixel(bild, s), qRgb(255, 255, 255));
      QCOMPARE(w->feldSummen()[static_cast<size_t>(s)], 0);
    }
  }

  // Every count stands on one line of its cell, however many digits it
  // has: broken into lines of three digits, 22179 read as 22 and 179.
  void zellenZeilen() {
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    test::Statistikdatei datei;
    datei.code(0, R).code(1, K).code(2, -K);
    const std::pair<int, int64_t> werte[] = {
        {27, 999}, {28, 22179}, {35, 1234567}, {36, 5}, {44, 4801234567}};
    for (const auto& [s, v] : werte) datei.a(0, s, v).b(0, s, 1);
    QVERIFY(datei.laden(ordner_));
    EngineGlobal::einstellungen.Opt_TBStatFigFarbe = 0;
    EngineGlobal::einstellungen.Opt_TBStatFigTyp = 3;
    EngineGlobal::einstellungen.Opt_TBStatStil = 2;  // board colours: black text on each
    TBAnaStat* w = oeffnen(o);
    auto* bild = teil<PictureBox>(w, QStringLiteral("StatBild"));
    for (const auto& [s, v] : werte) QCOMPARE(textZeilen(bild, s), 1);
    // The board pattern: light where file + rank is odd.
    QCOMPARE(feldPixel(bild, 27), qRgb(127, 127, 127));  // d4
    QCOMPARE(feldPixel(bild, 28), qRgb(255, 255, 255));  // e4
    bild->image().save(ausgabe(QStringLiteral("zeilen")));
  }

  // ------------------------------------------------------------ the exports

  void exporte() {
    test::RecordingUi ui;
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    test::Statistikdatei datei;
    datei.code(0, Q).code(1, K).code(2, -K).a(0, 0, 7).b(0, 0, 2).h1(3, 1).h1(0, 1);
    QVERIFY(datei.laden(ordner_));
    EngineGlobal::einstellungen.Opt_TBStatFigFarbe = 0;
    EngineGlobal::einstellungen.Opt_TBStatFigTyp = 4;
    TBAnaStat* w = oeffnen(o);
    QClipboard* ablage = QApplication::clipboard();

    menuePunkt(w, "MenüPopUpExportFigurenfelderstatistikBildClipboard")->trigger();
    QCOMPARE(ablage->image(), teil<PictureBox>(w, QStringLiteral("StatBild"))->image());

    menuePunkt(w, "MenüPopUpExportFigurenfelderstatistikTabClipboard")->trigger();
    QCOMPARE(ablage->text(), TBAnaStat::TabellenText(w->feldSummen(), 0));
    QVERIFY(ablage->text().contains(QStringLiteral("1\t7\t0\t0\t0\t0\t0\t0\t0\r\n")));
    // The share: 7 x 10000 / 2 in units of 1/10000, written in percent.
    liste(w, "TBAComboFigStat")->setCurrentIndex(1);
    menuePunkt(w, "MenüPopUpExportFigurenfelderstatistikTabClipboard")->trigger();
    QVERIFY(ablage->text().contains(QStringLiteral("1\t350\t0\t")));

    menuePunkt(w, "MenüPopUpExportMattdistanzstatistikClipboard")->trigger();
    QCOMPARE(ablage->text(), QStringLiteral("Weiß setzt Matt in    \t2:\t1 (50%)\r\n"
                                            "Remis                :\t\t\t1 (50%)\r\n"));

    // The bitboard creator, hidden in the menu: its bounds are raw sums.
    QAction* bitboard = menuePunkt(w, "MenüPopUpExportBitBoardKreieren");
    QVERIFY(!bitboard->isVisible());
    liste(w, "TBAComboFigStat")->setCurrentIndex(0);
    ui.eingabeAntworten = {QStringLiteral("0"), QStringLiteral(" 0 ")};
    bitboard->trigger();
    QCOMPARE(ablage->text(), QStringLiteral("0xFFFFFFFFFFFFFFFE"));
    QCOMPARE(ui.eingaben.size(), 2);
    QCOMPARE(
        ui.eingaben[0].prompt,
        QStringLiteral("Bitboard automatisch kreieren (Zwischenablage). Minimalwert angeben."));
    QCOMPARE(ui.eingaben[0].vorgabe, QStringLiteral("0"));
    QCOMPARE(
        ui.eingaben[1].prompt,
        QStringLiteral("Bitboard automatisch kreieren (Zwischenablage). Maximalwert angeben."));
    QCOMPARE(ui.eingaben[1].vorgabe, QStringLiteral("100"));
    QCOMPARE(ui.eingaben[1].titel, Sprache::ProgTitel);
    ui.eingabeAntworten = {QStringLiteral("5"), QStringLiteral("1")};
    bitboard->trigger();
    QCOMPARE(ablage->text(), QStringLiteral("0x0000000000000000"));
    // No number, or no answer: the clipboard keeps what it held.
    ui.eingabeAntworten = {QStringLiteral("1"), QStringLiteral("viel")};
    bitboard->trigger();
    ui.eingabeAntworten = {std::nullopt};
    bitboard->trigger();
    ui.eingabeAntworten = {QString()};
    bitboard->trigger();
    QCOMPARE(ablage->text(), QStringLiteral("0x0000000000000000"));
    QCOMPARE(ui.eingaben.size(), 8);

    // An empty list gives an empty text.
    QVERIFY(test::Statistikdatei().laden(ordner_));
    w->ShowStat();
    menuePunkt(w, "MenüPopUpExportMattdistanzstatistikClipboard")->trigger();
    QCOMPARE(ablage->text(), QString());
  }

  // ------------------------------------------------- keys, options, settings

  void tastenUndEinstellungen() {
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    QVERIFY(test::Statistikdatei().laden(ordner_));
    EngineGlobal::einstellungen.Opt_TBStatFigFarbe = 1;
    EngineGlobal::einstellungen.Opt_TBStatFigTyp = 5;
    EngineGlobal::einstellungen.Opt_TBStatStil = 2;
    EngineGlobal::einstellungen.Opt_TBStatStatMode = 2;
    EngineGlobal::einstellungen.Opt_TBStatSkala = 1;
    TBAnaStat* w = oeffnen(o);
    QComboBox* farbe = liste(w, "TBAComboFigFarbe");
    QComboBox* typ = liste(w, "TBAComboFigTyp");
    QCOMPARE(farbe->currentIndex(), 1);
    QCOMPARE(typ->currentIndex(), 5);
    QCOMPARE(liste(w, "TBAComboFigStil")->currentIndex(), 2);
    QCOMPARE(liste(w, "TBAComboFigStat")->currentIndex(), 2);
    QVERIFY(teil<QRadioButton>(w, QStringLiteral("TBARadioSkalaLog"))->isChecked());

    // Each letter moves its list on, after the last to the first; the
    // list's own click follows.
    taste(w, Qt::Key_C);
    QCOMPARE(farbe->currentIndex(), 0);
    taste(w, Qt::Key_P);
    QCOMPARE(typ->currentIndex(), 0);
    taste(w, Qt::Key_P);
    QCOMPARE(typ->currentIndex(), 1);
    taste(w, Qt::Key_T);
    QCOMPARE(w->statModus(), 0);
    taste(w, Qt::Key_S);
    QCOMPARE(w->stil(), 0);
    taste(w, Qt::Key_S);
    QCOMPARE(w->stil(), 1);
    // Keys reach the window whichever control has the focus; with Shift
    // they are no commands.
    typ->setFocus();
    taste(typ, Qt::Key_C);
    QCOMPARE(farbe->currentIndex(), 1);
    taste(w, Qt::Key_C, Qt::ShiftModifier);
    QCOMPARE(farbe->currentIndex(), 1);
    teil<QRadioButton>(w, QStringLiteral("TBARadioSkalaLin"))->click();
    QCOMPARE(w->farbSkala(), 0);

    // Closing stores the choices and the place of the window's inside; the
    // next openings put it there again, not a title bar higher each time.
    w->move(40, 60);
    const QPoint innen = w->geometry().topLeft();
    QVERIFY(innen != w->pos());
    w->close();
    QVERIFY(test::geschlossen(QPointer<TBAnaStat>(w)));
    const Einstellungen& e = EngineGlobal::einstellungen;
    QCOMPARE(e.Opt_TBStatFigFarbe, 1);
    QCOMPARE(e.Opt_TBStatFigTyp, 1);
    QCOMPARE(e.Opt_TBStatStil, 1);
    QCOMPARE(e.Opt_TBStatStatMode, 0);
    QCOMPARE(e.Opt_TBStatSkala, 0);
    QCOMPARE(o->sngStatFensterX, static_cast<float>(twips::ausPixel(innen.x())));
    QCOMPARE(o->sngStatFensterY, static_cast<float>(twips::ausPixel(innen.y())));
    for (int i = 0; i < 3; ++i) {
      w = oeffnen(o);
      QCOMPARE(w->geometry().topLeft(), innen);
      QCOMPARE(w->pos(), QPoint(40, 60));
      if (i < 2) w->close();
    }
    QCOMPARE(liste(w, "TBAComboFigTyp")->currentIndex(), 1);
    QCOMPARE(w->stil(), 1);

    // Stored values outside the lists fall back to no choice or the default.
    w->close();
    EngineGlobal::einstellungen.Opt_TBStatFigTyp = 9;
    EngineGlobal::einstellungen.Opt_TBStatStil = 7;
    EngineGlobal::einstellungen.Opt_TBStatSkala = -3;
    w = oeffnen(o);
    QCOMPARE(liste(w, "TBAComboFigTyp")->currentIndex(), -1);
    QCOMPARE(w->stil(), 0);
    QCOMPARE(w->farbSkala(), 0);

    // The main window opens it (Ctrl+S, the end of an analysis), but not
    // while an analysis runs.
    test::RecordingUi ui;
    w->close();
    QVERIFY(test::geschlossen(QPointer<TBAnaStat>(w)));
    o->bTBAnaLaeuft = Wahr;
    TBAnaStatistikZeigen();
    QVERIFY(!TBAnaStat::instanz());
    QCOMPARE(ui.beeps, 1);
    o->bTBAnaLaeuft = Falsch;
    TBAnaStatistikZeigen();
    QVERIFY(TBAnaStat::instanz() && TBAnaStat::instanz()->isVisible());
    QCOMPARE(ui.beeps, 1);
  }

  // Coming back from another of the program's windows shows the
  // statistics as they stand then.
  void aktivierung() {
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    test::Statistikdatei datei;
    datei.ergebnisse({4, 0, 0, 0, 0, 0});
    QVERIFY(datei.laden(ordner_));
    TBAnaStat* w = oeffnen(o);
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(text(w, "TBATextWWGew"), QStringLiteral("4 (100%)"));
    QVERIFY(datei.ergebnisse({4, 4, 0, 0, 0, 0}).laden(ordner_));
    o->activateWindow();
    QTRY_VERIFY(o->isActiveWindow());
    QCOMPARE(text(w, "TBATextWWGew"), QStringLiteral("4 (100%)"));
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(text(w, "TBATextWWGew"), QStringLiteral("4 (50%)"));
  }

  // ------------------------------------------------------- the mask editing

  void maskeEditieren() {
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    QVERIFY(test::Statistikdatei().laden(ordner_));
    const TBAnaSuchmaske maske = test::maskeFuer({-R, Q, K, -K, 0, 0}, 2);
    const TBAnaSuchmaske vorher = TBAnaMaskeHolen();
    TBAnaStat* w = oeffnen(o, maske);
    QComboBox* plaetze = liste(w, "TBAComboMask");
    QCOMPARE(eintraege(plaetze), (QStringList{"schwarzer Turm", "weiße Dame", "weißer König",
                                              "schwarzer König", "nichts", "nichts"}));
    QCOMPARE(plaetze->currentIndex(), -1);
    auto* alle = teil<QCheckBox>(w, QStringLiteral("TBACheckMaskAlle"));
    QVERIFY(!mark(w, 0)->isVisibleTo(w));

    // "Maske Speichern" with no slot in editing only redraws.
    teil<QPushButton>(w, QStringLiteral("TBAButtonSave"))->click();
    QCOMPARE(w->maske(), maske);

    // The White king's slot: its ten squares checked, so "alle" is grey.
    plaetze->setCurrentIndex(2);
    teil<QPushButton>(w, QStringLiteral("TBAButtonEdit"))->click();
    QCOMPARE(w->maskeSlot(), 3);
    QCOMPARE(plaetze->currentIndex(), 2);
    int gesetzt = 0;
    for (int s = 0; s < 64; ++s) {
      QVERIFY(mark(w, s)->isVisibleTo(w));
      QCOMPARE(mark(w, s)->isChecked(), maske[static_cast<size_t>(128 + s)] > 0);
      gesetzt += mark(w, s)->isChecked();
    }
    QCOMPARE(gesetzt, 10);
    QCOMPARE(alle->checkState(), Qt::PartiallyChecked);
    // The box over a square wears the square's colour.
    QCOMPARE(mark(w, 9)->palette().color(QPalette::Window), QColor(255, 255, 255));

    // "alle" checks every box, a second click clears them; the boxes are the
    // window's until stored.
    alle->click();
    QCOMPARE(alle->checkState(), Qt::Checked);
    for (int s = 0; s < 64; ++s) QVERIFY(mark(w, s)->isChecked());
    alle->click();
    for (int s = 0; s < 64; ++s) QVERIFY(!mark(w, s)->isChecked());
    mark(w, 63)->click();
    // Another slot before storing drops them.
    plaetze->setCurrentIndex(0);
    teil<QPushButton>(w, QStringLiteral("TBAButtonEdit"))->click();
    QCOMPARE(w->maske(), maske);
    QCOMPARE(alle->checkState(), Qt::Checked);
    mark(w, 0)->click();
    mark(w, 1)->click();
    teil<QPushButton>(w, QStringLiteral("TBAButtonSave"))->click();
    QCOMPARE(w->maskeSlot(), 0);
    QVERIFY(!mark(w, 0)->isVisibleTo(w));
    QCOMPARE(w->maske()[0], -1);
    QCOMPARE(w->maske()[1], -1);
    QCOMPARE(w->maske()[2], 1);
    TBAnaSuchmaske bearbeitet = maske;
    bearbeitet[0] = bearbeitet[1] = -1;
    QCOMPARE(w->maske(), bearbeitet);

    // The close box keeps the main window's mask ...
    w->close();
    QVERIFY(test::geschlossen(QPointer<TBAnaStat>(w)));
    QCOMPARE(TBAnaMaskeHolen(), vorher);
    // ... Esc hands the edited one back.
    w = oeffnen(o, maske);
    liste(w, "TBAComboMask")->setCurrentIndex(1);
    teil<QPushButton>(w, QStringLiteral("TBAButtonEdit"))->click();
    mark(w, 27)->click();
    teil<QPushButton>(w, QStringLiteral("TBAButtonSave"))->click();
    taste(w, Qt::Key_Escape);
    QVERIFY(test::geschlossen(QPointer<TBAnaStat>(w)));
    bearbeitet = maske;
    bearbeitet[64 + 27] = -1;
    QCOMPARE(TBAnaMaskeHolen(), bearbeitet);
  }

  // -------------------------------------------------------------- captions

  void beschriftung() {
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    QVERIFY(test::Statistikdatei().laden(ordner_));
    TBAnaStat* w = oeffnen(o);
    QCOMPARE(w->windowTitle(), QStringLiteral("Galdrik - Statistik der EGTB-Analyse"));
    QCOMPARE(eintraege(liste(w, "TBAComboFigFarbe")), (QStringList{"Weiß", "Schwarz"}));
    QCOMPARE(eintraege(liste(w, "TBAComboFigStil")),
             (QStringList{"Farbskala", "Graustufen", "Schachbrett"}));
    QCOMPARE(teil<QGroupBox>(w, QStringLiteral("Frame3"))->title(),
             QStringLiteral("Resultatsüberblick"));
    QCOMPARE(teil<QPushButton>(w, QStringLiteral("TBAButtonMattZeigen"))->toolTip(),
             QStringLiteral("zeigt das längste Matt auf dem Hauptbrett an (Strg+M)"));
    QCOMPARE(menuePunkt(w, "MenüPopUpExportBitBoardKreieren")->text(),
             QStringLiteral("BitBoard kreieren..."));
    QCOMPARE(teil<QLabel>(w, QStringLiteral("StatDescH(7)"))->text(), QStringLiteral("8"));
    QCOMPARE(teil<QLabel>(w, QStringLiteral("StatDescV(0)"))->text(), QStringLiteral("a"));
    // Only the save item, which the menu does not have, finds no control.
    QCOMPARE(Beschriften(*w, Sprache::TabelleTBAnaStat(), QStringLiteral("En")), 1);
    QCOMPARE(eintraege(liste(w, "TBAComboFigTyp")),
             (QStringList{"Pawn", "Knight", "Bishop", "Rook", "Queen", "King"}));

    // English at the next load; an open window keeps its language.
    w->close();
    Sprache::SpracheEnglisch();
    w = oeffnen(o);
    QCOMPARE(w->windowTitle(), QStringLiteral("Galdrik - Statistics of EGTB analysis"));
    QCOMPARE(eintraege(liste(w, "TBAComboFigFarbe")), (QStringList{"White", "Black"}));
    QCOMPARE(eintraege(liste(w, "TBAComboFigStat")),
             (QStringList{"number of positions", "fraction of positions from total",
                          "sum of the mate values"}));
    QCOMPARE(menuePunkt(w, "MenüPopUpExportBitBoardKreieren")->text(),
             QStringLiteral("BitBoard kreieren..."));
    QCOMPARE(text(w, "TBATextZeit"), QStringLiteral("0 sec"));

    // Another language code: the layout texts, the colour list's third
    // entry included.
    w->close();
    Sprache::SprachCode = QStringLiteral("Fr");
    w = oeffnen(o);
    QCOMPARE(eintraege(liste(w, "TBAComboFigFarbe")), (QStringList{"Weiß", "Schwarz", "beide"}));
  }

  // ----------------------------------------- a real analysis, and its mate

  void echteAnalyseDe() { echteAnalyse(QStringLiteral("de")); }
  void echteAnalyseEn() { echteAnalyse(QStringLiteral("en")); }

 private:
  void echteAnalyse(const QString& sprache) {
    test::RecordingUi ui;
    Oberflaeche* o = test::echtStarten();
    QVERIFY(o);
    if (sprache == QLatin1String("en")) {
      Sprache::SpracheEnglisch();
      Sprache::BeschriftungOberflaeche();
    }
    const TBAnaSuchmaske maske = test::maskeFuer({-R, Q, K, -K, 0, 0}, 2);
    QVERIFY(test::analysieren(maske));
    EngineGlobal::einstellungen.Opt_TBStatFigFarbe = 0;
    EngineGlobal::einstellungen.Opt_TBStatFigTyp = 4;
    TBAnaStat* w = oeffnen(o, maske);
    QVERIFY(w);

    // The overview is the exports' own.
    uint64_t s[8] = {};
    double sekunden = 0, rate = 0;
    DLL_TBAnaStatistik1(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &sekunden, &rate);
    QVERIFY(s[0] > 100000);
    QCOMPARE(text(w, "TBATextPosGef"), QString::number(s[0]));
    const char* boxen[] = {"TBATextWWGew", "TBATextWSGew", "TBATextWRemis",
                           "TBATextSWGew", "TBATextSSGew", "TBATextSRemis"};
    for (int i = 0; i < 6; ++i) {
      const uint64_t summe = i < 3 ? s[1] + s[2] + s[3] : s[4] + s[5] + s[6];
      QCOMPARE(text(w, boxen[i]), TBAnaStat::AnzahlMitAnteil(s[1 + i], summe));
    }
    QCOMPARE(text(w, "TBATextEGTBAcc"), QString::number(s[7]));
    QCOMPARE(text(w, "TBATextZeit"), TBAnaStat::SekundenText(sekunden));
    QCOMPARE(text(w, "TBATextSpeed"), TBAnaStat::RateText(rate));
    const QString matt = EngineGlobal::EngineStringHolen(DLL_TBAnaGetMattStr());
    QVERIFY(matt.contains(QStringLiteral("dm ")) || matt.contains(QStringLiteral("om ")));
    QCOMPARE(text(w, "TBATextMattLänge"), matt);

    // Every histogram entry has its line with its count, and together they
    // are every position found.
    int64_t gesamt = 0;
    QStringList erwartet;
    for (int i = 510; i >= 0; --i)
      if (int64_t x = DLL_TBAnaStatistik3(1, i)) {
        erwartet << QStringLiteral("%1\t%2:\t%3 (").arg(Sprache::TxtWeissMatt).arg(i).arg(x);
        gesamt += x;
      }
    const int64_t remis = DLL_TBAnaStatistik3(1, -1);
    gesamt += remis;
    for (int i = 0; i <= 511; ++i)
      if (int64_t x = DLL_TBAnaStatistik3(0, i)) {
        erwartet << QStringLiteral("%1\t%2:\t%3 (").arg(Sprache::TxtSchwarzMatt).arg(i).arg(x);
        gesamt += x;
      }
    QCOMPARE(gesamt, static_cast<int64_t>(s[0]));
    QStringList gezeigt;
    for (const QString& z : mattListe(w))
      if (z.startsWith(Sprache::TxtWeissMatt) || z.startsWith(Sprache::TxtSchwarzMatt))
        gezeigt << z.left(z.indexOf(QLatin1Char('(')) + 1);
    QCOMPARE(gezeigt, erwartet);
    QVERIFY(mattListe(w).contains(
        Sprache::TxtRemis + QStringLiteral(":\t\t\t") + QString::number(remis) +
        QStringLiteral(" (") +
        TBAnaStat::Dezimal(static_cast<double>(remis * 10000 / gesamt) / 100, true) +
        QStringLiteral("%)")));

    // The White queen's picture: the engine's sums and colours.
    const std::array<int32_t, 256> d = diagramm(1, Q, 0, 0, 0);
    auto* bild = teil<PictureBox>(w, QStringLiteral("StatBild"));
    for (int q = 0; q < 64; ++q) {
      int64_t v = 0;
      std::memcpy(&v, &d[static_cast<size_t>(2 * q)], 8);
      QCOMPARE(w->feldSummen()[static_cast<size_t>(q)], v);
      QCOMPARE(feldPixel(bild, q), rgb(d[static_cast<size_t>(128 + q)]));
    }
    QCOMPARE(eintraege(liste(w, "TBAComboMask")).mid(0, 4),
             (QStringList{Sprache::FigurName[2], Sprache::FigurName[11], Sprache::FigurName[12],
                          Sprache::FigurName[0]}));

    QTest::qWait(50);
    w->grab().save(ausgabe(sprache));
    // The Black rook's squares by the sum of the mate values.
    liste(w, "TBAComboFigFarbe")->setCurrentIndex(1);
    liste(w, "TBAComboFigTyp")->setCurrentIndex(3);
    liste(w, "TBAComboFigStat")->setCurrentIndex(2);
    bild->image().save(ausgabe(QStringLiteral("bild-") + sprache));
    liste(w, "TBAComboMask")->setCurrentIndex(2);
    teil<QPushButton>(w, QStringLiteral("TBAButtonEdit"))->click();
    w->grab().save(ausgabe(QStringLiteral("maske-") + sprache));
    teil<QPushButton>(w, QStringLiteral("TBAButtonSave"))->click();

    // The diagram replaces the window.
    teil<QPushButton>(w, QStringLiteral("TBAButtonDiagramm"))->click();
    QVERIFY(test::geschlossen(QPointer<TBAnaStat>(w)));
    TBAnaDiagramm* dia = TBAnaDiagramm::instanz();
    QVERIFY(dia && dia->isVisible());
    QTest::qWait(50);
    dia->grab().save(QStringLiteral(GALDRIK_TEST_OUTPUT "/tbanadiagramm-%1.png").arg(sprache));
    dia->close();

    // "Matt zeigen" (Ctrl+M) puts the extreme record on the board and closes.
    w = oeffnen(o, maske);
    GUIStellung extrem{};
    int32_t wert = 0;
    DLL_TBAnaGetMatt(extrem.data(), &wert);
    taste(w, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(test::geschlossen(QPointer<TBAnaStat>(w)));
    for (int q = 0; q <= GS::AmZug; ++q)
      QCOMPARE(o->tStellungKopie[static_cast<size_t>(q)], extrem[static_cast<size_t>(q)]);
    GUIStellung brett{};
    DLL_StellungGet(brett.data());
    for (int q = 0; q < 64; ++q)
      QCOMPARE(brett[static_cast<size_t>(q)], extrem[static_cast<size_t>(q)]);

    // A run without an extreme record: the window stays, nothing changes.
    QVERIFY(test::Statistikdatei().laden(ordner_));
    w = oeffnen(o, maske);
    teil<QPushButton>(w, QStringLiteral("TBAButtonMattZeigen"))->click();
    QVERIFY(!test::geschlossen(QPointer<TBAnaStat>(w)));
    for (int q = 0; q <= GS::AmZug; ++q)
      QCOMPARE(o->tStellungKopie[static_cast<size_t>(q)], extrem[static_cast<size_t>(q)]);
    QVERIFY(ui.boxen.isEmpty());
  }
};

GALDRIK_GUI_TEST_MAIN(TBAnaStatTest)
#include "tbanastat_test.moc"
