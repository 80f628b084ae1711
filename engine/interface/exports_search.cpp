// Search control: limits, start, poll, stop, and the search's output lines
// and statistics.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/gegenfeld.h"
#include "core/search.h"
#include "core/suchstand.h"
#include "core/textfile.h"
#include "interface/belegung.h"
#include "interface/config.h"
#include "interface/enginestate.h"
#include "interface/galdrik_exports.h"
#include "interface/jobs.h"

using namespace galdrik;

namespace {

char statistikZeilen[8][100];

float Prozent(uint64_t zaehler, uint64_t nenner) {
  return nenner == 0 ? 0.0f : static_cast<float>(zaehler) / static_cast<float>(nenner) * 100.0f;
}

}  // namespace

// The limits change under the lock the starts copy them under.
GALDRIK_EXPORT void DLL_SuchParam(int32_t tiefe, int32_t weich, int32_t hart) {
  SuchJob& job = SuchThreadJob();
  auto sperre = BelegungSperren();
  job.tiefe = tiefe;
  job.weichZeit = weich;
  job.hartZeit = hart;
}

GALDRIK_EXPORT int32_t DLL_SuchStart() { return SucheStarten(); }

GALDRIK_EXPORT int32_t DLL_SuchFertig() {
  return SuchThreadJob().laeuft.load(std::memory_order_acquire) != 1 ? 1 : 0;
}

// The polls read what the search has published, never the figures it is
// writing at that moment.
GALDRIK_EXPORT int32_t DLL_SuchStatus() {
  return static_cast<int32_t>(SuchstandVeroeffentlicht().lesen().statistik.iterationsTiefe &
                              0xFFFFFFFFu);
}

GALDRIK_EXPORT void DLL_SuchTermin() { Suche().abbruch = 1; }

GALDRIK_EXPORT int32_t DLL_SuchInfo1(int32_t index) {
  if (index < 0 || index >= 2 * MaxSuchPly) return 0;
  const SuchausgabeSatz satz = SuchausgabeVeroeffentlicht(index / 2 + 1).lesen();
  return AusgabeSchreiben(index % 2 == 0 ? satz.info : satz.zweiter);
}

// The lines are the engine's, one set for every caller, and so are the
// labels: both are written and read under the lock.
GALDRIK_EXPORT void DLL_SuchInfo2() {
  auto sperre = BelegungSperren();
  const Suchstand stand = SuchstandVeroeffentlicht().lesen();
  const Suchstatistik& s = stand.statistik;
  const std::string* l = Konfiguration().statBez;
  auto z = [](uint64_t v) { return static_cast<int64_t>(v); };
  // Each line made whole, then cut where a character ends: a label of
  // umlauts never leaves half a character at the line's end.
  char voll[512];
  const auto setzen = [&voll](int zeile) {
    const std::string_view text = Utf8Kuerzen(voll, sizeof statistikZeilen[0] - 1);
    std::memcpy(statistikZeilen[zeile], text.data(), text.size());
    statistikZeilen[zeile][text.size()] = '\0';
  };
  const uint64_t proben = s.hashErfolg + s.hashFehl;
  const uint64_t alle = s.knoten + s.ruheKnoten;
  std::snprintf(voll, sizeof voll, "%s% 9" PRId64 ", %s% 9" PRId64 ", %s% 3.2f%%", l[0].c_str(),
                z(s.alphaCutoffs), l[1].c_str(), z(s.betaCutoffs), l[2].c_str(),
                static_cast<double>(Prozent(s.ersterZugCutoffs, s.betaCutoffs)));
  setzen(0);
  std::snprintf(voll, sizeof voll, "%s% 9" PRId64 ", %s% 9" PRId64 ", %s% 3.2f%%", l[3].c_str(),
                z(s.futilityCutoffs), l[4].c_str(), z(s.nullzugSuchen), l[5].c_str(),
                static_cast<double>(Prozent(s.nullzugCutoffs, s.nullzugSuchen)));
  setzen(1);
  std::snprintf(voll, sizeof voll, "%s%s% 9" PRId64 ", %s% 9" PRId64 ", %s% 3.2f%%", l[6].c_str(),
                l[7].c_str(), z(stand.hashGespeichert), l[8].c_str(), z(proben), l[9].c_str(),
                static_cast<double>(Prozent(s.hashErfolg, proben)));
  setzen(2);
  std::snprintf(voll, sizeof voll,
                "%s%s% 3" PRId64 " ply, %s% 3" PRId64 " ply, %s% 3" PRId64 " ply", l[10].c_str(),
                l[11].c_str(), z(s.iterationsTiefe), l[12].c_str(), z(s.tiefsterPly), l[13].c_str(),
                z(s.tiefsterRuhePly));
  setzen(3);
  std::snprintf(voll, sizeof voll, "%s% 9" PRId64, l[14].c_str(), z(GegenfeldSysteme()));
  setzen(4);
  std::snprintf(voll, sizeof voll, "%s% 9" PRId64, l[19].c_str(), z(s.tbTreffer));
  setzen(5);
  std::snprintf(voll, sizeof voll, "%s% 9" PRId64 ", %s% 3.2f%%", l[15].c_str(), z(alle),
                l[16].c_str(), static_cast<double>(Prozent(s.ruheKnoten, alle)));
  setzen(6);
  const uint64_t proSekunde = s.sekunden > 0 ? alle / static_cast<uint64_t>(s.sekunden) : alle;
  std::snprintf(voll, sizeof voll, "%s% 9i sec, %s% 9i nod/sec", l[17].c_str(), s.sekunden,
                l[18].c_str(), static_cast<int32_t>(proSekunde & 0xFFFFFFFFu));
  setzen(7);
}

GALDRIK_EXPORT int32_t DLL_SuchInfo3(int32_t zeile) {
  if (zeile < 0 || zeile > 7) return 0;
  auto sperre = BelegungSperren();
  return AusgabeSchreiben(statistikZeilen[zeile]);
}

GALDRIK_EXPORT void DLL_GaldrikSet() { Engine().galdrikZugFlag = 1; }
