// The analysis windows around tablebase mode, on the real library and the
// generated DTM tables: the windows that work on the mode go when it is
// left, and the game stays; a save without results writes nothing and
// says so; the statistics window edits the mask of the last search; a run
// without a match shows no longest mate; a run that finds more than the
// results hold says how many it kept, in the panel, the statistics and
// the save window, and its file carries both counts; a loaded run's mask
// goes back on its own pieces; the stop question closes with its run; the
// save window writes what it shows and refuses what it cannot take; the
// panel's keys reach it from the distance boxes. Pictures of the panel
// after the kqkr run, after a loaded run's "Zurück", and of the statistics
// window after "Zurück" in both languages.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstring>

#include "echttb.h"
#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/panels/brettansicht.h"
#include "shell/fensteraufrufe.h"
#include "shell/sprache.h"
#include "shell/tbaustausch.h"
#include "shell/uiservice.h"
#include "tbwindows/tbanadiagramm.h"
#include "tbwindows/tbanalyse.h"
#include "tbwindows/tbanasave.h"
#include "tbwindows/tbanaspez.h"
#include "tbwindows/tbanastat.h"

using namespace galdrik;

namespace {

namespace lib {
inline EngineComm::Export<int32_t(const char*, const char*, int32_t)> DLL_TBAnaSpeichern{
    "DLL_TBAnaSpeichern", -1};
}  // namespace lib

constexpr const char* kKQK = "4k3/8/8/8/8/8/8/3QK3 w - - 0 1";
// Queen d1, king e1, rook b2, king e8: the queen is slot 0.
constexpr const char* kKQKR = "4k3/8/8/8/8/8/1r6/3QK3 w - - 0 1";
// The matches of kqkr with White to move and the White king in its
// triangle, every other man anywhere.
constexpr uint64_t kKQKRGanz = 1399349;
// King e1, rook h1 (slot 1), rook a2 (slot 2), king e8.
constexpr const char* kKRRK = "4k3/8/8/8/8/8/R7/4K2R w - - 0 1";
// The matches of krrk with White to move, the White king in its triangle,
// the rook of slot 1 on the h-file and that of slot 2 on the a-file.
constexpr uint64_t kKRRKLinien = 20055;
// King a1, bishop b1, knight c1, king h8: slots 0 to 3 in square order.
constexpr const char* kKBNK = "7k/8/8/8/8/8/8/KBN5 w - - 0 1";
constexpr int kPlaetze = 262144;

using test::teil;

// An option button takes a click on its circle or its text only.
void klick(QWidget* w, const char* name) {
  auto* knopf = teil<QAbstractButton>(w, name);
  QVERIFY2(knopf, name);
  const bool option = qobject_cast<QRadioButton*>(knopf);
  QTest::mouseClick(knopf, Qt::LeftButton, {},
                    option ? QPoint(6, knopf->height() / 2) : knopf->rect().center());
}

void zug(Oberflaeche* o, const char* text) {
  teil<QLineEdit>(o, "TextZugEingabe")->setText(QString::fromUtf8(text));
  klick(o, "ButtonZugEingabe");
}

// The language switched as the user switches it, captions included.
void englisch(Oberflaeche* o) { o->findChild<QAction*>("MenüExtrasSpracheEn")->trigger(); }

void warten(Oberflaeche* o) { QTRY_VERIFY_WITH_TIMEOUT(o->bTBAnaLaeuft == Falsch, 60000); }

// The whole class for the side given: Ctrl+Shift+A, then the criterion.
void ganzeKlasse(Oberflaeche* o, const char* seite, const char* kriterium) {
  o->setFocus();
  QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  klick(o, seite);
  klick(o, kriterium);
}

// The squares slot k may stand on.
int felder(const TBAnaSuchmaske& m, int slot) {
  int n = 0;
  for (int f = 0; f < 64; ++f) n += m[TBMaske::Bereich + slot * 64 + f] == 1;
  return n;
}

// Whether a label shows its whole text in its own font, on as many lines as
// it wraps it into.
bool ganzLesbar(const QLabel* l) {
  if (!l->isVisible()) return false;
  if (l->wordWrap()) return l->heightForWidth(l->width()) <= l->height();
  return QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width();
}

QString ausgabe(const QString& name) {
  const QString ordner =
      qEnvironmentVariable("GALDRIK_TEST_OUTPUT", QStringLiteral(GALDRIK_TEST_OUTPUT));
  QDir().mkpath(ordner);
  return ordner + QStringLiteral("/analysefenster-") + name + QStringLiteral(".png");
}

// A click on a square of the board; the right button selects a slot.
void feldKlick(Oberflaeche* o, int feld, Qt::MouseButton knopf) {
  QTest::mouseClick(teil<PictureBox>(o, "BrettBild"), knopf, {}, test::feldMitte(o, feld));
}

void markTyp(Oberflaeche* o, int index) {
  QTest::mouseClick(o->findChild<PictureBox*>(QStringLiteral("MarkTyp(%1)").arg(index)),
                    Qt::LeftButton);
}

// Whether the men of the position, read square by square from a1, come in
// the order of the mask's slots.
bool inSlotfolge(const GUIStellung& stellung, const TBAnaSuchmaske& m) {
  QList<int32_t> brett, maske;
  for (int f = 0; f < 64; ++f)
    if (stellung[f] != 0) brett << stellung[f];
  for (int k = 0; k < 6; ++k)
    if (m[TBMaske::Figur + k] != 0) maske << m[TBMaske::Figur + k];
  return brett == maske;
}

int feldVon(const GUIStellung& stellung, int32_t figur) {
  for (int f = 0; f < 64; ++f)
    if (stellung[f] == figur) return f;
  return -1;
}

qint64 zeilen(const QString& pfad) {
  QFile f(pfad);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return f.readAll().count('\n');
}

}  // namespace

class AnalyseFensterTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ui_ = std::make_unique<test::RecordingUi>(); }
  void cleanup() {
    ui_.reset();
    test::beenden();
  }

  // The game played before the mode, the statistics window opened by the
  // run's end, the save and special-mask windows beside it: leaving the
  // mode closes all three and the game is back; a hand-back outside the
  // mode changes nothing, and the game survives entering and leaving again.
  void fensterGehenMitDemModus() {
    Oberflaeche* o = test::echtTbStarten({{"EGTB/OptEGTBStatAuto", "-1"}});
    test::stellen(o, kKQK);
    zug(o, "Dd7");
    zug(o, "Kf8");
    const GUIStellung partie = o->tStellungKopie;
    const QString notation = teil<TextBox>(o, "TextNotation")->text();
    o->ButtonBrettTB_Click();
    TBAnalyse& p = test::tbAnalyse(o);
    klick(o, "ButtonTBASuche");
    warten(o);
    QPointer<TBAnaStat> statistik = TBAnaStat::instanz();
    QVERIFY(statistik && statistik->isVisible());
    ui_->dialogAntworten << std::nullopt;
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    QPointer<TBAnaSave> speichern = TBAnaSave::instanz();
    p.ButtonTBASpezielles_Click();
    QPointer<TBAnaSpez> maske = TBAnaSpez::instanz();
    QVERIFY(speichern && maske);

    o->ButtonBrettTB_Click();
    QCOMPARE(o->bTBModus, Falsch);
    QVERIFY(test::geschlossen(statistik));
    QVERIFY(test::geschlossen(speichern));
    QVERIFY(test::geschlossen(maske));
    QVERIFY(o->tStellungKopie == partie);

    TBAnaSuchmaskeAustausch = p.tTBMaskenHist[0];
    p.SetMaskExt();
    p.VarMaskExt();
    QVERIFY(o->tStellungKopie == partie);
    o->ButtonBrettTB_Click();
    o->ButtonBrettTB_Click();
    QVERIFY(o->tStellungKopie == partie);
    QCOMPARE(teil<TextBox>(o, "TextNotation")->text(), notation);

    // The diagram goes too.
    o->ButtonBrettTB_Click();
    TBAnaStatistikZeigen();
    teil<QPushButton>(TBAnaStat::instanz(), "TBAButtonDiagramm")->click();
    QPointer<TBAnaDiagramm> diagramm = TBAnaDiagramm::instanz();
    QVERIFY(diagramm);
    o->ButtonBrettTB_Click();
    QVERIFY(test::geschlossen(diagramm));
  }

  // Outside the mode the results are gone: the save window's OK writes
  // nothing and says so, and so does the library.
  void speichernOhneErgebnisse() {
    QTemporaryDir ordner;
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQK);
    klick(o, "ButtonTBASuche");
    warten(o);
    QVERIFY(test::tbAnalyse(o).iTBAnaErgAnzahl > 0);
    o->ButtonBrettTB_Click();
    ui_->boxen.clear();

    TBAnaSave* w = TBAnaSave::Oeffnen();
    w->Dateiname = ordner.filePath(QStringLiteral("tb.stt"));
    w->AnzahlMax = w->AnzahlLimit = 42;
    w->show();
    QPointer<TBAnaSave> fenster = w;
    klick(w, "TBSaveButtonOk");
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgFehlerSTTSpeichern);
    QVERIFY(test::geschlossen(fenster));
    QCOMPARE(lib::DLL_TBAnaSpeichern(QFile::encodeName(ordner.filePath("b.epd")),
                                     QFile::encodeName(ordner.filePath("b.stt")), 42),
             -1);
    QVERIFY(QDir(ordner.path()).entryList(QDir::Files).isEmpty());
  }

  // The statistics window gets the mask the last run used (the queen on
  // every square), not the panel's, which the end of the run rebuilt
  // around result 1; "Zurück" hands it back for the next search.
  void statistikMaskeDerSuche() { statistikMaske(QStringLiteral("de")); }
  void statistikMaskeDerSucheEnglisch() { statistikMaske(QStringLiteral("en")); }

  // A run without a match (the kqkr position alone, zugzwang): no longest
  // mate, and the result counters say they count what was examined.
  void laufOhneTreffer_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("untersucht");
    QTest::newRow("de") << "de"
                        << "untersucht:";
    QTest::newRow("en") << "en"
                        << "examined:";
  }
  void laufOhneTreffer() {
    QFETCH(QString, sprache);
    QFETCH(QString, untersucht);
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQKR);
    if (sprache == QLatin1String("en")) englisch(o);
    klick(o, "TBARadioKritZugzwangH");
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(test::tbAnalyse(o).iTBAnaErgAnzahl, 0);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_S, Qt::ControlModifier);
    TBAnaStat* w = TBAnaStat::instanz();
    QVERIFY(w);
    QCOMPARE(teil<QLineEdit>(w, "TBATextPosGef")->text(), QStringLiteral("0"));
    QCOMPARE(teil<QLineEdit>(w, "TBATextWWGew")->text(), QStringLiteral("1 (100%)"));
    QCOMPARE(teil<QLineEdit>(w, "TBATextEGTBAcc")->text(), QStringLiteral("1"));
    QCOMPARE(teil<QLineEdit>(w, "TBATextMattLänge")->text(), QString());
    QCOMPARE(teil<QLabel>(w, "TBALabelUntersucht")->text(), untersucht);
    QCOMPARE(teil<QLabel>(w, "TBALabelGespeichert")->text(), QString());
    const GUIStellung brett = o->tStellungKopie;
    QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(TBAnaStat::instanz() == w);
    QVERIFY(o->tStellungKopie == brett);
  }

  // The whole class finds more than the results hold: the panel, the
  // statistics and the save window say how many were kept; the limit box
  // takes no more than that; the file carries both counts, and loading it
  // shows them again.
  void mehrGefundenAlsGespeichert() {
    QTemporaryDir ordner;
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQKR);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(p.iTBAnaErgAnzahl, kPlaetze);
    QCOMPARE(p.iTBAnaErgGefunden, kKQKRGanz);
    const QString deutsch = QStringLiteral("262.144 von 1.399.349 Positionen gespeichert");
    auto* gespeichert = teil<QLabel>(o, "ObfLabelTBAGespeichert");
    QCOMPARE(gespeichert->text(), deutsch);
    QVERIFY(ganzLesbar(gespeichert));
    auto* nummer = teil<QLabel>(o, "ObfLabelTBAPosNum");
    QCOMPARE(nummer->text(), QStringLiteral("Position 1 von 262.144"));
    p.ZeigeTBResPos(kPlaetze);
    QCOMPARE(nummer->text(), QStringLiteral("Position 262.144 von 262.144"));
    QVERIFY(ganzLesbar(nummer));
    p.ZeigeTBResPos(1);
    bild(o, QStringLiteral("gekappt-de"));

    p.ButtonTBAStatistik_Click();
    TBAnaStat* statistik = TBAnaStat::instanz();
    QCOMPARE(teil<QLineEdit>(statistik, "TBATextPosGef")->text(), QString::number(kKQKRGanz));
    QCOMPARE(teil<QLabel>(statistik, "TBALabelGespeichert")->text(), deutsch);
    // The run's mate distances on the logarithmic scale, for the picture.
    teil<QPushButton>(statistik, "TBAButtonDiagramm")->click();
    TBAnaDiagramm* diagramm = TBAnaDiagramm::instanz();
    teil<QRadioButton>(diagramm, "TBAnaDiagSkalaLog")->click();
    QVERIFY(diagramm->grab().save(ausgabe(QStringLiteral("diagramm-log-de"))));
    diagramm->close();

    // The limit box stops at what is kept.
    const QString stt = ordner.filePath(QStringLiteral("kqkr.stt"));
    ui_->dialogAntworten << stt;
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    TBAnaSave* w = TBAnaSave::instanz();
    QCOMPARE(teil<QLabel>(w, "TBSaveLabelGespeichert")->text(), deutsch);
    QVERIFY(w->grab().save(ausgabe(QStringLiteral("speichern-de"))));
    auto* limit = teil<QLineEdit>(w, "TBSaveTextLimitAnz");
    limit->selectAll();
    QTest::keyClicks(limit, QString::number(kKQKRGanz));
    klick(w, "TBSaveButtonOk");
    QCOMPARE(zeilen(ordner.filePath(QStringLiteral("kqkr.epd"))), qint64{kPlaetze});
    QFile datei(stt);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray bytes = datei.readAll();
    QCOMPARE(bytes.size(), 20940 + 16 * kPlaetze);
    uint64_t anzahl = 0, gefunden = 0;
    std::memcpy(&anzahl, bytes.data() + 20752, 8);
    std::memcpy(&gefunden, bytes.data() + 20760, 8);
    QCOMPARE(anzahl, uint64_t{kPlaetze});
    QCOMPARE(gefunden, kKQKRGanz);

    // Another run replaces the results; the file brings both counts back.
    o->findChild<QAction*>("MenüPopUpSuchmaskenZurücksetzen")->trigger();
    klick(o, "ButtonTBASuche");
    warten(o);
    QVERIFY(!gespeichert->isVisible());
    englisch(o);
    ui_->dialogAntworten << stt;
    o->findChild<QAction*>("MenüPopUpErgebnisverwaltungLaden")->trigger();
    QCOMPARE(p.iTBAnaErgAnzahl, kPlaetze);
    QCOMPARE(gespeichert->text(), QStringLiteral("262,144 of 1,399,349 positions stored"));
    QVERIFY(ganzLesbar(gespeichert));
    QCOMPARE(nummer->text(), QStringLiteral("position 1 of 262,144"));
    p.ButtonTBAStatistik_Click();
    statistik = TBAnaStat::instanz();
    QCOMPARE(teil<QLineEdit>(statistik, "TBATextPosGef")->text(), QString::number(kKQKRGanz));
    QCOMPARE(teil<QLabel>(statistik, "TBALabelGespeichert")->text(),
             QStringLiteral("262,144 of 1,399,349 positions stored"));
    statistik->close();
    bild(o, QStringLiteral("gekappt-en"));
  }

  // A position entered on the FEN line in the mode is the class the next
  // run examines: its slots are its own pieces on their squares (not the
  // last class's numbers on empty squares), and the run finds kbnk's
  // longest mate, 33 moves, not kqkr's 35. Pictures in both languages.
  void stellungImModus_data() {
    QTest::addColumn<QString>("sprache");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
  }
  void stellungImModus() {
    QFETCH(QString, sprache);
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQKR);
    if (sprache == QLatin1String("en")) englisch(o);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(p.iTBAnaErgGefunden, kKQKRGanz);
    QVERIFY(EngineGlobal::EngineStringHolen(EngineComm::DLL_TBAnaGetMattStr()).endsWith("dm 35;"));
    p.ButtonTBAStatistik_Click();
    QPointer<TBAnaStat> statistik = TBAnaStat::instanz();
    QVERIFY(statistik);

    ui_->boxen.clear();
    ui_->eingabeAntworten << QString::fromLatin1(kKBNK);
    o->BrettFEN_DblClick();
    QVERIFY(ui_->boxen.isEmpty());
    // The kqkr run's results and the window on them are not the board's.
    QVERIFY(statistik.isNull() || statistik->isHidden());
    QCOMPARE(p.iTBAnaErgAnzahl, 0);
    QCOMPARE(p.iTBAnaErgGefunden, uint64_t{0});
    QVERIFY(teil<QLabel>(o, "ObfLabelTBAGespeichert")->isHidden());
    QCOMPARE(o->tStellungKopie[0], 6);
    const std::array<int32_t, 6> codes{6, 3, 2, -6, 0, 0};
    const std::array<int32_t, 6> felder{0, 1, 2, 63, -1, -1};
    for (int k = 0; k < 6; ++k) {
      QCOMPARE(p.tTBSuchmaske[TBMaske::Figur + k], codes[static_cast<size_t>(k)]);
      QCOMPARE(p.iTBFigurStartfeld[static_cast<size_t>(k)], felder[static_cast<size_t>(k)]);
    }
    bild(o, QStringLiteral("fen-im-modus-") + sprache);

    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
    klick(o, "ButtonTBASuche");
    warten(o);
    int64_t anzahl = 0;
    QCOMPARE(EngineComm::DLL_TBAnaErgebnis(&anzahl), 0);
    QVERIFY(p.iTBAnaErgGefunden != kKQKRGanz);
    const QString matt = EngineGlobal::EngineStringHolen(EngineComm::DLL_TBAnaGetMattStr());
    QVERIFY2(matt.endsWith("dm 33;"), qPrintable(matt));
    // Every result is a kbnk position.
    GUIStellung st{};
    int32_t wert = 0;
    EngineComm::DLL_TBAnaGetPos(st.data(), p.iTBAnaErgAnzahl, &wert);
    QCOMPARE(std::count(st.begin(), st.begin() + 64, 3), 1);
    QCOMPARE(std::count(st.begin(), st.begin() + 64, 2), 1);
    QCOMPARE(std::count(st.begin(), st.begin() + 64, 5), 0);
  }

  // A mask left from another class is refused, not run on the board's.
  void maskeEinerAnderenKlasse() {
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQKR);
    TBAnalyse& p = test::tbAnalyse(o);
    p.tTBSuchmaske[TBMaske::Figur + 0] = 4;  // a rook where the board has the queen
    ui_->boxen.clear();
    klick(o, "ButtonTBASuche");
    QCOMPARE(o->bTBAnaLaeuft, Falsch);
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgTBAnaKlasseAnders);
  }

  // Stopped at once, a run says so and how far it got, in the panel, the
  // statistics, the diagram and the save window; its file keeps the mark,
  // and the file loaded later says it again. Pictures in both languages.
  void abgebrochenerLauf_data() {
    QTest::addColumn<QString>("sprache");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
  }
  void abgebrochenerLauf() {
    QFETCH(QString, sprache);
    const bool de = sprache == QLatin1String("de");
    QTemporaryDir ordner;
    qputenv("GALDRIK_TBANA_THREADS", "1");
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQKR);
    if (!de) englisch(o);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
    // Every man anywhere, both sides to move, on one thread: the stop is
    // sure to come before the end.
    for (int k = 0; k < 4; ++k)
      std::fill_n(p.tTBSuchmaske.begin() + TBMaske::Bereich + 64 * k, 64, 1);
    p.tTBSuchmaske[TBMaske::AmZug] = 2;
    klick(o, "ButtonTBASuche");
    QTest::qWait(100);
    ui_->boxAntworten << MsgAntwort::Yes;
    klick(o, "ButtonTBASuche");
    warten(o);
    qunsetenv("GALDRIK_TBANA_THREADS");
    QCOMPARE(ui_->boxen.last().text, Sprache::MsgTBAnaAbgebrochen);
    int32_t promille = -1;
    uint64_t fehl = 1;
    QCOMPARE(EngineComm::DLL_TBAnaVollstaendigkeit(&promille, &fehl), 1);
    QVERIFY(promille >= 0 && promille < 1000);
    QCOMPARE(fehl, uint64_t{0});
    // The per mille is the search loop's, not the class's: beside it the
    // positions examined, the count the statistics window shows.
    int64_t untersucht = 0;
    EngineComm::DLL_TBAnaZwischenergebnis(&untersucht, nullptr);
    QVERIFY(untersucht > 0);
    const QString mark = (de ? QStringLiteral("Abgebrochen nach %1 Positionen (Suchschleife %2 ‰)")
                             : QStringLiteral("Stopped after %1 positions (search loop %2 ‰)"))
                             .arg(Sprache::ZahlText(untersucht), Sprache::ZahlText(promille));
    auto* gespeichert = teil<QLabel>(o, "ObfLabelTBAGespeichert");
    QVERIFY(gespeichert->isVisible());
    QCOMPARE(gespeichert->text(), mark);
    QVERIFY(ganzLesbar(gespeichert));
    bild(o, QStringLiteral("abgebrochen-") + sprache);

    p.ButtonTBAStatistik_Click();
    TBAnaStat* statistik = TBAnaStat::instanz();
    QVERIFY(teil<QLabel>(statistik, "TBALabelGespeichert")->text().startsWith(mark));
    QCOMPARE(teil<QLineEdit>(statistik, "TBATextEGTBAcc")->text(), QString::number(untersucht));
    QVERIFY(statistik->grab().save(ausgabe(QStringLiteral("abgebrochen-statistik-") + sprache)));
    teil<QPushButton>(statistik, "TBAButtonDiagramm")->click();
    TBAnaDiagramm* diagramm = TBAnaDiagramm::instanz();
    QVERIFY(diagramm->grab().save(ausgabe(QStringLiteral("abgebrochen-diagramm-") + sprache)));
    diagramm->close();

    const QString stt = ordner.filePath(QStringLiteral("halb.stt"));
    ui_->dialogAntworten << stt;
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    TBAnaSave* w = TBAnaSave::instanz();
    QVERIFY(teil<QLabel>(w, "TBSaveLabelGespeichert")->text().startsWith(mark));
    QVERIFY(w->grab().save(ausgabe(QStringLiteral("abgebrochen-speichern-") + sprache)));
    klick(w, "TBSaveButtonOk");
    QFile datei(stt);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray bytes = datei.readAll();
    uint64_t abbruch = 0;
    std::memcpy(&abbruch, bytes.data() + 20768, 8);
    QCOMPARE(abbruch, uint64_t(1 + promille));

    // A whole run clears the mark; the file brings it back.
    o->findChild<QAction*>("MenüPopUpSuchmaskenZurücksetzen")->trigger();
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(EngineComm::DLL_TBAnaVollstaendigkeit(nullptr, nullptr), 0);
    QVERIFY(!gespeichert->isVisible() || !gespeichert->text().contains(mark));
    ui_->dialogAntworten << stt;
    o->findChild<QAction*>("MenüPopUpErgebnisverwaltungLaden")->trigger();
    QVERIFY2(gespeichert->text().startsWith(mark), qPrintable(gespeichert->text()));
  }

  // The windows of one run do not stay open into the next: the statistics
  // and save windows close when a run starts; a save window's OK during a
  // run is refused with a message saying why, and writes nothing.
  void fensterWaehrendEinesLaufs() {
    QTemporaryDir ordner;
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQKR);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
    klick(o, "ButtonTBASuche");
    warten(o);
    p.ButtonTBAStatistik_Click();
    QVERIFY(TBAnaStat::instanz());
    const QString stt = ordner.filePath(QStringLiteral("a.stt"));
    ui_->dialogAntworten << stt;
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    QPointer<TBAnaSave> alt = TBAnaSave::instanz();
    QVERIFY(alt);
    QVERIFY(!QFile::exists(stt));

    // Every man anywhere, both sides to move, on one thread: a run that
    // lasts until it is stopped below.
    qputenv("GALDRIK_TBANA_THREADS", "1");
    for (int k = 0; k < 4; ++k)
      std::fill_n(p.tTBSuchmaske.begin() + TBMaske::Bereich + 64 * k, 64, 1);
    p.tTBSuchmaske[TBMaske::AmZug] = 2;
    klick(o, "ButtonTBASuche");
    QVERIFY(o->bTBAnaLaeuft != Falsch);
    QTRY_VERIFY(!TBAnaStat::instanz());
    QTRY_VERIFY(!alt);
    // Opened while the run goes on (no button of the program does).
    ui_->boxen.clear();
    TBAnaSave* w = TBAnaSave::Oeffnen();
    w->Dateiname = stt;
    w->show();
    klick(w, "TBSaveButtonOk");
    QCOMPARE(EngineComm::DLL_TBAnaStatus(), 1);
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgTBAnaSpeichernLaeuft);
    QVERIFY(!QFile::exists(stt));
    ui_->boxAntworten << MsgAntwort::Yes;
    klick(o, "ButtonTBASuche");
    warten(o);
    qunsetenv("GALDRIK_TBANA_THREADS");
  }

  // Failed probes come to light: an analysis that cannot run for its
  // table, or that met probes without an answer, names the table, the
  // count and why; a line of the database output that meets them says why
  // its values are unknown. The tables: kqkr's White file of the wrong
  // size, kqkr missing, a metric without tables, kqkr's White file cut to
  // half after it was registered.
  void fehlzugriffe_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("ausgabe");
    QTest::newRow("falsche Groesse")
        << "de"
        << "groesse"
        << "Fehler! Die EGTB-Analyse konnte nicht laufen, Tabelle kqkr: Tabelle fehlerhaft."
        << "Unbekannt: Tabelle fehlerhaft (Tabelle kqkr, ";
    QTest::newRow("missing")
        << "en"
        << "fehlt"
        << "Error! The EGTB analysis could not run, table kqkr: no table for this class."
        << "unknown: no table for this class (table kqkr, ";
    QTest::newRow("Metrik") << "de"
                            << "metrik"
                            << "Fehler! Die EGTB-Analyse konnte nicht laufen, Tabelle kqkr: Metrik "
                               "nicht registriert."
                            << "Unbekannt: Metrik nicht registriert (Tabelle kqkr, ";
    QTest::newRow("cut after registering") << "en"
                                           << "abgeschnitten"
                                           << ""
                                           << "";
    QTest::newRow("abgeschnitten") << "de"
                                   << "abgeschnitten"
                                   << ""
                                   << "";
  }
  void fehlzugriffe() {
    QFETCH(QString, sprache);
    QFETCH(QString, fall);
    QFETCH(QString, meldung);
    QFETCH(QString, ausgabe);
    QTemporaryDir tabellen;
    const QDir quelle(QStringLiteral(GALDRIK_TB_DTM_DIR));
    for (const char* name : {"kqk.nbw", "kqk.nbb", "krk.nbw", "krk.nbb", "kqkr.nbw", "kqkr.nbb"}) {
      if (fall == QLatin1String("fehlt") && QByteArray(name).startsWith("kqkr")) continue;
      QVERIFY(QFile::copy(quelle.filePath(name), tabellen.filePath(name)));
    }
    QFile weiss(tabellen.filePath(QStringLiteral("kqkr.nbw")));
    if (fall == QLatin1String("groesse")) QVERIFY(weiss.resize(weiss.size() - 1));
    Oberflaeche* o = test::echtTbStarten({{"EGTB/OptEGTBPfad1(0)", tabellen.path()}});
    if (sprache == QLatin1String("en")) englisch(o);
    test::tbModusAuf(o, kKQKR);
    if (fall == QLatin1String("metrik"))
      teil<QComboBox>(o, "ComboDatenbankMetrik")->setCurrentIndex(1);
    ui_->boxen.clear();

    if (fall == QLatin1String("abgeschnitten")) {
      // The whole class: every position answered is found, every other
      // one failed. The file cut is no longer the file checked at
      // registration: none of its entries is read.
      QVERIFY(weiss.resize(weiss.size() / 2));
      ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
      klick(o, "ButtonTBASuche");
      warten(o);
      const uint64_t gefunden = test::tbAnalyse(o).iTBAnaErgGefunden;
      QVERIFY(gefunden < kKQKRGanz);
      meldung = Sprache::MsgFehlerTBAnaZugriffe.arg(
          Sprache::ZahlText(static_cast<int64_t>(kKQKRGanz - gefunden)), QStringLiteral("kqkr"),
          Sprache::TxtTBGrundFehlerhaft);
      QCOMPARE(ui_->boxen.size(), 1);
      QCOMPARE(ui_->boxen[0].text, meldung);
      QVERIFY(
          meldung.contains(sprache == QLatin1String("en") ? "table faulty" : "Tabelle fehlerhaft"));
      // The panel keeps saying that the results are not the class's.
      const QString unvollstaendig = Sprache::TxtTBAnaUnvollstaendig.arg(
          Sprache::ZahlText(static_cast<int64_t>(kKQKRGanz - gefunden)), QStringLiteral("kqkr"));
      QVERIFY2(teil<QLabel>(o, "ObfLabelTBAGespeichert")->text().startsWith(unvollstaendig),
               qPrintable(teil<QLabel>(o, "ObfLabelTBAGespeichert")->text()));
      if (sprache == QLatin1String("de")) meldungsbild(ui_->boxen[0]);
      return;
    }
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, meldung);
    QCOMPARE(ui_->boxen[0].titel, Sprache::FehlerTitel);

    QPushButton* berechnen = o->brett().knopf("ButtonBrettBerechnen");
    QTest::mouseClick(berechnen, Qt::LeftButton, {}, berechnen->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    const QStringList zeilen =
        teil<TextBox>(o, "TextEngine")->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(!zeilen.isEmpty());
    QVERIFY2(zeilen.last().startsWith(ausgabe), qPrintable(zeilen.last()));
    // One access is one: the count decides the noun's number.
    const bool en = sprache == QLatin1String("en");
    const QRegularExpression anzahl(en ? QStringLiteral(", ([0-9,]+) access")
                                       : QStringLiteral(", ([0-9.]+) Zugriff"));
    const QRegularExpressionMatch treffer = anzahl.match(zeilen.last());
    QVERIFY2(treffer.hasMatch(), qPrintable(zeilen.last()));
    const bool einer = treffer.captured(1) == QLatin1String("1");
    QVERIFY2(zeilen.last().endsWith(
                 en ? (einer ? " access without an answer)" : " accesses without an answer)")
                    : (einer ? " Zugriff ohne Antwort)" : " Zugriffe ohne Antwort)")),
             qPrintable(zeilen.last()));
    bild(o, QStringLiteral("unbekannt-") + fall);
  }

  // A run saved while one of its results was on the board, whose men stand
  // in another order of squares than the run's slots, and loaded again:
  // "Zurück" puts the run's mask back on the pieces it belongs to (each
  // slot's number on its own man, the White king's triangle on the White
  // king), a right click on the Black king selects his slot, emptying it
  // names his square, and the mask as it was finds the run's count again.
  // Pictures in both languages.
  void geladenUndZurueck_data() {
    QTest::addColumn<QString>("sprache");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
  }
  void geladenUndZurueck() {
    QFETCH(QString, sprache);
    QTemporaryDir ordner;
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQKR);
    if (sprache == QLatin1String("en")) englisch(o);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(p.iTBAnaErgGefunden, kKQKRGanz);
    const TBAnaSuchmaske maske = p.tTBMaskenHist[0];
    const int32_t gewaehlt = maske[TBMaske::Gewaehlt];
    QCOMPARE(maske[TBMaske::Figur + gewaehlt], 6);
    int n = 1;
    GUIStellung ergebnis{};
    int32_t wert = 0;
    for (; n <= p.iTBAnaErgAnzahl; ++n) {
      EngineComm::DLL_TBAnaGetPos(ergebnis.data(), n, &wert);
      if (!inSlotfolge(ergebnis, maske)) break;
    }
    QVERIFY(n <= p.iTBAnaErgAnzahl);
    p.ZeigeTBResPos(n);
    const GUIStellung gespeichert = o->tStellungKopie;
    const QString stt = ordner.filePath(QStringLiteral("kqkr.stt"));
    ui_->dialogAntworten << stt;
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    teil<QLineEdit>(TBAnaSave::instanz(), "TBSaveTextLimitAnz")->setText(QStringLiteral("10"));
    klick(TBAnaSave::instanz(), "TBSaveButtonOk");
    QVERIFY(QFile::exists(stt));

    // Another run's results in between; then the file, and "Zurück".
    o->findChild<QAction*>("MenüPopUpSuchmaskenZurücksetzen")->trigger();
    klick(o, "ButtonTBASuche");
    warten(o);
    ui_->dialogAntworten << stt;
    o->findChild<QAction*>("MenüPopUpErgebnisverwaltungLaden")->trigger();
    QCOMPARE(p.iTBAnaErgAnzahl, 10);
    p.ButtonTBAStatistik_Click();
    klick(TBAnaStat::instanz(), "TBAButtonZurück");
    QVERIFY(p.tTBSuchmaske == maske);
    QCOMPARE(p.iTBAnaKriterium, 10);
    // The men and the side to move of the position saved.
    QVERIFY(std::equal(gespeichert.begin(), gespeichert.begin() + 65, o->tStellungKopie.begin()));
    for (int k = 0; k < 6; ++k) {
      const int32_t code = maske[TBMaske::Figur + k];
      if (code == 0) continue;
      const int32_t start = p.iTBFigurStartfeld[static_cast<size_t>(k)];
      QVERIFY2(start >= 0 && o->tStellungKopie[start] == code, qPrintable(QString::number(k)));
    }
    bild(o, QStringLiteral("geladen-zurueck-") + sprache);

    const int schwarz = feldVon(gespeichert, -6);
    feldKlick(o, schwarz, Qt::RightButton);
    const int32_t slot = p.tTBSuchmaske[TBMaske::Gewaehlt];
    QCOMPARE(p.tTBSuchmaske[TBMaske::Figur + slot], -6);
    markTyp(o, 0);
    QCOMPARE(felder(p.tTBSuchmaske, slot), 0);
    QCOMPARE(felder(p.tTBSuchmaske, gewaehlt), 10);
    ui_->boxen.clear();
    klick(o, "ButtonTBASuche");
    QCOMPARE(o->bTBAnaLaeuft, Falsch);
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::TxtSteinAufFeld + EngineGlobal::FeldName(schwarz) +
                                     Sprache::TxtKeinBrettbereich);
    markTyp(o, 0);
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(p.iTBAnaErgGefunden, kKQKRGanz);
  }

  // Two men of one kind each with a range of its own: the rook of slot 1
  // on the h-file, that of slot 2 on the a-file. A run saved while a result
  // with the a-file rook on the lower square was on the board, and loaded
  // again: after "Zurück" each rook carries the range that holds its
  // square, the slot numbers on the board and the ranges agree, a right
  // click on the a-file rook edits the a-file range, and the mask as it
  // was finds the run's count again. Pictures in both languages.
  void geladenGleicheFiguren_data() {
    QTest::addColumn<QString>("sprache");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
  }
  void geladenGleicheFiguren() {
    QFETCH(QString, sprache);
    QTemporaryDir ordner;
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKRRK);
    if (sprache == QLatin1String("en")) englisch(o);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
    // The whole range off, then the file through the rook's square on.
    for (const int feld : {7, 8}) {
      feldKlick(o, feld, Qt::RightButton);
      markTyp(o, 0);
      markTyp(o, 5);
      feldKlick(o, feld, Qt::LeftButton);
    }
    const auto linie = [&](const TBAnaSuchmaske& m, int slot) {
      int l = -1;
      for (int f = 0; f < 64; ++f)
        if (m[TBMaske::Bereich + slot * 64 + f] == 1) l = (l == -1 || l == f % 8) ? f % 8 : 99;
      return felder(m, slot) == 8 ? l : -1;
    };
    QCOMPARE(linie(p.tTBSuchmaske, 1), 7);
    QCOMPARE(linie(p.tTBSuchmaske, 2), 0);
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(p.iTBAnaErgGefunden, kKRRKLinien);
    const TBAnaSuchmaske maske = p.tTBMaskenHist[0];

    int n = 1;
    GUIStellung ergebnis{};
    int32_t wert = 0;
    for (; n <= p.iTBAnaErgAnzahl; ++n) {
      EngineComm::DLL_TBAnaGetPos(ergebnis.data(), n, &wert);
      const int erster = feldVon(ergebnis, 4);
      if (erster >= 0 && erster % 8 == 0) break;
    }
    QVERIFY(n <= p.iTBAnaErgAnzahl);
    p.ZeigeTBResPos(n);
    const QString stt = ordner.filePath(QStringLiteral("krrk.stt"));
    ui_->dialogAntworten << stt;
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    teil<QLineEdit>(TBAnaSave::instanz(), "TBSaveTextLimitAnz")->setText(QStringLiteral("10"));
    klick(TBAnaSave::instanz(), "TBSaveButtonOk");
    QVERIFY(QFile::exists(stt));

    o->findChild<QAction*>("MenüPopUpSuchmaskenZurücksetzen")->trigger();
    klick(o, "ButtonTBASuche");
    warten(o);
    ui_->dialogAntworten << stt;
    o->findChild<QAction*>("MenüPopUpErgebnisverwaltungLaden")->trigger();
    p.ButtonTBAStatistik_Click();
    klick(TBAnaStat::instanz(), "TBAButtonZurück");
    QVERIFY(p.tTBSuchmaske == maske);
    const int aLinie = feldVon(ergebnis, 4);
    QCOMPARE(o->tStellungKopie[aLinie], 4);
    QCOMPARE(p.iTBFigurStartfeld[2], aLinie);
    for (int k : {1, 2}) {
      const int32_t start = p.iTBFigurStartfeld[static_cast<size_t>(k)];
      QVERIFY2(start >= 0 && o->tStellungKopie[start] == 4, qPrintable(QString::number(k)));
      QVERIFY2(p.tTBSuchmaske[TBMaske::Bereich + k * 64 + start] == 1,
               qPrintable(QString::number(k)));
    }
    bild(o, QStringLiteral("gleiche-figuren-") + sprache);
    feldKlick(o, aLinie, Qt::RightButton);
    QCOMPARE(p.tTBSuchmaske[TBMaske::Gewaehlt], 2);
    QCOMPARE(linie(p.tTBSuchmaske, p.tTBSuchmaske[TBMaske::Gewaehlt]), 0);
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(p.iTBAnaErgGefunden, kKRRKLinien);
  }

  // Asked whether to stop, and left unanswered while the run finishes by
  // itself: the question closes with the run, which is whole, and its end
  // is told as a whole run's.
  void stopFrageEndetMitDemLauf() {
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQKR);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
    klick(o, "ButtonTBASuche");
    QVERIFY(o->bTBAnaLaeuft != Falsch);
    ui_->boxen.clear();
    ui_->boxAntworten << test::RecordingUi::kOffen;
    ui_->offenHoechstensMs = 30000;
    klick(o, "ButtonTBASuche");
    QVERIFY(!ui_->boxen.isEmpty());
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgTBAnaStoppen);
    QVERIFY(ui_->boxen[0].geschlossen);
    QCOMPARE(o->bTBAnaLaeuft, Falsch);
    QCOMPARE(EngineComm::DLL_TBAnaVollstaendigkeit(nullptr, nullptr), 0);
    QCOMPARE(p.iTBAnaErgGefunden, kKQKRGanz);
    QCOMPARE(ui_->boxen.size(), 2);
    QCOMPARE(ui_->boxen[1].text, Sprache::MsgTBAnaFertig);
  }

  // The save window writes what it shows: a name typed into its box (a
  // bare one in the folder shown, the extension added when missing) rather
  // than the one chosen before; a typed folder that is not there, a name
  // whose statistics file or list is a folder, an empty name, or a limit
  // that is no number from 0 up is refused with a message naming it, the
  // window stays open and nothing is written.
  void speichernWasDasFensterZeigt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("meldung");
    const QString limitFeld = QStringLiteral("Umfang der EPD-Datei beschränken auf");
    QTest::newRow("typed") << "typed.stt"
                           << "1"
                           << "typed" << QString();
    QTest::newRow("ohne Endung") << "anders"
                                 << "1"
                                 << "anders" << QString();
    QTest::newRow("absolut") << "@/abs.STT"
                             << "1"
                             << "abs" << QString();
    QTest::newRow("kein Ordner") << "fehlt/x.stt"
                                 << "1" << QString() << "ordner";
    QTest::newRow("ein Ordner") << "da"
                                << "1" << QString() << "istordner";
    QTest::newRow("Liste ein Ordner") << "liste"
                                      << "1" << QString() << "istordner";
    QTest::newRow("leer") << " "
                          << "1" << QString() << Sprache::MsgSTTNameLeer;
    for (const char* limit : {"-5", "abc", "", "-0.2"})
      QTest::newRow(qPrintable(QStringLiteral("Grenze '%1'").arg(limit)))
          << "=" << limit << QString()
          << Sprache::MsgSTTLimitUngueltig.arg(limitFeld, QString::fromLatin1(limit));
  }
  void speichernWasDasFensterZeigt() {
    QFETCH(QString, name);
    QFETCH(QString, limit);
    QFETCH(QString, datei);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    // Folders in the places of a statistics file and of a list.
    QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("da.stt")));
    QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("liste.epd")));
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQK);
    TBAnalyse& p = test::tbAnalyse(o);
    klick(o, "ButtonTBASuche");
    warten(o);
    QVERIFY(p.iTBAnaErgAnzahl > 0);
    ui_->boxen.clear();
    ui_->dialogAntworten << ordner.filePath(QStringLiteral("r.stt"));
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    QPointer<TBAnaSave> w = TBAnaSave::instanz();
    QCOMPARE(teil<QLineEdit>(w, "TBSaveTextDatei")->text(), ordner.filePath("r.stt"));
    // "=" keeps the name chosen.
    name.replace(QLatin1Char('@'), ordner.path());
    if (name != QLatin1String("=")) teil<QLineEdit>(w, "TBSaveTextDatei")->setText(name);
    teil<QLineEdit>(w, "TBSaveTextLimitAnz")->setText(limit);
    klick(w, "TBSaveButtonOk");
    QVERIFY(!QFile::exists(ordner.filePath("r.stt")));
    QVERIFY(!QFile::exists(ordner.filePath("r.epd")));
    if (!datei.isEmpty()) {
      QVERIFY(ui_->boxen.isEmpty());
      QVERIFY(test::geschlossen(w));
      const QString stt = ordner.filePath(datei + (name.endsWith("STT") ? ".STT" : ".stt"));
      QVERIFY2(QFile::exists(stt), qPrintable(stt));
      QCOMPARE(zeilen(ordner.filePath(datei + ".epd")), qint64{1});
      return;
    }
    if (meldung == QLatin1String("ordner"))
      meldung = Sprache::MsgSTTOrdnerFehlt.arg(QDir::toNativeSeparators(ordner.filePath("fehlt")));
    if (meldung == QLatin1String("istordner"))
      meldung = Sprache::MsgSTTIstOrdner.arg(
          QDir::toNativeSeparators(ordner.filePath(name + (name == "da" ? ".stt" : ".epd"))));
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, meldung);
    QCOMPARE(ui_->boxen[0].titel, Sprache::FehlerTitel);
    QVERIFY(!test::geschlossen(w));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList());
    w->close();
  }

  // A result saved before is replaced only when the user says so: a name
  // typed by hand gets the question the file dialog asks, for either file
  // of the pair, and "No" writes nothing and keeps the window open; a name
  // the dialog has asked about is not asked about again. Pictures of the
  // window with its question in both languages.
  void ersetzenNurNachFrage_data() {
    QTest::addColumn<QString>("sprache");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
  }
  void ersetzenNurNachFrage() {
    QFETCH(QString, sprache);
    QTemporaryDir ordner;
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQK);
    if (sprache == QLatin1String("en")) englisch(o);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritAlle");
    klick(o, "ButtonTBASuche");
    warten(o);
    QVERIFY(p.iTBAnaErgAnzahl > 5);
    const QString stt = ordner.filePath(QStringLiteral("typed.stt"));
    const QString epd = ordner.filePath(QStringLiteral("typed.epd"));
    // The window opened on another name, "typed" typed into its box.
    const auto oeffnen = [&](const QString& limit) {
      ui_->dialogAntworten << ordner.filePath(QStringLiteral("r.stt"));
      p.MenuePopUpErgebnisverwaltungSpeichern_Click();
      TBAnaSave* w = TBAnaSave::instanz();
      teil<QLineEdit>(w, "TBSaveTextDatei")->setText(QStringLiteral("typed"));
      teil<QLineEdit>(w, "TBSaveTextLimitAnz")->setText(limit);
      return QPointer<TBAnaSave>(w);
    };
    const auto inhalt = [](const QString& pfad) {
      QFile f(pfad);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    QPointer<TBAnaSave> w = oeffnen(QString::number(p.iTBAnaErgAnzahl));
    ui_->boxen.clear();
    klick(w, "TBSaveButtonOk");
    QVERIFY(ui_->boxen.isEmpty());
    QVERIFY(test::geschlossen(w));
    const qint64 alle = zeilen(epd);
    QCOMPARE(alle, qint64{p.iTBAnaErgAnzahl});
    const QByteArray statistik = inhalt(stt), liste = inhalt(epd);

    // "No", to the statistics file and then to the list alone.
    for (const QString& vorhanden : {stt, epd}) {
      if (vorhanden == epd) QVERIFY(QFile::remove(stt));
      w = oeffnen(QStringLiteral("5"));
      ui_->boxen.clear();
      ui_->boxAntworten << MsgAntwort::No;
      klick(w, "TBSaveButtonOk");
      QCOMPARE(ui_->boxen.size(), 1);
      QCOMPARE(ui_->boxen[0].text,
               Sprache::MsgBildErsetzen.arg(QDir::toNativeSeparators(vorhanden)));
      QCOMPARE(ui_->boxen[0].stil, MsgStil::YesNo | MsgStil::Exclamation);
      QCOMPARE(ui_->boxen[0].titel, Sprache::TitelSTTSpeichern);
      QVERIFY(!test::geschlossen(w));
      QCOMPARE(inhalt(epd), liste);
      QCOMPARE(QFile::exists(stt), vorhanden == stt);
      if (vorhanden == stt) {
        QCOMPARE(inhalt(stt), statistik);
        QVERIFY(w->grab().save(ausgabe(QStringLiteral("ersetzen-fenster-") + sprache)));
        meldungsbild(ui_->boxen[0], QStringLiteral("ersetzen-frage-") + sprache);
      }
      QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("r.stt"))));
      w->close();
    }

    // "Yes" replaces the pair.
    w = oeffnen(QStringLiteral("5"));
    ui_->boxen.clear();
    ui_->boxAntworten << MsgAntwort::Yes;
    klick(w, "TBSaveButtonOk");
    QCOMPARE(ui_->boxen.size(), 1);
    QVERIFY(test::geschlossen(w));
    QCOMPARE(zeilen(epd), qint64{5});
    QVERIFY(QFile::exists(stt));

    // Chosen in the dialog, which asked itself: no second question.
    ui_->dialogAntworten << stt;
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    w = TBAnaSave::instanz();
    teil<QLineEdit>(w, "TBSaveTextLimitAnz")->setText(QStringLiteral("3"));
    ui_->boxen.clear();
    klick(w, "TBSaveButtonOk");
    QVERIFY(ui_->boxen.isEmpty());
    QCOMPARE(zeilen(epd), qint64{3});
  }

  // With the focus in a distance box the panel's keys still work: F3
  // starts the search, Ctrl+S opens the statistics, Ctrl+X the special
  // mask, Page Down shows the next result; the box keeps its digits.
  void tastenAusDenDistanzfeldern() {
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQK);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritWMatt");
    auto* feld = teil<QLineEdit>(o, "TBATextMattMin");
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, QStringLiteral("8"));
    QTest::keyClick(feld, Qt::Key_F3);
    QCOMPARE(o->bTBAnaLaeuft, Wahr);
    warten(o);
    QVERIFY(p.iTBAnaErgAnzahl > 1);
    QCOMPARE(p.tTBMaskenHist[0][TBMaske::DistanzMin], 8);
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_PageDown);
    QCOMPARE(p.iTBAnaErgNr, 2);
    QTest::keyClick(feld, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TBAnaStat::instanz());
    TBAnaStat::instanz()->close();
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(TBAnaSpez::instanz());
    TBAnaSpez::instanz()->close();
    QCOMPARE(ui_->beeps, 0);
  }

 private:
  void statistikMaske(const QString& sprache) {
    Oberflaeche* o = test::tbModusAuf(test::echtTbStarten(), kKQKR);
    if (sprache == QLatin1String("en")) englisch(o);
    TBAnalyse& p = test::tbAnalyse(o);
    ganzeKlasse(o, "TBARadioZugW", "TBARadioKritWMatt");
    teil<QLineEdit>(o, "TBATextMattMin")->setText(QStringLiteral("30"));
    klick(o, "ButtonTBASuche");
    warten(o);
    QCOMPARE(felder(p.tTBSuchmaske, 0), 1);
    const TBAnaSuchmaske benutzt = p.tTBMaskenHist[0];
    QCOMPARE(felder(benutzt, 0), 64);
    p.ButtonTBAStatistik_Click();
    TBAnaStat* w = TBAnaStat::instanz();
    QVERIFY(w->maske() == benutzt);
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(p.tTBSuchmaske == benutzt);
    QVERIFY(o->tStellungKopie == p.tTBStellungHist[0]);

    // Again: the mask of the same search, the queen's slot in the editor.
    p.ButtonTBAStatistik_Click();
    w = TBAnaStat::instanz();
    QVERIFY(w->maske() == benutzt);
    teil<QComboBox>(w, "TBAComboMask")->setCurrentIndex(0);
    teil<QPushButton>(w, "TBAButtonEdit")->click();
    int an = 0;
    for (int s = 0; s < 64; ++s)
      an += teil<QCheckBox>(w, qPrintable(QStringLiteral("StatMark(%1)").arg(s)))->isChecked();
    QCOMPARE(an, 64);
    QCoreApplication::processEvents();
    QVERIFY(w->grab().save(ausgabe(QStringLiteral("statistik-zurueck-") + sprache)));
  }

  // The box the program shows for the message, as the user sees it.
  static void meldungsbild(const test::RecordingUi::Box& b,
                           const QString& name = QStringLiteral("fehlzugriffe-meldung")) {
    const bool frage = (b.stil & MsgStil::Knoepfe) == MsgStil::YesNo;
    QMessageBox box(QMessageBox::Warning, b.titel, b.text,
                    frage ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.show();
    QCoreApplication::processEvents();
    QVERIFY(box.grab().save(ausgabe(name)));
  }

  static void bild(Oberflaeche* o, const QString& name) {
    QCoreApplication::processEvents();
    QVERIFY2(o->grab().save(ausgabe(name)), qPrintable(name));
  }

  std::unique_ptr<test::RecordingUi> ui_;
};

GALDRIK_GUI_TEST_MAIN(AnalyseFensterTest)
#include "analysefenster_test.moc"
