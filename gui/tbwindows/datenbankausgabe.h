// The database output in the engine panel FrameEngine while tablebase mode
// is on: the best play of the board position as a move sequence, computed
// by the engine's job and polled through the main window's timer; the
// position's value in every metric; the metric and the display mode; the
// line written as a PGN game or added to the game record; and the paths of
// the men along the line, drawn on the board under the pointer.
#pragma once

#include <array>
#include <cstdint>

#include "shell/enginecomm.h"
#include "shell/panels/datenbankausgabepanel.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

namespace galdrik {

class Oberflaeche;
class TextBox;

class DatenbankAusgabe : public DatenbankAusgabePanel {
 public:
  // The controls go into the engine panel `frameEngine`, beside its text.
  DatenbankAusgabe(QWidget* frameEngine, Oberflaeche& fenster);

  // ---- DatenbankAusgabePanel
  void modusBetreten() override;
  void modusVerlassen() override;
  void TBZugfolgeErrechnen() override;
  void ZugfolgeTick() override;
  int32_t Darstellung() const override { return iDatenbankDarstellung; }
  void DarstellungSetzen(int32_t modus) override;
  void TBFigurPfadZeichnen(const int32_t& slot) override;
  void FigurPfadVerfolgen(double x, double y) override;

  // ---- Controls' events
  // The position's value in each of the seven metrics, one line each: the
  // engine probes them in a job of its own, and the report is shown when
  // the window's poll sees it done. Pressed again while the job runs on the
  // position shown, nothing more is asked; on another position (or after
  // the job was stopped) the job is stopped and a new one started on the
  // position shown when it has ended.
  void ButtonDatenbankDTX_Click();
  void ButtonDatenbankPGN_Click();
  void ComboDatenbankMetrik_Click();
  void ButtonDatenbankOptionen_Click();
  // The display-mode menu opening: its check marks.
  void MenuePopUpDatenbankDarstellung_Click();
  void MenuePopUpDatenbankDarstellungMetrikOptimal_Click();
  void MenuePopUpDatenbankDarstellungEinzigeZuege_Click();
  // Also Ctrl+Z: the line added to the game at the current move.
  void MenuePopUpDatenbankDarstellungZugfolgeHinzu_Click();

  // The job's flags word: 1 only moves, 2 always, 4 the PGN form, 8
  // stalemate traps marked, 128 the quick update (not for the PGN file).
  int32_t zugfolgeFlags(bool pgn) const;

  // The poll of the probe-report job, from its own timer while it runs.
  void DTXTick();
  bool DTXLaeuft() const { return dtxLaeuft_; }

  int32_t iDatenbankDarstellung = kMetrikOptimal;

 private:
  // Starts the job; false, with the window as it was, when the engine
  // does not start it.
  bool zugfolgeStarten(int32_t flags);
  void darstellungWaehlen(int32_t modus);
  void dtxStarten();
  void dtxStoppen();
  // Whether the engine's position is still the one the report job probes.
  bool dtxStellungGilt() const;
  void dtxKnopfFarbe();
  QString dtxGrund(int32_t metrik) const;

  Oberflaeche& o_;
  TextBox* textEngine_ = nullptr;
  QComboBox* comboMetrik_ = nullptr;
  QPushButton* buttonOptionen_ = nullptr;
  QMenu* menueDarstellung_ = nullptr;
  QAction* metrikOptimal_ = nullptr;
  QAction* einzigeZuege_ = nullptr;
  // The probe-report job: polled every kDTXTakt ms while it runs, on the
  // engine position it was started on; asked to stop; a new one to start at
  // its end.
  static constexpr int kDTXTakt = 100;
  QTimer* dtxTimer_ = nullptr;
  bool dtxLaeuft_ = false;
  bool dtxGestoppt_ = false;
  bool dtxNochmal_ = false;
  EngineComm::GUIStellung dtxStellung_{};
  // Element 0: the square the pointer was on at the last drawing (kKeinFeld
  // when the next square entered must draw); then the six slots' paths of
  // 1024 squares each, as the engine hands them over.
  static constexpr int32_t kKeinFeld = -2;
  static constexpr int kPfadLaenge = 1024;
  std::array<int32_t, 1 + 6 * kPfadLaenge> pfade_{};
};

}  // namespace galdrik
