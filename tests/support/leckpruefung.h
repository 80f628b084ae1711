// Test helper: a process that ends on purpose holding memory the leak check
// would call lost (a child of fork(), whose parent's threads held it; a
// host that exits with the library still loaded) turns the check off for
// its exit. Read by the check's hook, which test_main.cpp defines under
// AddressSanitizer.
#pragma once

namespace galdrik::test {

inline bool ohneLeckpruefung = false;

}  // namespace galdrik::test
