// Which sides of a table have a file: a probe of a side without one fails
// for want of it, not for a faulty file.
#pragma once

#include <cstdint>

namespace galdrik {

// For a table of the catalogue ("kqkr") in a metric (a negative metric: the
// one in force): bit 0 when its White-to-move side has a file, registered
// or found and left out as faulty, bit 1 when its Black-to-move side has
// one (both for a table whose one file serves either side); -1 for a name
// the catalogue does not hold, or a metric above 6.
int32_t TBTabellenSeiten(const char* name, int32_t metrik);

}  // namespace galdrik
