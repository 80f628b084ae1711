// Why a table gave no value.
#include "tbwindows/fehlzugriffe.h"

#include <QStringList>

#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/sprache.h"

namespace galdrik {

QString FehlzugriffGrund(const QString& tabelle, int32_t seite, int32_t art, int32_t metrik) {
  // The file was there and sound enough to wait for: nothing was refused,
  // whatever the registration says of it now.
  if (art == kAbgelaufen) return Sprache::TxtTBGrundAbgelaufen;
  if (art == kGestoppt) return Sprache::TxtTBGrundGestoppt;
  // The library's answers: 0 a file of the table is there (so a read of
  // it failed, unless the side that failed has none), 1 the metric has no
  // table, 2 no file of the table, 3 its files left out as faulty.
  const int32_t zustand = EngineComm::DLL_TBTabellenZustand(tabelle, metrik);
  switch (zustand) {
    case 1:
      return Sprache::TxtTBGrundMetrik;
    case 2:
      return Sprache::TxtTBGrundKeineTabelle;
    case 0:
    case 3: {
      // A probe of a side without a file fails for want of it, however the
      // other side's file fared; one of a side with a file failed reading
      // it. Without the side, one side missing is the likelier reason
      // where the other's file is there.
      const int32_t seiten = EngineComm::DLL_TBTabellenSeiten(tabelle, metrik);
      if (seiten > 0 && (seite == 0 || seite == 1))
        return (seiten >> seite & 1) ? Sprache::TxtTBGrundFehlerhaft
                                     : Sprache::TxtTBGrundKeineSeite;
      if (zustand == 0 && (seiten == 1 || seiten == 2)) return Sprache::TxtTBGrundKeineSeite;
      return Sprache::TxtTBGrundFehlerhaft;
    }
    default:
      return Sprache::TxtTBGrundFehlerhaft;
  }
}

QString UnvollstaendigText(const QString& trenner) {
  int32_t promille = 1000;
  uint64_t fehlzugriffe = 0;
  const int32_t art = EngineComm::DLL_TBAnaVollstaendigkeit(&promille, &fehlzugriffe);
  if (art <= 0) return {};
  QStringList teile;
  // The per mille is how far the loop over the men's squares had got, not
  // the share of the class's positions: those are not known until every
  // one has been examined, so the count examined stands beside it.
  if (art & 1) {
    int64_t untersucht = 0;
    EngineComm::DLL_TBAnaZwischenergebnis(&untersucht, nullptr);
    teile << (untersucht == 1 ? Sprache::TxtTBAnaGestopptEins : Sprache::TxtTBAnaGestoppt)
                 .arg(Sprache::ZahlText(untersucht), Sprache::ZahlText(promille));
  }
  if (art & 2)
    teile << (fehlzugriffe == 1 ? Sprache::TxtTBAnaUnvollstaendigEins
                                : Sprache::TxtTBAnaUnvollstaendig)
                 .arg(Sprache::ZahlText(static_cast<int64_t>(fehlzugriffe)),
                      EngineGlobal::EngineStringHolen(EngineComm::DLL_TBAnaFehlzugriffe(nullptr)));
  return teile.join(trenner);
}

}  // namespace galdrik
