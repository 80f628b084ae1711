// The board's mouse in paint mode: each press applies the paint tool to the
// square under the pointer, each release acts as a second press (so a line
// or an arrow runs from the press square to the release square), and a drag
// with the left button repeats the one-square tools on every square it
// crosses. The drawings are pixels of the board picture and nothing else.
#pragma once

#include <cstdint>

#include "shell/panels/brettmodus.h"

namespace galdrik {

class BrettAnsicht;
class Oberflaeche;

// The paint tools, numbered as their buttons PaintTyp(0..8).
namespace Werkzeug {
inline constexpr int Entfernen = 0, Linie = 1, Pfeil = 2, Fuellen = 3, Text = 4, RahmenLinks = 5,
                     RahmenOben = 6, RahmenUnten = 7, RahmenRechts = 8;
inline constexpr int kAnzahl = 9;
}  // namespace Werkzeug

class ZeichenModus : public BrettModus {
 public:
  ZeichenModus(Oberflaeche& fenster, BrettAnsicht& brett) : fenster_(fenster), brett_(brett) {}

  void MouseDown(int knopf, int shift, double x, double y) override;
  void MouseMove(int knoepfe, int shift, double x, double y) override;
  void MouseUp(int knopf, int shift, double x, double y) override;

  // The current tool.
  int16_t iZeichenTyp = Werkzeug::Entfernen;
  // The lines of the text the text tool wrote last.
  int16_t iZeichenZeilen = 0;

 private:
  // The current tool applied to one square.
  void anwenden(int32_t feld);
  void entfernen(int32_t feld);
  void strich(int32_t feld, bool mitSpitze);
  void fuellen(double x, double y);
  void text(double x, double y);
  void rahmen(double x, double y);

  Oberflaeche& fenster_;
  BrettAnsicht& brett_;
};

}  // namespace galdrik
