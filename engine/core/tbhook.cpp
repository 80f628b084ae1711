#include "core/tbhook.h"

#include <atomic>
#include <chrono>

#include "core/search.h"

namespace galdrik {

namespace {
std::atomic<TBProbeSucheFn> installierteProbe{nullptr};
// The search whose probe runs on this thread.
thread_local const SuchZustand* fragendeSuche = nullptr;
}  // namespace

void TBProbeSucheSetzen(TBProbeSucheFn probe) {
  installierteProbe.store(probe, std::memory_order_release);
}

bool TBProbeSucheFragen(const Stellung& st, int16_t& wert) {
  TBProbeSucheFn probe = installierteProbe.load(std::memory_order_acquire);
  if (!probe) return false;
  const SuchZustand* vorher = fragendeSuche;
  fragendeSuche = &Suche();
  const bool bekannt = probe(st, wert);
  fragendeSuche = vorher;
  return bekannt;
}

bool TBSucheGestoppt() {
  const SuchZustand* s = fragendeSuche;
  // The deadline is the search's own, set on this thread before its first
  // probe.
  return s && (s->abbruch.load(std::memory_order_acquire) != 0 ||
               std::chrono::steady_clock::now() >= s->suchtermin);
}

}  // namespace galdrik
