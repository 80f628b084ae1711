// The settings dialog: every setting of play, search, hash tables, opening
// book and endgame databases on six tabs, with the tablebase directories of
// each metric on a tab control of their own. It works on the settings
// variables directly; OK saves them all and applies to the engine what the
// user changed, Cancel and the close box drop the edits. One instance at a
// time, a tool window that stays above the main window.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "shell/einstellungen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace galdrik {

class Optionen : public QWidget {
  Q_OBJECT

 public:
  // Shows the dialog beside the main window, creating it when none is open.
  static Optionen* Zeigen(QWidget* hauptfenster);
  // The open dialog, or nullptr.
  static Optionen* instanz();

  explicit Optionen(QWidget* hauptfenster = nullptr);
  ~Optionen() override;

  // The settings variables into the controls, and back, in the order of
  // the controls.
  void EinstellungenZeigen();
  void EinstellungenUebernehmen();

  void ButtonOk_Click();
  void ButtonAbbrechen_Click();
  void ButtonBookChange_Click();
  void ButtonBookGen_Click();
  void ButtonHashKeyGen_Click();

  // The correction of a number field when it loses the focus.
  void Text_LostFocus(QLineEdit* feld);

  // Whether the transposition table of that shape is one the engine takes
  // and this machine can hold: 1..31 index bits, 1..255 entries per bucket,
  // 16 bytes each, no more than the installed memory.
  static bool HashGroesseMoeglich(int32_t indexBits, int32_t eintraege);
  // False, after a message naming the field, for a negative search time or
  // a minimum above the maximum.
  bool SuchzeitenGueltig();
  // Whether one of the engine's jobs runs (search, tablebase analysis,
  // linking, move sequence, EPD test, integrity check), asked of the engine
  // through each job's status.
  static bool EngineJobLaeuft();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void aufbauen();
  void Form_Load();
  void Form_Unload();
  void hashGroesseZeigen();
  void gegenfeldGroesseZeigen();
  // A cache field read back into its variable: unchanged when the user left
  // its text as shown, and when the text is no size of 1 MB or more.
  void cacheUebernehmen(const QLineEdit* feld, const QString& gezeigt, int32_t& variable);

  // The values OK compares with to tell what the user changed.
  int32_t AltHashIndex = 0;
  int32_t AltHashEntry = 0;
  int32_t AltHashGegenfeld = 0;
  int32_t AltEGTBCache1 = 0;
  int32_t AltEGTBCache2 = 0;
  ProMetrik<QString> AltEGTBPfad1;
  ProMetrik<QString> AltEGTBPfad2;
  ProMetrik<Boolean> AltEGTBPfadUse1{};
  ProMetrik<Boolean> AltEGTBPfadUse2{};

  QString gezeigterCache1_;
  QString gezeigterCache2_;
  bool entladen_ = false;

  QTabWidget* sSTab1_ = nullptr;
  QTabWidget* metrikwahl_ = nullptr;
  QCheckBox* checkAutoAntw_ = nullptr;
  QCheckBox* checkAnsichtBrett_ = nullptr;
  QCheckBox* checkAnsichtNotat_ = nullptr;
  QCheckBox* checkAnsichtEngin_ = nullptr;
  QRadioButton* radioSuchTiefe_ = nullptr;
  QRadioButton* radioSuchZeit_ = nullptr;
  QCheckBox* checkBuch_ = nullptr;
  QCheckBox* checkBuchZufall_ = nullptr;
  QLineEdit* textSuchTiefe_ = nullptr;
  QLineEdit* textSuchZeit1_ = nullptr;
  QLineEdit* textSuchZeit2_ = nullptr;
  QLineEdit* textBuchPfad_ = nullptr;
  QCheckBox* checkNullzug_ = nullptr;
  QCheckBox* checkFutilQ_ = nullptr;
  QCheckBox* checkExtension_ = nullptr;
  QCheckBox* checkHashtab_ = nullptr;
  QLineEdit* textHashIndex_ = nullptr;
  QLineEdit* textHashEntrys_ = nullptr;
  QLineEdit* textHashGroesse_ = nullptr;
  std::array<QRadioButton*, 4> radioGegenfeld_{};  // Nie, Voll, Teil, Immer
  QLineEdit* textGegenfeldHashSys_ = nullptr;
  QLineEdit* textGegenfeldHashPlatz_ = nullptr;
  std::array<QLineEdit*, kEgtbMetriken> textEGTBPfad1_{};
  std::array<QLineEdit*, kEgtbMetriken> textEGTBPfad2_{};
  std::array<QCheckBox*, kEgtbMetriken> checkEGTBPfad1_{};
  std::array<QCheckBox*, kEgtbMetriken> checkEGTBPfad2_{};
  QLineEdit* textEGTBCache1_ = nullptr;
  QLineEdit* textEGTBCache2_ = nullptr;
  QCheckBox* checkEGTBSuche_ = nullptr;
  QCheckBox* checkEGTBStartAuto_ = nullptr;
  QCheckBox* checkEGTBStatAuto_ = nullptr;
  QCheckBox* checkEGTBZugOptZeigen_ = nullptr;
  QCheckBox* checkEGTBPattfallen_ = nullptr;
  QCheckBox* checkEGTBQuickUpd_ = nullptr;
  QComboBox* comboEGTBPrimMetrik_ = nullptr;
  QLineEdit* textEGTBVarMin_ = nullptr;
  QLineEdit* textEGTBVarMax_ = nullptr;
  QLineEdit* textEGTBVarA_ = nullptr;
  QLineEdit* textEGTBVarB_ = nullptr;
  QPushButton* buttonOk_ = nullptr;
  QPushButton* buttonAbbrechen_ = nullptr;
  QPushButton* buttonBookChange_ = nullptr;
  QPushButton* buttonBookGen_ = nullptr;
  QPushButton* buttonHashKeyGen_ = nullptr;
};

}  // namespace galdrik
