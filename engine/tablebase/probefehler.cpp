// Failed probes: the record a job installs on its thread, and the names of
// the tables that failed.
#include "tablebase/probefehler.h"

#include <cstdlib>
#include <cstring>

#include "tablebase/descriptor.h"
#include "tbindex/catalogue.h"

namespace galdrik {

namespace {

thread_local TbFehlerBuch* aktuellesBuch = nullptr;

// Records the first table unless one is recorded already.
void ErsteTabelle(TbFehlerBuch& b, int32_t working) {
  int32_t keine = -1;
  b.ersteTabelle.compare_exchange_strong(keine, working, std::memory_order_relaxed);
}

// "k", then the men of one colour as the catalogue names them.
std::string Seite(const int32_t zaehler[5]) {
  static constexpr char Buchstaben[5] = {'p', 'n', 'b', 'r', 'q'};
  std::string s = "k";
  for (int k = 4; k >= 0; --k)
    for (int32_t i = 0; i < zaehler[k] && i < 6; ++i) s += Buchstaben[k];
  return s;
}

}  // namespace

void TbFehlerZusammenfuehren(TbFehlerBuch& ziel, const TbFehlerBuch& teil) {
  ziel.anzahl.fetch_add(teil.anzahl.load(std::memory_order_relaxed), std::memory_order_relaxed);
  const int32_t tabelle = teil.ersteTabelle.load(std::memory_order_relaxed);
  if (tabelle < 0) return;
  if (ziel.ersteTabelle.load(std::memory_order_relaxed) < 0 ||
      teil.erstePosition < ziel.erstePosition) {
    ziel.ersteTabelle.store(tabelle, std::memory_order_relaxed);
    ziel.erstePosition = teil.erstePosition;
  }
}

TbFehlerErfassung::TbFehlerErfassung(TbFehlerBuch& buch) : vorher_(aktuellesBuch) {
  aktuellesBuch = &buch;
}

TbFehlerErfassung::~TbFehlerErfassung() { aktuellesBuch = vorher_; }

TbFehlerBuch* TbFehlerBuchAktuell() { return aktuellesBuch; }

void TbProbeFehlgeschlagen(int32_t working) {
  TbFehlerBuch* b = aktuellesBuch;
  if (!b) return;
  b->anzahl.fetch_add(1, std::memory_order_relaxed);
  ErsteTabelle(*b, working);
}

void TbProbeFehlgeschlagenMaterial(const int32_t zaehler[10], int32_t metrik) {
  if (!aktuellesBuch) return;
  const int32_t id = std::abs(TbKatalogNachZaehlern(zaehler));
  TbProbeFehlgeschlagen(id > 0 && metrik >= 0 && metrik < TbSetCount ? id + TbTableCount * metrik
                                                                     : -1);
}

void TbTabelleFehlt(int32_t working) {
  if (TbFehlerBuch* b = aktuellesBuch) ErsteTabelle(*b, working);
}

int32_t TbKatalogNachZaehlern(const int32_t zaehler[10]) {
  int32_t maenner = 0;
  for (int i = 0; i < 10; ++i) {
    if (zaehler[i] < 0) return 0;
    maenner += zaehler[i];
  }
  if (maenner == 0 || maenner > 4) return 0;
  const std::string weiss = Seite(zaehler), schwarz = Seite(zaehler + 5);
  if (const int32_t id = TbKatalogNachName(weiss + schwarz)) return id;
  return -TbKatalogNachName(schwarz + weiss);
}

int32_t TbKatalogNachName(std::string_view name) {
  for (int32_t id = 1; id < TbTableCount; ++id)
    if (name == TbCatalogue[id].name) return id;
  return 0;
}

std::string TbFehlerName(int32_t working) {
  if (working < 0 || working >= TbWorkingCount) return "";
  return TbCatalogue[working % TbTableCount].name;
}

}  // namespace galdrik
