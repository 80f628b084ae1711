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

// Records the first table, its side and why it failed (-1 for a table
// found missing before any probe) unless a table is recorded already.
void ErsteTabelle(TbFehlerBuch& b, int32_t working, int32_t seite, int32_t art) {
  int32_t keine = -1;
  if (b.ersteTabelle.compare_exchange_strong(keine, working, std::memory_order_relaxed)) {
    b.ersteSeite.store(seite == 0 || seite == 1 ? seite : -1, std::memory_order_relaxed);
    b.ersteArt.store(art, std::memory_order_relaxed);
  }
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
  ziel.abgelaufen.fetch_add(teil.abgelaufen.load(std::memory_order_relaxed),
                            std::memory_order_relaxed);
  ziel.gestoppt.fetch_add(teil.gestoppt.load(std::memory_order_relaxed), std::memory_order_relaxed);
  int32_t keine = -1;
  ziel.gestoppteTabelle.compare_exchange_strong(
      keine, teil.gestoppteTabelle.load(std::memory_order_relaxed), std::memory_order_relaxed);
  const int32_t tabelle = teil.ersteTabelle.load(std::memory_order_relaxed);
  if (tabelle < 0) return;
  if (ziel.ersteTabelle.load(std::memory_order_relaxed) < 0 ||
      teil.erstePosition < ziel.erstePosition) {
    ziel.ersteTabelle.store(tabelle, std::memory_order_relaxed);
    // Unknown stays unknown: a side kept from the table replaced would
    // name the wrong file.
    ziel.ersteSeite.store(teil.ersteSeite.load(std::memory_order_relaxed),
                          std::memory_order_relaxed);
    ziel.ersteArt.store(teil.ersteArt.load(std::memory_order_relaxed), std::memory_order_relaxed);
    ziel.erstePosition = teil.erstePosition;
  }
}

TbFehlerErfassung::TbFehlerErfassung(TbFehlerBuch& buch) : vorher_(aktuellesBuch) {
  aktuellesBuch = &buch;
}

TbFehlerErfassung::~TbFehlerErfassung() { aktuellesBuch = vorher_; }

TbFehlerBuch* TbFehlerBuchAktuell() { return aktuellesBuch; }

void TbProbeFehlgeschlagen(int32_t working, int32_t seite, TbFehlerArt art) {
  TbFehlerBuch* b = aktuellesBuch;
  if (!b) return;
  b->anzahl.fetch_add(1, std::memory_order_relaxed);
  if (art == TbFehlerArt::Abgelaufen) b->abgelaufen.fetch_add(1, std::memory_order_relaxed);
  ErsteTabelle(*b, working, seite, static_cast<int32_t>(art));
}

void TbProbeGestoppt(int32_t working) {
  TbFehlerBuch* b = aktuellesBuch;
  if (!b) return;
  b->gestoppt.fetch_add(1, std::memory_order_relaxed);
  int32_t keine = -1;
  b->gestoppteTabelle.compare_exchange_strong(keine, working, std::memory_order_relaxed);
}

int32_t TbErsteFehlerArt(const TbFehlerBuch& buch) {
  if (buch.ersteTabelle.load(std::memory_order_relaxed) < 0) return -1;
  const int32_t art = buch.ersteArt.load(std::memory_order_relaxed);
  if (art >= 0) return art;
  // Named without a failed probe: the table was found missing.
  return buch.anzahl.load(std::memory_order_relaxed) == 0 ? static_cast<int32_t>(TbFehlerArt::Lesen)
                                                          : -1;
}

void TbProbeFehlgeschlagenMaterial(const int32_t zaehler[10], int32_t metrik, bool weissAmZug) {
  if (!aktuellesBuch) return;
  const int32_t katalog = TbKatalogNachZaehlern(zaehler);
  const int32_t id = std::abs(katalog);
  if (id == 0 || metrik < 0 || metrik >= TbSetCount) {
    TbProbeFehlgeschlagen(-1);
    return;
  }
  // A material held with its colours reversed is read from the other
  // side's file.
  const bool vertauscht = katalog < 0;
  TbProbeFehlgeschlagen(id + TbTableCount * metrik,
                        weissAmZug != vertauscht ? TbSideWhite : TbSideBlack);
}

void TbTabelleFehlt(int32_t working, int32_t seite) {
  if (TbFehlerBuch* b = aktuellesBuch) ErsteTabelle(*b, working, seite, -1);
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
