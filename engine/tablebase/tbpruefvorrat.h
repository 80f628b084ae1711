// The store of the verdicts kept on table files (tablebase/tbpruefsummen):
// the file read once, the verdicts looked up and kept in memory, and written
// whole again, on a thread of its own when a probe found them.
#pragma once

#include <cstdint>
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
// (tests and benchmarks set their own; "" the default again); "" when
// there is no data folder. What the
// writer thread was asked to write before is written to the file it was
// meant for first.
std::string TbPruefsummenPfad();
void TbPruefsummenPfadSetzen(const std::string& pfad);
// Writes the kept digests when they changed since read or written, on the
// calling thread: false, and a line in the engine log, when the file could
// not be written. Processes sharing the file write it one at a time (a
// lock on the folder that holds it, and on the file "<file>.lock" beside
// it), each merging what the others kept: of two verdicts on one path, the
// one on the file as it is now holds, this process's own where both are.
// Another process's lock is waited for at most TbPruefsummenSperreWarten.
// What a write of the file cut short by a dead process left beside it
// goes. For tests and tools: the library's callers use TbPruefsummenBald.
bool TbPruefsummenSichern();
inline constexpr int64_t TbPruefsummenSperreWarten = 10'000'000'000;
// The same soon, on a thread of its own, which alone waits for the disk
// and for another process's lock: no caller waits for either. What is
// still to be written when the library goes away is written then, once
// every job has ended, waiting for a lock held elsewhere at most
// TbPruefsummenEndeWarten (a live process holds it for milliseconds);
// given up, the log says so. In a child of fork() it is written at once,
// if the lock is free (else at the next ask or at the end), and the
// parent's thread, which the child does not have, is left alone at its
// exit. Without a data folder (and no file set) nothing is written, and
// the log says so once.
void TbPruefsummenBald();
inline constexpr int64_t TbPruefsummenEndeWarten = 2'000'000'000;
// Waits until the writer thread has written, or tried to write, what was
// asked of it before: for tests and tools that read the file.
void TbPruefsummenAbwarten();
// Forgets what was read of the file, so that its next use reads it anew;
// what was still to be written is written first.
void TbPruefsummenVergessen();

}  // namespace galdrik
