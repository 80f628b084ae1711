// Test helper: one table file registered as a start registers it. A file
// found faulty is refused only once its identity was seen unchanged for a
// while, so a registration leaves it waiting and waits once, at its end,
// for all such files together; what it refuses then leaves its slot as a
// refusal on the spot does.
#pragma once

#include <cstdint>
#include <string>

#include "tablebase/descriptor.h"
#include "tablebase/registration.h"
#include "tablebase/tbpruefung.h"

namespace galdrik::test {

// TbDateiRegistrieren, and the registration's wait: what the slot came to.
inline TbRegistrierung RegistrierenWieBeimStart(const std::string& ordner, int32_t working,
                                                int32_t side, int32_t extent) {
  TbRegistrierung r = TbDateiRegistrieren(ordner, working, side, extent);
  if (!r.offen) return r;
  TbPruefungRuheAbwarten();
  const bool symmetrisch = TbDescriptorSets[working].flags & TbFlagSymmetric;
  TbDateiEintrag e;
  if (TbDateiLesen(working, symmetrisch ? 0 : side, extent, e) && e.abgewiesen == r.name &&
      e.zustand != TbDateiZustand::Gut && e.zustand != TbDateiZustand::Wartet)
    return {TbAusgang::Abgewiesen, r.name, e.grund, e.zustand != TbDateiZustand::Keine};
  return r;
}

// TbRegisterFile, and the registration's wait: 1 when a file is recorded in
// the slot then.
inline int32_t RegisterFileWieBeimStart(const std::string& ordner, int32_t working, int32_t side,
                                        int32_t extent) {
  TbRegisterFile(ordner, working, side, extent);
  TbPruefungRuheAbwarten();
  return TbRegistered(working, side, extent);
}

}  // namespace galdrik::test
