// Every window of the program against its caption set, opened as the
// program opens it: each row finds one control that shows the row's text,
// in German, in English and in German again; a list holds its rows' items
// once after every switch, and no list of the window grows; a dialog takes
// the new language when it loads again and keeps the old one while open;
// the design texts no language changes stay, and the windows without a set
// show the same texts in both languages.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <map>
#include <optional>
#include <tuple>

#include "captions/beschriftung.h"
#include "captions/epdtest_beschriftung.h"
#include "captions/forschung_beschriftung.h"
#include "captions/optionen_beschriftung.h"
#include "captions/tbanametrik_beschriftung.h"
#include "captions/tbanasave_beschriftung.h"
#include "captions/tbanaspez_beschriftung.h"
#include "captions/tbanastat_beschriftung.h"
#include "captions/tbmanager_beschriftung.h"
#include "captions/tbspezdbgen_beschriftung.h"
#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/fensteraufrufe.h"
#include "shell/pgninfo.h"
#include "shell/sprache.h"
#include "shell/sprachwahl.h"
#include "shell/start.h"
#include "tbwindows/tbanadiagramm.h"
#include "tbwindows/tbanasave.h"
#include "tools/epdtestres.h"
#include "tools/matrixmarkow.h"

using namespace galdrik;

namespace {

using Tabelle = Beschriftungstabelle (*)();

// A window, the way the program opens it, and its sets.
struct Fenster {
  const char* name;
  // Its caption set and the number of rows the set has; nullptr for a
  // window that has none.
  Tabelle satz;
  size_t zeilen;
  // Its design texts, applied once when it is built; nullptr for none.
  Tabelle entwurf;
  void (*oeffnen)();
  // The rows of the set whose control the window does not have, skipped
  // as any such row is.
  QStringList ohneSteuerelement = {};
};

QString ablage() { return test::privatOrdner() + QStringLiteral("/abdeckung.pgn"); }

// clang-format off
const Fenster kDialoge[] = {
    {"Bauernumwandlung", Sprache::TabelleBauernumwandlung, 1, nullptr,
     [] { BauernumwandlungZeigen(1, 52, 60); }},
    {"PGNInfo", Sprache::TabellePGNInfo, 10, nullptr,
     [] { PGNInfo::Oeffnen(Oberflaeche::instanz(), ablage()); }},
    {"EPDTest", Sprache::TabelleEPDTest, 12, nullptr, EPDTestZeigen},
    {"EPDTestRes", Sprache::TabelleEPDTestRes, 9, nullptr,
     [] { (new EPDTestRes(Oberflaeche::instanz()))->show(); }},
    {"Optionen", Sprache::TabelleOptionen, 69, nullptr, OptionenZeigen},
    // The export menu has no item for saving the whole statistics.
    {"TBAnaStat", Sprache::TabelleTBAnaStat, 48, Sprache::TabelleTBAnaStatEntwurf,
     TBAnaStatistikZeigen, {"MenüPopUpExportGesamtSpeichern"}},
    {"TBAnaSave", Sprache::TabelleTBAnaSave, 8, Sprache::TabelleTBAnaSaveEntwurf,
     [] { TBAnaSave::Oeffnen()->show(); }},
    {"TBAnaSpez", Sprache::TabelleTBAnaSpez, 48, nullptr, TBAnaSpezZeigen},
    {"TBAnaDiagramm", Sprache::TabelleTBAnaDiagramm, 11, Sprache::TabelleTBAnaDiagrammEntwurf,
     [] { TBAnaDiagramm::Oeffnen()->ShowSingular(); }},
    {"TBManager", Sprache::TabelleTBManager, 18, Sprache::TabelleTBManagerEntwurf, TBManagerZeigen},
    {"TBSpezDBGen", Sprache::TabelleTBSpezDBGen, 14, Sprache::TabelleTBSpezDBGenEntwurf,
     TBSpezDBGenZeigen},
};

// The windows that show their design texts in both languages.
const Fenster kOhneSatz[] = {
    {"PGNStat", nullptr, 0, Sprache::TabellePGNStatEntwurf, PGNStatZeigen},
    {"RFEP", nullptr, 0, Sprache::TabelleRFEPEntwurf, RFEPZeigen},
    {"MatrixMarkow", nullptr, 0, Sprache::TabelleMatrixMarkowEntwurf,
     [] { (new MatrixMarkow(Oberflaeche::instanz()))->show(); }},
    {"TBAnaMetrik1", nullptr, 0, Sprache::TabelleTBAnaMetrik1Entwurf, TBAnaMetrik1Zeigen},
    {"TBAnaMetrik2", nullptr, 0, Sprache::TabelleTBAnaMetrik2Entwurf, TBAnaMetrik2Zeigen},
    {"Sprachwahl", nullptr, 0, Sprache::TabelleSprachwahlEntwurf,
     [] { (new Sprachwahl(Oberflaeche::instanz()))->show(); }},
    {"Start", nullptr, 0, Sprache::TabelleStartEntwurf, [] { (new Start)->show(); }},
};
// clang-format on

// The open window of that name.
QWidget* offen(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// Unloads the window (a window that does not go on closing goes all the
// same), so the next opening loads it anew.
bool schliessen(QWidget* w) {
  QPointer<QWidget> fenster = w;
  w->close();
  if (!test::geschlossen(fenster)) delete fenster.data();
  return fenster.isNull();
}

void sprache(Oberflaeche* o, const QString& code) {
  test::menue(o, code == QLatin1String("En") ? "MenüExtrasSpracheEn" : "MenüExtrasSpracheDt");
}

QString zeilenname(const Beschriftung& b) {
  if (!b.steuerelement) return QStringLiteral("(Fenster)");
  QString name = QString::fromUtf8(b.steuerelement);
  if (b.index >= 0 && b.eigenschaft != Eigenschaft::Registerkarte)
    name += QStringLiteral("(%1)").arg(b.index);
  return name;
}

// The controls a row names, each by a name no other control of the window
// carries; an empty list with the reason when there is none.
QList<QObject*> ziele(QWidget& fenster, const Beschriftung& b, QString& fehler) {
  if (!b.steuerelement) return {&fenster};
  QString name = QString::fromUtf8(b.steuerelement);
  QList<QObject*> gefunden;
  if (b.index == kAlleElemente) {
    gefunden = fenster.findChildren<QObject*>(
        QRegularExpression(QStringLiteral("^%1\\(\\d+\\)$").arg(QRegularExpression::escape(name))));
  } else {
    if (b.index >= 0 && b.eigenschaft != Eigenschaft::Registerkarte)
      name += QStringLiteral("(%1)").arg(b.index);
    gefunden = fenster.findChildren<QObject*>(name);
    if (gefunden.size() > 1) {
      fehler = QStringLiteral("%1 Steuerelemente dieses Namens").arg(gefunden.size());
      return {};
    }
  }
  if (gefunden.isEmpty()) fehler = QStringLiteral("kein Steuerelement");
  return gefunden;
}

// What the control shows for the property (the tab or the list item
// `teil`), or nothing when it does not carry it.
std::optional<QString> gezeigt(QObject* o, bool fenster, Eigenschaft e, int teil) {
  switch (e) {
    case Eigenschaft::ToolTipText:
      if (auto* a = qobject_cast<QAction*>(o)) return a->toolTip();
      if (auto* w = qobject_cast<QWidget*>(o)) return w->toolTip();
      return std::nullopt;
    case Eigenschaft::Caption:
      if (fenster) return static_cast<QWidget*>(o)->windowTitle();
      if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
      if (auto* a = qobject_cast<QAction*>(o)) return a->text();
      if (auto* k = qobject_cast<QAbstractButton*>(o)) return k->text();
      if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
      if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) return w->windowTitle();
      return std::nullopt;
    case Eigenschaft::Listeneintrag:
      if (auto* c = qobject_cast<QComboBox*>(o); c && teil < c->count()) return c->itemText(teil);
      return std::nullopt;
    case Eigenschaft::Registerkarte: {
      auto* leiste = qobject_cast<QTabBar*>(o);
      if (auto* t = qobject_cast<QTabWidget*>(o)) leiste = t->tabBar();
      const int tab = teil - o->property(kIndexbasis).toInt();
      if (leiste && tab >= 0 && tab < leiste->count()) return leiste->tabText(tab);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

struct Anwendung {
  Beschriftungstabelle tabelle;
  QString code;
};

// What the window shows against what the sets, applied in this order, give
// it: per control and property the text of the last row that set it, per
// list the items of its last refill and no more. The answer lists each
// difference, and the rows that found no control one by one ("-name").
QStringList abweichungen(QWidget& fenster, std::initializer_list<Anwendung> folge) {
  struct Soll {
    QString zeile, text;
    bool istFenster;
  };
  std::map<std::tuple<QObject*, Eigenschaft, int>, Soll> soll;
  std::map<QComboBox*, int> listen;
  QStringList ergebnis;
  for (const Anwendung& a : folge) {
    std::map<QComboBox*, int> neu;  // the lists this set has refilled so far
    for (const Beschriftung& b : a.tabelle) {
      if (b.bedingung && !b.bedingung(fenster)) continue;
      const QString name = zeilenname(b);
      QString fehler;
      const QList<QObject*> gefunden = ziele(fenster, b, fehler);
      if (gefunden.isEmpty())
        ergebnis << QStringLiteral("-") + name + QStringLiteral(": ") + fehler;
      const QString text =
          b.meldung ? *b.meldung
                    : QString::fromUtf8(a.code == QLatin1String("En") ? b.englisch : b.deutsch);
      for (QObject* o : gefunden) {
        int teil = b.eigenschaft == Eigenschaft::Registerkarte ? b.index : -1;
        if (b.eigenschaft == Eigenschaft::Listeneintrag) {
          auto* c = qobject_cast<QComboBox*>(o);
          if (!c) {
            ergebnis << name + QStringLiteral(": keine Liste");
            continue;
          }
          if (!neu.count(c)) {
            for (auto i = soll.begin(); i != soll.end();)
              i = std::get<0>(i->first) == c ? soll.erase(i) : std::next(i);
            neu[c] = 0;
          }
          teil = neu[c]++;
          listen[c] = neu[c];
        }
        soll[{o, b.eigenschaft, teil}] = {name, text, o == &fenster};
      }
    }
  }
  for (const auto& [schluessel, s] : soll) {
    const auto& [o, e, teil] = schluessel;
    const std::optional<QString> ist = gezeigt(o, s.istFenster, e, teil);
    if (!ist)
      ergebnis << s.zeile + QStringLiteral(": nimmt die Eigenschaft nicht");
    else if (*ist != s.text)
      ergebnis << s.zeile + QStringLiteral(": \"%1\" statt \"%2\"").arg(*ist, s.text);
  }
  for (const auto& [c, anzahl] : listen)
    if (c->count() != anzahl)
      ergebnis << c->objectName() +
                      QStringLiteral(": %1 Einträge statt %2").arg(c->count()).arg(anzahl);
  return ergebnis;
}

// The rows that found no control, by name.
QStringList fehlend(const QStringList& abweichungen) {
  QStringList namen;
  for (const QString& a : abweichungen)
    if (a.startsWith(QLatin1Char('-'))) namen << a.mid(1).section(QLatin1Char(':'), 0, 0);
  return namen;
}

QStringList ohneFehlend(QStringList abweichungen) {
  abweichungen.removeIf([](const QString& a) { return a.startsWith(QLatin1Char('-')); });
  return abweichungen;
}

// How many entries each list of the window holds: combo boxes, list boxes,
// tab strips and menus, in the order the window made them.
QStringList listenGroessen(QWidget& fenster) {
  QStringList groessen;
  for (QObject* o : fenster.findChildren<QObject*>()) {
    int n = -1;
    if (auto* c = qobject_cast<QComboBox*>(o))
      n = c->count();
    else if (auto* l = qobject_cast<QListWidget*>(o))
      n = l->count();
    else if (auto* t = qobject_cast<QTabBar*>(o))
      n = t->count();
    else if (auto* m = qobject_cast<QMenu*>(o))
      n = static_cast<int>(m->actions().size());
    if (n >= 0) groessen << QStringLiteral("%1=%2").arg(o->objectName()).arg(n);
  }
  return groessen;
}

// Every fixed text the window shows, as "control:text": its title, the
// captions and tool tips of its controls, the entries of its menus, the
// items of its lists and the captions of its tabs.
QStringList alleTexte(QWidget& fenster) {
  QStringList texte{QStringLiteral("(Fenster):") + fenster.windowTitle()};
  for (QObject* o : fenster.findChildren<QObject*>()) {
    QString name = o->objectName();
    // A menu's own entry and an entry's default tip repeat the menu's texts.
    if (auto* a = qobject_cast<QAction*>(o); a && (a->menu() || name.isEmpty())) continue;
    if (const auto t = gezeigt(o, false, Eigenschaft::Caption, 0); t && !t->isEmpty())
      texte << name + QLatin1Char(':') + *t;
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->toolTip().isEmpty())
      texte << name + QLatin1Char(':') + w->toolTip();
    if (auto* c = qobject_cast<QComboBox*>(o))
      for (int i = 0; i < c->count(); ++i) texte << name + QLatin1Char(':') + c->itemText(i);
    if (auto* t = qobject_cast<QTabBar*>(o)) {
      if (auto* reiter = qobject_cast<QTabWidget*>(t->parent())) name = reiter->objectName();
      for (int i = 0; i < t->count(); ++i) texte << name + QLatin1Char(':') + t->tabText(i);
    }
  }
  return texte;
}

// Controls whose texts no row gives: data, the same in every language (the
// board's coordinates, the fonts of the system and their sizes, the game
// results of the tag dialog, the codes of the tablebase metrics), and the
// board's status line, a message text of the position's refresh.
const QStringList kOhneZeile = {
    "FeldDescH", "FeldDescV",  "PaintComboSchriftart",   "PaintComboSchriftgrösse",
    "Combo1",    "Metrikwahl", "OptComboEGTBPrimMetrik", "BrettText"};

// The texts the window shows alike in German and English that no row
// gives it: a row of the set with one text for both languages, or the
// window's design texts, or data.
QStringList ohneZeile(const QStringList& deutsch, const QStringList& englisch,
                      Beschriftungstabelle satz, Beschriftungstabelle entwurf) {
  QStringList namen = kOhneZeile;
  for (const Beschriftung& b : satz)
    if (b.deutsch && b.englisch && qstrcmp(b.deutsch, b.englisch) == 0) namen << zeilenname(b);
  for (const Beschriftung& b : entwurf) namen << zeilenname(b);
  static const QRegularExpression element(QStringLiteral("\\(\\d+\\)$"));
  QStringList ergebnis;
  for (const QString& t : englisch) {
    const QString name = t.section(QLatin1Char(':'), 0, 0);
    if (deutsch.contains(t) && !namen.contains(name) &&
        !namen.contains(QString(name).remove(element)))
      ergebnis << t;
  }
  return ergebnis;
}

QByteArray liste(const QStringList& zeilen) { return zeilen.join(QStringLiteral("\n")).toUtf8(); }

}  // namespace

class AbdeckungTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { test::standinLaden(GALDRIK_STANDIN_PATH); }
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("Start")) delete w;
    test::beenden();
  }

  // The main window in each of its modes: the language menu relabels it at
  // once, every row of its set and of its design texts in place.
  void hauptfenster_data() {
    QTest::addColumn<QString>("modus");
    for (const char* m : {"Spiel", "Stellungseingabe", "Zeichnen", "Tablebase"})
      QTest::newRow(m) << m;
  }
  void hauptfenster() {
    QFETCH(QString, modus);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    o->show();
    QCOMPARE(Sprache::TabelleOberflaeche().size(), size_t{183});
    if (modus == "Stellungseingabe") o->findChild<QPushButton*>("ButtonBrettEditieren")->click();
    if (modus == "Zeichnen") o->findChild<QPushButton*>("ButtonBrettZeichnen")->click();
    if (modus == "Tablebase") {
      // King and queen against king: a position the tablebases hold.
      GUIStellung stellung{};
      stellung[4] = 6, stellung[60] = -6, stellung[3] = 5, stellung[EngineComm::GS::AmZug] = 1;
      test::Standin_StellungSetzen(stellung.data());
      o->ButtonBrettTB_Click();
    }
    QCOMPARE(o->bEditModus != Falsch, modus == "Stellungseingabe");
    QCOMPARE(o->bZeichenModus != Falsch, modus == "Zeichnen");
    QCOMPARE(o->bTBModus != Falsch, modus == "Tablebase");

    QStringList groessen;
    QHash<QString, QStringList> texte;
    for (const QString code : {"Dt", "En", "Dt"}) {
      sprache(o, code);
      QCOMPARE(Sprache::SprachCode, code);
      const QStringList a = abweichungen(*o, {{Sprache::TabelleOberflaecheEntwurf(), "Dt"},
                                              {Sprache::TabelleOberflaeche(), code}});
      QVERIFY2(a.isEmpty(), liste(a));
      if (groessen.isEmpty()) groessen = listenGroessen(*o);
      QCOMPARE(listenGroessen(*o), groessen);
      texte.insert(code, alleTexte(*o));
      QCOMPARE(o->findChild<QLabel*>("ObfLabelEngine")->text(),
               modus == "Tablebase" ? Sprache::TxtDatenbankAusgabe : Sprache::TxtEngineAusgabe);
    }
    const QStringList gleich = ohneZeile(texte["Dt"], texte["En"], Sprache::TabelleOberflaeche(),
                                         Sprache::TabelleOberflaecheEntwurf());
    QVERIFY2(gleich.isEmpty(), liste(gleich));
    QCOMPARE(Beschriften(*o, Sprache::TabelleOberflaeche(), "Dt"), 0);
    QCOMPARE(Beschriften(*o, Sprache::TabelleOberflaecheEntwurf(), "Dt"), 0);
  }

  // The dialogs with a caption set: each load applies the set of the
  // language in force; an open dialog keeps its language when the main
  // window switches, and takes the new one the next time it loads.
  void dialoge_data() {
    QTest::addColumn<int>("nr");
    for (int i = 0; i < int(std::size(kDialoge)); ++i) QTest::newRow(kDialoge[i].name) << i;
  }
  void dialoge() {
    QFETCH(int, nr);
    const Fenster& f = kDialoge[nr];
    const QString name = QString::fromUtf8(f.name);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    o->show();
    QCOMPARE(f.satz().size(), f.zeilen);

    auto pruefen = [&](QWidget* w, const QString& code) {
      return f.entwurf ? abweichungen(*w, {{f.entwurf(), "Dt"}, {f.satz(), code}})
                       : abweichungen(*w, {{f.satz(), code}});
    };
    QStringList groessen;
    QHash<QString, QStringList> texte;
    for (const QString code : {"Dt", "En", "Dt"}) {
      sprache(o, code);
      f.oeffnen();
      QWidget* w = offen(name);
      QVERIFY2(w, f.name);
      const QStringList a = pruefen(w, code);
      QVERIFY2(ohneFehlend(a).isEmpty(), liste(a));
      QCOMPARE(fehlend(a), f.ohneSteuerelement);
      if (groessen.isEmpty()) groessen = listenGroessen(*w);
      QCOMPARE(listenGroessen(*w), groessen);
      texte.insert(code, alleTexte(*w));
      QCOMPARE(Beschriften(*w, f.satz(), code), int(f.ohneSteuerelement.size()));

      // Open while the language changes: the dialog stays as it loaded,
      // except the EPD test window, which stays open between tests and
      // switches with the main window.
      const QString andere = code == "Dt" ? "En" : "Dt";
      sprache(o, andere);
      const QString jetzt = name == QLatin1String("EPDTest") ? andere : code;
      QVERIFY2(ohneFehlend(pruefen(w, jetzt)).isEmpty(), liste(pruefen(w, jetzt)));
      sprache(o, code);
      if (f.entwurf) QCOMPARE(Beschriften(*w, f.entwurf(), "Dt"), 0);
      QVERIFY(schliessen(w));
    }
    const QStringList gleich = ohneZeile(texte["Dt"], texte["En"], f.satz(),
                                         f.entwurf ? f.entwurf() : Beschriftungstabelle{});
    QVERIFY2(gleich.isEmpty(), liste(gleich));
    QVERIFY(ui.boxen.isEmpty());
  }

  // The windows without a caption set show the texts of their design in
  // either language, each of them where its design table puts it.
  void ohneSatz_data() {
    QTest::addColumn<int>("nr");
    for (int i = 0; i < int(std::size(kOhneSatz)); ++i) QTest::newRow(kOhneSatz[i].name) << i;
  }
  void ohneSatz() {
    QFETCH(int, nr);
    const Fenster& f = kOhneSatz[nr];
    const QString name = QString::fromUtf8(f.name);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    o->show();
    QStringList texte, groessen;
    for (const QString code : {"Dt", "En", "Dt"}) {
      sprache(o, code);
      f.oeffnen();
      QWidget* w = offen(name);
      QVERIFY2(w, f.name);
      if (f.entwurf) {
        const QStringList a = abweichungen(*w, {{f.entwurf(), "Dt"}});
        QVERIFY2(a.isEmpty(), liste(a));
      }
      if (texte.isEmpty()) {
        texte = alleTexte(*w);
        groessen = listenGroessen(*w);
      }
      QCOMPARE(alleTexte(*w), texte);
      QCOMPARE(listenGroessen(*w), groessen);
      QVERIFY(schliessen(w));
    }
    const QStringList fremd =
        ohneZeile(texte, texte, {}, f.entwurf ? f.entwurf() : Beschriftungstabelle{});
    QVERIFY2(fremd.isEmpty(), liste(fremd));
    QVERIFY(ui.boxen.isEmpty());
  }
};

GALDRIK_GUI_TEST_MAIN(AbdeckungTest)
#include "abdeckung_test.moc"
