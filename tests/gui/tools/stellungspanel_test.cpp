// The position setup and its tools. The setup's edge cases as one table of
// user actions against the real library, which judges the positions; the
// engine calls and the position stack against the recording stand-in; the
// refusals, the window's layout around the panel, the pointer and the keys;
// the transformations as a table over positions written by hand; the
// history from logs in the engine's own format; a position built by clicks
// against the real library, with screenshots in both languages.
#include <QCheckBox>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/controls/picturebox.h"
#include "shell/engineglobal.h"
#include "shell/sprache.h"
#include "tools/stellungspanel.h"
#include "tools/stellungsumformung.h"

using namespace galdrik;
using EngineComm::GUIStellung;
namespace GS = EngineComm::GS;

namespace {

// The placement of the standard start position; rows compare the engine's board and the copy's
// board with it to show that nothing changed.
const QString kStartBrett = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
// A whole step string: its first word sends it to the "fen" branch of schritt, which hands the
// rest to DLL_FENInput. Two kings and a white queen, so three men.
const QString kTBStellung = QStringLiteral("fen 4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
// Piece letters indexed by the absolute piece code minus one, so code 1 is 'P' and 6 is 'K'. The
// sign of the code picks the case: -4 becomes 'R', lowered to 'r'.
const char kBuchstaben[] = "PNBRQK";

// The placement of a position record as a FEN writes it.
QString brettText(const GUIStellung& s) {
  // Squares run a1 = 0 to h8 = 63 (rank times 8 plus file), so ranks are read from 7 down to 0 to
  // follow the FEN order.
  QString text;
  for (int reihe = 7; reihe >= 0; --reihe) {
    // Counts the run of empty squares, which is written out before the next piece and again at the
    // end of the rank. A rank holding only a king on e1 gives 4, then "K", then 3, that is "4K3".
    int leer = 0;
    for (int linie = 0; linie < 8; ++linie) {
      const int32_t figur = s[reihe * 8 + linie];
      if (figur == 0) {
        ++leer;
        continue;
      }
      if (leer) text += QString::number(leer);
      leer = 0;
      const QChar b = QLatin1Char(kBuchstaben[std::abs(figur) - 1]);
      text += figur < 0 ? b.toLower() : b;
    }
    if (leer) text += QString::number(leer);
    if (reihe) text += QLatin1Char('/');
  }
  return text;
}

// The whole record: placement, side, the castling words 66..69, en-passant
// square, fifty-move count, move number.
QString text(const GUIStellung& s) {
  // Each castling word is written as its bare digit, so rights for White's queen side and Black's
  // king side read "1001".
  QString rochade;
  for (int i = GS::RochadeWeissLang; i <= GS::RochadeSchwarzKurz; ++i)
    rochade += QString::number(s[i]);
  // Unlike a FEN, the en-passant square stays a number (255 for none in these rows), and any side
  // word other than 1 prints as "b".
  return QStringLiteral("%1 %2 %3 %4 %5 %6")
      .arg(brettText(s), s[GS::AmZug] == 1 ? "w" : "b", rochade)
      .arg(s[GS::EPFeld])
      .arg(s[GS::Halbzuege])
      .arg(s[GS::Zugnummer]);
}

// A record from the text above, written by hand.
GUIStellung stellung(const QString& t) {
  // Expects all six space-separated parts that text() writes. Nothing is checked, so a shorter
  // string indexes past the list.
  const QStringList teile = t.split(QLatin1Char(' '));
  GUIStellung s{};
  // 56 is a8. After the eight squares of a rank the index stands 8 past the rank's start, so a '/'
  // takes 16 off: from 64 down to 48, which is a7.
  int feld = 56;
  for (const QChar c : teile[0]) {
    if (c == QLatin1Char('/')) {
      feld -= 16;
    } else if (c.isDigit()) {
      feld += c.digitValue();
    } else {
      // The letter's offset in kBuchstaben plus one gives the piece code 1..6. Uppercase stays
      // positive (White) and lowercase is negated (Black).
      const int typ =
          static_cast<int>(std::strchr(kBuchstaben, c.toUpper().toLatin1()) - kBuchstaben) + 1;
      s[feld++] = c.isUpper() ? typ : -typ;
    }
  }
  // Any side letter other than "w" makes it 0, the value the rows use for Black.
  s[GS::AmZug] = teile[1] == QLatin1String("w") ? 1 : 0;
  // Exactly four castling digits are read, in the same order text() writes them.
  for (int i = 0; i < 4; ++i) s[GS::RochadeWeissLang + i] = teile[2][i].digitValue();
  // toInt gives 0 for text that is not a number.
  s[GS::EPFeld] = teile[3].toInt();
  s[GS::Halbzuege] = teile[4].toInt();
  s[GS::Zugnummer] = teile[5].toInt();
  return s;
}

// The FEN log in the user data folder. init deletes it, so every test starts with no log and
// counts of added lines start at zero.
QString fenLog() { return EngineGlobal::Benutzerdatenordner() + QStringLiteral("/autoedit.fen"); }

int logZeilen() {
  QFile f(fenLog());
  if (!f.open(QIODevice::ReadOnly)) return 0;
  // Counts line breaks only, so a last line without one is not counted, and a missing file counts
  // as 0.
  return static_cast<int>(f.readAll().count('\n'));
}

// Replaces the log's whole contents. letzterUmbruch decides whether a break follows the last line,
// which lets the history rows cover both endings.
void logSchreiben(const QStringList& zeilen, bool letzterUmbruch) {
  QFile f(fenLog());
  // A failed check here returns only from this helper, not from the calling test.
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QByteArray bytes = zeilen.join(QLatin1Char('\n')).toUtf8();
  if (letzterUmbruch) bytes += '\n';
  f.write(bytes);
}

template <typename T>
T* teil(Oberflaeche* o, const QString& name) {
  // findChild searches all descendants by object name. A missing control stops the whole run with
  // qFatal rather than failing a single row.
  T* t = o->findChild<T*>(name);
  if (!t) qFatal("no control %s", qPrintable(name));
  return t;
}

StellungsPanel* panel(Oberflaeche* o) { return teil<StellungsPanel>(o, "FrameStellung"); }
PictureBox* brett(Oberflaeche* o) { return teil<PictureBox>(o, "BrettBild"); }

// One action of the user; a field takes its text as the focus leaves it.
void schritt(Oberflaeche* o, const QString& s) {
  // The first word names the action and everything after the first space is its argument. For
  // example "ep e3" gives "ep" and "e3", and "50  7 Züge" keeps " 7 Züge" whole.
  const QString befehl = s.section(QLatin1Char(' '), 0, 0);
  const QString arg = s.section(QLatin1Char(' '), 1);
  static const QHash<QString, QString> knoepfe = {{"edit", "ButtonBrettEditieren"},
                                                  {"ok", "ButtonStellOk"},
                                                  {"abbrechen", "ButtonStellAbbrechen"},
                                                  {"leer", "ButtonStellLeer"},
                                                  {"verlauf", "ButtonStellVerlauf"},
                                                  {"weiss", "StellRadioWeiss"},
                                                  {"schwarz", "StellRadioSchwarz"},
                                                  {"WL", "StellCheckRochWL"},
                                                  {"WR", "StellCheckRochWR"},
                                                  {"SL", "StellCheckRochSL"},
                                                  {"SR", "StellCheckRochSR"}};
  static const QHash<QString, QString> felder = {
      {"ep", "StellTextEP"}, {"50", "StellText50"}, {"nr", "StellTextZugNr"}};
  // Button actions, the side radios and the castling boxes included, are clicked and so behave as
  // user clicks.
  if (knoepfe.contains(befehl)) {
    teil<QAbstractButton>(o, knoepfe[befehl])->click();
  } else if (felder.contains(befehl)) {
    auto* feld = teil<QLineEdit>(o, felder[befehl]);
    feld->setText(arg);
    // The focus-out event is sent to the field directly, so the value is taken even when the
    // window is not shown or the field never had focus.
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(feld, &weg);
  } else if (befehl == QLatin1String("figur")) {
    // Presses palette square N. The rows expect index 3 to select piece 4 and index 9 to select
    // -4, that is a white and a black rook.
    QTest::mousePress(teil<PictureBox>(o, QStringLiteral("FigurFeld(%1)").arg(arg)),
                      Qt::LeftButton);
  } else if (befehl == QLatin1String("L") || befehl == QLatin1String("R")) {
    // "L" uses the left button and "R" the right one. Press and release land at the middle of the
    // named square, which is converted to a square index through FeldIndex.
    const Qt::MouseButton knopf = befehl == QLatin1String("L") ? Qt::LeftButton : Qt::RightButton;
    const QPoint p = test::feldMitte(o, EngineGlobal::FeldIndex(arg));
    QTest::mousePress(brett(o), knopf, {}, p);
    QTest::mouseRelease(brett(o), knopf, {}, p);
  } else if (befehl == QLatin1String("fen")) {
    // Another window sets the engine's position.
    QVERIFY(EngineComm::DLL_FENInput(arg) > 0);
    o->NeuPosExtern();
  } else if (befehl == QLatin1String("tb")) {
    // Calls the tablebase button's handler directly, while "tbflag" below only sets the mode flag.
    o->ButtonBrettTB_Click();
  } else if (befehl == QLatin1String("tbflag")) {
    o->bTBModus = Wahr;
  } else if (befehl == QLatin1String("neu")) {
    test::menue(o, "MenüPartieNeu");
  } else if (befehl == QLatin1String("neupos")) {
    o->NeuPosExtern();
  } else {
    QFAIL(qPrintable("unknown step " + s));
  }
}

void schritte(Oberflaeche* o, const QStringList& liste) {
  // Stops at the first failed step, because a failed check inside schritt only leaves schritt, and
  // later steps would otherwise run on a broken state.
  for (const QString& s : liste) {
    schritt(o, s);
    if (QTest::currentTestFailed()) return;
  }
}

QString engineBrett() {
  // Keeps only the placement, the text before the first space, of the engine's FEN output.
  return EngineGlobal::EngineStringHolen(EngineComm::DLL_FENOutput(1))
      .section(QLatin1Char(' '), 0, 0);
}

}  // namespace

class StellungsPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Each test gets a new recording UI, so its message boxes and beep counts start empty.
    ui_ = std::make_unique<test::RecordingUi>();
    QDir().mkpath(EngineGlobal::Benutzerdatenordner());
    QFile::remove(fenLog());
  }
  void cleanup() {
    // Clears the EPD-test mark that the gesperrt row "EPD-Test" sets, so it does not block the
    // setup in later tests.
    EngineGlobal::EPDTestMarkieren(false);
    test::beenden();
    // The recording UI is released only after test::beenden has closed the program.
    ui_.reset();
  }

  // The edge cases of the setup, each a few of the user's actions and what
  // they leave: the copy (whole, its board, or word N), the fields, the
  // castling boxes, the message shown ("illegal", "TB", "" for none), the
  // mode, the engine's board, the FEN line, the palette piece, the board's
  // pointer, the lines added to the FEN log.
  void randfaelle_data() {
    QTest::addColumn<QStringList>("aktionen");
    QTest::addColumn<QStringList>("erwartet");
    // Every row gets a name, then the list of steps, then the list of key=value expectations that
    // ist() checks.
    auto zeile = [](const QString& name) -> QTestData& { return QTest::newRow(qPrintable(name)); };
    // Opens the setup, clears the board and puts a white king on e1 with the piece the palette
    // holds after clearing (6 in "Brett leeren"). It then picks palette square 11 and puts a black
    // king on e8.
    const QStringList koenige = {"edit", "leer", "L e1", "figur 11", "L e8"};

    // A refused position keeps the setup open and leaves the engine on its start position.
    zeile("leeres Brett") << QStringList{"edit", "leer", "ok"}
                          << QStringList{"meldung=illegal: Weiß hat keinen König", "modus=an",
                                         "engine=" + kStartBrett};
    zeile("Bauer auf Reihe 8") << koenige + QStringList{"figur 0", "L a8", "ok"}
                               << QStringList{"meldung=illegal: auf Reihe 8 steht ein Bauer",
                                              "modus=an"};
    zeile("nicht am Zug und im Schach")
        << koenige + QStringList{"figur 3", "L e5", "ok"}
        << QStringList{"meldung=illegal: Schwarz steht im Schach, ist aber nicht am Zug",
                       "modus=an"};
    zeile("Abbrechen nach Ablehnung")
        << QStringList{"edit", "leer", "ok", "abbrechen"}
        << QStringList{"modus=aus", "brett=" + kStartBrett, "engine=" + kStartBrett, "log=0"};
    // The row expects a second king click to move the king, not add one: K ends on d1 with e1
    // empty, and the right-button king goes from h8 to a8.
    zeile("König zieht um") << QStringList{"edit", "leer", "L e1", "L d1", "L d1", "R h8", "R a8"}
                            << QStringList{"brett=k7/8/8/8/8/8/8/3K4", "figur=6"};
    // The row expects a click on a square already holding the chosen piece to empty it, as on b1
    // and the second c3 click. A right click works with the other colour's piece, so g8's black
    // knight goes.
    zeile("Springer an und aus") << QStringList{"edit", "figur 1", "L b1", "R g8", "L c3", "L c3"}
                                 << QStringList{
                                        "brett=rnbqkb1r/pppppppp/8/8/8/8/PPPPPPPP/R1BQKBNR"};
    zeile("ohne Figur leert jeder Klick")
        << QStringList{"edit", "L e2", "R e7", "L e1"}
        << QStringList{"brett=rnbqkbnr/pppp1ppp/8/8/8/8/PPPP1PPP/RNBQ1BNR", "zeiger=pfeil"};
    // Each pair is the typed value and the value the field and word 70 keep. Above 100 the value
    // is cut to 100, a negative value becomes 0, decimals are cut off, a word gives 0, and a
    // leading number followed by text keeps the number.
    const QList<std::pair<QString, QString>> fuenfzig = {
        {"250", "100"}, {"-5", "0"}, {"12.9", "12"}, {"zwölf", "0"}, {" 7 Züge", "7"}};
    for (const auto& [ein, aus] : fuenfzig)
      zeile("50 Züge: " + ein) << QStringList{"edit", "50 " + ein}
                               << QStringList{"w70=" + aus, "50=" + aus};
    // Word 71 keeps the move number within 1..2999: 0 becomes 1 and 3000 becomes 2999.
    for (const auto& [ein, aus] : QList<std::pair<QString, QString>>{{"0", "1"}, {"3000", "2999"}})
      zeile("Zugnummer: " + ein) << QStringList{"edit", "nr " + ein}
                                 << QStringList{"w71=" + aus, "nr=" + aus};
    // A negative move number is refused, not bent: the number kept stays.
    zeile("Zugnummer: -3") << QStringList{"edit", "nr 30", "nr -3"}
                           << QStringList{"w71=30", "nr=30", "meldung=Zugnummer '-3'"};
    // e3 is rank index 2 times 8 plus file 4, which gives 20 in word 65.
    zeile("en passant: e3") << QStringList{"edit", "ep e3"} << QStringList{"w65=20", "ep=e3"};
    // Only a square name is a square: a capital, a file past h or more
    // characters mean none.
    for (const QString ein : {"-", "", "E3", "i1", "z1", "e33", "e"})
      zeile("en passant: '" + ein + "'")
          << QStringList{"edit", "ep e3", "ep " + ein} << QStringList{"w65=255", "ep=-"};
    // Black to move at move 40 reaches the window's FEN line after OK.
    zeile("Zug 40, Schwarz am Zug")
        << QStringList{"edit", "schwarz", "nr 40", "ok"}
        << QStringList{"modus=aus",
                       "fen=rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 40"};
    // The king stands on e2, not e1, so the white king-side box (word 67) is expected cleared.
    // After the second "edit" all four boxes are expected off.
    zeile("Rochade ohne König daheim") << QStringList{"edit",     "leer", "L e2", "figur 3", "L h1",
                                                      "figur 11", "L e8", "WR",   "ok",      "edit"}
                                       << QStringList{"modus=an", "w67=0", "rochade=0000"};
    // Clicking d1, which holds the chosen white queen (palette 4), removes it and leaves two
    // kings. Tablebase mode refuses that with its own message and stays on.
    zeile("TB-Modus: zwei Steine")
        << QStringList{kTBStellung, "tb", "edit", "figur 4", "L d1", "ok"}
        << QStringList{"meldung=TB", "modus=an", "tbmodus=an"};
    // Four white pawns on a2..d2 make seven men. The row expects the same refusal.
    zeile("TB-Modus: sieben Steine")
        << QStringList{kTBStellung, "tb", "edit", "figur 0", "L a2", "L b2", "L c2", "L d2", "ok"}
        << QStringList{"meldung=TB", "modus=an"};
    // In tablebase mode the accepted position gets move number 1, not the 57 typed in, and one
    // line is added to the log.
    zeile("TB-Modus: Zugnummer 1")
        << QStringList{kTBStellung, "tb", "edit", "nr 57", "ok"}
        << QStringList{"meldung=", "modus=aus", "tbmodus=an", "w71=1", "log=1"};
    // Clearing resets every word of the copy (side, castling, en passant 255, count 0, move 1),
    // not only the squares. The palette goes back to piece 6 with its picture on the pointer.
    zeile("Brett leeren") << QStringList{"edit", "50 9", "nr 30", "ep e3", "schwarz", "leer"}
                          << QStringList{"kopie=8/8/8/8/8/8/8/8 w 0000 255 0 1", "figur=6",
                                         "zeiger=bild"};
    // Accepting the same position twice adds only one log line.
    zeile("dieselbe Stellung zweimal")
        << QStringList{"edit", "ok", "edit", "ok"} << QStringList{"modus=aus", "log=1", "meldung="};
  }
  void randfaelle() {
    QFETCH(QStringList, aktionen);
    QFETCH(QStringList, erwartet);
    Oberflaeche* o = echtStarten();
    // Rows against the real library are skipped when its exports are not there.
    if (!o) QSKIP("the library has no setup exports");
    schritte(o, aktionen);
    // A failed step has already reported its reason, so the expectations are not checked.
    if (QTest::currentTestFailed()) return;
    for (const QString& e : erwartet) {
      // The key is split off at the first '=' and the expected value is everything after it.
      const QString k = e.section(QLatin1Char('='), 0, 0), soll = e.section(QLatin1Char('='), 1);
      // Both sides carry the key, so a failed comparison shows which expectation it was.
      QCOMPARE(k + " = " + ist(o, k), k + " = " + soll);
    }
  }

  // The engine's calls, and its position stack back where it was (one slot
  // while the setup is on, none after): every save is paired with one load
  // or kill. "legal" scripts the engine's verdicts in turn.
  void aufrufe_data() {
    QTest::addColumn<QStringList>("aktionen");
    QTest::addColumn<QList<int>>("legal");
    QTest::addColumn<QStringList>("aufrufe");
    QTest::addColumn<QString>("meldung");
    const QString save = "DLL_StellungSave()", load = "DLL_StellungLoad()",
                  kill = "DLL_StellungKill()", set = "DLL_StellungSet()",
                  legal = "DLL_StellungLegal()", log = "DLL_AutoFENLog()";
    // The calls of an accepted OK. PositionFix takes the half-move number built from the move
    // number and the side: move 40 gives 79 with White to move and 80 with Black, and move 1 with
    // White gives 1.
    auto ok = [&](int halbzug) {
      return QStringList{set, legal, QStringLiteral("DLL_PositionFix(%1)").arg(halbzug), kill, log};
    };
    const QStringList tbKoenige = {"tbflag", "edit", "leer", "L e1", "figur 11", "L e8"};
    QTest::newRow("OK") << QStringList{"edit", "ok"} << QList<int>{} << QStringList{save} + ok(1)
                        << "";
    QTest::newRow("Abbrechen") << QStringList{"edit", "abbrechen"} << QList<int>{}
                               << QStringList{save, load} << "";
    QTest::newRow("Editierknopf bricht ab")
        << QStringList{"edit", "edit"} << QList<int>{} << QStringList{save, load} << "";
    // A nonzero verdict refuses. The engine's board comes back with a load and is saved again at
    // once, so one slot stays on the stack while the setup goes on, and Cancel then loads it.
    QTest::newRow("abgelehnt, dann Abbrechen")
        << QStringList{"edit", "ok", "abbrechen"} << QList<int>{1}
        << QStringList{save, set, legal, load, save, load} << Sprache::MsgStellungIllegal;
    // The verdict 2 refuses and the 0 that follows accepts.
    QTest::newRow("abgelehnt, dann OK")
        << QStringList{"edit", "ok", "ok"} << QList<int>{2, 0}
        << QStringList{save, set, legal, load, save} + ok(1) << Sprache::MsgStellungIllegal;
    QTest::newRow("Zug 1, Schwarz") << QStringList{"edit", "schwarz", "nr 1", "ok"} << QList<int>{}
                                    << QStringList{save} + ok(2) << "";
    QTest::newRow("Zug 40, Schwarz") << QStringList{"edit", "schwarz", "nr 40", "ok"}
                                     << QList<int>{} << QStringList{save} + ok(80) << "";
    QTest::newRow("Zug 40, Weiß") << QStringList{"edit", "nr 40", "ok"} << QList<int>{}
                                  << QStringList{save} + ok(79) << "";
    // An accepted tablebase position sets the engine a second time and saves the game structure,
    // with no PositionFix.
    QTest::newRow("TB-Modus: drei Steine")
        << tbKoenige + QStringList{"figur 4", "L d1", "ok"} << QList<int>{}
        << QStringList{save, set, legal, set, "DLL_PartieStruktSave()", kill, log} << "";
    // Two kings alone are refused in tablebase mode like an illegal position: load, save again,
    // and the TB message.
    QTest::newRow("TB-Modus: zwei Steine") << tbKoenige + QStringList{"ok"} << QList<int>{}
                                           << QStringList{save, set, legal, load, save} << "TB";
    // An outside position change during the setup ends it and drops the saved slot with a kill
    // instead of a load.
    QTest::newRow("NeuPosExtern beim Editieren")
        << QStringList{"edit", "neupos"} << QList<int>{} << QStringList{save, kill} << "";
    QTest::newRow("NeuPosExtern sonst")
        << QStringList{"neupos"} << QList<int>{} << QStringList{} << "";
    QTest::newRow("neue Partie beim Editieren")
        << QStringList{"edit", "neu"} << QList<int>{} << QStringList{save, load} << "";
  }
  void aufrufe() {
    QFETCH(QStringList, aktionen);
    QFETCH(QList<int>, legal);
    QFETCH(QStringList, aufrufe);
    QFETCH(QString, meldung);
    Oberflaeche* o = standinStarten();
    // Resetting after start-up means only the calls made by this row's steps are compared.
    test::Standin_Zuruecksetzen();
    // Verdicts are queued in order, one for each DLL_StellungLegal call.
    for (int r : legal) test::Standin_Antwort("DLL_StellungLegal", r);
    schritte(o, aktionen);
    if (QTest::currentTestFailed()) return;
    // Only the calls listed here are kept, in the order they were made, as "name(args)".
    const QStringList ist = test::aufrufeVon(QStringList{
        "DLL_StellungSave", "DLL_StellungLoad", "DLL_StellungKill", "DLL_StellungSet",
        "DLL_StellungLegal", "DLL_PositionFix", "DLL_PartieStruktSave", "DLL_AutoFENLog"});
    QCOMPARE(ist, aufrufe);
    // Each save adds a slot and each load or kill removes one. The remainder must equal 1 exactly
    // while the setup is open and 0 after it.
    const int tiefe =
        static_cast<int>(ist.count("DLL_StellungSave()") - ist.count("DLL_StellungLoad()") -
                         ist.count("DLL_StellungKill()"));
    QCOMPARE(tiefe, o->bEditModus != Falsch ? 1 : 0);
    // "TB" in the data stands for the tablebase message text.
    const QString erwartet = meldung == "TB" ? Sprache::MsgKeineTBPosition : meldung;
    // Only the last box is compared, and an empty string means that no box was shown.
    QCOMPARE(ui_->boxen.isEmpty() ? QString() : ui_->boxen.last().text, erwartet);
    if (!meldung.isEmpty()) {
      QCOMPARE(ui_->boxen.last().stil, MsgStil::Information);
      QCOMPARE(ui_->boxen.last().titel,
               meldung == "TB" ? Sprache::ProgTitel : Sprache::FehlerTitel);
    }
    // No row beeps; beeps belong to the refusals in gesperrt.
    QCOMPARE(ui_->beeps, 0);
  }

  // A job, a mode or the special database holding the board refuses the
  // setup with a beep and nothing else.
  void gesperrt_data() {
    QTest::addColumn<QString>("sperre");
    // Each row turns on exactly one blocker. Every flag is set from a comparison, so the others
    // are set off explicitly.
    for (const char* s : {"Spezialdatenbank", "Suche", "Analyse", "PGN", "Malen", "EPD-Test"})
      QTest::newRow(s) << s;
  }
  void gesperrt() {
    QFETCH(QString, sperre);
    Oberflaeche* o = standinStarten();
    if (sperre == "Spezialdatenbank") teil<QWidget>(o, "FrameSpezDB")->setVisible(true);
    o->bSucheLaeuft = AlsBoolean(sperre == "Suche");
    o->bTBAnaLaeuft = AlsBoolean(sperre == "Analyse");
    o->bPGNModus = AlsBoolean(sperre == "PGN");
    o->bZeichenModus = AlsBoolean(sperre == "Malen");
    if (sperre == "EPD-Test") EngineGlobal::EPDTestMarkieren(true);
    test::Standin_Zuruecksetzen();
    if (sperre == "EPD-Test") test::Standin_Antwort("DLL_EPDTestFertig", 0);
    // One "edit" click must beep once and change nothing: no box, no mode, no panel and no saved
    // position.
    schritt(o, "edit");
    QCOMPARE(ui_->beeps, 1);
    QVERIFY(ui_->boxen.isEmpty());
    QCOMPARE(o->bEditModus, Falsch);
    QVERIFY(teil<QWidget>(o, "FrameStellung")->isHidden());
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_StellungSave"}), QStringList{});
  }

  // The panel takes the place right of the board and the notation moves
  // beside it; the board's move buttons and automatic reply are put away.
  // Afterwards the notation takes the side panels' place again, or stands
  // beside the tablebase panel in tablebase mode.
  void layout_data() {
    QTest::addColumn<bool>("tbModus");
    QTest::addColumn<bool>("tbPanel");  // the tablebase panel shows before
    QTest::addColumn<QString>("ende");
    QTest::newRow("OK") << false << false << "ok";
    QTest::newRow("Abbrechen") << false << false << "abbrechen";
    QTest::newRow("TB-Modus, Abbrechen") << true << true << "abbrechen";
    QTest::newRow("TB-Modus, OK") << true << true << "ok";
    QTest::newRow("TB-Modus ohne Panel") << true << false << "abbrechen";
    QTest::newRow("NeuPosExtern im TB-Modus") << true << true << "neupos";
  }
  void layout() {
    QFETCH(bool, tbModus);
    QFETCH(bool, tbPanel);
    QFETCH(QString, ende);
    Oberflaeche* o = standinStarten();
    // The tablebase panel; rows decide whether it shows before the setup opens.
    auto* tb = teil<QWidget>(o, "FrameTBAnalyse");
    o->bTBModus = AlsBoolean(tbModus);
    tb->setVisible(tbPanel);
    // The stand-in's position has too many men for tablebase mode.
    if (tbModus) {
      // The record uses the helper's text form: kings and a white queen, castling 0000, en passant
      // 255.
      test::Standin_StellungSetzen(stellung("4k3/8/8/8/8/8/8/3QK3 w 0000 255 0 1").data());
      o->NeuPosExtern();
    }
    auto* notation = teil<QWidget>(o, "FrameNotation");
    const QStringList knoepfe = {"ButtonBrettZurück", "ButtonBrettVorwärts",
                                 "ButtonBrettBerechnen"};
    // Reads whether the board's back, forward and compute buttons are enabled, in that order.
    auto knoepfeAn = [&] {
      QList<bool> an;
      for (const QString& k : knoepfe) an << teil<QWidget>(o, k)->isEnabled();
      return an;
    };
    schritt(o, "edit");
    QVERIFY(!teil<QWidget>(o, "FrameStellung")->isHidden());
    QVERIFY(tb->isHidden());
    // The expected left edge is the sum of the three constants, in the units that lage uses.
    QCOMPARE(o->lage(notation).left(), 7200.0 + 3255 + 120);
    QCOMPARE(knoepfeAn(), (QList<bool>{false, false, false}));
    QVERIFY(teil<QWidget>(o, "Check1")->isHidden());
    // The history list is opened here so the checks after the ending can show that the ending
    // closes it too.
    schritt(o, "verlauf");
    QVERIFY(!teil<QWidget>(o, "ListStellStellungsverlauf")->isHidden());

    schritt(o, ende);
    QCOMPARE(o->bEditModus, Falsch);
    QVERIFY(teil<QWidget>(o, "FrameStellung")->isHidden());
    QVERIFY(teil<QWidget>(o, "ListStellStellungsverlauf")->isHidden());
    // The tablebase panel returns only when it was showing before the setup.
    QCOMPARE(tb->isHidden(), !tbPanel);
    // Beside the returned tablebase panel the left edge is the panel's width plus the gap past
    // 7200. Otherwise it is 7200.
    QCOMPARE(o->lage(notation).left(), tbPanel ? 7200.0 + 4095 + 120 : 7200.0);
    QCOMPARE(knoepfeAn(), (QList<bool>{true, true, true}));
    QVERIFY(!teil<QWidget>(o, "Check1")->isHidden());
  }

  // Beside the setup panel the notation shows only where its controls fit
  // whole, and a wider window gives it its room back.
  void notationNebenPanel() {
    Oberflaeche* o = standinStarten();
    auto* notation = teil<QWidget>(o, "FrameNotation");
    schritt(o, "edit");
    // At the start width the notation's controls do not fit beside the panel.
    QVERIFY(notation->isHidden());
    // The width is changed on the central widget and ResizeExtern is called, so the window lays
    // out again for it.
    o->centralWidget()->resize(1100, o->centralWidget()->height());
    o->ResizeExtern();
    QVERIFY(!notation->isHidden());
    // The units are 15 per pixel. 1100 pixels give 16500; minus the panel's right edge, 10575, and
    // a gap of 120, the width is 5805.
    QCOMPARE(o->lage(notation).width(), 1100 * 15.0 - (7200 + 3255 + 120) - 120);
    // At 760 pixels the notation no longer fits, so it hides again.
    o->centralWidget()->resize(760, o->centralWidget()->height());
    o->ResizeExtern();
    QVERIFY(notation->isHidden());
    // Cancelling gives the notation back whatever the width.
    schritt(o, "abbrechen");
    QVERIFY(!notation->isHidden());
  }

  // The palette piece rides on the board's pointer until the setup ends;
  // Ctrl+E begins the setup, Esc cancels it, Enter presses OK after the
  // value typed into a field is taken.
  void zeigerUndTasten() {
    Oberflaeche* o = standinStarten();
    // Key clicks reach the window's shortcuts only when the window is shown and active.
    o->show();
    o->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o));
    o->setFocus();
    QTest::keyClick(o, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(o->bEditModus, Wahr);
    // Before a palette piece is chosen, the pointer is the arrow.
    QCOMPARE(brett(o)->cursor().shape(), Qt::ArrowCursor);
    schritt(o, "figur 3");
    QCOMPARE(panel(o)->iSetzFigur, 4);
    QCOMPARE(brett(o)->cursor().shape(), Qt::BitmapCursor);
    // Esc cancels: one save paired with one load, and the pointer is back to the arrow.
    QTest::keyClick(o, Qt::Key_Escape);
    QCOMPARE(o->bEditModus, Falsch);
    QCOMPARE(brett(o)->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_StellungSave", "DLL_StellungLoad"}),
             (QStringList{"DLL_StellungSave()", "DLL_StellungLoad()"}));

    QTest::keyClick(o, Qt::Key_E, Qt::ControlModifier);
    schritt(o, "figur 9");
    QCOMPARE(panel(o)->iSetzFigur, -4);
    auto* feld = teil<QLineEdit>(o, "StellText50");
    feld->setFocus();
    QVERIFY(feld->hasFocus());
    // Selecting all makes the typed 7 replace the field's old value instead of adding to it.
    feld->selectAll();
    QTest::keyClicks(feld, "7");
    // Return is expected to take the typed 7 into word 70 first and then accept. The start
    // position, White to move, move 1, gives PositionFix(1).
    QTest::keyClick(feld, Qt::Key_Return);
    QCOMPARE(o->bEditModus, Falsch);
    QCOMPARE(o->tStellungKopie[GS::Halbzuege], 7);
    QCOMPARE(brett(o)->cursor().shape(), Qt::ArrowCursor);
    // These calls are not reset, so this counts the whole test: the cancelled setup made no
    // PositionFix.
    QCOMPARE(test::aufrufeVon("DLL_PositionFix"), QStringList{"DLL_PositionFix(1)"});
  }

  // Each transformation over positions written by hand; the fifty-move
  // count and the move number never change. The fixture has castling
  // rights for White's queen side and Black's king side and en passant on
  // d6; 43 is d6, 64 the shifts' "none".
  void umformungen_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QList<int>>("knoepfe");
    QTest::addColumn<QString>("nachher");
    // Castling 1001 is White's queen side and Black's king side, en passant 43 is d6, and the last
    // two words (7, 12) are the fifty-move count and the move number.
    const QString f = "r3k2r/pp3ppp/8/3pP3/8/8/PPP2PPP/R3K2R w 1001 43 7 12";
    auto zeile = [](const char* n) -> QTestData& { return QTest::newRow(n); };
    // Mirroring the files moves d6 to e6: 5 times 8 plus (7 − 3) gives 44. Castling is cleared.
    zeile("Linien gespiegelt") << f << QList<int>{0}
                               << "r2k3r/ppp3pp/8/3Pp3/8/8/PPP2PPP/R2K3R w 0000 44 7 12";
    // Mirroring the files twice gives the board back, but the castling rights stay cleared.
    zeile("Linien zweimal") << f << QList<int>{0, 0}
                            << "r3k2r/pp3ppp/8/3pP3/8/8/PPP2PPP/R3K2R w 0000 43 7 12";
    // Ranks are mirrored and colours swapped: d6 becomes d3 (19) and the side becomes Black.
    // White's queen side turns into Black's queen side and Black's king side into White's king
    // side, so 1001 becomes 0110.
    zeile("Reihen und Farben gespiegelt")
        << f << QList<int>{1} << "r3k2r/ppp2ppp/8/8/3Pp3/8/PP3PPP/R3K2R b 0110 19 7 12";
    zeile("Reihen zweimal") << f << QList<int>{1, 1} << f;
    // A left shift wraps the a-file to the h-file. The row expects en passant 42 after one shift,
    // and 43 again after eight.
    zeile("links") << f << QList<int>{2} << "3k2rr/p3pppp/8/2pP4/8/8/PP2PPPP/3K2RR w 0000 42 7 12";
    zeile("links achtmal") << f << QList<int>(8, 2)
                           << "r3k2r/pp3ppp/8/3pP3/8/8/PPP2PPP/R3K2R w 0000 43 7 12";
    // Shifts up and down move whole ranks with wrap-around: the eighth rank comes round to the
    // first, and en passant becomes 64.
    zeile("hoch") << f << QList<int>{3} << "pp3ppp/8/3pP3/8/8/PPP2PPP/R3K2R/r3k2r w 0000 64 7 12";
    zeile("runter") << f << QList<int>{4} << "R3K2R/r3k2r/pp3ppp/8/3pP3/8/8/PPP2PPP w 0000 64 7 12";
    zeile("rechts") << f << QList<int>{5} << "rr3k2/ppp3pp/8/4pP2/8/8/PPPP2PP/RR3K2 w 0000 64 7 12";
    // The example of the colour swap: each king becomes the other colour's
    // on the other square, so the kings stand as they stood.
    zeile("Beispiel Farbtausch") << "4k1n1/8/8/8/8/8/4P3/4K3 w 0000 255 0 1" << QList<int>{1}
                                 << "4k3/4p3/8/8/8/8/8/4K1N1 b 0000 255 0 1";
    // An absent en-passant square (255) stays absent, castling 1111 is dropped, and the side to
    // move stays Black.
    zeile("ohne en passant gespiegelt") << "4k3/8/8/8/8/8/8/4K3 b 1111 255 0 1" << QList<int>{0}
                                        << "3k4/8/8/8/8/8/8/3K4 b 0000 255 0 1";
    // Up-shifting wraps the knight from a8 to a1 and moves the pawn onto rank 8. Nothing refuses
    // that here.
    zeile("Bauer auf Reihe 8, Turm von 8 nach 1")
        << "n7/P7/8/8/8/8/8/7r w 0000 255 0 1" << QList<int>{3}
        << "P7/8/8/8/8/8/7r/n7 w 0000 64 0 1";
    // Button 6 is outside 0..5: StellungUmformen returns false and leaves the record as it was.
    zeile("anderer Knopf") << f << QList<int>{6} << f;
  }
  void umformungen() {
    QFETCH(QString, vorher);
    QFETCH(QList<int>, knoepfe);
    QFETCH(QString, nachher);
    GUIStellung s = stellung(vorher);
    // Checks first that the two helpers give back the text they read, so a later mismatch belongs
    // to the transformation.
    QCOMPARE(text(s), vorher);
    // Each button's return value must be true exactly for 0..5.
    for (int k : knoepfe) QCOMPARE(StellungUmformen(s, k), k >= 0 && k <= 5);
    QCOMPARE(text(s), nachher);
  }

  // The buttons transform the copy and redraw; the engine is not asked.
  void umformungKnopf() {
    Oberflaeche* o = standinStarten();
    schritt(o, "edit");
    // Reset after opening, so only calls made by the two buttons are compared.
    test::Standin_Zuruecksetzen();
    teil<QPushButton>(o, "PosModifik(1)")->click();
    // The start position mirrored with colours swapped gives the same placement, but Black to
    // move, and the radio button follows the copy.
    QCOMPARE(brettText(o->tStellungKopie), kStartBrett);
    QCOMPARE(o->tStellungKopie[GS::AmZug], 0);
    QCOMPARE(teil<QRadioButton>(o, "StellRadioSchwarz")->isChecked(), true);
    // Button 5 shifts the files right with wrap-around, so each h-file rook comes round to a.
    teil<QPushButton>(o, "PosModifik(5)")->click();
    QCOMPARE(brettText(o->tStellungKopie),
             QStringLiteral("rrnbqkbn/pppppppp/8/8/8/8/PPPPPPPP/RRNBQKBN"));
    QCOMPARE(test::aufrufeVon(QStringList{"DLL_StellungSet", "DLL_StellungSave", "DLL_FENInput"}),
             QStringList{});
    // The row expects one DLL_PartieNotation call for each of the two buttons.
    QCOMPARE(test::aufrufeVon("DLL_PartieNotation").size(), 2);
  }

  // The history shows the log's lines newest first, at most 257 of them,
  // with or without a line break after the last line; no log, no lines.
  void verlauf_data() {
    QTest::addColumn<int>("zeilen");  // -1: no log
    QTest::addColumn<bool>("umbruch");
    QTest::addColumn<int>("neueste");
    QTest::addColumn<int>("aelteste");
    // Of 300 lines the list shows 300 down to 44, which is 300 − 44 + 1 = 257 lines.
    QTest::newRow("300 Zeilen") << 300 << true << 300 << 44;
    QTest::newRow("300 Zeilen, letzte ohne Umbruch") << 300 << false << 300 << 44;
    QTest::newRow("257 Zeilen") << 257 << true << 257 << 1;
    QTest::newRow("3 Zeilen") << 3 << true << 3 << 1;
    QTest::newRow("3 Zeilen, letzte ohne Umbruch") << 3 << false << 3 << 1;
    QTest::newRow("eine Zeile ohne Umbruch") << 1 << false << 1 << 1;
    // When neueste is below aelteste the expected loop adds nothing, and the list must be empty.
    QTest::newRow("leer") << 0 << true << 0 << 1;
    QTest::newRow("kein Log") << -1 << true << 0 << 1;
  }
  void verlauf() {
    QFETCH(int, zeilen);
    QFETCH(bool, umbruch);
    QFETCH(int, neueste);
    QFETCH(int, aelteste);
    Oberflaeche* o = echtStarten();
    if (!o) QSKIP("the library has no setup exports");
    QStringList log;
    for (int i = 1; i <= zeilen; ++i) log << QStringLiteral("Zeile %1").arg(i);
    // With zero lines no break is written, so "leer" is an empty file, while -1 writes no file at
    // all.
    if (zeilen >= 0) logSchreiben(log, umbruch && zeilen > 0);
    schritte(o, {"edit", "verlauf"});
    auto* liste = teil<QListWidget>(o, "ListStellStellungsverlauf");
    QVERIFY(!liste->isHidden());
    QStringList erwartet;
    for (int i = neueste; i >= aelteste; --i) erwartet << QStringLiteral("Zeile %1").arg(i);
    QStringList ist;
    for (int i = 0; i < liste->count(); ++i) ist << liste->item(i)->text();
    QCOMPARE(ist, erwartet);
    // No entry is selected at first, since choosing one loads its position.
    QCOMPARE(liste->selectedItems().size(), 0);
    schritt(o, "verlauf");
    QVERIFY(liste->isHidden());
  }

  // A chosen entry is the position being set up, with move number 1 (the
  // log keeps 0); the engine holds it until OK or Cancel, and Cancel still
  // brings back the position from before the setup. An entry that is no
  // FEN beeps and changes nothing.
  void verlaufLaden() {
    Oberflaeche* o = echtStarten();
    if (!o) QSKIP("the library has no setup exports");
    logSchreiben(
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 0", "keine Stellung", "r3k3/8/8/8/8/8/8/4K3 b q - 0 0"},
        false);
    schritte(o, {"edit", "verlauf"});
    auto* liste = teil<QListWidget>(o, "ListStellStellungsverlauf");
    QCOMPARE(liste->count(), 3);
    // Row 0 is the newest, the file's last line. Its "q" becomes word 68 (0010), and its move
    // number 0 becomes 1.
    liste->setCurrentRow(0);
    QCOMPARE(text(o->tStellungKopie), QStringLiteral("r3k3/8/8/8/8/8/8/4K3 b 0010 255 0 1"));
    QCOMPARE(engineBrett(), QStringLiteral("r3k3/8/8/8/8/8/8/4K3"));
    QCOMPARE(ui_->beeps, 0);
    // Enter puts the list away now.
    QVERIFY(teil<QPushButton>(o, "ButtonStellVerlauf")->isDefault());

    // Row 1 is not a FEN, so the row expects one beep and the copy and the engine kept as row 0
    // left them.
    liste->setCurrentRow(1);
    QCOMPARE(ui_->beeps, 1);
    QCOMPARE(text(o->tStellungKopie), QStringLiteral("r3k3/8/8/8/8/8/8/4K3 b 0010 255 0 1"));
    QCOMPARE(engineBrett(), QStringLiteral("r3k3/8/8/8/8/8/8/4K3"));

    liste->setCurrentRow(2);
    // The oldest line's "K" is White's king side, word 67, giving 0100.
    QCOMPARE(text(o->tStellungKopie), QStringLiteral("4k3/8/8/8/8/8/8/4K2R w 0100 255 0 1"));
    QVERIFY(!liste->isHidden());
    schritt(o, "abbrechen");
    // Cancel restores the start position that was saved before the setup, not the one loaded from
    // the list.
    QCOMPARE(engineBrett(), kStartBrett);
    QCOMPARE(brettText(o->tStellungKopie), kStartBrett);
    QVERIFY(ui_->boxen.isEmpty());
  }

  // A position built as the user builds it: a piece from the palette, then
  // its squares, then the fields, each left with Tab; OK gives the engine
  // that position and logs it once. The panel is photographed in German
  // and, after a switch that keeps the fields, in English. An empty board
  // is refused and the engine keeps the position it had.
  void perKlick() {
    Oberflaeche* o = echtStarten();
    if (!o) QSKIP("the library has no setup exports");
    const QStringList frueher = {"8/8/8/4k3/8/8/8/4K3 w - - 0 0",
                                 "r3k2r/pppq1ppp/2n5/3pp3/8/8/PPP2PPP/R3K2R b KQkq - 0 0"};
    logSchreiben(frueher, true);
    o->show();
    o->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o));
    // After "leer" the white king goes on e1 with the default piece, a white rook (3) on h1, a
    // white pawn (0) on e4 and the black king (11) on e8. Palette 6 puts a black pawn on d4, then
    // Black to move and White's king side.
    schritte(o, {"edit", "leer", "L e1", "figur 3", "L h1", "figur 0", "L e4", "figur 11", "L e8",
                 "figur 6", "L d4", "schwarz", "WR"});
    // Each value is typed with its field focused and left with Tab, as a user would. The focus
    // must then be gone.
    for (const auto& [name, wert] :
         {std::pair{"StellTextEP", "e3"}, {"StellText50", "0"}, {"StellTextZugNr", "23"}}) {
      auto* feld = teil<QLineEdit>(o, name);
      feld->setFocus();
      feld->selectAll();
      QTest::keyClicks(feld, wert);
      QTest::keyClick(feld, Qt::Key_Tab);
      QVERIFY(!feld->hasFocus());
    }
    // En passant e3 is 2 times 8 plus 4, which gives 20.
    QCOMPARE(text(o->tStellungKopie), QStringLiteral("4k3/8/8/8/3pP3/8/8/4K2R b 0100 20 0 23"));
    QVERIFY(foto(o, "stellung-de"));
    // After the switch to English the button text changes but the typed move number stays.
    test::menue(o, "MenüExtrasSpracheEn");
    QCOMPARE(teil<QPushButton>(o, "ButtonStellLeer")->text(), QStringLiteral("Clear board"));
    QCOMPARE(teil<QLineEdit>(o, "StellTextZugNr")->text(), QStringLiteral("23"));
    QVERIFY(foto(o, "stellung-en"));
    // The history is opened only for its screenshot and closed before switching back.
    schritt(o, "verlauf");
    QVERIFY(foto(o, "stellung-verlauf-en"));
    schritt(o, "verlauf");
    test::menue(o, "MenüExtrasSpracheDt");

    schritt(o, "ok");
    QVERIFY(ui_->boxen.isEmpty());
    QCOMPARE(o->bEditModus, Falsch);
    const QString fen = QStringLiteral("4k3/8/8/8/3pP3/8/8/4K2R b K e3 0 23");
    QCOMPARE(EngineGlobal::EngineStringHolen(EngineComm::DLL_FENOutput(46)), fen);
    QCOMPARE(teil<QLineEdit>(o, "BrettFEN")->text(), fen);
    QFile log(fenLog());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log gains exactly one line, with move number 0 where the engine's FEN has 23.
    QCOMPARE(QString::fromUtf8(log.readAll()),
             frueher.join('\n') + QStringLiteral("\n4k3/8/8/8/3pP3/8/8/4K2R b K e3 0 0\n"));
    QVERIFY(foto(o, "stellung-ok-de"));

    schritte(o, {"edit", "leer", "ok"});
    QCOMPARE(ui_->boxen.size(), 1);
    // The reason from the library follows the message's own words, ending with a full stop.
    QCOMPARE(ui_->boxen[0].text,
             QStringLiteral("Die Stellung ist illegal: Weiß hat keinen König."));
    QCOMPARE(ui_->boxen[0].titel, QStringLiteral("Galdrik - Fehler"));
    QCOMPARE(o->bEditModus, Wahr);
    // The refused board leaves the engine on the accepted position, and Cancel leaves the FEN line
    // on it.
    QCOMPARE(EngineGlobal::EngineStringHolen(EngineComm::DLL_FENOutput(46)), fen);
    schritt(o, "abbrechen");
    QCOMPARE(teil<QLineEdit>(o, "BrettFEN")->text(), fen);
  }

 private:
  Oberflaeche* echtStarten() {
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    // Returns null when the real library lacks these exports, and each caller then skips.
    if (!EngineComm::vorhanden("DLL_StellungLegal") || !EngineComm::vorhanden("DLL_AutoFENAnz"))
      return nullptr;
    Oberflaeche* o = test::starten();
    if (!o) qFatal("the program did not start");
    return o;
  }
  Oberflaeche* standinStarten() {
    test::standinLaden(GALDRIK_STANDIN_PATH);
    Oberflaeche* o = test::starten();
    if (!o) qFatal("the program did not start");
    return o;
  }

  QString ist(Oberflaeche* o, const QString& k) {
    const GUIStellung& s = o->tStellungKopie;
    if (k == "kopie") return text(s);
    if (k == "brett") return brettText(s);
    // A key "wN" reads word N of the copy, for example w65 for en passant and w71 for the move
    // number.
    if (k.startsWith('w')) return QString::number(s[k.mid(1).toInt()]);
    if (k == "ep") return teil<QLineEdit>(o, "StellTextEP")->text();
    if (k == "50") return teil<QLineEdit>(o, "StellText50")->text();
    if (k == "nr") return teil<QLineEdit>(o, "StellTextZugNr")->text();
    if (k == "rochade") {
      // The box order WL, WR, SL, SR matches the castling words 66..69.
      QString bits;
      for (const char* n :
           {"StellCheckRochWL", "StellCheckRochWR", "StellCheckRochSL", "StellCheckRochSR"})
        bits += teil<QCheckBox>(o, n)->isChecked() ? '1' : '0';
      return bits;
    }
    if (k == "meldung") {
      if (ui_->boxen.isEmpty()) return {};
      const test::RecordingUi::Box& b = ui_->boxen.last();
      // The plain refusal is the fixed illegal message in an information box.
      if (b.text == Sprache::MsgStellungIllegal && b.titel == Sprache::FehlerTitel &&
          b.stil == MsgStil::Information)
        return QStringLiteral("illegal");
      // The FEN reader's reason after the message's own words.
      const QString illegal = Sprache::MsgStellungIllegalGrund.section(QStringLiteral("%1"), 0, 0);
      if (b.text.startsWith(illegal) && b.titel == Sprache::FehlerTitel)
        return "illegal: " + b.text.mid(illegal.size()).chopped(1);
      // Only "-3" is tried, the one invalid move number used in the rows.
      for (const QString& nr : {QStringLiteral("-3")})
        if (b.text == Sprache::MsgZugnummerUngueltig.arg(nr) && b.titel == Sprache::FehlerTitel)
          return "Zugnummer '" + nr + "'";
      if (b.text == Sprache::MsgKeineTBPosition && b.titel == Sprache::ProgTitel &&
          b.stil == MsgStil::Information)
        return QStringLiteral("TB");
      // Any other box shows its text and title, so a wrong message can be read in the failure.
      return b.text + " / " + b.titel;
    }
    if (k == "modus") return o->bEditModus != Falsch ? "an" : "aus";
    if (k == "tbmodus") return o->bTBModus != Falsch ? "an" : "aus";
    if (k == "engine") return engineBrett();
    if (k == "fen") return teil<QLineEdit>(o, "BrettFEN")->text();
    if (k == "figur") return QString::number(panel(o)->iSetzFigur);
    if (k == "zeiger") return brett(o)->cursor().shape() == Qt::BitmapCursor ? "bild" : "pfeil";
    if (k == "log") return QString::number(logZeilen());
    // An unknown key returns a value that no expectation uses, so the comparison fails.
    return QStringLiteral("<unbekannt>");
  }

  bool foto(Oberflaeche* o, const char* name) {
    // Pending events are handled first so the grab shows the latest layout and painting. The
    // result is whether the PNG was saved.
    QCoreApplication::processEvents();
    return o->grab().save(QStringLiteral(GALDRIK_TEST_OUTPUT "/%1.png").arg(name));
  }

  // Collects the message boxes and beeps that the program shows during a test.
  std::unique_ptr<test::RecordingUi> ui_;
};

GALDRIK_GUI_TEST_MAIN(StellungsPanelTest)
#include "stellungspanel_test.moc"
