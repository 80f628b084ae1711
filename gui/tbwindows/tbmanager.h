// The tablebase manager window: the classes of one men count and metric with
// the state of their files, the files of one class side, the MD5 check of
// one side or of every listed class in the engine's worker, and the table a
// compressed file belongs to, found by its digest.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTimer;

namespace galdrik {

class TextBox;

class TBManager : public QWidget {
  Q_OBJECT

 public:
  // The one window, created and loaded on first use, beside the main window
  // and not modal; a window already open comes to the front.
  static TBManager* Zeigen();
  // The window while it is open.
  static TBManager* instanz();

  explicit TBManager(QWidget* hauptfenster = nullptr);
  ~TBManager() override;

  // Fills the list with the classes of the men count and metric in force.
  void SteinerZeigen();

  // The event procedures.
  void TBManButtonOk_Click();
  void TBManRadioSt_Click(int16_t maenner);
  void TabStrip1_Click();
  void TBManCheckNurInstallierte_Click();
  void TBManCheckNurFehlerhafte_Click();
  void TBManCheckLetztesDatumAnzeigen_Click();
  void SteinerList_Click();
  void TBManButtonPruefen_Click();
  void TBManButtonPruefenAlle_Click();
  void TBManButtonPruefenStopp_Click();
  void TBManButtonZuordnen_Click();
  void Timer1_Timer();

  // The form's state, read by the tests.
  int16_t maenner() const { return maenner_; }
  static int16_t metrik() { return metrik_; }
  bool pruefungLaeuft() const { return pruefungLaeuft_; }

  // The poll interval of the check.
  static constexpr int kTimerMs = 250;

  // A row text with the date of its last check, which the engine writes in
  // the fixed English calendar form, in the form of the language in force
  // ("13.12.2026 00:47:38" in German). Other texts stay as they are.
  static QString DatumInSprache(const QString& zeile);

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  void showEvent(QShowEvent* ereignis) override;

 private:
  void Form_Load();
  void Form_Resize();
  // Whether the close may go ahead; false while a check runs.
  bool Form_Unload();

  void belegtLayout();
  void freiLayout();
  // Starts the next file of a one-side check once the worker of the one
  // before has ended; false when the series is over.
  bool serieWeiter();
  void pruefungBeenden();
  // The row text of element k and side, or the file details of a row.
  QString zeilentext(int32_t element, int32_t seite) const;
  QString dateiInfo(int row) const;

  std::array<QRadioButton*, 4> radio_{};
  QTabBar* tabStrip1_;
  QListWidget* steinerList_;
  TextBox* textDateiInfo_;
  QCheckBox* checkNurInstallierte_;
  QCheckBox* checkNurFehlerhafte_;
  QCheckBox* checkLetztesDatum_;
  QPushButton* buttonPruefen_;
  QPushButton* buttonPruefenAlle_;
  QPushButton* buttonPruefenStopp_;
  QPushButton* buttonZuordnen_;
  QPushButton* buttonOk_;
  QProgressBar* progress_;
  QLabel* labelTitel_;
  QTimer* timer1_;

  int16_t maenner_ = 3;
  // The metric outlives the window: a window opened again lists the one
  // shown last.
  static inline int16_t metrik_ = 0;
  bool pruefungLaeuft_ = false;
  int32_t pruefModus_ = 0;
  int32_t pruefGesamt_ = 0;
  int16_t gemerkterIndex_ = -1;
  // The one-side series: the row checked, the slots it covers and the next
  // one to start.
  int32_t serieZeile_ = -1;
  int32_t serieSlots_ = 0;
  int32_t serieNaechster_ = 0;
  bool entladen_ = false;
};

}  // namespace galdrik
