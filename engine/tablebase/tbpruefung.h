// The integrity of the registered table files: a file whose digest the MD5
// reference list holds is checked against it before any of its values is
// used; a file found to differ (at registration or by the tablebase
// manager's check) stays registered, so the manager shows and checks it,
// but gives no value until a check finds it intact or the file changes.
// The digests are kept per file in the user's data folder, so a file is
// read once and not at every start.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/md5datei.h"
#include "tablebase/descriptor.h"

namespace galdrik {

// The list: 16-byte digests by ((class-metric index) * 2 + t) * 18 + slot,
// t = 0 for the White-to-move file; 16 x 0xFF where it holds none. A list
// has one to seven whole blocks of one metric each.
inline constexpr int32_t TbMD5BlockEintraege = TbTableCount * 2 * TbMaxExtents;  // 15,876
bool TbMD5ListeGroesseGesund(uint64_t bytes);

// The list's path as DLL_MD5Pfad set it, else egtbdtx7.md5 in the per-user
// data folder.
std::string TbMD5ListePfad();

// A registration of a set begins: the set's block of the list is read (a
// list without the list's form holds no digest) and the set's files are
// free again. Every set < 0 forgets the list and frees every file.
void TbPruefungBeginnen(int32_t set);
// ... and ends: the kept digests are written when they changed.
void TbPruefungBeenden();

// A file just registered, still open as fd: name side (0 .nbw, 1 .nbb),
// record side (0 for a symmetric table), extent. True when it may give
// values: the list holds no digest for it and no check of this process
// found it faulty, or its digest is the list's. Otherwise the file is reported, counted and
// logged as faulty (TBDateiFehler) and kept from giving values.
bool TbPruefungRegistrierung(int32_t working, int32_t side, int32_t seite, int32_t extent,
                             const std::string& name, int fd);

// The manager's check found the file of a record side and extent intact
// (its digest the list's) or faulty: it gives values again, or none from
// now on, and the digest is kept as found.
void TbPruefungUrteil(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                      const MD5Digest& digest, bool intakt);

// Files kept from giving values, by record side and extent; the side's
// mark, set while any of its extents is kept, is what every probe reads.
extern std::array<std::atomic<uint8_t>, TbWorkingCount * 2> tbSeiteGesperrt;
inline bool TbSeiteGesperrt(int32_t working, int32_t seite) {
  return tbSeiteGesperrt[size_t(working * 2 + seite)].load(std::memory_order_relaxed) != 0;
}
bool TbExtentGesperrt(int32_t working, int32_t seite, int32_t extent);

// ---- the kept digests

// What is kept of a file: its digest, whether a check found it faulty, and
// what tells that it is still the file that was read.
struct TbPruefsumme {
  MD5Digest digest{};
  bool fehlerhaft = false;
  // Found so in this process. A verdict read from the file is not taken on
  // trust where the list holds no digest: a wrong list, since removed,
  // would otherwise keep good files out at every start.
  bool dieseSitzung = false;
  uint64_t groesse = 0;
  int64_t sekunden = 0, nanosekunden = 0;  // modification time
  uint64_t geraet = 0, knoten = 0;
};
using TbPruefsummen = std::map<std::string, TbPruefsumme>;  // by path

// The file's text: a first line naming it, one line per file
// "<digest> <i|f> <size> <seconds> <nanoseconds> <device> <inode> <path>",
// and a last line "MD5 <digest of every byte before it>".
std::string TbPruefsummenText(const TbPruefsummen& summen);
// The entries of such a text; false, and nothing taken, for any other text
// (damaged, cut short, of another program or version).
bool TbPruefsummenLesen(std::string_view text, TbPruefsummen& summen);

// The file: EGTBPruefsummen.txt in the per-user data folder unless set
// (tests and benchmarks set their own; "" the default again).
std::string TbPruefsummenPfad();
void TbPruefsummenPfadSetzen(const std::string& pfad);
// Writes the kept digests when they changed since read or written: false
// when the file could not be written.
bool TbPruefsummenSichern();
// Forgets what was read of the file, so that its next use reads it anew.
void TbPruefsummenVergessen();

}  // namespace galdrik
