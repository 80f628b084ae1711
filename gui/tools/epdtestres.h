// The EPD test result window: follows the engine's EPD test with a poll
// once a second, shows a grid of one cell per record done with the counts
// of solved and done records and the seconds used, stops the test, and once
// it no longer runs saves the text as a log or copies it. It stays above
// the main window while it is loaded.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "shell/boolean.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace galdrik {

class TextBox;

class EPDTestRes : public QWidget {
  Q_OBJECT

 public:
  explicit EPDTestRes(QWidget* hauptfenster = nullptr);
  ~EPDTestRes() override;

  // The window while it is loaded; nullptr otherwise.
  static EPDTestRes* instanz();

  // Set by the test window after loading and before showing.
  Boolean bEPDTestLaeuft = Falsch;
  QString sEPDDatei;
  int32_t iZeitMin = 0;
  int32_t iZeitMax = 0;
  // Filled by each poll.
  int32_t iGeloest = 0;
  int32_t iBearbeitet = 0;
  int32_t iZeitGesamt = 0;

  void Timer1_Timer();
  void ButtonStop_Click();
  void ButtonFinish_Click();
  void ButtonSave_Click();
  void ButtonCopy_Click();

  // Closes without asking or stopping: a new test replaces the window.
  void Verwerfen();

  // The result text: the suite, the seconds range, the column heads and a
  // row of ten six-character cells per ten records done; ergebnis(i) is the
  // result of record i, counted from 0. Every line ends with CR LF but a
  // last row of fewer than ten cells.
  static QString ErgebnisText(const QString& datei, int32_t zeitMin, int32_t zeitMax,
                              int32_t bearbeitet, const std::function<int32_t(int32_t)>& ergebnis);
  // A record's cell: "  -??-" not tested, "  -!!-" unreadable, "  -no-" not
  // solved, else the seconds to the solution right-aligned after two blanks.
  static QString Zelle(int32_t ergebnis);
  // Below the grid, the records that could not be read, each with why
  // (grund(i) of record i, from 0; empty when the engine cannot say: such a
  // record is left out). Empty when there is none. Lines end with CR LF.
  static QString UnlesbarText(int32_t bearbeitet, const std::function<int32_t(int32_t)>& ergebnis,
                              const std::function<QString(int32_t)>& grund);
  // The log's bytes, as every file the program writes: UTF-8 with LF.
  static QByteArray LogBytes(const QString& text);

  // How long a stop waits for the engine's test to end.
  static constexpr int kStoppMs = 2000;

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void Form_Load();
  // Stops the engine's test and waits for it, bounded; true once it ended.
  bool testStoppen();
  // The program's EPD test is over once the engine says so.
  static void programmAbgleichen();

  TextBox* epdOutput_;
  QLineEdit* text1_;
  QLineEdit* text2_;
  QLineEdit* text3_;
  QPushButton* buttonStop_;
  QPushButton* buttonFinish_;
  QPushButton* buttonSave_;
  QPushButton* buttonCopy_;
  QTimer* timer1_;
  bool verworfen_ = false;
};

}  // namespace galdrik
