// The position setup panel FrameStellung: the piece palette, the side to
// move, castling, en passant, the fifty-move count and the move number, and
// its buttons. So far it shows the position while the setup is on; editing
// with it comes with the setup itself.
#pragma once

#include <array>

#include "shell/panels/brettmodus.h"
#include "shell/panels/seitenpanel.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace galdrik {

class BrettAnsicht;
class PictureBox;

class StellungsPanel : public SeitenPanel {
  Q_OBJECT

 public:
  StellungsPanel(QWidget* eltern, BrettAnsicht& brett);

  void BrettAktualisiert(const EngineComm::GUIStellung& stellung) override;
  BrettModus& brettModus() override { return modus_; }

 private:
  BrettAnsicht& brett_;
  GehaltenerModus modus_;
  std::array<PictureBox*, 12> figurFeld_{};
  QRadioButton* stellRadioWeiss_ = nullptr;
  QRadioButton* stellRadioSchwarz_ = nullptr;
  std::array<QCheckBox*, 4> stellCheckRochade_{};
  QLineEdit* stellTextEP_ = nullptr;
  QLineEdit* stellText50_ = nullptr;
  QLineEdit* stellTextZugNr_ = nullptr;
};

}  // namespace galdrik
