// The paint panel FrameZeichnen: the nine paint tools, the colour, the fill
// type, the text with its font, size, weight and alignment, saving the
// board picture as a bitmap and copying it to the clipboard. It switches
// the main window's paint mode, in which its ZeichenModus takes the
// board's mouse and the board keeps its drawings until it is redrawn.
#pragma once

#include <array>

#include "shell/panels/seitenpanel.h"
#include "tools/zeichenmodus.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;

namespace galdrik {

class BrettAnsicht;
class Oberflaeche;
class PictureBox;
class TextBox;

class ZeichenPanel : public SeitenPanel {
  Q_OBJECT

 public:
  ZeichenPanel(QWidget* eltern, Oberflaeche& fenster, BrettAnsicht& brett);

  BrettModus& brettModus() override { return modus_; }
  const ZeichenModus& modus() const { return modus_; }

  // Paint mode on, or off when it is on; refused with a beep while the
  // special-database panel is shown, a search or a tablebase analysis
  // runs, a PGN file is browsed or a position is set up.
  void ButtonBrettZeichnen_Click();
  void ButtonPaintZurueck_Click();
  void PaintTyp_Click(int16_t Index);
  void PaintCheckTextFett_Click();
  void PaintComboSchraffur_Click();
  void PaintComboTextRichtung_Click();
  void PaintComboSchriftart_Click();
  void PaintComboSchriftgroesse_Click();
  void PaintTextText_Change();
  void ButtonPaintFarbe_Click();
  void ButtonPaintBildSpeichern_Click();
  void ButtonPaintKopieren_Click();

 private:
  // The tool pictures without the frame of a selected tool.
  void werkzeugbilderLeeren();
  // The controls and the board's buttons that paint mode hides.
  void brettKnoepfeZeigen(bool zeigen);
  void farbeZeigen();

  Oberflaeche& fenster_;
  BrettAnsicht& brett_;
  ZeichenModus modus_;
  std::array<PictureBox*, Werkzeug::kAnzahl> paintTyp_{};
  QFrame* obfShapePaintFarbe_ = nullptr;
  QComboBox* paintComboSchraffur_ = nullptr;
  QComboBox* paintComboTextRichtung_ = nullptr;
  QComboBox* paintComboSchriftart_ = nullptr;
  QComboBox* paintComboSchriftgroesse_ = nullptr;
  QCheckBox* paintCheckTextFett_ = nullptr;
  TextBox* paintTextText_ = nullptr;
};

}  // namespace galdrik
