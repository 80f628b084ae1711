// The tablebase-analysis panel as the main window and the other windows see
// it: tablebase mode on and off, the search mask with its piece slots and
// their start squares, the criterion, the analysis started, polled by the
// main window's timer and stopped, and the results shown on the board. The
// panel itself is built in the tablebase windows' folder and made through
// shell/fensteraufrufe.h.
//
// The windows that build on the panel use it like this: the statistics
// window and the special search-mask window read the mask from
// TBAnaSuchmaskeAustausch, which the panel fills before it opens them, and
// hand a mask back by writing it there and calling SetMaskExt (the position
// of the last analysis comes back) or VarMaskExt (the board stays); the
// statistics window takes the result counts for its word of results kept
// from ErgebnisAnzahl and ErgebnisGefunden; the special-database generation
// window, the preset windows and the RFEP matrix run start their runs with
// DoTBAna; the test menu sets its own criterion with KriteriumSetzen and
// presses the start button with ButtonTBASuche_Click.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "shell/boolean.h"
#include "shell/controls/farbe.h"
#include "shell/enginecomm.h"
#include "shell/panels/seitenpanel.h"

namespace galdrik {

// The analysis setup record the panel fills and hands to the engine, and
// the places in it that the program reads and writes.
using TBAnaSuchmaske = std::array<int32_t, 1759>;
namespace TBMaske {
inline constexpr int Bereich = 0;  // slot x 64 + square: 1 in range, -1 not
inline constexpr int Figur = 384;  // + slot: piece code, 0 empty slot
inline constexpr int DistanzMin = 390;
inline constexpr int DistanzMax = 391;
inline constexpr int Gewaehlt = 392;  // selected slot 0..5, -1 none
inline constexpr int AmZug = 393;     // 1 White, 0 Black, 2 both
// + slot x 225 + row x 15 + column: the slot's offset grid, 1 allowed;
// cell (7, 7) is the zero offset.
inline constexpr int Gitter = 394;
inline constexpr int GitterZellen = 225;
inline constexpr int ZugDetail = 1744;  // .. 1749: reference slot, -1 none
inline constexpr int Spezial1 = 1750, Spezial2 = 1751, Spezial3 = 1752;
inline constexpr int VonFeld = 1753, NachFeld = 1754;  // 64 any
inline constexpr int Symmetrie = 1758;
}  // namespace TBMaske
inline constexpr int kTBSlots = 6;

// The program-wide records through which the panel and the statistics and
// special-mask windows hand each other a mask or a position, copied whole.
inline TBAnaSuchmaske TBAnaSuchmaskeAustausch{};
inline EngineComm::GUIStellung GUIStellungAustausch{};

class TBAnalysePanel : public SeitenPanel {
  Q_OBJECT

 public:
  using SeitenPanel::SeitenPanel;

  // The colour of slot 0..5 (red, yellow, green, blue, magenta, brown) for
  // its square marks and its piece path; black for any other value.
  static constexpr int32_t TBFigMarkFarbe(const int32_t& slot) {
    constexpr int32_t kFarben[kTBSlots] = {farbe::Rgb(255, 0, 0),   farbe::Rgb(255, 255, 0),
                                           farbe::Rgb(0, 255, 0),   farbe::Rgb(0, 0, 255),
                                           farbe::Rgb(255, 0, 255), farbe::Rgb(128, 64, 0)};
    return slot >= 0 && slot < kTBSlots ? kFarben[slot] : 0;
  }

  // ---- Tablebase mode: on (3 to 6 men) or off, the game of normal play
  // restored; refused with a beep while a job or another mode holds the
  // window.
  virtual void ButtonBrettTB_Click() = 0;

  // ---- The mask
  virtual const TBAnaSuchmaske& Suchmaske() const = 0;
  // The square each slot's piece stands on in the position, -1 empty slot.
  virtual const std::array<int32_t, kTBSlots>& Figurstartfelder() const = 0;
  virtual int32_t Kriterium() const = 0;
  // The mask around the pieces on the board; complete also resets the
  // criterion, the side to move, the distance window and the click mode.
  virtual void InitTBBrett(const Boolean& Komplett) = 0;
  virtual void InitTBHist() = 0;
  // Ctrl+A: the whole board for the selected slot; Ctrl+Shift+A: every
  // piece everywhere, the White king in its part of the board.
  virtual void MarkTyp_Click(int16_t Index) = 0;
  virtual void SymmetrieMaske() = 0;
  // A mask handed back in TBAnaSuchmaskeAustausch: with the position of
  // the last analysis (statistics window), or on the board as it is
  // (special-mask window). The position in GUIStellungAustausch on the
  // board, `text` shown for it.
  virtual void SetMaskExt() = 0;
  virtual void VarMaskExt() = 0;
  virtual void SetPosExt(const QString& text) = 0;
  // A new position on the board in the mode (FEN line, paste): the class
  // and the slots from it, as entering the mode builds them.
  virtual void StellungImModus() = 0;

  // ---- The analysis
  // Starts an analysis with this criterion in tablebase mode; a message
  // otherwise. During a run it asks whether to stop it, and the run keeps
  // its criterion; a start the panel refuses leaves the criterion as it
  // was. Whether a run started, bTBAnaLaeuft tells.
  virtual void DoTBAna(const int32_t& code) = 0;
  virtual void KriteriumSetzen(int32_t code) = 0;
  virtual void ButtonTBASuche_Click() = 0;
  // The main window's timer while bTBAnaLaeuft: progress, and the end.
  virtual void AnalyseTick() = 0;

  // ---- Results (numbered from 1; 0 none shown, -1 a position handed over)
  virtual int32_t ErgebnisAnzahl() const = 0;
  // The matches the run found, of which the results hold the first
  // ErgebnisAnzahl; 0 after a run that collects elsewhere (special
  // database, RFEP matrix), which leaves none out.
  virtual uint64_t ErgebnisGefunden() const = 0;
  virtual int32_t ErgebnisNummer() const = 0;
  virtual void ZeigeTBResPos(const int32_t& n) = 0;
  // Page Up and Page Down with the Shift word of the key.
  virtual void ErgebnisBlaettern(int16_t KeyCode, int16_t Shift) = 0;
  virtual void ButtonTBAStatistik_Click() = 0;
  virtual void ButtonTBASpezielles_Click() = 0;

  // After a move or a step through the game in tablebase mode: the best
  // play of the new position is computed anew.
  virtual void InitTBSpaziergang() = 0;
  // In tablebase mode the engine's current position starts a game record
  // of its own, while the game of normal play stays set aside for the end
  // of the mode. Windows that put a position on the board in the mode call
  // this rather than DLL_PartieStruktSave, which would give up the game of
  // normal play once the two start from different positions.
  virtual void partieAmBrett() = 0;
};

}  // namespace galdrik
