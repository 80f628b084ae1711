// The program on the real library with the generated DTM tables, and the
// tablebase mode entered on a position, as the tablebase windows' tests
// start them.
#pragma once

#include <QAbstractButton>
#include <QTest>

#include "fensterstart.h"
#include "shell/enginecomm.h"
#include "shell/oberflaeche.h"

namespace galdrik::test {

// Engine replies, automatic tablebase moves and statistics stay off, so a
// test sees only what it does itself; later keys override these.
inline Oberflaeche* echtTbStarten(const Werte& werte = {}) {
  EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
  Oberflaeche* o = starten(Werte{{"EGTB/OptEGTBPfad1(0)", QStringLiteral(GALDRIK_TB_DTM_DIR)},
                                 {"EGTB/OptEGTBAutoZug", "0"},
                                 {"EGTB/OptEGTBStatAuto", "0"},
                                 {"Optionen/OptAutoAntw", "0"}} +
                           werte);
  if (!o) qFatal("the program did not start");
  return o;
}

// A position as the engine's current one, shown on the board with the
// given refresh mode.
inline void stellen(Oberflaeche* o, const QString& fen, int16_t anzeige = 0) {
  QVERIFY(EngineComm::DLL_FENInput(fen) >= 0);
  EngineComm::DLL_PositionFix(1);
  EngineComm::DLL_StellungGet(o->tStellungKopie.data());
  o->iZugAnzahl = EngineComm::DLL_ZugAnz();
  o->BrettAktualisieren(anzeige);
}

// Tablebase mode entered through its button on that position.
inline Oberflaeche* tbModusAuf(Oberflaeche* o, const QString& fen, int16_t anzeige = 0) {
  stellen(o, fen, anzeige);
  auto* knopf = o->findChild<QAbstractButton*>(QStringLiteral("ButtonBrettTB"));
  QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
  if (o->bTBModus == Falsch) qFatal("tablebase mode refused");
  return o;
}

}  // namespace galdrik::test
