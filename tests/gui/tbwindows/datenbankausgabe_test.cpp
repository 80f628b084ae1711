// The database output against the real library and the generated 3- and
// 4-man DTM tables: the probe report of won, drawn and lost kqkr positions,
// the best line of a mate in three run through the window's timer (its
// plies counted, replayed to mate from the game record it was added to),
// its PGN file read by pgn-extract, the piece paths sampled on the board
// picture, and pictures of the output in both languages. The save-results
// window writes its files through the real library; the flags word, the
// refusals, the metric list and the display mode, the preset windows'
// order of values and the paths the real library cannot be made to take
// run against the recording stand-in.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <functional>
#include <tuple>

#include "captions/beschriftung.h"
#include "captions/tbanametrik_beschriftung.h"
#include "captions/tbanasave_beschriftung.h"
#include "fakeui.h"
#include "echttb.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/panels/platz.h"
#include "support/pgnextract_lauf.h"
#include "tbwindows/datenbankausgabe.h"
#include "tbwindows/fehlzugriffe.h"
#include "tbwindows/tbanametrik1.h"
#include "tbwindows/tbanametrik2.h"
#include "tbwindows/tbanasave.h"

using namespace galdrik;
using EngineComm::GS::AmZug;

namespace {

// White mates at once with Qd1-d8: the rook on h2 can neither take nor
// block, the king on a8 has no square (a7 and b7 are the White king's,
// b8 the queen's).
constexpr const char* kMattInEins = "k7/8/1K6/8/8/8/7r/3Q4 w - - 0 1";
// Black to move draws by Rxd2+ Kxd2; every other move loses.
constexpr const char* kRemis = "k2r4/8/8/8/8/8/3Q4/3K4 b - - 0 1";
// White wins in 13 with Qd1-h5+ first; after it Black loses in 12.
constexpr const char* kGewinnIn13 = "4k3/8/8/8/8/8/1r6/3QK3 w - - 0 1";
constexpr const char* kVerlustIn12 = "4k3/8/8/7Q/8/8/1r6/4K3 b - - 1 1";
// Five men: no table answers.
constexpr const char* kOhneTabelle = "4k3/8/8/8/8/8/1rp5/3QK3 w - - 0 1";

QString ausgabe(const QString& name) {
  const QString ordner =
      qEnvironmentVariable("GALDRIK_TEST_OUTPUT", QStringLiteral(GALDRIK_TEST_OUTPUT));
  QDir().mkpath(ordner);
  return ordner + QStringLiteral("/datenbankausgabe-") + name + QStringLiteral(".png");
}

using test::teil;

QString text(Oberflaeche* o) { return teil<TextBox>(o, "TextEngine")->text(); }

DatenbankAusgabe& ausgabePanel(Oberflaeche* o) {
  return static_cast<DatenbankAusgabe&>(o->datenbankAusgabe());
}

void klick(QWidget* o, const char* name) {
  auto* knopf = teil<QAbstractButton>(o, name);
  QVERIFY2(knopf && knopf->isVisible(), name);
  QTest::mouseClick(knopf, Qt::LeftButton);
}

// The plies of a line in the report: its moves in long notation, comments
// left out.
QStringList halbzuege(const QString& linie) {
  QString ohneKommentare = linie;
  ohneKommentare.remove(QRegularExpression(QStringLiteral("\\{[^}]*\\}")));
  static const QRegularExpression zug(QStringLiteral("[A-Z]?[a-h][1-8][-x][a-h][1-8][A-Z]?[+#]?"));
  QStringList liste;
  for (auto it = zug.globalMatch(ohneKommentare); it.hasNext();) liste << it.next().captured();
  return liste;
}

// The report's last line: the best line.
QString linie(Oberflaeche* o) {
  const QStringList zeilen = text(o).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  return zeilen.isEmpty() ? QString() : zeilen.last();
}

// The colour of the board picture at a point in twips.
uint32_t farbeBei(Oberflaeche* o, double x, double y) {
  const QImage& bild = o->brett().bild().image();
  return farbe::AusQColor(bild.pixelColor(twips::zuPixel(x, y)));
}

QPointF mitte(Oberflaeche* o, int feld) {
  return {o->brett().BrettFeldX(feld) + kFeldTwips / 2,
          o->brett().BrettFeldY(feld) + kFeldTwips / 2};
}

}  // namespace

class DatenbankAusgabeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ui_ = std::make_unique<test::RecordingUi>(); }
  void cleanup() {
    ui_.reset();
    test::beenden();
  }

  // ---------------------------------------------------- the probe report

  // Seven lines, one per metric in code order, each label five characters
  // wide; only the DTM tables are installed, so every other metric has no
  // value.
  void probeBericht_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("dtm");
    QTest::newRow("gewonnen") << kMattInEins << "1";
    QTest::newRow("gewonnen in 13") << kGewinnIn13 << "13";
    QTest::newRow("remis") << kRemis << "½-½";
    QTest::newRow("verloren in 12") << kVerlustIn12 << "-12";
    QTest::newRow("ohne Tabelle") << kOhneTabelle << "?";
  }
  void probeBericht() {
    QFETCH(QString, fen);
    QFETCH(QString, dtm);
    Oberflaeche* o = tbModus(fen);
    klick(o, "ButtonDatenbankDTX");
    const QString erwartet = "DTM  : " + dtm +
                             "\r\nDTC  : ?\r\nDTC50: ?\r\nDTZ  : ?\r\nDTZ50: ?\r\nDTZR : ?\r\n"
                             "DTR  : ?\r\n";
    QTRY_COMPARE_WITH_TIMEOUT(text(o), erwartet, 10000);
    QVERIFY(ui_->boxen.isEmpty());
  }

  // -------------------------------------------------------- the sequence

  // The compute button starts the job; the window's timer shows its report
  // at its end: a mate in three is a line of five plies, the last one mate.
  // Ctrl+Z adds it to the game at the current move; stepping through it
  // ends in the position where Black is mate.
  void mattInDrei() {
    Oberflaeche* o = tbModus([] { return mattIn(3); });
    const GUIStellung start = o->tStellungKopie;
    klick(o, "ButtonBrettBerechnen");
    QVERIFY(o->bTBZugfolgeLaeuft != Falsch);
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    QVERIFY2(text(o).startsWith("Weiß gewinnt: Gewinn in 3\r\n"), qPrintable(text(o)));
    const QStringList zuege = halbzuege(linie(o));
    QCOMPARE(zuege.size(), 2 * 3 - 1);
    QVERIFY2(zuege.last().endsWith('#'), qPrintable(linie(o)));

    o->setFocus();
    QTest::keyClick(o, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(ui_->boxen.isEmpty());
    QVERIFY(o->tStellungKopie == start);
    const QString notation = teil<TextBox>(o, "TextNotation")->text();
    qsizetype stelle = 0;
    for (const QString& z : zuege) {
      stelle = notation.indexOf(QString(z).remove('#'), stelle);
      QVERIFY2(stelle >= 0, qPrintable(z + " in " + notation));
    }
    QVERIFY2(notation.contains("DTM"), qPrintable(notation));
    for (int i = 0; i < zuege.size(); ++i) {
      QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
      klick(o, "ButtonBrettVorwärts");
    }
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    QCOMPARE(teil<QLabel>(o, "BrettText")->text(), Sprache::TxtSchwarzIstMatt);
    QCOMPARE(ui_->beeps, 0);
  }

  // The PGN button writes the line of the board position as a game that
  // pgn-extract reads without complaint; a file that cannot be written
  // is reported when the job ends.
  void pgnDatei() {
    Oberflaeche* o = tbModus([] { return mattIn(3); });
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("linie.pgn"));
    ui_->dialogAntworten << pfad;
    klick(o, "ButtonDatenbankPGN");
    QCOMPARE(ui_->dialoge.size(), 1);
    QCOMPARE(ui_->dialoge[0].anfrage.filter, Sprache::FilterPGNSpeichern);
    QCOMPARE(ui_->dialoge[0].anfrage.titel, Sprache::TitelPartieSpeichern);
    // A file that is not there yet: the dialog asks whether to make it.
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgDateiErstellen.arg(pfad));
    ui_->boxen.clear();
    QVERIFY(o->bTBZugfolgeLaeuft != Falsch);
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    QCOMPARE(o->bTBZugfolgePGN, Falsch);
    QVERIFY(ui_->boxen.isEmpty());
    QVERIFY(QFile::exists(pfad));
    const test::PgnExtractBericht b =
        test::PgnExtractLesen(QFile::encodeName(pfad).toStdString(), ordner.path().toStdString());
    if (!b.installiert) QSKIP("pgn-extract not installed");
    QVERIFY2(test::PgnExtractZufrieden(b), b.meldungen.c_str());
    // Its check of the file alone has not a single warning.
    const test::PgnExtractBericht pruefung =
        test::PgnExtractPruefen(QFile::encodeName(pfad).toStdString(), ordner.path().toStdString());
    QCOMPARE(pruefung.status, 0);
    QVERIFY2(pruefung.meldungen.empty(), pruefung.meldungen.c_str());
    QVERIFY2(b.ausgabe.find("1-0") != std::string::npos, b.ausgabe.c_str());
    QVERIFY2(b.ausgabe.find('#') != std::string::npos, b.ausgabe.c_str());

    ui_->dialogAntworten << ordner.filePath(QStringLiteral("fehlt/linie.pgn"));
    klick(o, "ButtonDatenbankPGN");
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    QCOMPARE(ui_->boxen.size(), 2);
    QCOMPARE(ui_->boxen[1].text, Sprache::MsgFehlerDateiOeffnenErstellen);
    QCOMPARE(ui_->boxen[1].stil, MsgStil::Exclamation);
  }

  // A line whose probes failed (every capture of the rook reaches kqk,
  // which is not there) says so in its PGN game in the program's language.
  void pgnFehlzugriffeInDerSprache_data() {
    QTest::addColumn<bool>("englisch");
    QTest::addColumn<QString>("kommentar");
    QTest::addColumn<QString>("andere");
    QTest::newRow("deutsch") << false << " EGTB-Zugriffe fehlgeschlagen, zuerst kqk}"
                             << "EGTB accesses";
    QTest::newRow("englisch") << true << " EGTB accesses failed, first kqk}"
                              << "EGTB-Zugriffe";
  }
  void pgnFehlzugriffeInDerSprache() {
    QFETCH(bool, englisch);
    QFETCH(QString, kommentar);
    QFETCH(QString, andere);
    QTemporaryDir tabellen;
    const QDir quelle(QStringLiteral(GALDRIK_TB_DTM_DIR));
    for (const char* name : {"kqkr.nbw", "kqkr.nbb"})
      QVERIFY(QFile::copy(quelle.filePath(name), tabellen.filePath(name)));
    Oberflaeche* o = starten({{"EGTB/OptEGTBPfad1(0)", tabellen.path()}});
    if (englisch) o->findChild<QAction*>("MenüExtrasSpracheEn")->trigger();
    test::tbModusAuf(o, QStringLiteral("3r3k/8/8/8/8/8/8/K2Q4 w - - 0 1"), -1);
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    const QString pfad = tabellen.filePath(QStringLiteral("linie.pgn"));
    ui_->dialogAntworten << pfad;
    klick(o, "ButtonDatenbankPGN");
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(datei.readAll());
    const QRegularExpression fehlzugriffe("\\{[1-9][0-9]*" + QRegularExpression::escape(kommentar));
    QVERIFY2(fehlzugriffe.match(text).hasMatch(), qPrintable(text));
    QVERIFY2(!text.contains(andere), qPrintable(text));
  }

  // With the Black-to-move file of kqk missing, the line of a won KQK
  // position meets failed probes: the panel names the missing side as the
  // reason, not a faulty table, and makes no tempo figure of the pass
  // probe that failed.
  void fehlendeSeite_data() {
    QTest::addColumn<bool>("englisch");
    QTest::newRow("deutsch") << false;
    QTest::newRow("englisch") << true;
  }
  void fehlendeSeite() {
    QFETCH(bool, englisch);
    QTemporaryDir tabellen;
    QVERIFY(QFile::copy(QDir(QStringLiteral(GALDRIK_TB_DTM_DIR)).filePath("kqk.nbw"),
                        tabellen.filePath(QStringLiteral("kqk.nbw"))));
    Oberflaeche* o = starten({{"EGTB/OptEGTBPfad1(0)", tabellen.path()}});
    if (englisch) o->findChild<QAction*>("MenüExtrasSpracheEn")->trigger();
    test::tbModusAuf(o, QStringLiteral("4k3/8/8/8/8/8/8/3QK3 w - - 0 1"), -1);
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    klick(o, "ButtonBrettBerechnen");
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    const QString bericht = text(o);
    QVERIFY2(bericht.startsWith(englisch ? "White wins: win in " : "Weiß gewinnt: Gewinn in "),
             qPrintable(bericht));
    // The reason and the table, up to the count of failed probes.
    const QString grund =
        Sprache::TxtTBUnbekanntGrund
            .arg(Sprache::TxtTBGrundKeineSeite, QStringLiteral("kqk"), QStringLiteral("#"))
            .section('#', 0, 0);
    QVERIFY2(bericht.contains(grund), qPrintable(bericht));
    QVERIFY2(bericht.contains(englisch ? "no table for this side to move"
                                       : "keine Tabelle für diese Seite am Zug"),
             qPrintable(bericht));
    for (const QString& tempo :
         {Sprache::TxtTBGrundFehlerhaft, QStringLiteral("verlängert"), QStringLiteral("verkürzt"),
          QStringLiteral("lengthens"), QStringLiteral("shortens")})
      QVERIFY2(!bericht.contains(tempo), qPrintable(bericht));
  }

  // ------------------------------------------------------- piece paths

  // The queen mates from d1 on d8: resting on her draws her path in slot
  // 0's red along the d-file; the kings and the rook do not move, and
  // resting on them draws nothing. Painting over the position keeps the
  // path in the picture.
  void figurPfade() {
    // As the paths' box leaves them: the line follows every change.
    Oberflaeche* o =
        tbModus(kMattInEins, {{"EGTB/OptEGTBFigPfad", "True"}, {"EGTB/OptEGTBAutoZug", "True"}});
    o->show();
    QVERIFY(QTest::qWaitForWindowExposed(o));
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    QCOMPARE(o->tbAnalyse().Figurstartfelder()[0], 3);
    auto* brettBild = teil<PictureBox>(o, "BrettBild");
    const uint32_t rot = farbe::Rgb(255, 0, 0);
    const auto aufDerLinie = [&] {
      int rote = 0;
      for (int feld = 3 + 8; feld < 59; feld += 8)
        rote += farbeBei(o, mitte(o, feld).x(), mitte(o, feld).y()) == rot;
      return rote;
    };
    QCOMPARE(aufDerLinie(), 0);
    QTest::mouseMove(brettBild, test::feldMitte(o, 3));
    QCOMPARE(aufDerLinie(), 6);
    bild(o, "pfad");
    // A man who does not move: the board as it is drawn, nothing on it.
    QTest::mouseMove(brettBild, test::feldMitte(o, 28));
    const QImage leer = o->brett().bild().image().copy();
    for (int feld : {41, 15, 56}) {
      QTest::mouseMove(brettBild, test::feldMitte(o, feld));
      QVERIFY2(o->brett().bild().image() == leer, qPrintable(QString::number(feld)));
    }
    // Painting: the path stays when the pointer leaves the queen.
    klick(o, "ButtonBrettZeichnen");
    QVERIFY(o->bZeichenModus != Falsch);
    QTest::mouseMove(brettBild, test::feldMitte(o, 3));
    QTest::mouseMove(brettBild, test::feldMitte(o, 28));
    QCOMPARE(aufDerLinie(), 6);
  }

  // Stepping along a line in the mode's game, through a capture: after each
  // step the numbers on the board are those of the position shown (each
  // man's slot in the order of the squares), as a fresh drawing of it shows
  // them; so after a move played from the engine text.
  void linieNachSchlagen() {
    Oberflaeche* o = tbModus(kGewinnIn13, {{"EGTB/OptEGTBAutoZug", "False"}});
    const TBAnalysePanel& p = o->tbAnalyse();
    const auto spielen = [o](const char* zug) {
      const int32_t r =
          EngineComm::DLL_PGNInput(QString::fromLatin1(zug), Sprache::FigurBuchstaben);
      QVERIFY2(r >= 0, zug);
      EngineComm::DLL_ZugMachen(r);
    };
    // Qd1-b1 Rb2xb1+ Ke1-d2: the queen is taken, the king walks.
    for (const char* zug : {"Db1", "Txb1", "Kd2"}) spielen(zug);
    for (int i = 0; i < 3; ++i) klick(o, "ButtonBrettZurück");
    QVERIFY(o->tStellungKopie[3] == 5);
    const auto gezeigtWieNeu = [o, &p](const QString& schritt) {
      int slot = 0;
      for (int feld = 0; feld < 64; ++feld)
        if (o->tStellungKopie[static_cast<size_t>(feld)] != 0)
          QVERIFY2(p.Figurstartfelder()[static_cast<size_t>(slot++)] == feld, qPrintable(schritt));
      const QImage gezeigt = o->brett().bild().image().copy();
      o->BrettAktualisieren(0);
      QVERIFY2(o->brett().bild().image() == gezeigt, qPrintable(schritt));
    };
    for (int i = 1; i <= 3; ++i) {
      QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
      klick(o, "ButtonBrettVorwärts");
      gezeigtWieNeu(QStringLiteral("vor %1").arg(i));
    }
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    klick(o, "ButtonBrettZurück");
    gezeigtWieNeu(QStringLiteral("zurück"));

    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    auto* engineText = teil<TextBox>(o, "TextEngine");
    engineText->setText(QStringLiteral("Ke2"));
    engineText->setSelStart(0);
    engineText->setSelLength(3);
    o->TextEngine_DblClick();
    QVERIFY(o->tStellungKopie[12] == 6);
    gezeigtWieNeu(QStringLiteral("Ke2"));
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
    QCOMPARE(ui_->beeps, 0);
  }

  // ---------------------------------------------------------- the panel

  // The output's controls stand left of the engine text while the mode is
  // on and the settings ask for them; the text takes the whole panel again
  // when the mode ends.
  void modus_data() {
    QTest::addColumn<QString>("zeigen");
    QTest::newRow("mit Knöpfen") << "1";
    QTest::newRow("ohne Knöpfe") << "0";
  }
  void modus() {
    QFETCH(QString, zeigen);
    Oberflaeche* o =
        tbModus(kGewinnIn13, {{"EGTB/OptEGTBCmdZeigen", zeigen}, {"EGTB/OptEGTBMetrikStd", "3"}});
    const bool an = zeigen == "1";
    for (const char* name : {"ComboDatenbankMetrik", "ButtonDatenbankDTX", "ButtonDatenbankPGN",
                             "ButtonDatenbankOptionen"})
      QCOMPARE(test::sichtbar(o, name), an);
    QCOMPARE(platz::lage(teil(o, "TextEngine")).left(), an ? 1320.0 : 120.0);
    QCOMPARE(teil<QComboBox>(o, "ComboDatenbankMetrik")->currentText(), QStringLiteral("DTZ"));
    o->ButtonBrettTB_Click();
    QCOMPARE(o->bTBModus, Falsch);
    QVERIFY(!test::sichtbar(o, "ButtonDatenbankDTX"));
    QCOMPARE(platz::lage(teil(o, "TextEngine")).left(), 120.0);
  }

  // ---------------------------------------------------------- pictures

  // The output on a won, a drawn and a lost position, and the probe
  // report, in both languages.
  void bilder_data() {
    QTest::addColumn<bool>("englisch");
    QTest::newRow("de") << false;
    QTest::newRow("en") << true;
  }
  void bilder() {
    QFETCH(bool, englisch);
    const QString sprache = englisch ? "en" : "de";
    Oberflaeche* o = starten();
    if (englisch) test::menue(o, "MenüExtrasSpracheEn");
    // Tall enough for the whole report, wide enough for the notation.
    o->resize(1100, 820);
    o->show();
    QVERIFY(QTest::qWaitForWindowExposed(o));
    const std::pair<const char*, const char*> stellungen[] = {
        {"gewonnen", kGewinnIn13}, {"remis", kRemis}, {"verloren", kVerlustIn12}};
    for (auto [name, fen] : stellungen) {
      stellen(o, fen);
      if (o->bTBModus == Falsch) o->ButtonBrettTB_Click();
      QVERIFY(o->bTBModus != Falsch);
      klick(o, "ButtonBrettBerechnen");
      QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 30000);
      bild(o, QStringLiteral("%1-%2").arg(QLatin1String(name), sprache));
      o->ButtonBrettTB_Click();
    }
    stellen(o, kGewinnIn13);
    o->ButtonBrettTB_Click();
    klick(o, "ButtonDatenbankDTX");
    QTRY_VERIFY_WITH_TIMEOUT(text(o).startsWith("DTM  : 13\r\n"), 10000);
    bild(o, "probe-" + sprache);
    QVERIFY(ui_->boxen.isEmpty());
  }

  // ------------------------------------------------- the save window

  // The results of a kqk run saved: the name chosen in the dialog gets
  // ".stt" unless it ends in it in any case, the limit is held within 0
  // and the count, the list beside it takes that many positions in LF
  // lines; a file that cannot be written is reported, and the window
  // closes either way.
  void speichern() {
    Oberflaeche* o = tbModus("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    klick(o, "ButtonTBASuche");
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBAnaLaeuft == Falsch, 60000);
    const int32_t anzahl = test::tbAnalyse(o).iTBAnaErgAnzahl;
    QVERIFY(anzahl > 10);
    ui_->boxen.clear();
    QTemporaryDir ordner;

    ui_->dialogAntworten << ordner.filePath(QStringLiteral("ergebnis"));
    test::menue(o, "MenüPopUpErgebnisverwaltungSpeichern");
    QPointer<TBAnaSave> f = TBAnaSave::instanz();
    QVERIFY(f && f->isVisible());
    QCOMPARE(ui_->dialoge.size(), 1);
    const DateiAnfrage& a = ui_->dialoge[0].anfrage;
    QCOMPARE(a.dateiname, EngineGlobal::Benutzerdatenordner() + QStringLiteral("/tb000001.stt"));
    QCOMPARE(a.filter, Sprache::FilterSTT);
    QCOMPARE(a.titel, Sprache::TitelSTTSpeichern);
    QCOMPARE(f->Dateiname, ordner.filePath(QStringLiteral("ergebnis.stt")));
    QCOMPARE(teil<QLineEdit>(f, "TBSaveTextDatei")->text(), f->Dateiname);
    QCOMPARE(EngineGlobal::LetzterOrdner, ordner.path() + '/');
    QCOMPARE(f->AnzahlMax, anzahl);
    auto* limit = teil<QLineEdit>(f, "TBSaveTextLimitAnz");
    QCOMPARE(limit->text(), QString::number(anzahl));
    // A text that is no number from 0 up stays as typed, the limit as it
    // was, for OK to refuse.
    for (auto [eingabe, text, wert] : {std::tuple<QString, QString, int>{"-5", "-5", anzahl},
                                       {"99999999", QString::number(anzahl), anzahl},
                                       {" 2.5x", "2", 2},
                                       {"abc", "abc", 2},
                                       {"3.5", "4", 4}}) {
      limit->setText(eingabe);
      f->TBSaveTextLimitAnz_LostFocus();
      QCOMPARE(limit->text(), text);
      QCOMPARE(f->AnzahlLimit, wert);
    }
    // Typed and not yet left, the limit still counts.
    limit->setText(QStringLiteral("3"));
    klick(f, "TBSaveButtonOk");
    QVERIFY(test::geschlossen(f));
    QVERIFY(ui_->boxen.isEmpty());
    QFile liste(ordner.filePath(QStringLiteral("ergebnis.epd")));
    QVERIFY(liste.open(QIODevice::ReadOnly));
    const QByteArray zeilen = liste.readAll();
    QCOMPARE(zeilen.count('\n'), 3);
    QVERIFY2(!zeilen.contains('\r'), zeilen.constData());
    QVERIFY(QFile::exists(ordner.filePath(QStringLiteral("ergebnis.stt"))));

    // An upper-case extension is the extension.
    ui_->dialogAntworten << ordner.filePath(QStringLiteral("GROSS.STT"));
    test::menue(o, "MenüPopUpErgebnisverwaltungSpeichern");
    f = TBAnaSave::instanz();
    QCOMPARE(f->Dateiname, ordner.filePath(QStringLiteral("GROSS.STT")));
    klick(f, "TBSaveButtonOk");
    QVERIFY(QFile::exists(ordner.filePath(QStringLiteral("GROSS.STT"))));
    QVERIFY(QFile::exists(ordner.filePath(QStringLiteral("GROSS.epd"))));

    // Cancelled: the default name stays; a folder that is not there.
    test::menue(o, "MenüPopUpErgebnisverwaltungSpeichern");
    f = TBAnaSave::instanz();
    QCOMPARE(f->Dateiname, EngineGlobal::Benutzerdatenordner() + QStringLiteral("/tb000001.stt"));
    ui_->dialogAntworten << ordner.filePath(QStringLiteral("fehlt/x"));
    klick(f, "TBSaveButtonSuche");
    klick(f, "TBSaveButtonOk");
    QVERIFY(test::geschlossen(f));
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgFehlerSTTSpeichern);
    QCOMPARE(ui_->boxen[0].stil, MsgStil::Critical);
    QCOMPARE(ui_->boxen[0].titel, Sprache::FehlerTitel);
  }

  // The window in both languages, and Abbrechen, which saves nothing.
  void speicherfenster_data() { bilder_data(); }
  void speicherfenster() {
    QFETCH(bool, englisch);
    Oberflaeche* o = tbModus("4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    if (englisch) test::menue(o, "MenüExtrasSpracheEn");
    test::menue(o, "MenüPopUpErgebnisverwaltungSpeichern");
    QPointer<TBAnaSave> f = TBAnaSave::instanz();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), englisch ? QStringLiteral("Galdrik - save results of EGTB analysis")
                                        : QStringLiteral("Galdrik - Ergebnisse der EGTB-Analyse "
                                                         "speichern"));
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCoreApplication::processEvents();
    QVERIFY(f->grab().save(ausgabe(englisch ? "speichern-en" : "speichern-de")));
    klick(f, "TBSaveButtonAbbrechen");
    QVERIFY(test::geschlossen(f));
    QVERIFY(!QFile::exists(EngineGlobal::Benutzerdatenordner() + QStringLiteral("/tb000001.stt")));
  }

  // ------------------------------------------ against the stand-in

  // Each line reads its own metric: a win in 12 moves is 12, a loss in 12
  // moves -12, a mated side 0, a draw "½-½", no value "?". The values come
  // from the engine's report job, never from a probe on this thread.
  void probeBerichtJeMetrik() {
    Oberflaeche* o = standinTBModus();
    const int32_t werte[7] = {32767 - 12, -32766 + 12, 0, 32767, 32766, -32766, 1};
    for (int m = 0; m < 7; ++m)
      test::Standin_Antwort(QStringLiteral("DLL_TBDTXWert(%1)").arg(m).toLatin1(), werte[m]);
    klick(o, "ButtonDatenbankDTX");
    QTRY_COMPARE(text(o), QStringLiteral("DTM  : 12\r\nDTC  : -12\r\nDTC50: ½-½\r\nDTZ  : ?\r\n"
                                         "DTZ50: 1\r\nDTZR : 0\r\nDTR  : 32766\r\n"));
    QCOMPARE(
        test::aufrufeVon("DLL_TBDTXWert"),
        (QStringList{"DLL_TBDTXWert(0)", "DLL_TBDTXWert(1)", "DLL_TBDTXWert(2)", "DLL_TBDTXWert(3)",
                     "DLL_TBDTXWert(4)", "DLL_TBDTXWert(5)", "DLL_TBDTXWert(6)"}));
    QVERIFY(test::aufrufeVon(QStringList{"DLL_TBProbe", "DLL_TBWiderspruchPruefen"}).isEmpty());
  }

  // A value whose position's moves contradict it is shown as none, saying
  // so; a metric without a value is not checked.
  void probeBerichtWiderspruch() {
    Oberflaeche* o = standinTBModus();
    const int32_t werte[7] = {32767 - 12, 32767 - 31, 32767, 32767, 32767, 32767, 32767};
    for (int m = 0; m < 7; ++m)
      test::Standin_Antwort(QStringLiteral("DLL_TBDTXWert(%1)").arg(m).toLatin1(), werte[m]);
    test::Standin_Antwort("DLL_TBDTXWiderspruch(1)", 1);
    klick(o, "ButtonDatenbankDTX");
    QTRY_COMPARE(text(o), "DTM  : 12\r\nDTC  : " + Sprache::TxtDTXWiderspruch +
                              "\r\nDTC50: ?\r\nDTZ  : ?\r\nDTZ50: ?\r\nDTZR : ?\r\nDTR  : ?\r\n");
    QCOMPARE(test::aufrufeVon("DLL_TBDTXWiderspruch"),
             (QStringList{"DLL_TBDTXWiderspruch(0)", "DLL_TBDTXWiderspruch(1)"}));
  }

  // A metric without a value says why, where it has tables of the class:
  // a table that kept changing until its probe gave up, one refused, one
  // without the side to move; a metric without tables, or without one of
  // the class, shows its "?" alone. Both languages.
  void probeBerichtGrund_data() {
    QTest::addColumn<bool>("englisch");
    QTest::newRow("de") << false;
    QTest::newRow("en") << true;
  }
  void probeBerichtGrund() {
    QFETCH(bool, englisch);
    Oberflaeche* o = standinTBModus();
    if (englisch) test::menue(o, "MenüExtrasSpracheEn");
    const auto fehlzugriff = [](int m, const char* tabelle, int art, int seite = 0) {
      const QByteArray name = QStringLiteral("DLL_TBDTXFehlzugriff(%1)").arg(m).toLatin1();
      test::Standin_TextSetzen(name, tabelle);
      test::Standin_Antwort(name + ".Art", art);
      test::Standin_Antwort(name + ".Seite", seite);
    };
    // DTM kept changing; DTC refused (its file there, left out as faulty);
    // DTZ has the Black file only; DTZ50 has no tables, DTR none of kqk.
    fehlzugriff(0, "kqk", kAbgelaufen);
    fehlzugriff(1, "kqk", 0);
    fehlzugriff(3, "kqk", 0);
    fehlzugriff(4, "kqk", 0);
    fehlzugriff(6, "kqk", 0);
    for (int zustand : {3, 0, 1, 2}) test::Standin_Antwort("DLL_TBTabellenZustand", zustand);
    test::Standin_Antwort("DLL_TBTabellenSeiten", 3);
    test::Standin_Antwort("DLL_TBTabellenSeiten", 2);
    test::Standin_Antwort("DLL_TBDTXWert(2)", 0);
    test::Standin_Antwort("DLL_TBDTXWert(5)", 32767 - 4);
    test::Standin_Antwort("DLL_TBDTXStatus", 1);
    auto* knopf = teil<QPushButton>(o, "ButtonDatenbankDTX");
    QCOMPARE(farbe::KnopfFarbe(*knopf), farbe::kSystemButtonFace);
    klick(o, "ButtonDatenbankDTX");
    // While it probes (a probe may wait seconds for its table) the button
    // says so.
    QCOMPARE(farbe::KnopfFarbe(*knopf), uint32_t{0xFF});
    test::Standin_Antwort("DLL_TBDTXStatus", 0);
    QTRY_VERIFY(!ausgabePanel(o).DTXLaeuft());
    QCOMPARE(farbe::KnopfFarbe(*knopf), farbe::kSystemButtonFace);
    const QString abgelaufen =
        englisch ? QStringLiteral("table was changing and gave no answer in time")
                 : QStringLiteral("Tabelle änderte sich und antwortete nicht rechtzeitig");
    const QString tabelle = englisch ? QStringLiteral("table") : QStringLiteral("Tabelle");
    QCOMPARE(text(o), "DTM  : ? (" + tabelle + " kqk: " + abgelaufen + ")\r\nDTC  : ? (" + tabelle +
                          " kqk: " + Sprache::TxtTBGrundFehlerhaft + ")\r\nDTC50: ½-½" +
                          "\r\nDTZ  : ? (" + tabelle + " kqk: " + Sprache::TxtTBGrundKeineSeite +
                          ")\r\nDTZ50: ?\r\nDTZR : 4\r\nDTR  : ?\r\n");
    QCOMPARE(test::aufrufeVon("DLL_TBTabellenZustand"),
             (QStringList{"DLL_TBTabellenZustand(\"kqk\",1)", "DLL_TBTabellenZustand(\"kqk\",3)",
                          "DLL_TBTabellenZustand(\"kqk\",4)", "DLL_TBTabellenZustand(\"kqk\",6)"}));
    // The report as the user sees it on a screen of 1280 x 800.
    const QString bericht = text(o);
    o->show();
    o->resize(1280, 800);
    QVERIFY(QTest::qWaitForWindowExposed(o));
    QCoreApplication::processEvents();
    teil<TextBox>(o, "TextEngine")->setText(bericht);
    QCoreApplication::processEvents();
    QCOMPARE(teil<TextBox>(o, "TextEngine")->horizontalScrollBar()->maximum(), 0);
    bild(o, englisch ? "dtx-grund-en" : "dtx-grund-de");
  }

  // The click returns at once while the engine's report job still runs (a
  // probe waiting for a table file): the text stays as it was, a second
  // click on the same position asks for nothing more, and the report
  // appears at the first poll after the job has ended.
  void probeBerichtWartetNicht() {
    Oberflaeche* o = standinTBModus();
    auto& panel = ausgabePanel(o);
    teil<TextBox>(o, "TextEngine")->setText(QStringLiteral("vorher"));
    test::Standin_Antwort("DLL_TBDTXStatus", 1);
    test::Standin_Antwort("DLL_TBDTXWert(0)", 32767 - 7);
    QElapsedTimer uhr;
    uhr.start();
    klick(o, "ButtonDatenbankDTX");
    klick(o, "ButtonDatenbankDTX");
    QVERIFY(uhr.elapsed() < 1000);
    QTest::qWait(400);
    QVERIFY(panel.DTXLaeuft());
    QCOMPARE(text(o), QStringLiteral("vorher"));
    QVERIFY(test::aufrufeVon("DLL_TBDTXStatus").size() >= 2);
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_TBDTXStart", "DLL_TBDTXStopp", "DLL_TBDTXWert"}),
             QStringList{"DLL_TBDTXStart()"});
    QCOMPARE(ui_->beeps, 0);

    test::Standin_Antwort("DLL_TBDTXStatus", 0);
    QTRY_VERIFY(!panel.DTXLaeuft());
    QVERIFY2(text(o).startsWith(QStringLiteral("DTM  : 7\r\nDTC  : ?\r\n")), qPrintable(text(o)));

    // A job the engine does not start leaves nothing to poll.
    test::Standin_Zuruecksetzen();
    test::Standin_Antwort("DLL_TBDTXStart", -1);
    klick(o, "ButtonDatenbankDTX");
    QCOMPARE(ui_->beeps, 1);
    QVERIFY(!panel.DTXLaeuft());
  }

  // The position changes while the job runs: the job is stopped, and its
  // report, even a whole one, is not shown for the new position. A click
  // on the new position while the old job still runs starts a job on it
  // once the old one has ended, whose report is shown.
  void probeBerichtVeralteteStellung() {
    Oberflaeche* o = standinTBModus();
    auto& panel = ausgabePanel(o);
    GUIStellung andere{};
    andere[4] = 6, andere[60] = -6, andere[2] = 4, andere[AmZug] = 1;
    for (bool nochmal : {false, true}) {
      test::Standin_Zuruecksetzen();
      GUIStellung drei{};
      drei[4] = 6, drei[60] = -6, drei[3] = 5, drei[AmZug] = 1;
      test::Standin_StellungSetzen(drei.data());
      teil<TextBox>(o, "TextEngine")->setText(QStringLiteral("vorher"));
      test::Standin_Antwort("DLL_TBDTXStatus", 1);
      test::Standin_Antwort("DLL_TBDTXWert(0)", 32767 - 7);
      klick(o, "ButtonDatenbankDTX");
      test::Standin_StellungSetzen(andere.data());
      if (nochmal) klick(o, "ButtonDatenbankDTX");
      QTRY_COMPARE(test::aufrufeVon("DLL_TBDTXStopp").size(), 1);
      test::Standin_Antwort("DLL_TBDTXStatus", 0);
      if (!nochmal) {
        QTRY_VERIFY(!panel.DTXLaeuft());
        QTest::qWait(300);
        QCOMPARE(text(o), QStringLiteral("vorher"));
        QVERIFY(test::aufrufeVon("DLL_TBDTXWert").isEmpty());
        QCOMPARE(test::aufrufeVon("DLL_TBDTXStart").size(), 1);
      } else {
        QTRY_VERIFY(text(o).startsWith(QStringLiteral("DTM  : 7\r\n")));
        QCOMPARE(test::aufrufeVon("DLL_TBDTXStart").size(), 2);
        QCOMPARE(test::aufrufeVon("DLL_TBDTXStopp").size(), 1);
      }
    }
  }

  // The flags word by display mode, stalemate traps and quick update; the
  // PGN job never asks for the quick update. The two tolerances and the
  // two weights go as the settings hold them.
  void flags_data() {
    QTest::addColumn<int>("darstellung");
    QTest::addColumn<QString>("patt");
    QTest::addColumn<QString>("schnell");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("pgnFlags");
    QTest::newRow("metrik-optimal") << 0 << "1"
                                    << "1" << 2 + 8 + 128 << 2 + 4 + 8;
    QTest::newRow("einzige Züge") << 1 << "1"
                                  << "1" << 1 + 2 + 8 + 128 << 1 + 2 + 4 + 8;
    QTest::newRow("ohne Pattfallen") << 0 << "0"
                                     << "1" << 2 + 128 << 2 + 4;
    QTest::newRow("ohne Schnellaktualisierung") << 1 << "1"
                                                << "0" << 1 + 2 + 8 << 1 + 2 + 4 + 8;
  }
  void flags() {
    QFETCH(int, darstellung);
    QFETCH(QString, patt);
    QFETCH(QString, schnell);
    QFETCH(int, flags);
    QFETCH(int, pgnFlags);
    Oberflaeche* o = standinTBModus({{"EGTB/OptEGTBPattfallen", patt},
                                     {"EGTB/OptEGTBQuickUpd", schnell},
                                     {"EGTB/OptEGTBVarDeltaMin", "3"},
                                     {"EGTB/OptEGTBVarDeltaMax", "17"},
                                     {"EGTB/OptEGTBVarDeltaA", "0.25"},
                                     {"EGTB/OptEGTBVarDeltaB", "1.75"}});
    o->datenbankAusgabe().DarstellungSetzen(darstellung);
    o->TBZugfolgeErrechnen();
    QCOMPARE(test::aufrufeVon("DLL_TBZugfolgeStart"),
             QStringList{QStringLiteral("DLL_TBZugfolgeStart(0,%1,3,17,0.25,1.75)").arg(flags)});
    QVERIFY(o->bTBZugfolgeLaeuft != Falsch);
    QCOMPARE(farbe::KnopfFarbe(*teil<QPushButton>(o, "ButtonBrettBerechnen")), 0xFFu);
    tickBisEnde(o);

    test::Standin_Zuruecksetzen();
    ui_->dialogAntworten << QStringLiteral("/tmp/zugfolge.pgn");
    klick(o, "ButtonDatenbankPGN");
    QCOMPARE(test::aufrufeVon("DLL_TBZugfolgeStart"),
             QStringList{QStringLiteral("DLL_TBZugfolgeStart(0,%1,3,17,0.25,1.75)").arg(pgnFlags)});
    QCOMPARE(o->sTBZugfolgePGNPfad, QStringLiteral("/tmp/zugfolge.pgn"));
    QVERIFY(o->bTBZugfolgePGN != Falsch);
  }

  // One job at a time: while one runs a request is dropped and the PGN
  // button beeps; a job the engine does not start leaves nothing running
  // (the timer would wait for its end for ever).
  // A job whose position's value its moves contradict ends with its own
  // result: the panel shows the engine's texts, which hold no value, and
  // says why, naming the table when the engine can.
  void widerspruch() {
    Oberflaeche* o = standinTBModus();
    test::Standin_TextSetzen("DLL_TBStatGet(0)", "Unbekannt");
    test::Standin_Antwort("DLL_TBZugfolgeStatus.Ergebnis", -7);
    const QString kopf = QStringLiteral("Unbekannt\r\n\r\n\r\n\r\n");
    for (const char* tabelle : {"krk", ""}) {
      test::Standin_TextSetzen("DLL_TBZugfolgeWiderspruch", tabelle);
      o->TBZugfolgeErrechnen();
      tickBisEnde(o);
      const QString warum = *tabelle ? Sprache::TxtTBWiderspruch.arg(QLatin1String(tabelle))
                                     : Sprache::TxtTBWiderspruchOhneTabelle;
      QCOMPARE(text(o), kopf + warum + QStringLiteral("\r\n"));
    }
  }

  // The reason a line's probes failed follows the side whose file failed:
  // with one side's file missing, a read failing on the other side's file
  // is a faulty table, not a missing side. A library that does not say
  // which side failed gets the reason a missing side makes likelier. A
  // probe that gave up waiting for a file that kept changing says that,
  // whatever the registration says of the file now.
  void fehlzugriffGrundNachSeite_data() {
    QTest::addColumn<int>("zustand");  // 0 a file of the table is there, 3 its files refused
    QTest::addColumn<int>("seiten");   // bit 0 White to move has a file, bit 1 Black
    QTest::addColumn<int>("seite");    // the side that failed, -1 not known
    QTest::addColumn<QString>("grund");
    QTest::addColumn<int>("art");  // why: 1 gave up waiting, 2 stopped, -1 not known
    QTest::newRow("Weiß liest nicht, Schwarz fehlt")
        << 0 << 1 << 0 << Sprache::TxtTBGrundFehlerhaft << -1;
    QTest::newRow("Schwarz liest nicht, Weiß fehlt")
        << 0 << 2 << 1 << Sprache::TxtTBGrundFehlerhaft << -1;
    QTest::newRow("Schwarz fehlt") << 0 << 1 << 1 << Sprache::TxtTBGrundKeineSeite << -1;
    QTest::newRow("Weiß fehlt") << 0 << 2 << 0 << Sprache::TxtTBGrundKeineSeite << -1;
    QTest::newRow("beide da") << 0 << 3 << 1 << Sprache::TxtTBGrundFehlerhaft << -1;
    QTest::newRow("Seite unbekannt") << 0 << 1 << -1 << Sprache::TxtTBGrundKeineSeite << -1;
    // The other side's file refused, for its size or its digest: the side
    // that failed is told all the same.
    QTest::newRow("Weiß abgewiesen, Schwarz fehlt")
        << 3 << 1 << 1 << Sprache::TxtTBGrundKeineSeite << -1;
    QTest::newRow("Weiß abgewiesen und gefragt")
        << 3 << 1 << 0 << Sprache::TxtTBGrundFehlerhaft << -1;
    QTest::newRow("abgewiesen, Seite unbekannt")
        << 3 << 1 << -1 << Sprache::TxtTBGrundFehlerhaft << -1;
    QTest::newRow("Frist abgelaufen") << 0 << 3 << 0 << Sprache::TxtTBGrundAbgelaufen << 1;
    QTest::newRow("Frist abgelaufen, nun abgewiesen")
        << 3 << 3 << 0 << Sprache::TxtTBGrundAbgelaufen << 1;
    QTest::newRow("nicht gelesen") << 0 << 3 << 0 << Sprache::TxtTBGrundFehlerhaft << 0;
    QTest::newRow("beim Warten gestoppt") << 0 << 3 << -1 << Sprache::TxtTBGrundGestoppt << 2;
  }
  void fehlzugriffGrundNachSeite() {
    QFETCH(int, zustand);
    QFETCH(int, seiten);
    QFETCH(int, seite);
    QFETCH(QString, grund);
    QFETCH(int, art);
    Oberflaeche* o = standinTBModus();
    test::Standin_Antwort("DLL_TBZugfolgeStatus.Ergebnis", kFehlzugriffe);
    test::Standin_TextSetzen("DLL_TBZugfolgeFehlzugriffe", "kqk");
    test::Standin_Antwort("DLL_TBZugfolgeFehlzugriffe.Anzahl", 3);
    test::Standin_Antwort("DLL_TBTabellenZustand", zustand);
    test::Standin_Antwort("DLL_TBTabellenSeiten", seiten);
    test::Standin_Antwort("DLL_TBZugfolgeFehlzugriffSeite", seite);
    test::Standin_Antwort("DLL_TBZugfolgeFehlzugriffArt", art);
    o->TBZugfolgeErrechnen();
    tickBisEnde(o);
    const QString erwartet = Sprache::TxtTBUnbekanntGrund.arg(grund, QStringLiteral("kqk"),
                                                              Sprache::ZahlText(int64_t{3}));
    QVERIFY2(text(o).contains(erwartet), qPrintable(text(o)));
  }

  // A line with a single access without an answer says it in the singular.
  void fehlzugriffEinzahl_data() { probeBerichtGrund_data(); }
  void fehlzugriffEinzahl() {
    QFETCH(bool, englisch);
    Oberflaeche* o = standinTBModus();
    if (englisch) test::menue(o, "MenüExtrasSpracheEn");
    test::Standin_Antwort("DLL_TBZugfolgeStatus.Ergebnis", kFehlzugriffe);
    test::Standin_TextSetzen("DLL_TBZugfolgeFehlzugriffe", "kqk");
    test::Standin_Antwort("DLL_TBZugfolgeFehlzugriffe.Anzahl", 1);
    test::Standin_Antwort("DLL_TBZugfolgeFehlzugriffArt", kAbgelaufen);
    o->TBZugfolgeErrechnen();
    tickBisEnde(o);
    const QString erwartet =
        englisch ? QStringLiteral(
                       "unknown: table was changing and gave no answer in time (table "
                       "kqk, 1 access without an answer)")
                 : QStringLiteral(
                       "Unbekannt: Tabelle änderte sich und antwortete nicht "
                       "rechtzeitig (Tabelle kqk, 1 Zugriff ohne Antwort)");
    QVERIFY2(text(o).endsWith(erwartet + QStringLiteral("\r\n")), qPrintable(text(o)));
    // The reason, with a count of the thousands, fits the output at the
    // window's first size: it wraps, and nothing needs scrolling.
    test::Standin_Zuruecksetzen();
    test::Standin_Antwort("DLL_TBZugfolgeStatus.Ergebnis", kFehlzugriffe);
    test::Standin_TextSetzen("DLL_TBZugfolgeFehlzugriffe", "kqkr");
    test::Standin_Antwort("DLL_TBZugfolgeFehlzugriffe.Anzahl", 180580);
    test::Standin_Antwort("DLL_TBZugfolgeFehlzugriffArt", kAbgelaufen);
    o->TBZugfolgeErrechnen();
    tickBisEnde(o);
    o->show();
    QVERIFY(QTest::qWaitForWindowExposed(o));
    QCoreApplication::processEvents();
    auto* box = teil<TextBox>(o, "TextEngine");
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(box->verticalScrollBar()->maximum(), 0);
    QVERIFY2(text(o).contains(QStringLiteral("180")), qPrintable(text(o)));
    bild(o, englisch ? "grund-en" : "grund-de");
    // Outside the mode the engine's columns keep their lines whole.
    o->ButtonBrettTB_Click();
    QCOMPARE(o->bTBModus, Falsch);
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::NoWrap);
  }

  void einJobZurZeit() {
    Oberflaeche* o = standinTBModus();
    o->TBZugfolgeErrechnen();
    QVERIFY(o->bTBZugfolgeLaeuft != Falsch);
    test::Standin_Antwort("DLL_TBZugfolgeStatus", 4);
    o->TBZugfolgeErrechnen();
    ui_->dialogAntworten << QStringLiteral("/tmp/zweite.pgn");
    klick(o, "ButtonDatenbankPGN");
    QCOMPARE(ui_->beeps, 1);
    QVERIFY(ui_->dialoge.isEmpty());
    QCOMPARE(test::aufrufeVon("DLL_TBZugfolgeStart").size(), 1);
    // The compute button stops the running job.
    test::Standin_Zuruecksetzen();
    klick(o, "ButtonBrettBerechnen");
    QCOMPARE(test::aufrufeVon("DLL_TBZugfolgeStopp").size(), 1);
    tickBisEnde(o);
    // A job that has ended before the timer looked is finished by the next
    // request, which then starts.
    o->TBZugfolgeErrechnen();
    test::Standin_Zuruecksetzen();
    test::Standin_TextSetzen("DLL_TBStatGet(6)", "1. Dd1-d8#");
    o->TBZugfolgeErrechnen();
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_TBStatGet", "DLL_TBZugfolgeStart"}).last(),
             QStringLiteral("DLL_TBZugfolgeStart(0,138,2,20,0.2,1.5)"));
    QVERIFY(o->bTBZugfolgeLaeuft != Falsch);
    QCOMPARE(test::aufrufeVon("DLL_TBStatGet").size(), 7);
    tickBisEnde(o);
    QCOMPARE(text(o), QStringLiteral("\r\n1. Dd1-d8#\r\n"));
    QCOMPARE(farbe::KnopfFarbe(*teil<QPushButton>(o, "ButtonBrettBerechnen")),
             farbe::kSystemButtonFace);

    // Refused by the engine.
    test::Standin_Antwort("DLL_TBZugfolgeStart", -1);
    o->TBZugfolgeErrechnen();
    QCOMPARE(o->bTBZugfolgeLaeuft, Falsch);
    QCOMPARE(ui_->beeps, 2);
    QCOMPARE(farbe::KnopfFarbe(*teil<QPushButton>(o, "ButtonBrettBerechnen")),
             farbe::kSystemButtonFace);
    ui_->dialogAntworten << QStringLiteral("/tmp/zugfolge.pgn");
    klick(o, "ButtonDatenbankPGN");
    QCOMPARE(o->bTBZugfolgePGN, Falsch);
    QCOMPARE(o->bTBZugfolgeLaeuft, Falsch);

    // Nothing either while an analysis runs, in the setup or painting.
    test::Standin_Zuruecksetzen();
    for (Boolean* sperre : {&o->bTBAnaLaeuft, &o->bEditModus, &o->bZeichenModus}) {
      *sperre = Wahr;
      o->TBZugfolgeErrechnen();
      *sperre = Falsch;
    }
    QVERIFY(test::aufrufeVon("DLL_TBZugfolgeStart").isEmpty());
  }

  // The metric list acts only with the quick update on and only on a
  // change: the setting, the engine's metric, a new job.
  void metrik() {
    Oberflaeche* o = standinTBModus({{"EGTB/OptEGTBQuickUpd", "0"}});
    auto* liste = teil<QComboBox>(o, "ComboDatenbankMetrik");
    QCOMPARE(liste->count(), 7);
    QCOMPARE(liste->itemText(6), QStringLiteral("DTR"));
    QCOMPARE(liste->currentIndex(), 0);
    liste->setCurrentIndex(3);
    QCOMPARE(EngineGlobal::einstellungen.OptEGTBMetrikStd, 0);
    QVERIFY(test::aufrufeVon(QStringList{"DLL_TBMetrik", "DLL_TBZugfolgeStart"}).isEmpty());

    EngineGlobal::einstellungen.OptEGTBQuickUpd = Wahr;
    liste->setCurrentIndex(0);
    QVERIFY(test::aufrufeVon(QStringList{"DLL_TBMetrik", "DLL_TBZugfolgeStart"}).isEmpty());
    liste->setCurrentIndex(4);
    QCOMPARE(EngineGlobal::einstellungen.OptEGTBMetrikStd, 4);
    const QStringList aufrufe =
        test::aufrufeVon(QStringList{"DLL_TBMetrik", "DLL_TBZugfolgeStart"});
    QCOMPARE(aufrufe.size(), 2);
    QCOMPARE(aufrufe[0], QStringLiteral("DLL_TBMetrik(4)"));
    QVERIFY(aufrufe[1].startsWith("DLL_TBZugfolgeStart(0,138,"));

    // A job holding the metric: the engine keeps it, so does the list.
    test::Standin_Antwort("DLL_TBMetrik", -4);
    liste->setCurrentIndex(2);
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgJobLaeuft);
    QCOMPARE(liste->currentIndex(), 4);
    QCOMPARE(EngineGlobal::einstellungen.OptEGTBMetrikStd, 4);
    const QStringList danach = test::aufrufeVon(QStringList{"DLL_TBMetrik", "DLL_TBZugfolgeStart"});
    QCOMPARE(danach.size(), 3);
    QCOMPARE(danach[2], QStringLiteral("DLL_TBMetrik(2)"));
  }

  // The display-mode menu: its check marks follow the mode; choosing a mode
  // starts a job in it. The button beeps while the setup, an analysis or
  // the PGN browser holds the window.
  void darstellung() {
    Oberflaeche* o = standinTBModus();
    DatenbankAusgabe& d = ausgabePanel(o);
    auto* menue = o->findChild<QMenu*>("MenüPopUpDatenbankDarstellung");
    auto* optimal = o->findChild<QAction*>("MenüPopUpDatenbankDarstellungMetrikOptimal");
    auto* einzig = o->findChild<QAction*>("MenüPopUpDatenbankDarstellungEinzigeZüge");
    for (int modus : {0, 1, 7}) {
      d.iDatenbankDarstellung = modus;
      emit menue->aboutToShow();
      QCOMPARE(optimal->isChecked(), modus == 0);
      QCOMPARE(einzig->isChecked(), modus == 1);
    }
    einzig->trigger();
    QCOMPARE(d.Darstellung(), 1);
    QVERIFY(einzig->isChecked() && !optimal->isChecked());
    QVERIFY(test::aufrufeVon("DLL_TBZugfolgeStart")[0].startsWith("DLL_TBZugfolgeStart(0,139,"));
    tickBisEnde(o);
    optimal->trigger();
    QCOMPARE(d.Darstellung(), 0);
    QVERIFY(!einzig->isChecked() && optimal->isChecked());
    // Other windows set only the two modes.
    d.DarstellungSetzen(5);
    QCOMPARE(d.Darstellung(), 0);

    for (Boolean* sperre : {&o->bEditModus, &o->bTBAnaLaeuft, &o->bPGNModus}) {
      *sperre = Wahr;
      klick(o, "ButtonDatenbankOptionen");
      *sperre = Falsch;
    }
    QCOMPARE(ui_->beeps, 3);
    QVERIFY(!menue->isVisible());
  }

  // Adding the line: the stalemate traps as the setting says; the board
  // follows; an engine that cannot add it is a failed synchronisation; no
  // line is there to add while the job runs.
  void hinzufuegen() {
    Oberflaeche* o = standinTBModus({{"EGTB/OptEGTBPattfallen", "0"}});
    auto* eintrag = o->findChild<QAction*>("MenüPopUpDatenbankDarstellungZugfolgeHinzu");
    eintrag->trigger();
    QCOMPARE(test::aufrufeVon("DLL_TBZugfolgeHinzu"), QStringList{"DLL_TBZugfolgeHinzu(0)"});
    QVERIFY(!test::aufrufeVon("DLL_StellungGet").isEmpty());
    QVERIFY(ui_->boxen.isEmpty());

    test::Standin_Zuruecksetzen();
    EngineGlobal::einstellungen.OptEGTBPattfallen = Wahr;
    test::Standin_Antwort("DLL_TBZugfolgeHinzu", -1);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(test::aufrufeVon("DLL_TBZugfolgeHinzu"), QStringList{"DLL_TBZugfolgeHinzu(8)"});
    QVERIFY(test::aufrufeVon("DLL_StellungGet").isEmpty());
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgFehlerSync);
    QCOMPARE(ui_->boxen[0].stil, MsgStil::Critical);

    test::Standin_Zuruecksetzen();
    o->bTBZugfolgeLaeuft = Wahr;
    eintrag->trigger();
    QVERIFY(test::aufrufeVon("DLL_TBZugfolgeHinzu").isEmpty());
    QCOMPARE(ui_->beeps, 1);
  }

  // The pointer draws once per square entered, only with the paths on and
  // never while a job of the engine holds the board.
  void zeigerProFeld() {
    Oberflaeche* o = standinTBModus({{"EGTB/OptEGTBFigPfad", "True"}});
    DatenbankAusgabe& d = ausgabePanel(o);
    const QPointF dame = mitte(o, 3), leer = mitte(o, 27);
    const auto zeichnungen = [] { return test::aufrufeVon("DLL_TBAnaPfade").size(); };
    d.FigurPfadVerfolgen(dame.x(), dame.y());
    d.FigurPfadVerfolgen(dame.x() + 200, dame.y() - 200);
    QCOMPARE(zeichnungen(), 1);
    d.FigurPfadVerfolgen(leer.x(), leer.y());
    QCOMPARE(zeichnungen(), 1);
    d.FigurPfadVerfolgen(dame.x(), dame.y());
    QCOMPARE(zeichnungen(), 2);
    // A new line: the next move draws again, on the same square too.
    o->TBZugfolgeErrechnen();
    d.FigurPfadVerfolgen(leer.x(), leer.y());
    tickBisEnde(o);
    d.FigurPfadVerfolgen(dame.x(), dame.y());
    QCOMPARE(zeichnungen(), 3);

    test::Standin_Zuruecksetzen();
    for (Boolean* sperre : {&o->bSucheLaeuft, &o->bTBAnaLaeuft, &o->bEditModus}) {
      *sperre = Wahr;
      d.FigurPfadVerfolgen(leer.x(), leer.y());
      d.FigurPfadVerfolgen(dame.x(), dame.y());
      *sperre = Falsch;
    }
    EngineGlobal::einstellungen.OptEGTBFigPfad = Falsch;
    d.FigurPfadVerfolgen(leer.x(), leer.y());
    QVERIFY(test::aufrufeVon(QStringList{"DLL_TBAnaPfade", "DLL_FENOutput"}).isEmpty());
  }

  // The two check boxes: the paths on or off, the sequence is computed
  // after every change either way; automatic recomputation off only
  // redraws.
  void haken() {
    Oberflaeche* o = standinTBModus();
    const Einstellungen& e = EngineGlobal::einstellungen;
    auto* pfad = teil<QCheckBox>(o, "ObfCheckTBAPfad");
    auto* autom = teil<QCheckBox>(o, "ObfCheckTBAAuto");
    for (bool an : {true, false}) {
      QTest::mouseClick(pfad, Qt::LeftButton);
      QCOMPARE(e.OptEGTBFigPfad, AlsBoolean(an));
      QCOMPARE(e.OptEGTBAutoZug, Wahr);
      QVERIFY(autom->isChecked());
      QCOMPARE(test::aufrufeVon("DLL_TBZugfolgeStart").size(), 1);
      tickBisEnde(o);
      test::Standin_Zuruecksetzen();
    }
    QTest::mouseClick(autom, Qt::LeftButton);
    QCOMPARE(e.OptEGTBAutoZug, Falsch);
    QVERIFY(test::aufrufeVon("DLL_TBZugfolgeStart").isEmpty());
  }

  // The preset windows hand their values over in the engine's order and
  // start criteria 93 and 94 through the panel; the first keeps its
  // choices, hidden, the second closes.
  void metrikPreset() {
    Oberflaeche* o = standinTBModus();
    test::menue(o, "MenüTestsEGTBMultiMetrik1");
    QPointer<TBAnaMetrik1> f = TBAnaMetrik1::instanz();
    QVERIFY(f && f->isVisible());
    for (QComboBox* c :
         {f->combo1[0], f->combo2[0], f->combo3[0], f->combo1[1], f->combo2[1], f->combo3[1]})
      QCOMPARE(c->currentIndex(), 0);
    QCOMPARE(f->combo2[1]->count(), 3);
    QCOMPARE(f->combo3[0]->itemText(2), QStringLiteral("DTC50"));
    // A: DTC50, B: DTZ50, C: DTR, D: DTC; A >= B, C > D.
    f->combo1[0]->setCurrentIndex(2);
    f->combo3[0]->setCurrentIndex(4);
    f->combo1[1]->setCurrentIndex(6);
    f->combo3[1]->setCurrentIndex(1);
    f->combo2[0]->setCurrentIndex(1);
    f->combo2[1]->setCurrentIndex(2);
    klick(f, "Command1");
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_TBAnaMetrikPreset", "DLL_TBAnaSetPos"}),
             (QStringList{"DLL_TBAnaMetrikPreset(2,4,6,1,1,2)", "DLL_TBAnaSetPos(93,1)"}));
    QVERIFY(o->bTBAnaLaeuft != Falsch);
    QVERIFY(f && !f->isVisible());
    test::menue(o, "MenüTestsEGTBMultiMetrik1");
    QCOMPARE(TBAnaMetrik1::instanz(), f.data());
    QCOMPARE(f->combo3[1]->currentIndex(), 1);
    f->close();
    QVERIFY(test::geschlossen(f));
  }

  void strategiePreset_data() {
    QTest::addColumn<QString>("zuege");
    QTest::addColumn<QList<int>>("optionen");  // Option1(0), Option2(0), Option1(1), Option2(1)
    QTest::addColumn<QString>("aufruf");
    QTest::newRow("Vorgabe") << "50" << QList<int>{0, 0, 0, 0}
                             << "DLL_TBAnaStrategiePreset(0,0,0,0,0,0,0,-32716)";
    QTest::newRow("muss scheitern, kann gelingen")
        << "12.5" << QList<int>{1, 0, 0, 1} << "DLL_TBAnaStrategiePreset(3,1,5,6,2,1,2,-32754)";
    QTest::newRow("keine Zahl") << "x" << QList<int>{0, 1, 1, 0}
                                << "DLL_TBAnaStrategiePreset(3,1,5,6,2,2,1,-32766)";
    // A limit beyond 32 bits is the largest one.
    QTest::newRow("zu groß") << "99999999999" << QList<int>{0, 0, 0, 0}
                             << "DLL_TBAnaStrategiePreset(3,1,5,6,2,0,0,2147483647)";
  }
  void strategiePreset() {
    QFETCH(QString, zuege);
    QFETCH(QList<int>, optionen);
    QFETCH(QString, aufruf);
    Oberflaeche* o = standinTBModus();
    test::menue(o, "MenüTestsEGTBMultiMetrik2");
    QPointer<TBAnaMetrik2> f = TBAnaMetrik2::instanz();
    QVERIFY(f);
    QCOMPARE(f->text1->text(), QStringLiteral("50"));
    for (QComboBox* c : {f->combo1[0], f->combo2[0], f->combo1[1], f->combo2[1], f->combo3})
      QCOMPARE(c->currentText(), QStringLiteral("DTM"));
    if (zuege != "50") {
      f->combo1[0]->setCurrentIndex(3);
      f->combo2[0]->setCurrentIndex(1);
      f->combo1[1]->setCurrentIndex(5);
      f->combo2[1]->setCurrentIndex(6);
      f->combo3->setCurrentIndex(2);
    }
    f->text1->setText(zuege);
    f->Text1_LostFocus();
    const QString gelesen = zuege == "12.5" ? QStringLiteral("12")
                            : zuege == "x"  ? QStringLiteral("0")
                                            : zuege;
    QCOMPARE(f->text1->text(), gelesen);
    const std::array<QRadioButton*, 4> knoepfe = {f->option1[0], f->option2[0], f->option1[1],
                                                  f->option2[1]};
    for (int i = 0; i < 4; ++i)
      if (optionen[i]) knoepfe[static_cast<size_t>(i)]->setChecked(true);
    klick(f, "Command1");
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_TBAnaStrategiePreset", "DLL_TBAnaSetPos"}),
             (QStringList{aufruf, "DLL_TBAnaSetPos(94,1)"}));
    QVERIFY(test::geschlossen(f));
  }

  // Outside tablebase mode the preset is stored and the start refused with
  // the message.
  void presetOhneTBModus() {
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    test::menue(o, "MenüTestsEGTBMultiMetrik1");
    klick(TBAnaMetrik1::instanz(), "Command1");
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_TBAnaMetrikPreset", "DLL_TBAnaSetPos"}),
             QStringList{"DLL_TBAnaMetrikPreset(0,0,0,0,0,0)"});
    QCOMPARE(ui_->boxen.size(), 1);
    QCOMPARE(ui_->boxen[0].text, Sprache::MsgNichtTBModus2);
  }

  // Every row of the windows' texts finds its control: the save window's
  // set in both languages and its layout texts, the preset windows' fixed
  // texts, the database output's rows among the main window's.
  void beschriftungen() {
    Oberflaeche* o = standinTBModus();
    QCOMPARE(Beschriften(*o, Sprache::TabelleOberflaecheEntwurf(), QStringLiteral("Dt")), 0);
    QCOMPARE(teil<QPushButton>(o, "ButtonDatenbankDTX")->text(), QStringLiteral("DTX"));
    TBAnaSave* f = TBAnaSave::Oeffnen();
    for (const char* code : {"Dt", "En"})
      QCOMPARE(Beschriften(*f, Sprache::TabelleTBAnaSave(), QString::fromLatin1(code)), 0);
    QCOMPARE(Beschriften(*f, Sprache::TabelleTBAnaSaveEntwurf(), QStringLiteral("Dt")), 0);
    QCOMPARE(teil<QPushButton>(f, "TBSaveButtonSuche")->text(), QStringLiteral("..."));
    f->close();
    test::menue(o, "MenüTestsEGTBMultiMetrik1");
    test::menue(o, "MenüTestsEGTBMultiMetrik2");
    QCOMPARE(Beschriften(*TBAnaMetrik1::instanz(), Sprache::TabelleTBAnaMetrik1Entwurf(),
                         QStringLiteral("Dt")),
             0);
    QCOMPARE(Beschriften(*TBAnaMetrik2::instanz(), Sprache::TabelleTBAnaMetrik2Entwurf(),
                         QStringLiteral("Dt")),
             0);
  }

  // The preset windows' texts, the same in both languages.
  void presetBilder() {
    Oberflaeche* o = standinTBModus();
    test::menue(o, "MenüTestsEGTBMultiMetrik1");
    test::menue(o, "MenüTestsEGTBMultiMetrik2");
    for (QWidget* f :
         std::initializer_list<QWidget*>{TBAnaMetrik1::instanz(), TBAnaMetrik2::instanz()}) {
      QVERIFY(QTest::qWaitForWindowExposed(f));
      QCoreApplication::processEvents();
      QVERIFY(f->grab().save(ausgabe(f->objectName().toLower())));
    }
    QCOMPARE(TBAnaMetrik2::instanz()->windowTitle(),
             QStringLiteral("Galdrik - failing strategy search options"));
    QCOMPARE(teil<QLabel>(TBAnaMetrik2::instanz(), "Label2")->text(),
             QStringLiteral("moves left after 1st move"));
  }

 private:
  Oberflaeche* starten(test::Werte werte = {}) {
    return test::echtTbStarten(test::Werte{{"EGTB/OptEGTBAutoZug", "False"}} + werte);
  }

  static void stellen(Oberflaeche* o, const QString& fen) { test::stellen(o, fen, -1); }

  // The program in tablebase mode on a position: a FEN text, or a finder
  // that asks the tables for one.
  Oberflaeche* tbModus(const QString& fen, test::Werte werte = {}) {
    return tbModus([fen] { return fen; }, std::move(werte));
  }
  Oberflaeche* tbModus(const std::function<QString()>& finden, test::Werte werte = {}) {
    Oberflaeche* o = starten(std::move(werte));
    const QString fen = finden();
    if (fen.isEmpty()) qFatal("no such position");
    return test::tbModusAuf(o, fen, -1);
  }

  // Tablebase mode on the stand-in: White queen d1, kings e1 and e8, White
  // to move; the window's own calls so far forgotten.
  Oberflaeche* standinTBModus(test::Werte werte = {}) {
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten(test::Werte{{"EGTB/OptEGTBAutoZug", "False"}} + werte);
    if (!o) qFatal("the program did not start");
    GUIStellung drei{};
    drei[4] = 6, drei[60] = -6, drei[3] = 5, drei[AmZug] = 1;
    test::Standin_StellungSetzen(drei.data());
    o->ButtonBrettTB_Click();
    if (o->bTBModus == Falsch) qFatal("tablebase mode refused");
    test::Standin_Zuruecksetzen();
    test::Standin_StellungSetzen(drei.data());
    return o;
  }

  // The stand-in's job ends at the next tick.
  static void tickBisEnde(Oberflaeche* o) {
    test::Standin_Antwort("DLL_TBZugfolgeStatus", -1);
    o->Timer1_Timer();
    QCOMPARE(o->bTBZugfolgeLaeuft, Falsch);
  }

  // A kqkr position, White to move, that White mates in n moves and no
  // fewer: the first the tables name, Black's king in the corner.
  static QString mattIn(int n) {
    for (int rk = 0; rk < 64; ++rk)
      for (int wk = 0; wk < 64; ++wk)
        for (int d = 0; d < 64; ++d) {
          const int sk = 56;
          if (rk == sk || wk == sk || d == sk || rk == wk || rk == d || wk == d) continue;
          std::array<char, 64> brett{};
          brett[static_cast<size_t>(sk)] = 'k';
          brett[static_cast<size_t>(rk)] = 'r';
          brett[static_cast<size_t>(wk)] = 'K';
          brett[static_cast<size_t>(d)] = 'Q';
          QString fen;
          for (int reihe = 7; reihe >= 0; --reihe) {
            int leer = 0;
            for (int linie = 0; linie < 8; ++linie) {
              const char c = brett[static_cast<size_t>(reihe * 8 + linie)];
              if (!c) {
                ++leer;
                continue;
              }
              if (leer) fen += QString::number(leer);
              leer = 0;
              fen += QLatin1Char(c);
            }
            if (leer) fen += QString::number(leer);
            if (reihe) fen += '/';
          }
          fen += QStringLiteral(" w - - 0 1");
          if (EngineComm::DLL_FENInput(fen) < 0) continue;
          if (EngineComm::DLL_TBProbe(0) == 32767 - n) return fen;
        }
    return {};
  }

  static void bild(Oberflaeche* o, const QString& name) {
    QCoreApplication::processEvents();
    QVERIFY2(o->grab().save(ausgabe(name)), qPrintable(name));
  }

  std::unique_ptr<test::RecordingUi> ui_;
};

GALDRIK_GUI_TEST_MAIN(DatenbankAusgabeTest)
#include "datenbankausgabe_test.moc"
