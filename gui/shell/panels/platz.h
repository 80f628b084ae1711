// Controls built from a table of design places in twips: each view and
// panel of the main window builds its own controls this way, and the
// window lays them out again from the places the rows recorded.
#pragma once

#include <QHash>
#include <QRectF>
#include <QString>
#include <span>

class QWidget;

namespace galdrik::platz {

enum class S {
  Rahmen,   // a panel
  Gruppe,   // a panel with a caption
  Etikett,  // label
  Knopf,    // command button
  Haken,    // check box
  Option,   // option button
  Zeile,    // one-line text box
  Text,     // multi-line text box
  Liste,    // list box
  Auswahl,  // combo box
  Bild,     // picture control
  Form,     // a plain shape
};

// A control, or an array of them: element i (counting from `erster`) lies
// i steps of (dx, dy) from the first. Places count from the panel's corner.
struct Platz {
  const char* name;
  const char* panel;  // nullptr: the root the table is built under
  S art;
  double links, oben, breite, hoehe;
  bool sichtbar = true;
  int anzahl = 0;  // 0: a single control
  int erster = 0;
  double dx = 0, dy = 0;
};

// Builds the rows under `wurzel`, each in the panel its row names. A row
// whose name `panels` holds already (a view that built itself) is only
// placed; every panel the rows build joins `panels`.
void aufbauen(QWidget* wurzel, std::span<const Platz> plaetze, QHash<QString, QWidget*>& panels);

// Sets a control's twips rectangle (and so its place); false, with
// nothing changed, for a negative size.
bool setzen(QWidget* w, double links, double oben, double breite, double hoehe);
bool setzeBreite(QWidget* w, double breite);
bool setzeHoehe(QWidget* w, double hoehe);
// Twips rectangle of a placed control as the layout last set it.
QRectF lage(const QWidget* steuerelement);

}  // namespace galdrik::platz
