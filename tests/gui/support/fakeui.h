// A box and dialog service that records every call and answers from scripted
// queues, so tests see what the user would have been shown and never wait.
// Installing it is scoped: it puts itself in place and restores the old one.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "shell/uiservice.h"

namespace galdrik::test {

class RecordingUi final : public UiService {
 public:
  struct Box {
    QString text;
    int stil;
    QString titel;
    // A box left open (kOffen) that the program closed itself.
    bool geschlossen = false;
  };
  struct Eingabe {
    QString prompt;
    QString titel;
    QString vorgabe;
  };
  struct Dialog {
    bool speichern;
    DateiAnfrage anfrage;
  };

  RecordingUi();
  ~RecordingUi() override;
  RecordingUi(const RecordingUi&) = delete;
  RecordingUi& operator=(const RecordingUi&) = delete;

  int messageBox(const QString& text, int stil, const QString& titel) override;
  void messageBoxSchliessen(const QString& text) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& titel,
                                  const QString& vorgabe) override;
  std::optional<QString> dateiOeffnen(const DateiAnfrage& anfrage) override;
  std::optional<QString> dateiSpeichern(const DateiAnfrage& anfrage) override;
  void beep() override;
  std::optional<int32_t> farbeWaehlen(int32_t vorgabe) override;
  bool dokumentOeffnen(const QString& pfad) override;

  // What was shown, in order.
  QList<Box> boxen;
  QList<Eingabe> eingaben;
  QList<Dialog> dialoge;
  int beeps = 0;
  // The colour each colour dialog opened on.
  QList<int32_t> farbDialoge;
  // The documents that would have been opened.
  QList<QString> dokumente;

  // Answers, taken from the front; when empty a box answers OK, and an input
  // box or file dialog is cancelled. kOffen leaves the box open, the
  // program's events running as under a real one, until the program closes
  // it (it then answers Cancel) or offenHoechstensMs have passed (Cancel,
  // still marked open).
  static constexpr int kOffen = -1;
  int offenHoechstensMs = 60000;
  QList<int> boxAntworten;
  QList<std::optional<QString>> eingabeAntworten;
  QList<std::optional<QString>> dialogAntworten;
  // The colours chosen; when empty the colour dialog is cancelled.
  QList<int32_t> farbAntworten;
  // Whether a document opens; true when empty.
  QList<bool> dokumentAntworten;

 private:
  UiService* vorher_;
  // The boxes left open, the innermost last.
  struct Offen {
    QString text;
    bool zu = false;
  };
  QList<Offen> offen_;
};

}  // namespace galdrik::test
