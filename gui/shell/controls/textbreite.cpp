// Title and line widths measured with the fonts in force.
#include "shell/controls/textbreite.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

namespace galdrik {

namespace {

// Window managers draw titles a little larger than the program's own text,
// often bold; icon, buttons and margins take about this many pixels.
constexpr double kTitelSchrift = 1.15;
constexpr int kTitelRand = 128;

constexpr double kKleinsteSchrift = 6.0;
constexpr const char* kGrundschrift = "galdrikGrundschrift";

}  // namespace

int Titelbreite(const QString& titel) {
  QFont schrift = QApplication::font();
  schrift.setBold(true);
  if (schrift.pointSizeF() > 0) schrift.setPointSizeF(schrift.pointSizeF() * kTitelSchrift);
  return QFontMetrics(schrift).horizontalAdvance(titel) + kTitelRand;
}

void TitelRaumGeben(QWidget& fenster) {
  const int fehlt = Titelbreite(fenster.windowTitle()) - fenster.width();
  if (fehlt <= 0) return;
  for (QWidget* kind : fenster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!kind->isWindow()) kind->move(kind->x() + fehlt / 2, kind->y());
  if (fenster.minimumWidth() == fenster.maximumWidth())
    fenster.setFixedWidth(fenster.width() + fehlt);
  else
    fenster.resize(fenster.width() + fehlt, fenster.height());
}

int Textraum(const QLineEdit& zeile) {
  QStyleOptionFrame option;
  option.initFrom(&zeile);
  option.rect = zeile.rect();
  option.lineWidth = zeile.hasFrame()
                         ? zeile.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &zeile)
                         : 0;
  const QRect innen = zeile.style()->subElementRect(QStyle::SE_LineEditContents, &option, &zeile);
  const QMargins rand = zeile.textMargins();
  // The line box keeps two pixels on each side of its text, and one for the
  // cursor.
  return innen.width() - rand.left() - rand.right() - 5;
}

namespace {

// The largest font from the widget's own down to the smallest size in which
// the text fits, as `passt` judges.
template <typename Passt>
void einpassen(QWidget& w, Passt passt) {
  QVariant grund = w.property(kGrundschrift);
  if (!grund.isValid()) {
    grund = w.font();
    w.setProperty(kGrundschrift, grund);
  }
  QFont schrift = grund.value<QFont>();
  double groesse = schrift.pointSizeF();
  while (groesse > kKleinsteSchrift && !passt(QFontMetrics(schrift))) {
    groesse = std::max(groesse - 0.5, kKleinsteSchrift);
    schrift.setPointSizeF(groesse);
  }
  if (schrift != w.font()) w.setFont(schrift);
}

}  // namespace

void SchriftEinpassen(QLineEdit& zeile) {
  const QString text = zeile.text();
  const int raum = Textraum(zeile);
  einpassen(zeile, [&](const QFontMetrics& m) { return m.horizontalAdvance(text) <= raum; });
}

void SchriftEinpassen(QLabel& etikett) {
  const QString text = etikett.text();
  const QRect box = etikett.contentsRect().marginsRemoved(
      QMargins(etikett.margin(), etikett.margin(), etikett.margin(), etikett.margin()));
  if (!etikett.wordWrap()) {
    // A label lays its text out in its bounding box, which may stand out a
    // pixel past the advance.
    einpassen(etikett, [&](const QFontMetrics& m) {
      return std::max(m.horizontalAdvance(text), m.boundingRect(text).width()) <= box.width();
    });
    return;
  }
  // A label that wraps its text takes the largest font in which the lines
  // fit its box: one line where that is the larger one, else more.
  const int flags = Qt::TextWordWrap | int(etikett.alignment());
  einpassen(etikett, [&](const QFontMetrics& m) {
    const QRect noetig = m.boundingRect(QRect(0, 0, box.width(), 1 << 20), flags, text);
    return noetig.width() <= box.width() && noetig.height() <= box.height();
  });
}

}  // namespace galdrik
