// The engine's configuration store.
#include "interface/config.h"

#include "core/datadir.h"
#include "interface/belegung.h"

namespace galdrik {

EngineKonfiguration& Konfiguration() {
  static EngineKonfiguration konfiguration;
  return konfiguration;
}

std::string KeyDateiPfad() {
  std::string pfad;
  {
    auto sperre = BelegungSperren();
    pfad = Konfiguration().hashPfad;
  }
  return pfad.empty() ? DatenordnerDatei("HashCode.key") : pfad;
}

}  // namespace galdrik
