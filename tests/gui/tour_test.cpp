// A tour of every window of the program in German and in English, against
// the real library and the generated DTM tables: the main window in play
// and with each of its side panels, its menus, the tablebase windows, the
// tool and research windows, the small dialogs and some message boxes.
// Each is saved to build/test-output/tour/ for review, and each is checked
// for texts wider or taller than their controls, controls their panels cut
// off, controls with text that overlap and titles wider than their
// windows; the statistics picture for digits that stand out from their
// cells.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cmath>
#include <functional>

#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/bauernumwandlung.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/controls/twips.h"
#include "shell/controls/textbreite.h"
#include "shell/fensteraufrufe.h"
#include "shell/pgninfo.h"
#include "shell/sprachwahl.h"
#include "shell/start.h"
#include "shell/uiservice.h"
#include "tbwindows/tbanadiagramm.h"
#include "tbwindows/tbanametrik1.h"
#include "tbwindows/tbanametrik2.h"
#include "tbwindows/tbanasave.h"
#include "tbwindows/tbanaspez.h"
#include "tbwindows/tbanastat.h"
#include "tbwindows/tbmanager.h"
#include "tbwindows/tbspezdbgen.h"
#include "textbedarf.h"
#include "tools/epdtest.h"
#include "tools/epdtestres.h"
#include "tools/matrixmarkow.h"
#include "tools/optionen.h"
#include "tools/pgnstat.h"
#include "tools/rfep.h"

using namespace galdrik;

namespace {

using test::teil;

void klick(QWidget* w, const char* name) {
  auto* knopf = teil<QAbstractButton>(w, name);
  QVERIFY2(knopf, name);
  QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
}

QString ordner() {
  const QString o =
      qEnvironmentVariable("GALDRIK_TEST_OUTPUT", QStringLiteral(GALDRIK_TEST_OUTPUT)) +
      QStringLiteral("/tour");
  QDir().mkpath(o);
  return o;
}

// A special database of king, rook and pawn against king: six piece codes,
// two zero bytes, the count, then 16 bytes a record (squares, side to move,
// value, moving slot, target, move kind, level).
QByteArray spezDB() {
  const std::array<int8_t, 6> codes = {0, 0, 6, -6, 4, 1};
  QByteArray b(reinterpret_cast<const char*>(codes.data()), 6);
  b.append(2, '\0');
  struct Satz {
    int slot, ziel, art, stufe;
    int32_t wert;
  };
  const Satz saetze[] = {{4, 7, 0, 1, 32760},     {4, 48, 2, 5, 32760},   {2, 5, 0, 12, 0},
                         {5, 57, 128, 12, 32760}, {5, 57, 16, 49, 32760}, {2, 5, 0, 50, 32760}};
  const auto n = static_cast<uint32_t>(std::size(saetze));
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>(n >> (8 * i)));
  for (const Satz& s : saetze) {
    for (int f : {0, 0, 4, 60, 0, 49}) b.append(static_cast<char>(f));
    b.append(static_cast<char>(127));
    b.append(static_cast<char>(1));
    for (int i = 0; i < 4; ++i)
      b.append(static_cast<char>(static_cast<uint32_t>(s.wert) >> (8 * i)));
    b.append(static_cast<char>(s.slot));
    b.append(static_cast<char>(s.ziel));
    b.append(static_cast<char>(s.art));
    b.append(static_cast<char>(s.stufe));
  }
  return b;
}

// Two small Markov matrices as the research tools write them.
const char kMatrizen[] =
    "Competence 20; Kappa 1; Horizon 1; no drawing moves\n"
    "1\t0\t0\n"
    "1\t0\t0\n"
    "0\t1\t0\n"
    "Competence 5; Kappa 1; Horizon 1\n"
    "1\t0\t0\n"
    "0.5\t0.5\t0\n"
    "0\t1\t0\n";

bool schreiben(const QString& pfad, const QByteArray& daten) {
  QFile f(pfad);
  return f.open(QIODevice::WriteOnly) && f.write(daten) == daten.size();
}

// Whether one widget holds the other.
bool enthaelt(const QWidget* aussen, const QWidget* innen) {
  for (const QWidget* w = innen; w; w = w->parentWidget())
    if (w == aussen) return true;
  return false;
}

// The controls whose place another control with text must not share.
bool steuerelement(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QGroupBox*>(w);
}

// Whether the widget belongs to the inside of a list or text box, which
// scrolls what does not fit.
bool imRollbereich(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

bool hatText(QWidget* w) { return test::textbedarf(w) > 0 || test::texthoehe(w) > 0; }

// The first of the widget's parents, up to the window, that cuts part of
// it off; nullptr when it shows whole.
const QWidget* abgeschnitten(const QWidget* w, const QWidget* fenster) {
  QRect r = w->rect();
  const QWidget* kind = w;
  for (const QWidget* p = w->parentWidget(); p; kind = p, p = p->parentWidget()) {
    r.translate(kind->pos());
    // A control wholly outside is the window's design (a part it shows
    // only when grown); one partly outside is cut off.
    if (!r.intersects(p->rect())) return nullptr;
    if (!p->rect().contains(r)) return p;
    if (p == fenster) break;
  }
  return nullptr;
}

// The part of the widget its parents leave in sight, in the window's
// coordinates.
QRect sichtbarerTeil(const QWidget* w, const QWidget* fenster) {
  QRect r(w->mapTo(fenster, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
    r &= QRect(p->mapTo(fenster, QPoint(0, 0)), p->size());
  return r;
}

// Whether nothing of the widget is seen: its parents cut it off wholly, or
// a list, text box or button laid over it covers it.
bool verdeckt(const QWidget* w, const QWidget* fenster) {
  const QRect teil = sichtbarerTeil(w, fenster);
  if (teil.isEmpty()) return true;
  for (const QWidget* kind = w; kind != fenster && kind->parentWidget();
       kind = kind->parentWidget()) {
    const QObjectList& geschwister = kind->parentWidget()->children();
    for (qsizetype i = geschwister.indexOf(kind) + 1; i < geschwister.size(); ++i) {
      auto* oben = qobject_cast<const QWidget*>(geschwister[i]);
      if (!oben || !oben->isVisibleTo(fenster) || oben->isWindow()) continue;
      if (!qobject_cast<const QAbstractScrollArea*>(oben) &&
          !qobject_cast<const QPushButton*>(oben))
        continue;
      if (sichtbarerTeil(oben, fenster).contains(teil)) return true;
    }
  }
  return false;
}

// The option buttons of the special search mask's conditions, which wrap
// their texts over several lines by design.
bool umbrechend(const QWidget* w) {
  return w->objectName().startsWith(QLatin1String("TBAnaSpezRadioW"));
}

// Whether a wrapping button's text fits beside its indicator.
bool passtUmbrochen(QWidget* w) {
  auto* k = qobject_cast<QAbstractButton*>(w);
  if (!k) return true;
  const int raum = k->width() - k->style()->pixelMetric(QStyle::PM_IndicatorWidth) - 5;
  const QRect text = k->fontMetrics().boundingRect(QRect(0, 0, raum, 10000),
                                                   Qt::AlignLeft | Qt::TextWordWrap, k->text());
  return text.width() <= raum && text.height() <= k->height();
}

// A message or input box the program opens through the real service: it is
// photographed and closed as soon as it shows, so the test goes on.
class BoxFotos final : public UiService {
 public:
  explicit BoxFotos(std::function<void(QWidget*)> foto) : foto_(std::move(foto)) {
    vorher_ = setUi(this);
  }
  ~BoxFotos() override { setUi(vorher_); }
  BoxFotos(const BoxFotos&) = delete;
  BoxFotos& operator=(const BoxFotos&) = delete;

  int messageBox(const QString& text, int stil, const QString& titel) override {
    aufnehmen();
    return echt_.messageBox(text, stil, titel);
  }
  void messageBoxSchliessen(const QString& text) override { echt_.messageBoxSchliessen(text); }
  std::optional<QString> inputBox(const QString& prompt, const QString& titel,
                                  const QString& vorgabe) override {
    aufnehmen();
    return echt_.inputBox(prompt, titel, vorgabe);
  }
  std::optional<QString> dateiOeffnen(const DateiAnfrage& a) override {
    return vorher_->dateiOeffnen(a);
  }
  std::optional<QString> dateiSpeichern(const DateiAnfrage& a) override {
    return vorher_->dateiSpeichern(a);
  }
  void beep() override { vorher_->beep(); }
  std::optional<int32_t> farbeWaehlen(int32_t v) override { return vorher_->farbeWaehlen(v); }
  bool dokumentOeffnen(const QString& pfad) override { return vorher_->dokumentOeffnen(pfad); }

 private:
  // Looks for the box from the event loop it runs, until it is there.
  void aufnehmen(int versuche = 100) {
    QTimer::singleShot(10, [this, versuche] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) {
        if (versuche > 0) aufnehmen(versuche - 1);
        return;
      }
      (void)QTest::qWaitForWindowExposed(box);
      foto_(box);
      QTest::keyClick(box, Qt::Key_Escape);
    });
  }

  std::function<void(QWidget*)> foto_;
  QtUiService echt_;
  UiService* vorher_ = nullptr;
};

}  // namespace

class TourTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!QFile::exists(QStringLiteral(GALDRIK_TB_DTM_DIR "/kqkr.nbw")))
      QSKIP("the generated DTM tables are missing");
  }
  void init() { ui_ = std::make_unique<test::RecordingUi>(); }
  void cleanup() {
    test::beenden();
    ui_.reset();
    const QStringList befunde = std::exchange(befunde_, {});
    fotos_.clear();
    for (const QString& b : befunde) qWarning("%s", qPrintable(b));
    QVERIFY2(befunde.isEmpty(), "texts do not fit, see the warnings above");
  }

  void sprachen_data() {
    QTest::addColumn<QString>("sprache");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
  }

  // ------------------------------------------------- the main window

  void hauptfenster_data() { sprachen_data(); }
  void hauptfenster() {
    Oberflaeche* o = starten();
    QVERIFY(o);
    // A few moves, the engine answering each.
    for (const char* zug : {"e4", "d4"}) {
      teil<QLineEdit>(o, "TextZugEingabe")->setText(QString::fromLatin1(zug));
      klick(o, "ButtonZugEingabe");
      QTRY_VERIFY_WITH_TIMEOUT(o->bSucheLaeuft == Falsch, 20000);
    }
    foto(o, "hauptfenster-spiel");

    for (const char* menue :
         {"MenüPartie", "MenüTests", "MenüAnsicht", "MenüExtras", "MenüHilfe"}) {
      auto* m = teil<QMenu>(o, menue);
      QVERIFY2(m, menue);
      // The hidden entries as well, so each caption is seen once.
      QList<QAction*> versteckt;
      for (QAction* a : m->actions())
        if (!a->isVisible()) versteckt << a, a->setVisible(true);
      m->popup(o->mapToGlobal(QPoint(0, 0)));
      foto(m, QStringLiteral("menue-") + QString::fromUtf8(menue).mid(4).toLower());
      m->hide();
      for (QAction* a : versteckt) a->setVisible(false);
    }

    // A position set up once, so the history holds it.
    klick(o, "ButtonBrettEditieren");
    klick(o, "ButtonStellOk");
    QVERIFY(o->bEditModus == Falsch);
    klick(o, "ButtonBrettEditieren");
    QVERIFY(o->bEditModus != Falsch);
    foto(o, "hauptfenster-stellung");
    klick(o, "ButtonStellVerlauf");
    foto(o, "hauptfenster-stellung-verlauf");
    klick(o, "ButtonStellAbbrechen");

    klick(o, "ButtonBrettZeichnen");
    QVERIFY(o->bZeichenModus != Falsch);
    foto(o, "hauptfenster-zeichnen");
    klick(o, "ButtonBrettZeichnen");

    // The tag dialog of a save.
    QTemporaryDir dir;
    const QString pgn = dir.filePath(QStringLiteral("partie.pgn"));
    QVERIFY(schreiben(pgn, QByteArray()));
    ui_->dialogAntworten << pgn;
    test::menue(o, "MenüPartieSpeichernPGN");
    auto* tags = o->findChild<PGNInfo*>();
    QVERIFY(tags);
    foto(tags, "pgninfo");
    tags->Verwerfen();

    BauernumwandlungZeigen(1, 52, 60);
    auto* picker = o->findChild<Bauernumwandlung*>();
    QVERIFY(picker);
    foto(picker, "bauernumwandlung");
    picker->close();

    ui_->dialogAntworten << QStringLiteral(GALDRIK_TEST_DATA "/pgn/drei_partien.pgn");
    test::menue(o, "MenüPartieÖffnenPGN");
    QVERIFY(o->bPGNModus != Falsch);
    foto(o, "hauptfenster-pgnbrowser");

    klick(o, "ButtonPGNPartieZurück");

    auto* notation = teil<QMenu>(o, "MenüPopUpNotation");
    QVERIFY(notation);
    notation->popup(o->mapToGlobal(QPoint(0, 0)));
    foto(notation, "menue-notation");
    notation->hide();

    // Information, an input box, an error, a refusal, the research
    // entries' first questions.
    BoxFotos boxen([this](QWidget* box) { foto(box, QStringLiteral("box-") + box_); });
    const auto mitBox = [this](const char* name, const std::function<void()>& aktion) {
      box_ = QString::fromLatin1(name);
      aktion();
      QVERIFY2(fotos_.contains(QStringLiteral("box-") + box_), name);
    };
    mitBox("info", [&] { test::menue(o, "MenüHilfeInfo"); });
    mitBox("md5-dateisumme", [&] { test::menue(o, "MenüTestsMD5Dateisumme"); });
    klick(o, "ButtonBrettEditieren");
    klick(o, "ButtonStellLeer");
    mitBox("stellung-illegal", [&] { klick(o, "ButtonStellOk"); });
    klick(o, "ButtonStellAbbrechen");
    mitBox("keine-tb-stellung", [&] { klick(o, "ButtonBrettTB"); });
    mitBox("matrix-tiefen", [&] { test::menue(o, "MenüTestsRFEPMatrixDepths"); });
    mitBox("tbs", [&] { test::menue(o, "MenüTestsTBSGen"); });
  }

  // The two windows of the start.
  void start_data() { sprachen_data(); }
  void start() {
    QFETCH(QString, sprache);
    sprache == QLatin1String("en") ? Sprache::SpracheEnglisch() : Sprache::SpracheDeutsch();
    Start s;
    foto(&s, "start");
    Sprachwahl wahl;
    foto(&wahl, "sprachwahl");
    wahl.hide();
  }

  // ----------------------------------------------- tablebase windows

  void tablebases_data() { sprachen_data(); }
  void tablebases() {
    Oberflaeche* o = starten({{"EGTB/OptEGTBStatAuto", "0"}});
    QVERIFY(o);
    QVERIFY(EngineComm::DLL_FENInput("8/8/8/4k3/8/8/1r6/QK6 w - - 0 1") >= 0);
    EngineComm::DLL_PositionFix(1);
    EngineComm::DLL_StellungGet(o->tStellungKopie.data());
    o->iZugAnzahl = EngineComm::DLL_ZugAnz();
    o->BrettAktualisieren(0);
    klick(o, "ButtonBrettTB");
    QVERIFY(o->bTBModus != Falsch);
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 10000);
    foto(o, "hauptfenster-tbanalyse");
    klick(o, "ButtonBrettBerechnen");
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBZugfolgeLaeuft == Falsch, 10000);
    foto(o, "hauptfenster-datenbankausgabe");
    klick(o, "ButtonDatenbankDTX");
    QTRY_VERIFY_WITH_TIMEOUT(teil<TextBox>(o, "TextEngine")->text().startsWith("DTM  : "), 10000);
    foto(o, "hauptfenster-datenbankausgabe-dtx");

    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    klick(o, "TBARadioZugW");
    klick(o, "ButtonTBASuche");
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBAnaLaeuft == Falsch, 60000);
    foto(o, "hauptfenster-tbanalyse-ergebnisse");
    klick(o, "ButtonTBAVerbergen");
    foto(o, "hauptfenster-tbanalyse-verborgen");
    klick(o, "ButtonTBAVerbergen");

    for (const char* menue :
         {"MenüPopUpSuchmasken", "MenüPopUpErgebnisverwaltung", "MenüPopUpDatenbankDarstellung"}) {
      auto* m = teil<QMenu>(o, menue);
      QVERIFY2(m, menue);
      m->popup(o->mapToGlobal(QPoint(0, 0)));
      foto(m, QStringLiteral("menue-") + QString::fromUtf8(menue).mid(9).toLower());
      m->hide();
    }

    klick(o, "ButtonTBAStatistik");
    TBAnaStat* stat = TBAnaStat::instanz();
    QVERIFY(stat);
    foto(stat, "tbanastat");
    zellenLesbar(teil<PictureBox>(stat, "StatBild"));
    auto* export_ = teil<QMenu>(stat, "MenüPopUpExport");
    QVERIFY(export_);
    export_->popup(stat->mapToGlobal(QPoint(0, 0)));
    foto(export_, "menue-export");
    export_->hide();
    teil<QComboBox>(stat, "TBAComboMask")->setCurrentIndex(3);
    klick(stat, "TBAButtonEdit");
    foto(stat, "tbanastat-maske");
    klick(stat, "TBAButtonSave");
    klick(stat, "TBAButtonDiagramm");
    TBAnaDiagramm* dia = TBAnaDiagramm::instanz();
    QVERIFY(dia);
    foto(dia, "tbanadiagramm");
    dia->close();

    test::menue(o, "MenüPopUpErgebnisverwaltungSpeichern");
    QVERIFY(TBAnaSave::instanz());
    foto(TBAnaSave::instanz(), "tbanasave");
    klick(TBAnaSave::instanz(), "TBSaveButtonAbbrechen");

    klick(o, "ButtonTBASpezielles");
    QVERIFY(TBAnaSpez::instanz());
    foto(TBAnaSpez::instanz(), "tbanaspez");
    klick(TBAnaSpez::instanz(), "TBAnaSpezRadioWBestimmt");
    foto(TBAnaSpez::instanz(), "tbanaspez-bestimmt");
    klick(TBAnaSpez::instanz(), "TBAnaSpezButtonAbbrechen");

    test::menue(o, "MenüTestsEGTBMultiMetrik1");
    foto(TBAnaMetrik1::instanz(), "tbanametrik1");
    TBAnaMetrik1::instanz()->close();
    test::menue(o, "MenüTestsEGTBMultiMetrik2");
    foto(TBAnaMetrik2::instanz(), "tbanametrik2");
    TBAnaMetrik2::instanz()->close();

    test::menue(o, "MenüTestsEGTBSpezDBGenerFenster");
    foto(TBSpezDBGen::instanz(), "tbspezdbgen");
    TBSpezDBGen::instanz()->close();

    QTemporaryDir dir;
    const QString tbx = dir.filePath(QStringLiteral("krpk.tbx"));
    QVERIFY(schreiben(tbx, spezDB()));
    ui_->dialogAntworten << tbx;
    test::menue(o, "MenüExtrasEGTBSpezialdatenbank");
    QVERIFY(test::sichtbar(o, "FrameSpezDB"));
    klick(o, "ObfCmdSpezDBSuchen");
    teil<QListWidget>(o, "ListSpezDBPos")->setCurrentRow(1);
    foto(o, "hauptfenster-spezdb");

    // The list the build ships, so the tables check intact.
    EngineComm::DLL_MD5Pfad(QFile::encodeName(QStringLiteral(GALDRIK_MD5_LISTE)));
    test::menue(o, "MenüExtrasEGTBVerwaltung");
    TBManager* man = TBManager::instanz();
    QVERIFY(man);
    klick(man, "TBManButtonPrüfenAlle");
    QTRY_VERIFY_WITH_TIMEOUT(!man->pruefungLaeuft(), 20000);
    teil<QListWidget>(man, "SteinerList")->setCurrentRow(6);
    foto(man, "tbmanager");
  }

  // ------------------------------------------- tool and research windows

  void werkzeuge_data() { sprachen_data(); }
  void werkzeuge() {
    Oberflaeche* o = starten();
    QVERIFY(o);

    test::menue(o, "MenüExtrasEinstellungen");
    Optionen* opt = Optionen::instanz();
    QVERIFY(opt);
    auto* reiter = teil<QTabWidget>(opt, "SSTab1");
    for (int i = 0; i < reiter->count(); ++i) {
      reiter->setCurrentIndex(i);
      foto(opt, QStringLiteral("optionen-%1").arg(i));
    }
    auto* metriken = teil<QTabWidget>(opt, "Metrikwahl");
    reiter->setCurrentWidget(reiter->widget(reiter->indexOf(metriken->parentWidget())));
    opt->close();

    test::menue(o, "MenüTestsEPD");
    EPDTest* epd = EPDTest::instanz();
    QVERIFY(epd);
    ui_->dialogAntworten << QStringLiteral(GALDRIK_GUI_TOOLS_DATA "/dreisatz.epd");
    klick(epd, "ButtonOpen");
    teil<QListWidget>(epd, "List1")->setCurrentRow(0);
    foto(epd, "epdtest");
    teil<QLineEdit>(epd, "Text1")->setText(QStringLiteral("1"));
    teil<QLineEdit>(epd, "Text2")->setText(QStringLiteral("1"));
    klick(epd, "ButtonStart");
    EPDTestRes* res = EPDTestRes::instanz();
    QVERIFY(res);
    QTRY_VERIFY_WITH_TIMEOUT(res->bEPDTestLaeuft == Falsch, 30000);
    QTest::qWait(1100);
    foto(res, "epdtestres");
    res->close();
    epd->close();

    test::menue(o, "MenüTestsPGNStatistik");
    PGNStat* stat = PGNStat::instanz();
    QVERIFY(stat);
    teil<QLineEdit>(stat, "PStatTextDatei")
        ->setText(QStringLiteral(GALDRIK_TEST_DATA "/pgn/drei_partien.pgn"));
    klick(stat, "PStatCmdStarten");
    foto(stat, "pgnstat");
    stat->close();

    test::menue(o, "MenüTestsRFEP");
    QVERIFY(RFEP::instanz());
    foto(RFEP::instanz(), "rfep");
    RFEP::instanz()->close();

    QTemporaryDir dir;
    const QString mtx = dir.filePath(QStringLiteral("kqk.mtx"));
    QVERIFY(schreiben(mtx, kMatrizen));
    auto* markow = new MatrixMarkow(o);
    markow->show();
    teil<QLineEdit>(markow, "MtxTextMatSize")->setText(QStringLiteral("3"));
    markow->MtxTextMatSize_LostFocus();
    ui_->dialogAntworten << mtx;
    klick(markow, "MtxButtonLoadMatrix");
    foto(markow, "matrixmarkow");
    delete markow;
  }

 private:
  // The program on the real library, with the generated DTM tables, in
  // the row's language; a search of depth 4 so the engine answers at once.
  Oberflaeche* starten(test::Werte werte = {}) {
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    Oberflaeche* o =
        test::starten(test::Werte{{"Sprache/OptLanguage", englisch() ? "En" : "Dt"},
                                  {"EGTB/OptEGTBPfad1(0)", QStringLiteral(GALDRIK_TB_DTM_DIR)},
                                  {"EGTB/OptEGTBPfadUse1(0)", "-1"},
                                  {"Optionen/OptSuchModus", "0"},
                                  {"Optionen/OptSuchTiefe", "4"}} +
                      werte);
    if (o) {
      o->show();
      (void)QTest::qWaitForWindowExposed(o);
    }
    return o;
  }

  static bool englisch() { return QByteArray(QTest::currentDataTag()) == "en"; }

  // Saves the window's picture and checks its texts.
  void foto(QWidget* w, const QString& name) {
    QVERIFY2(w, qPrintable(name));
    if (!w->isVisible()) w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    const QString datei = QStringLiteral("%1/%2-%3.png")
                              .arg(ordner(), name, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(w->grab().save(datei), qPrintable(datei));
    fotos_ << name;
    pruefen(w, name);
  }
  void foto(QWidget* w, const char* name) { foto(w, QString::fromUtf8(name)); }

  void pruefen(QWidget* fenster, const QString& name) {
    const QString ort = name + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag());
    auto befund = [&](const QString& text) { befunde_ << ort + QStringLiteral(": ") + text; };
    if (fenster->isWindow() && !qobject_cast<QMenu*>(fenster) &&
        fenster->width() < Titelbreite(fenster->windowTitle()))
      befund(QStringLiteral("title \"%1\" wider than %2")
                 .arg(fenster->windowTitle())
                 .arg(fenster->width()));
    QList<QWidget*> sichtbar;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(fenster) || w->isWindow() || imRollbereich(w)) continue;
      if (!steuerelement(w) || verdeckt(w, fenster)) continue;
      sichtbar << w;
      const QString n = w->objectName();
      const int breite = test::textbedarf(w), hoehe = test::texthoehe(w);
      if (umbrechend(w)) {
        if (!passtUmbrochen(w)) befund(n + QStringLiteral(" does not fit even wrapped"));
      } else if (breite > w->width()) {
        befund(QStringLiteral("%1 needs width %2 > %3").arg(n).arg(breite).arg(w->width()));
      }
      if (hoehe > w->height() && !umbrechend(w))
        befund(QStringLiteral("%1 needs height %2 > %3").arg(n).arg(hoehe).arg(w->height()));
      if (const QWidget* aussen = abgeschnitten(w, fenster))
        befund(QStringLiteral("%1 cut off by %2").arg(n, aussen->objectName()));
    }
    for (qsizetype i = 0; i < sichtbar.size(); ++i)
      for (qsizetype j = i + 1; j < sichtbar.size(); ++j) {
        QWidget *a = sichtbar[i], *b = sichtbar[j];
        if (enthaelt(a, b) || enthaelt(b, a)) continue;
        if (!hatText(a) && !hatText(b)) continue;
        if (sichtbarerTeil(a, fenster).intersects(sichtbarerTeil(b, fenster)))
          befund(QStringLiteral("%1 overlaps %2").arg(a->objectName(), b->objectName()));
      }
  }

  // Every cell of the statistics picture: its digits stand out from its
  // fill by a contrast of at least 3 to 1.
  void zellenLesbar(PictureBox* bild) {
    QVERIFY(bild);
    const QImage b = bild->image();
    const int feld = twips::zuPixel(TBAnaStat::kFeldTwips);
    for (int s = 0; s < 64; ++s) {
      const int x0 = (s % 8) * feld, y0 = (7 - s / 8) * feld;
      const QColor fuellung = b.pixelColor(x0 + 3, y0 + 3);
      QColor tinte = fuellung;
      for (int y = y0 + 1; y < y0 + feld - 1; ++y)
        for (int x = x0 + 1; x < x0 + feld - 1; ++x) {
          const QColor c = b.pixelColor(x, y);
          if (std::abs(luminanz(c) - luminanz(fuellung)) >
              std::abs(luminanz(tinte) - luminanz(fuellung)))
            tinte = c;
        }
      const double hell = std::max(luminanz(tinte), luminanz(fuellung));
      const double dunkel = std::min(luminanz(tinte), luminanz(fuellung));
      if ((hell + 0.05) / (dunkel + 0.05) < 3)
        befunde_ << QStringLiteral("tbanastat/%1: cell %2 has %3 on %4")
                        .arg(QString::fromLatin1(QTest::currentDataTag()))
                        .arg(s)
                        .arg(tinte.name(), fuellung.name());
    }
  }

  static double luminanz(const QColor& c) {
    const auto linear = [](double k) {
      return k <= 0.04045 ? k / 12.92 : std::pow((k + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  }

  std::unique_ptr<test::RecordingUi> ui_;
  QStringList befunde_;
  // The pictures taken in this test, and the name of the next box's.
  QStringList fotos_;
  QString box_;
};

GALDRIK_GUI_TEST_MAIN(TourTest)
#include "tour_test.moc"
