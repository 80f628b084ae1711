// The special search-mask window: the part of the analysis setup record
// beyond the square masks. Per piece slot an offset grid of 15 x 15 cells
// that ties the piece to a partner slot, edited cell by cell, by row, file,
// diagonal, rectangle or as a whole; the position condition; the kind,
// squares, piece type, promotions and flags of a determined solution move;
// the diagonal-symmetry switch. It reads the mask the analysis panel put
// into TBAnaSuchmaskeAustausch and hands it back there with "Ok".
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "shell/panels/tbanalysepanel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace galdrik {

class PictureBox;

class TBAnaSpez : public QWidget {
  Q_OBJECT

 public:
  // Loads the window anew over TBAnaSuchmaskeAustausch, centred on the
  // screen beside the main window (an open one closes first), and shows it.
  static TBAnaSpez* Oeffnen();
  // The window while it is open.
  static TBAnaSpez* instanz();

  explicit TBAnaSpez(QWidget* hauptfenster = nullptr);
  ~TBAnaSpez() override;

  // The window mask in the controls.
  void ShowSpez();
  // The solution-move controls and the symmetry box into the window mask;
  // false, with the user told and those values left, when a square text
  // names no square.
  bool ScanSpez();

  // The event procedures. RelFig_Click and SpezMarkTyp_Click take the
  // element's index; the condition buttons share one procedure.
  void TBAnaSpezTabFigList_Click();
  void TBAnaSpezComboRelat1_Click();
  void SpezMarkTyp_Click(int16_t Index);
  void RelFig_Click(int16_t Index);
  void TBAnaSpezCheckBestimmtKoordinaten_Click();
  void TBAnaSpezCheckBestimmtUmwandlung_Click();
  void TBAnaSpezCheckKonigWegbewegt_Click();
  void TBAnaSpezCheckKonigAusQuadrat_Click();
  void TBAnaSpezCheckUmwandlung_Click();
  void TBAnaSpezComboZugDet2_Click();
  void TBAnaSpezTextZugDet_Click();
  void TBAnaSpezRadioW_Click(int32_t bedingung);
  void TBAnaSpezButtonOk_Click();
  void TBAnaSpezButtonAbbrechen_Click();
  void TBAnaSpezButtonZuruecksetzen_Click();

  // The window's state, read by the tests.
  const TBAnaSuchmaske& maske() const { return tMaske; }
  const std::array<int32_t, TBMaske::GitterZellen>& arbeitsgitter() const { return Arbeitsgitter; }
  int32_t aktuelleFigur() const { return iAktuelleFigur; }
  int32_t markTyp() const { return iMarkTyp; }
  // The window's outer height of the design, in twips.
  double fensterHoehe() const { return fensterHoehe_; }

  // The design's outer heights: the solution-move frame below the short
  // one shows only with the tall one.
  static constexpr double kHoeheKurz = 6750, kHoeheLang = 9165;
  // The square a text names, 64 for "?" (any square), -1 for a text that
  // names none; blanks around it do not count.
  static int32_t FeldAusText(const QString& text);

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void aufbauen();
  void verbinden();
  void Form_Load();
  void Form_Unload();
  void hoeheSetzen(double twips);
  // The grid of the current slot and its partner; the rest of ShowSpez.
  void slotZeigen();
  void zelleZeichnen(int c);
  void gitterZeichnen();
  void markTypZeichnen();
  // Every cell of the group to -1 when all but the centre are 1, else to 1;
  // the centre stays -1.
  void gruppeUmschalten(const std::array<bool, TBMaske::GitterZellen>& gruppe);
  void gitterUebernehmen();
  // The kind boxes allow one checked at a time.
  void artKlick(QCheckBox* box);

  TBAnaSuchmaske tMaske{};
  std::array<int32_t, TBMaske::GitterZellen> Arbeitsgitter{};
  int32_t iAktuelleFigur = 1;
  int32_t iMarkTyp = 1;
  bool bErsteEcke = false;
  int32_t iEcke1 = 0;
  int32_t iEcke2 = 0;
  bool bInKlick = false;
  double fensterHoehe_ = kHoeheKurz;
  bool entladen_ = false;

  QTabBar* tabFigList_ = nullptr;
  QComboBox* comboRelat1_ = nullptr;
  std::array<PictureBox*, TBMaske::GitterZellen> relFig_{};
  std::array<PictureBox*, 7> spezMarkTyp_{};
  QGroupBox* frameWeiter_ = nullptr;
  QGroupBox* frameZugDet_ = nullptr;
  std::array<QRadioButton*, 5> radioW_{};  // conditions 0..4
  QCheckBox* checkSymmetrie_ = nullptr;
  QCheckBox* checkKoordinaten_ = nullptr;
  QCheckBox* checkUmwandlung_ = nullptr;
  QCheckBox* checkKonigWeg_ = nullptr;
  QCheckBox* checkKonigQuadrat_ = nullptr;
  QComboBox* comboZugDet2_ = nullptr;
  QLineEdit* textZugDet1_ = nullptr;
  QLineEdit* textZugDet2_ = nullptr;
  // Knight, bishop, rook, queen: the promotion bits 16, 32, 64, 128.
  std::array<QCheckBox*, 4> checkUmwandlungIn_{};
  // No capture, not in check, bad captures, not the only legal move: the
  // flag bits 1, 2, 4, 8.
  std::array<QCheckBox*, 4> checkZugFlag_{};
  QPushButton* buttonOk_ = nullptr;
  QPushButton* buttonAbbrechen_ = nullptr;
  QPushButton* buttonZuruecksetzen_ = nullptr;
};

}  // namespace galdrik
