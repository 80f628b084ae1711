// The engine's configuration store.
#include "interface/config.h"

#include <climits>
#include <cstring>

#include "core/datadir.h"
#include "interface/belegung.h"

namespace galdrik {

// Built on the first call, so the store exists whenever any export asks for it.
EngineKonfiguration& Konfiguration() {
  static EngineKonfiguration konfiguration;
  return konfiguration;
}

bool PfadPasst(const char* pfad, size_t max) {
  if (!pfad) return true;
  // Scans at most max+1 characters: with max 999, a 1200-character path stops at 1000 and is
  // refused.
  const size_t laenge = strnlen(pfad, max + 1);
  return laenge <= max && laenge < PATH_MAX;
}

std::string KeyDateiPfad() {
  std::string pfad;
  {
    auto sperre = BelegungSperren();
    // A refused path answers empty rather than fall back to the default file.
    if (Konfiguration().hashPfadAbgelehnt) return {};
    pfad = Konfiguration().hashPfad;
  }
  return pfad.empty() ? DatenordnerDatei("HashCode.key") : pfad;
}

}  // namespace galdrik
