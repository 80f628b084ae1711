// One record per table file slot (working record, record side, extent):
// the file registered there, its identity as checked, its verdict, and the
// first file refused there. Registration, a probe's first use, the block
// cache's opens and reads, the manager's check and a new registration
// change it only through the functions here; every probe reads one state
// of it, and every count and name of refused files is read from it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/md5datei.h"
#include "tablebase/descriptor.h"
#include "tablebase/tbkennung.h"

namespace galdrik {

// The verdict on the file registered in a slot.
enum class TbUrteil : uint8_t {
  Keine,       // no file registered
  Ungeprueft,  // compared with the list (again) before its next value
  Gut,         // gives values: the list vouches for it or has no digest of it
  Abgewiesen,  // refused for the reason kept: gives no value
};

// ---- registration

// A registration of a set begins: its slots are free again, and the
// folders it registers from are kept in order, so that a file refused
// later gives way to a sound one in a later folder as at registration.
// Every set < 0 frees every slot.
void TbDateienBeginnen(int32_t set, std::vector<std::string> ordner = {});

// The file of a slot, found in `ordner`, is registered with its verdict
// (Gut, Ungeprueft or Abgewiesen); soll is the list's digest of it, none
// where the list holds none. The slot is kept from giving values before the
// file is named there, and freed only once it may give values.
void TbDateiAnmelden(int32_t working, int32_t seite, int32_t extent, const std::string& ordner,
                     const std::string& name, const TbKennung& kennung, bool komprimiert,
                     TbUrteil urteil, const MD5Digest& soll);

// A file of the slot is refused for the reason given: counted and logged as
// faulty (TBDateiFehler) unless `gezaehlt` (a report counted it already),
// and listed for the slot until a check finds it intact or the set is
// registered again; the first refused file of a slot is the one listed.
// When it is the registered file, the slot gives no value from now on.
void TbDateiAbweisen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                     const std::string& grund, bool gezaehlt = false);

// ---- the probe

// Slots kept from giving values by record side: set while any extent of the
// side is registered but gives no value. What every probe reads first.
extern std::array<std::atomic<uint8_t>, TbWorkingCount * 2> tbSeiteGesperrt;
inline bool TbSeiteGesperrt(int32_t working, int32_t seite) {
  return tbSeiteGesperrt[size_t(working * 2 + seite)].load(std::memory_order_acquire) != 0;
}
bool TbExtentGesperrt(int32_t working, int32_t seite, int32_t extent);

// A probe met a slot kept from giving values: a file waiting for its check
// is read now (once, its verdict kept), from a descriptor whose identity is
// the registered one's; a refused file gives way to a sound one in a later
// folder of its registration. True when the slot gives values now.
bool TbDateiBereit(int32_t working, int32_t seite, int32_t extent);
// Whether the registered file of a slot waits for its check.
bool TbPruefungOffen(int32_t working, int32_t seite, int32_t extent);

// ---- the block cache

// What the identity of the registered file, found at an open or a block
// read, says: the file checked; only its change time moved (the slot now
// waits for its content to be read again, or, without a digest in the
// list, took the new identity: Gleich); or another file (refused, named,
// counted). Called under the cache's lock.
enum class TbDateiStand { Gleich, Pruefen, Anders };
TbDateiStand TbDateiKennungVergleichen(int32_t working, int32_t seite, int32_t extent,
                                       const TbKennung& jetzt);

// ---- the manager's check

// What the manager's check of a file of the slot (by name, open as fd)
// found, kept as a verdict. A faulty registered file is refused (counted,
// named) and gives way to a sound one in a later folder; a file found
// intact gives values from now on (registered again where the one
// registered was refused or its block index would be another file's);
// a refused file found intact is no longer listed.
enum class TbBefund;
TbBefund TbPruefungUrteil(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                          int fd, const MD5Digest& soll);

// ---- what is read of it

// The name of the refused file of a slot that no check found intact since;
// "" when none. For a table whose one file set serves both sides, the
// record side 0 holds it.
std::string TbPruefungAbgewiesen(int32_t working, int32_t seite, int32_t extent);
// Whether any file of the working record is refused.
bool TbPruefungAbgewiesen(int32_t working);
// Slots with a refused file in a set (-1: in every set).
int32_t TbPruefungAbgewieseneAnzahl(int32_t set);
// The verdict on the file registered in a slot.
TbUrteil TbDateiUrteil(int32_t working, int32_t seite, int32_t extent);

}  // namespace galdrik
