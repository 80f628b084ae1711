// The special-database generation window: each step's settings checked and
// its run started; the window closes after a start and stays open, with
// the step's message, after a failure.
#include "tbwindows/tbspezdbgen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <limits>

#include "captions/tbspezdbgen_beschriftung.h"
#include "shell/controls/textbreite.h"
#include "shell/controls/twips.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/panels/platz.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;
using platz::S;

namespace {

// A function-local static, so the pointer exists from first use; as a QPointer it turns null by
// itself once the window is deleted, and the destructor and Form_Unload also clear it when it
// still names their window.
QPointer<TBSpezDBGen>& fenster() {
  static QPointer<TBSpezDBGen> f;
  return f;
}

// The window's client area in twips.
constexpr double kBreite = 6240, kHoehe = 5490;

// clang-format off
const platz::Platz kPlaetze[] = {
    {"SpezGenLabelTitel", nullptr, S::Etikett, 120, 120, 6000, 375},
    {"SpezGenLabelInfo", nullptr, S::Etikett, 120, 570, 6000, 735},
    {"SpezGenFrame1", nullptr, S::Gruppe, 120, 1395, 6000, 1935},
    {"SpezGenLabelZiel1", "SpezGenFrame1", S::Etikett, 120, 375, 1560, 255},
    {"SpezGenTxtZiel1", "SpezGenFrame1", S::Zeile, 1740, 330, 4140, 330},
    {"SpezGenLabelMaxPos", "SpezGenFrame1", S::Etikett, 120, 810, 3240, 255},
    {"SpezGenTxtMaxPos", "SpezGenFrame1", S::Zeile, 3420, 765, 1500, 330},
    {"SpezGenChkGewinn", "SpezGenFrame1", S::Haken, 120, 1260, 1800, 285},
    {"SpezGenChkRemis", "SpezGenFrame1", S::Haken, 2040, 1260, 1800, 285},
    {"SpezGenCmdSchritt1", "SpezGenFrame1", S::Knopf, 3900, 1395, 1980, 390},
    {"SpezGenFrame2", nullptr, S::Gruppe, 120, 3450, 6000, 1935},
    {"SpezGenLabelZiel2", "SpezGenFrame2", S::Etikett, 120, 375, 1560, 255},
    {"SpezGenTxtZiel2", "SpezGenFrame2", S::Zeile, 1740, 330, 4140, 330},
    {"SpezGenLabelHashExt", "SpezGenFrame2", S::Etikett, 120, 810, 3240, 255},
    {"SpezGenTxtHashExt", "SpezGenFrame2", S::Zeile, 3420, 765, 1500, 330},
    {"SpezGenChkSchlaufe", "SpezGenFrame2", S::Haken, 120, 1260, 3600, 285},
    {"SpezGenCmdSchritt2", "SpezGenFrame2", S::Knopf, 3900, 1395, 1980, 390},
};
// clang-format on

// The size the linking leaves the tablebase cache while it runs: its index
// needs the memory, and it reads no table.
constexpr int32_t kVernetzungCache = 10240;

// The message both step buttons show when their step returns Start::Fehler, under the program
// title.
void fehler(const QString& text) { ui().messageBox(text, MsgStil::Critical, Sprache::ProgTitel); }

// The cache of the mode the main window is in.
void cacheZurueck(const Oberflaeche& o) {
  // Gives the tablebase cache back after a failed linking start: OptEGTBCache2 in tablebase mode,
  // OptEGTBCache1 otherwise, replacing kVernetzungCache.
  const Einstellungen& e = EngineGlobal::einstellungen;
  DLL_TBCache(o.bTBModus != Falsch ? e.OptEGTBCache2 : e.OptEGTBCache1);
}

}  // namespace

TBSpezDBGen* TBSpezDBGen::Zeigen() {
  // Closing the open window runs its Form_Unload first, so every call builds a fresh window whose
  // fields start from the defaults set in aufbauen.
  if (TBSpezDBGen* alt = fenster()) {
    alt->close();
    delete alt;
  }
  auto* w = new TBSpezDBGen(Oberflaeche::instanz());
  // Registered before it is shown, so instanz() already returns it while show() runs.
  fenster() = w;
  EngineGlobal::UeberHauptfensterLegen(*w);
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

TBSpezDBGen* TBSpezDBGen::instanz() { return fenster(); }

// Qt::Dialog with the main window as parent makes it a separate top-level window; the controls
// must exist before Beschriften and Form_Load caption them by name, and TitelRaumGeben comes last,
// after the captions.
TBSpezDBGen::TBSpezDBGen(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("TBSpezDBGen"));
  // Closing deletes the window, so every open of the window goes through Zeigen again.
  setAttribute(Qt::WA_DeleteOnClose);
  aufbauen();
  Beschriften(*this, Sprache::TabelleTBSpezDBGenEntwurf(), QStringLiteral("Dt"));
  Form_Load();
  TitelRaumGeben(*this);
}

TBSpezDBGen::~TBSpezDBGen() {
  // Only cleared while the registration still names this window, so a window registered later
  // keeps its entry.
  if (fenster() == this) fenster() = nullptr;
}

void TBSpezDBGen::aufbauen() {
  QHash<QString, QWidget*> panels;
  // Creates each control listed in kPlaetze, with the group entries as parents of their rows; the
  // findChild lookups below depend on those object names.
  platz::aufbauen(this, kPlaetze, panels);
  // The size is fixed, converted from the twips of kBreite and kHoehe.
  setFixedSize(twips::zuPixel(kBreite), twips::zuPixel(kHoehe));

  auto* titel = findChild<QLabel*>(QStringLiteral("SpezGenLabelTitel"));
  QFont schrift = titel->font();
  schrift.setBold(true);
  schrift.setPointSizeF(schrift.pointSizeF() * 1.5);
  titel->setFont(schrift);
  findChild<QLabel*>(QStringLiteral("SpezGenLabelInfo"))->setWordWrap(true);

  ziel1_ = findChild<QLineEdit*>(QStringLiteral("SpezGenTxtZiel1"));
  maxPosText_ = findChild<QLineEdit*>(QStringLiteral("SpezGenTxtMaxPos"));
  ziel2_ = findChild<QLineEdit*>(QStringLiteral("SpezGenTxtZiel2"));
  hashExt_ = findChild<QLineEdit*>(QStringLiteral("SpezGenTxtHashExt"));
  gewinn_ = findChild<QCheckBox*>(QStringLiteral("SpezGenChkGewinn"));
  remis_ = findChild<QCheckBox*>(QStringLiteral("SpezGenChkRemis"));
  schlaufe_ = findChild<QCheckBox*>(QStringLiteral("SpezGenChkSchlaufe"));
  // Defaults of the two number fields; ganzzahl reads their text only when a step starts.
  maxPosText_->setText(QStringLiteral("20971520"));
  hashExt_->setText(QStringLiteral("1024"));
  for (QLineEdit* zahl : {maxPosText_, hashExt_}) zahl->setAlignment(Qt::AlignRight);
  // A QLineEdit has no double-click signal, so the filter turns the event into the path dialogs.
  for (QLineEdit* ziel : {ziel1_, ziel2_}) ziel->installEventFilter(this);

  connect(findChild<QPushButton*>(QStringLiteral("SpezGenCmdSchritt1")), &QPushButton::clicked,
          this, &TBSpezDBGen::SpezGenCmdSchritt1_Click);
  connect(findChild<QPushButton*>(QStringLiteral("SpezGenCmdSchritt2")), &QPushButton::clicked,
          this, &TBSpezDBGen::SpezGenCmdSchritt2_Click);
}

// The captions of the language in force.
void TBSpezDBGen::Form_Load() { Sprache::BeschriftungTBSpezDBGen(); }

void TBSpezDBGen::closeEvent(QCloseEvent* ereignis) {
  // Always accepted; Form_Unload runs its work once only, because of entladen_.
  Form_Unload();
  ereignis->accept();
}

void TBSpezDBGen::Form_Unload() {
  // A second call, such as Zeigen's close of a window already unloading, does nothing.
  if (entladen_) return;
  entladen_ = true;
  if (fenster() == this) fenster() = nullptr;
  Oberflaeche* o = Oberflaeche::instanz();
  // The main window comes to the front unless it is itself being unloaded.
  if (o && !o->wirdEntladen()) {
    o->show();
    o->raise();
    o->activateWindow();
  }
}

bool TBSpezDBGen::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::MouseButtonDblClick) {
    if (objekt == ziel1_) SpezGenTxtZiel1_DblClick();
    if (objekt == ziel2_) SpezGenTxtZiel2_DblClick();
  }
  // The base result is passed on, so the line edit still gets the double-click.
  return QWidget::eventFilter(objekt, ereignis);
}

std::optional<int32_t> TBSpezDBGen::ganzzahl(const QString& text) {
  // Rounded by std::nearbyint in the default rounding mode: "2.5" gives 2, "3.5" gives 4.
  const double wert = std::nearbyint(Wert::Anfangszahl(text.trimmed()));
  // Written as a negated range test so a NaN fails too; "3000000000" gives no value.
  if (!(wert >= std::numeric_limits<int32_t>::min() && wert <= std::numeric_limits<int32_t>::max()))
    return std::nullopt;
  return static_cast<int32_t>(wert);
}

// -------------------------------------------------------------- the steps

void TBSpezDBGen::SpezGenTxtZiel1_DblClick() { zielWaehlen(ziel1_); }

void TBSpezDBGen::SpezGenTxtZiel2_DblClick() { zielWaehlen(ziel2_); }

// A cancelled dialog leaves the path as it was.
void TBSpezDBGen::zielWaehlen(QLineEdit* ziel) {
  int16_t fehlerCode = 0;
  const QString pfad =
      EngineGlobal::DateiSpeichernDialog(QString(), QStringLiteral("*.tbx"), Sprache::FilterTBXZiel,
                                         Sprache::TitelSpezDBZiel, 0, fehlerCode);
  // Only a dialog that returns no error code and a path replaces the text.
  if (fehlerCode == 0 && !pfad.isEmpty()) ziel->setText(pfad);
}

void TBSpezDBGen::SpezGenCmdSchritt1_Click() {
  // Gestartet closes the window, Fehler shows the step-1 message, Verweigert stays silent because
  // the panel has spoken already.
  switch (schritt1()) {
    case Start::Gestartet:
      close();
      break;
    case Start::Fehler:
      fehler(Sprache::MsgFehlerSpezDBInit);
      break;
    case Start::Verweigert:
      break;
  }
}

void TBSpezDBGen::SpezGenCmdSchritt2_Click() {
  // Step 2 knows no refusal: every failure shows the step-2 message.
  if (schritt2() == Start::Gestartet)
    close();
  else
    fehler(Sprache::MsgFehlerSpezDBSchritt2);
}

// A capacity beyond what the library can hold is refused by its
// preparation; one beyond 32 bits never reaches it.
TBSpezDBGen::Start TBSpezDBGen::schritt1() {
  Oberflaeche* o = Oberflaeche::instanz();
  const QString ziel = ziel1_->text().trimmed();
  // The target and maximum are checked before anything reaches the library.
  if (!o || ziel.isEmpty()) return Start::Fehler;
  const std::optional<int32_t> maximum = ganzzahl(maxPosText_->text());
  if (!maximum) return Start::Fehler;
  maxPos_ = *maximum;
  // The target name is stored before the preparation, so it stays set even when the preparation or
  // the criterion check then fails.
  o->SpezDBDateiname = ziel;
  // A nonzero result means the library refused the capacity.
  if (DLL_TBAnaSpezDB_DatenbankVorbereiten(maxPos_) != 0) return Start::Fehler;
  int32_t kriterium = 0;
  // Both boxes give 90, win only gives 91, draw only gives 92; with neither box checked there is
  // no criterion and the step fails.
  if (gewinn_->isChecked() && remis_->isChecked())
    kriterium = 90;
  else if (gewinn_->isChecked())
    kriterium = 91;
  else if (remis_->isChecked())
    kriterium = 92;
  else
    return Start::Fehler;
  // Whether the analysis started is read from bTBAnaLaeuft right after the call.
  o->tbAnalyse().DoTBAna(kriterium);
  // Outside tablebase mode the panel has told the user why it did not
  // start; the window stays open for another try.
  return o->bTBAnaLaeuft != Falsch ? Start::Gestartet : Start::Verweigert;
}

// A linking that cannot start gives the cache back and says so; the timer
// sees the end of one that did.
TBSpezDBGen::Start TBSpezDBGen::schritt2() {
  Oberflaeche* o = Oberflaeche::instanz();
  const QString ziel = ziel2_->text().trimmed();
  // A linking works on the library's one database, which a running
  // analysis or linking holds.
  if (!o || ziel.isEmpty() || o->bTBAnaLaeuft != Falsch || o->bVernetzungLaeuft != Falsch)
    return Start::Fehler;
  const std::optional<int32_t> extra = ganzzahl(hashExt_->text());
  if (!extra) return Start::Fehler;
  extraHash_ = *extra;
  // The check box goes to the library as 1 or 0.
  schlaufenTest_ = schlaufe_->isChecked() ? 1 : 0;
  o->SpezDBDateiname = ziel;
  // The cache is shrunk, the flag set and the menus disabled before the start call; a failed start
  // undoes all three.
  DLL_TBCache(kVernetzungCache);
  o->bVernetzungLaeuft = Wahr;
  o->menuesFreigeben(false);
  if (DLL_TBAnaSpezDB_VernetzungStart(ziel, extraHash_, schlaufenTest_) != 0) {
    o->bVernetzungLaeuft = Falsch;
    o->menuesFreigeben(true);
    cacheZurueck(*o);
    return Start::Fehler;
  }
  return Start::Gestartet;
}

// The free entry point that opens the window anew.
void TBSpezDBGenZeigen() { TBSpezDBGen::Zeigen(); }

}  // namespace galdrik
