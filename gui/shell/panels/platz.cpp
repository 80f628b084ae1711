// Building controls from their design places, and the twips rectangle each
// placed control keeps for the layout.
#include "shell/panels/platz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/controls/twips.h"

namespace galdrik::platz {

namespace {

// Makes one control of the given kind as a child of panel. Multi-line text is read-only and a Form
// is a filled box. nullptr comes back only for a value outside the enum.
QWidget* neu(S art, QWidget* panel) {
  switch (art) {
    case S::Rahmen:
      return new QFrame(panel);
    case S::Gruppe:
      return new QGroupBox(panel);
    case S::Etikett:
      return new QLabel(panel);
    case S::Knopf:
      return new QPushButton(panel);
    case S::Haken:
      return new QCheckBox(panel);
    case S::Option:
      return new QRadioButton(panel);
    case S::Zeile:
      return new QLineEdit(panel);
    case S::Text: {
      auto* t = new TextBox(panel);
      t->setReadOnly(true);
      return t;
    }
    case S::Liste:
      return new QListWidget(panel);
    case S::Auswahl:
      return new QComboBox(panel);
    case S::Bild:
      return new PictureBox(panel);
    case S::Form: {
      auto* f = new QFrame(panel);
      f->setFrameShape(QFrame::Box);
      f->setAutoFillBackground(true);
      return f;
    }
  }
  return nullptr;
}

}  // namespace

void aufbauen(QWidget* wurzel, std::span<const Platz> plaetze, QHash<QString, QWidget*>& panels) {
  for (const Platz& p : plaetze) {
    QWidget* panel = p.panel ? panels.value(QString::fromUtf8(p.panel)) : wurzel;
    const QString name = QString::fromUtf8(p.name);
    // A single-control row whose name is already in panels is a control that exists already: it is
    // only placed and shown or hidden, and no new widget is made.
    if (QWidget* fertig = p.anzahl == 0 ? panels.value(name) : nullptr) {
      setzen(fertig, p.links, p.oben, p.breite, p.hoehe);
      fertig->setVisible(p.sichtbar);
      continue;
    }
    const int n = p.anzahl > 0 ? p.anzahl : 1;
    for (int i = 0; i < n; ++i) {
      QWidget* w = neu(p.art, panel);
      // Array elements are named "name(k)", with k counting from erster. For example, anzahl 3,
      // erster 1 and dx 400 give name(1) at links, name(2) at links + 400 and name(3) at links +
      // 800.
      w->setObjectName(p.anzahl > 0 ? QStringLiteral("%1(%2)").arg(name).arg(p.erster + i) : name);
      setzen(w, p.links + i * p.dx, p.oben + i * p.dy, p.breite, p.hoehe);
      w->setVisible(p.sichtbar);
      // Only frames and groups join panels, under their row name. A row can therefore use them as
      // its panel only if their own row came earlier in the table.
      if (p.art == S::Rahmen || p.art == S::Gruppe) panels.insert(name, w);
    }
  }
}

// The twips rectangle is kept in the "lage" property next to the pixel geometry, so later layout
// can change one side from exact twips rather than from rounded pixels.
bool setzen(QWidget* w, double links, double oben, double breite, double hoehe) {
  if (breite < 0 || hoehe < 0) return false;
  w->setProperty("lage", QRectF(links, oben, breite, hoehe));
  w->setGeometry(twips::rechteck(links, oben, breite, hoehe));
  return true;
}

bool setzeBreite(QWidget* w, double breite) {
  // Keeps the recorded position and height, so only the width changes.
  const QRectF r = lage(w);
  return setzen(w, r.left(), r.top(), breite, r.height());
}

bool setzeHoehe(QWidget* w, double hoehe) {
  const QRectF r = lage(w);
  return setzen(w, r.left(), r.top(), r.width(), hoehe);
}

// For a widget that setzen never placed, the property is empty and this returns a null rectangle.
QRectF lage(const QWidget* steuerelement) { return steuerelement->property("lage").toRectF(); }

}  // namespace galdrik::platz
