// The board view: the panel FrameBrett with the board picture, its file and
// rank labels, the side-to-move markers, the board's buttons, the FEN line,
// the status line and the automatic-reply box. It draws a position, knows
// the squares' geometry and the board's orientation, and hands the board's
// mouse to the mode that is on. What is drawn and when is the window's.
#pragma once

#include <QFrame>
#include <array>
#include <cstdint>
#include <functional>

#include "shell/boolean.h"
#include "shell/controls/imagelist.h"
#include "shell/enginecomm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace galdrik {

class BrettModus;
class PictureBox;

// The board picture's geometry in twips, for drawing on it and for finding
// the square under the pointer: a square, and the black margin around the
// eight files and ranks.
inline constexpr double kFeldTwips = 735;
inline constexpr double kRandTwips = 25;

class BrettAnsicht : public QFrame {
  Q_OBJECT

 public:
  explicit BrettAnsicht(QWidget* eltern);

  // Picture index of a piece on a square: 0 empty, else 1..24 (pawn .. king;
  // White on light, White on dark, Black on light, Black on dark).
  static void FigurBildCode(const int32_t& feld, const int32_t& figur, int32_t& index);
  // Top-left corner of a square on the board picture, in twips.
  double BrettFeldX(const int32_t& feld) const;
  double BrettFeldY(const int32_t& feld) const;
  // The square under a point of the board picture (twips); -1 off the board.
  int32_t FeldUnter(double x, double y) const;

  // The squares of the position and its side to move.
  void stellungZeichnen(const EngineComm::GUIStellung& stellung);
  // One square drawn afresh: its piece, or its empty ground.
  void feldZeichnen(int32_t feld, int32_t figur);
  void FelderRahmen(const int32_t& feld, const int32_t& farbe);
  void FelderText(const int32_t& feld, const QString& text, const int32_t& format);
  // The mark of a square in range of tablebase slot 1..6, in that slot's colour.
  void ZeichneJoker(const int32_t& feld, const int32_t& slot);
  void amZugZeigen(bool weiss, bool schwarz);
  void fenZeigen(const QString& fen);
  void statusZeigen(const QString& text);
  void autoAntwortZeigen(bool an);

  // Turns the board: the orientation, the markers' corners, the labels.
  void drehen();

  // Whose handler gets the mouse is asked at each event, so a mode switched
  // anywhere takes the next press.
  void setModusWahl(std::function<BrettModus&()> wahl) { modusWahl_ = std::move(wahl); }
  void BrettBild_MouseDown(int knopf, int shift, double x, double y);
  void BrettBild_MouseMove(int knoepfe, int shift, double x, double y);
  void BrettBild_MouseUp(int knopf, int shift, double x, double y);

  PictureBox& bild() { return *brettBild_; }
  QLineEdit* brettFEN() const { return brettFEN_; }
  QCheckBox* check1() const { return check1_; }
  QPushButton* knopf(const char* name) const;

  // Orientation: White at the bottom.
  Boolean bWeissUnten = Wahr;
  // The pictures of the board and the piece palette (1..24) and the piece
  // cursors (32..43).
  ImageList bilder;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void feldbeschriftungenSetzen();
  void statusPlatzGeben();

  std::function<BrettModus&()> modusWahl_;
  PictureBox* brettBild_ = nullptr;
  QLineEdit* brettFEN_ = nullptr;
  QLabel* brettText_ = nullptr;
  QRect statusZeile_;  // the status line's own row in the frame
  QCheckBox* check1_ = nullptr;
  QWidget* shapeAmZugWeiss_ = nullptr;
  QWidget* shapeAmZugSchwarz_ = nullptr;
  std::array<QLabel*, 8> feldDescV_{};
  std::array<QLabel*, 8> feldDescH_{};
};

}  // namespace galdrik
