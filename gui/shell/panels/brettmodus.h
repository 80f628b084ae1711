// The seam between the board view and the modes that take its mouse: play,
// position setup, tablebase-mask editing and painting. The board view hands
// each of its three mouse events to the handler of the mode that is on;
// the handler finds squares through the view's geometry (BrettAnsicht).
#pragma once

namespace galdrik {

// Positions are twips of the board picture; buttons 1 left, 2 right, 4
// middle (held buttons for a move); Shift word 1 Shift, 2 Ctrl, 4 Alt.
class BrettModus {
 public:
  virtual ~BrettModus() = default;
  virtual void MouseDown(int knopf, int shift, double x, double y) = 0;
  virtual void MouseMove(int knoepfe, int shift, double x, double y) {
    (void)knoepfe, (void)shift, (void)x, (void)y;
  }
  virtual void MouseUp(int knopf, int shift, double x, double y) {
    (void)knopf, (void)shift, (void)x, (void)y;
  }
};

// A mode whose panel does not use the board yet: the board is held, and
// a press during a search beeps as it does in every mode.
class GehaltenerModus : public BrettModus {
 public:
  void MouseDown(int knopf, int shift, double x, double y) override;
};

}  // namespace galdrik
