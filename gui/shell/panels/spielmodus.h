// The board's mouse in play: a move is pressed on its from-square and
// released on its to-square; a pawn reaching the last rank asks for its
// piece. The pressed piece rides on the pointer meanwhile.
#pragma once

#include "shell/panels/brettmodus.h"

namespace galdrik {

class BrettAnsicht;
class Oberflaeche;

class SpielModus : public BrettModus {
 public:
  SpielModus(Oberflaeche& fenster, BrettAnsicht& brett) : fenster_(fenster), brett_(brett) {}

  void MouseDown(int knopf, int shift, double x, double y) override;
  void MouseUp(int knopf, int shift, double x, double y) override;

 private:
  Oberflaeche& fenster_;
  BrettAnsicht& brett_;
};

}  // namespace galdrik
