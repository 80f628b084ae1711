// The setup panel's tools on the edited position: the six transformation
// buttons with their pictures, and the history of the positions the engine
// has logged, from which one is loaded with a click. Both work on the
// window's copy alone; OK or Cancel decides what becomes of it.
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>

#include "shell/engineglobal.h"
#include "shell/panels/stellungsrahmen.h"
#include "shell/uiservice.h"
#include "tools/stellungspanel.h"
#include "tools/stellungsumformung.h"

namespace galdrik {

using namespace EngineComm;

namespace {

constexpr int kSymbol = 16;
// The most lines of the log the history shows, newest first.
constexpr int32_t kVerlaufMax = 257;

// A mirror axis (0 vertical, 1 horizontal) or an arrow (2 left, 3 up, 4 down,
// 5 right), drawn in the button text's colour.
QIcon symbol(int index, const QColor& farbe) {
  QPixmap bild(kSymbol, kSymbol);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(farbe, 2, Qt::SolidLine, Qt::FlatCap));
  const double m = kSymbol / 2.0;
  if (index == 0) {
    p.drawLine(QPointF(m, 1), QPointF(m, kSymbol - 1));
  } else if (index == 1) {
    p.drawLine(QPointF(1, m), QPointF(kSymbol - 1, m));
  } else {
    // An arrow to the right, turned to its direction.
    static constexpr double kWinkel[] = {0, 0, 180, 270, 90, 0};
    p.translate(m, m);
    p.rotate(kWinkel[index]);
    p.drawLine(QPointF(-6, 0), QPointF(2, 0));
    QPainterPath spitze;
    spitze.moveTo(7, 0);
    spitze.lineTo(1, -5);
    spitze.lineTo(1, 5);
    spitze.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawPath(spitze);
  }
  return QIcon(bild);
}

// A line of the log without its line end, which the engine's text brings.
QString logZeile(int32_t i) {
  QString zeile = EngineGlobal::EngineStringHolen(DLL_AutoFENFEN(i));
  while (zeile.endsWith(QLatin1Char('\n')) || zeile.endsWith(QLatin1Char('\r'))) zeile.chop(1);
  return zeile;
}

// The log's lines, newest first. The engine counts one read more than the
// log has lines when its last line ends with a line break, and gives that
// line once more for the read past it; without the break it counts the
// lines themselves, and the newest is line n.
QStringList verlauf() {
  const int32_t n = DLL_AutoFENAnz();
  if (n <= 0) return {};
  const QString neueste = logZeile(n);
  const int32_t zeilen = logZeile(n - 1) == neueste ? n - 1 : n;
  QStringList liste;
  for (int32_t i = zeilen; i >= 1 && i > zeilen - kVerlaufMax; --i)
    liste << (i == n ? neueste : logZeile(i));
  return liste;
}

}  // namespace

void StellungsPanel::symboleZeichnen() {
  for (int i = 0; i < 6; ++i) {
    QPushButton* knopf = posModifik_[i];
    knopf->setIcon(symbol(i, knopf->palette().color(QPalette::ButtonText)));
    knopf->setIconSize(QSize(kSymbol, kSymbol));
  }
}

// -------------------------------------------------------- transformations

void StellungsPanel::PosModifik_Click(int16_t Index) {
  StellungUmformen(rahmen_.stellungKopie(), Index);
  rahmen_.BrettAktualisieren();
}

// ---------------------------------------------------------------- history

void StellungsPanel::ButtonStellVerlauf_Click() {
  QListWidget* liste = listStellStellungsverlauf_;
  liste->setVisible(liste->isHidden());
  if (!liste->isHidden()) {
    {
      // Filling the list chooses nothing.
      const QSignalBlocker blocker(liste);
      liste->clear();
      liste->addItems(verlauf());
    }
    liste->setFocus();
  } else {
    standardKnopfSetzen(buttonStellOk_);
    buttonStellOk_->setFocus();
  }
}

// The FEN goes through the engine, which knows a valid one; the engine's
// position stack is one slot deep again afterwards, the setup's undo copy
// on top.
void StellungsPanel::ListStellStellungsverlauf_Click() {
  const QList<QListWidgetItem*> gewaehlt = listStellStellungsverlauf_->selectedItems();
  const QString fen = gewaehlt.isEmpty() ? QString() : gewaehlt.first()->text();
  if (fen.isEmpty()) return;
  // Enter puts the list away again.
  standardKnopfSetzen(buttonStellVerlauf_);
  DLL_StellungSave();
  const QByteArray text = fen.toUtf8();
  const int32_t r = text.size() > EngineGlobal::kFENLaengeMax ? -1 : DLL_FENInput(text);
  if (r <= 0) {
    ui().beep();
    DLL_StellungLoad();
    return;
  }
  DLL_StellungKill();
  GUIStellung& kopie = rahmen_.stellungKopie();
  DLL_StellungGet(kopie.data());
  kopie[GS::Zugnummer] = (r + 1) / 2;
  rahmen_.BrettAktualisieren();
}

}  // namespace galdrik
