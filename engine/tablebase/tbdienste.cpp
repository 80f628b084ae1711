// The engine-side tablebase services and their exports.
#include "tablebase/tbdienste.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "core/log.h"
#include "core/tbhook.h"
#include "interface/belegung.h"
#include "interface/config.h"
#include "interface/enginestate.h"
#include "interface/export.h"
#include "interface/jobs.h"
#include "tablebase/cache.h"
#include "tablebase/descriptor.h"
#include "tablebase/managertabellen.h"
#include "tablebase/probefehler.h"
#include "tablebase/probe.h"
#include "tablebase/registration.h"
#include "tablebase/tbinit.h"
#include "tablebase/tbpruefung.h"

namespace galdrik {

namespace {

constexpr size_t ListeHoechstens = 10239;
constexpr size_t MinimalerCache = 1048576;

// Unloading the library gives the buffer back, once no job can probe into it.
struct CachePuffer {
  void* puffer = nullptr;
  uint32_t groesse = 0;
  ~CachePuffer() {
    JobsVorDemAbbauBeenden();
    TbCacheSet(nullptr, 0);
    std::free(puffer);
  }
};

void KeinJob() {}

CachePuffer& Puffer() {
  // The job list must outlive the buffer, whose destructor stops the jobs:
  // a registration builds the list first, so it is destroyed after.
  JobBeendenAnmelden(&KeinJob);
  static CachePuffer p;
  return p;
}

}  // namespace

std::string TBPfadlisteBereinigen(const char* liste) {
  if (!liste) return {};
  while (*liste == ';') ++liste;
  if (std::strlen(liste) > ListeHoechstens) return {};
  std::string s = liste;
  if (s.size() < 2) return {};
  for (size_t p; (p = s.find(";;")) != std::string::npos;) s.erase(p, 1);
  if (!s.empty() && s.back() == ';') s.pop_back();
  if (s.find_first_of("*?\"<>|") != std::string::npos) return {};
  return s;
}

int32_t TBInitialisieren(const char* liste, int32_t set, bool lesen) {
  if (set > 6) return 0;
  TBManagLogLesen(Konfiguration().md5LogPfad);
  TbCorruptFileCountReset();
  TBMetrikSetzen(0);
  TBProbeSucheSetzen(&TBProbeSuche);
  const std::string bereinigt = TBPfadlisteBereinigen(liste);
  const int32_t n = TbInitialise(bereinigt.c_str(), set, lesen);
  if (lesen) TBInitialisiertMelden(set, n);
  return n;
}

void TBInitialisiertMelden(int32_t set, int32_t n) {
  char zeile[64];
  if (n > 0) {
    std::snprintf(zeile, sizeof zeile, "EGTB(%i) initialisiert\n", set);
    LogZeile(zeile);
  } else {
    // Only the log: a metric without tables is what every start registers
    // six times over, and the program tells the user of a directory that
    // held none itself.
    std::snprintf(zeile, sizeof zeile, "EGTB(%i) nicht initialisiert!\n", set);
    LogZeile(zeile);
  }
}

int32_t TBCacheSetzen(int32_t groesse) {
  CachePuffer& p = Puffer();
  TbCacheSet(nullptr, 0);  // nothing may point into the buffer given back
  std::free(p.puffer);
  p.puffer = nullptr;
  p.groesse = 0;
  // A negative size would ask for gigabytes; it is refused like a size
  // that cannot be had.
  if (groesse >= 0) {
    const size_t bytes = size_t(uint32_t(groesse));
    void* b = bytes ? std::malloc(bytes) : nullptr;
    if (b || bytes == 0) {
      p.puffer = b;
      p.groesse = uint32_t(bytes);
      TbCacheSet(b, bytes);
      return 0;
    }
  }
  void* b = std::malloc(MinimalerCache);
  if (b) {
    p.puffer = b;
    p.groesse = MinimalerCache;
    TbCacheSet(b, MinimalerCache);
    return -1;
  }
  return -2;
}

namespace {

// The working record of a table of the catalogue ("kqkr") in a metric (a
// negative metric: the one in force); -1 for an unknown name or a metric
// above 6.
int32_t WorkingNachName(const char* name, int32_t metrik) {
  if (!name || metrik > 6) return -1;
  if (metrik < 0) metrik = TBMetrikAktuell();
  const int32_t id = TbKatalogNachName(name);
  return id == 0 ? -1 : metrik * TbTableCount + id;
}

}  // namespace

int32_t TBTabellenZustand(const char* name, int32_t metrik) {
  const int32_t working = WorkingNachName(name, metrik);
  if (working < 0) return TbZustandUnbekannt;
  // From the record: a file that gives values or waits for its check is
  // there, whatever the other side's file came to.
  if (TbDateiVorhanden(working)) return TbZustandRegistriert;
  if (TbAbgewiesen(working)) return TbZustandAbgewiesen;
  return TbSetBelegt(working / TbTableCount) ? TbZustandFehlt : TbZustandMetrikLeer;
}

int32_t TBTabellenSeiten(const char* name, int32_t metrik) {
  const int32_t working = WorkingNachName(name, metrik);
  if (working < 0) return -1;
  int32_t seiten = 0;
  for (int32_t seite = 0; seite < 2; ++seite) {
    bool datei = TbAnyPartRegistered(working, seite) != 0;
    for (int32_t e = 0; e < TbMaxExtents && !datei; ++e)
      datei = !TbDateiAbgewiesen(working, seite, e).empty();
    if (datei) seiten |= 1 << seite;
  }
  return seiten;
}

}  // namespace galdrik

using namespace galdrik;

// Registration also empties the cache and sets the metric back to DTM.
GALDRIK_EXPORT int32_t DLL_TBInit(const char* liste, int32_t set) {
  if (!liste) return 0;
  int32_t n = 0;
  std::optional<Aufrufhalt> halt;
  {
    // The MD5 list and the manager's log are read meanwhile.
    auto sperre = BelegungSperren();
    if (Belegt(Bestand::Tabellen | Bestand::Cache | Bestand::Metrik | Bestand::MD5Pfade))
      return Beschaeftigt;
    n = TBInitialisieren(liste, set, false);
    halt.emplace(Bestand::Tabellen | Bestand::Cache);
  }
  // The files registered unread are read for their check without the lock,
  // so no other export waits for the disk; the tables are held meanwhile,
  // as a probing export holds them. So are the files found faulty before
  // they rested waited for, once for all: what that refuses is registered
  // no more.
  TbPruefungNachlesen();
  if (n > 0 && set >= 0) n = TbSetMaenner(set);
  if (set <= 6) TBInitialisiertMelden(set, n);
  return n;
}

GALDRIK_EXPORT int32_t DLL_TBMetrik(int32_t metrik) {
  return WennFrei(Bestand::Metrik, [&] { TBMetrikSetzen(metrik); });
}

GALDRIK_EXPORT uint32_t DLL_TBError() { return TbCorruptFileCount(); }

// The names of the first corrupt files DLL_TBError counts, one per line;
// read under the lock, as registration changes them under it.
GALDRIK_EXPORT int32_t DLL_TBErrorDateien() {
  auto sperre = BelegungSperren();
  std::string text;
  for (const std::string& name : TbCorruptFileNames()) text += name + "\n";
  return AusgabeSchreiben(text);
}

GALDRIK_EXPORT int32_t DLL_TBCache(int32_t groesse) {
  return WennFrei(Bestand::Cache, Beschaeftigt, [&] { return TBCacheSetzen(groesse); });
}

// The probing exports hold the tables and the cache for their call as a
// job does: registration and a new cache size answer busy meanwhile.
constexpr Bestand Sondierung = Bestand::Tabellen | Bestand::Cache | Bestand::Metrik;

GALDRIK_EXPORT int32_t DLL_TBProbe(int32_t metrik) {
  if (metrik < 0 || metrik > 6) return TbKeinWert;
  const Aufrufhalt halt(Sondierung);
  return TBProbe(Engine().aktuelleStellung, metrik);
}

GALDRIK_EXPORT int32_t DLL_TBProbeReport(int32_t* metrik, int32_t* nurKoenige, int32_t* abgebrochen,
                                         int32_t* tabelle, int32_t* nichtRegistriert,
                                         int32_t* epFeld, int32_t* index) {
  const Aufrufhalt halt(Sondierung);
  const int32_t m = TBMetrikAktuell();
  if (metrik) *metrik = m;
  TBProbeBericht b;
  const TbValue v = TBProbeReport(Engine().aktuelleStellung, m, b);
  if (nurKoenige) *nurKoenige = b.nurKoenige;
  if (abgebrochen) *abgebrochen = b.zaehlungAbgebrochen;
  if (tabelle) *tabelle = b.tabelle;
  if (nichtRegistriert) *nichtRegistriert = b.nichtRegistriert;
  if (epFeld) *epFeld = b.epFeld;
  if (index) {
    const uint64_t i = uint64_t(b.index);
    index[0] = int32_t(uint32_t(i));
    index[1] = int32_t(uint32_t(i >> 32));
  }
  return v;
}

GALDRIK_EXPORT int32_t DLL_TBTabellenZustand(const char* name, int32_t metrik) {
  const Aufrufhalt halt(Sondierung);
  return TBTabellenZustand(name, metrik);
}

GALDRIK_EXPORT int32_t DLL_TBTabellenSeiten(const char* name, int32_t metrik) {
  const Aufrufhalt halt(Sondierung);
  return TBTabellenSeiten(name, metrik);
}
