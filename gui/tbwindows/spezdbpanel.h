// The special-database browser FrameSpezDB: in tablebase mode it opens a
// special database in the analysis panel's place, filters its records by
// level, result and move, lists the matches and puts a chosen one on the
// board, where the best play of the position is then computed as for any
// position of the mode.
#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "shell/enginecomm.h"
#include "shell/panels/seitenpanel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTimer;

namespace galdrik {

class Oberflaeche;

class SpezDBPanel : public SeitenPanel {
  Q_OBJECT

 public:
  SpezDBPanel(QWidget* eltern, Oberflaeche& fenster);

  // One record of the open database, as the library reads it out.
  struct Satz {
    std::array<int32_t, 6> feld{};
    int32_t epFeld = 127, amZug = 1, wert = 0, stufe = 0, zugFigur = 0, zugZiel = 0, zugArt = 0;
  };
  // The filters of the panel as the search reads them: the level range,
  // the results shown, the moving piece (0 any, else its kind 1..6), the
  // move condition (0 none, 1 no capture, 2..5 promotion to queen, rook,
  // bishop, knight), the from- and target squares (-1 any).
  struct Filter {
    double minStufe = 5, maxStufe = 49;
    bool gewinn = true, remis = false;
    int32_t figur = 0, bedingung = 0, start = -1, ziel = -1;
  };
  static bool passt(const Satz& s, const std::array<int32_t, 6>& codes, const Filter& f);
  // A list line: the level, then each piece with its colour, kind and
  // square.
  static QString zeile(const Satz& s, const std::array<int32_t, 6>& codes);
  // The board of a record, or none when one of its pieces stands on no
  // square of the board.
  static std::optional<EngineComm::GUIStellung> stellung(const Satz& s,
                                                         const std::array<int32_t, 6>& codes);

  // The most matches the list holds.
  static constexpr int kListeMax = 1024;

  // ---- SeitenPanel
  BrettModus& brettModus() override;

  // ---- The event procedures and the one other windows call
  void MenueExtrasEGTBSpezialdatenbank_Click();
  void ObfCmdSpezDBSuchen_Click();
  void ObfCmdSpezDBZurueck_Click();
  void ListSpezDBPos_Click();
  void ZeigeSpezDBPos(const int32_t& i);

  // ---- State (the names of the design)
  std::array<int32_t, 6> iSpezDBFiguren{};
  int32_t iSpezDBAnzahl = 0;
  int32_t iSpezDBPosNr = -1;

 private:
  void steuerelementeAufbauen();
  Filter filterLesen() const;
  std::optional<Satz> satzLesen(int32_t i) const;
  // The last steps of showing a record, once the move sequence of the
  // position before has ended; until then it asks again from a timer.
  void zugfolgeAbwarten();

  Oberflaeche& o_;
  QLineEdit* minZF_ = nullptr;
  QLineEdit* maxZF_ = nullptr;
  QCheckBox* gewinn_ = nullptr;
  QCheckBox* remis_ = nullptr;
  QComboBox* zugfig_ = nullptr;
  QComboBox* zugbed_ = nullptr;
  QLineEdit* zugStart_ = nullptr;
  QLineEdit* zugZiel_ = nullptr;
  QListWidget* liste_ = nullptr;
  // Polls the stopped move sequence while a record waits to be shown, up
  // to its deadline.
  QTimer* warten_ = nullptr;
  QDeadlineTimer frist_;
};

}  // namespace galdrik
