// The special search-mask window: its controls in the places of the design,
// the load over the exchange record, the mask shown in the controls and
// read back, the offset-grid editing, the chains of the solution-move
// controls and the three buttons.
#include "tbwindows/tbanaspez.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "captions/tbanaspez_beschriftung.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/twips.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/panels/platz.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using platz::S;

namespace {

// The values of the record the window reads or writes beyond the grids.
constexpr int kPartner = TBMaske::ZugDetail;  // + slot
// The condition chosen by the five condition buttons, 0 to 4; the index of a button in
// kBedingungen is the value written here.
constexpr int kBedingung = TBMaske::Spezial1;
// The kind of the determined solution move, which ScanSpez writes only under condition kBestimmt:
// 1 for the coordinates box, 2 for the promotion box, 4 and 5 for the two king boxes, 3 when none
// of the four is checked; 0 under any other condition.
constexpr int kArt = TBMaske::Spezial2;
// Record places of the moving piece's type (list index + 1), the four move-flag boxes as bits 0 to
// 3, and the four promotion-piece boxes as bits 4 to 7.
constexpr int kFigurtyp = 1755, kZugFlags = 1756, kUmwandlung = 1757;
constexpr int kBestimmt = 4;  // the condition with a determined solution move

// A grid is 15 by 15 cells; cell c lies in row c / 15 and column c % 15, so 112 is row 7, column
// 7.
constexpr int kSeite = 15;   // cells per row and per column of a grid
constexpr int kMitte = 112;  // row 7, column 7: the partner's own square
// Twips per grid cell: 15 cells take 5625 of the container's 5775.
constexpr double kZelle = 375;
// Each slot tab is 400 twips high, so a strip of n visible tabs is n * 400 + 15 twips high; three
// slots give 1215.
constexpr double kTabHoehe = 400, kTabBreite = 2535;
constexpr double kStreifenRest = 15;  // below the last tab of the strip
// The design's outer heights include the title bar and the borders; the
// client area is this much less.
constexpr double kRahmenHoehe = 390;

// The colour of the crosses on marked cells and of the frame around the mark type in force.
constexpr uint32_t kBlau = farbe::Rgb(0, 0, 255);

// The one open window; the QPointer becomes null by itself once that window is deleted, and the
// destructor and Form_Unload also clear it.
QPointer<TBAnaSpez>& fenster() {
  static QPointer<TBAnaSpez> f;
  return f;
}

// Row 0 is drawn at the bottom of the grid (see aufbauen), so rows count upwards as on a board.
int zeile(int c) { return c / kSeite; }
int spalte(int c) { return c % kSeite; }

// clang-format off
const platz::Platz kPlaetze[] = {
    {"TBAnaSpezFrameRelat", nullptr, S::Gruppe, 120, 0, 8775, 6255},
    {"TBAnaSpezLabelRelat1", "TBAnaSpezFrameRelat", S::Etikett, 120, 3060, 2535, 255},
    {"TBAnaSpezComboRelat1", "TBAnaSpezFrameRelat", S::Auswahl, 120, 3360, 2535, 315},
    {"SpezMarkTyp", "TBAnaSpezFrameRelat", S::Bild, 120, 3900, 495, 495, true, 4, 0, 600, 0},
    {"SpezMarkTyp", "TBAnaSpezFrameRelat", S::Bild, 120, 4500, 495, 495, true, 3, 4, 600, 0},
    {"FeldContainer", "TBAnaSpezFrameRelat", S::Rahmen, 2880, 360, 5775, 5775},
    {"TBAnaSpezFrameWeiter", nullptr, S::Gruppe, 9120, 0, 2175, 4215},
    {"TBAnaSpezCheckDiagonalSymmetrie", "TBAnaSpezFrameWeiter", S::Haken, 60, 3780, 2100, 300},
    {"TBAnaSpezButtonZurücksetzen", nullptr, S::Knopf, 9120, 4320, 2175, 495},
    {"TBAnaSpezButtonAbbrechen", nullptr, S::Knopf, 9120, 4920, 2175, 495},
    {"TBAnaSpezButtonOk", nullptr, S::Knopf, 9120, 5640, 2175, 495},
    {"TBAnaSpezFrameZugDet", nullptr, S::Gruppe, 120, 6360, 11175, 2295},
    {"TBAnaSpezCheckBestimmtKoordinaten", "TBAnaSpezFrameZugDet", S::Haken, 120, 300, 5160, 300},
    {"TBAnaSpezComboZugDet2", "TBAnaSpezFrameZugDet", S::Auswahl, 360, 660, 1440, 315},
    {"TBAnaSpezLabelZugDet1", "TBAnaSpezFrameZugDet", S::Etikett, 1860, 690, 1200, 255},
    {"TBAnaSpezTextZugDet1", "TBAnaSpezFrameZugDet", S::Zeile, 3120, 660, 600, 315},
    {"TBAnaSpezLabelZugDet2", "TBAnaSpezFrameZugDet", S::Etikett, 3840, 690, 660, 255},
    {"TBAnaSpezTextZugDet2", "TBAnaSpezFrameZugDet", S::Zeile, 4560, 660, 600, 315},
    {"TBAnaSpezCheckBestimmtUmwandlung", "TBAnaSpezFrameZugDet", S::Haken, 120, 1140, 5160, 300},
    {"TBAnaSpezCheckUmwandlungDame", "TBAnaSpezFrameZugDet", S::Haken, 360, 1500, 1200, 300},
    {"TBAnaSpezCheckUmwandlungTurm", "TBAnaSpezFrameZugDet", S::Haken, 1560, 1500, 1200, 300},
    {"TBAnaSpezCheckUmwandlungLäufer", "TBAnaSpezFrameZugDet", S::Haken, 2760, 1500, 1200, 300},
    {"TBAnaSpezCheckUmwandlungSpringer", "TBAnaSpezFrameZugDet", S::Haken, 3960, 1500, 1200, 300},
    {"TBAnaSpezCheckKonigWegbewegt", "TBAnaSpezFrameZugDet", S::Haken, 5640, 300, 5400, 300},
    {"TBAnaSpezCheckKonigAusQuadrat", "TBAnaSpezFrameZugDet", S::Haken, 5640, 600, 5400, 300},
    {"TBAnaSpezCheckZugKeinSchlag", "TBAnaSpezFrameZugDet", S::Haken, 5640, 1020, 5400, 300},
    {"TBAnaSpezCheckZugKeinSchach", "TBAnaSpezFrameZugDet", S::Haken, 5640, 1320, 5400, 300},
    {"TBAnaSpezCheckZugSchlagSchlecht", "TBAnaSpezFrameZugDet", S::Haken, 5640, 1620, 5400, 300},
    {"TBAnaSpezCheckZugEinzigLegal", "TBAnaSpezFrameZugDet", S::Haken, 5640, 1920, 5400, 300},
};

// The condition buttons by condition 0..4, and their places in the frame:
// their captions wrap over the lines each is given.
struct Bedingungsknopf {
  // The button's object name, which also carries its caption through Beschriften.
  const char* name;
  // Top and height in twips inside the frame TBAnaSpezFrameWeiter; the heights differ so each
  // caption has room for its wrapped lines.
  double oben, hoehe;
};
// Ordered by condition value: button i checked means tMaske[kBedingung] == i.
const Bedingungsknopf kBedingungen[5] = {
    {"TBAnaSpezRadioWKeine", 300, 300},
    {"TBAnaSpezRadioWSchach", 660, 510},
    {"TBAnaSpezRadioWPatt", 1230, 510},
    {"TBAnaSpezRadioWEinzig", 1800, 750},
    {"TBAnaSpezRadioWBestimmt", 2610, 990},
};
// clang-format on

// An option button whose caption wraps within its width, the button at
// the first line.
class Bedingungsoption : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  // The indicator is centred on the first text line rather than on the whole, possibly taller,
  // button; the text is wrapped to the right of it, starting 5 pixels past its right edge.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect knopf = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const int zeilenHoehe = fontMetrics().height();
    QStyleOptionButton kreis = option;
    kreis.rect =
        QRect(knopf.left(), (zeilenHoehe - knopf.height()) / 2, knopf.width(), knopf.height());
    p.drawPrimitive(QStyle::PE_IndicatorRadioButton, kreis);
    const QRect text = rect().adjusted(knopf.right() + 5, 0, 0, 0);
    style()->drawItemText(&p, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, palette(),
                          isEnabled(), this->text(), QPalette::WindowText);
    if (hasFocus()) {
      // The focus frame follows the wrapped text's own bounding rectangle, not the whole button.
      QStyleOptionFocusRect fokus;
      fokus.initFrom(this);
      fokus.rect = style()->itemTextRect(fontMetrics(), text,
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                         isEnabled(), this->text());
      p.drawPrimitive(QStyle::PE_FrameFocusRect, fokus);
    }
  }
  // The whole button, wrapped lines included, takes the click, not only the indicator and the
  // first line.
  bool hitButton(const QPoint& punkt) const override { return rect().contains(punkt); }
};

// The slots' tab strip: tabs stacked down the strip, each as wide as the
// strip, their captions written across it.
class Slotleiste : public QTabBar {
 public:
  // The west shape stacks the tabs down the strip; without scroll buttons every visible tab is
  // laid out, since the strip is given the height of all of them.
  explicit Slotleiste(QWidget* eltern) : QTabBar(eltern) {
    setShape(QTabBar::RoundedWest);
    setUsesScrollButtons(false);
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
  }

 protected:
  // Each tab's height is the difference of two rounded pixel positions, so tabs 0 to i end exactly
  // at zuPixel((i + 1) * 400) and rounding never adds up along the strip.
  QSize tabSizeHint(int index) const override {
    return {twips::zuPixel(kTabBreite),
            twips::zuPixel((index + 1) * kTabHoehe) - twips::zuPixel(index * kTabHoehe)};
  }
  // Hidden tabs, those of slots past the first empty one, are not drawn at all.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    for (int i = 0; i < count(); ++i) {
      if (!isTabVisible(i)) continue;
      QStyleOptionTab tab;
      initStyleOption(&tab, i);
      p.drawControl(QStyle::CE_TabBarTabShape, tab);
      // The strip elides for text running down a tab; it runs across.
      tab.shape = QTabBar::RoundedNorth;
      // The label is drawn with the north shape so that it runs horizontally, inset a few pixels
      // from the tab's edges.
      tab.rect.adjust(4, 0, -2, 0);
      tab.text = fontMetrics().elidedText(tabText(i), Qt::ElideRight, tab.rect.width() - 8);
      p.drawControl(QStyle::CE_TabBarTabLabel, tab);
    }
  }
};

}  // namespace

// ------------------------------------------------------------------- opening

TBAnaSpez* TBAnaSpez::Oeffnen() {
  // An open window is closed, which runs its Form_Unload, and destroyed at once, so the new one
  // loads the exchange record afresh; unlike the save window, this one shows itself.
  if (TBAnaSpez* alt = fenster()) {
    alt->close();
    delete alt;
  }
  auto* w = new TBAnaSpez(Oberflaeche::instanz());
  fenster() = w;
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

TBAnaSpez* TBAnaSpez::instanz() { return fenster(); }

// The order matters: the controls must exist before Beschriften captions them, and verbinden comes
// before Form_Load so that the values Form_Load and ShowSpez set raise their handlers.
TBAnaSpez::TBAnaSpez(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("TBAnaSpez"));
  setAttribute(Qt::WA_DeleteOnClose);
  aufbauen();
  // The German texts are the window's own, which it keeps under a language
  // code with no column.
  Beschriften(*this, Sprache::TabelleTBAnaSpez(), QStringLiteral("Dt"));
  verbinden();
  Form_Load();
}

// Clears the pointer only when it still names this window, not a newer one made by Oeffnen.
TBAnaSpez::~TBAnaSpez() {
  if (fenster() == this) fenster() = nullptr;
}

void TBAnaSpez::aufbauen() {
  // platz::aufbauen makes the controls of kPlaetze and records the group boxes and the container
  // by name in panels.
  QHash<QString, QWidget*> panels;
  platz::aufbauen(this, kPlaetze, panels);
  // Looks a control up by its object name into the typed member; a name not made from the table
  // leaves the member null.
  const auto teil = [this]<typename T>(T*& ziel, const char* name) {
    ziel = findChild<T*>(QString::fromUtf8(name));
  };

  QWidget* relat = panels.value(QStringLiteral("TBAnaSpezFrameRelat"));
  // The strip is first as high as all slots; Form_Load shrinks it to the filled ones.
  tabFigList_ = new Slotleiste(relat);
  tabFigList_->setObjectName(QStringLiteral("TBAnaSpezTabFigList"));
  tabFigList_->setProperty(kIndexbasis, 1);
  platz::setzen(tabFigList_, 120, 360, kTabBreite, kTBSlots * kTabHoehe + kStreifenRest);
  // Empty captions for now: Form_Load writes each filled slot's number and piece.
  for (int i = 0; i < kTBSlots; ++i) tabFigList_->addTab(QString());

  QWidget* feld = panels.value(QStringLiteral("FeldContainer"));
  // Cell c sits at x = column * 375 and y = (14 - row) * 375; its colour is red for the centre,
  // grey where row + column is even and white otherwise, so cell 0 is grey, cell 1 white and cell
  // 112 red.
  for (int c = 0; c < TBMaske::GitterZellen; ++c) {
    auto* zelle = new PictureBox(feld);
    zelle->setObjectName(QStringLiteral("RelFig(%1)").arg(c));
    platz::setzen(zelle, spalte(c) * kZelle, (kSeite - 1 - zeile(c)) * kZelle, kZelle, kZelle);
    const bool grau = (zeile(c) + spalte(c)) % 2 == 0;
    zelle->setBackColor(c == kMitte ? farbe::Rgb(255, 0, 0)
                        : grau      ? farbe::Rgb(128, 128, 128)
                                    : farbe::Rgb(255, 255, 255));
    relFig_[static_cast<size_t>(c)] = zelle;
  }
  // The seven mark-type boxes are found by the names SpezMarkTyp(0) to SpezMarkTyp(6).
  for (int i = 0; i < 7; ++i) {
    auto* knopf = findChild<PictureBox*>(QStringLiteral("SpezMarkTyp(%1)").arg(i));
    knopf->setBackColor(farbe::kSystemButtonFace);
    spezMarkTyp_[static_cast<size_t>(i)] = knopf;
  }

  frameWeiter_ = qobject_cast<QGroupBox*>(panels.value(QStringLiteral("TBAnaSpezFrameWeiter")));
  // The five condition buttons are made here rather than from the table, as the wrapping kind
  // Bedingungsoption.
  for (int i = 0; i < 5; ++i) {
    auto* option = new Bedingungsoption(frameWeiter_);
    option->setObjectName(QString::fromUtf8(kBedingungen[i].name));
    platz::setzen(option, 60, kBedingungen[i].oben, 2070, kBedingungen[i].hoehe);
    radioW_[static_cast<size_t>(i)] = option;
  }
  frameZugDet_ = qobject_cast<QGroupBox*>(panels.value(QStringLiteral("TBAnaSpezFrameZugDet")));

  teil(comboRelat1_, "TBAnaSpezComboRelat1");
  teil(checkSymmetrie_, "TBAnaSpezCheckDiagonalSymmetrie");
  teil(checkKoordinaten_, "TBAnaSpezCheckBestimmtKoordinaten");
  teil(checkUmwandlung_, "TBAnaSpezCheckBestimmtUmwandlung");
  teil(checkKonigWeg_, "TBAnaSpezCheckKonigWegbewegt");
  teil(checkKonigQuadrat_, "TBAnaSpezCheckKonigAusQuadrat");
  teil(comboZugDet2_, "TBAnaSpezComboZugDet2");
  teil(textZugDet1_, "TBAnaSpezTextZugDet1");
  teil(textZugDet2_, "TBAnaSpezTextZugDet2");
  teil(checkUmwandlungIn_[0], "TBAnaSpezCheckUmwandlungSpringer");
  teil(checkUmwandlungIn_[1], "TBAnaSpezCheckUmwandlungLäufer");
  teil(checkUmwandlungIn_[2], "TBAnaSpezCheckUmwandlungTurm");
  teil(checkUmwandlungIn_[3], "TBAnaSpezCheckUmwandlungDame");
  teil(checkZugFlag_[0], "TBAnaSpezCheckZugKeinSchlag");
  teil(checkZugFlag_[1], "TBAnaSpezCheckZugKeinSchach");
  teil(checkZugFlag_[2], "TBAnaSpezCheckZugSchlagSchlecht");
  teil(checkZugFlag_[3], "TBAnaSpezCheckZugEinzigLegal");
  teil(buttonOk_, "TBAnaSpezButtonOk");
  teil(buttonAbbrechen_, "TBAnaSpezButtonAbbrechen");
  teil(buttonZuruecksetzen_, "TBAnaSpezButtonZurücksetzen");
  // None of the three buttons turns into the default button when it gets the focus.
  for (QPushButton* knopf : {buttonOk_, buttonAbbrechen_, buttonZuruecksetzen_})
    knopf->setAutoDefault(false);
  findChild<QLabel*>(QStringLiteral("TBAnaSpezLabelZugDet1"))
      ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The filter makes a mouse press in either square box choose the coordinates kind
  // (TBAnaSpezTextZugDet_Click).
  for (QLineEdit* text : {textZugDet1_, textZugDet2_}) {
    text->setAlignment(Qt::AlignCenter);
    text->installEventFilter(this);
  }
  // Only the width is fixed here; the height follows the condition through hoeheSetzen.
  setFixedWidth(twips::zuPixel(11415));
}

// A value changed by the code raises the same handler as the user's
// click, as the window relies on.
void TBAnaSpez::verbinden() {
  connect(tabFigList_, &QTabBar::currentChanged, this, &TBAnaSpez::TBAnaSpezTabFigList_Click);
  connect(comboRelat1_, &QComboBox::currentIndexChanged, this,
          &TBAnaSpez::TBAnaSpezComboRelat1_Click);
  // Each grid cell hands its own index to RelFig_Click.
  for (int c = 0; c < TBMaske::GitterZellen; ++c)
    connect(relFig_[static_cast<size_t>(c)], &PictureBox::mouseDown, this,
            [this, c] { RelFig_Click(static_cast<int16_t>(c)); });
  for (int i = 0; i < 7; ++i)
    connect(spezMarkTyp_[static_cast<size_t>(i)], &PictureBox::mouseDown, this,
            [this, i] { SpezMarkTyp_Click(static_cast<int16_t>(i)); });
  for (int i = 0; i < 5; ++i)
    connect(radioW_[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool an) {
      if (an) TBAnaSpezRadioW_Click(i);
    });
  // stateChanged fires for changes made by code as well, which is what the kind chain of artKlick,
  // ShowSpez and the promotion boxes rests on.
  connect(checkKoordinaten_, &QCheckBox::stateChanged, this,
          &TBAnaSpez::TBAnaSpezCheckBestimmtKoordinaten_Click);
  connect(checkUmwandlung_, &QCheckBox::stateChanged, this,
          &TBAnaSpez::TBAnaSpezCheckBestimmtUmwandlung_Click);
  connect(checkKonigWeg_, &QCheckBox::stateChanged, this,
          &TBAnaSpez::TBAnaSpezCheckKonigWegbewegt_Click);
  connect(checkKonigQuadrat_, &QCheckBox::stateChanged, this,
          &TBAnaSpez::TBAnaSpezCheckKonigAusQuadrat_Click);
  // Any change of a promotion piece box, on or off, makes promotion the kind.
  for (QCheckBox* box : checkUmwandlungIn_)
    connect(box, &QCheckBox::stateChanged, this, &TBAnaSpez::TBAnaSpezCheckUmwandlung_Click);
  // Choosing a piece type makes coordinates the kind.
  connect(comboZugDet2_, &QComboBox::currentIndexChanged, this,
          &TBAnaSpez::TBAnaSpezComboZugDet2_Click);
  connect(buttonOk_, &QPushButton::clicked, this, &TBAnaSpez::TBAnaSpezButtonOk_Click);
  connect(buttonAbbrechen_, &QPushButton::clicked, this,
          &TBAnaSpez::TBAnaSpezButtonAbbrechen_Click);
  connect(buttonZuruecksetzen_, &QPushButton::clicked, this,
          &TBAnaSpez::TBAnaSpezButtonZuruecksetzen_Click);
}

// ------------------------------------------------------------- life cycle

void TBAnaSpez::Form_Load() {
  Sprache::BeschriftungTBAnaSpez();
  // No artKlick is under way when the window starts.
  bInKlick = false;
  tMaske = TBAnaSuchmaskeAustausch;
  // Single-cell marking, and the first slot.
  iMarkTyp = 1;
  iAktuelleFigur = 1;

  // One tab and one partner entry per slot up to the first empty one.
  {
    // With the signals blocked, clearing and filling the list and setting the tab do not raise
    // TBAnaSpezComboRelat1_Click, which would write a partner into slot 1 of the mask.
    const QSignalBlocker liste(comboRelat1_), leiste(tabFigList_);
    comboRelat1_->clear();
    // Entry 0 is the "no partner" entry: an entry's index minus 1 is the partner value, so entry 0
    // stands for -1 and entry k for slot k.
    comboRelat1_->addItem(Sprache::FigurName[6]);
    int belegt = 0;
    while (belegt < kTBSlots) {
      const int32_t code = tMaske[static_cast<size_t>(TBMaske::Figur + belegt)];
      // A zero code or one outside -6..6 ends the filled slots; later slots stay hidden even if
      // they hold a piece.
      if (code == 0 || code < -6 || code > 6) break;
      // The piece name is looked up at code + 6, so -6 gives FigurName[0] and 6 gives
      // FigurName[12]; the entry reads, for instance, "3  " followed by the name.
      const QString text = QString::number(belegt + 1) + QStringLiteral("  ") +
                           Sprache::FigurName[static_cast<size_t>(code + 6)];
      comboRelat1_->addItem(text);
      tabFigList_->setTabText(belegt, text);
      ++belegt;
    }
    // With no filled slot every tab is hidden and the current slot stays 1.
    for (int i = 0; i < kTBSlots; ++i) tabFigList_->setTabVisible(i, i < belegt);
    platz::setzeHoehe(tabFigList_, belegt * kTabHoehe + kStreifenRest);
    tabFigList_->setCurrentIndex(0);
  }

  // The metric option 0 is taken for DTM; only then is the condition frame enabled here.
  const bool dtm = EngineGlobal::einstellungen.OptEGTBMetrikStd == 0;
  if (dtm) frameWeiter_->setEnabled(true);
  // A condition no button stands for keeps the short window.
  hoeheSetzen(kHoeheKurz);
  ShowSpez();
  markTypZeichnen();
  // Position conditions need the distances of the standard metric.
  if (!dtm) {
    // Under another metric the condition is forced to 0; checking the button raises
    // TBAnaSpezRadioW_Click(0), which writes it into the mask and keeps the short height. The
    // frame is then disabled so it cannot change.
    if (!radioW_[0]->isChecked()) radioW_[0]->setChecked(true);
    frameWeiter_->setEnabled(false);
  }
}

void TBAnaSpez::closeEvent(QCloseEvent* ereignis) {
  Form_Unload();
  ereignis->accept();
}

void TBAnaSpez::Form_Unload() {
  // Runs once even when a close arrives twice.
  if (entladen_) return;
  entladen_ = true;
  if (fenster() == this) fenster() = nullptr;
  Oberflaeche* o = Oberflaeche::instanz();
  // The main window is brought back only when it is not itself being unloaded.
  if (o && !o->wirdEntladen()) {
    o->show();
    o->raise();
    o->activateWindow();
  }
}

// Each change of height centres the window on the screen again.
void TBAnaSpez::hoeheSetzen(double twips) {
  // Keeps the outer height in twips; the client area gets that minus kRahmenHoehe.
  fensterHoehe_ = twips;
  setFixedHeight(twips::zuPixel(twips - kRahmenHoehe));
  if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
    const QRect flaeche = schirm->availableGeometry();
    // Before the first show the frame may not be known yet, so the larger of frame and client size
    // is centred; a 1920-pixel-wide area and an 800-pixel-wide window put the left edge 560 pixels
    // in.
    const QSize aussen = frameGeometry().size().expandedTo(size());
    move(flaeche.left() + (flaeche.width() - aussen.width()) / 2,
         flaeche.top() + (flaeche.height() - aussen.height()) / 2);
  }
}

// ------------------------------------------------------- showing and reading

void TBAnaSpez::ShowSpez() {
  slotZeigen();

  // The condition, the window's height with it.
  for (QRadioButton* option : radioW_) {
    // Auto-exclusive buttons cannot all be unchecked, so exclusivity is lifted while every button
    // is cleared; a condition outside 0..4 then leaves none checked and the height and frame as
    // they were.
    option->setAutoExclusive(false);
    option->setChecked(false);
  }
  const int32_t bedingung = tMaske[kBedingung];
  if (bedingung >= 0 && bedingung <= 4) {
    frameZugDet_->setEnabled(bedingung == kBestimmt);
    hoeheSetzen(bedingung == kBestimmt ? kHoeheLang : kHoeheKurz);
    // Checking the button raises TBAnaSpezRadioW_Click, which writes the same condition back and
    // sets the frame and the height again.
    radioW_[static_cast<size_t>(bedingung)]->setChecked(true);
  }
  for (QRadioButton* option : radioW_) option->setAutoExclusive(true);

  checkSymmetrie_->setChecked(tMaske[TBMaske::Symmetrie] == 1);
  const int32_t typ = tMaske[kFigurtyp];
  // A type of 0 gives index -1 and clears the list; a negative type shows as its positive one, so
  // -3 selects index 2. The index change raises TBAnaSpezComboZugDet2_Click, which checks the
  // coordinates box.
  if (typ >= -6 && typ <= 6) comboZugDet2_->setCurrentIndex(std::abs(typ) - 1);
  for (auto [text, wert] : {std::pair{textZugDet1_, tMaske[TBMaske::VonFeld]},
                            std::pair{textZugDet2_, tMaske[TBMaske::NachFeld]}})
    text->setText(wert >= 0 && wert < 64 ? EngineGlobal::FeldName(wert) : QStringLiteral("?"));
  for (int i = 0; i < 4; ++i)
    checkUmwandlungIn_[static_cast<size_t>(i)]->setChecked((tMaske[kUmwandlung] >> (4 + i)) & 1);
  for (int i = 0; i < 4; ++i)
    checkZugFlag_[static_cast<size_t>(i)]->setChecked((tMaske[kZugFlags] >> i) & 1);

  // The kind: the other three boxes cleared before the one is checked.
  const std::array<std::pair<int32_t, QCheckBox*>, 4> arten = {std::pair{1, checkKoordinaten_},
                                                               {2, checkUmwandlung_},
                                                               {4, checkKonigWeg_},
                                                               {5, checkKonigQuadrat_}};
  QCheckBox* gewaehlt = nullptr;
  for (const auto& [art, box] : arten)
    if (tMaske[kArt] == art) gewaehlt = box;
  for (const auto& [art, box] : arten)
    if (box != gewaehlt) box->setChecked(false);
  if (gewaehlt) gewaehlt->setChecked(true);
}

// The slot's own part of the mask: its grid and its partner. A partner
// value no entry stands for leaves the list and the value as they are.
void TBAnaSpez::slotZeigen() {
  // The slot's grid starts at Gitter + (slot - 1) * GitterZellen, so slot 2 begins one grid past
  // Gitter. The copy goes into Arbeitsgitter, which the clicks edit and gitterUebernehmen writes
  // back.
  const size_t gitter = TBMaske::Gitter + (iAktuelleFigur - 1) * TBMaske::GitterZellen;
  std::copy_n(tMaske.begin() + static_cast<std::ptrdiff_t>(gitter), TBMaske::GitterZellen,
              Arbeitsgitter.begin());
  gitterZeichnen();
  // A stored partner of -1 selects entry 0; partner k - 1 selects entry k.
  const int32_t eintrag = tMaske[static_cast<size_t>(kPartner + iAktuelleFigur - 1)] + 1;
  if (eintrag >= 0 && eintrag < comboRelat1_->count()) {
    // The list is set with its signal blocked and the handler called directly, so it runs exactly
    // once even when the index does not change; it writes back the same value and redraws the
    // centre's number.
    const QSignalBlocker still(comboRelat1_);
    comboRelat1_->setCurrentIndex(eintrag);
    TBAnaSpezComboRelat1_Click();
  }
}

bool TBAnaSpez::ScanSpez() {
  // The squares first: a text that is no square changes nothing.
  std::array<int32_t, 2> felder{};
  // Both square texts are checked before anything is written, so a refused text leaves the mask
  // unchanged and the focus on that box.
  for (size_t i = 0; i < 2; ++i) {
    QLineEdit* text = i == 0 ? textZugDet1_ : textZugDet2_;
    felder[i] = FeldAusText(text->text());
    if (felder[i] < 0) {
      ui().messageBox(Sprache::MsgKeinFeld.arg(text->text().trimmed()), MsgStil::Exclamation,
                      Sprache::ProgTitel);
      text->setFocus();
      text->selectAll();
      return false;
    }
  }
  tMaske[TBMaske::Symmetrie] = checkSymmetrie_->isChecked() ? 1 : 0;
  // The type is written as the list index + 1 and so is never negative; with no entry chosen it is
  // 0.
  tMaske[kFigurtyp] = comboZugDet2_->currentIndex() + 1;
  tMaske[TBMaske::VonFeld] = felder[0];
  tMaske[TBMaske::NachFeld] = felder[1];
  int32_t art = 0;
  if (tMaske[kBedingung] == kBestimmt) {
    // If several kind boxes were checked, the coordinates box wins, then promotion, then the two
    // king boxes.
    art = checkKoordinaten_->isChecked()    ? 1
          : checkUmwandlung_->isChecked()   ? 2
          : checkKonigWeg_->isChecked()     ? 4
          : checkKonigQuadrat_->isChecked() ? 5
                                            : 3;
  }
  tMaske[kArt] = art;
  int32_t umwandlung = 0, flags = 0;
  for (int i = 0; i < 4; ++i) {
    // Box i sets bit 4 + i (16 << i): boxes 0 and 3 give 16 + 128 = 144. The move flags take bits
    // 0 to 3 the same way.
    umwandlung |= checkUmwandlungIn_[static_cast<size_t>(i)]->isChecked() ? 16 << i : 0;
    flags |= checkZugFlag_[static_cast<size_t>(i)]->isChecked() ? 1 << i : 0;
  }
  tMaske[kUmwandlung] = umwandlung;
  tMaske[kZugFlags] = flags;
  // The grids and the partners are not read here: every edit has already written them into tMaske,
  // and the condition is written by its button.
  return true;
}

int32_t TBAnaSpez::FeldAusText(const QString& text) {
  // Case and surrounding blanks are ignored, so " E4" reads as e4; "?" stands for any square (64),
  // and any other text gives -1.
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("?")) return 64;
  if (t.size() != 2 || t[0] < QLatin1Char('a') || t[0] > QLatin1Char('h') ||
      t[1] < QLatin1Char('1') || t[1] > QLatin1Char('8'))
    return -1;
  return EngineGlobal::FeldIndex(t);
}

// ------------------------------------------------------------ the grid

void TBAnaSpez::zelleZeichnen(int c) {
  PictureBox& zelle = *relFig_[static_cast<size_t>(c)];
  // A cell holding 1 shows a blue cross over both diagonals; any other value (-1) leaves it empty.
  zelle.cls();
  zelle.setDrawWidth(2);
  if (Arbeitsgitter[static_cast<size_t>(c)] == 1) {
    const double b = zelle.scaleWidth(), h = zelle.scaleHeight();
    zelle.line(0, 0, b, h, kBlau);
    zelle.line(0, h, b, 0, kBlau);
  }
  // The partner's number stays on its square whatever is redrawn.
  if (c == kMitte && comboRelat1_->currentIndex() >= 1) {
    zelle.setFontName(QStringLiteral("Tahoma"));
    zelle.setFontSize(14);
    zelle.setFontBold(true);
    zelle.drawText(QStringLiteral(" ") + QString::number(comboRelat1_->currentIndex()),
                   zelle.rect(), TextFormat::Left | TextFormat::NoClip);
  }
  zelle.refresh();
}

void TBAnaSpez::gitterZeichnen() {
  for (int c = 0; c < TBMaske::GitterZellen; ++c) zelleZeichnen(c);
}

void TBAnaSpez::gitterUebernehmen() {
  // Written back after every edit, so switching slots needs no save and Ok finds every grid in the
  // mask.
  const size_t gitter = TBMaske::Gitter + (iAktuelleFigur - 1) * TBMaske::GitterZellen;
  std::copy(Arbeitsgitter.begin(), Arbeitsgitter.end(),
            tMaske.begin() + static_cast<std::ptrdiff_t>(gitter));
}

void TBAnaSpez::gruppeUmschalten(const std::array<bool, TBMaske::GitterZellen>& gruppe) {
  // The group is switched off (-1) only when every cell of it but the centre is 1; otherwise every
  // cell of it is set to 1. A row with one cell at -1 thus turns fully on, and a second click
  // turns it off. The centre is -1 afterwards in either case.
  bool alleAn = true;
  for (int c = 0; c < TBMaske::GitterZellen; ++c)
    if (gruppe[static_cast<size_t>(c)] && c != kMitte)
      alleAn = alleAn && Arbeitsgitter[static_cast<size_t>(c)] == 1;
  for (int c = 0; c < TBMaske::GitterZellen; ++c)
    if (gruppe[static_cast<size_t>(c)]) Arbeitsgitter[static_cast<size_t>(c)] = alleAn ? -1 : 1;
  Arbeitsgitter[kMitte] = -1;
  gitterZeichnen();
}

// Each mark type's icon on a small grid of five: the cells it marks filled;
// the mark type in force framed in blue.
void TBAnaSpez::markTypZeichnen() {
  constexpr int kN = 5;
  constexpr uint32_t kHell = farbe::Rgb(245, 245, 245), kDunkel = farbe::Rgb(190, 190, 190),
                     kMarke = farbe::Rgb(0, 0, 0);
  // Icon cells by mark type: 0 all, 1 the centre, 2 the middle row, 3 the middle column, 4 the
  // rising diagonal, 5 the falling one, 6 a block of rows 1 and 2 by columns 1 to 3. Rows count
  // upwards from the bottom, as in the grid.
  const auto markiert = [](int typ, int r, int s) {
    switch (typ) {
      case 0:
        return true;
      case 1:
        return r == 2 && s == 2;
      case 2:
        return r == 2;
      case 3:
        return s == 2;
      case 4:
        return r == s;
      case 5:
        return r + s == kN - 1;
      default:
        return r >= 1 && r <= 2 && s >= 1 && s <= 3;
    }
  };
  for (int typ = 0; typ < 7; ++typ) {
    PictureBox& b = *spezMarkTyp_[static_cast<size_t>(typ)];
    b.cls();
    // The icon keeps a margin of 75 units on each side and splits the rest into five cells.
    const double rand = 75, zelle = (b.scaleWidth() - 2 * rand) / kN;
    for (int r = 0; r < kN; ++r) {
      for (int s = 0; s < kN; ++s) {
        const double x = rand + s * zelle, y = rand + (kN - 1 - r) * zelle;
        const uint32_t grund = (r + s) % 2 == 0 ? kDunkel : kHell;
        b.box(x, y, x + zelle, y + zelle, markiert(typ, r, s) ? kMarke : grund, true);
      }
    }
    // Only the type in force is framed; since a click on type 0 sets type 1 again, the icon of
    // type 0 is never framed once a click has set the type.
    if (typ == iMarkTyp) {
      b.setDrawWidth(5);
      b.setFillStyle(FillStyle::Transparent);
      b.box(0, 0, b.scaleWidth() - 1, b.scaleHeight() - 1, kBlau, false);
      b.setDrawWidth(1);
    }
    b.refresh();
  }
}

void TBAnaSpez::SpezMarkTyp_Click(int16_t Index) {
  // An index outside 0 to 6 only beeps.
  if (Index < 0 || Index > 6) {
    ui().beep();
    return;
  }
  // Type 0 is an action, not a mode: it switches the whole grid as one group by the rule of
  // gruppeUmschalten and returns to single-cell marking.
  if (Index == 0) {
    std::array<bool, TBMaske::GitterZellen> alle;
    alle.fill(true);
    gruppeUmschalten(alle);
    iMarkTyp = 1;
  } else {
    iMarkTyp = Index;
    // A new mode starts a rectangle from its first corner again.
    bErsteEcke = true;
  }
  gitterUebernehmen();
  markTypZeichnen();
}

void TBAnaSpez::RelFig_Click(int16_t Index) {
  // A click is refused with a beep for a cell outside the grid or a mark type outside 1 to 6.
  if (Index < 0 || Index >= TBMaske::GitterZellen || iMarkTyp < 1 || iMarkTyp > 6) {
    ui().beep();
    return;
  }
  const int c = Index, r = zeile(c), s = spalte(c);
  std::array<bool, TBMaske::GitterZellen> gruppe{};
  const auto dazu = [&gruppe](int zr, int zs) {
    gruppe[static_cast<size_t>(zr * kSeite + zs)] = true;
  };
  switch (iMarkTyp) {
    case 1:
      // Negation turns 1 into -1 and back; the centre is held at -1 and only the two cells touched
      // are redrawn.
      Arbeitsgitter[static_cast<size_t>(c)] = -Arbeitsgitter[static_cast<size_t>(c)];
      Arbeitsgitter[kMitte] = -1;
      zelleZeichnen(c);
      zelleZeichnen(kMitte);
      gitterUebernehmen();
      return;
    case 2:
      for (int i = 0; i < kSeite; ++i) dazu(r, i);
      break;
    case 3:
      for (int i = 0; i < kSeite; ++i) dazu(i, s);
      break;
    case 4:
      // Upwards to the right from the lower-left end.
      for (int zr = s <= r ? r - s : 0, zs = s <= r ? 0 : s - r; zr < kSeite && zs < kSeite;
           ++zr, ++zs)
        dazu(zr, zs);
      break;
    case 5:
      // Downwards to the right from the upper-left end.
      for (int zr = s <= kSeite - 1 - r ? r + s : kSeite - 1,
               zs = s <= kSeite - 1 - r ? 0 : s - (kSeite - 1) + r;
           zs < kSeite && zr >= 0; --zr, ++zs)
        dazu(zr, zs);
      break;
    default:
      // The first click only records a corner and changes nothing.
      if (bErsteEcke) {
        iEcke1 = c;
        bErsteEcke = false;
        return;
      }
      iEcke2 = c;
      // Lower-left and upper-right corner, whichever two were clicked.
      if (iEcke1 > iEcke2) std::swap(iEcke1, iEcke2);
      if (spalte(iEcke1) > spalte(iEcke2)) {
        const int links = spalte(iEcke2), rechts = spalte(iEcke1);
        iEcke1 = zeile(iEcke1) * kSeite + links;
        iEcke2 = zeile(iEcke2) * kSeite + rechts;
      }
      for (int zr = zeile(iEcke1); zr <= zeile(iEcke2); ++zr)
        for (int zs = spalte(iEcke1); zs <= spalte(iEcke2); ++zs) dazu(zr, zs);
      bErsteEcke = true;
      break;
  }
  gruppeUmschalten(gruppe);
  gitterUebernehmen();
}

// ------------------------------------------------------- slot and partner

void TBAnaSpez::TBAnaSpezTabFigList_Click() {
  // With no tab current (index -1) or an index out of range, slot 1 is shown.
  iAktuelleFigur = tabFigList_->currentIndex() + 1;
  if (iAktuelleFigur < 1 || iAktuelleFigur > kTBSlots) iAktuelleFigur = 1;
  // The rest of the window belongs to no slot: what is edited there and not
  // yet taken by Ok stays as it is.
  slotZeigen();
}

void TBAnaSpez::TBAnaSpezComboRelat1_Click() {
  // Entry k stores k - 1: entry 0 stores -1 for no partner, entry 3 stores 2, so the stored value
  // counts slots from zero.
  tMaske[static_cast<size_t>(kPartner + iAktuelleFigur - 1)] = comboRelat1_->currentIndex() - 1;
  zelleZeichnen(kMitte);
}

// ------------------------------------------------------ the solution move

void TBAnaSpez::artKlick(QCheckBox* box) {
  // Set while artKlick changes the other boxes, so the stateChanged signals of those changes do
  // not run it again.
  if (bInKlick) return;
  const std::array<QCheckBox*, 4> arten = {checkKoordinaten_, checkUmwandlung_, checkKonigWeg_,
                                           checkKonigQuadrat_};
  const bool andereAn = std::any_of(arten.begin(), arten.end(),
                                    [box](QCheckBox* b) { return b != box && b->isChecked(); });
  // With no other kind box checked the change stands, so the last checked box can be cleared and
  // no kind is then chosen (kind 3 in ScanSpez).
  if (!andereAn) return;
  bInKlick = true;
  for (QCheckBox* b : arten)
    if (b != box) b->setChecked(false);
  box->setChecked(true);
  // The coordinates kind also clears the symmetry switch.
  if (box == checkKoordinaten_) checkSymmetrie_->setChecked(false);
  bInKlick = false;
}

void TBAnaSpez::TBAnaSpezCheckBestimmtKoordinaten_Click() { artKlick(checkKoordinaten_); }
void TBAnaSpez::TBAnaSpezCheckBestimmtUmwandlung_Click() { artKlick(checkUmwandlung_); }
void TBAnaSpez::TBAnaSpezCheckKonigWegbewegt_Click() { artKlick(checkKonigWeg_); }
void TBAnaSpez::TBAnaSpezCheckKonigAusQuadrat_Click() { artKlick(checkKonigQuadrat_); }

void TBAnaSpez::TBAnaSpezCheckUmwandlung_Click() {
  // Any change of a promotion piece box makes promotion the kind: coordinates off first, then
  // promotion on, whose own artKlick clears a checked king box.
  checkKoordinaten_->setChecked(false);
  checkUmwandlung_->setChecked(true);
}

void TBAnaSpez::TBAnaSpezComboZugDet2_Click() {
  checkUmwandlung_->setChecked(false);
  checkKoordinaten_->setChecked(true);
}

void TBAnaSpez::TBAnaSpezTextZugDet_Click() {
  // As artKlick does for the coordinates kind, a press in a square box also clears the symmetry
  // switch.
  checkUmwandlung_->setChecked(false);
  checkKoordinaten_->setChecked(true);
  checkSymmetrie_->setChecked(false);
}

bool TBAnaSpez::eventFilter(QObject* objekt, QEvent* ereignis) {
  if ((objekt == textZugDet1_ || objekt == textZugDet2_) &&
      ereignis->type() == QEvent::MouseButtonPress)
    TBAnaSpezTextZugDet_Click();
  // The press is not swallowed: the box still gets it and takes the focus.
  return QWidget::eventFilter(objekt, ereignis);
}

void TBAnaSpez::TBAnaSpezRadioW_Click(int32_t bedingung) {
  // The condition goes into the mask at once, not through ScanSpez; the solution-move frame and
  // the long height belong to condition 4 only.
  tMaske[kBedingung] = bedingung;
  frameZugDet_->setEnabled(bedingung == kBestimmt);
  hoeheSetzen(bedingung == kBestimmt ? kHoeheLang : kHoeheKurz);
}

// ------------------------------------------------------------- the buttons

void TBAnaSpez::TBAnaSpezButtonOk_Click() {
  // A refused square keeps the window open with the mask unchanged.
  if (!ScanSpez()) return;
  // The promotion kind with no piece box checked is refused and the window stays open.
  if (tMaske[kArt] == 2 && tMaske[kUmwandlung] == 0) {
    ui().messageBox(Sprache::MsgKeineUmwandlung, MsgStil::Exclamation, Sprache::ProgTitel);
    return;
  }
  // Only here does the edited mask reach the exchange record; the panel then picks it up through
  // VarMaskExt.
  TBAnaSuchmaskeAustausch = tMaske;
  if (Oberflaeche* o = Oberflaeche::instanz()) o->tbAnalyse().VarMaskExt();
  close();
}

// Closes without writing the mask to the exchange record.
void TBAnaSpez::TBAnaSpezButtonAbbrechen_Click() { close(); }

// As the main window's reset: every offset allowed, no partner, no
// condition, any squares; the symmetry switch stays.
void TBAnaSpez::TBAnaSpezButtonZuruecksetzen_Click() {
  for (int k = 0; k < kTBSlots; ++k) {
    // Every slot's grid is set to 1 with its centre at -1, and every partner to -1; this acts on
    // the mask, and reaches the exchange record only through Ok.
    const auto gitter = tMaske.begin() + TBMaske::Gitter + k * TBMaske::GitterZellen;
    std::fill_n(gitter, TBMaske::GitterZellen, 1);
    gitter[kMitte] = -1;
    tMaske[static_cast<size_t>(kPartner + k)] = -1;
  }
  tMaske[kBedingung] = tMaske[kArt] = tMaske[TBMaske::Spezial3] = 0;
  // Square 64 is shown as "?", any square.
  tMaske[TBMaske::VonFeld] = tMaske[TBMaske::NachFeld] = 64;
  tMaske[kFigurtyp] = tMaske[kZugFlags] = tMaske[kUmwandlung] = 0;
  // ShowSpez redraws only the current slot; condition 0 raises TBAnaSpezRadioW_Click(0), which
  // gives the short height, and type 0 clears the piece list.
  ShowSpez();
}

}  // namespace galdrik
