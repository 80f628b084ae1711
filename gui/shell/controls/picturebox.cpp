// Drawing into the picture control's backing image.
#include "shell/controls/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

#include "shell/controls/farbe.h"
#include "shell/controls/tasten.h"
#include "shell/controls/twips.h"

namespace galdrik {

namespace {

// Any other fill style gives no brush, so a box or circle drawn with it keeps its inside as it
// was.
Qt::BrushStyle musterStil(int fillStyle) {
  switch (fillStyle) {
    case FillStyle::Solid:
      return Qt::SolidPattern;
    case FillStyle::HorizontalLine:
      return Qt::HorPattern;
    case FillStyle::VerticalLine:
      return Qt::VerPattern;
    case FillStyle::UpwardDiagonal:
      return Qt::BDiagPattern;
    case FillStyle::DownwardDiagonal:
      return Qt::FDiagPattern;
    case FillStyle::Cross:
      return Qt::CrossPattern;
    case FillStyle::DiagonalCross:
      return Qt::DiagCrossPattern;
    default:
      return Qt::NoBrush;
  }
}

Qt::PenStyle stiftStil(int drawStyle) {
  switch (drawStyle) {
    case DrawStyle::Dash:
      return Qt::DashLine;
    case DrawStyle::Dot:
      return Qt::DotLine;
    case DrawStyle::DashDot:
      return Qt::DashDotLine;
    case DrawStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case DrawStyle::Transparent:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

Qt::Alignment ausrichtung(int format) {
  // Right wins over Center when both bits are set; with neither, the text is left-aligned.
  Qt::Alignment a;
  if (format & TextFormat::Right)
    a |= Qt::AlignRight;
  else if (format & TextFormat::Center)
    a |= Qt::AlignHCenter;
  else
    a |= Qt::AlignLeft;
  // Vertical placement other than the top applies to single lines only.
  if ((format & TextFormat::SingleLine) && (format & TextFormat::Bottom))
    a |= Qt::AlignBottom;
  else if ((format & TextFormat::SingleLine) && (format & TextFormat::VCenter))
    a |= Qt::AlignVCenter;
  else
    a |= Qt::AlignTop;
  return a;
}

// Both corners belong to a box, in whatever order they are given.
QRect pixelBox(double x1, double y1, double x2, double y2) {
  const QPoint a = twips::zuPixel(x1, y1), b = twips::zuPixel(x2, y2);
  return QRect(a, b).normalized();
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole widget itself, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Text is drawn with this copy, which setFontSize changes; the widget's own font stays as it
  // was.
  schrift_ = font();
}

// The drawings outlive a resize (which a hidden control gets only when it is
// shown); a larger picture gets the back colour around them.
QImage& PictureBox::flaeche() {
  // A widget of zero width or height still gets a 1 by 1 image, so the painters opened on it have
  // a valid device.
  const QSize groesse = size().expandedTo(QSize(1, 1));
  if (bild_.size() == groesse) return bild_;
  QImage neu(groesse, QImage::Format_RGB32);
  neu.fill(farbe::AlsQColor(backColor_));
  if (!bild_.isNull()) {
    QPainter p(&neu);
    // The old image is copied at the top left; on a smaller picture its right and lower parts are
    // cut off.
    p.drawImage(0, 0, bild_);
  }
  bild_ = neu;
  return bild_;
}

void PictureBox::cls() {
  flaeche().fill(farbe::AlsQColor(backColor_));
  // The current point returns to the top left, so the next lineTo starts there.
  aktuellX_ = aktuellY_ = 0;
  update();
}

QPen PictureBox::stift(uint32_t farbe) const {
  QPen p(farbe::AlsQColor(farbe), drawWidth_, stiftStil(drawStyle_));
  // Pens wider than one pixel get round ends and joins, so thick lines end in rounded caps rather
  // than square ones.
  if (drawWidth_ > 1) {
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
  }
  return p;
}

QBrush PictureBox::fuellung() const {
  return QBrush(farbe::AlsQColor(fillColor_), musterStil(fillStyle_));
}

void PictureBox::line(double x1, double y1, double x2, double y2) {
  line(x1, y1, x2, y2, foreColor_);
}

void PictureBox::line(double x1, double y1, double x2, double y2, uint32_t farbe) {
  QPainter p(&flaeche());
  p.setPen(stift(farbe));
  // A line that starts and ends on one pixel is a dot as wide as the pen.
  const QPoint a = twips::zuPixel(x1, y1), b = twips::zuPixel(x2, y2);
  if (a == b)
    p.drawPoint(a);
  else
    p.drawLine(a, b);
  // The current point stays in the caller's units, not pixels, so lineTo continues from the end
  // exactly as given.
  setCurrentPoint(x2, y2);
  update();
}

void PictureBox::lineTo(double x2, double y2, uint32_t farbe) {
  line(aktuellX_, aktuellY_, x2, y2, farbe);
}

void PictureBox::box(double x1, double y1, double x2, double y2, uint32_t farbe, bool gefuellt) {
  const QRect r = pixelBox(x1, y1, x2, y2);
  QPainter p(&flaeche());
  if (gefuellt) {
    // A filled box uses farbe for its inside and draws no outline; fill colour and fill style play
    // no part.
    p.fillRect(r, farbe::AlsQColor(farbe));
  } else {
    p.setPen(stift(farbe));
    // An outlined box is also filled with the control's fill colour and style; a style without a
    // brush leaves the inside untouched.
    p.setBrush(fuellung());
    // The outline runs through the corner pixels themselves.
    p.drawRect(QRectF(r.topLeft(), QSizeF(r.width() - 1, r.height() - 1)));
  }
  // The second corner as given becomes the current point, even when normalizing swapped the
  // corners.
  setCurrentPoint(x2, y2);
  update();
}

void PictureBox::circle(double x, double y, double radius, uint32_t farbe) {
  QPainter p(&flaeche());
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(stift(farbe));
  p.setBrush(fuellung());
  const double r = twips::zuPixelGenau(radius);
  p.drawEllipse(QPointF(twips::zuPixelGenau(x), twips::zuPixelGenau(y)), r, r);
  // The centre, not a point on the rim, becomes the current point.
  setCurrentPoint(x, y);
  update();
}

void PictureBox::paintPicture(const QImage& bild, double x, double y, double breite, double hoehe) {
  // A null image draws nothing and schedules no repaint.
  if (bild.isNull()) return;
  QPainter p(&flaeche());
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The picture is scaled smoothly into the target rectangle; the current point does not move.
  p.drawImage(twips::rechteck(x, y, breite, hoehe), bild);
  update();
}

void PictureBox::drawText(const QString& text, const QRect& rechteckPixel, int format) {
  QPainter p(&flaeche());
  p.setFont(schrift_);
  p.setPen(farbe::AlsQColor(foreColor_));
  QString zeilen = text;
  // Carriage returns are removed so that a CR LF pair breaks a line once.
  zeilen.remove(QLatin1Char('\r'));
  int flags = static_cast<int>(ausrichtung(format));
  if (format & TextFormat::WordBreak) flags |= Qt::TextWordWrap;
  if (format & TextFormat::SingleLine) flags |= Qt::TextSingleLine;
  // Without NoClip, text that overflows the rectangle is cut off at its edge.
  if (!(format & TextFormat::NoClip)) p.setClipRect(rechteckPixel);
  p.drawText(rechteckPixel, flags, zeilen);
  update();
}

void PictureBox::setFontSize(double punkte) {
  // A size of zero or less leaves the font unchanged.
  if (punkte > 0) schrift_.setPointSizeF(punkte);
}

void PictureBox::setCurrentPoint(double x, double y) {
  aktuellX_ = x;
  aktuellY_ = y;
}

double PictureBox::scaleWidth() const { return twips::ausPixel(width()); }
double PictureBox::scaleHeight() const { return twips::ausPixel(height()); }

void PictureBox::setMousePointer(int zeiger) {
  zeiger_ = zeiger;
  // Only the value 99 with a loaded icon makes the icon the cursor, its hot spot at its centre;
  // any other value, or 99 without an icon, restores the default cursor.
  if (zeiger_ == 99 && !symbol_.isNull()) {
    setCursor(QCursor(QPixmap::fromImage(symbol_), symbol_.width() / 2, symbol_.height() / 2));
  } else {
    unsetCursor();
  }
}

void PictureBox::setMouseIcon(const QImage& symbol) {
  symbol_ = symbol;
  // Reapplying the stored pointer makes a new icon show at once when 99 is already chosen.
  setMousePointer(zeiger_);
}

// repaint paints at once, where the update of the drawing methods waits for the event loop.
void PictureBox::refresh() { repaint(); }

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The back colour first covers any part of the widget the image does not reach, since the
  // opaque-paint attribute leaves it unerased.
  p.fillRect(rect(), farbe::AlsQColor(backColor_));
  p.drawImage(0, 0, bild_);
}

void PictureBox::resizeEvent(QResizeEvent*) { flaeche(); }

void PictureBox::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(tasten::Knopf(event->button()), tasten::ShiftWort(event->modifiers()),
                 twips::ausPixel(event->position().x()), twips::ausPixel(event->position().y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMove(tasten::Knoepfe(event->buttons()), tasten::ShiftWort(event->modifiers()),
                 twips::ausPixel(event->position().x()), twips::ausPixel(event->position().y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseUp(tasten::Knopf(event->button()), tasten::ShiftWort(event->modifiers()),
               twips::ausPixel(event->position().x()), twips::ausPixel(event->position().y()));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click still counts as a press.
  mousePressEvent(event);
  // Emitted after the mouseDown of the second press, so a handler of doubleClick sees that press
  // already reported.
  emit doubleClick();
}

}  // namespace galdrik
