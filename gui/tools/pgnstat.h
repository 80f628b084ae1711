// The PGN statistics window: the engine's statistics over every game of a
// PGN file, shown as the report the engine writes. Its texts are German in
// both languages.
#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace galdrik {

class TextBox;

class PGNStat : public QWidget {
  Q_OBJECT

 public:
  explicit PGNStat(QWidget* hauptfenster = nullptr);
  ~PGNStat() override;

  // The window while it is loaded; nullptr otherwise.
  static PGNStat* instanz();
  // Shows the window, loading it first when it is not.
  static PGNStat* Zeigen();

  void PStatTextDatei_DblClick();
  void PStatTextLog_DblClick();
  void PStatCmdStarten_Click();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  QLineEdit* textDatei_;
  QCheckBox* chkLog_;
  QLineEdit* textLog_;
  QPushButton* cmdStarten_;
  TextBox* textResultat_;
};

}  // namespace galdrik
