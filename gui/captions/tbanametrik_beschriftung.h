// The texts of the two preset windows of the special analysis criteria.
// They have no caption set of their own: their fixed texts are the same in
// both languages.
#pragma once

#include "captions/beschriftung.h"

namespace galdrik::Sprache {

// Applied once when each window is built.
Beschriftungstabelle TabelleTBAnaMetrik1Entwurf();
Beschriftungstabelle TabelleTBAnaMetrik2Entwurf();

}  // namespace galdrik::Sprache
