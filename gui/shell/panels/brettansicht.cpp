// The board view: its controls, the squares' geometry, the drawing of a
// position and of the marks on squares, the orientation, and the hand-over
// of the mouse to the mode that is on.
#include "shell/panels/brettansicht.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "shell/controls/farbe.h"
#include "shell/controls/figurenbilder.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbreite.h"
#include "shell/controls/twips.h"
#include "shell/panels/brettmodus.h"
#include "shell/panels/platz.h"
#include "shell/panels/tbanalysepanel.h"

namespace galdrik {

using namespace EngineComm;
using platz::S;

namespace {

constexpr double kBrett = 8 * kFeldTwips + 2 * kRandTwips;
// The tablebase mark: a disc near the square's lower right corner.
constexpr double kJokerAbstand = 120;
constexpr double kJokerRadius = 80;

constexpr uint32_t kSchwarz = 0;
// Empty squares in the grounds of the piece pictures.
constexpr uint32_t kHell =
    farbe::Rgb(figurenbilder::kHell, figurenbilder::kHell, figurenbilder::kHell);
constexpr uint32_t kDunkel =
    farbe::Rgb(figurenbilder::kDunkel, figurenbilder::kDunkel, figurenbilder::kDunkel);

// The markers' rows at the board's bottom and top corner.
constexpr double kMarkeUnten = 5640, kMarkeOben = 120;

// a1 is dark.
bool hellesFeld(int32_t feld) { return (feld % 8 + feld / 8) % 2 == 1; }

// The picture, file letters under it and rank numbers beside it (element 0
// is the bottom rank), the side-to-move markers at its top and bottom
// corner, the buttons between them.
// clang-format off
const platz::Platz kPlaetze[] = {
    {"BrettBild", "FrameBrett", S::Bild, 360, 120, 5930, 5930},
    {"FeldDescH", "FrameBrett", S::Etikett, 120, 5290, 240, 735, true, 8, 0, 0, -735},
    {"FeldDescV", "FrameBrett", S::Etikett, 385, 6050, 735, 240, true, 8, 0, 735, 0},
    {"ShapeAmZugSchwarz", "FrameBrett", S::Form, 6420, kMarkeOben, 360, 360},
    {"ShapeAmZugWeiss", "FrameBrett", S::Form, 6420, kMarkeUnten, 360, 360},
    {"ButtonBrettZurück", "FrameBrett", S::Knopf, 6360, 1020, 480, 480},
    {"ButtonBrettVorwärts", "FrameBrett", S::Knopf, 6360, 1620, 480, 480},
    {"ButtonBrettBerechnen", "FrameBrett", S::Knopf, 6360, 2220, 480, 480},
    {"ButtonBrettDrehen", "FrameBrett", S::Knopf, 6360, 2820, 480, 480},
    {"ButtonBrettEditieren", "FrameBrett", S::Knopf, 6360, 3420, 480, 480},
    {"ButtonBrettTB", "FrameBrett", S::Knopf, 6360, 4020, 480, 480},
    {"ButtonBrettZeichnen", "FrameBrett", S::Knopf, 6360, 4620, 480, 480},
    {"BrettFEN", "FrameBrett", S::Zeile, 360, 6330, 5930, 330},
    {"BrettText", "FrameBrett", S::Etikett, 360, 6690, 3600, 270},
    {"Check1", "FrameBrett", S::Haken, 4080, 6690, 2210, 270},
};
// clang-format on

template <typename T>
T* teil(const QWidget* wurzel, const QString& name) {
  return wurzel->findChild<T*>(name);
}

}  // namespace

BrettAnsicht::BrettAnsicht(QWidget* eltern) : QFrame(eltern) {
  setObjectName(QStringLiteral("FrameBrett"));
  QHash<QString, QWidget*> panels{{objectName(), this}};
  platz::aufbauen(this, kPlaetze, panels);

  brettBild_ = teil<PictureBox>(this, QStringLiteral("BrettBild"));
  brettFEN_ = teil<QLineEdit>(this, QStringLiteral("BrettFEN"));
  brettText_ = teil<QLabel>(this, QStringLiteral("BrettText"));
  statusZeile_ = brettText_->geometry();
  check1_ = teil<QCheckBox>(this, QStringLiteral("Check1"));
  shapeAmZugWeiss_ = teil<QWidget>(this, QStringLiteral("ShapeAmZugWeiss"));
  shapeAmZugSchwarz_ = teil<QWidget>(this, QStringLiteral("ShapeAmZugSchwarz"));
  for (int i = 0; i < 8; ++i) {
    feldDescV_[i] = teil<QLabel>(this, QStringLiteral("FeldDescV(%1)").arg(i));
    feldDescH_[i] = teil<QLabel>(this, QStringLiteral("FeldDescH(%1)").arg(i));
    feldDescV_[i]->setAlignment(Qt::AlignCenter);
    feldDescH_[i]->setAlignment(Qt::AlignCenter);
  }

  // The board's black ground shows around the squares; the markers are a
  // white and a black stone.
  brettBild_->setBackColor(0);
  for (auto [marker, farbe] :
       {std::pair{shapeAmZugWeiss_, Qt::white}, {shapeAmZugSchwarz_, Qt::black}}) {
    QPalette p = marker->palette();
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::WindowText, Qt::darkGray);
    marker->setPalette(p);
  }
  brettText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  feldbeschriftungenSetzen();
  bilder = figurenbilder::Hauptliste();

  connect(brettBild_, &PictureBox::mouseDown, this, &BrettAnsicht::BrettBild_MouseDown);
  connect(brettBild_, &PictureBox::mouseMove, this, &BrettAnsicht::BrettBild_MouseMove);
  connect(brettBild_, &PictureBox::mouseUp, this, &BrettAnsicht::BrettBild_MouseUp);
  // The pointer's moves count without a button held too: the tablebase
  // piece paths follow it.
  brettBild_->setMouseTracking(true);
}

QPushButton* BrettAnsicht::knopf(const char* name) const {
  return teil<QPushButton>(this, QString::fromUtf8(name));
}

// ------------------------------------------------------------ geometry

void BrettAnsicht::FigurBildCode(const int32_t& feld, const int32_t& figur, int32_t& index) {
  index = figur == 0 ? 0 : figurenbilder::BildIndex(figur, !hellesFeld(feld));
}

double BrettAnsicht::BrettFeldX(const int32_t& feld) const {
  const int32_t linie = feld % 8;
  return (bWeissUnten != Falsch ? linie : 7 - linie) * kFeldTwips + kRandTwips;
}

double BrettAnsicht::BrettFeldY(const int32_t& feld) const {
  const int32_t reihe = feld / 8;
  return (bWeissUnten != Falsch ? 7 - reihe : reihe) * kFeldTwips + kRandTwips;
}

int32_t BrettAnsicht::FeldUnter(double x, double y) const {
  const double spalteGenau = (x - kRandTwips) / kFeldTwips,
               reiheGenau = (y - kRandTwips) / kFeldTwips;
  if (spalteGenau < 0 || reiheGenau < 0) return -1;
  const auto spalte = static_cast<int32_t>(spalteGenau);
  const auto reihe = static_cast<int32_t>(reiheGenau);
  if (spalte > 7 || reihe > 7) return -1;
  return bWeissUnten != Falsch ? (7 - reihe) * 8 + spalte : (7 - spalte) + reihe * 8;
}

// ------------------------------------------------------------- drawing

void BrettAnsicht::stellungZeichnen(const GUIStellung& stellung) {
  PictureBox& b = *brettBild_;
  b.cls();
  b.setDrawWidth(1);
  b.box(0, 0, kBrett, kBrett, kSchwarz, true);
  for (int32_t feld = 0; feld < 64; ++feld) feldZeichnen(feld, stellung[feld]);
  const bool weissAmZug = stellung[GS::AmZug] == 1;
  amZugZeigen(weissAmZug, !weissAmZug);
}

void BrettAnsicht::feldZeichnen(int32_t feld, int32_t figur) {
  PictureBox& b = *brettBild_;
  const double x = BrettFeldX(feld), y = BrettFeldY(feld);
  if (figur != 0) {
    int32_t index = 0;
    FigurBildCode(feld, figur, index);
    b.paintPicture(bilder.picture(index), x, y, kFeldTwips, kFeldTwips);
    return;
  }
  // Half a pen, so the squares' edges fall on whole pixels.
  const double h = b.drawWidth() * twips::kProPixel / 2.0;
  b.box(x + h, y + h, x + kFeldTwips - h, y + kFeldTwips - h, hellesFeld(feld) ? kHell : kDunkel,
        true);
}

void BrettAnsicht::FelderRahmen(const int32_t& feld, const int32_t& farbe) {
  PictureBox& b = *brettBild_;
  b.setDrawWidth(3);
  const double h = 3 * twips::kProPixel / 2.0;
  const double x = BrettFeldX(feld), y = BrettFeldY(feld);
  const int stil = b.fillStyle();
  b.setFillStyle(FillStyle::Transparent);
  b.box(x + h, y + h, x + kFeldTwips - h, y + kFeldTwips - h, static_cast<uint32_t>(farbe), false);
  b.setFillStyle(stil);
  b.setDrawWidth(1);
}

void BrettAnsicht::FelderText(const int32_t& feld, const QString& text, const int32_t& format) {
  PictureBox& b = *brettBild_;
  const double x = BrettFeldX(feld), y = BrettFeldY(feld);
  const QPoint links = twips::zuPixel(x, y),
               rechts = twips::zuPixel(x + kFeldTwips, y + kFeldTwips);
  b.setForeColor(kSchwarz);
  b.setFontName(QStringLiteral("Tahoma"));
  b.setFontSize(8);
  b.setFontBold(true);
  b.drawText(text, QRect(links, QSize(rechts.x() - links.x(), rechts.y() - links.y())), format);
  b.setFontBold(false);
}

void BrettAnsicht::ZeichneJoker(const int32_t& feld, const int32_t& slot) {
  PictureBox& b = *brettBild_;
  b.setFillColor(static_cast<uint32_t>(TBAnalysePanel::TBFigMarkFarbe(slot - 1)));
  b.setFillStyle(FillStyle::Solid);
  b.setDrawWidth(1);
  b.circle(BrettFeldX(feld) + kFeldTwips - kJokerAbstand,
           BrettFeldY(feld) + kFeldTwips - kJokerAbstand, kJokerRadius, kSchwarz);
  b.setFillStyle(FillStyle::Transparent);
}

void BrettAnsicht::amZugZeigen(bool weiss, bool schwarz) {
  shapeAmZugWeiss_->setVisible(weiss);
  shapeAmZugSchwarz_->setVisible(schwarz);
}

void BrettAnsicht::fenZeigen(const QString& fen) {
  brettFEN_->setText(fen);
  // A long FEN stays readable whole in the fixed line.
  SchriftEinpassen(*brettFEN_);
  brettFEN_->setCursorPosition(0);
}

void BrettAnsicht::statusZeigen(const QString& text) {
  brettText_->setText(text);
  statusPlatzGeben();
}

// The status row under the FEN line holds one line beside the automatic-reply
// box. A text that needs more (the reason a typed move was refused, say)
// would be cut there into something it does not say, and the frame has no
// room below the row: such a text leaves the frame for the window, keeping
// its row's place and width, and wraps downwards over the gap and the
// engine panel's heading, until a text that fits takes the row again.
void BrettAnsicht::statusPlatzGeben() {
  const QRect& zeile = statusZeile_;
  const int rand = 2 * (brettText_->margin() + brettText_->frameWidth());
  const bool passt =
      brettText_->fontMetrics().horizontalAdvance(brettText_->text()) + rand <= zeile.width();
  QWidget* fenster = parentWidget();
  if (passt || !fenster) {
    if (brettText_->parentWidget() == this) return;
    brettText_->setParent(this);
    brettText_->setWordWrap(false);
    brettText_->setAutoFillBackground(false);
    brettText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    brettText_->setGeometry(zeile);
    brettText_->show();
    return;
  }
  if (brettText_->parentWidget() != fenster) {
    brettText_->setParent(fenster);
    brettText_->setWordWrap(true);
    // Over the engine panel's heading the text needs its own ground.
    brettText_->setAutoFillBackground(true);
    brettText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  const int hoehe = std::max(zeile.height(), brettText_->heightForWidth(zeile.width()));
  brettText_->setGeometry(QRect(mapTo(fenster, zeile.topLeft()), QSize(zeile.width(), hoehe)));
  brettText_->setVisible(!isHidden());
  brettText_->raise();
}

// Out in the window, the status text comes and goes with the board.
void BrettAnsicht::showEvent(QShowEvent* e) {
  QFrame::showEvent(e);
  if (brettText_->parentWidget() != this) brettText_->show();
}

void BrettAnsicht::hideEvent(QHideEvent* e) {
  QFrame::hideEvent(e);
  if (brettText_->parentWidget() != this) brettText_->hide();
}

void BrettAnsicht::autoAntwortZeigen(bool an) {
  const QSignalBlocker blocker(check1_);
  check1_->setChecked(an);
}

// --------------------------------------------------------- orientation

void BrettAnsicht::drehen() {
  bWeissUnten = AlsBoolean(bWeissUnten == Falsch);
  const QRectF weiss = platz::lage(shapeAmZugWeiss_), schwarz = platz::lage(shapeAmZugSchwarz_);
  const bool unten = bWeissUnten != Falsch;
  platz::setzen(shapeAmZugWeiss_, weiss.left(), unten ? kMarkeUnten : kMarkeOben, weiss.width(),
                weiss.height());
  platz::setzen(shapeAmZugSchwarz_, schwarz.left(), unten ? kMarkeOben : kMarkeUnten,
                schwarz.width(), schwarz.height());
  feldbeschriftungenSetzen();
}

// Files left to right and ranks bottom to top, as the board is turned.
void BrettAnsicht::feldbeschriftungenSetzen() {
  const bool weissUnten = bWeissUnten != Falsch;
  for (int i = 0; i < 8; ++i) {
    feldDescV_[i]->setText(QChar(u'a' + (weissUnten ? i : 7 - i)));
    feldDescH_[i]->setText(QString::number(weissUnten ? i + 1 : 8 - i));
  }
}

// --------------------------------------------------------------- mouse

void BrettAnsicht::BrettBild_MouseDown(int knopf, int shift, double x, double y) {
  if (modusWahl_) modusWahl_().MouseDown(knopf, shift, x, y);
}

void BrettAnsicht::BrettBild_MouseMove(int knoepfe, int shift, double x, double y) {
  if (modusWahl_) modusWahl_().MouseMove(knoepfe, shift, x, y);
}

void BrettAnsicht::BrettBild_MouseUp(int knopf, int shift, double x, double y) {
  if (modusWahl_) modusWahl_().MouseUp(knopf, shift, x, y);
}

}  // namespace galdrik
