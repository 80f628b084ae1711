// The statistics window of the last tablebase analysis (or of a loaded
// statistics file): the result overview, the mate-distance list with its
// averages, draws and promotions, the piece-square picture of one piece kind
// with its clipboard exports, and the editing of the last search's square
// masks, which go back to the main window with "Zurück". Every number comes
// from the engine's statistics exports at each showing.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "shell/oberflaeche.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QPaintDevice;
class QRadioButton;

namespace galdrik {

class PictureBox;

class TBAnaStat : public QWidget {
  Q_OBJECT

 public:
  // Loads the window anew beside the main window with the mask of the last
  // search, at the place it had when it closed last (when that lies on the
  // screen), and shows it; an open window closes first.
  static TBAnaStat* Oeffnen(const TBAnaSuchmaske& maske);
  // The window while it is open.
  static TBAnaStat* instanz();

  explicit TBAnaStat(QWidget* hauptfenster = nullptr);
  ~TBAnaStat() override;

  // The window's own copy of the mask, which it edits and hands back.
  void SetMask(const TBAnaSuchmaske& maske);
  // Reads every statistic again and fills every control.
  void ShowStat();
  // Empties the display.
  void ClearStat();

  // The event procedures. KeyCode is the virtual-key code, Shift 1 Shift +
  // 2 Ctrl + 4 Alt; a key the window took comes back as 0.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void TBAComboFigFarbe_Click();
  void TBAComboFigTyp_Click();
  void TBAComboFigStat_Click();
  void TBAComboFigStil_Click();
  void TBARadioSkalaLin_Click();
  void TBARadioSkalaLog_Click();
  void TBAButtonEdit_Click();
  void TBAButtonSave_Click();
  void TBACheckMaskAlle_Click();
  void TBAButtonZurueck_Click();
  void TBAButtonMattZeigen_Click();
  void TBAButtonDiagramm_Click();
  void TBAButtonExport_Click();
  void MenuePopUpExportFigurenfelderstatistikBildClipboard_Click();
  void MenuePopUpExportFigurenfelderstatistikTabClipboard_Click();
  void MenuePopUpExportMattdistanzstatistikClipboard_Click();
  void MenuePopUpExportBitBoardKreieren_Click();

  // The window's state, read by the tests.
  const TBAnaSuchmaske& maske() const { return tMaske; }
  int32_t maskeSlot() const { return iMaskeSlot; }
  int32_t farbSkala() const { return iFarbSkala; }
  int32_t stil() const { return iStil; }
  int32_t statModus() const { return iStatModus; }
  // The per-square sums of the last picture, a1 .. h8.
  std::array<int64_t, 64> feldSummen() const;

  // The texts the window builds, as pure functions.
  // "count (share%)": the share of the sum rounded to four places, ties to
  // even, in percent; a sum of 0 counts as 1.
  static QString AnzahlMitAnteil(uint64_t anzahl, uint64_t summe);
  // A number with "." as separator and no trailing zeros; without the "0"
  // before the point when so asked (".5").
  static QString Dezimal(double wert, bool nullVorPunkt);
  // The seconds of the run (".5 sec") and its rate, cut to one decimal
  // ("12.3 Hz").
  static QString SekundenText(double sekunden);
  static QString RateText(double rate);
  // The text of a picture cell: the sum split into lines of three digits
  // from the right; for the share statistic the percentage, on a line of
  // its own.
  static QString ZellenText(int64_t wert, int32_t statModus);
  // The sum in three significant digits with the language's unit word
  // ("1,47 Mio."), for a cell too narrow for all its digits.
  static QString ZellenTextKurz(int64_t wert);
  // The largest font size, in points, from the picture's own down to the
  // smallest, in which every line of the text fits a cell; 0 when none.
  static double ZellenSchrift(const QString& text, const QPaintDevice* geraet = nullptr);
  // The colour a cell's text is drawn in: the engine's black or white, or
  // the other of the two where that stands out more from the fill.
  static uint32_t ZellenTextFarbe(uint32_t textFarbe, uint32_t fuellFarbe);
  // The picture's sums as a table: ranks 8 to 1, then the file letters.
  static QString TabellenText(const std::array<int64_t, 64>& summen, int32_t statModus);
  // "0x" and the 16 hex digits of the square set whose sums lie in
  // minimum .. maximum.
  static QString BitboardText(const std::array<int64_t, 64>& summen, double minimum,
                              double maximum);

  // Sizes of the picture, in twips.
  static constexpr double kFeldTwips = 615;
  static constexpr double kKleinsteZellenSchrift = 6;

 protected:
  bool event(QEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void aufbauen();
  void verbinden();
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void FigurenfeldstatistikZeichnen(int32_t s, const QString& text, uint32_t textFarbe,
                                    uint32_t fuellFarbe);
  void uebersichtFuellen();
  // Whether the run left a longest win or loss; its position when asked.
  static bool extremVorhanden(GUIStellung* stellung = nullptr);
  void mattListeFuellen();
  // A list's next entry, after the last the first; the list's own click
  // follows.
  static void naechsterEintrag(QComboBox* liste);

  TBAnaSuchmaske tMaske{};
  std::array<int32_t, 256> lFeldStatistik{};
  int32_t iFarbSkala = 0;
  int32_t iStil = 0;
  int32_t iStatModus = 0;
  int32_t iMaskeSlot = 0;

  QGroupBox* frame1_;
  PictureBox* statBild_;
  std::array<QCheckBox*, 64> statMark_{};
  QComboBox* comboFigFarbe_;
  QComboBox* comboFigTyp_;
  QComboBox* comboFigStil_;
  QComboBox* comboFigStat_;
  QRadioButton* radioSkalaLin_;
  QRadioButton* radioSkalaLog_;
  QPushButton* buttonExport_;
  QMenu* menuePopUpExport_;
  QListWidget* mattList_;
  QPushButton* buttonDiagramm_;
  QLineEdit* textPosGef_;
  QLabel* labelGespeichert_;
  QLabel* labelUntersucht_;
  QLineEdit* textEGTBAcc_;
  QLineEdit* textZeit_;
  QLineEdit* textSpeed_;
  QLineEdit* textMattLaenge_;
  std::array<QLineEdit*, 6> textErgebnis_{};  // WWGew, WSGew, WRemis, SWGew, SSGew, SRemis
  QPushButton* buttonMattZeigen_;
  QComboBox* comboMask_;
  QPushButton* buttonEdit_;
  QPushButton* buttonSave_;
  QCheckBox* checkMaskAlle_;
  QPushButton* buttonZurueck_;

  bool entladen_ = false;
  // Whether the window was left for another of the program's windows: only
  // coming back from one of those refreshes it.
  bool verlassenImProgramm_ = false;
};

}  // namespace galdrik
