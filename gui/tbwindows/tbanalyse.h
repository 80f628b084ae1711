// The tablebase-analysis panel FrameTBAnalyse right of the board: tablebase
// mode on and off, the search mask edited on the board slot by slot (its
// ranges, the side to move, the criterion and the distance window), the
// analysis job of the engine started, watched through the main window's
// timer and stopped, the results paged through on the board, the last two
// masks recalled, and result files loaded.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "shell/panels/tbanalysepanel.h"
#include "tbwindows/tbmaskenmodus.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace galdrik {

class Oberflaeche;
class PictureBox;

class TBAnalyse : public TBAnalysePanel {
  Q_OBJECT

 public:
  TBAnalyse(QWidget* eltern, Oberflaeche& fenster);

  // ---- TBAnalysePanel
  void ButtonBrettTB_Click() override;
  const TBAnaSuchmaske& Suchmaske() const override { return tTBSuchmaske; }
  const std::array<int32_t, kTBSlots>& Figurstartfelder() const override {
    return iTBFigurStartfeld;
  }
  int32_t Kriterium() const override { return iTBAnaKriterium; }
  void InitTBBrett(const Boolean& Komplett) override;
  void InitTBHist() override;
  void MarkTyp_Click(int16_t Index) override;
  void SymmetrieMaske() override;
  void SetMaskExt() override;
  void VarMaskExt() override;
  void SetPosExt(const QString& text) override;
  void StellungImModus() override;
  void DoTBAna(const int32_t& code) override;
  void KriteriumSetzen(int32_t code) override { iTBAnaKriterium = code; }
  void ButtonTBASuche_Click() override;
  void AnalyseTick() override;
  int32_t ErgebnisAnzahl() const override { return iTBAnaErgAnzahl; }
  uint64_t ErgebnisGefunden() const override { return iTBAnaErgGefunden; }
  int32_t ErgebnisNummer() const override { return iTBAnaErgNr; }
  void ZeigeTBResPos(const int32_t& n) override;
  void ErgebnisBlaettern(int16_t KeyCode, int16_t Shift) override;
  void ButtonTBAStatistik_Click() override;
  void ButtonTBASpezielles_Click() override;
  void InitTBSpaziergang() override;
  void partieAmBrett() override;
  void BrettAktualisiert(const EngineComm::GUIStellung& stellung) override;
  BrettModus& brettModus() override { return modus_; }

  // ---- The mask on the board (the board's mouse in tablebase mode)
  // 0 when every placed slot may stand somewhere, else the first slot
  // without a square, counted from 1.
  int16_t CheckTBAnaFigur() const;
  void LimitTBBereichBauer(const int32_t& iFigNr);
  // A right click selects the slot of the piece on the square; a left
  // click changes the selected slot's range by the click mode.
  void slotWaehlen(int32_t feld);
  void bereichKlicken(int32_t feld);

  // ---- Controls' events
  void TBARadioKrit_Click(int32_t kriterium);
  void TBARadioZug_Click(int32_t amZug);
  void TBATextMatt_Change(bool maximum);
  void TBATextMatt_GotFocus();
  void TBATextMatt_LostFocus(bool maximum);
  void ButtonTBAPosR_Click();
  void ButtonTBAPosV_Click();
  void ButtonTBAPosG_Click();
  void ButtonTBASuchmasken_Click();
  void ButtonTBAErgebnisverwaltung_Click();
  void MenuePopUpSuchmaskenHistorie_Click(int slot);
  void MenuePopUpSuchmaskenZuruecksetzen_Click();
  void MenuePopUpErgebnisverwaltungSpeichern_Click();
  void MenuePopUpErgebnisverwaltungLaden_Click();
  void ButtonTBAVerbergen_Click();
  void ObfCheckTBAAuto_Click();
  void ObfCheckTBAPfad_Click();

  // ---- State (the names of the design)
  TBAnaSuchmaske tTBSuchmaske{};
  int32_t iTBAnaKriterium = 10;
  // Click mode on the board: 4 square, 5 rank, 6 file, 7 a1-h8 diagonal,
  // 8 h1-a8 diagonal.
  int32_t iMarkTyp = 4;
  std::array<int32_t, kTBSlots> iTBFigurStartfeld{-1, -1, -1, -1, -1, -1};
  // The last two analyses, [0] the newer.
  std::array<TBAnaSuchmaske, 2> tTBMaskenHist{};
  std::array<EngineComm::GUIStellung, 2> tTBStellungHist{};
  std::array<int32_t, 2> iTBKriteriumHist{};
  int32_t iTBAnaErgAnzahl = 0;
  // The matches the last run (or the loaded file's run) found; more than
  // iTBAnaErgAnzahl when the results could not hold them all, 0 after a
  // run that collects elsewhere (special database, RFEP matrix).
  uint64_t iTBAnaErgGefunden = 0;
  // The material class (men by piece code, kings left out) of the run whose
  // results and figures the panel holds: none before a run, outside the
  // mode and once a position of another class dropped them. Its status
  // line shows only under a position of that class.
  std::optional<std::array<int32_t, 13>> laufKlasse_;
  int32_t iTBAnaErgNr = 0;
  // The text shown for a position handed over by another window.
  QString sTBText;

 protected:
  // The distance boxes' focus.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void steuerelementeAufbauen();
  void verbinden();
  void markTypZeichnen(bool rahmen);
  // The board and the panel after a change of the mask: -1 never starts
  // the move sequence, 0 may.
  void neuZeichnen(int16_t flag);
  // Whether the user may page through the results or change them now.
  bool ergebnisseFrei();
  bool modusVerlassen();
  bool modusBetreten();
  // Closes the statistics, diagram and save windows, which show a run's
  // results, and with `maske` the special-mask window too.
  void analysefensterSchliessen(bool maske = true);
  // Whether the mask's pieces are those on the board.
  bool klasseAmBrett() const;
  std::array<int32_t, 13> brettKlasse() const;
  static std::array<int32_t, 13> maskenKlasse(const TBAnaSuchmaske& maske);
  // The slots of the mask in force onto the men on the board, by piece.
  void startfelderZuordnen();
  void analyseBeendet();
  // The message for a run that ended with the error r.
  QString analyseFehler(int32_t r);
  bool spezDBSchreiben();
  // The history shifted by one, the mask and position given taking [0].
  void historieSchieben();
  void jobFarbe(bool laeuft);
  // The results' count and the run's found count from the engine.
  int32_t ergebnisseZaehlen();
  void gespeichertZeigen();

  Oberflaeche& o_;
  TBMaskenModus modus_;
  // The question whether to stop the run waits for an answer.
  bool stopFrageOffen_ = false;
  // Where in the notation the game of normal play stood when the mode was
  // entered; -1 at its start.
  int32_t zugMarke_ = -1;
  std::array<PictureBox*, 8> markTyp_{};
  std::array<QRadioButton*, 10> kriterium_{};  // criteria 1..10
  std::array<QRadioButton*, 3> zug_{};         // White, Black, both
  QLineEdit* mattMin_ = nullptr;
  QLineEdit* mattMax_ = nullptr;
  QPushButton* suche_ = nullptr;
  QProgressBar* fortschritt_ = nullptr;
  QLabel* positionNummer_ = nullptr;
  QLabel* gespeichert_ = nullptr;
  QPushButton* spezielles_ = nullptr;
  QPushButton* verbergen_ = nullptr;
  QPushButton* suchmasken_ = nullptr;
  QPushButton* ergebnisverwaltung_ = nullptr;
  QCheckBox* autoZug_ = nullptr;
  QCheckBox* figurPfad_ = nullptr;
  QMenu* menueSuchmasken_ = nullptr;
  QMenu* menueErgebnisse_ = nullptr;
};

}  // namespace galdrik
