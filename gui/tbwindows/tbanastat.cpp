// The analysis statistics window: its controls, the overview and the
// mate-distance list, the mask editing and the keys. The piece-square
// picture and the exports are in tbanastat_bild.cpp.
#include "tbwindows/tbanastat.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "captions/tbanastat_beschriftung.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/tasten.h"
#include "shell/controls/twips.h"
#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/panels/tbanalysepanel.h"
#include "shell/sprache.h"
#include "shell/tbaustausch.h"
#include "tbwindows/fehlzugriffe.h"
#include "tbwindows/tbanadiagramm.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// The one statistics window lives in this function-local QPointer, which Qt sets back to null when
// that widget is destroyed. Oeffnen, instanz, the destructor and Form_Unload all read or reset it,
// so at most one window is reachable at a time.
QPointer<TBAnaStat>& fenster() {
  static QPointer<TBAnaStat> f;
  return f;
}

// The all-squares box: the user's click only checks or clears it; grey is
// the window's own sign that some square is clear.
class AlleBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // A click only ever toggles between checked and clear. From the grey state a click goes to
  // checked. Grey is reached only by setCheckState in ShowStat.
  void nextCheckState() override {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
};

QLineEdit* wertFeld(QWidget* eltern, const char* name) {
  auto* feld = new QLineEdit(eltern);
  feld->setObjectName(QString::fromUtf8(name));
  // Read-only: the overview fields only show the engine's numbers and are never typed into.
  feld->setReadOnly(true);
  return feld;
}

QLabel* beschriftung(QWidget* eltern, const char* name) {
  auto* l = new QLabel(eltern);
  l->setObjectName(QString::fromUtf8(name));
  return l;
}

QPushButton* knopf(QWidget* eltern, const char* name) {
  auto* k = new QPushButton(eltern);
  k->setObjectName(QString::fromUtf8(name));
  // With autoDefault off, a button that gets the focus does not become a default button that
  // Return would press.
  k->setAutoDefault(false);
  return k;
}

QComboBox* liste(QWidget* eltern, const char* name) {
  auto* c = new QComboBox(eltern);
  c->setObjectName(QString::fromUtf8(name));
  return c;
}

// The mate list's numbers carry the user's decimal separator.
QString lokal(const QString& zahl) {
  // Every '.' becomes the locale's decimal point, so "12.34" shows as "12,34" where the comma is
  // the separator.
  QString t = zahl;
  return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The whole board is 8 × 41 = 328 pixels square; the picture, the square boxes and the labels are
// all placed in multiples of this.
constexpr int kFeldPixel = 41;  // 615 twips
constexpr int kRandPixel = 14;  // room for the rank numbers and file letters

}  // namespace

// ------------------------------------------------------------------- opening

TBAnaStat* TBAnaStat::Oeffnen(const TBAnaSuchmaske& maske) {
  // Closing runs Form_Unload, which stores the options and the window's place. The new window
  // below then reads that stored place, so the old window has to go first.
  if (TBAnaStat* alt = fenster()) {
    alt->close();
    delete alt;
  }
  Oberflaeche* o = Oberflaeche::instanz();
  auto* w = new TBAnaStat(o);
  // The pointer is set before SetMask and show, so instanz() already returns the new window while
  // it is being filled.
  fenster() = w;
  w->SetMask(maske);
  // Without a place of its own from before it opens over the main window.
  EngineGlobal::UeberHauptfensterLegen(*w);
  // A negative stored coordinate means no place has been kept. A stored place is used only if it
  // lies inside the primary screen's size. Without a screen, the empty rectangle has width 0, so
  // no stored place passes the test.
  if (o && o->sngStatFensterX >= 0 && o->sngStatFensterY >= 0) {
    const QScreen* schirm = QGuiApplication::primaryScreen();
    const QRect flaeche = schirm ? schirm->geometry() : QRect();
    // The place of the window's inside: a frame the window system has not
    // drawn yet has no known height, and a frame position taken for the
    // inside moved each new window up by its title bar.
    if (o->sngStatFensterX < twips::ausPixel(flaeche.width()) &&
        o->sngStatFensterY < twips::ausPixel(flaeche.height())) {
      // adjustSize fixes the size from the layout first, so setGeometry only moves the window. It
      // places the inside, just as Form_Unload stores geometry().x() and y().
      w->adjustSize();
      w->setGeometry(QRect(twips::zuPixel(o->sngStatFensterX, o->sngStatFensterY), w->size()));
    }
  }
  w->show();
  w->raise();
  w->activateWindow();
  // Form_Activate is called here directly, because event() calls it only when the window gets the
  // activation back from another window of the program.
  w->Form_Activate();
  return w;
}

// Null while no statistics window is open.
TBAnaStat* TBAnaStat::instanz() { return fenster(); }

// Qt::Dialog makes the window a top-level window of its own above the main window. The order
// matters: controls first, then captions, then connections, so that any items the captions put
// into the lists raise no handler. Form_Load runs last, when everything it touches exists.
TBAnaStat::TBAnaStat(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("TBAnaStat"));
  // Closing frees the window; the destructor then clears the static pointer.
  setAttribute(Qt::WA_DeleteOnClose);
  aufbauen();
  Beschriften(*this, Sprache::TabelleTBAnaStatEntwurf(), QStringLiteral("Dt"));
  verbinden();
  Form_Load();
}

TBAnaStat::~TBAnaStat() {
  // Cleared only when the pointer still refers to this window, so an entry for a newer window is
  // kept.
  if (fenster() == this) fenster() = nullptr;
}

void TBAnaStat::aufbauen() {
  // ---- Frame1: the picture with its square labels, the options, export
  frame1_ = new QGroupBox(this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  auto* flaeche = new QWidget(frame1_);
  // Width 14 + 328 = 342 pixels; height 328 + 14 + 2 = 344. The 2 pixels are the gap between the
  // board and the file letters.
  flaeche->setFixedSize(kRandPixel + 8 * kFeldPixel, 8 * kFeldPixel + kRandPixel + 2);
  statBild_ = new PictureBox(flaeche);
  statBild_->setObjectName(QStringLiteral("StatBild"));
  statBild_->setBackColor(farbe::Rgb(255, 255, 255));
  // The picture starts right of the rank-number column, at x = 14.
  statBild_->setGeometry(kRandPixel, 0, 8 * kFeldPixel, 8 * kFeldPixel);
  for (int i = 0; i < 8; ++i) {
    auto* reihe = new QLabel(flaeche);
    reihe->setObjectName(QStringLiteral("StatDescH(%1)").arg(i));
    reihe->setAlignment(Qt::AlignCenter);
    // Label i sits in row 7 − i, so i = 0 is at the bottom (y = 287) and i = 7 at the top.
    reihe->setGeometry(0, (7 - i) * kFeldPixel, kRandPixel, kFeldPixel);
    auto* linie = new QLabel(flaeche);
    linie->setObjectName(QStringLiteral("StatDescV(%1)").arg(i));
    linie->setAlignment(Qt::AlignCenter);
    // The file letters run below the board, offset by the rank column's width.
    linie->setGeometry(kRandPixel + i * kFeldPixel, 8 * kFeldPixel + 2, kFeldPixel, kRandPixel);
  }
  // Each square's box covers its square, in the square's colour.
  for (int s = 0; s < 64; ++s) {
    auto* feld = new QWidget(statBild_);
    feld->setAutoFillBackground(true);
    // Square s lies in file s % 8 and rank s / 8, counted from the bottom. For example s = 9 lands
    // at x = 41, y = 6 × 41 = 246, and s = 63 at x = 287, y = 0.
    feld->setGeometry((s % 8) * kFeldPixel, (7 - s / 8) * kFeldPixel, kFeldPixel, kFeldPixel);
    auto* mark = new QCheckBox(feld);
    mark->setObjectName(QStringLiteral("StatMark(%1)").arg(s));
    mark->setAutoFillBackground(true);
    auto* mitte = new QHBoxLayout(feld);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(mark, 0, Qt::AlignCenter);
    // The boxes stay hidden until a mask slot is being edited. ShowStat shows them when iMaskeSlot
    // is not 0.
    feld->hide();
    // Only the check box is kept. ShowStat reaches the square's coloured holder through
    // parentWidget().
    statMark_[static_cast<size_t>(s)] = mark;
  }

  auto* labelFarbe = beschriftung(frame1_, "TBALabelFigFarbe");
  comboFigFarbe_ = liste(frame1_, "TBAComboFigFarbe");
  auto* labelTyp = beschriftung(frame1_, "TBALabelFigTyp");
  comboFigTyp_ = liste(frame1_, "TBAComboFigTyp");
  comboFigStil_ = liste(frame1_, "TBAComboFigStil");
  comboFigStat_ = liste(frame1_, "TBAComboFigStat");
  auto* labelSkala = beschriftung(frame1_, "TBALabelFigSkala");
  radioSkalaLin_ = new QRadioButton(frame1_);
  radioSkalaLin_->setObjectName(QStringLiteral("TBARadioSkalaLin"));
  radioSkalaLog_ = new QRadioButton(frame1_);
  radioSkalaLog_->setObjectName(QStringLiteral("TBARadioSkalaLog"));
  buttonExport_ = knopf(frame1_, "TBAButtonExport");

  auto* optionen = new QVBoxLayout;
  optionen->addWidget(labelFarbe);
  optionen->addWidget(comboFigFarbe_);
  optionen->addWidget(labelTyp);
  optionen->addWidget(comboFigTyp_);
  optionen->addSpacing(8);
  optionen->addWidget(comboFigStil_);
  optionen->addWidget(comboFigStat_);
  optionen->addSpacing(8);
  optionen->addWidget(labelSkala);
  optionen->addWidget(radioSkalaLin_);
  optionen->addWidget(radioSkalaLog_);
  optionen->addStretch();
  optionen->addWidget(buttonExport_);
  auto* bildZeile = new QHBoxLayout(frame1_);
  bildZeile->addWidget(flaeche, 0, Qt::AlignTop);
  bildZeile->addLayout(optionen, 1);

  // The four actions are added in a fixed order, and verbinden connects them by index 0 to 3. The
  // two orders must match.
  menuePopUpExport_ = new QMenu(this);
  menuePopUpExport_->setObjectName(QStringLiteral("MenüPopUpExport"));
  for (const char* name :
       {"MenüPopUpExportFigurenfelderstatistikBildClipboard",
        "MenüPopUpExportFigurenfelderstatistikTabClipboard",
        "MenüPopUpExportMattdistanzstatistikClipboard", "MenüPopUpExportBitBoardKreieren"}) {
    QAction* a = menuePopUpExport_->addAction(QString());
    a->setObjectName(QString::fromUtf8(name));
  }
  // The bitboard creator is a tool for the developer: hidden, as designed.
  menuePopUpExport_->actions().last()->setVisible(false);

  // ---- Frame4: editing the square masks
  auto* frame4 = new QGroupBox(this);
  frame4->setObjectName(QStringLiteral("Frame4"));
  comboMask_ = liste(frame4, "TBAComboMask");
  buttonEdit_ = knopf(frame4, "TBAButtonEdit");
  buttonSave_ = knopf(frame4, "TBAButtonSave");
  checkMaskAlle_ = new AlleBox(frame4);
  checkMaskAlle_->setObjectName(QStringLiteral("TBACheckMaskAlle"));
  auto* maske = new QGridLayout(frame4);
  maske->addWidget(comboMask_, 0, 0, 1, 3);
  maske->addWidget(buttonEdit_, 1, 0);
  maske->addWidget(buttonSave_, 1, 1);
  maske->addWidget(checkMaskAlle_, 1, 2);
  maske->setColumnStretch(2, 1);

  // ---- Frame3: the result overview
  auto* frame3 = new QGroupBox(this);
  frame3->setObjectName(QStringLiteral("Frame3"));
  textPosGef_ = wertFeld(frame3, "TBATextPosGef");
  static const char* const kErgebnisNamen[] = {"TBATextWWGew", "TBATextWSGew", "TBATextWRemis",
                                               "TBATextSWGew", "TBATextSSGew", "TBATextSRemis"};
  // The names follow the grid below: white to move (white wins, black wins, draw), then black to
  // move in the same order.
  for (size_t i = 0; i < textErgebnis_.size(); ++i)
    textErgebnis_[i] = wertFeld(frame3, kErgebnisNamen[i]);
  textEGTBAcc_ = wertFeld(frame3, "TBATextEGTBAcc");
  textZeit_ = wertFeld(frame3, "TBATextZeit");
  textSpeed_ = wertFeld(frame3, "TBATextSpeed");
  textMattLaenge_ = wertFeld(frame3, "TBATextMattLänge");
  buttonMattZeigen_ = knopf(frame3, "TBAButtonMattZeigen");

  auto* ueberblick = new QGridLayout(frame3);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelPosGef"), 0, 0);
  ueberblick->addWidget(textPosGef_, 0, 1);
  // The records kept, when fewer than the matches, and a run's note that
  // it did not examine its whole class: a line each, across the frame, so
  // that no note widens the window past the screen. The result counters
  // below count every position examined, matched or not.
  labelGespeichert_ = beschriftung(frame3, "TBALabelGespeichert");
  // Hidden until uebersichtFuellen has a note or a kept-records count to show.
  labelGespeichert_->hide();
  ueberblick->addWidget(labelGespeichert_, 1, 0, 1, 4);
  labelUntersucht_ = beschriftung(frame3, "TBALabelUntersucht");
  ueberblick->addWidget(labelUntersucht_, 2, 0);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelWGew"), 2, 1);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelSGew"), 2, 2);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelRemis"), 2, 3);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelWZug"), 3, 0);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelSZug"), 4, 0);
  for (int i = 0; i < 6; ++i)
    ueberblick->addWidget(textErgebnis_[static_cast<size_t>(i)], 3 + i / 3, 1 + i % 3);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelEGTBAcc"), 5, 0);
  ueberblick->addWidget(textEGTBAcc_, 5, 1);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelZeit"), 6, 0);
  ueberblick->addWidget(textZeit_, 6, 1);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelSpeed"), 6, 2, Qt::AlignRight);
  ueberblick->addWidget(textSpeed_, 6, 3);
  ueberblick->addWidget(beschriftung(frame3, "TBALabelMattLänge"), 7, 0);
  ueberblick->addWidget(textMattLaenge_, 7, 1, 1, 3);
  ueberblick->addWidget(buttonMattZeigen_, 8, 3);
  // Columns 1 to 3 share the spare width equally; column 0 keeps just the width of its labels.
  for (int spalte = 1; spalte <= 3; ++spalte) ueberblick->setColumnStretch(spalte, 1);
  // Room for a count of ten digits with its share.
  const int feldBreite =
      textPosGef_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000 (00.00%)")) + 12;
  // The width is the sample's width plus 12 pixels of margin. It goes to every line edit in the
  // overview, so all its fields line up.
  for (QLineEdit* feld : frame3->findChildren<QLineEdit*>()) feld->setMinimumWidth(feldBreite);

  // ---- Frame2: the mate-distance list
  auto* frame2 = new QGroupBox(this);
  frame2->setObjectName(QStringLiteral("Frame2"));
  mattList_ = new QListWidget(frame2);
  mattList_->setObjectName(QStringLiteral("MattList"));
  // 328 − 100 = 228 pixels at least, so the list is roughly as tall as the board minus the button
  // row.
  mattList_->setMinimumHeight(8 * kFeldPixel - 100);
  buttonDiagramm_ = knopf(frame2, "TBAButtonDiagramm");
  auto* matt = new QVBoxLayout(frame2);
  matt->addWidget(mattList_, 1);
  auto* mattKnopf = new QHBoxLayout;
  mattKnopf->addStretch();
  mattKnopf->addWidget(buttonDiagramm_);
  matt->addLayout(mattKnopf);

  buttonZurueck_ = knopf(this, "TBAButtonZurück");

  auto* links = new QVBoxLayout;
  links->addWidget(frame1_);
  links->addWidget(frame4);
  links->addStretch();
  auto* rechts = new QVBoxLayout;
  rechts->addWidget(frame3);
  rechts->addWidget(frame2, 1);
  auto* unten = new QHBoxLayout;
  unten->addStretch();
  unten->addWidget(buttonZurueck_);
  rechts->addLayout(unten);
  auto* haupt = new QHBoxLayout(this);
  haupt->addLayout(links);
  haupt->addLayout(rechts, 1);

  // The window sees every key before the control that has the focus.
  for (QWidget* w : findChildren<QWidget*>())
    if (w != menuePopUpExport_) w->installEventFilter(this);
}

// A value changed by the code raises the same handler as the user's
// click, as the window relies on.
void TBAnaStat::verbinden() {
  // currentIndexChanged also fires for changes made by code, so the key shortcuts via
  // naechsterEintrag run the same handlers as a click.
  connect(comboFigFarbe_, &QComboBox::currentIndexChanged, this,
          &TBAnaStat::TBAComboFigFarbe_Click);
  connect(comboFigTyp_, &QComboBox::currentIndexChanged, this, &TBAnaStat::TBAComboFigTyp_Click);
  connect(comboFigStat_, &QComboBox::currentIndexChanged, this, &TBAnaStat::TBAComboFigStat_Click);
  connect(comboFigStil_, &QComboBox::currentIndexChanged, this, &TBAnaStat::TBAComboFigStil_Click);
  // toggled fires for the button turning off as well. Only the one turning on calls its handler,
  // so one change of scale redraws once.
  connect(radioSkalaLin_, &QRadioButton::toggled, this, [this](bool an) {
    if (an) TBARadioSkalaLin_Click();
  });
  connect(radioSkalaLog_, &QRadioButton::toggled, this, [this](bool an) {
    if (an) TBARadioSkalaLog_Click();
  });
  connect(buttonEdit_, &QPushButton::clicked, this, &TBAnaStat::TBAButtonEdit_Click);
  connect(buttonSave_, &QPushButton::clicked, this, &TBAnaStat::TBAButtonSave_Click);
  // This also fires when ShowStat sets the box to grey or checked. The handler ignores grey.
  connect(checkMaskAlle_, &QCheckBox::stateChanged, this, &TBAnaStat::TBACheckMaskAlle_Click);
  connect(buttonZurueck_, &QPushButton::clicked, this, &TBAnaStat::TBAButtonZurueck_Click);
  connect(buttonMattZeigen_, &QPushButton::clicked, this, &TBAnaStat::TBAButtonMattZeigen_Click);
  connect(buttonDiagramm_, &QPushButton::clicked, this, &TBAnaStat::TBAButtonDiagramm_Click);
  connect(buttonExport_, &QPushButton::clicked, this, &TBAnaStat::TBAButtonExport_Click);
  // Indices 0 to 3 rely on the order in which aufbauen added the actions.
  const QList<QAction*> punkte = menuePopUpExport_->actions();
  connect(punkte[0], &QAction::triggered, this,
          &TBAnaStat::MenuePopUpExportFigurenfelderstatistikBildClipboard_Click);
  connect(punkte[1], &QAction::triggered, this,
          &TBAnaStat::MenuePopUpExportFigurenfelderstatistikTabClipboard_Click);
  connect(punkte[2], &QAction::triggered, this,
          &TBAnaStat::MenuePopUpExportMattdistanzstatistikClipboard_Click);
  connect(punkte[3], &QAction::triggered, this, &TBAnaStat::MenuePopUpExportBitBoardKreieren_Click);
}

// ------------------------------------------------------------- life cycle

void TBAnaStat::Form_Load() {
  Sprache::BeschriftungTBAnaStat();
  // ClearStat leaves both piece lists at −1, so nothing is chosen unless the stored settings below
  // pick an entry.
  ClearStat();
  // Stored values outside their lists would reach the engine as styles and
  // kinds it has no colours for: they fall back to the defaults.
  const Einstellungen& e = EngineGlobal::einstellungen;
  // A value outside 0..hoechstens falls back to sonst. For example, a stored style of 5 with
  // hoechstens 2 becomes 0, and so does −1.
  const auto imBereich = [](int32_t wert, int32_t hoechstens, int32_t sonst) {
    return wert >= 0 && wert <= hoechstens ? wert : sonst;
  };
  iFarbSkala = imBereich(e.Opt_TBStatSkala, 1, 0);
  iStil = imBereich(e.Opt_TBStatStil, 2, 0);
  iStatModus = imBereich(e.Opt_TBStatStatMode, 2, 0);
  {
    // ShowStat below draws once for both.
    const QSignalBlocker farbe(comboFigFarbe_), typ(comboFigTyp_);
    // For the piece lists the fallback is −1, no choice. An empty list gives hoechstens −1, so
    // every stored value falls back.
    comboFigFarbe_->setCurrentIndex(
        imBereich(e.Opt_TBStatFigFarbe, comboFigFarbe_->count() - 1, -1));
    comboFigTyp_->setCurrentIndex(imBereich(e.Opt_TBStatFigTyp, comboFigTyp_->count() - 1, -1));
  }
  // Slot 0 means no mask is being edited; slots 1 to kTBSlots are the piece slots.
  iMaskeSlot = 0;
  ShowStat();
}

void TBAnaStat::Form_Activate() {
  ShowStat();
  // The back button gets the focus, so Return or Space acts on it first.
  buttonZurueck_->setFocus();
}

void TBAnaStat::closeEvent(QCloseEvent* ereignis) {
  Form_Unload();
  ereignis->accept();
}

void TBAnaStat::Form_Unload() {
  // Guarded so it runs only once, even when close and delete both reach it.
  if (entladen_) return;
  entladen_ = true;
  if (fenster() == this) fenster() = nullptr;
  Einstellungen& e = EngineGlobal::einstellungen;
  e.Opt_TBStatSkala = iFarbSkala;
  e.Opt_TBStatStil = iStil;
  e.Opt_TBStatStatMode = iStatModus;
  // The list indices are stored as they stand, including −1 for no choice. Form_Load sends −1 back
  // to no choice again.
  e.Opt_TBStatFigFarbe = comboFigFarbe_->currentIndex();
  e.Opt_TBStatFigTyp = comboFigTyp_->currentIndex();
  Oberflaeche* o = Oberflaeche::instanz();
  if (!o) return;
  // The inside's place is stored in twips, matching how Oeffnen reads it back.
  o->sngStatFensterX = static_cast<float>(twips::ausPixel(geometry().x()));
  o->sngStatFensterY = static_cast<float>(twips::ausPixel(geometry().y()));
  // The main window comes back to the front unless it is itself being unloaded.
  if (!o->wirdEntladen()) {
    o->show();
    o->raise();
    o->activateWindow();
  }
}

bool TBAnaStat::event(QEvent* ereignis) {
  switch (ereignis->type()) {
    case QEvent::WindowActivate:
      // Redrawn only when the activation last went to another window of this program, such as the
      // diagram. Coming back from another program does not redraw.
      if (verlassenImProgramm_) {
        verlassenImProgramm_ = false;
        Form_Activate();
      }
      break;
    case QEvent::WindowDeactivate:
      // Known only once the activation has moved on.
      QTimer::singleShot(0, this, [this] {
        const QWidget* aktiv = QApplication::activeWindow();
        // If the activation left the program, activeWindow() is null and the flag stays false.
        verlassenImProgramm_ = aktiv && aktiv != this;
      });
      break;
    case QEvent::KeyPress: {
      auto* taste = static_cast<QKeyEvent*>(ereignis);
      auto code = static_cast<int16_t>(tasten::KeyCode(taste->key()));
      Form_KeyDown(code, static_cast<int16_t>(tasten::ShiftWort(taste->modifiers())));
      // Form_KeyDown sets the code to 0 for a key it handled; such a key is then consumed.
      if (code == 0) return true;
      break;
    }
    default:
      break;
  }
  return QWidget::event(ereignis);
}

bool TBAnaStat::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::KeyPress) {
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    auto code = static_cast<int16_t>(tasten::KeyCode(taste->key()));
    if (code != 0) {
      Form_KeyDown(code, static_cast<int16_t>(tasten::ShiftWort(taste->modifiers())));
      // A key the window handled is kept from the child. Any other key goes on to the child as
      // usual, so the window's letters take precedence over a focused list.
      if (code == 0) return true;
    }
  }
  return QWidget::eventFilter(objekt, ereignis);
}

void TBAnaStat::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  // Ctrl+M counts only with Ctrl alone. Any other modifier combination ends here without action.
  if (Shift == tasten::kCtrl && KeyCode == 'M') {
    KeyCode = 0;
    TBAButtonMattZeigen_Click();
    return;
  }
  // The letter keys and Escape act only without modifiers.
  if (Shift != 0) return;
  switch (KeyCode) {
    case tasten::vk::Escape:
      KeyCode = 0;
      TBAButtonZurueck_Click();
      return;
    case 'T':
      KeyCode = 0;
      naechsterEintrag(comboFigStat_);
      return;
    case 'C':
      KeyCode = 0;
      naechsterEintrag(comboFigFarbe_);
      return;
    case 'P':
      KeyCode = 0;
      naechsterEintrag(comboFigTyp_);
      return;
    case 'S':
      KeyCode = 0;
      naechsterEintrag(comboFigStil_);
      return;
    default:
      return;
  }
}

void TBAnaStat::naechsterEintrag(QComboBox* liste) {
  const int i = liste->currentIndex() + 1;
  // The choice wraps round. With 3 entries, index 2 goes to 3 ≥ 3, so 0; no choice (−1) goes to 0.
  liste->setCurrentIndex(i >= liste->count() ? 0 : i);
}

// ------------------------------------------------------------- the options

void TBAnaStat::TBAComboFigFarbe_Click() { ShowStat(); }

void TBAnaStat::TBAComboFigTyp_Click() { ShowStat(); }

void TBAnaStat::TBAComboFigStat_Click() {
  // Stored here and passed to the engine by ShowStat, which also sets the list back under a signal
  // blocker.
  iStatModus = comboFigStat_->currentIndex();
  ShowStat();
}

void TBAnaStat::TBAComboFigStil_Click() {
  iStil = comboFigStil_->currentIndex();
  ShowStat();
}

void TBAnaStat::TBARadioSkalaLin_Click() {
  iFarbSkala = 0;
  ShowStat();
}

void TBAnaStat::TBARadioSkalaLog_Click() {
  iFarbSkala = 1;
  ShowStat();
}

// ------------------------------------------------------------- the mask

void TBAnaStat::SetMask(const TBAnaSuchmaske& maske) { tMaske = maske; }

void TBAnaStat::TBAButtonEdit_Click() {
  // Slot = list index + 1, so an empty mask list (−1) gives 0 and leaves editing off.
  iMaskeSlot = comboMask_->currentIndex() + 1;
  ShowStat();
}

void TBAnaStat::TBAButtonSave_Click() {
  // Slot k's 64 entries start at 64 × (k − 1). For slot 2, square 10 is index 74. Checked stores
  // 1, clear stores −1, and the slot's editing then ends.
  if (iMaskeSlot >= 1 && iMaskeSlot <= kTBSlots) {
    for (int s = 0; s < 64; ++s)
      tMaske[static_cast<size_t>(64 * (iMaskeSlot - 1) + s)] =
          statMark_[static_cast<size_t>(s)]->isChecked() ? 1 : -1;
    iMaskeSlot = 0;
  }
  // Outside a valid slot this only redraws.
  ShowStat();
}

void TBAnaStat::TBACheckMaskAlle_Click() {
  const Qt::CheckState zustand = checkMaskAlle_->checkState();
  // The grey state is only a sign, not a command, so it changes no box.
  if (zustand == Qt::PartiallyChecked) return;
  // Only the boxes change; the mask itself changes when Save is pressed.
  for (QCheckBox* mark : statMark_) mark->setChecked(zustand == Qt::Checked);
}

void TBAnaStat::TBAButtonZurueck_Click() {
  // The mask goes back before close, because close frees the window through WA_DeleteOnClose.
  TBAnaMaskeZurueckgeben(tMaske);
  close();
}

// ------------------------------------------------------------- the mate

// Fewer than three men: the run stored no extreme record.
bool TBAnaStat::extremVorhanden(GUIStellung* stellung) {
  GUIStellung s{};
  int32_t wert = 0;
  // Only the position is needed here; the engine's value beside it is read and ignored.
  DLL_TBAnaGetMatt(s.data(), &wert);
  int steine = 0;
  for (int q = 0; q < 64; ++q) steine += s[static_cast<size_t>(q)] != 0;
  // The position is handed out even when it is too short to count as a record.
  if (stellung) *stellung = s;
  return steine >= 3;
}

void TBAnaStat::TBAButtonMattZeigen_Click() {
  GUIStellung stellung{};
  // Nothing happens without a stored extreme position.
  if (!extremVorhanden(&stellung)) return;
  // The position goes back together with the engine's text for it, and the window then closes.
  TBAnaStellungUebergeben(stellung, EngineGlobal::EngineStringHolen(DLL_TBAnaGetMattStr()));
  close();
}

void TBAnaStat::TBAButtonDiagramm_Click() { TBAnaDiagramm::Oeffnen()->ShowSingular(); }

// ------------------------------------------------------------- showing

void TBAnaStat::ClearStat() {
  // The picture, list and counts are reset to zero values before Form_Load fills them.
  statBild_->cls();
  mattList_->clear();
  textPosGef_->setText(QStringLiteral("0"));
  for (QLineEdit* feld : textErgebnis_) feld->setText(QStringLiteral("0"));
  textEGTBAcc_->setText(QStringLiteral("0"));
  textZeit_->setText(QStringLiteral("0 sec"));
  textSpeed_->setText(QStringLiteral("0 Hz"));
  textMattLaenge_->setText(QString());
  // Blocked so that resetting the lists to −1 does not raise ShowStat before the window is ready.
  const QSignalBlocker farbe(comboFigFarbe_), typ(comboFigTyp_);
  comboFigFarbe_->setCurrentIndex(-1);
  comboFigTyp_->setCurrentIndex(-1);
  comboMask_->clear();
}

void TBAnaStat::ShowStat() {
  // 1. the square diagram of the chosen piece kind
  lFeldStatistik.fill(0);
  // Entries 128..191 hold the squares' fill colours; they start white, so any square the engine
  // leaves untouched draws white. All other entries start at 0.
  std::fill(lFeldStatistik.begin() + 128, lFeldStatistik.begin() + 192, farbe::Rgb(255, 255, 255));
  // An empty choice (−1) reaches the engine as 0.
  DLL_TBAnaStatistik2(lFeldStatistik.data(), comboFigFarbe_->currentIndex() + 1,
                      comboFigTyp_->currentIndex() + 1, iFarbSkala, iStil, iStatModus);

  // 2. the picture, and the square boxes over it while a mask is edited
  statBild_->cls();
  const std::array<int64_t, 64> summen = feldSummen();
  bool einerLeer = false;
  for (int s = 0; s < 64; ++s) {
    const auto i = static_cast<size_t>(s);
    const auto fuellFarbe = static_cast<uint32_t>(lFeldStatistik[128 + i]);
    QString zelle = ZellenText(summen[i], iStatModus);
    // When ZellenSchrift gives 0 for the full text, the short form of the sum is drawn instead.
    if (ZellenSchrift(zelle, &statBild_->image()) == 0) zelle = ZellenTextKurz(summen[i]);
    FigurenfeldstatistikZeichnen(s, zelle, static_cast<uint32_t>(lFeldStatistik[192 + i]),
                                 fuellFarbe);
    QCheckBox* mark = statMark_[i];
    QWidget* feld = mark->parentWidget();
    // While a slot is edited, each box takes its square's fill colour and shows whether the slot's
    // mask entry is above 0.
    if (iMaskeSlot == 0) {
      feld->hide();
    } else {
      QPalette p = feld->palette();
      p.setColor(QPalette::Window, farbe::AlsQColor(fuellFarbe));
      feld->setPalette(p);
      mark->setPalette(p);
      mark->setChecked(tMaske[static_cast<size_t>(64 * (iMaskeSlot - 1) + s)] > 0);
      feld->show();
    }
    // Read from the boxes even while they are hidden, so the last states of the boxes still decide
    // the grey sign.
    einerLeer = einerLeer || !mark->isChecked();
  }

  // 3. the options as they stand
  {
    // Blocked so that setting the options back to the stored values does not call ShowStat again.
    const QSignalBlocker lin(radioSkalaLin_), log(radioSkalaLog_), stat(comboFigStat_),
        stil(comboFigStil_);
    radioSkalaLin_->setChecked(iFarbSkala == 0);
    radioSkalaLog_->setChecked(iFarbSkala != 0);
    comboFigStat_->setCurrentIndex(iStatModus);
    comboFigStil_->setCurrentIndex(iStil);
  }

  // 4. and 5. the overview
  uebersichtFuellen();
  // 6. and 7. the mate distances and promotions
  mattListeFuellen();

  // 8. one line per piece slot
  comboMask_->clear();
  for (int k = 0; k < kTBSlots; ++k) {
    const int32_t code = tMaske[static_cast<size_t>(TBMaske::Figur + k)];
    // Codes −6..6 map to indices 0..12, so −3 gives 3; any other code gives 6, the name for code
    // 0.
    comboMask_->addItem(Sprache::FigurName[code >= -6 && code <= 6 ? code + 6 : 6]);
  }
  // With slot 0 the index is −1, so no line is chosen. No handler is connected to this list.
  comboMask_->setCurrentIndex(iMaskeSlot - 1);

  // 9.
  checkMaskAlle_->setCheckState(einerLeer ? Qt::PartiallyChecked : Qt::Checked);
}

void TBAnaStat::uebersichtFuellen() {
  uint64_t gefunden = 0, wGewinnt = 0, wVerliert = 0, wRemis = 0, sVerliert = 0, sGewinnt = 0,
           sRemis = 0, zugriffe = 0;
  double sekunden = 0, rate = 0;
  DLL_TBAnaStatistik1(&gefunden, &wGewinnt, &wVerliert, &wRemis, &sVerliert, &sGewinnt, &sRemis,
                      &zugriffe, &sekunden, &rate);
  textPosGef_->setText(QString::number(gefunden));
  // What the results kept, in the panel's counts, so that the panel and
  // the save window say the same.
  QString gespeichert;
  if (Oberflaeche* o = Oberflaeche::instanz()) {
    const TBAnalysePanel& panel = o->tbAnalyse();
    gespeichert = Sprache::GespeichertText(
        static_cast<uint64_t>(std::max(panel.ErgebnisAnzahl(), 0)), panel.ErgebnisGefunden());
  }
  // A run that did not examine its whole class says so before its counts.
  QStringList notiz{UnvollstaendigText(QStringLiteral("\n")), gespeichert};
  // Empty parts are dropped, so a missing note leaves no blank line. With both empty the label
  // hides.
  notiz.removeAll(QString());
  labelGespeichert_->setText(notiz.join(QLatin1Char('\n')));
  labelGespeichert_->setVisible(!notiz.isEmpty());
  labelUntersucht_->setText(Sprache::TxtUntersucht);
  // Each share is taken within its side to move. With 30 wins, 10 losses and 60 draws for white to
  // move, each is shown against 100.
  const uint64_t weissAmZug = wGewinnt + wVerliert + wRemis;
  const uint64_t schwarzAmZug = sVerliert + sGewinnt + sRemis;
  textErgebnis_[0]->setText(AnzahlMitAnteil(wGewinnt, weissAmZug));
  textErgebnis_[1]->setText(AnzahlMitAnteil(wVerliert, weissAmZug));
  textErgebnis_[2]->setText(AnzahlMitAnteil(wRemis, weissAmZug));
  textErgebnis_[3]->setText(AnzahlMitAnteil(sVerliert, schwarzAmZug));
  textErgebnis_[4]->setText(AnzahlMitAnteil(sGewinnt, schwarzAmZug));
  textErgebnis_[5]->setText(AnzahlMitAnteil(sRemis, schwarzAmZug));
  textEGTBAcc_->setText(QString::number(zugriffe));
  textZeit_->setText(SekundenText(sekunden));
  // No rate before there is a time to divide by (older files hold the
  // count there).
  textSpeed_->setText(RateText(sekunden > 0 ? rate : 0));
  // A run that found no win and no loss has no longest mate to show.
  textMattLaenge_->setText(
      extremVorhanden() ? EngineGlobal::EngineStringHolen(DLL_TBAnaGetMattStr()) : QString());
  // Each field shows the beginning of its text when it is longer than the field.
  for (QLineEdit* feld : findChildren<QLineEdit*>()) feld->setCursorPosition(0);
}

void TBAnaStat::mattListeFuellen() {
  mattList_->clear();
  int64_t summe1 = 0, anzahl1 = 0, summe0 = 0, anzahl0 = 0;
  // The seeds 512 and 0 left unchanged give max − min < 0, so no average line and no division by a
  // zero count.
  int32_t min1 = 512, max1 = 0, min0 = 512, max0 = 0;
  DLL_TBAnaStatistik4(&summe1, &anzahl1, &min1, &max1, &summe0, &anzahl0, &min0, &max0);
  const int64_t remis = DLL_TBAnaStatistik3(1, -1);
  const int64_t gesamt = anzahl1 + anzahl0 + remis;
  const QString tab = QStringLiteral("\t");
  QStringList zeilen;
  if (gesamt > 0) {
    // The share cut to two places.
    const auto anteil = [gesamt](int64_t x) {
      // Integer division cuts the share to two places. With a total of 3, one position gives 3333,
      // shown as 33.33, and two give 6666, shown as 66.66, not 66.67.
      return lokal(Dezimal(static_cast<double>(x * 10000 / gesamt) / 100, true));
    };
    const auto mittel = [](int64_t summe, int64_t anzahl) {
      // The mean is rounded to two places. For a sum of 7 over 3, 2.333… becomes 233, shown as
      // 2.33.
      return lokal(Dezimal(
          std::nearbyint(static_cast<double>(summe) / static_cast<double>(anzahl) * 100) / 100,
          true));
    };
    const auto zeile = [&](const QString& text, int32_t i, int64_t x) {
      return text + tab + QString::number(i) + QStringLiteral(":") + tab + QString::number(x) +
             QStringLiteral(" (") + anteil(x) + QStringLiteral("%)");
    };
    // White's mates run from the longest distance, 510, down to 0, so the list reads from white's
    // longest mate to black's longest.
    for (int32_t i = 510; i >= 0; --i) {
      const int64_t x = DLL_TBAnaStatistik3(1, i);
      if (x != 0) zeilen << zeile(Sprache::TxtWeissMatt, i, x);
    }
    // The average line appears only when the distances spread more than one: min 3, max 5 shows
    // it; min 3, max 4 does not.
    if (max1 - min1 > 1)
      zeilen << Sprache::TxtMittelWeissMatt + tab + mittel(summe1, anzahl1) + QStringLiteral(" (") +
                    anteil(anzahl1) + QStringLiteral("%)");
    if (remis != 0)
      zeilen << Sprache::TxtRemis + QStringLiteral(":") + tab + tab + tab + QString::number(remis) +
                    QStringLiteral(" (") + anteil(remis) + QStringLiteral("%)");
    if (max0 - min0 > 1)
      zeilen << Sprache::TxtMittelSchwarzMatt + tab + mittel(summe0, anzahl0) +
                    QStringLiteral(" (") + anteil(anzahl0) + QStringLiteral("%)");
    for (int32_t i = 0; i <= 511; ++i) {
      const int64_t x = DLL_TBAnaStatistik3(0, i);
      if (x != 0) zeilen << zeile(Sprache::TxtSchwarzMatt, i, x);
    }
  }
  // Promotions are listed even when no position was counted, but only those kinds whose count is
  // above 0.
  uint64_t umw[4] = {0, 0, 0, 0};
  DLL_TBAnaStatistik5(&umw[0], &umw[1], &umw[2], &umw[3]);
  const QString* umwText[4] = {&Sprache::TxtUmwDame, &Sprache::TxtUmwTurm, &Sprache::TxtUmwLaeufer,
                               &Sprache::TxtUmwSpringer};
  for (int i = 0; i < 4; ++i)
    if (umw[i] > 0) zeilen << *umwText[i] + tab + QString::number(umw[i]);
  mattList_->addItems(zeilen);
}

}  // namespace galdrik
