// The room a control's own text needs, for the tests that check that texts
// fit their controls with the fonts the set-up script installs.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <algorithm>

namespace galdrik::test {

// The text of a label as it is laid out: its lines, without a wrap.
inline QRect labelText(const QLabel* l) {
  return l->fontMetrics().boundingRect(QRect(), static_cast<int>(l->alignment()), l->text());
}

// The width a control's own text needs, or 0 when it shows none (a label
// that wraps its words takes the height it needs instead).
inline int textbedarf(QWidget* w) {
  const QStyle* stil = w->style();
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().isEmpty() || l->wordWrap()) return 0;
    return labelText(l).width() + 2 * l->margin() + 2 * l->frameWidth();
  }
  if (auto* k = qobject_cast<QAbstractButton*>(w)) {
    if (k->text().isEmpty()) return 0;
    int b = k->fontMetrics().horizontalAdvance(QString(k->text()).remove(QLatin1Char('&')));
    if (qobject_cast<QCheckBox*>(k) || qobject_cast<QRadioButton*>(k))
      b += stil->pixelMetric(QStyle::PM_IndicatorWidth) +
           stil->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    else
      b += 2 * stil->pixelMetric(QStyle::PM_ButtonMargin) / 3;
    return b;
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    if (g->title().isEmpty()) return 0;
    // Where the style puts the title: its right end, and as much room again
    // as it keeps on its left.
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.textAlignment = g->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::FrameFeatures();
    const QRect titel =
        stil->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    return titel.right() + 1 + std::max(titel.left(), 0);
  }
  return 0;
}

// The height a label's or button's text needs: its lines (a label that
// wraps its words, at its width), or 0 when it shows none.
inline int texthoehe(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().isEmpty()) return 0;
    const int rand = 2 * l->margin() + 2 * l->frameWidth();
    if (l->wordWrap()) return l->heightForWidth(l->width());
    const auto zeilen = l->text().count(QLatin1Char('\n'));
    const QFontMetrics m = l->fontMetrics();
    return m.height() + static_cast<int>(zeilen) * m.lineSpacing() + rand;
  }
  if (auto* k = qobject_cast<QAbstractButton*>(w)) {
    if (k->text().isEmpty()) return 0;
    return k->fontMetrics().height();
  }
  return 0;
}

}  // namespace galdrik::test
