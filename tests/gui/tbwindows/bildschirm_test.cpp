// The analysis windows on a screen of 1,280 x 800 after a stopped run whose
// table failed some of its accesses, the longest notes the windows show:
// the main window with the panel, the statistics window and the save
// window each open within the screen, their buttons on it, and every note
// shows its whole text, wrapped where one line does not hold it, above the
// controls below it. Pictures of the three in both languages.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>

#include "echttb.h"
#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/enginecomm.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tbwindows/tbanalyse.h"
#include "tbwindows/tbanasave.h"
#include "tbwindows/tbanastat.h"

using namespace galdrik;
using test::teil;

namespace {

constexpr int kSchirmBreite = 1280, kSchirmHoehe = 800;
// Queen d1, king e1, rook b2, king e8.
constexpr const char* kKQKR = "4k3/8/8/8/8/8/1r6/3QK3 w - - 0 1";

void klick(QWidget* w, const char* name) {
  auto* knopf = teil<QAbstractButton>(w, name);
  QVERIFY2(knopf, name);
  const bool option = qobject_cast<QRadioButton*>(knopf);
  QTest::mouseClick(knopf, Qt::LeftButton, {},
                    option ? QPoint(6, knopf->height() / 2) : knopf->rect().center());
}

QString ausgabe(const QString& name) {
  const QString ordner =
      qEnvironmentVariable("GALDRIK_TEST_OUTPUT", QStringLiteral(GALDRIK_TEST_OUTPUT));
  QDir().mkpath(ordner);
  return ordner + QStringLiteral("/bildschirm-") + name + QStringLiteral(".png");
}

// The screen as the window system tells it.
QRect schirm(const QWidget* w) { return w->screen()->geometry(); }

// Whether the window, its frame included, lies on its screen.
bool aufDemSchirm(const QWidget* w) { return schirm(w).contains(w->frameGeometry()); }

// Whether the control lies on the screen, the whole of it.
bool ganzAufDemSchirm(const QWidget* w) {
  return schirm(w).contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

// Whether a label shows its whole text, in Qt's own reckoning: on one line
// its text's width, wrapped the height its lines take at its width.
bool ganzGezeigt(const QLabel* l) {
  if (!l->isVisible() || l->text().isEmpty()) return false;
  if (l->wordWrap()) return l->heightForWidth(l->width()) <= l->height();
  return l->sizeHint().width() <= l->width() && l->sizeHint().height() <= l->height();
}

// Whether a wrapping label has the largest font its text fits in: its own
// font, or half a point more would need more lines than its height holds.
bool groesstePassendeSchrift(const QLabel* l) {
  const QFont grund = l->property("galdrikGrundschrift").value<QFont>();
  if (l->font().pointSizeF() >= grund.pointSizeF()) return true;
  QLabel probe;
  probe.setWordWrap(true);
  probe.setMargin(l->margin());
  probe.setAlignment(l->alignment());
  QFont groesser = l->font();
  groesser.setPointSizeF(groesser.pointSizeF() + 0.5);
  probe.setFont(groesser);
  probe.setText(l->text());
  return probe.heightForWidth(l->width()) > l->height();
}

// The matches the run in progress has found.
int64_t treffer() {
  int64_t untersucht = 0, gefunden = 0;
  EngineComm::DLL_TBAnaZwischenergebnis(&untersucht, &gefunden);
  return gefunden;
}

// Where a control lies in its window.
QRect imFenster(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

}  // namespace

class BildschirmTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ui_ = std::make_unique<test::RecordingUi>(); }
  void cleanup() {
    ui_.reset();
    test::beenden();
  }

  void fensterPassenAufDenSchirm_data() {
    QTest::addColumn<QString>("sprache");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
  }
  void fensterPassenAufDenSchirm() {
    QFETCH(QString, sprache);
    QTemporaryDir tabellen, ordner;
    const QDir quelle(QStringLiteral(GALDRIK_TB_DTM_DIR));
    for (const char* name : {"kqk.nbw", "kqk.nbb", "krk.nbw", "krk.nbb", "kqkr.nbw", "kqkr.nbb"})
      QVERIFY(QFile::copy(quelle.filePath(name), tabellen.filePath(name)));
    Oberflaeche* o = test::echtTbStarten({{"EGTB/OptEGTBPfad1(0)", tabellen.path()}});
    QCOMPARE(schirm(o), QRect(0, 0, kSchirmBreite, kSchirmHoehe));
    if (sprache == QLatin1String("en")) o->findChild<QAction*>("MenüExtrasSpracheEn")->trigger();
    test::tbModusAuf(o, kKQKR);
    TBAnalyse& p = test::tbAnalyse(o);
    o->setFocus();
    QTest::keyClick(o, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    klick(o, "TBARadioZugU");
    klick(o, "TBARadioKritAlle");
    for (int k = 0; k < 4; ++k)
      std::fill_n(p.tTBSuchmaske.begin() + TBMaske::Bereich + 64 * k, 64, 1);
    // Black's table cut after it was registered: it is no longer the file
    // checked, so every access to it fails, and the run says so beside its
    // stop, while White's positions are found.
    QFile schwarz(tabellen.filePath(QStringLiteral("kqkr.nbb")));
    QVERIFY(schwarz.resize(schwarz.size() / 4));
    qputenv("GALDRIK_TBANA_THREADS", "1");
    klick(o, "ButtonTBASuche");
    // Stopped once it has found more than the results hold.
    QTRY_VERIFY_WITH_TIMEOUT(treffer() > 300000, 60000);
    QVERIFY(o->bTBAnaLaeuft != Falsch);
    ui_->boxAntworten << MsgAntwort::Yes;
    klick(o, "ButtonTBASuche");
    QTRY_VERIFY_WITH_TIMEOUT(o->bTBAnaLaeuft == Falsch, 60000);
    qunsetenv("GALDRIK_TBANA_THREADS");
    QCOMPARE(EngineComm::DLL_TBAnaVollstaendigkeit(nullptr, nullptr), 3);
    QVERIFY(p.iTBAnaErgGefunden > uint64_t(p.iTBAnaErgAnzahl));

    // The panel's note, on the main window.
    QCoreApplication::processEvents();
    QVERIFY(aufDemSchirm(o));
    auto* notiz = teil<QLabel>(o, "ObfLabelTBAGespeichert");
    QVERIFY2(ganzGezeigt(notiz), qPrintable(notiz->text()));
    QVERIFY(groesstePassendeSchrift(notiz));
    QVERIFY(imFenster(notiz).bottom() < imFenster(teil<QWidget>(o, "ButtonTBAPosR")).top());
    QVERIFY(o->grab().save(ausgabe(QStringLiteral("hauptfenster-") + sprache)));

    p.ButtonTBAStatistik_Click();
    TBAnaStat* statistik = TBAnaStat::instanz();
    QVERIFY(statistik);
    QCoreApplication::processEvents();
    notiz = teil<QLabel>(statistik, "TBALabelGespeichert");
    // All three: the stop, the failed accesses and the count kept.
    QVERIFY(notiz->text().contains(Sprache::ZahlText(int64_t{262144})));
    QVERIFY2(statistik->frameGeometry().width() <= kSchirmBreite,
             qPrintable(QString::number(statistik->frameGeometry().width())));
    QVERIFY(aufDemSchirm(statistik));
    for (const char* knopf : {"TBAButtonZurück", "TBAButtonDiagramm"})
      QVERIFY2(ganzAufDemSchirm(teil<QWidget>(statistik, knopf)), knopf);
    QVERIFY2(ganzGezeigt(notiz), qPrintable(notiz->text()));
    QVERIFY(statistik->grab().save(ausgabe(QStringLiteral("statistik-") + sprache)));
    statistik->close();

    ui_->dialogAntworten << ordner.filePath(QStringLiteral("halb.stt"));
    p.MenuePopUpErgebnisverwaltungSpeichern_Click();
    TBAnaSave* speichern = TBAnaSave::instanz();
    QVERIFY(speichern);
    QCoreApplication::processEvents();
    QVERIFY(aufDemSchirm(speichern));
    for (const char* knopf : {"TBSaveButtonOk", "TBSaveButtonAbbrechen"})
      QVERIFY2(ganzAufDemSchirm(teil<QWidget>(speichern, knopf)), knopf);
    notiz = teil<QLabel>(speichern, "TBSaveLabelGespeichert");
    QVERIFY2(ganzGezeigt(notiz), qPrintable(notiz->text()));
    QVERIFY(groesstePassendeSchrift(notiz));
    QVERIFY(imFenster(notiz).bottom() <
            imFenster(teil<QWidget>(speichern, "TBSaveTextLimitAnz")).top());
    QVERIFY(speichern->grab().save(ausgabe(QStringLiteral("speichern-") + sprache)));
    speichern->close();
  }

 private:
  std::unique_ptr<test::RecordingUi> ui_;
};

// The offscreen platform with one screen of the size asked for.
int main(int argc, char** argv) {
  QTemporaryDir ordner;
  if (!ordner.isValid()) return 2;
  const QString datei = ordner.filePath(QStringLiteral("schirm.json"));
  QFile f(datei);
  if (!f.open(QIODevice::WriteOnly)) return 2;
  f.write(QStringLiteral("{\"screens\": [{\"name\": \"Schirm\", \"x\": 0, \"y\": 0, "
                         "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                         "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
              .arg(kSchirmBreite)
              .arg(kSchirmHoehe)
              .toUtf8());
  f.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(datei));
  return galdrik::test::guiTestMain<BildschirmTest>(argc, argv);
}

#include "bildschirm_test.moc"
