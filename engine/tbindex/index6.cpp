// The six-man tables without pawns: three men against three and four against
// two. Their index functions follow the general description of a table side
// unchanged; which tables belong to the class (and that their catalogue rows
// are the materials the class expects) is decided with the other class rules
// in layoutbuild.h.
#include "tbindex/layout.h"

#include "tbindex/layoutbuild.h"

namespace galdrik {

bool TbSixManPawnless(int32_t id) { return tbdetail::SixManPawnless(id); }

}  // namespace galdrik
