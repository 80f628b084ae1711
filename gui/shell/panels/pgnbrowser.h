// The PGN browser: the panel FramePGN that lists the games of an opened PGN
// file, shows the details of the chosen one and loads it into the engine.
// Which mode the window is in, and what follows a loaded game, is the
// window's: it hears of both through the signals.
#pragma once

#include <QFrame>
#include <cstdint>

class QLabel;
class QListWidget;

namespace galdrik {

class PGNBrowser : public QFrame {
  Q_OBJECT

 public:
  explicit PGNBrowser(QWidget* eltern);

  // The list filled with the engine's index of `anzahl` games, the first
  // chosen; the details are cleared first.
  void listeFuellen(int32_t anzahl);
  // The browser's line for game i of the engine's PGN index.
  static QString PGNListenzeile(int32_t i);
  void ListPGNDatei_Click();
  void ButtonPGNPartieOeffnen_Click();
  void ButtonPGNPartieZurueck_Click();
  // The list and the details fill the panel's width; false when it is too
  // narrow.
  bool innenLayout();

  // The PGN file the browser shows.
  QString sPGNDateiname;

 signals:
  // The chosen game is in the engine (or, when it could not be read, a new
  // empty game); the user has been told what went wrong.
  void partieGeladen();
  void zurueckGewaehlt();

 private:
  QListWidget* liste_ = nullptr;
  QLabel* partieDaten_ = nullptr;
};

}  // namespace galdrik
