// The preset window of the metric comparison (analysis criterion 93): two
// rows, each a first metric, a relation and a second metric; the depth in
// the first metric stands in that relation to the depth in the second. Ok
// hands the preset to the engine and starts the analysis through the
// tablebase panel.
#pragma once

#include <QWidget>
#include <array>

class QComboBox;

namespace galdrik {

class TBAnaMetrik1 : public QWidget {
  Q_OBJECT

 public:
  // Shows the window, made on first use; a window hidden by Ok comes back
  // with the choices made in it.
  static TBAnaMetrik1* Zeigen();
  static TBAnaMetrik1* instanz();

  explicit TBAnaMetrik1(QWidget* hauptfenster = nullptr);
  ~TBAnaMetrik1() override;

  void Command1_Click();

  // Combo1(i), Combo2(i), Combo3(i) of row i.
  std::array<QComboBox*, 2> combo1{}, combo2{}, combo3{};

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void Form_Load();
};

}  // namespace galdrik
