// The EPD test window: opens a suite, lists its records, shows any record's
// position on the main board and starts the engine's test of the whole
// suite with a range of seconds per position, handing it to the result
// window. It hides itself rather than closing, so a later opening finds it
// as it was left; the suite loaded last outlives even its close box.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace galdrik {

class EPDTest : public QWidget {
  Q_OBJECT

 public:
  explicit EPDTest(QWidget* hauptfenster = nullptr);
  ~EPDTest() override;

  // The window while it is loaded; nullptr otherwise.
  static EPDTest* instanz();
  // Shows the window, loading it first when it is not.
  static EPDTest* Zeigen();

  // The suite loaded last and its record count as the engine gave it; both
  // cleared from the start of every open until a load succeeds.
  inline static QString sEPDDatei;
  inline static int32_t iPositionen = 0;

  void ButtonOpen_Click();
  void List1_Click();
  void List1_DblClick();
  void Text1_LostFocus();
  void Text2_LostFocus();
  void ButtonStart_Click();
  void ButtonEsc_Click();

  // A seconds field's value: the number its trimmed text begins with
  // (0 without one), rounded down and kept within 1..3600.
  static int32_t Sekunden(const QString& text);

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void Form_Load();
  void listeLeeren();

  QPushButton* buttonOpen_;
  QLineEdit* text3_;
  QLineEdit* text4_;
  QListWidget* list1_;
  QLineEdit* text5_;
  QLineEdit* text1_;
  QLineEdit* text2_;
  QPushButton* buttonStart_;
  QPushButton* buttonEsc_;
};

}  // namespace galdrik
