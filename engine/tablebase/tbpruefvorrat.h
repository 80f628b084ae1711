// The store of the verdicts kept on table files (tablebase/tbpruefsummen):
// the file read once, the verdicts looked up and kept in memory, and written
// whole again, on a thread of its own when a probe found them.
#pragma once

#include <string>

#include "core/md5datei.h"
#include "tablebase/tbkennung.h"

namespace galdrik {

struct TbPruefsumme;

// What is kept of the file at that path while it has that identity; the
// file is read at the first ask.
bool TbPruefsummeNachsehen(const std::string& pfad, const TbKennung& kennung, TbPruefsumme& summe);
// Keeps what a check of the file found, unless the file is too fresh for a
// verdict to hold (TbKennung::frisch).
void TbPruefsummeBehalten(const std::string& pfad, const TbKennung& kennung,
                          const MD5Digest& digest, bool fehlerhaft);

// The file: EGTBPruefsummen.txt in the per-user data folder unless set
// (tests and benchmarks set their own; "" the default again).
std::string TbPruefsummenPfad();
void TbPruefsummenPfadSetzen(const std::string& pfad);
// Writes the kept digests when they changed since read or written: false,
// and a line in the engine log, when the file could not be written.
// Processes sharing the file write it one at a time (a lock on the file
// "<file>.lock" beside it), each merging what the others kept: of two
// verdicts on one path, the one on the file as it is now holds, this
// process's own where both are. What a write of the file cut short by a
// dead process left beside it goes.
bool TbPruefsummenSichern();
// The same soon, on a thread of its own: a probe that read a file for its
// first use does not wait for the disk. What is still to be written when
// the library goes away is written then. In a child of fork() it is
// written at once, and the parent's thread, which the child does not have,
// is left alone at its exit.
void TbPruefsummenBald();
// Forgets what was read of the file, so that its next use reads it anew;
// what was still to be written is written first.
void TbPruefsummenVergessen();

}  // namespace galdrik
