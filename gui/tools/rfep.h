// The RFEP window: the parameters of the model of a fallible endgame player
// and the files its jobs write, kept in the "RFEP" settings as they are
// edited and stored when the window closes, and the four jobs started from
// here: the analysis of the game on the board and of a PGN file, the
// self-play between two players and the matrix run through the tablebase
// analysis. Its texts are English in both languages.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace galdrik {

class RFEP : public QWidget {
  Q_OBJECT

 public:
  explicit RFEP(QWidget* hauptfenster = nullptr);
  ~RFEP() override;

  // The window while it is loaded; nullptr otherwise.
  static RFEP* instanz();
  // Closes a loaded window and shows a fresh one.
  static RFEP* NeuZeigen();

  // Every setting of the window into its control.
  void ShowRFEP();

  void RFEPOptFAtt_Click();
  void RFEPOptFDef_Click();
  void RFEPCmdAnalyser_Click();
  void RFEPCmdAnalysePGN_Click();
  void RFEPCmdAutoStart_Click();
  void RFEPCmdMatrix_Click();
  void RFEPCmdCancel_Click();

  // The number a text starts with, blanks, tabs and line ends inside it
  // skipped, "." as decimal point, &H and &O for hexadecimal and octal
  // digits (up to four hex digits as a 16-bit value, as the old runtime
  // read them); 0 when it starts with none, nullopt beyond every type.
  static std::optional<double> Zahlwert(const QString& text);

  // A number box of the window and the setting it edits.
  struct Zahlfeld;
  // A path box, its dialog and the setting it edits.
  struct Pfadfeld;

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void Form_Load();
  void zahlfeldVerlassen(const Zahlfeld& feld);
  void pfadfeldVerlassen(const Pfadfeld& feld);
  void pfadfeldDblClick(const Pfadfeld& feld);
  // What the user typed in a box is taken as if it had lost the focus; a
  // box as the window filled it is left out, so it never writes back a
  // setting changed since.
  void felderUebernehmen();
  // Whether the parameters the job uses are fit for the library; the first
  // that is not is named to the user.
  bool parameterPruefen(int job);
  // The move model of the analyses and the self-play; false (and the user
  // told) when the library cannot make it.
  bool modellEinrichten(bool logZuerst, const QString& fehler);
  void logSetzen();
  void datenDateiAnbieten();

  std::array<QLineEdit*, 12> zahlen_{};
  std::array<QLineEdit*, 4> pfade_{};
  QRadioButton* optFAtt_;
  QRadioButton* optFDef_;
  QCheckBox* chkNoDraw_;
  QCheckBox* chkNoLoss_;
  QCheckBox* chkLogfile_;
  QCheckBox* chkPredator_;
  QCheckBox* chkReset_;
  QComboBox* comboAuto1_;
  QComboBox* comboAuto2_;
};

}  // namespace galdrik
