// The Markov matrix window: the transition matrices of an RFEP matrix file
// handed one by one to the library's matrix service, and the expected
// states it gives plotted as coloured lines and listed as text, either
// step by step from one initial depth or once for every state. Its texts
// are English in both languages; no menu opens it.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace galdrik {

class PictureBox;
class TextBox;

class MatrixMarkow : public QWidget {
  Q_OBJECT

 public:
  explicit MatrixMarkow(QWidget* hauptfenster = nullptr);
  ~MatrixMarkow() override;

  // The window while it is loaded; nullptr otherwise.
  static MatrixMarkow* instanz();

  // The matrices' size, how many the file holds, the steps of the time
  // view and the state it starts from.
  int16_t iMatSize = 1;
  int16_t iMatNum = 1;
  int16_t iIterNum = 10;
  int16_t iInitialDepth = 1;

  void MtxTextMatSize_LostFocus();
  void MtxTextMatNum_LostFocus();
  void MtxTextIterNum_LostFocus();
  void MtxTextInitialDepth_LostFocus();
  void MtxButtonLoadMatrix_Click();
  void MtxButtonBack_Click();

  // The colour of matrix i: entry i mod 16 of the 16-colour palette, as a
  // stored colour value.
  static uint32_t Palettenfarbe(int i);
  // A row of the matrix file as the service reads it: every spelling of an
  // undefined or infinite number (the old runtime's "-1.#IND", "nan",
  // "-inf" ...) becomes "0".
  static QString Zeile(QString zeile);

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void Form_Load();
  // The box's value: the largest whole number not above what it starts
  // with, 1 below 1 or beyond 16 bits; shown again.
  void feldVerlassen(QLineEdit* box, int16_t& feld);
  void fehlerAusgang();

  QRadioButton* optStateSpace_;
  QRadioButton* optTimeFunc_;
  QLineEdit* textMatSize_;
  QLineEdit* textMatNum_;
  QLineEdit* textIterNum_;
  QLineEdit* textInitialDepth_;
  PictureBox* markowGraph_;
  TextBox* markowText_;
};

}  // namespace galdrik
