// The library's locks and what fork() does with each. A host may fork at
// any moment while its other threads are inside the library; the child has
// only the forking thread, which the library never is, so no lock that one
// of the others held at the fork is ever given back there. Every lock is
// therefore one of two kinds:
//
// Taken before the fork and given back on both sides: short holds over
// memory the child goes on using, never across a wait for the disk, another
// process or another thread. Each is a leaf (nothing else is taken while it
// is held) or taken with its peers in one handler in a fixed order, so a
// fork waits at most for a few instructions and never for a lock taken in
// the opposite order.
//   core/log               the log's path                 (leaf)
//   interface/enginestate  the output buffers' list       (leaf)
//   tablebase/tbpruefvorrat  the verdict store: the writer's pointer, then
//                          the verdicts, then the descriptors of a write's
//                          file locks, in that order in one handler
//
// Made afresh in the child: held across the disk, a join or another job's
// end, where taking them before the fork could hold it up for long or for
// good. What they guard is consistent whenever they are free, or is set
// right in the child by their own handler.
//   core/log               one log line at a time (the file append)
//   core/gegenfeld         the corresponding-square cache
//   interface/belegung     the register of running jobs (recursive)
//   interface/jobs         the list of the layers' stop routines (joins)
//   interface/exports_startup  the FEN log (read and append)
//   tablebase/cache        the block cache (a miss loads under it)
//   tablebase/tbdatei      the table files' descriptors and names
//   tablebase/tbpruefung   the list of files waiting for their check
//   tablebase/tbpruefvorrat  one verdict write at a time (another
//                          process's lock is waited for under it)
//   analysis/tbanajob, vernetzung  a job's start against its end (joins)
//   analysis/tbanametrik, tbanasetup, spezdb, rfepzustand, rfepgewichte,
//   markowexports          the program's calls against a job's, some
//                          across the disk: FrischImKind below
//
// Neither: locks that live on a job's stack for one run (the analysis
// loop's progress and error locks) and the verdict writer's own lock and
// signals, which the child never touches (it has no writer thread).
//
// The tablebase index tables and material trie are built once behind
// once-flags (tablebase/trie, tbindex/ordinals): a fork waits for a build
// under way, about a millisecond, so a child never finds one half done.
#pragma once

#include <mutex>

namespace galdrik {

// A lock made afresh in every child of fork(). Only for locks that live as
// long as the library's state they guard (at most a few dozen of them).
class FrischImKind : public std::mutex {
 public:
  FrischImKind();
  ~FrischImKind();
  FrischImKind(const FrischImKind&) = delete;
  FrischImKind& operator=(const FrischImKind&) = delete;
};

// The same for a lock of static storage that is never destroyed (a
// constinit std::mutex): registered once, at load.
bool FrischImKindAnmelden(std::mutex& sperre);

}  // namespace galdrik
