// The window that saves the results of a tablebase analysis: the
// statistics file chosen in a save dialog (".stt"), the position list
// written beside it under the same name (".epd"), and how many of the
// result positions the list takes.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;

namespace galdrik {

class TBAnaSave : public QWidget {
  Q_OBJECT

 public:
  // Loads the window anew beside the main window (an open one closes
  // first); the caller sets the three values, shows it and calls
  // InitDateiname.
  static TBAnaSave* Oeffnen();
  // The window while it is open.
  static TBAnaSave* instanz();

  explicit TBAnaSave(QWidget* hauptfenster = nullptr);
  ~TBAnaSave() override;

  // The statistics file's full path, the number of result positions of the
  // analysis, and how many of them the list takes.
  QString Dateiname;
  int32_t AnzahlMax = 0;
  int32_t AnzahlLimit = 0;
  // The matches the run found, which may be more than it kept.
  uint64_t AnzahlGefunden = 0;

  // Opens the file dialog at once.
  void InitDateiname();

  // The event procedures.
  void TBSaveButtonSuche_Click();
  void TBSaveTextLimitAnz_LostFocus();
  void TBSaveButtonOk_Click();
  void TBSaveButtonAbbrechen_Click();

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void dateinameZeigen();
  // OK's checks of the two boxes; false, after a message, for input that
  // is refused.
  bool limitGueltig();
  bool dateinameUebernehmen();
  // Whether the files of the pair may be written: a result already there
  // is replaced only when the user says so.
  bool ersetzenErlaubt();
  std::optional<int32_t> limitGelesen() const;

  QLineEdit* textDatei_ = nullptr;
  QLineEdit* textLimitAnz_ = nullptr;
  QLabel* labelGespeichert_ = nullptr;
  // The statistics file whose replacement the file dialog has confirmed.
  QString bestaetigt_;
  bool entladen_ = false;
};

}  // namespace galdrik
