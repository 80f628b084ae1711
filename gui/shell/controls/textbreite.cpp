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
// the text takes no more than `raum` pixels.
void einpassen(QWidget& w, const QString& text, int raum, bool mitUeberhang) {
  QVariant grund = w.property(kGrundschrift);
  if (!grund.isValid()) {
    grund = w.font();
    w.setProperty(kGrundschrift, grund);
  }
  QFont schrift = grund.value<QFont>();
  double groesse = schrift.pointSizeF();
  // A label lays its text out in its bounding box, which may stand out a
  // pixel past the advance.
  const auto breite = [&](const QFont& f) {
    const QFontMetrics masse(f);
    const int vor = masse.horizontalAdvance(text);
    return mitUeberhang ? std::max(vor, masse.boundingRect(text).width()) : vor;
  };
  while (groesse > kKleinsteSchrift && breite(schrift) > raum) {
    groesse = std::max(groesse - 0.5, kKleinsteSchrift);
    schrift.setPointSizeF(groesse);
  }
  if (schrift != w.font()) w.setFont(schrift);
}

}  // namespace

void SchriftEinpassen(QLineEdit& zeile) { einpassen(zeile, zeile.text(), Textraum(zeile), false); }

void SchriftEinpassen(QLabel& etikett) {
  if (!etikett.wordWrap()) {
    einpassen(etikett, etikett.text(), etikett.contentsRect().width() - 2 * etikett.margin(), true);
    return;
  }
  // A label that wraps its text takes the largest font in which the lines
  // fit its box: one line where that is the larger one, else more.
  QVariant grund = etikett.property(kGrundschrift);
  if (!grund.isValid()) {
    grund = etikett.font();
    etikett.setProperty(kGrundschrift, grund);
  }
  QFont schrift = grund.value<QFont>();
  double groesse = schrift.pointSizeF();
  const auto passt = [&etikett](const QFont& f) {
    const QFontMetrics masse(f);
    const int raum = etikett.contentsRect().width() - 2 * etikett.margin();
    const QRect noetig = masse.boundingRect(
        QRect(0, 0, raum, 1 << 20), Qt::TextWordWrap | int(etikett.alignment()), etikett.text());
    return noetig.width() <= raum &&
           noetig.height() <= etikett.contentsRect().height() - 2 * etikett.margin();
  };
  while (groesse > kKleinsteSchrift && !passt(schrift)) {
    groesse = std::max(groesse - 0.5, kKleinsteSchrift);
    schrift.setPointSizeF(groesse);
  }
  if (schrift != etikett.font()) etikett.setFont(schrift);
}

}  // namespace galdrik
