// Resetting the analysis state, and the one instance the library keeps.
#include "analysis/tbanazustand.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace galdrik {

// Clears the counters, statistics, histograms and records in place; the buffer pointer, job flags,
// setup and slot codes stay as they are. Relaxed stores let a concurrent poll see a mix of old and
// new values.
void TBAnaZaehlerLoeschen(TBAnaZustand& z) {
  z.treffer.store(0, std::memory_order_relaxed);
  z.untersucht.store(0, std::memory_order_relaxed);
  z.fehlzugriffeGemeldet.store(0, std::memory_order_relaxed);
  z.gespeichert = 0;
  std::fill(std::begin(z.ergebnisZaehler), std::end(z.ergebnisZaehler), 0);
  std::fill(std::begin(z.loesungsZaehler), std::end(z.loesungsZaehler), 0);
  std::fill(std::begin(z.reserviert), std::end(z.reserviert), 0);
  std::memset(&z.statistik, 0, sizeof z.statistik);
  z.sekunden = 0;
  z.rate = 0;
  if (z.ergebnisse) std::fill(z.ergebnisse, z.ergebnisse + ErgebnisPlaetze, LeererEintrag());
  z.laengsterGewinn = LeererEintrag(32767);
  z.laengsterVerlust = LeererEintrag(-32767);
  z.extrem = LeererEintrag(32767);
  // Bounds of 64 instead of 0 get TBAnaFortschritt past its zero guard; with the progress word at
  // 0 it then reports 0.
  for (auto& g : z.schleifenGrenze) g.store(64, std::memory_order_relaxed);
  z.schleifenStand.store(0, std::memory_order_relaxed);
  z.fehler.Leeren();
  z.durchlaeufe.store(1, std::memory_order_relaxed);
  z.durchlaufNummer.store(0, std::memory_order_relaxed);
}

// The steady clock's epoch is arbitrary, so only the difference between two readings means
// anything.
int64_t TBAnaUhrMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Slot 0's counter is weighted by 1/l0, slot 1's by 1/(l0·l1) and slot 2's by 1/(l0·l1·l2), and
// the sum is scaled into the current pass: with bounds 64, 64, 64, counters 33, 1, 1 and two
// passes, the second pass gives 500/2 + 1000/2 = 750.
int32_t TBAnaFortschritt(const TBAnaZustand& z) {
  const int32_t l0 = z.schleifenGrenze[0].load(std::memory_order_relaxed);
  const int32_t l1 = z.schleifenGrenze[1].load(std::memory_order_relaxed);
  const int32_t l2 = z.schleifenGrenze[2].load(std::memory_order_relaxed);
  const int32_t p = z.durchlaeufe.load(std::memory_order_relaxed);
  const int32_t nr = z.durchlaufNummer.load(std::memory_order_acquire);
  if (l0 == 0 || l1 == 0 || l2 == 0 || p == 0) return 0;
  const uint32_t stand = z.schleifenStand.load(std::memory_order_relaxed);
  auto Zaehler = [&](int k) {
    const int32_t i = SchleifenZaehler(stand, k);
    // A counter of 0, before its loop starts, counts as 1, so that loop adds nothing instead of a
    // negative share.
    return i == 0 ? 1 : i;
  };
  const int32_t q = (Zaehler(2) - 1) * 1000 / (l0 * l1 * l2) + (Zaehler(1) - 1) * 1000 / (l0 * l1) +
                    (Zaehler(0) - 1) * 1000 / l0;
  return std::min(q, 1000) / p + nr * 1000 / p;
}

TBAnaZustand& TBAnaGlobal() {
  static TBAnaZustand z;
  return z;
}

}  // namespace galdrik
