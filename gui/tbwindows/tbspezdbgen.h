// The special-database generation window: it collects the settings of the
// two steps and starts each. Step 1 prepares the database and lets the
// analysis panel run its collecting analysis, which writes the file when
// it completes; step 2 starts the linking of that file, which the main
// window's timer watches to its end.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace galdrik {

class TBSpezDBGen : public QWidget {
  Q_OBJECT

 public:
  // Loads the window anew beside the main window and shows it; an open one
  // closes first.
  static TBSpezDBGen* Zeigen();
  // The window while it is open.
  static TBSpezDBGen* instanz();

  explicit TBSpezDBGen(QWidget* hauptfenster = nullptr);
  ~TBSpezDBGen() override;

  void SpezGenCmdSchritt1_Click();
  void SpezGenCmdSchritt2_Click();
  void SpezGenTxtZiel1_DblClick();
  void SpezGenTxtZiel2_DblClick();

  // A number field's value as the steps take it: the number its text
  // starts with, rounded half to even; none when it does not fit a signed
  // 32-bit value.
  static std::optional<int32_t> ganzzahl(const QString& text);

  // The linking's settings of the last start of step 2.
  int32_t extraHash() const { return extraHash_; }
  int32_t schlaufenTest() const { return schlaufenTest_; }

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void aufbauen();
  void Form_Load();
  void Form_Unload();
  // Gestartet: the run is on; Fehler: the step's message is due;
  // Verweigert: the user has been told already.
  enum class Start { Gestartet, Fehler, Verweigert };
  Start schritt1();
  Start schritt2();
  void zielWaehlen(QLineEdit* ziel);

  bool entladen_ = false;
  int32_t maxPos_ = 0;
  int32_t extraHash_ = 0;
  int32_t schlaufenTest_ = 0;
  QLineEdit* ziel1_ = nullptr;
  QLineEdit* maxPosText_ = nullptr;
  QLineEdit* ziel2_ = nullptr;
  QLineEdit* hashExt_ = nullptr;
  QCheckBox* gewinn_ = nullptr;
  QCheckBox* remis_ = nullptr;
  QCheckBox* schlaufe_ = nullptr;
};

}  // namespace galdrik
