// The preset window of the strategy criterion (analysis criterion 94): two
// strategies, each a metric guarded by a second one and a mode (it must
// fail, or it can succeed), and the limit of the moves left after the
// first move in one metric. Ok hands the preset to the engine, starts the
// analysis through the tablebase panel and closes the window.
#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace galdrik {

class TBAnaMetrik2 : public QWidget {
  Q_OBJECT

 public:
  // Shows the window, made anew when it is not open.
  static TBAnaMetrik2* Zeigen();
  static TBAnaMetrik2* instanz();

  explicit TBAnaMetrik2(QWidget* hauptfenster = nullptr);
  ~TBAnaMetrik2() override;

  void Command1_Click();
  void Text1_LostFocus();

  // Of strategy k + 1: Combo1(k), Combo2(k), Option1(k), Option2(k).
  std::array<QComboBox*, 2> combo1{}, combo2{};
  std::array<QRadioButton*, 2> option1{}, option2{};
  QComboBox* combo3 = nullptr;
  QLineEdit* text1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void Form_Load();
  void Form_Unload();
  bool entladen_ = false;
};

}  // namespace galdrik
