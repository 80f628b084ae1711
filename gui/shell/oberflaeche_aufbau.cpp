// Building the main window's menus and controls from their tables: the
// menu tree, and each control's kind, panel and design place in twips.
// Texts come from the caption sets, never from here.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "captions/beschriftung.h"
#include "shell/controls/textbox.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/panels/notationsansicht.h"
#include "shell/panels/pgnbrowser.h"
#include "shell/panels/platz.h"
#include "shell/panels/seitenpanel.h"
#include "shell/panels/spielmodus.h"

namespace galdrik {

namespace {

// ---------------------------------------------------------------- menus

enum class M { Leiste, Untermenue, Popup, Eintrag, Haken, Trenner };

// One row of the menu tree. Rows are built in table order, so a row's parent must be an earlier
// row of kind Leiste, Popup or Untermenue; only those kinds are entered in the lookup of
// menuesAufbauen.
struct MenueZeile {
  // Becomes the object name, which is how kMenueOeffnen, kMenueWahl, teil<> and the hidden-entry
  // list of the window find the menu or entry. Since findChild returns only one match, each name
  // must be unique.
  const char* name;
  const char* oben;  // the menu it belongs to; nullptr for a bar or pop-up menu
  // Picks the branch of menuesAufbauen that builds the row. Haken rows become checkable entries.
  M art;
};

// clang-format off
const MenueZeile kMenues[] = {
    {"MenüPartie", nullptr, M::Leiste},
    {"MenüPartieNeu", "MenüPartie", M::Eintrag},
    {"MenüPartieLeer1", "MenüPartie", M::Trenner},
    {"MenüPartieÖffnenPGN", "MenüPartie", M::Eintrag},
    {"MenüPartieSpeichernPGN", "MenüPartie", M::Eintrag},
    {"MenüPartiePositionSpeichernEPD", "MenüPartie", M::Eintrag},
    {"MenüPartieLeer2", "MenüPartie", M::Trenner},
    {"MenüPartieProgrammBeenden", "MenüPartie", M::Eintrag},

    {"MenüTests", nullptr, M::Leiste},
    {"MenüTestsHashtabellenLeeren", "MenüTests", M::Eintrag},
    {"MenüTestsEPD", "MenüTests", M::Eintrag},
    {"MenüTestsNotationInZwischenablage", "MenüTests", M::Eintrag},
    {"MenüTestsSpeedEval", "MenüTests", M::Eintrag},
    {"MenüTestsSpeedMovegen", "MenüTests", M::Eintrag},
    {"MenüTestsFENFigurenfeldstatistik", "MenüTests", M::Eintrag},
    {"MenüTestsLKGeschwindigkeit", "MenüTests", M::Eintrag},
    {"MenüTestsZLGeschwindigkeit", "MenüTests", M::Eintrag},
    {"MenüTestsZugzwangAlle", "MenüTests", M::Eintrag},
    {"MenüTestsFunktionEGTB", "MenüTests", M::Eintrag},
    {"MenüTestsZuggenEGTB", "MenüTests", M::Eintrag},
    {"MenüTestsEGTBSpezDBGenerFenster", "MenüTests", M::Eintrag},
    {"MenüTestsMD5Kollektor", "MenüTests", M::Eintrag},
    {"MenüTestsMD5Dateisumme", "MenüTests", M::Eintrag},
    {"MenüTestsRFEP", "MenüTests", M::Eintrag},
    {"MenüTestsPGNStatistik", "MenüTests", M::Eintrag},
    {"MenüTestsEGTBMultiMetrik1", "MenüTests", M::Eintrag},
    {"MenüTestsEGTBMultiMetrik2", "MenüTests", M::Eintrag},
    {"MenüTestsTBSGen", "MenüTests", M::Eintrag},
    {"MenüTestsRFEPMatrixDepths", "MenüTests", M::Eintrag},
    {"MenüTestsEGTBProbeReport", "MenüTests", M::Eintrag},

    {"MenüAnsicht", nullptr, M::Leiste},
    {"MenüAnsichtSchachbrett", "MenüAnsicht", M::Haken},
    {"MenüAnsichtPartieNotation", "MenüAnsicht", M::Haken},
    {"MenüAnsichtEngineOutput", "MenüAnsicht", M::Haken},

    {"MenüExtras", nullptr, M::Leiste},
    {"MenüExtrasSprache", "MenüExtras", M::Untermenue},
    {"MenüExtrasSpracheDt", "MenüExtrasSprache", M::Haken},
    {"MenüExtrasSpracheEn", "MenüExtrasSprache", M::Haken},
    {"MenüExtrasSpracheFr", "MenüExtrasSprache", M::Haken},
    {"MenüExtrasEGTBSpezialdatenbank", "MenüExtras", M::Eintrag},
    {"MenüExtrasEGTBVerwaltung", "MenüExtras", M::Eintrag},
    {"MenüExtrasEinstellungen", "MenüExtras", M::Eintrag},

    {"MenüHilfe", nullptr, M::Leiste},
    {"MenüHilfeInfo", "MenüHilfe", M::Eintrag},

    {"MenüPopUpSuchmasken", nullptr, M::Popup},
    {"MenüPopUpSuchmaskenZurücksetzen", "MenüPopUpSuchmasken", M::Eintrag},
    {"MenüPopUpSuchmaskenLetzte", "MenüPopUpSuchmasken", M::Eintrag},
    {"MenüPopUpSuchmaskenVorletzte", "MenüPopUpSuchmasken", M::Eintrag},

    {"MenüPopUpErgebnisverwaltung", nullptr, M::Popup},
    {"MenüPopUpErgebnisverwaltungSpeichern", "MenüPopUpErgebnisverwaltung", M::Eintrag},
    {"MenüPopUpErgebnisverwaltungLaden", "MenüPopUpErgebnisverwaltung", M::Eintrag},

    {"MenüPopUpDatenbankDarstellung", nullptr, M::Popup},
    {"MenüPopUpDatenbankDarstellungZugfolgeHinzu", "MenüPopUpDatenbankDarstellung", M::Eintrag},
    {"MenüPopUpDatenbankDarstellungLeer", "MenüPopUpDatenbankDarstellung", M::Trenner},
    {"MenüPopUpDatenbankDarstellungMetrikOptimal", "MenüPopUpDatenbankDarstellung", M::Haken},
    {"MenüPopUpDatenbankDarstellungEinzigeZüge", "MenüPopUpDatenbankDarstellung", M::Haken},

    {"MenüPopUpNotation", nullptr, M::Popup},
    {"MenüPopUpNotationZugAufwerten", "MenüPopUpNotation", M::Eintrag},
    {"MenüPopUpNotationBewertung", "MenüPopUpNotation", M::Untermenue},
    {"MenüPopUpNotationNAG(0)", "MenüPopUpNotationBewertung", M::Eintrag},
    {"MenüPopUpNotationNAG(1)", "MenüPopUpNotationBewertung", M::Eintrag},
    {"MenüPopUpNotationNAG(2)", "MenüPopUpNotationBewertung", M::Eintrag},
    {"MenüPopUpNotationNAG(3)", "MenüPopUpNotationBewertung", M::Eintrag},
    {"MenüPopUpNotationNAG(4)", "MenüPopUpNotationBewertung", M::Eintrag},
    {"MenüPopUpNotationNAG(5)", "MenüPopUpNotationBewertung", M::Eintrag},
    {"MenüPopUpNotationNAG(6)", "MenüPopUpNotationBewertung", M::Eintrag},
    {"MenüPopUpNotationNAG(8)", "MenüPopUpNotationBewertung", M::Eintrag},
    {"MenüPopUpNotationKommentar", "MenüPopUpNotation", M::Eintrag},
    {"MenüPopUpNotationLeer", "MenüPopUpNotation", M::Trenner},
    {"MenüPopUpNotationLöschen", "MenüPopUpNotation", M::Eintrag},
};
// clang-format on

// What opening a menu or choosing an entry does.
struct MenueAktion {
  // Matched against the object names that menuesAufbauen sets from kMenues.
  const char* name;
  // A member of the window without arguments, connected with the window as receiver.
  void (Oberflaeche::*handler)();
};

// Run on aboutToShow, so the check marks are set again from the settings and the language code
// each time the menu opens. Opening Extras also refreshes the language marks through
// MenueExtras_Click.
const MenueAktion kMenueOeffnen[] = {
    {"MenüAnsicht", &Oberflaeche::MenueAnsicht_Click},
    {"MenüExtras", &Oberflaeche::MenueExtras_Click},
    {"MenüExtrasSprache", &Oberflaeche::MenueExtrasSprache_Click},
};

// Run on triggered. Each name must be an action built from kMenues. Entries that Form_Load hides
// are connected too, so showing one again makes it work.
const MenueAktion kMenueWahl[] = {
    {"MenüPartieNeu", &Oberflaeche::MenuePartieNeu_Click},
    {"MenüPartieÖffnenPGN", &Oberflaeche::MenuePartieOeffnenPGN_Click},
    {"MenüPartieSpeichernPGN", &Oberflaeche::MenuePartieSpeichernPGN_Click},
    {"MenüPartiePositionSpeichernEPD", &Oberflaeche::MenuePartiePositionSpeichernEPD_Click},
    {"MenüPartieProgrammBeenden", &Oberflaeche::MenuePartieProgrammBeenden_Click},
    {"MenüTestsHashtabellenLeeren", &Oberflaeche::MenueTestsHashtabellenLeeren_Click},
    {"MenüTestsNotationInZwischenablage", &Oberflaeche::MenueTestsNotationInZwischenablage_Click},
    {"MenüTestsSpeedEval", &Oberflaeche::MenueTestsSpeedEval_Click},
    {"MenüTestsSpeedMovegen", &Oberflaeche::MenueTestsSpeedMovegen_Click},
    {"MenüTestsFENFigurenfeldstatistik", &Oberflaeche::MenueTestsFENFigurenfeldstatistik_Click},
    {"MenüTestsLKGeschwindigkeit", &Oberflaeche::MenueTestsLKGeschwindigkeit_Click},
    {"MenüTestsZLGeschwindigkeit", &Oberflaeche::MenueTestsZLGeschwindigkeit_Click},
    {"MenüTestsZugzwangAlle", &Oberflaeche::MenueTestsZugzwangAlle_Click},
    {"MenüTestsFunktionEGTB", &Oberflaeche::MenueTestsFunktionEGTB_Click},
    {"MenüTestsZuggenEGTB", &Oberflaeche::MenueTestsZuggenEGTB_Click},
    {"MenüTestsEGTBSpezDBGenerFenster", &Oberflaeche::MenueTestsEGTBSpezDBGenerFenster_Click},
    {"MenüTestsMD5Kollektor", &Oberflaeche::MenueTestsMD5Kollektor_Click},
    {"MenüTestsMD5Dateisumme", &Oberflaeche::MenueTestsMD5Dateisumme_Click},
    {"MenüTestsEGTBMultiMetrik1", &Oberflaeche::MenueTestsEGTBMultiMetrik1_Click},
    {"MenüTestsEGTBMultiMetrik2", &Oberflaeche::MenueTestsEGTBMultiMetrik2_Click},
    {"MenüTestsEGTBProbeReport", &Oberflaeche::MenueTestsEGTBProbeReport_Click},
    {"MenüTestsEPD", &Oberflaeche::MenueTestsEPD_Click},
    {"MenüTestsRFEP", &Oberflaeche::MenueTestsRFEP_Click},
    {"MenüTestsPGNStatistik", &Oberflaeche::MenueTestsPGNStatistik_Click},
    {"MenüTestsRFEPMatrixDepths", &Oberflaeche::MenueTestsRFEPMatrixDepths_Click},
    {"MenüTestsTBSGen", &Oberflaeche::MenueTestsTBSGen_Click},
    {"MenüAnsichtSchachbrett", &Oberflaeche::MenueAnsichtSchachbrett_Click},
    {"MenüAnsichtPartieNotation", &Oberflaeche::MenueAnsichtPartieNotation_Click},
    {"MenüAnsichtEngineOutput", &Oberflaeche::MenueAnsichtEngineOutput_Click},
    {"MenüExtrasSpracheDt", &Oberflaeche::MenueExtrasSpracheDt_Click},
    {"MenüExtrasSpracheEn", &Oberflaeche::MenueExtrasSpracheEn_Click},
    {"MenüExtrasEGTBVerwaltung", &Oberflaeche::MenueExtrasEGTBVerwaltung_Click},
    {"MenüExtrasEinstellungen", &Oberflaeche::MenueExtrasEinstellungen_Click},
    {"MenüHilfeInfo", &Oberflaeche::MenueHilfeInfo_Click},
};

// ------------------------------------------------------------- controls

using platz::S;

// The window's own rows: the panels, the engine panel's controls and what
// of the panels still to come the window builds itself. The side panels
// share the place right of the board; the engine panel runs under the
// board across the window. The views build their own controls; their rows
// here only place them.
// clang-format off
const platz::Platz kPlaetze[] = {
    {"FrameBrett", nullptr, S::Rahmen, 120, 0, 6975, 6975},
    {"FrameNotation", nullptr, S::Rahmen, 7200, 0, 3255, 6975},
    {"FrameEngine", nullptr, S::Rahmen, 120, 7080, 11175, 2055},
    {"FramePGN", nullptr, S::Rahmen, 7200, 0, 3255, 6975, false},
    {"FrameStellung", nullptr, S::Rahmen, 7200, 0, 3255, 6975, false},
    {"FrameZeichnen", nullptr, S::Rahmen, 7200, 0, 3255, 6975, false},
    {"FrameTBAnalyse", nullptr, S::Rahmen, 7200, 0, 4095, 6975, false},
    {"FrameSpezDB", nullptr, S::Rahmen, 7200, 0, 4095, 6975, false},

    {"ObfLabelEngine", "FrameEngine", S::Etikett, 120, 60, 3600, 255},
    {"TextEngine", "FrameEngine", S::Text, 120, 360, 10935, 1575},
};
// clang-format on

}  // namespace

// The order matters. The central widget comes first because the panels are parented into it. The
// menus and controls must exist before the keyboard and notation wiring looks them up, and before
// Beschriften, which fills captions by object name.
void Oberflaeche::aufbauen() {
  setCentralWidget(new QWidget(this));
  // Every resize of the central area now reaches eventFilter and from there Form_Resize.
  // Form_Resize returns at once while the load has failed or the window is unloading.
  centralWidget()->installEventFilter(this);
  menuesAufbauen();
  steuerelementeAufbauen();
  // Needs the board frame and FEN line that steuerelementeAufbauen has just set.
  tastaturVerbinden();
  notationVerbinden();
  // Texts the window shows in both languages.
  Beschriften(*this, Sprache::TabelleOberflaecheEntwurf(), QStringLiteral("Dt"));

  // The timer is parented to the window and is not started here. Form_Load starts it only after a
  // successful load, and Form_Unload stops it before the engine is released.
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // 250 ms gives four polls of the engine's jobs per second.
  timer1_->setInterval(250);
  connect(timer1_, &QTimer::timeout, this, &Oberflaeche::Timer1_Timer);
}

void Oberflaeche::menuesAufbauen() {
  // Maps the names of bar menus, pop-ups and submenus to their QMenu so later rows can find their
  // parent. Plain entries and separators are not entered.
  QHash<QString, QMenu*> menues;
  for (const MenueZeile& z : kMenues) {
    const QString name = QString::fromUtf8(z.name);
    // A row without a parent gets nullptr. Only Leiste and Popup rows are built without using it.
    QMenu* oben = z.oben ? menues.value(QString::fromUtf8(z.oben)) : nullptr;
    QObject* neu = nullptr;
    switch (z.art) {
      case M::Leiste:
        // The caption stays empty here and comes from the caption sets later. Both the lookup and
        // neu get the new menu.
        neu = menues[name] = menuBar()->addMenu(QString());
        break;
      case M::Popup:
        // Pop-ups are parented to the window but stay out of the menu bar. They are reached later
        // through their object names.
        neu = menues[name] = new QMenu(this);
        break;
      case M::Untermenue:
        neu = menues[name] = oben->addMenu(QString());
        break;
      case M::Eintrag:
      case M::Haken: {
        QAction* a = oben->addAction(QString());
        a->setCheckable(z.art == M::Haken);
        neu = a;
        break;
      }
      case M::Trenner:
        // Separators are actions as well, so they get object names like every other row.
        neu = oben->addSeparator();
        break;
    }
    // The object name is the only key by which anything later finds this menu or action.
    neu->setObjectName(name);
  }
  for (const MenueAktion& m : kMenueOeffnen) {
    connect(menues.value(QString::fromUtf8(m.name)), &QMenu::aboutToShow, this, m.handler);
  }
  for (const MenueAktion& m : kMenueWahl) {
    // findChild searches recursively. The actions are children of their menus, which sit under the
    // menu bar or the window, so every entry is found from the window.
    connect(findChild<QAction*>(QString::fromUtf8(m.name)), &QAction::triggered, this, m.handler);
  }
  // Cached because MenueAnsicht_Click and MenueExtrasSprache_Click set these check marks on every
  // opening.
  menueAnsichtSchachbrett_ = teil<QAction>("MenüAnsichtSchachbrett");
  menueAnsichtPartieNotation_ = teil<QAction>("MenüAnsichtPartieNotation");
  menueAnsichtEngineOutput_ = teil<QAction>("MenüAnsichtEngineOutput");
  menueExtrasSpracheDt_ = teil<QAction>("MenüExtrasSpracheDt");
  menueExtrasSpracheEn_ = teil<QAction>("MenüExtrasSpracheEn");
  menueExtrasSpracheFr_ = teil<QAction>("MenüExtrasSpracheFr");
  // There is no French table: the entry keeps its place but is never shown.
  menueExtrasSpracheFr_->setVisible(false);
}

// The panels are built first so the layout table can place them rather than create them. The
// lookups by name come only after platz::aufbauen, because the engine frame and text exist only
// from then on.
void Oberflaeche::steuerelementeAufbauen() {
  QWidget* mitte = centralWidget();
  brett_ = new BrettAnsicht(mitte);
  notation_ = new NotationAnsicht(mitte);
  pgnBrowser_ = new PGNBrowser(mitte);
  // The setup panel comes from the window's own builder. The drawing, tablebase and
  // special-database panels come from the factories.
  stellungsPanel_ = stellungsPanelBauen(mitte);
  zeichenPanel_ = ZeichenPanelErzeugen(mitte, *brett_);
  tbAnalyse_ = TBAnalysePanelErzeugen(mitte, *this);
  spezDB_ = SpezDBPanelErzeugen(mitte, *this);
  // Keyed by each panel's object name, so the rows of kPlaetze can be matched to already built
  // panels by name.
  QHash<QString, QWidget*> panels;
  for (QWidget* v : std::initializer_list<QWidget*>{brett_, notation_, pgnBrowser_, stellungsPanel_,
                                                    zeichenPanel_, tbAnalyse_, spezDB_})
    panels.insert(v->objectName(), v);
  platz::aufbauen(mitte, kPlaetze, panels);

  // Play mode works on the window and the board view. It is the handler brettModus falls back to
  // when no other mode is on.
  spielModus_ = std::make_unique<SpielModus>(*this, *brett_);
  // The board calls this lambda rather than holding a handler. A mode switch therefore takes
  // effect on the next call without registering anything again.
  brett_->setModusWahl([this]() -> BrettModus& { return brettModus(); });

  // The board frame watched by the keyboard is the board view itself.
  frameBrett_ = brett_;
  brettFEN_ = brett_->brettFEN();
  frameEngine_ = teil<QFrame>("FrameEngine");
  textEngine_ = teil<TextBox>("TextEngine");
  // The database output lives inside the engine frame, which is why frameEngine_ must be looked up
  // before this line.
  datenbankAusgabe_ = DatenbankAusgabeErzeugen(frameEngine_, *this);
  buttonBrettTB_ = brett_->knopf("ButtonBrettTB");
  buttonBrettBerechnen_ = brett_->knopf("ButtonBrettBerechnen");
  // Found by name among all children. Form_Load fills it with the installed font families.
  paintComboSchriftart_ = teil<QComboBox>("PaintComboSchriftart");

  // Without wrapping, long search lines keep their columns and scroll sideways instead.
  textEngine_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The search lines and statistics are columns of figures.
  textEngine_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  connect(brett_->knopf("ButtonBrettDrehen"), &QPushButton::clicked, this,
          &Oberflaeche::ButtonBrettDrehen_Click);
  connect(buttonBrettTB_, &QPushButton::clicked, this, &Oberflaeche::ButtonBrettTB_Click);
  // clicked is emitted on user clicks, not on setChecked from code. So only the user's choice
  // writes OptAutoAntw.
  connect(brett_->check1(), &QCheckBox::clicked, this, &Oberflaeche::Check1_Click);
  // A game loaded in the browser hands over to pgnPartieGeladen. Choosing back closes the browser
  // through pgnBrowserSchliessen.
  connect(pgnBrowser_, &PGNBrowser::partieGeladen, this, &Oberflaeche::pgnPartieGeladen);
  connect(pgnBrowser_, &PGNBrowser::zurueckGewaehlt, this, &Oberflaeche::pgnBrowserSchliessen);
  connect(buttonBrettBerechnen_, &QPushButton::clicked, this,
          &Oberflaeche::ButtonBrettBerechnen_Click);
}

// The checks run in priority order. With both setup and tablebase mode on, for example, the setup
// panel's handler gets the mouse. Play mode is the fallback, and the window owns it through
// spielModus_.
BrettModus& Oberflaeche::brettModus() {
  if (bZeichenModus != Falsch) return zeichenPanel_->brettModus();
  if (bEditModus != Falsch) return stellungsPanel_->brettModus();
  if (bTBModus != Falsch) return tbAnalyse_->brettModus();
  return *spielModus_;
}

// Twips rectangle as the layout last set it, used by Form_Resize to measure panels against the
// window.
QRectF Oberflaeche::lage(const QWidget* steuerelement) const { return platz::lage(steuerelement); }

}  // namespace galdrik
