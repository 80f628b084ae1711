// The settings dialog: its controls on the six tabs, loading, the mapping
// between controls and settings variables, the field corrections and the
// ways of closing without applying.
#include "tools/optionen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "captions/optionen_beschriftung.h"
#include "shell/engineglobal.h"
#include "shell/enginecomm.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tools/groessen.h"

namespace galdrik {

namespace {

// The one open settings dialog, or nullptr. The constructor sets it before building and loading,
// so instanz() already answers during Form_Load. The destructor clears it, and Zeigen reuses it
// instead of building a second dialog.
Optionen* dasFenster = nullptr;

// The order of these names gives the metric numbers. Page i of metrikwahl_ and item i of
// comboEGTBPrimMetrik_ both carry kMetriken[i], so the combo's index can be stored as
// OptEGTBMetrikStd and validated against kEgtbMetriken.
constexpr const char* kMetriken[kEgtbMetriken] = {"DTM",   "DTC",  "DTC50", "DTZ",
                                                  "DTZ50", "DTZR", "DTR"};
// Bytes of one hash entry, and of one corresponding-squares system as the
// dialog counts them.
constexpr double kHashEintrag = 16;
// Multiplied by the system count for the read-only size display. For example, 4 systems give 4 ·
// 8192 = 32768 bytes.
constexpr double kGegenfeldSystem = 8192;
// The largest cache the engine is given.
constexpr int32_t kCacheMax = 805306368;
// Lower bound of cacheUebernehmen, 2^20 bytes. A smaller result is refused and the old value is
// kept; a larger one is later clipped to kCacheMax.
constexpr int32_t kCacheMin = 1048576;

// Creates the control as a child of eltern, so Qt's parent ownership deletes it with the dialog.
// The object name is what feldregel and findChild look controls up by, so it must match the names
// in kFeldregeln and Form_Load.
template <typename T>
T* neu(QWidget* eltern, const QString& name) {
  auto* w = new T(eltern);
  w->setObjectName(name);
  return w;
}

// A check box value: 0 cleared, 1 ticked, 2 greyed.
void pruefwertSetzen(QCheckBox* box, int32_t wert) {
  // Any value other than 1 or 2 clears the box; for example, 5 shows as cleared and OK then stores
  // 0.
  box->setCheckState(wert == 1 ? Qt::Checked : wert == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// The inverse of pruefwertSetzen. It returns 0, 1 or 2, so a greyed box survives a round trip
// through the settings.
int32_t pruefwert(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    case Qt::Unchecked:
      break;
  }
  return 0;
}

// A greyed box counts as set here, because its value 2 is not 0. Settings written through this
// lose the greyed state.
Boolean angekreuzt(const QCheckBox* box) { return AlsBoolean(pruefwert(box) != 0); }

QString zahlText(int32_t wert) { return QString::number(wert); }

// How a number field corrects its text when it loses the focus.
enum class Umwandlung { Gerundet32, Abgerundet32, Abgerundet16, Einfach };
// Which computed size display to refresh after a field has been corrected.
enum class Anzeige { Keine, Hash, Gegenfeld };
// name is matched against a QLineEdit's objectName. An empty min or max means no limit on that
// side.
struct Feldregel {
  const char* name;
  Umwandlung art;
  std::optional<double> min;
  std::optional<double> max;
  Anzeige danach;
};
// aufbauen installs the focus filter on each of these names and dereferences the findChild result,
// so every name listed must be a line edit built before that loop. Fields not listed, such as the
// paths and caches, get no correction on leaving.
const Feldregel kFeldregeln[] = {
    {"OptTextSuchTiefe", Umwandlung::Gerundet32, 0, 64, Anzeige::Keine},
    {"OptTextSuchZeit1", Umwandlung::Gerundet32, 1, 3600, Anzeige::Keine},
    {"OptTextSuchZeit2", Umwandlung::Gerundet32, 1, 3600, Anzeige::Keine},
    {"OptTextHashIndex", Umwandlung::Abgerundet32, 1, std::nullopt, Anzeige::Hash},
    {"OptTextHashEntrys", Umwandlung::Abgerundet32, 1, std::nullopt, Anzeige::Hash},
    {"OptTextGegenfeldHashSys", Umwandlung::Abgerundet32, 1, std::nullopt, Anzeige::Gegenfeld},
    {"OptTextEGTBVarMin", Umwandlung::Abgerundet16, 0, std::nullopt, Anzeige::Keine},
    {"OptTextEGTBVarMax", Umwandlung::Abgerundet16, 0, std::nullopt, Anzeige::Keine},
    {"OptTextEGTBVarA", Umwandlung::Einfach, std::nullopt, std::nullopt, Anzeige::Keine},
    {"OptTextEGTBVarB", Umwandlung::Einfach, std::nullopt, std::nullopt, Anzeige::Keine},
};

// Linear search by object name. nullptr means the field has no rule, and Text_LostFocus then
// leaves it alone.
const Feldregel* feldregel(const QObject* feld) {
  for (const Feldregel& r : kFeldregeln)
    if (feld->objectName() == QLatin1String(r.name)) return &r;
  return nullptr;
}

// The corrected text: converted (a failed conversion gives 0), limited.
QString korrigiert(const Feldregel& r, const QString& text) {
  // A text from which no number can be read counts as 0. For OptTextHashIndex this then becomes
  // "1" through its minimum.
  const double zahl = Groessen::Anfangszahl(text).value_or(0);
  // Einfach fields are neither limited nor printed as whole numbers, so a fractional factor keeps
  // its fraction.
  if (r.art == Umwandlung::Einfach) return Groessen::AlsText(Groessen::Einfach(zahl).value_or(0));
  double wert = 0;
  switch (r.art) {
    case Umwandlung::Gerundet32:
      wert = Groessen::Gerundet32(zahl).value_or(0);
      break;
    case Umwandlung::Abgerundet32:
      wert = Groessen::Abgerundet32(zahl).value_or(0);
      break;
    case Umwandlung::Abgerundet16:
      wert = Groessen::Abgerundet16(zahl).value_or(0);
      break;
    case Umwandlung::Einfach:
      break;
  }
  // Limits apply after the conversion. For example, "70.6" in OptTextSuchTiefe converts to about
  // 71 and is then cut to the maximum 64; "-3" there rises to 0.
  if (r.min && wert < *r.min) wert = *r.min;
  if (r.max && wert > *r.max) wert = *r.max;
  // Printed through an integer so that a large value such as 2000000 is not written as "2e+06",
  // which QString::number would do for a double.
  return QString::number(static_cast<qint64>(wert));
}

// Returns 0 when no number can be read. The size displays and the negative-time check in
// Text_LostFocus read fields through this.
double zahlDes(const QLineEdit* feld) { return Groessen::Anfangszahl(feld->text()).value_or(0); }

// The nearest whole number to the number of the text, or the old value
// when it does not fit.
template <typename Ganz>
void gerundetUebernehmen(const QLineEdit* feld, Ganz& variable) {
  // A text without a number leaves the variable as it was.
  const auto zahl = Groessen::Anfangszahl(feld->text());
  if (!zahl) return;
  // The variable's size picks the 16- or 32-bit conversion. A value outside that type's range then
  // fails the conversion and keeps the old value instead of wrapping.
  if constexpr (sizeof(Ganz) == 2) {
    if (const auto w = Groessen::Gerundet16(*zahl)) variable = *w;
  } else {
    if (const auto w = Groessen::Gerundet32(*zahl)) variable = *w;
  }
}

}  // namespace

// A dialog that is already open is only brought forward, with its controls as the user left them.
// Form_Load runs from the constructor, so values are reloaded only for a newly built dialog.
Optionen* Optionen::Zeigen(QWidget* hauptfenster) {
  Optionen* dialog = dasFenster;
  if (!dialog) {
    dialog = new Optionen(hauptfenster);
    EngineGlobal::UeberHauptfensterLegen(*dialog);
  }
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

Optionen* Optionen::instanz() { return dasFenster; }

// A tool window of the main window: it stays above it without taking the
// activation back from other windows.
Optionen::Optionen(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Tool) {
  setObjectName(QStringLiteral("Optionen"));
  // close() deletes the dialog. Its destructor then clears dasFenster, and the next Zeigen builds
  // and loads a fresh one.
  setAttribute(Qt::WA_DeleteOnClose);
  dasFenster = this;
  aufbauen();
  Form_Load();
}

Optionen::~Optionen() {
  // The check keeps a newer dialog registered if this one is destroyed after it.
  if (dasFenster == this) dasFenster = nullptr;
}

void Optionen::aufbauen() {
  // The row layout is given no parent here; it gets one when added to a column. The trailing
  // stretch keeps the controls packed to the left.
  auto zeile = [](std::initializer_list<QWidget*> teile, bool strecken = true) {
    auto* l = new QHBoxLayout;
    for (QWidget* w : teile) l->addWidget(w);
    if (strecken) l->addStretch();
    return l;
  };
  auto feld = [](QWidget* eltern, const char* name, int breite) {
    auto* f = neu<QLineEdit>(eltern, QString::fromUtf8(name));
    f->setFixedWidth(breite);
    return f;
  };
  auto umbrechend = [](QWidget* eltern, const char* name) {
    auto* l = neu<QLabel>(eltern, QString::fromUtf8(name));
    l->setWordWrap(true);
    return l;
  };

  sSTab1_ = neu<QTabWidget>(this, QStringLiteral("SSTab1"));
  // Every tab caption stays in view, so the dialog is as wide as its tabs.
  sSTab1_->tabBar()->setUsesScrollButtons(false);

  // General
  auto* allgemein = new QWidget;
  auto* titel = neu<QLabel>(allgemein, QStringLiteral("OptLabelTitel"));
  QFont fett = titel->font();
  fett.setBold(true);
  titel->setFont(fett);
  checkAutoAntw_ = neu<QCheckBox>(allgemein, QStringLiteral("OptCheckAutoAntw"));
  auto* frameAnsicht = neu<QGroupBox>(allgemein, QStringLiteral("OptFrameAnsicht"));
  checkAnsichtBrett_ = neu<QCheckBox>(frameAnsicht, QStringLiteral("OptCheckAnsichtBrett"));
  checkAnsichtNotat_ = neu<QCheckBox>(frameAnsicht, QStringLiteral("OptCheckAnsichtNotat"));
  checkAnsichtEngin_ = neu<QCheckBox>(frameAnsicht, QStringLiteral("OptCheckAnsichtEngin"));
  auto* ansicht = new QVBoxLayout(frameAnsicht);
  ansicht->addWidget(checkAnsichtBrett_);
  ansicht->addWidget(checkAnsichtNotat_);
  ansicht->addWidget(checkAnsichtEngin_);
  checkBuch_ = neu<QCheckBox>(allgemein, QStringLiteral("OptCheckBuch"));
  checkBuchZufall_ = neu<QCheckBox>(allgemein, QStringLiteral("OptCheckBuchZufall"));
  textBuchPfad_ = neu<QLineEdit>(allgemein, QStringLiteral("OptTextBuchPfad"));
  buttonBookChange_ = neu<QPushButton>(allgemein, QStringLiteral("ButtonBookChange"));
  buttonBookGen_ = neu<QPushButton>(allgemein, QStringLiteral("ButtonBookGen"));
  buttonHashKeyGen_ = neu<QPushButton>(allgemein, QStringLiteral("ButtonHashKeyGen"));
  {
    auto* l = new QVBoxLayout(allgemein);
    l->addWidget(titel);
    l->addWidget(checkAutoAntw_);
    l->addWidget(frameAnsicht);
    l->addWidget(checkBuch_);
    l->addWidget(checkBuchZufall_);
    auto* buch = new QHBoxLayout;
    // The stretch factor 1 gives the path field all spare width, while the change button keeps its
    // own size.
    buch->addWidget(textBuchPfad_, 1);
    buch->addWidget(buttonBookChange_);
    l->addLayout(buch);
    l->addLayout(zeile({buttonBookGen_, buttonHashKeyGen_}));
    l->addStretch();
  }
  // The order of addTab calls fixes the tab indices: general, play level, engine details,
  // corresponding squares, endgame database, endgame analysis. The titles are left empty here.
  sSTab1_->addTab(allgemein, QString());

  // Play level
  auto* spielstufe = new QWidget;
  radioSuchTiefe_ = neu<QRadioButton>(spielstufe, QStringLiteral("OptRadioSuchTiefe"));
  textSuchTiefe_ = feld(spielstufe, "OptTextSuchTiefe", 60);
  auto* hz = neu<QLabel>(spielstufe, QStringLiteral("OptLabelSpielstufeHZ"));
  radioSuchZeit_ = neu<QRadioButton>(spielstufe, QStringLiteral("OptRadioSuchZeit"));
  auto* zeit1 = neu<QLabel>(spielstufe, QStringLiteral("OptLabelSpielstufeZeit1"));
  textSuchZeit1_ = feld(spielstufe, "OptTextSuchZeit1", 60);
  auto* zeit2 = neu<QLabel>(spielstufe, QStringLiteral("OptLabelSpielstufeZeit2"));
  auto* zeit3 = neu<QLabel>(spielstufe, QStringLiteral("OptLabelSpielstufeZeit3"));
  textSuchZeit2_ = feld(spielstufe, "OptTextSuchZeit2", 60);
  auto* zeit4 = neu<QLabel>(spielstufe, QStringLiteral("OptLabelSpielstufeZeit4"));
  {
    auto* l = new QVBoxLayout(spielstufe);
    l->addLayout(zeile({radioSuchTiefe_, textSuchTiefe_, hz}));
    l->addSpacing(12);
    l->addWidget(radioSuchZeit_);
    auto* zeiten = new QGridLayout;
    // The 24-pixel left margin indents the two time rows under their radio button. Column 3's
    // stretch keeps the fields from widening.
    zeiten->setContentsMargins(24, 0, 0, 0);
    zeiten->addWidget(zeit1, 0, 0);
    zeiten->addWidget(textSuchZeit1_, 0, 1);
    zeiten->addWidget(zeit2, 0, 2);
    zeiten->addWidget(zeit3, 1, 0);
    zeiten->addWidget(textSuchZeit2_, 1, 1);
    zeiten->addWidget(zeit4, 1, 2);
    zeiten->setColumnStretch(3, 1);
    l->addLayout(zeiten);
    l->addStretch();
  }
  sSTab1_->addTab(spielstufe, QString());

  // Engine details
  auto* details = new QWidget;
  checkNullzug_ = neu<QCheckBox>(details, QStringLiteral("OptCheckNullzug"));
  checkFutilQ_ = neu<QCheckBox>(details, QStringLiteral("OptCheckFutilQ"));
  checkExtension_ = neu<QCheckBox>(details, QStringLiteral("OptCheckExtension"));
  checkHashtab_ = neu<QCheckBox>(details, QStringLiteral("OptCheckHashtab"));
  auto* frameHash = neu<QGroupBox>(details, QStringLiteral("OptFrameHash"));
  textHashIndex_ = feld(frameHash, "OptTextHashIndex", 60);
  textHashEntrys_ = feld(frameHash, "OptTextHashEntrys", 60);
  // The object name contains a non-ASCII letter, which is why feld converts names with fromUtf8.
  // The field is read-only because its text is computed from index and entries.
  textHashGroesse_ = feld(frameHash, "OptTextHashGrösse", 120);
  textHashGroesse_->setReadOnly(true);
  {
    auto* raster = new QGridLayout(frameHash);
    raster->addWidget(neu<QLabel>(frameHash, QStringLiteral("OptLabelHashIndex")), 0, 0);
    raster->addWidget(textHashIndex_, 0, 1);
    raster->addWidget(neu<QLabel>(frameHash, QStringLiteral("OptLabelHashEntrys")), 1, 0);
    raster->addWidget(textHashEntrys_, 1, 1);
    raster->addWidget(neu<QLabel>(frameHash, QStringLiteral("OptLabelHashSize")), 2, 0);
    raster->addWidget(textHashGroesse_, 2, 1);
    raster->setColumnStretch(2, 1);
    auto* l = new QVBoxLayout(details);
    // The casts give the braced list one element type, QWidget*. Without them, the mixed check box
    // and group box pointers could not form an initializer list.
    for (QWidget* w : {static_cast<QWidget*>(checkNullzug_), static_cast<QWidget*>(checkFutilQ_),
                       static_cast<QWidget*>(checkExtension_), static_cast<QWidget*>(checkHashtab_),
                       static_cast<QWidget*>(frameHash)})
      l->addWidget(w);
    l->addStretch();
  }
  sSTab1_->addTab(details, QString());

  // Corresponding squares
  auto* gegenfeld = new QWidget;
  auto* gegenInfo = umbrechend(gegenfeld, "OptLabelGegenInfo");
  auto* frameGegenfeld = neu<QGroupBox>(gegenfeld, QStringLiteral("OptFrameGegenfeld"));
  // The order of these names is the stored setting. EinstellungenUebernehmen writes the index of
  // the checked button to OptSuchErwGegenfeld, and EinstellungenZeigen checks the button at that
  // index.
  const char* radios[4] = {"OptRadioGegenfeldNie", "OptRadioGegenfeldVoll", "OptRadioGegenfeldTeil",
                           "OptRadioGegenfeldImmer"};
  auto* gruppe = new QVBoxLayout(frameGegenfeld);
  // radios must hold a name for each index of radioGegenfeld_.
  for (size_t i = 0; i < radioGegenfeld_.size(); ++i) {
    radioGegenfeld_[i] = neu<QRadioButton>(frameGegenfeld, QString::fromUtf8(radios[i]));
    gruppe->addWidget(radioGegenfeld_[i]);
  }
  textGegenfeldHashSys_ = feld(gegenfeld, "OptTextGegenfeldHashSys", 60);
  textGegenfeldHashPlatz_ = feld(gegenfeld, "OptTextGegenfeldHashPlatz", 120);
  textGegenfeldHashPlatz_->setReadOnly(true);
  {
    auto* l = new QVBoxLayout(gegenfeld);
    l->addWidget(gegenInfo);
    l->addWidget(frameGegenfeld);
    l->addLayout(zeile({neu<QLabel>(gegenfeld, QStringLiteral("OptLabelGegenHashSys1")),
                        textGegenfeldHashSys_,
                        neu<QLabel>(gegenfeld, QStringLiteral("OptLabelGegenHashSys2"))}));
    l->addLayout(zeile({neu<QLabel>(gegenfeld, QStringLiteral("OptLabelGegenHashSize")),
                        textGegenfeldHashPlatz_}));
    l->addStretch();
  }
  sSTab1_->addTab(gegenfeld, QString());

  // Endgame database: the directories of each metric on a tab of their own
  auto* datenbank = new QWidget;
  auto* info1 = umbrechend(datenbank, "OptLabelEGTBInfo1");
  metrikwahl_ = neu<QTabWidget>(datenbank, QStringLiteral("Metrikwahl"));
  metrikwahl_->tabBar()->setUsesScrollButtons(false);
  for (int i = 0; i < kEgtbMetriken; ++i) {
    auto* seite = new QWidget;
    const auto index = static_cast<size_t>(i);
    // Names such as "OptCheckEGTBPfad1(3)" tie each control to its metric index i, which is also
    // the index into the settings arrays.
    checkEGTBPfad1_[index] = neu<QCheckBox>(seite, QStringLiteral("OptCheckEGTBPfad1(%1)").arg(i));
    textEGTBPfad1_[index] = neu<QLineEdit>(seite, QStringLiteral("OptTextEGTBPfad1(%1)").arg(i));
    checkEGTBPfad2_[index] = neu<QCheckBox>(seite, QStringLiteral("OptCheckEGTBPfad2(%1)").arg(i));
    textEGTBPfad2_[index] = neu<QLineEdit>(seite, QStringLiteral("OptTextEGTBPfad2(%1)").arg(i));
    auto* raster = new QGridLayout(seite);
    raster->addWidget(checkEGTBPfad1_[index], 0, 0);
    raster->addWidget(textEGTBPfad1_[index], 0, 1);
    raster->addWidget(checkEGTBPfad2_[index], 1, 0);
    raster->addWidget(textEGTBPfad2_[index], 1, 1);
    raster->setColumnStretch(1, 1);
    raster->setRowStretch(2, 1);
    metrikwahl_->addTab(seite, QString::fromLatin1(kMetriken[i]));
  }
  checkEGTBSuche_ = neu<QCheckBox>(datenbank, QStringLiteral("OptCheckEGTBSuche"));
  textEGTBCache1_ = feld(datenbank, "OptTextEGTBCache1", 120);
  textEGTBCache2_ = feld(datenbank, "OptTextEGTBCache2", 120);
  auto* info2 = umbrechend(datenbank, "OptLabelEGTBInfo2");
  {
    auto* l = new QVBoxLayout(datenbank);
    l->addWidget(info1);
    l->addWidget(metrikwahl_);
    l->addWidget(checkEGTBSuche_);
    auto* caches = new QGridLayout;
    caches->addWidget(neu<QLabel>(datenbank, QStringLiteral("OptLabelEGTBCache1")), 0, 0);
    caches->addWidget(textEGTBCache1_, 0, 1);
    caches->addWidget(neu<QLabel>(datenbank, QStringLiteral("OptLabelEGTBCache2")), 1, 0);
    caches->addWidget(textEGTBCache2_, 1, 1);
    caches->setColumnStretch(2, 1);
    l->addLayout(caches);
    l->addWidget(info2);
    l->addStretch();
  }
  sSTab1_->addTab(datenbank, QString());

  // Endgame analysis
  auto* analyse = new QWidget;
  checkEGTBStartAuto_ = neu<QCheckBox>(analyse, QStringLiteral("OptCheckEGTBStartAuto"));
  checkEGTBStatAuto_ = neu<QCheckBox>(analyse, QStringLiteral("OptCheckEGTBStatAuto"));
  checkEGTBZugOptZeigen_ = neu<QCheckBox>(analyse, QStringLiteral("OptCheckEGTBZugOptZeigen"));
  checkEGTBPattfallen_ = neu<QCheckBox>(analyse, QStringLiteral("OptCheckEGTBPattfallen"));
  checkEGTBQuickUpd_ = neu<QCheckBox>(analyse, QStringLiteral("OptCheckEGTBQuickUpd"));
  comboEGTBPrimMetrik_ = neu<QComboBox>(analyse, QStringLiteral("OptComboEGTBPrimMetrik"));
  // Items are added in kMetriken order, so the combo's current index is the metric number.
  for (const char* m : kMetriken) comboEGTBPrimMetrik_->addItem(QString::fromLatin1(m));
  auto* frameZugVar = neu<QGroupBox>(analyse, QStringLiteral("OptFrameEGTBZugVar"));
  auto* varInfo = umbrechend(frameZugVar, "OptLabelEGTBVarInfo");
  // How the engine bounds the tolerance of a variation from the four values.
  auto* varBild = neu<QLineEdit>(frameZugVar, QStringLiteral("OptTextEGTBVarBild"));
  // A fixed, read-only picture of the formula. It is in no rule and no setting, so focus loss and
  // OK leave it alone.
  varBild->setText(QStringLiteral("d = a \u00b7 x + b;  min \u2264 d \u2264 max"));
  varBild->setReadOnly(true);
  textEGTBVarMin_ = feld(frameZugVar, "OptTextEGTBVarMin", 60);
  textEGTBVarMax_ = feld(frameZugVar, "OptTextEGTBVarMax", 60);
  textEGTBVarA_ = feld(frameZugVar, "OptTextEGTBVarA", 60);
  textEGTBVarB_ = feld(frameZugVar, "OptTextEGTBVarB", 60);
  {
    auto* raster = new QGridLayout(frameZugVar);
    raster->addWidget(varInfo, 0, 0, 1, 5);
    raster->addWidget(varBild, 1, 0, 1, 5);
    raster->addWidget(neu<QLabel>(frameZugVar, QStringLiteral("OptLabelEGTBVarMin")), 2, 0);
    raster->addWidget(textEGTBVarMin_, 2, 1);
    raster->addWidget(neu<QLabel>(frameZugVar, QStringLiteral("OptLabelEGTBVarMax")), 2, 2);
    raster->addWidget(textEGTBVarMax_, 2, 3);
    raster->addWidget(neu<QLabel>(frameZugVar, QStringLiteral("OptLabelEGTBVarA")), 3, 0);
    raster->addWidget(textEGTBVarA_, 3, 1);
    raster->addWidget(neu<QLabel>(frameZugVar, QStringLiteral("OptLabelEGTBVarB")), 3, 2);
    raster->addWidget(textEGTBVarB_, 3, 3);
    raster->setColumnStretch(4, 1);
    auto* l = new QVBoxLayout(analyse);
    // All five pointers here are QCheckBox*, so the list needs no casts.
    for (QWidget* w : {checkEGTBStartAuto_, checkEGTBStatAuto_, checkEGTBZugOptZeigen_,
                       checkEGTBPattfallen_, checkEGTBQuickUpd_})
      l->addWidget(w);
    l->addLayout(zeile(
        {neu<QLabel>(analyse, QStringLiteral("OptLabelEGTBPrimMetrik")), comboEGTBPrimMetrik_}));
    l->addWidget(frameZugVar);
    l->addStretch();
  }
  sSTab1_->addTab(analyse, QString());

  buttonOk_ = neu<QPushButton>(this, QStringLiteral("ButtonOk"));
  buttonAbbrechen_ = neu<QPushButton>(this, QStringLiteral("ButtonAbbrechen"));
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(buttonOk_);
  knoepfe->addWidget(buttonAbbrechen_);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(sSTab1_);
  spalte->addLayout(knoepfe);

  // Every rule field sends its focus-out through eventFilter to Text_LostFocus.
  for (const Feldregel& r : kFeldregeln)
    findChild<QLineEdit*>(QString::fromUtf8(r.name))->installEventFilter(this);

  // OK, Cancel and the three general-tab buttons are the dialog's only click handlers.
  connect(buttonOk_, &QPushButton::clicked, this, &Optionen::ButtonOk_Click);
  connect(buttonAbbrechen_, &QPushButton::clicked, this, &Optionen::ButtonAbbrechen_Click);
  connect(buttonBookChange_, &QPushButton::clicked, this, &Optionen::ButtonBookChange_Click);
  connect(buttonBookGen_, &QPushButton::clicked, this, &Optionen::ButtonBookGen_Click);
  connect(buttonHashKeyGen_, &QPushButton::clicked, this, &Optionen::ButtonHashKeyGen_Click);
}

void Optionen::Form_Load() {
  const Einstellungen& e = EngineGlobal::einstellungen;
  // Records the hash, cache and path settings as they stand when the dialog opens, before OK can
  // overwrite them.
  AltHashIndex = e.OptHashIndex;
  AltHashEntry = e.OptHashEntry;
  AltHashGegenfeld = e.OptHashGegenfeld;
  AltEGTBCache1 = e.OptEGTBCache1;
  AltEGTBCache2 = e.OptEGTBCache2;
  AltEGTBPfad1 = e.OptEGTBPfad1;
  AltEGTBPfad2 = e.OptEGTBPfad2;
  AltEGTBPfadUse1 = e.OptEGTBPfadUse1;
  AltEGTBPfadUse2 = e.OptEGTBPfadUse2;

  // The named widgets are looked up by name; a name that finds nothing is skipped rather than
  // dereferenced.
  for (const char* name : {"OptCheckEGTBStatAuto", "OptCheckEGTBStartAuto", "OptLabelEGTBInfo1",
                           "OptLabelEGTBInfo2", "OptLabelEGTBCache2", "OptTextEGTBCache2"}) {
    if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(name))) w->setVisible(true);
  }
  // Compiling a book and drawing new keys stay closed to the user.
  buttonBookGen_->setEnabled(false);
  buttonHashKeyGen_->setEnabled(false);

  // Captions are set before the values are shown.
  Sprache::BeschriftungOptionen();
  EinstellungenZeigen();
}

// Stored values the controls cannot show are shown as their defaults, so
// the dialog opens and OK stores a value that works.
void Optionen::EinstellungenZeigen() {
  const Einstellungen& e = EngineGlobal::einstellungen;
  // The value from EngineGlobal::CheckWert goes through pruefwertSetzen, so anything but 1 or 2
  // shows as cleared.
  pruefwertSetzen(checkAutoAntw_, EngineGlobal::CheckWert(e.OptAutoAntw));
  pruefwertSetzen(checkAnsichtBrett_, EngineGlobal::CheckWert(e.OptAnsichtBrett));
  pruefwertSetzen(checkAnsichtNotat_, EngineGlobal::CheckWert(e.OptAnsichtNotat));
  pruefwertSetzen(checkAnsichtEngin_, EngineGlobal::CheckWert(e.OptAnsichtEngin));
  // Any nonzero search mode shows the time radio. A stored 2 therefore comes back from OK as 1.
  if (e.OptSuchModus == 0) {
    radioSuchZeit_->setChecked(false);
    radioSuchTiefe_->setChecked(true);
  } else {
    radioSuchTiefe_->setChecked(false);
    radioSuchZeit_->setChecked(true);
  }
  pruefwertSetzen(checkBuch_, e.OptSuchErwBuch != 0 ? 1 : 0);
  // A random-book value outside 0..2 shows ticked. For example, 7 is shown ticked and OK stores 1.
  const bool zufallGueltig = e.OptBuchZufall >= 0 && e.OptBuchZufall <= 2;
  pruefwertSetzen(checkBuchZufall_, zufallGueltig ? e.OptBuchZufall : 1);
  textSuchTiefe_->setText(zahlText(e.OptSuchTiefe));
  textSuchZeit1_->setText(zahlText(e.OptSuchZeit1));
  textSuchZeit2_->setText(zahlText(e.OptSuchZeit2));
  textBuchPfad_->setText(e.OptBuchPfad);
  pruefwertSetzen(checkNullzug_, e.OptSuchErwNullmove != 0 ? 1 : 0);
  pruefwertSetzen(checkFutilQ_, e.OptSuchErwFutility != 0 ? 1 : 0);
  pruefwertSetzen(checkExtension_, e.OptSuchErwExtension != 0 ? 1 : 0);
  pruefwertSetzen(checkHashtab_, e.OptSuchErwHashtable != 0 ? 1 : 0);
  textHashIndex_->setText(zahlText(e.OptHashIndex));
  textHashEntrys_->setText(zahlText(e.OptHashEntry));
  // Example: index 20 and 4 entries give 2^20 · 4 · 16 = 67108864 bytes. A size SpeicherGroesse
  // cannot format shows "0".
  textHashGroesse_->setText(
      Groessen::SpeicherGroesse(std::pow(2.0, e.OptHashIndex) * e.OptHashEntry * kHashEintrag)
          .value_or(QStringLiteral("0")));
  // A stored value outside 1..3, such as 5 or -1, checks the first radio, and OK then stores 0.
  const int gegenfeld =
      e.OptSuchErwGegenfeld >= 1 && e.OptSuchErwGegenfeld <= 3 ? e.OptSuchErwGegenfeld : 0;
  radioGegenfeld_[static_cast<size_t>(gegenfeld)]->setChecked(true);
  textGegenfeldHashSys_->setText(zahlText(e.OptHashGegenfeld));
  textGegenfeldHashPlatz_->setText(
      Groessen::SpeicherGroesse(static_cast<double>(e.OptHashGegenfeld) * kGegenfeldSystem)
          .value_or(QStringLiteral("0")));
  for (size_t i = 0; i < kEgtbMetriken; ++i) {
    textEGTBPfad1_[i]->setText(e.OptEGTBPfad1[i]);
    textEGTBPfad2_[i]->setText(e.OptEGTBPfad2[i]);
    pruefwertSetzen(checkEGTBPfad1_[i], EngineGlobal::CheckWert(e.OptEGTBPfadUse1[i]));
    pruefwertSetzen(checkEGTBPfad2_[i], EngineGlobal::CheckWert(e.OptEGTBPfadUse2[i]));
  }
  // The texts shown are kept so that cacheUebernehmen can tell an untouched field from an edited
  // one.
  gezeigterCache1_ =
      Groessen::SpeicherGroesse(static_cast<double>(e.OptEGTBCache1)).value_or(QStringLiteral("0"));
  gezeigterCache2_ =
      Groessen::SpeicherGroesse(static_cast<double>(e.OptEGTBCache2)).value_or(QStringLiteral("0"));
  textEGTBCache1_->setText(gezeigterCache1_);
  textEGTBCache2_->setText(gezeigterCache2_);
  pruefwertSetzen(checkEGTBSuche_, e.OptEGTBSuche != 0 ? 1 : 0);
  pruefwertSetzen(checkEGTBStartAuto_, EngineGlobal::CheckWert(e.OptEGTBStartAuto));
  pruefwertSetzen(checkEGTBStatAuto_, EngineGlobal::CheckWert(e.OptEGTBStatAuto));
  pruefwertSetzen(checkEGTBZugOptZeigen_, EngineGlobal::CheckWert(e.OptEGTBCmdZeigen));
  pruefwertSetzen(checkEGTBPattfallen_, EngineGlobal::CheckWert(e.OptEGTBPattfallen));
  pruefwertSetzen(checkEGTBQuickUpd_, EngineGlobal::CheckWert(e.OptEGTBQuickUpd));
  // A metric outside 0..kEgtbMetriken-1 selects the first item, which OK then stores.
  const bool metrikGueltig = e.OptEGTBMetrikStd >= 0 && e.OptEGTBMetrikStd < kEgtbMetriken;
  comboEGTBPrimMetrik_->setCurrentIndex(metrikGueltig ? e.OptEGTBMetrikStd : 0);
  textEGTBVarMin_->setText(zahlText(e.OptEGTBVarDeltaMin));
  textEGTBVarMax_->setText(zahlText(e.OptEGTBVarDeltaMax));
  textEGTBVarA_->setText(Groessen::AlsText(e.OptEGTBVarDeltaA));
  textEGTBVarB_->setText(Groessen::AlsText(e.OptEGTBVarDeltaB));
}

void Optionen::EinstellungenUebernehmen() {
  Einstellungen& e = EngineGlobal::einstellungen;
  // A greyed view box is stored as set, through angekreuzt.
  e.OptAutoAntw = angekreuzt(checkAutoAntw_);
  e.OptAnsichtBrett = angekreuzt(checkAnsichtBrett_);
  e.OptAnsichtNotat = angekreuzt(checkAnsichtNotat_);
  e.OptAnsichtEngin = angekreuzt(checkAnsichtEngin_);
  e.OptSuchModus = radioSuchTiefe_->isChecked() ? 0 : 1;
  // Unlike angekreuzt, pruefwert keeps a greyed box as 2.
  e.OptSuchErwBuch = pruefwert(checkBuch_);
  e.OptBuchZufall = pruefwert(checkBuchZufall_);
  // A time or depth text without a usable number keeps the stored value. Focus-out correction has
  // normally made the text whole already.
  if (const auto w = Groessen::TextGerundet32(textSuchTiefe_->text())) e.OptSuchTiefe = *w;
  if (const auto w = Groessen::TextGerundet32(textSuchZeit1_->text())) e.OptSuchZeit1 = *w;
  if (const auto w = Groessen::TextGerundet32(textSuchZeit2_->text())) e.OptSuchZeit2 = *w;
  e.OptBuchPfad = textBuchPfad_->text();
  e.OptSuchErwNullmove = pruefwert(checkNullzug_);
  e.OptSuchErwFutility = pruefwert(checkFutilQ_);
  e.OptSuchErwExtension = pruefwert(checkExtension_);
  e.OptSuchErwHashtable = pruefwert(checkHashtab_);
  gerundetUebernehmen(textHashIndex_, e.OptHashIndex);
  gerundetUebernehmen(textHashEntrys_, e.OptHashEntry);
  // The first checked button wins. With none checked, the stored value stays.
  for (size_t i = 0; i < radioGegenfeld_.size(); ++i) {
    if (radioGegenfeld_[i]->isChecked()) {
      e.OptSuchErwGegenfeld = static_cast<int32_t>(i);
      break;
    }
  }
  gerundetUebernehmen(textGegenfeldHashSys_, e.OptHashGegenfeld);
  for (size_t i = 0; i < kEgtbMetriken; ++i) {
    // Path 1 is passed through EngineGlobal::ErsterOrdner together with its metric index; path 2
    // is only trimmed.
    e.OptEGTBPfad1[i] =
        EngineGlobal::ErsterOrdner(static_cast<int>(i), textEGTBPfad1_[i]->text().trimmed());
    e.OptEGTBPfad2[i] = textEGTBPfad2_[i]->text().trimmed();
    e.OptEGTBPfadUse1[i] = angekreuzt(checkEGTBPfad1_[i]);
    e.OptEGTBPfadUse2[i] = angekreuzt(checkEGTBPfad2_[i]);
  }
  cacheUebernehmen(textEGTBCache1_, gezeigterCache1_, e.OptEGTBCache1);
  cacheUebernehmen(textEGTBCache2_, gezeigterCache2_, e.OptEGTBCache2);
  e.OptEGTBSuche = pruefwert(checkEGTBSuche_);
  e.OptEGTBStartAuto = angekreuzt(checkEGTBStartAuto_);
  e.OptEGTBStatAuto = angekreuzt(checkEGTBStatAuto_);
  e.OptEGTBCmdZeigen = angekreuzt(checkEGTBZugOptZeigen_);
  e.OptEGTBPattfallen = angekreuzt(checkEGTBPattfallen_);
  e.OptEGTBQuickUpd = angekreuzt(checkEGTBQuickUpd_);
  // currentIndex is -1 only for an empty combo; the stored metric is then kept. The engine
  // function is called only when it is present, so the new metric reaches the engine right away.
  if (comboEGTBPrimMetrik_->currentIndex() >= 0) {
    e.OptEGTBMetrikStd = comboEGTBPrimMetrik_->currentIndex();
    if (EngineComm::DLL_TBMetrik.vorhanden()) EngineComm::DLL_TBMetrik(e.OptEGTBMetrikStd);
  }
  gerundetUebernehmen(textEGTBVarMin_, e.OptEGTBVarDeltaMin);
  gerundetUebernehmen(textEGTBVarMax_, e.OptEGTBVarDeltaMax);
  // Both the reading and the single-precision conversion must succeed; otherwise the old factor
  // stays.
  if (const auto zahl = Groessen::Anfangszahl(textEGTBVarA_->text()))
    if (const auto w = Groessen::Einfach(*zahl)) e.OptEGTBVarDeltaA = *w;
  if (const auto zahl = Groessen::Anfangszahl(textEGTBVarB_->text()))
    if (const auto w = Groessen::Einfach(*zahl)) e.OptEGTBVarDeltaB = *w;
}

// A size below 1 MB would leave the tablebase access without a usable
// cache; like one that does not fit, it keeps the old value, and the user
// is told. A text left as shown keeps the stored value exactly, which the
// rounded display could not give back.
void Optionen::cacheUebernehmen(const QLineEdit* feld, const QString& gezeigt, int32_t& variable) {
  // Trimming means a text that differs from the display only by spaces still counts as unchanged.
  const QString text = feld->text().trimmed();
  if (text == gezeigt) return;
  const auto zahl = Groessen::Anfangszahl(text);
  // The byte count is the number times the factor of the unit found in the text. For example, a
  // factor of 1024 with 2048 gives 2097152, which passes kCacheMin. If no number is read or the
  // product does not fit 32 bits, the result is empty.
  const auto bytes =
      zahl ? Groessen::Gerundet32(Groessen::Masseinheit(text).wert() * *zahl) : std::nullopt;
  // On refusal the message names the typed text, and the variable keeps its value.
  if (!bytes || *bytes < kCacheMin) {
    ui().messageBox(Sprache::MsgEGTBCacheUngueltig.arg(text), MsgStil::Exclamation,
                    Sprache::FehlerTitel);
    return;
  }
  // Clipped from above. For example, 1000000000 bytes is stored as 805306368.
  variable = std::min(*bytes, kCacheMax);
}

void Optionen::Text_LostFocus(QLineEdit* feld) {
  const Feldregel* r = feldregel(feld);
  // Fields without a rule are left as typed.
  if (!r) return;
  // A negative time stays as typed, for OK to refuse by name.
  if ((feld == textSuchZeit1_ || feld == textSuchZeit2_) && zahlDes(feld) < 0) return;
  // The corrected text must be in the field before the size displays are recomputed, because they
  // read the fields.
  feld->setText(korrigiert(*r, feld->text()));
  if (r->danach == Anzeige::Hash) hashGroesseZeigen();
  if (r->danach == Anzeige::Gegenfeld) gegenfeldGroesseZeigen();
}

// A size beyond the fixed-point range keeps the display's previous text.
void Optionen::hashGroesseZeigen() {
  // Example: index 10 and 2 entries give 1024 · 2 · 16 = 32768 bytes.
  const double bytes =
      std::pow(2.0, zahlDes(textHashIndex_)) * zahlDes(textHashEntrys_) * kHashEintrag;
  if (const auto text = Groessen::SpeicherGroesse(bytes)) textHashGroesse_->setText(*text);
}

void Optionen::gegenfeldGroesseZeigen() {
  // Example: 4 systems give 32768 bytes.
  const double bytes = zahlDes(textGegenfeldHashSys_) * kGegenfeldSystem;
  if (const auto text = Groessen::SpeicherGroesse(bytes)) textGegenfeldHashPlatz_->setText(*text);
}

bool Optionen::eventFilter(QObject* objekt, QEvent* ereignis) {
  // The base eventFilter's result is returned after the correction, so the focus-out still reaches
  // the field.
  if (ereignis->type() == QEvent::FocusOut) {
    if (auto* feld = qobject_cast<QLineEdit*>(objekt)) Text_LostFocus(feld);
  }
  return QWidget::eventFilter(objekt, ereignis);
}

void Optionen::ButtonAbbrechen_Click() {
  // Hiding first lets the main window resize without this dialog in view. close() then runs
  // closeEvent and, through WA_DeleteOnClose, deletes the dialog.
  hide();
  if (Oberflaeche* o = Oberflaeche::instanz()) o->ResizeExtern();
  close();
}

void Optionen::closeEvent(QCloseEvent* ereignis) {
  // Both Cancel and the window's own close button come through here, so Form_Unload runs on each
  // way of closing.
  Form_Unload();
  ereignis->accept();
}

void Optionen::Form_Unload() {
  // entladen_ makes the unloading run once, even if closing is requested again.
  if (entladen_) return;
  entladen_ = true;
  // The main surface is shown again when the dialog goes away.
  if (Oberflaeche* o = Oberflaeche::instanz()) o->show();
}

}  // namespace galdrik
