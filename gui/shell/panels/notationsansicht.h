// The notation view: the panel FrameNotation with the move entry line and
// the game's notation, the current move highlighted. A click into the
// notation goes to the window, which makes the clicked move current.
#pragma once

#include <QFrame>
#include <cstdint>

class QLineEdit;
class QMenu;
class QPushButton;

namespace galdrik {

class TextBox;

class NotationAnsicht : public QFrame {
  Q_OBJECT

 public:
  explicit NotationAnsicht(QWidget* eltern);

  // The notation text with the engine's byte range of the current move
  // highlighted; an empty range marks nothing.
  void notationZeigen(const QString& text, int32_t anfangByte, int32_t endeByte);
  // The engine's byte position of the caret, which names the clicked move.
  int32_t einfuegemarkeByte() const;
  // The pop-up menu at a point of the notation (twips).
  void menueZeigen(QMenu& menue, double x, double y) const;
  // The notation fills the panel's width and the height under its label;
  // false when the panel is too small for it.
  bool innenLayout();
  // The width in twips the panel needs to show its controls whole.
  static double mindestBreite();

  QLineEdit* textZugEingabe() const { return textZugEingabe_; }
  QPushButton* buttonZugEingabe() const { return buttonZugEingabe_; }

 signals:
  // A button released over the notation, as the text box reports it.
  void notationMouseUp(int knopf, int shift, double x, double y);

 private:
  TextBox* textNotation_ = nullptr;
  QLineEdit* textZugEingabe_ = nullptr;
  QPushButton* buttonZugEingabe_ = nullptr;
};

}  // namespace galdrik
