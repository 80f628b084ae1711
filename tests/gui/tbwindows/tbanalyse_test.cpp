// The tablebase-analysis panel against the real library and the generated
// 3- and 4-man DTM tables: entering and leaving tablebase mode, the mask
// and its editing on the board, the distance boxes, the refused start, the
// analysis run by clicks through the window's timer to its end (its counts
// checked against a run of the library's own on the same setup record, its
// first result against a probe of the table), a stopped run, the special
// runs with their files, the histories, paging through the results, a
// result file loaded back, the hand-overs, and pictures of the panel in
// both languages. The paths the real library cannot be made to take (no
// memory, no cache, a thread that does not start) run against the
// recording stand-in.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "fakeui.h"
#include "echttb.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/panels/platz.h"
#include "tbwindows/fehlzugriffe.h"
#include "tbwindows/tbanalyse.h"
#include "tbwindows/tbanasave.h"
#include "tbwindows/tbanastat.h"

using namespace galdrik;
using EngineComm::GS::AmZug;

namespace {

namespace lib {
// The library's own exports the checks call beside the program.
inline EngineComm::Export<void(uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*,
                               uint64_t*, uint64_t*, double*, double*)>
    DLL_TBAnaStatistik1{"DLL_TBAnaStatistik1"};
inline EngineComm::Export<int32_t(int32_t)> DLL_TBProbe{"DLL_TBProbe", 32767};
inline EngineComm::Export<int32_t(int32_t)> DLL_TBAnaSpezDB_DatenbankVorbereiten{
    "DLL_TBAnaSpezDB_DatenbankVorbereiten", -1};
inline EngineComm::Export<int32_t(int32_t, double, double, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, int32_t)>
    DLL_TBAnaRFEPMatrixInit{"DLL_TBAnaRFEPMatrixInit", -1};
inline EngineComm::Export<int32_t(const char*, const char*, int32_t)> DLL_TBAnaSpeichern{
    "DLL_TBAnaSpeichern", -1};
}  // namespace lib

// White: queen d1, king e1; Black: rook b2, king e8. The slots follow the
// squares: 0 queen, 1 king, 2 rook, 3 black king.
constexpr const char* kKQKR = "4k3/8/8/8/8/8/1r6/3QK3 w - - 0 1";
constexpr const char* kKQK = "4k3/8/8/8/8/8/8/3QK3 w - - 0 1";
// A pawn ending, in which one move alone often wins or draws.
constexpr const char* kKPK = "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1";

QString ausgabe(const QString& name) {
  const QString ordner =
      qEnvironmentVariable("GALDRIK_TEST_OUTPUT", QStringLiteral(GALDRIK_TEST_OUTPUT));
  QDir().mkpath(ordner);
  return ordner + QStringLiteral("/tbanalyse-") + name + QStringLiteral(".png");
}

using test::teil;

// An option button takes a click on its circle or its text only.
void klick(Oberflaeche* o, const char* name) {
  auto* knopf = teil<QAbstractButton>(o, name);
  const bool option = qobject_cast<QRadioButton*>(knopf);
  QTest::mouseClick(knopf, Qt::LeftButton, {},
                    option ? QPoint(6, knopf->height() / 2) : knopf->rect().center());
}

// A click on a square of the board; the right button selects a slot.
void feldKlick(Oberflaeche* o, int feld, Qt::MouseButton knopf = Qt::LeftButton) {
  QTest::mouseClick(teil<PictureBox>(o, "BrettBild"), knopf, {}, test::feldMitte(o, feld));
}

void markTyp(Oberflaeche* o, int index) {
  QTest::mouseClick(o->findChild<PictureBox*>(QStringLiteral("MarkTyp(%1)").arg(index)),
                    Qt::LeftButton);
}

// A slot's range, one character per square a1..h8.
QString bereich(const TBAnaSuchmaske& m, int slot) {
  QString s;
  for (int f = 0; f < 64; ++f) s += m[TBMaske::Bereich + slot * 64 + f] == 1 ? '1' : '0';
  return s;
}

QString nurFelder(std::initializer_list<int> felder) {
  QString s(64, '0');
  for (int f : felder) s[f] = '1';
  return s;
}

QString text(Oberflaeche* o) { return o->findChild<TextBox*>("TextEngine")->text(); }

// The matches and positions examined of the library's last run.
std::pair<uint64_t, uint64_t> zaehler() {
  uint64_t treffer = 0, untersucht = 0, x = 0;
  double d = 0;
  lib::DLL_TBAnaStatistik1(&treffer, &x, &x, &x, &x, &x, &x, &untersucht, &d, &d);
  return {treffer, untersucht};
}

// The library's own run of a setup record, waited for.
int64_t bibliothekLauf(const TBAnaSuchmaske& maske, int32_t kriterium) {
  EngineComm::DLL_TBAnaSetPos(maske.data(), kriterium);
  if (EngineComm::DLL_TBAnaStart() != 0) return -1;
  QDeadlineTimer frist(60000);
  while (EngineComm::DLL_TBAnaStatus() != 0 && !frist.hasExpired()) QThread::msleep(5);
  int64_t anzahl = 0;
  EngineComm::DLL_TBAnaErgebnis(&anzahl);
  return anzahl;
}

}  // namespace

class TBAnalyseTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ui_ = std::make_unique<test::RecordingUi>(); }
  void cleanup() {
    ui_.reset();
    test::beenden();
  }

  // ------------------------------------------------------------ the mode

  // Three to six men enter; two or seven are refused with the message, and
  // so is every press while a job or another mode holds the window.
  void modusBetreten_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("sperre");
    QTest::addColumn<bool>("betreten");
    QTest::addColumn<int>("beeps");
    QTest::newRow("drei Steine") << kKQK << "" << true << 0;
    QTest::newRow("sechs Steine") << "4k3/8/8/8/8/2p1n3/1r6/3QK3 w - - 0 1"
                                  << "" << true << 0;
    QTest::newRow("zwei Steine") << "4k3/8/8/8/8/8/8/4K3 w - - 0 1"
                                 << "" << false << 0;
    QTest::newRow("sieben Steine") << "4k3/8/8/8/6p1/2p1n3/1r6/3QK3 w - - 0 1"
                                   << "" << false << 0;
    QTest::newRow("Suche") << kKQK << "bSucheLaeuft" << false << 1;
    QTest::newRow("Setup") << kKQK << "bEditModus" << false << 1;
    QTest::newRow("PGN-Browser") << kKQK << "bPGNModus" << false << 1;
    QTest::newRow("Malen") << kKQK << "bZeichenModus" << false << 1;
    QTest::newRow("Zugfolge") << kKQK << "bTBZugfolgeLaeuft" << false << 1;
  }
  void modusBetreten() {
    QFETCH(QString, fen);
    QFETCH(QString, sperre);
    QFETCH(bool, betreten);
    QFETCH(int, beeps);
    Oberflaeche* o = starten();
    stellen(o, fen);
    Boolean* flag = sperre == "bSucheLaeuft"        ? &o->bSucheLaeuft
                    : sperre == "bEditModus"        ? &o->bEditModus
                    : sperre == "bPGNModus"         ? &o->bPGNModus
                    : sperre == "bZeichenModus"     ? &o->bZeichenModus
                    : sperre == "bTBZugfolgeLaeuft" ? &o->bTBZugfolgeLaeuft
                                                    : nullptr;
    if (flag) *flag = Wahr;
    o->ButtonBrettTB_Click();
    if (flag) *flag = Falsch;
    QCOMPARE(o->bTBModus, AlsBoolean(betreten));
    QCOMPARE(ui_->beeps, beeps);
    QCOMPARE(ui_->boxen.size(), !betreten && beeps == 0 ? 1 : 0);
    if (!ui_->boxen.isEmpty()) {
      QCOMPARE(ui_->boxen[0].text, Sprache::MsgKeineTBPosition);
      QCOMPARE(ui_->boxen[0].stil, MsgStil::Information);
    }
    QCOMPARE(test::sichtbar(o, "FrameTBAnalyse"), betreten);
    QCOMPARE(teil<QLabel>(o, "ObfLabelEngine")->text(),
             betreten ? Sprache::TxtDatenbankAusgabe : Sprache::TxtEngineAusgabe);
    QCOMPARE(platz::lage(teil(o, "FrameNotation")).left(), betreten ? 7200.0 + 4095 + 120 : 7200.0);
  }

  // Fresh in the mode: each piece on its own square only (slots in the
  // order of the squares), every grid open but its centre, no special
  // condition, criterion 10, the whole distance window, the side of the
  // position, the single-square click mode.
  void maskeNachDemBetreten() {
    Oberflaeche* o = starten();
    stellen(o, "4k3/8/8/8/8/8/1r6/3QK3 b - - 0 1");
    o->ButtonBrettTB_Click();
    const TBAnalyse& p = test::tbAnalyse(o);
    const TBAnaSuchmaske& m = p.tTBSuchmaske;
    const int felder[4] = {3, 4, 9, 60}, figuren[4] = {5, 6, -4, -6};
    for (int k = 0; k < 6; ++k) {
      QCOMPARE(m[TBMaske::Figur + k], k < 4 ? figuren[k] : 0);
      QCOMPARE(p.iTBFigurStartfeld[k], k < 4 ? felder[k] : -1);
      QCOMPARE(bereich(m, k), k < 4 ? nurFelder({felder[k]}) : QString(64, '0'));
      for (int z = 0; z < TBMaske::GitterZellen; ++z)
        QCOMPARE(m[TBMaske::Gitter + k * TBMaske::GitterZellen + z], z == 112 ? -1 : 1);
      QCOMPARE(m[TBMaske::ZugDetail + k], -1);
    }
    QCOMPARE(m[TBMaske::Gewaehlt], -1);
    QCOMPARE(m[TBMaske::DistanzMin], 0);
    QCOMPARE(m[TBMaske::DistanzMax], 32766);
    QCOMPARE(m[TBMaske::AmZug], 0);
    QCOMPARE((QList<int>{m[1750], m[1751], m[1752], m[1753], m[1754], m[1755], m[1756], m[1757],
                         m[1758]}),
             (QList<int>{0, 0, 0, 64, 64, 0, 0, 0, 0}));
    QCOMPARE(p.iTBAnaKriterium, 10);
    QCOMPARE(p.iMarkTyp, 4);
    QVERIFY(teil<QRadioButton>(o, "TBARadioKritAlle")->isChecked());
    QVERIFY(teil<QRadioButton>(o, "TBARadioZugS")->isChecked());
    QCOMPARE(teil<QLineEdit>(o, "TBATextMattMin")->text(), QStringLiteral("0"));
    QCOMPARE(teil<QLineEdit>(o, "TBATextMattMax")->text(), QStringLiteral("32766"));
    QCOMPARE(teil<QLabel>(o, "ObfLabelTBAPosNum")->text(), QStringLiteral("Position 0 von 0"));
    // The histories hold the fresh mask.
    QVERIFY(p.tTBMaskenHist[0] == m && p.tTBMaskenHist[1] == m);
    QCOMPARE(p.iTBKriteriumHist[1], 10);
  }

  // Leaving the mode brings back the game of normal play as it was when
  // the mode was entered, at the move it stood at: what was played in the
  // mode is gone, and so are the games of the positions shown there,
  // however many.
  void modusVerlassen() {
    Oberflaeche* o = starten();
    stellen(o, "4k3/8/8/8/8/8/1r6/3QK3 w - - 0 1");
    zug(o, "Kf1");
    zug(o, "Tb8");
    klick(o, "ButtonBrettZurück");
    const GUIStellung vorher = o->tStellungKopie;
    QCOMPARE(vorher[9], -4);
    const QString notation = o->findChild<TextBox*>("TextNotation")->text();
    QVERIFY(notation.contains("Tb2-b8"));
    o->ButtonBrettTB_Click();
    QVERIFY(o->bTBModus != Falsch);
    zug(o, "Tb5");
    QCOMPARE(o->tStellungKopie[33], -4);
    klick(o, "ButtonTBASuche");
    warten(o);
    TBAnalyse& p = test::tbAnalyse(o);
    QCOMPARE(p.iTBAnaErgNr, 1);
    GUIStellung anders = o->tStellungKopie;
    std::swap(anders[3], anders[27]);
    GUIStellungAustausch = anders;
    p.SetPosExt(QStringLiteral("d4"));
    zug(o, "Ke7");
    QCOMPARE(o->tStellungKopie[52], -6);
    o->findChild<QAction*>("MenüPopUpSuchmaskenLetzte")->trigger();
    o->ButtonBrettTB_Click();
    QCOMPARE(o->bTBModus, Falsch);
    QVERIFY(o->tStellungKopie == vorher);
    QCOMPARE(o->findChild<TextBox*>("TextNotation")->text(), notation);
    QVERIFY(!test::sichtbar(o, "FrameTBAnalyse"));
    QCOMPARE(platz::lage(teil(o, "TextEngine")).left(), 120.0);
    QCOMPARE(ui_->beeps, 0);
    // The game goes on from there.
    klick(o, "ButtonBrettVorwärts");
    QCOMPARE(o->tStellungKopie[57], -4);
  }

  // What the real library cannot be made to do: no memory for the results
  // (the mode stays off, the hash gets its size back, and a hash that
  // cannot be had ends the program), a cache that cannot be had in full or
  // at all (a message, the mode goes on).
  void modusFehler_data() {
    QTest::addColumn<int>("prep");
    QTest::addColumn<QList<int>>("hash");  // answers of DLL_HashReAllok
    QTest::addColumn<int>("cache");
    QTest::addColumn<QStringList>("meldungen");
    QTest::addColumn<bool>("betreten");
    QTest::addColumn<bool>("ende");
    QTest::newRow("kein Speicher")
        << -1 << QList<int>{0, 0} << 0 << QStringList{Sprache::MsgFehlerTBAnaSpeicher} << false
        << false;
    QTest::newRow("kein Speicher, kein Hash")
        << -1 << QList<int>{0, -2} << 0
        << QStringList{Sprache::MsgFehlerTBAnaSpeicher, Sprache::MsgFehlerHashAlloc} << false
        << true;
    QTest::newRow("Cache minimal")
        << 0 << QList<int>{0} << -1 << QStringList{Sprache::MsgEGTBCacheMinimal} << true << false;
    QTest::newRow("kein Cache") << 0 << QList<int>{0} << -2
                                << QStringList{Sprache::MsgEGTBCacheFehler} << true << false;
  }
  void modusFehler() {
    QFETCH(int, prep);
    QFETCH(QList<int>, hash);
    QFETCH(int, cache);
    QFETCH(QStringList, meldungen);
    QFETCH(bool, betreten);
    QFETCH(bool, ende);
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o =
        test::starten({{"Optionen/OptHashIndex", "18"}, {"EGTB/OptEGTBCache2", "5000"}});
    QVERIFY(o);
    QPointer<Oberflaeche> fenster(o);
    GUIStellung wenige{};
    wenige[4] = 6, wenige[60] = -6, wenige[3] = 5, wenige[AmZug] = 1;
    test::Standin_StellungSetzen(wenige.data());
    test::Standin_Zuruecksetzen();
    test::Standin_StellungSetzen(wenige.data());
    test::Standin_Antwort("DLL_TBAnaPrep", prep);
    for (int h : hash) test::Standin_Antwort("DLL_HashReAllok", h);
    test::Standin_Antwort("DLL_TBCache", cache);
    o->ButtonBrettTB_Click();
    QStringList gezeigt;
    for (const auto& b : ui_->boxen) gezeigt << b.text;
    QCOMPARE(gezeigt, meldungen);
    const QStringList aufrufe =
        test::aufrufeVon(QStringList{"DLL_StellungSave", "DLL_HashParam", "DLL_TBAnaPrep",
                                     "DLL_TBAnaPost", "DLL_TBCache", "DLL_EngineKill"});
    QStringList erwartet{"DLL_StellungSave()", "DLL_HashParam(0,0,"};
    QVERIFY2(aufrufe.size() >= 3 && aufrufe[0] == erwartet[0] &&
                 aufrufe[1].startsWith(erwartet[1]) && aufrufe[2] == "DLL_TBAnaPrep()",
             qPrintable(aufrufe.join(' ')));
    if (prep != 0) {
      QCOMPARE(aufrufe[3], QStringLiteral("DLL_TBAnaPost()"));
      QVERIFY(aufrufe[4].startsWith("DLL_HashParam(18,"));
    } else {
      QCOMPARE(aufrufe[3], QStringLiteral("DLL_TBCache(5000)"));
    }
    QCOMPARE(aufrufe.contains("DLL_EngineKill()"), ende);
    if (ende) {
      QVERIFY(test::geschlossen(fenster) || !fenster->isVisible() || fenster->wirdEntladen());
      return;
    }
    QCOMPARE(o->bTBModus, AlsBoolean(betreten));
  }

  // --------------------------------------------------- editing the mask

  // The range of one slot after clicks: whole board, black or white
  // squares, and the board's click modes; a pawn never gets rank 1 or 8.
  void bereichBearbeiten_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("schritte");  // -1..-8 mark type 0..7; 0..63 a click
    QTest::addColumn<QString>("bereich");
    const QString alle(64, '1'), keins(64, '0');
    const QString mitte = QString(8, '0') + QString(48, '1') + QString(8, '0');
    QString dunkel, eLinie;
    for (int f = 0; f < 64; ++f) dunkel += (f / 8 + f % 8) % 2 == 0 || f == 3 ? '1' : '0';
    for (int f = 0; f < 64; ++f) eLinie += f % 8 == 4 && f > 7 && f < 56 ? '1' : '0';
    // Rook on b2 (slot 2 of kKQKR), pawn on e4 (slot 2 of the pawn position).
    const char* bauer = "4k3/8/8/8/4P3/8/8/3QK3 w - - 0 1";
    QTest::newRow("ganzes Brett") << kKQKR << 2 << QList<int>{-1} << alle;
    QTest::newRow("ganzes Brett zweimal") << kKQKR << 2 << QList<int>{-1, -1} << keins;
    QTest::newRow("schwarze Felder") << kKQKR << 0 << QList<int>{-2} << dunkel;
    QTest::newRow("weiße Felder zweimal") << kKQKR << 2 << QList<int>{-3, -3} << nurFelder({9});
    QTest::newRow("Feld an und aus")
        << kKQKR << 2 << QList<int>{-4, 20, 21, 20} << nurFelder({9, 21});
    QTest::newRow("Reihe einmal") << kKQKR << 2 << QList<int>{-5, 12}
                                  << nurFelder({8, 9, 10, 11, 12, 13, 14, 15});
    QTest::newRow("Reihe zweimal") << kKQKR << 2 << QList<int>{-5, 12, 12} << keins;
    QTest::newRow("Diagonale a1-h8")
        << kKQKR << 3 << QList<int>{-7, 0} << nurFelder({0, 9, 18, 27, 36, 45, 54, 63, 60});
    QTest::newRow("Diagonale h1-a8")
        << kKQKR << 3 << QList<int>{-8, 7} << nurFelder({7, 14, 21, 28, 35, 42, 49, 56, 60});
    QTest::newRow("Bauer ganzes Brett") << bauer << 2 << QList<int>{-1} << mitte;
    QTest::newRow("Bauer ganzes Brett zweimal") << bauer << 2 << QList<int>{-1, -1} << keins;
    QTest::newRow("Bauer Linie an") << bauer << 2 << QList<int>{-6, 4} << eLinie;
    QTest::newRow("Bauer Linie aus") << bauer << 2 << QList<int>{-6, 4, 4} << keins;
    QTest::newRow("Bauer Diagonale ab a1")
        << bauer << 2 << QList<int>{-7, 0} << nurFelder({9, 18, 27, 28, 36, 45, 54});
    QTest::newRow("Bauer Reihe 1") << bauer << 2 << QList<int>{-5, 0} << nurFelder({28});
    QTest::newRow("Bauer Feld auf Reihe 8") << bauer << 2 << QList<int>{-4, 60} << nurFelder({28});
  }
  void bereichBearbeiten() {
    QFETCH(QString, fen);
    QFETCH(int, slot);
    QFETCH(QList<int>, schritte);
    QFETCH(QString, bereich);
    Oberflaeche* o = tbModus(fen);
    const TBAnalyse& p = test::tbAnalyse(o);
    feldKlick(o, p.iTBFigurStartfeld[slot], Qt::RightButton);
    QCOMPARE(p.tTBSuchmaske[TBMaske::Gewaehlt], slot);
    for (int s : schritte) s < 0 ? markTyp(o, -s - 1) : feldKlick(o, s);
    QCOMPARE(::bereich(p.tTBSuchmaske, slot), bereich);
    QCOMPARE(ui_->beeps, 0);
  }

  // Without a selected slot a click on the board beeps, a mark type only
  // goes back to single squares; a right click on an empty square beeps.
  void klicksOhneSlot() {
    Oberflaeche* o = tbModus(kKQKR);
    const TBAnalyse& p = test::tbAnalyse(o);
    const TBAnaSuchmaske vorher = p.tTBSuchmaske;
    feldKlick(o, 20);
    QCOMPARE(ui_->beeps, 1);
    markTyp(o, 5);
    markTyp(o, 0);
    QCOMPARE(p.iMarkTyp, 4);
    feldKlick(o, 20, Qt::RightButton);
    QCOMPARE(ui_->beeps, 2);
    QVERIFY(p.tTBSuchmaske == vorher);
    // Ctrl+A with a slot selected: the whole board for it.
    feldKlick(o, 9, Qt::RightButton);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(bereich(p.tTBSuchmaske, 2), QString(64, '1'));
  }

  // Ctrl+Shift+A in the real position: the White king in the triangle
  // a1-d1-d4, everything else everywhere, a pawn on ranks 2 to 7 and the
  // king on files a to d then.
  void symmetrischeMaske_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("koenig");
    QTest::addColumn<QString>("koenigsbereich");
    QString linien;
    for (int f = 0; f < 64; ++f) linien += f % 8 <= 3 ? '1' : '0';
    QTest::newRow("KDK") << kKQK << 1 << nurFelder({0, 1, 2, 3, 9, 10, 11, 18, 19, 27});
    QTest::newRow("KBK") << "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1" << 0 << linien;
  }
  void symmetrischeMaske() {
    QFETCH(QString, fen);
    QFETCH(int, koenig);
    QFETCH(QString, koenigsbereich);
    Oberflaeche* o = tbModus(fen);
    const TBAnalyse& p = test::tbAnalyse(o);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    for (int k = 0; k < 3; ++k) {
      const int figur = p.tTBSuchmaske[TBMaske::Figur + k];
      const QString erwartet = k == koenig ? koenigsbereich
                               : std::abs(figur) == 1
                                   ? QString(8, '0') + QString(48, '1') + QString(8, '0')
                                   : QString(64, '1');
      QCOMPARE(bereich(p.tTBSuchmaske, k), erwartet);
    }
    QCOMPARE(p.tTBSuchmaske[TBMaske::Gewaehlt], koenig);
  }

  // The distance boxes: the leading digits, cut down, within 0..32767; on
  // leaving the box it shows the number kept.
  void distanzFelder_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<int>("wert");
    QTest::newRow("12a") << "12a" << 12;
    QTest::newRow("-5") << "-5" << 0;
    QTest::newRow("40000") << "40000" << 32767;
    QTest::newRow("Bruch") << " 3.9 " << 3;
    QTest::newRow("leer") << "" << 0;
    QTest::newRow("Buchstaben") << "abc" << 0;
  }
  void distanzFelder() {
    QFETCH(QString, eingabe);
    QFETCH(int, wert);
    Oberflaeche* o = tbModus(kKQK);
    o->show();
    QVERIFY(QTest::qWaitForWindowExposed(o));
    const TBAnalyse& p = test::tbAnalyse(o);
    for (auto [name, index] : {std::pair{"TBATextMattMin", TBMaske::DistanzMin},
                               std::pair{"TBATextMattMax", TBMaske::DistanzMax}}) {
      auto* feld = teil<QLineEdit>(o, name);
      feld->setFocus();
      feld->selectAll();
      QTest::keyClick(feld, Qt::Key_Backspace);
      QTest::keyClicks(feld, eingabe);
      QCOMPARE(p.tTBSuchmaske[index], wert);
      teil(o, "FrameBrett")->setFocus();
      QCOMPARE(feld->text(), QString::number(wert));
      QCOMPARE(p.tTBSuchmaske[index], wert);
    }
  }

  // Focusing a distance box turns "White wins" into "White wins in" and
  // "Black wins" into "Black wins in"; other criteria stay.
  void kriteriumBeimFokus_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("nachher");
    QTest::newRow("Weiß gewinnt") << "TBARadioKritWGew" << 1 << 4;
    QTest::newRow("Schwarz gewinnt") << "TBARadioKritSGew" << 2 << 5;
    QTest::newRow("Remis") << "TBARadioKritRemis" << 3 << 3;
    QTest::newRow("Zugzwang") << "TBARadioKritZugzwangV" << 9 << 9;
  }
  void kriteriumBeimFokus() {
    QFETCH(QString, knopf);
    QFETCH(int, vorher);
    QFETCH(int, nachher);
    Oberflaeche* o = tbModus(kKQK);
    o->show();
    QVERIFY(QTest::qWaitForWindowExposed(o));
    klick(o, qPrintable(knopf));
    const TBAnalyse& p = test::tbAnalyse(o);
    QCOMPARE(p.iTBAnaKriterium, vorher);
    teil(o, "TBATextMattMax")->setFocus();
    QCOMPARE(p.iTBAnaKriterium, nachher);
    o->BrettAktualisieren(-1);
    QVERIFY(o->findChild<QRadioButton*>(nachher == 4   ? QStringLiteral("TBARadioKritWMatt")
                                        : nachher == 5 ? QStringLiteral("TBARadioKritSMatt")
                                                       : knopf)
                ->isChecked());
    // The side options set the side to move.
    klick(o, "TBARadioZugU");
    QCOMPARE(p.tTBSuchmaske[TBMaske::AmZug], 2);
  }

  // A slot without a square: the start is refused naming the piece's
  // square, that slot is selected, nothing reaches the engine.
  void startVerweigert() {
    Oberflaeche* o = tbModus(kKQKR);
    const TBAnalyse& p = test::tbAnalyse(o);
    const auto historie = p.tTBMaskenHist;
    // The rook's only square switched off, then the queen selected.
    feldKlick(o, 9, Qt::RightButton);
    feldKlick(o, 9);
    feldKlick(o, 3, Qt::RightButton);
    QCOMPARE(p.tTBSuchmaske[TBMaske::Gewaehlt], 0);
    klick(o, "ButtonTBASuche");
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text,
             QStringLiteral("Der Spielstein auf Feld b2 hat keinen Brettbereich."));
    QCOMPARE(ui_->boxen[0].stil, MsgStil::Exclamation);
    QCOMPARE(ui_->boxen[0].titel, Sprache::FehlerTitel);
    QCOMPARE(p.tTBSuchmaske[TBMaske::Gewaehlt], 2);
    QCOMPARE(o->bTBAnaLaeuft, Falsch);
    QVERIFY(p.tTBMaskenHist == historie);
  }

  // ------------------------------------------------------- the analysis

  // King and queen against king and rook, White to move, the White king in
  // its triangle and the others everywhere, mates in 30 to 35: started by
  // clicks, run through the timer to its end. The count equals that of the
  // library's own run of the same setup record, and the first result is a
  // mate in that window by the table.
  void kqkrAnalyse() {
    Oberflaeche* o = tbModus(kKQKR);
    TBAnalyse& p = test::tbAnalyse(o);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    klick(o, "TBARadioZugW");
    klick(o, "TBARadioKritWMatt");
    eintippen(o, "TBATextMattMin", "30");
    eintippen(o, "TBATextMattMax", "35");
    klick(o, "ButtonTBASuche");
    QCOMPARE(o->bTBAnaLaeuft, Wahr);
    QVERIFY(!o->findChild<QMenu*>("MenüPartie")->menuAction()->isEnabled());
    QCOMPARE(farbe::KnopfFarbe(*teil(o, "ButtonTBASuche")), 0xFFu);
    QCOMPARE(teil<QPushButton>(o, "ButtonTBASuche")->text(), Sprache::TxtSucheStoppen);
    QVERIFY(test::sichtbar(o, "ProgressTBASuche"));
    // While it runs the results, the masks and the mode stay as they are.
    for (const char* k :
         {"ButtonTBAStatistik", "ButtonTBASuchmasken", "ButtonTBAErgebnisverwaltung",
          "ButtonTBASpezielles", "ButtonTBAPosV", "ButtonBrettTB"})
      klick(o, k);
    QCOMPARE(ui_->beeps, 6);
    QCOMPARE(o->bTBModus, Wahr);
    warten(o);

    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgTBAnaFertig);
    QCOMPARE(teil<QPushButton>(o, "ButtonTBASuche")->text(), Sprache::TxtSucheStarten);
    QVERIFY(!test::sichtbar(o, "ProgressTBASuche"));
    QVERIFY(o->findChild<QMenu*>("MenüPartie")->menuAction()->isEnabled());
    const int n = p.iTBAnaErgAnzahl;
    QVERIFY2(n > 0, qPrintable(QString::number(n)));
    QCOMPARE(p.iTBAnaErgNr, 1);
    QCOMPARE(teil<QLabel>(o, "ObfLabelTBAPosNum")->text(),
             QStringLiteral("Position 1 von %1").arg(Sprache::ZahlText(n)));
    QVERIFY(!text(o).isEmpty());
    // Result 1 stands on the board and in the engine: four men, White to
    // move, mate in 30 to 35 by the table.
    int steine = 0;
    for (int f = 0; f < 64; ++f) steine += o->tStellungKopie[f] != 0;
    QCOMPARE(steine, 4);
    QCOMPARE(o->tStellungKopie[AmZug], 1);
    const int32_t wert = lib::DLL_TBProbe(0);
    QVERIFY2(wert >= 32767 - 35 && wert <= 32767 - 30, qPrintable(QString::number(wert)));
    // The mask around the shown position; the run's mask in the history.
    QCOMPARE(bereich(p.tTBSuchmaske, 1).count('1'), 1);
    const TBAnaSuchmaske benutzt = p.tTBMaskenHist[0];
    QCOMPARE(bereich(benutzt, 1), nurFelder({0, 1, 2, 3, 9, 10, 11, 18, 19, 27}));
    QCOMPARE(benutzt[TBMaske::DistanzMin], 30);
    QCOMPARE(benutzt[TBMaske::DistanzMax], 35);
    QCOMPARE(benutzt[TBMaske::AmZug], 1);
    QCOMPARE(p.iTBKriteriumHist[0], 4);
    const auto [treffer, untersucht] = zaehler();
    QCOMPARE(uint64_t(n), treffer);

    QCOMPARE(bibliothekLauf(benutzt, 4), int64_t{n});
    QCOMPARE(zaehler(), std::make_pair(treffer, untersucht));
    bild(o, "kqkr-de");
  }

  // Stopped at once (the question answered Yes), the run ends with the
  // positions of its first part: fewer than a whole run finds, the first
  // of them on the board, and the message that it was stopped.
  void gestoppt() {
    Oberflaeche* o = tbModus(kKQKR);
    TBAnalyse& p = test::tbAnalyse(o);
    // Every piece everywhere: a run the stop is sure to catch early.
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    feldKlick(o, 4, Qt::RightButton);
    markTyp(o, 0);
    klick(o, "TBARadioZugW");
    klick(o, "ButtonTBASuche");
    ui_->boxAntworten << MsgAntwort::Yes;
    klick(o, "ButtonTBASuche");
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgTBAnaStoppen);
    QCOMPARE(ui_->boxen[0].stil, MsgStil::YesNoCancel | MsgStil::Question);
    warten(o);
    QCOMPARE(ui_->boxen.size(), 2);
    QCOMPARE(ui_->boxen[1].text, Sprache::MsgTBAnaAbgebrochen);
    QCOMPARE(ui_->boxen[1].stil, MsgStil::Exclamation);
    const auto [teilTreffer, teilUntersucht] = zaehler();
    const int teilweise = p.iTBAnaErgAnzahl;
    QVERIFY(teilweise > 0);
    QCOMPARE(p.iTBAnaErgNr, 1);
    QCOMPARE(teil<QLabel>(o, "ObfLabelTBAPosNum")->text(),
             QStringLiteral("Position 1 von %1").arg(Sprache::ZahlText(teilweise)));
    QCOMPARE(uint64_t(teilweise), std::min<uint64_t>(teilTreffer, 262144));
    // A whole run of the same record examines more.
    bibliothekLauf(p.tTBMaskenHist[0], 10);
    QVERIFY2(zaehler().second > teilUntersucht,
             qPrintable(QStringLiteral("%1 %2").arg(zaehler().second).arg(teilUntersucht)));
  }

  // The special runs end with their files, whether the statistics open by
  // themselves or not; they store no result position, so none is shown,
  // and no window tells of results left out: their matches went into the
  // file.
  void spezialLaeufe_data() {
    QTest::addColumn<int>("kriterium");
    QTest::addColumn<bool>("statAuto");
    for (int k : {90, 91, 92, 97})
      for (bool s : {false, true})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(k).arg(s ? "an" : "aus"))) << k << s;
  }
  void spezialLaeufe() {
    QFETCH(int, kriterium);
    QFETCH(bool, statAuto);
    QTemporaryDir ordner;
    const QString tbx = ordner.filePath("kpk.tbx"), mtx = ordner.filePath("kpk.mtx");
    Oberflaeche* o = tbModus(
        kKPK, {{"EGTB/OptEGTBStatAuto", statAuto ? "1" : "0"}, {"RFEP/Opt_RFEP_FileMat", mtx}});
    TBAnalyse& p = test::tbAnalyse(o);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    klick(o, "TBARadioZugW");
    if (kriterium == 97) {
      QCOMPARE(lib::DLL_TBAnaRFEPMatrixInit(30, 200.0, 1.0, 0, 1, 0, 0, 50, 100), 0);
    } else {
      QCOMPARE(lib::DLL_TBAnaSpezDB_DatenbankVorbereiten(100000), 0);
      o->SpezDBDateiname = tbx;
    }
    p.DoTBAna(kriterium);
    QCOMPARE(o->bTBAnaLaeuft, Wahr);
    warten(o);
    const auto [treffer, untersucht] = zaehler();
    QVERIFY(treffer > 0);
    QCOMPARE(p.iTBAnaErgAnzahl, 0);
    QCOMPARE(p.iTBAnaErgNr, 0);
    // Its finds went elsewhere: no word of results kept.
    QVERIFY(!test::sichtbar(o, "ObfLabelTBAGespeichert"));
    QStringList gezeigt;
    for (const auto& b : ui_->boxen) gezeigt << b.text;
    if (kriterium == 97) {
      QCOMPARE(gezeigt, QStringList{Sprache::MsgMatrixOk});
      QFile datei(mtx);
      QVERIFY(datei.open(QIODevice::ReadOnly));
      QVERIFY(datei.readLine().startsWith("Competence 200"));
    } else {
      QCOMPARE(gezeigt, statAuto ? QStringList{} : QStringList{Sprache::MsgTBAnaFertig});
      QFile datei(tbx);
      QVERIFY(datei.open(QIODevice::ReadOnly));
      const QByteArray kopf = datei.read(12);
      QCOMPARE(kopf.size(), 12);
      const uint32_t n = uint8_t(kopf[8]) | uint8_t(kopf[9]) << 8 | uint8_t(kopf[10]) << 16 |
                         uint32_t(uint8_t(kopf[11])) << 24;
      QVERIFY(n > 0);
      QCOMPARE(datei.size(), qint64{12 + 16 * qint64(n)});
    }
    // The statistics window, still to come, would beep: it never opens.
    QCOMPARE(ui_->beeps, 0);
    p.ButtonTBAStatistik_Click();
    TBAnaStat* statistik = TBAnaStat::instanz();
    QVERIFY(statistik);
    QCOMPARE(teil<QLineEdit>(statistik, "TBATextPosGef")->text(), QString::number(treffer));
    QCOMPARE(teil<QLabel>(statistik, "TBALabelGespeichert")->text(), QString());
    ui_->dialogAntworten << std::nullopt;
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    TBAnaSave* speichern = TBAnaSave::instanz();
    QVERIFY(speichern);
    QCOMPARE(teil<QLabel>(speichern, "TBSaveLabelGespeichert")->text(), QString());
  }

  // A special database that cannot be written is kept: the user is told
  // and names another file, which takes it; cancelling there gives up.
  void spezialDateiFehler() {
    QTemporaryDir ordner;
    const QString ersatz = ordner.filePath("ersatz.tbx");
    Oberflaeche* o = tbModus(kKPK, {{"EGTB/OptEGTBStatAuto", "0"}});
    TBAnalyse& p = test::tbAnalyse(o);
    QCOMPARE(lib::DLL_TBAnaSpezDB_DatenbankVorbereiten(1000), 0);
    o->SpezDBDateiname = ordner.filePath("fehlt/kqk.tbx");
    ui_->dialogAntworten << ordner.filePath("fehlt2/x.tbx") << ersatz;
    p.DoTBAna(91);
    warten(o);
    QStringList gezeigt;
    for (const auto& b : ui_->boxen) gezeigt << b.text;
    QCOMPARE(gezeigt,
             (QStringList{Sprache::MsgFehlerDateiOeffnenErstellen,
                          Sprache::MsgFehlerDateiOeffnenErstellen, Sprache::MsgTBAnaFertig}));
    QCOMPARE(ui_->dialoge.size(), 2);
    QCOMPARE(ui_->dialoge[0].anfrage.titel, Sprache::TitelSpezDBZiel);
    QVERIFY(QFile::exists(ersatz));
    QCOMPARE(o->SpezDBDateiname, ersatz);
    QVERIFY(Oberflaeche::instanz());
  }

  // A start the engine refuses leaves the window as it was, with the
  // message; the timer then has nothing to finish.
  void startScheitert() {
    Oberflaeche* o = standinTBModus();
    QVERIFY(o);
    QVERIFY(o->bTBModus != Falsch);
    TBAnalyse& p = test::tbAnalyse(o);
    const auto historie = p.tTBMaskenHist;
    test::Standin_Antwort("DLL_TBAnaStart", -1);
    klick(o, "ButtonTBASuche");
    QCOMPARE(o->bTBAnaLaeuft, Falsch);
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgFehlerTBAnaStart);
    QCOMPARE(ui_->boxen[0].stil, MsgStil::Critical);
    QVERIFY(p.tTBMaskenHist == historie);
    QVERIFY(o->findChild<QMenu*>("MenüPartie")->menuAction()->isEnabled());
    QCOMPARE(teil<QPushButton>(o, "ButtonTBASuche")->text(), Sprache::TxtSucheStarten);
    QCOMPARE(test::aufrufeVon("DLL_TBAnaSetPos"), QStringList{"DLL_TBAnaSetPos(10,1)"});
  }

  // While a run goes on, the progress text counts the failed probes so far
  // (none: no line for them), read in one call with the probes.
  void fortschrittMitFehlzugriffen() {
    Oberflaeche* o = standinTBModus();
    QVERIFY(o);
    TBAnalyse& p = test::tbAnalyse(o);
    test::Standin_Antwort("DLL_TBAnaStart", 0);
    // Three ticks: the answers are taken in turn.
    for (int status : {1, 1, 0}) test::Standin_Antwort("DLL_TBAnaStatus", status);
    klick(o, "ButtonTBASuche");
    QVERIFY(o->bTBAnaLaeuft != Falsch);
    auto* text = teil<TextBox>(o, "TextEngine");
    for (int promille : {300, 500}) test::Standin_Antwort("DLL_TBAnaFortschritt", promille);
    for (int anzahl : {0, 7}) test::Standin_Antwort("DLL_TBAnaFehlzugriffe.Anzahl", anzahl);
    for (int anzahl : {3, 9}) test::Standin_Antwort64("DLL_TBAnaZwischenergebnis.Geprueft", anzahl);
    p.AnalyseTick();
    QVERIFY(!text->text().contains(Sprache::TxtFehlzugriffeBisher));
    p.AnalyseTick();
    QVERIFY2(text->text().contains(Sprache::TxtEGTBZugriffe + QStringLiteral("9\r\n") +
                                   Sprache::TxtFehlzugriffeBisher + QStringLiteral("7\r\n")),
             qPrintable(text->text()));
    QCOMPARE(test::aufrufeVon("DLL_TBAnaZwischenstand").size(), 2);
    QCOMPARE(test::aufrufeVon("DLL_TBAnaFehlzugriffe"), QStringList());
    p.AnalyseTick();
    QCOMPARE(o->bTBAnaLaeuft, Falsch);
  }

  // A run whose read of kqkr's White-to-move file failed, with the
  // Black-to-move file missing, names the faulty table as the reason, not
  // the missing side; the same failure on the missing side names that.
  void fehlzugriffNachSeite() {
    Oberflaeche* o = standinTBModus();
    QVERIFY(o);
    TBAnalyse& p = test::tbAnalyse(o);
    test::Standin_Antwort("DLL_TBTabellenZustand", 0);
    test::Standin_Antwort("DLL_TBTabellenSeiten", 1);
    test::Standin_TextSetzen("DLL_TBAnaFehlzugriffe", "kqkr");
    test::Standin_Antwort("DLL_TBAnaFehlzugriffe.Anzahl", 7);
    test::Standin_Antwort("DLL_TBAnaErgebnis", kFehlzugriffe);
    test::Standin_Antwort("DLL_TBAnaStart", 0);
    test::Standin_Antwort("DLL_TBAnaStatus", 0);
    // One run each, the answers taken in turn.
    for (int seite : {0, 1}) test::Standin_Antwort("DLL_TBAnaFehlzugriffSeite", seite);
    for (const QString& grund : {Sprache::TxtTBGrundFehlerhaft, Sprache::TxtTBGrundKeineSeite}) {
      ui_->boxen.clear();
      klick(o, "ButtonTBASuche");
      QVERIFY(o->bTBAnaLaeuft != Falsch);
      p.AnalyseTick();
      QCOMPARE(o->bTBAnaLaeuft, Falsch);
      QCOMPARE(ui_->boxen.size(), 1);
      QCOMPARE(ui_->boxen[0].text,
               Sprache::MsgFehlerTBAnaZugriffe.arg(Sprache::ZahlText(int64_t{7}),
                                                   QStringLiteral("kqkr"), grund));
    }
  }

  // A run whose probes gave up waiting for a table that kept changing
  // (both of its files there, nothing refused) names that as the reason,
  // not a faulty table, beside its count; a run stopped while its probes
  // waited is a stopped run, without failed accesses. Both languages.
  void wartenAufTabelle_data() {
    QTest::addColumn<bool>("englisch");
    QTest::addColumn<bool>("gestoppt");
    QTest::addColumn<QString>("grund");  // the reason as the user reads it
    const QString de = QString::fromUtf8("Tabelle änderte sich und antwortete nicht rechtzeitig");
    const QString en = QStringLiteral("table was changing and gave no answer in time");
    QTest::newRow("de, Frist") << false << false << de;
    QTest::newRow("en, Frist") << true << false << en;
    QTest::newRow("de, Stopp") << false << true << de;
    QTest::newRow("en, Stopp") << true << true << en;
  }
  void wartenAufTabelle() {
    QFETCH(bool, englisch);
    QFETCH(bool, gestoppt);
    QFETCH(QString, grund);
    Oberflaeche* o = standinTBModus();
    QVERIFY(o);
    if (englisch) test::menue(o, "MenüExtrasSpracheEn");
    TBAnalyse& p = test::tbAnalyse(o);
    test::Standin_Antwort("DLL_TBTabellenZustand", 0);
    test::Standin_Antwort("DLL_TBTabellenSeiten", 3);
    test::Standin_Antwort("DLL_TBAnaFehlzugriffSeite", gestoppt ? -1 : 0);
    test::Standin_Antwort("DLL_TBAnaFehlzugriffArt", gestoppt ? -1 : kAbgelaufen);
    test::Standin_TextSetzen("DLL_TBAnaFehlzugriffe", gestoppt ? "" : "kqkr");
    test::Standin_Antwort("DLL_TBAnaFehlzugriffe.Anzahl", gestoppt ? 0 : 180580);
    test::Standin_Antwort64("DLL_TBAnaZwischenergebnis.Geprueft", 420000);
    test::Standin_Antwort("DLL_TBAnaErgebnis", gestoppt ? -4 : kFehlzugriffe);
    test::Standin_Antwort("DLL_TBAnaVollstaendigkeit", gestoppt ? 1 : 2);
    test::Standin_Antwort("DLL_TBAnaVollstaendigkeit.Promille", 437);
    test::Standin_Antwort("DLL_TBAnaStart", 0);
    test::Standin_Antwort("DLL_TBAnaStatus", 0);
    klick(o, "ButtonTBASuche");
    QVERIFY(o->bTBAnaLaeuft != Falsch);
    p.AnalyseTick();
    QCOMPARE(o->bTBAnaLaeuft, Falsch);
    QCOMPARE(ui_->boxen.size(), 1);
    const QString box = ui_->boxen[0].text,
                  marke = teil<QLabel>(o, "ObfLabelTBAGespeichert")->text();
    if (gestoppt) {
      QCOMPARE(box, Sprache::MsgTBAnaAbgebrochen);
      QCOMPARE(marke, Sprache::TxtTBAnaGestoppt.arg(Sprache::ZahlText(int64_t{420000}),
                                                    Sprache::ZahlText(int64_t{437})));
      QVERIFY(!marke.contains(Sprache::ZahlText(int64_t{180580})));
    } else {
      QCOMPARE(box, Sprache::MsgFehlerTBAnaZugriffe.arg(Sprache::ZahlText(int64_t{180580}),
                                                        QStringLiteral("kqkr"), grund));
      QCOMPARE(marke, Sprache::TxtTBAnaUnvollstaendig.arg(Sprache::ZahlText(int64_t{180580}),
                                                          QStringLiteral("kqkr")));
    }
    QVERIFY(!box.contains(Sprache::TxtTBGrundFehlerhaft));
    QCOMPARE(Sprache::TxtTBGrundAbgelaufen, grund);
  }

  // One is one: a run with a single access without an answer, or stopped
  // after a single position, says so in the singular, in both languages.
  void einzahl_data() {
    QTest::addColumn<bool>("englisch");
    QTest::addColumn<bool>("gestoppt");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("marke");
    QTest::newRow("de, Fehlzugriff")
        << false << false
        << QStringLiteral(
               "Fehler! Bei der EGTB-Analyse blieb 1 Tabellenzugriff ohne Antwort, in "
               "der Tabelle kqk: Tabelle änderte sich und antwortete nicht rechtzeitig. "
               "Die gezeigten Zahlen umfassen nur die beantworteten Stellungen.")
        << QStringLiteral("Unvollständig: 1 EGTB-Zugriff fehlgeschlagen (Tabelle kqk)");
    QTest::newRow("en, failed access")
        << true << false
        << QStringLiteral(
               "Error! During the EGTB analysis, 1 tablebase access got no answer, in "
               "the table kqk: table was changing and gave no answer in time. The "
               "figures shown cover only the positions answered.")
        << QStringLiteral("Incomplete: 1 EGTB access failed (table kqk)");
    QTest::newRow("de, gestoppt") << false << true << QString()
                                  << QStringLiteral(
                                         "Abgebrochen nach 1 Position (Suchschleife 3 ‰)");
    QTest::newRow("en, stopped") << true << true << QString()
                                 << QStringLiteral("Stopped after 1 position (search loop 3 ‰)");
  }
  void einzahl() {
    QFETCH(bool, englisch);
    QFETCH(bool, gestoppt);
    QFETCH(QString, box);
    QFETCH(QString, marke);
    Oberflaeche* o = standinTBModus();
    QVERIFY(o);
    if (englisch) test::menue(o, "MenüExtrasSpracheEn");
    TBAnalyse& p = test::tbAnalyse(o);
    test::Standin_Antwort("DLL_TBAnaFehlzugriffArt", kAbgelaufen);
    test::Standin_TextSetzen("DLL_TBAnaFehlzugriffe", gestoppt ? "" : "kqk");
    test::Standin_Antwort("DLL_TBAnaFehlzugriffe.Anzahl", gestoppt ? 0 : 1);
    test::Standin_Antwort64("DLL_TBAnaZwischenergebnis.Geprueft", 1);
    test::Standin_Antwort("DLL_TBAnaErgebnis", gestoppt ? -4 : kFehlzugriffe);
    test::Standin_Antwort("DLL_TBAnaVollstaendigkeit", gestoppt ? 1 : 2);
    test::Standin_Antwort("DLL_TBAnaVollstaendigkeit.Promille", 3);
    test::Standin_Antwort("DLL_TBAnaStart", 0);
    test::Standin_Antwort("DLL_TBAnaStatus", 0);
    klick(o, "ButtonTBASuche");
    p.AnalyseTick();
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, gestoppt ? Sprache::MsgTBAnaAbgebrochen : box);
    QCOMPARE(teil<QLabel>(o, "ObfLabelTBAGespeichert")->text(), marke);
  }

  // A run that ends without a result to show leaves the mask as the user
  // set it, whatever ended it: the next start runs the same search.
  void maskeBleibtOhneErgebnis_data() {
    QTest::addColumn<int>("ergebnis");
    QTest::newRow("Fehlzugriffe") << kFehlzugriffe;
    QTest::newRow("gestoppt") << -4;
    QTest::newRow("nichts gefunden") << 0;
  }
  void maskeBleibtOhneErgebnis() {
    QFETCH(int, ergebnis);
    Oberflaeche* o = standinTBModus();
    QVERIFY(o);
    TBAnalyse& p = test::tbAnalyse(o);
    // The queen (slot 0, d1) on the whole d-file, Black to move only.
    for (int feld = 3; feld < 64; feld += 8) p.tTBSuchmaske[TBMaske::Bereich + feld] = 1;
    klick(o, "TBARadioZugS");
    const TBAnaSuchmaske gesetzt = p.tTBSuchmaske;
    test::Standin_TextSetzen("DLL_TBAnaFehlzugriffe", ergebnis == kFehlzugriffe ? "kqk" : "");
    test::Standin_Antwort("DLL_TBAnaFehlzugriffe.Anzahl", ergebnis == kFehlzugriffe ? 8 : 0);
    test::Standin_Antwort("DLL_TBAnaErgebnis", ergebnis);
    test::Standin_Antwort("DLL_TBAnaStart", 0);
    test::Standin_Antwort("DLL_TBAnaStatus", 0);
    klick(o, "ButtonTBASuche");
    QVERIFY(o->bTBAnaLaeuft != Falsch);
    p.AnalyseTick();
    QCOMPARE(o->bTBAnaLaeuft, Falsch);
    QVERIFY(p.tTBSuchmaske == gesetzt);
    QCOMPARE(bereich(p.tTBSuchmaske, 0), nurFelder({3, 11, 19, 27, 35, 43, 51, 59}));
    QCOMPARE(p.iTBFigurStartfeld[0], 3);
    QVERIFY(p.tTBMaskenHist[0] == gesetzt);
  }

  // The status line belongs to the run it names: after a kqk run with
  // failed accesses, a step through the game to a position of another
  // class shows none, a step back to the run's class shows it again; a
  // mode entered anew shows none, whatever class its position is.
  void statusGehoertZumLauf() {
    Oberflaeche* o = standinTBModus();
    QVERIFY(o);
    TBAnalyse& p = test::tbAnalyse(o);
    test::Standin_TextSetzen("DLL_TBAnaFehlzugriffe", "kqk");
    test::Standin_Antwort("DLL_TBAnaFehlzugriffe.Anzahl", 8);
    test::Standin_Antwort("DLL_TBAnaErgebnis", kFehlzugriffe);
    test::Standin_Antwort("DLL_TBAnaVollstaendigkeit", 2);
    test::Standin_Antwort("DLL_TBAnaStart", 0);
    test::Standin_Antwort("DLL_TBAnaStatus", 0);
    klick(o, "ButtonTBASuche");
    p.AnalyseTick();
    auto* marke = teil<QLabel>(o, "ObfLabelTBAGespeichert");
    const QString status =
        Sprache::TxtTBAnaUnvollstaendig.arg(Sprache::ZahlText(int64_t{8}), QStringLiteral("kqk"));
    QCOMPARE(marke->text(), status);
    QVERIFY(!marke->isHidden());

    GUIStellung kqk{}, kpk{};
    kqk[4] = 6, kqk[60] = -6, kqk[3] = 5, kqk[AmZug] = 1;
    kpk[4] = 6, kpk[60] = -6, kpk[12] = 1, kpk[AmZug] = 1;
    test::Standin_StellungSetzen(kpk.data());
    o->ButtonBrettVorwaerts_Click();
    QCOMPARE(o->tStellungKopie[12], 1);
    QVERIFY(marke->isHidden());
    test::Standin_StellungSetzen(kqk.data());
    o->ButtonBrettZurueck_Click();
    QVERIFY(!marke->isHidden());
    QCOMPARE(marke->text(), status);

    // The steps started a line of their own, which the stand-in ends.
    o->Timer1_Timer();
    QCOMPARE(o->bTBZugfolgeLaeuft, Falsch);
    for (GUIStellung stellung : {kpk, kqk}) {
      o->ButtonBrettTB_Click();
      QCOMPARE(o->bTBModus, Falsch);
      test::Standin_StellungSetzen(stellung.data());
      o->ButtonBrettTB_Click();
      QVERIFY(o->bTBModus != Falsch);
      QVERIFY(marke->isHidden());
    }
  }

  // A load the library refuses because a run holds the results says so;
  // a file it cannot read is named as such.
  void ladenBelegt() {
    Oberflaeche* o = standinTBModus();
    QVERIFY(o);
    QVERIFY(o->bTBModus != Falsch);
    TBAnalyse& p = test::tbAnalyse(o);
    const auto historie = p.tTBMaskenHist;
    ui_->dialogAntworten << QStringLiteral("/x/a.stt") << QStringLiteral("/x/a.stt");
    test::Standin_Antwort("DLL_TBAnaLaden", -4);
    test::Standin_Antwort("DLL_TBAnaLaden", -2);
    o->findChild<QAction*>("MenüPopUpErgebnisverwaltungLaden")->trigger();
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgSTTBelegt);
    o->findChild<QAction*>("MenüPopUpErgebnisverwaltungLaden")->trigger();
    // (The stand-in cannot say what is wrong with the file.)
    QVERIFY(ui_->boxen.size() >= 2);
    QCOMPARE(ui_->boxen.last().text, Sprache::MsgFehlerSTTOeffnen);
    QVERIFY(p.tTBMaskenHist == historie);
  }

  // -------------------------------------------- histories and results

  // Two starts in a row: the older mask moves to slot 1. The pop-up brings
  // either back with its position and criterion; the reset starts afresh.
  void historie() {
    Oberflaeche* o = tbModus(kKQK);
    TBAnalyse& p = test::tbAnalyse(o);
    klick(o, "TBARadioZugW");
    klick(o, "ButtonTBASuche");
    warten(o);
    const TBAnaSuchmaske erste = p.tTBMaskenHist[0];
    const GUIStellung ersteStellung = p.tTBStellungHist[0];
    feldKlick(o, 3, Qt::RightButton);
    feldKlick(o, 11);
    klick(o, "TBARadioKritRemis");
    klick(o, "TBARadioZugS");
    klick(o, "ButtonTBASuche");
    warten(o);
    QVERIFY(p.tTBMaskenHist[1] == erste);
    QCOMPARE(p.iTBKriteriumHist[1], 10);
    QCOMPARE(p.iTBKriteriumHist[0], 3);
    QCOMPARE(bereich(p.tTBMaskenHist[0], 0), nurFelder({3, 11}));
    QCOMPARE(p.tTBMaskenHist[0][TBMaske::AmZug], 0);

    o->findChild<QAction*>("MenüPopUpSuchmaskenVorletzte")->trigger();
    QVERIFY(p.tTBSuchmaske == erste);
    QVERIFY(o->tStellungKopie == ersteStellung);
    QCOMPARE(p.iTBAnaKriterium, 10);
    QCOMPARE(p.iTBAnaErgNr, 0);
    o->findChild<QAction*>("MenüPopUpSuchmaskenLetzte")->trigger();
    QCOMPARE(bereich(p.tTBSuchmaske, 0), nurFelder({3, 11}));
    QCOMPARE(p.iTBAnaKriterium, 3);
    QVERIFY(teil<QRadioButton>(o, "TBARadioKritRemis")->isChecked());
    o->findChild<QAction*>("MenüPopUpSuchmaskenZurücksetzen")->trigger();
    QCOMPARE(bereich(p.tTBSuchmaske, 0), nurFelder({3}));
    QCOMPARE(p.iTBAnaKriterium, 10);
  }

  // Paging through the results of a run with more than a thousand of them:
  // the buttons and Page Up / Page Down with their modifiers, clamped to
  // the results; a position handed over by another window comes first.
  void ergebnisseBlaettern() {
    Oberflaeche* o = tbModus(kKQK);
    TBAnalyse& p = test::tbAnalyse(o);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    klick(o, "TBARadioZugW");
    klick(o, "ButtonTBASuche");
    warten(o);
    const int n = p.iTBAnaErgAnzahl;
    QVERIFY2(n > 1200, qPrintable(QString::number(n)));
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                                shift = Qt::ShiftModifier;
    struct Zeile {
      int von;
      const char* knopf;  // or a key
      Qt::Key taste;
      Qt::KeyboardModifiers mods;
      int nach;  // -2: a beep, -3: unchanged
    };
    const Zeile zeilen[] = {
        {5, nullptr, Qt::Key_PageDown, {}, 6},
        {5, nullptr, Qt::Key_PageUp, {}, 4},
        {5, nullptr, Qt::Key_PageDown, ctrl, 15},
        {15, nullptr, Qt::Key_PageUp, ctrl, 5},
        {5, nullptr, Qt::Key_PageDown, alt, 105},
        {5, nullptr, Qt::Key_PageDown, ctrl | alt, 1005},
        {n - 5, nullptr, Qt::Key_PageDown, ctrl | alt, n},
        {500, nullptr, Qt::Key_PageUp, ctrl | alt, 1},
        {1, nullptr, Qt::Key_PageUp, {}, 1},
        {n, nullptr, Qt::Key_PageDown, {}, n},
        {9, nullptr, Qt::Key_PageUp, shift, 1},
        {9, nullptr, Qt::Key_PageDown, shift | ctrl, 1},
        {-1, nullptr, Qt::Key_PageDown, {}, 1},
        {-1, "ButtonTBAPosR", {}, {}, 1},
        {-1, "ButtonTBAPosV", {}, {}, 1},
        {7, "ButtonTBAPosR", {}, {}, 6},
        {7, "ButtonTBAPosV", {}, {}, 8},
        {1, "ButtonTBAPosR", {}, {}, 1},
        {n, "ButtonTBAPosV", {}, {}, n},
    };
    for (const Zeile& z : zeilen) {
      const QString fall = QStringLiteral("%1 %2 %3 %4")
                               .arg(z.von)
                               .arg(z.knopf ? z.knopf : "Taste")
                               .arg(int(z.taste))
                               .arg(int(z.mods));
      if (z.von == -1) {
        GUIStellungAustausch = o->tStellungKopie;
        p.SetPosExt(QStringLiteral("Matt in 3"));
        QCOMPARE(p.iTBAnaErgNr, -1);
        QCOMPARE(text(o), QStringLiteral("Matt in 3"));
      } else {
        p.ZeigeTBResPos(z.von);
      }
      if (z.knopf) {
        klick(o, z.knopf);
      } else {
        o->setFocus();
        QTest::keyClick(o, z.taste, z.mods);
      }
      QVERIFY2(p.iTBAnaErgNr == z.nach,
               qPrintable(fall + QStringLiteral(" -> %1").arg(p.iTBAnaErgNr)));
    }
    // The number asked for: shown when it is one of the results, a beep
    // for none, nothing for one beyond.
    p.ZeigeTBResPos(3);
    ui_->eingabeAntworten << QStringLiteral(" 12x") << QStringLiteral("abc")
                          << QString::number(n + 1) << std::nullopt;
    klick(o, "ButtonTBAPosG");
    QCOMPARE(p.iTBAnaErgNr, 12);
    QCOMPARE(ui_->eingaben.last().prompt, Sprache::TxtPositionNr);
    const int beeps = ui_->beeps;
    klick(o, "ButtonTBAPosG");
    QCOMPARE(ui_->beeps, beeps + 1);
    klick(o, "ButtonTBAPosG");
    QCOMPARE(p.iTBAnaErgNr, 12);
    klick(o, "ButtonTBAPosG");
    QCOMPARE(ui_->beeps, beeps + 2);
    // Each result on the board is the one the library stores under its
    // number.
    p.ZeigeTBResPos(n);
    GUIStellung erwartet{};
    int32_t wert = 0;
    EngineComm::DLL_TBAnaGetPos(erwartet.data(), n, &wert);
    QVERIFY(o->tStellungKopie == erwartet);
  }

  // A saved result file comes back: the run's mask and criterion (in the
  // history, as after a start), its results and its first position. A
  // file that cannot be read changes nothing.
  void ergebnisDatei() {
    QTemporaryDir ordner;
    const QString stt = ordner.filePath("kqk.stt");
    Oberflaeche* o = tbModus(kKQK, {{"EGTB/OptEGTBStatAuto", "0"}});
    TBAnalyse& p = test::tbAnalyse(o);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    klick(o, "TBARadioZugW");
    klick(o, "TBARadioKritWMatt");
    eintippen(o, "TBATextMattMin", "8");
    klick(o, "ButtonTBASuche");
    warten(o);
    const TBAnaSuchmaske maske = p.tTBMaskenHist[0];
    const int n = p.iTBAnaErgAnzahl;
    QVERIFY(n > 0);
    const GUIStellung erste = o->tStellungKopie;
    QCOMPARE(lib::DLL_TBAnaSpeichern(ordner.filePath("kqk.epd"), stt, n), 0);

    // Another run (the position alone) replaces the results; then the file.
    o->findChild<QAction*>("MenüPopUpSuchmaskenZurücksetzen")->trigger();
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(p.iTBAnaErgAnzahl, 1);
    ui_->boxen.clear();
    // Cancelled, and a file that is too short: nothing changes.
    QFile kurz(ordner.filePath("kurz.stt"));
    QVERIFY(kurz.open(QIODevice::WriteOnly));
    kurz.write(QByteArray(100, '\0'));
    kurz.close();
    const TBAnaSuchmaske davor = p.tTBSuchmaske;
    const auto historie = p.tTBMaskenHist;
    ui_->dialogAntworten << std::nullopt << kurz.fileName() << stt;
    o->findChild<QAction*>("MenüPopUpErgebnisverwaltungLaden")->trigger();
    QVERIFY(ui_->boxen.isEmpty());
    o->findChild<QAction*>("MenüPopUpErgebnisverwaltungLaden")->trigger();
    QCOMPARE(ui_->boxen.size(), 1);
    // The message says what is wrong with the file.
    QCOMPARE(ui_->boxen[0].text,
             Sprache::MsgSTTUngueltig.arg(QDir::toNativeSeparators(kurz.fileName()),
                                          Sprache::TxtSTTZuKurz.arg(100)));
    QCOMPARE(ui_->boxen[0].stil, MsgStil::Critical);
    QVERIFY(p.tTBSuchmaske == davor && p.tTBMaskenHist == historie);
    QCOMPARE(p.iTBAnaErgAnzahl, 1);
    QCOMPARE(ui_->dialoge[0].anfrage.titel, Sprache::TitelSTTOeffnen);
    QCOMPARE(ui_->dialoge[0].anfrage.filter, Sprache::FilterSTTLaden);

    o->findChild<QAction*>("MenüPopUpErgebnisverwaltungLaden")->trigger();
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(p.iTBAnaErgAnzahl, n);
    QCOMPARE(p.iTBAnaErgNr, 1);
    QVERIFY(o->tStellungKopie == erste);
    QCOMPARE(p.iTBKriteriumHist[0], 4);
    QVERIFY(p.tTBMaskenHist[0] == maske);
    o->findChild<QAction*>("MenüPopUpSuchmaskenLetzte")->trigger();
    QVERIFY(p.tTBSuchmaske == maske);
    QCOMPARE(p.iTBAnaKriterium, 4);
  }

  // ----------------------------------------------------- the hand-overs

  // The mask goes to the other windows through the exchange record and
  // comes back from them; DoTBAna outside the mode only tells the user.
  void uebergaben() {
    Oberflaeche* o = starten();
    stellen(o, kKQK);
    test::tbAnalyse(o).DoTBAna(90);
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgNichtTBModus2);
    o->ButtonBrettTB_Click();
    TBAnalyse& p = test::tbAnalyse(o);
    // The special-mask window opens over the mask.
    o->setFocus();
    QTest::keyClick(o, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(TBAnaSuchmaskeAustausch == p.tTBSuchmaske);
    // And hands one back, the board kept.
    TBAnaSuchmaskeAustausch[TBMaske::ZugDetail + 2] = 0;
    TBAnaSuchmaskeAustausch[TBMaske::Bereich + 2 * 64 + 63] = 1;
    const GUIStellung brett = o->tStellungKopie;
    p.VarMaskExt();
    QVERIFY(p.tTBSuchmaske == TBAnaSuchmaskeAustausch);
    QVERIFY(o->tStellungKopie == brett);
    QCOMPARE(farbe::KnopfFarbe(*teil(o, "ButtonTBASpezielles")), 0xFFu);
    // The statistics window's mask comes back with the last run's position.
    GUIStellung anders = brett;
    anders[3] = 0, anders[27] = 5;
    GUIStellungAustausch = anders;
    p.SetPosExt(QStringLiteral("x"));
    QCOMPARE(o->tStellungKopie[27], 5);
    TBAnaSuchmaskeAustausch = p.tTBMaskenHist[0];
    p.SetMaskExt();
    QVERIFY(o->tStellungKopie == p.tTBStellungHist[0]);
    QVERIFY(p.tTBSuchmaske == p.tTBMaskenHist[0]);
    QCOMPARE(p.iTBAnaErgNr, 0);
  }

  // The fold button: the panel shrinks to the button and the notation
  // moves up to it, and back.
  void falten() {
    Oberflaeche* o = tbModus(kKQK);
    klick(o, "ButtonTBAVerbergen");
    QCOMPARE(platz::lage(teil(o, "FrameTBAnalyse")).size(), QSizeF(360, 360));
    QCOMPARE(platz::lage(teil(o, "FrameNotation")).left(), 120.0 + 6975 + 120 + 360);
    QCOMPARE(platz::lage(teil(o, "ButtonTBAVerbergen")).left(), 0.0);
    klick(o, "ButtonTBAVerbergen");
    QCOMPARE(platz::lage(teil(o, "FrameTBAnalyse")).size(), QSizeF(4095, 6975));
    QCOMPARE(platz::lage(teil(o, "FrameNotation")).left(), 7200.0 + 4095 + 120);
    QCOMPARE(platz::lage(teil(o, "ButtonTBAVerbergen")).left(), 3690.0);
  }

  // ---------------------------------------------------------- pictures

  // The panel in both languages: the marks of every slot in its colour
  // (six men, each slot selected in turn with a range), a run under way
  // with its progress bar, a result on the board.
  void bilder_data() {
    QTest::addColumn<bool>("englisch");
    QTest::newRow("de") << false;
    QTest::newRow("en") << true;
  }
  void bilder() {
    QFETCH(bool, englisch);
    Oberflaeche* o = tbModus("4k3/8/8/8/8/2p1n3/1r6/3QK3 w - - 0 1");
    if (englisch) test::menue(o, "MenüExtrasSpracheEn");
    o->resize(1100, o->height());
    o->show();
    QVERIFY(QTest::qWaitForWindowExposed(o));
    const QString sprache = englisch ? "en" : "de";
    TBAnalyse& p = test::tbAnalyse(o);
    // Each slot gets a range of its own: a rank, a file, diagonals, black
    // squares.
    const int muster[6] = {-5, -6, -7, -8, -2, -5};
    for (int k = 0; k < 6; ++k) {
      const int start = p.iTBFigurStartfeld[k];
      feldKlick(o, start, Qt::RightButton);
      const int typ = muster[k];
      markTyp(o, -typ - 1);
      if (typ != -2) feldKlick(o, k == 5 ? 40 : 27);
      QCOMPARE(p.tTBSuchmaske[TBMaske::Gewaehlt], k);
      bild(o, QStringLiteral("slot%1-%2").arg(k + 1).arg(sprache));
    }
    // A run under way shows its progress.
    o->ButtonBrettTB_Click();
    stellen(o, kKQKR);
    o->ButtonBrettTB_Click();
    QVERIFY(o->bTBModus != Falsch);
    // Every piece everywhere, both sides to move, the long wins of White:
    // a run long enough to be seen under way.
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    feldKlick(o, 4, Qt::RightButton);
    markTyp(o, 0);
    QCOMPARE(bereich(p.tTBSuchmaske, 1), QString(64, '1'));
    klick(o, "TBARadioZugU");
    klick(o, "TBARadioKritWMatt");
    eintippen(o, "TBATextMattMin", "25");
    klick(o, "ButtonTBASuche");
    QVERIFY(test::sichtbar(o, "ProgressTBASuche"));
    QTRY_VERIFY_WITH_TIMEOUT(
        text(o).contains(Sprache::TxtGefundeneStellungen) || o->bTBAnaLaeuft == Falsch, 20000);
    bild(o, "lauf-" + sprache);
    warten(o);
    bild(o, "ergebnis-" + sprache);
  }

 private:
  Oberflaeche* starten(test::Werte werte = {}) { return test::echtTbStarten(werte); }

  // A position on the board as the engine's current one.
  static void stellen(Oberflaeche* o, const QString& fen) { test::stellen(o, fen); }

  Oberflaeche* tbModus(const QString& fen, test::Werte werte = {}) {
    return test::tbModusAuf(starten(werte), fen);
  }

  // The stand-in with K+Q against K on the board, in tablebase mode; null
  // when the program does not start.
  static Oberflaeche* standinTBModus() {
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten();
    if (!o) return nullptr;
    GUIStellung wenige{};
    wenige[4] = 6, wenige[60] = -6, wenige[3] = 5, wenige[AmZug] = 1;
    test::Standin_StellungSetzen(wenige.data());
    o->ButtonBrettTB_Click();
    return o;
  }

  // A move typed into the move field.
  static void zug(Oberflaeche* o, const char* text) {
    teil<QLineEdit>(o, "TextZugEingabe")->setText(QString::fromUtf8(text));
    klick(o, "ButtonZugEingabe");
  }

  static void eintippen(Oberflaeche* o, const char* feld, const QString& text) {
    auto* f = teil<QLineEdit>(o, feld);
    f->selectAll();
    QTest::keyClicks(f, text);
  }

  // Until the window's timer has seen the run's end.
  static void warten(Oberflaeche* o) { QTRY_VERIFY_WITH_TIMEOUT(o->bTBAnaLaeuft == Falsch, 60000); }

  static void bild(Oberflaeche* o, const QString& name) {
    QCoreApplication::processEvents();
    QVERIFY2(o->grab().save(ausgabe(name)), qPrintable(name));
  }

  std::unique_ptr<test::RecordingUi> ui_;
};

GALDRIK_GUI_TEST_MAIN(TBAnalyseTest)
#include "tbanalyse_test.moc"
