// The mate-distance diagram: one bar per distance from the shortest to the
// longest win of one side, on a linear or a logarithmic scale, with the
// average distance as a red line and a percent axis; drawn from the
// engine's depth histograms at every option change and resize, and copied
// to the clipboard as a picture.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace galdrik {

class PictureBox;

class TBAnaDiagramm : public QWidget {
  Q_OBJECT

 public:
  // Loads the window anew beside the main window (an open one closes
  // first); ShowSingular shows it.
  static TBAnaDiagramm* Oeffnen();
  // The window while it is open.
  static TBAnaDiagramm* instanz();

  explicit TBAnaDiagramm(QWidget* hauptfenster = nullptr);
  ~TBAnaDiagramm() override;

  // Closes the statistics window and shows this one, not modal.
  void ShowSingular();
  // Clears the picture and draws it from the engine's histograms.
  void DiagrammZeichnen();

  // The event procedures.
  void TbAnaDiagWeissMatt_Click();
  void TbAnaDiagSchwarzMatt_Click();
  void TBAnaDiagSkalaLin_Click();
  void TBAnaDiagSkalaLog_Click();
  void TbAnaDiagCheckAvgLine_Click();
  void TbAnaDiagCheckProzWerte_Click();
  void TBAnaDiagButtonKop_Click();
  void TBAnaDiagButtonEsc_Click();

  // The picture, for the tests.
  PictureBox& diagramm() { return *tbDiagramm_; }
  bool zeichnetGerade() const { return bZeichnetGerade; }

  // The nearest whole number, a half to the even one.
  static int64_t GeradeGerundet(double x);
  // The linear percent axis: the last mark, twips per percent and the step
  // between marks, for the tallest bar's share f of all entries and the
  // chart height.
  struct Prozentachse {
    int64_t oben;
    double proProzent;
    int64_t schritt;
  };
  static Prozentachse ProzentAchse(double f, double hoehe);
  // The marks of the logarithmic percent axis: each where a bar of that
  // share of `gesamt` entries ends when the tallest bar, of `m` entries,
  // is `hoehe` high. The shares run 1, 2, 5 times the powers of ten, from
  // the share of one entry up to the tallest bar's, as many as lie at
  // least `abstand` apart; 0 % at the base line.
  struct LogMarke {
    double prozent;
    double hoehe;  // above the base line
  };
  static std::vector<LogMarke> LogProzentMarken(double gesamt, double m, double hoehe,
                                                double abstand);
  // A mark's text: whole percents as they are, smaller ones with the
  // digits they need ("0,01%" in German).
  static QString ProzentText(double prozent);

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  // The drawing's steps; a step that fails throws.
  void zeichnen();
  // Runs the drawing unless one is in progress.
  void neuZeichnen();
  void schreiben(const QString& text, double x, double y);

  bool bMittelLinie = true;
  bool bProzentWerte = true;
  int32_t iMattSeite = 1;
  int32_t iSkala = 1;
  bool bZeichnetGerade = false;

  QLabel* labelTitel_;
  QRadioButton* weissMatt_;
  QRadioButton* schwarzMatt_;
  QRadioButton* skalaLin_;
  QRadioButton* skalaLog_;
  QCheckBox* checkAvgLine_;
  QCheckBox* checkProzWerte_;
  QPushButton* buttonKop_;
  QPushButton* buttonEsc_;
  PictureBox* tbDiagramm_;
  bool entladen_ = false;
};

}  // namespace galdrik
