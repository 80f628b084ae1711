// The recording box service.
#include "fakeui.h"

#include <QEventLoop>
#include <QTimer>

namespace galdrik::test {

// Installing happens on construction: setUi returns the service in place before, which the
// destructor puts back.
RecordingUi::RecordingUi() : vorher_(setUi(this)) {}

RecordingUi::~RecordingUi() { setUi(vorher_); }

int RecordingUi::messageBox(const QString& text, int stil, const QString& titel) {
  // The index is taken before appending so this box's entry is found again after boxes opened
  // under it have been appended.
  const qsizetype nummer = boxen.size();
  boxen.append({text, stil, titel});
  const int antwort = boxAntworten.isEmpty() ? MsgAntwort::Ok : boxAntworten.takeFirst();
  // Any scripted answer other than kOffen, or OK when the queue is empty, returns at once.
  if (antwort != kOffen) return antwort;
  // The box waits as a modal one does: timers and the program's own events
  // go on beneath it.
  const qsizetype ebene = offen_.size();
  offen_.append({text});
  QEventLoop schleife;
  QTimer frist;
  frist.setSingleShot(true);
  QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
  QTimer blick;
  // Polled every 5 ms because a close arrives through messageBoxSchliessen, not as an event.
  QObject::connect(&blick, &QTimer::timeout, &schleife, [&] {
    if (offen_[ebene].zu) schleife.quit();
  });
  frist.start(offenHoechstensMs);
  blick.start(5);
  schleife.exec();
  // Guarded in case the test emptied boxen while the loop ran.
  if (nummer < boxen.size()) boxen[nummer].geschlossen = offen_[ebene].zu;
  offen_.remove(ebene, offen_.size() - ebene);
  return MsgAntwort::Cancel;
}

void RecordingUi::messageBoxSchliessen(const QString& text) {
  // Every open box with that text is marked, whatever its depth.
  for (Offen& b : offen_)
    if (b.text == text) b.zu = true;
}

std::optional<QString> RecordingUi::inputBox(const QString& prompt, const QString& titel,
                                             const QString& vorgabe) {
  eingaben.append({prompt, titel, vorgabe});
  return eingabeAntworten.isEmpty() ? std::nullopt : eingabeAntworten.takeFirst();
}

std::optional<QString> RecordingUi::dateiOeffnen(const DateiAnfrage& anfrage) {
  dialoge.append({false, anfrage});
  return dialogAntworten.isEmpty() ? std::nullopt : dialogAntworten.takeFirst();
}

std::optional<QString> RecordingUi::dateiSpeichern(const DateiAnfrage& anfrage) {
  dialoge.append({true, anfrage});
  return dialogAntworten.isEmpty() ? std::nullopt : dialogAntworten.takeFirst();
}

void RecordingUi::beep() { ++beeps; }

std::optional<int32_t> RecordingUi::farbeWaehlen(int32_t vorgabe) {
  farbDialoge.append(vorgabe);
  if (farbAntworten.isEmpty()) return std::nullopt;
  return farbAntworten.takeFirst();
}

bool RecordingUi::dokumentOeffnen(const QString& pfad) {
  dokumente.append(pfad);
  return dokumentAntworten.isEmpty() ? true : dokumentAntworten.takeFirst();
}

}  // namespace galdrik::test
