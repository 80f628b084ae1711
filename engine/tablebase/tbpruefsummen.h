// The verdicts kept per table file in the user's data folder, so that a
// file is read once and not at every start: its digest, whether a check
// found it faulty, and the identity it had then.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/md5datei.h"
#include "tablebase/tbkennung.h"

namespace galdrik {

struct TbPruefsumme {
  MD5Digest digest{};
  bool fehlerhaft = false;
  // Found so in this process. A verdict read from the file is not taken on
  // trust where the list holds no digest: a wrong list, since removed,
  // would otherwise keep good files out at every start.
  bool dieseSitzung = false;
  TbKennung kennung;
};
using TbPruefsummen = std::map<std::string, TbPruefsumme>;  // by path

// The file's text: a first line naming it, one line per file "<digest>
// <i|f> <size> <seconds> <nanoseconds> <change seconds> <change
// nanoseconds> <device> <inode> <path>", and a last line "MD5 <digest of
// every byte before it>".
std::string TbPruefsummenText(const TbPruefsummen& summen);
// The entries of such a text; false, and nothing taken, for any other text
// (damaged, cut short, of another program or version).
bool TbPruefsummenLesen(std::string_view text, TbPruefsummen& summen);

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
// Writes the kept digests when they changed since read or written: false
// when the file could not be written.
bool TbPruefsummenSichern();
// The same soon, on a thread of its own: a probe that read a file for its
// first use does not wait for the disk. What is still to be written when
// the library goes away is written then.
void TbPruefsummenBald();
// Forgets what was read of the file, so that its next use reads it anew;
// what was still to be written is written first.
void TbPruefsummenVergessen();

}  // namespace galdrik
