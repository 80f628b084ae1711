// The board's mouse in tablebase mode: a right click on a piece selects
// its slot of the search mask, a left click changes the selected slot's
// range by the panel's click mode; the pointer resting on a man shows his
// path along the best line.
#pragma once

#include "shell/panels/brettmodus.h"

namespace galdrik {

class BrettAnsicht;
class Oberflaeche;
class TBAnalyse;

class TBMaskenModus : public BrettModus {
 public:
  TBMaskenModus(TBAnalyse& panel, Oberflaeche& fenster) : panel_(panel), fenster_(fenster) {}

  void MouseDown(int knopf, int shift, double x, double y) override;
  // The path of the man under the pointer, when the paths are on.
  void MouseMove(int knoepfe, int shift, double x, double y) override;

 private:
  TBAnalyse& panel_;
  Oberflaeche& fenster_;
};

}  // namespace galdrik
