// The position setup panel FrameStellung: the piece palette, the side to
// move, castling, en passant, the fifty-move count and the move number, the
// six transformations, the history of positions set up before, and its
// buttons. It owns the setup: entering and leaving it with the engine's
// position stack, the board's mouse while it is on (pieces placed from the
// palette), and OK, which hands the position to the engine.
#pragma once

#include <array>
#include <cstdint>

#include "shell/panels/brettmodus.h"
#include "shell/panels/seitenpanel.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace galdrik {

class BrettAnsicht;
class PictureBox;
class StellungsRahmen;

class StellungsPanel : public SeitenPanel {
  Q_OBJECT

 public:
  StellungsPanel(QWidget* eltern, BrettAnsicht& brett, StellungsRahmen& rahmen);

  void BrettAktualisiert(const EngineComm::GUIStellung& stellung) override;
  BrettModus& brettModus() override { return modus_; }
  void modusBeenden() override;

  // The board's edit button (and Ctrl+E): the setup begins, or is
  // cancelled when it is on.
  void ButtonBrettEditieren_Click();
  void ButtonStellOk_Click();
  void ButtonStellAbbrechen_Click();
  void ButtonStellLeer_Click();
  // Index 0..5 White pawn .. king, 6..11 Black pawn .. king.
  void FigurFeld_MouseDown(int16_t Index);
  void StellRadioWeiss_Click();
  void StellRadioSchwarz_Click();
  // Castling rights 0 White queen-side, 1 White king-side, 2 and 3 Black's.
  void StellCheckRochade_Click(int recht);
  void StellText50_LostFocus();
  void StellTextEP_LostFocus();
  bool StellTextZugNr_LostFocus();

  // The transformations and the history (stellungspanel_verlauf.cpp).
  void PosModifik_Click(int16_t Index);
  void ButtonStellVerlauf_Click();
  void ListStellStellungsverlauf_Click();

  // Every White (Black) king taken off the copy's board.
  void StellungNoKoenigW();
  void StellungNoKoenigS();

  // The palette piece a left click places: +1..+6 White pawn .. king,
  // -1..-6 Black's, 0 none (a click empties the square).
  int32_t iSetzFigur = 0;

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  // The board's mouse while the setup is on: a press places the palette
  // piece (the other colour with any button but the left one).
  class SetzModus : public BrettModus {
   public:
    explicit SetzModus(StellungsPanel& panel) : panel_(panel) {}
    void MouseDown(int knopf, int shift, double x, double y) override;

   private:
    StellungsPanel& panel_;
  };

  void verbinden();
  void symboleZeichnen();
  void zeigerSetzen();
  // A value typed into a field and not yet taken over (the focus is still
  // in it) is taken over now.
  bool feldUebernehmen();
  // After a refused OK the engine goes back to the position from before the
  // setup, which stays saved for the cancel.
  void abgelehnt();
  // The panel's part of the setup ending: the history put away and the
  // default pointer back.
  void aufraeumen();
  void standardKnopfSetzen(QPushButton* knopf);
  void eingabetaste();

  BrettAnsicht& brett_;
  StellungsRahmen& rahmen_;
  SetzModus modus_{*this};
  std::array<PictureBox*, 12> figurFeld_{};
  QRadioButton* stellRadioWeiss_ = nullptr;
  QRadioButton* stellRadioSchwarz_ = nullptr;
  std::array<QCheckBox*, 4> stellCheckRochade_{};
  QLineEdit* stellTextEP_ = nullptr;
  QLineEdit* stellText50_ = nullptr;
  QLineEdit* stellTextZugNr_ = nullptr;
  QPushButton* buttonStellOk_ = nullptr;
  QPushButton* buttonStellAbbrechen_ = nullptr;
  QPushButton* buttonStellVerlauf_ = nullptr;
  std::array<QPushButton*, 6> posModifik_{};
  QListWidget* listStellStellungsverlauf_ = nullptr;
  // The button Enter presses, as a dialog's default button.
  QPushButton* standardKnopf_ = nullptr;
};

}  // namespace galdrik
