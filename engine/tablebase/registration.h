// Registration of tablebase files: finds the file of one table side and
// extent in a directory under the name forms the files come in, checks its
// size (and the header of a compressed file) and records it in the working
// record, so that the probe can open it on demand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace galdrik {

// File names are built in a buffer of this size: directory, "/", the name
// and its suffixes stay below it.
inline constexpr size_t TbNameBufferSize = 1024;

// 1 when the extent is registered, now or before; 0 when not. The forms
// tried in order, for the table kqkr, side 0 and the directory tb:
// tb/kqkr.nbw (uncompressed), then compressed: tb/kqkr.nbw.emd,
// tb/kqkr_nbw.emd, tb/kqkr_nbw_emd (these two not for split tables) and
// tb/kqkrnbw.emd (only for the three- to five-man tables of set 0). Split
// tables carry the extent ".0" .. ".9", ".a" .. ".h" before the side.
// The first form that names anything decides: a regular file (a link to
// one included) is checked and registered; anything else there (a pipe, a
// device, a folder) is reported, counted as a faulty file and never opened.
int32_t TbRegisterFile(const std::string& directory, int32_t working, int32_t side, int32_t extent);

// 1 when at least one extent of the side is registered: tries every extent
// below the side's extent count, all of them even after a success.
int32_t TbRegisterSide(const std::string& directory, int32_t working, int32_t side);

// Compares a file's size in entries with the catalogue's count of that
// side (an extent's full size or the last extent's rest for split tables);
// a mismatch is reported and counted, registration goes on.
void TbReportCorrupted(int32_t working, int32_t side, int32_t extent, uint64_t size,
                       const char* fileName);

// Counts a corrupt table file and appends "EGTB-Datei fehlerhaft: <name>"
// to the engine log.
void TBDateiFehler(const char* fileName);

// Table files found corrupt since the count was last reset (DLL_TBError
// reads it, every DLL_TBInit resets it).
uint32_t TbCorruptFileCount();
void TbCorruptFileCountReset();
// The names of the first TbCorruptNamesKept of them, in the order found.
inline constexpr size_t TbCorruptNamesKept = 5;
const std::vector<std::string>& TbCorruptFileNames();

// Compressed files opened since the process started (never reset).
uint32_t TbCompressedFileCount();

// Tables whose file was found but left out as faulty (wrong size, a header
// or block index that cannot be read) since their metric was last
// registered: noted by the registration, cleared for a metric as its
// registration starts (set -1: every metric).
void TbAbgewiesenMerken(int32_t working);
bool TbAbgewiesen(int32_t working);
void TbAbgewieseneLoeschen(int32_t set);

// The name of the file of that table side and extent (sides as the
// registration counts them: 0 the White-to-move file) which its
// registration counted among the faulty files, left out or not, since its
// metric was last registered; "" when none, or when a sound file of it
// was registered after. For a table whose one file set serves both sides,
// either side asks after that set.
std::string TbDateiAbgewiesen(int32_t working, int32_t side, int32_t extent);

}  // namespace galdrik
