// The Markov matrix service's exports: a thin skin over MarkowZustand.
#include "analysis/markowexports.h"

#include <mutex>

#include "analysis/markowdienst.h"
#include "core/sperren.h"

namespace {

// The exports run on the program's thread; the lock keeps a second caller
// from seeing a matrix half replaced.
std::mutex& Sperre() {
  static galdrik::FrischImKind sperre;
  return sperre;
}

}  // namespace

using namespace galdrik;

GALDRIK_EXPORT int32_t DLL_MatrixRead(const char* text, int32_t zeilen, int32_t spalten) {
  if (!text) return -9;
  std::lock_guard lock(Sperre());
  return Markow().Lesen(text, zeilen, spalten);
}

GALDRIK_EXPORT void DLL_MatrixMind() {
  std::lock_guard lock(Sperre());
  Markow().Merken();
}

GALDRIK_EXPORT void DLL_MatrixMulMind() {
  std::lock_guard lock(Sperre());
  Markow().MalGemerkt();
}

GALDRIK_EXPORT double DLL_MatrixExpec(int32_t zustand) {
  std::lock_guard lock(Sperre());
  return Markow().Erwartung(zustand);
}

GALDRIK_EXPORT void DLL_MatrixRecall() {
  std::lock_guard lock(Sperre());
  Markow().Zurueckholen();
}

GALDRIK_EXPORT void DLL_MatrixKill() {
  std::lock_guard lock(Sperre());
  Markow().Freigeben();
}
