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

// What the registration of one file slot came to: nothing there, a file
// registered (now or before), or a file refused with its reason (it is
// counted, logged and listed as faulty). A file refused for its digest is
// registered all the same, kept from giving values, so that the manager
// shows and checks it; a sound file in a later folder takes its place.
enum class TbAusgang { Fehlt, Registriert, Abgewiesen };
struct TbRegistrierung {
  TbAusgang ausgang = TbAusgang::Fehlt;
  std::string name;          // the file registered or refused
  std::string grund;         // why it was refused
  bool eingetragen = false;  // a file is recorded in the slot (refused or not)
};
// erneut: the slot's file is read and registered anew even where the one
// there gives values (a file put in its place and found intact since).
TbRegistrierung TbDateiRegistrieren(const std::string& directory, int32_t working, int32_t side,
                                    int32_t extent, bool erneut = false);

// 1 when a file is recorded in the slot, now or before; 0 when not. The forms
// tried in order, for the table kqkr, side 0 and the directory tb:
// tb/kqkr.nbw (uncompressed), then compressed: tb/kqkr.nbw.emd,
// tb/kqkr_nbw.emd, tb/kqkr_nbw_emd (these two not for split tables) and
// tb/kqkrnbw.emd (only for the three- to five-man tables of set 0). Split
// tables carry the extent ".0" .. ".9", ".a" .. ".h" before the side.
// The first form that names anything decides: a regular file (a link to
// one included) is checked and registered; anything else there (a pipe, a
// device, a folder), and a file that cannot be opened, is refused and the
// other forms are not tried.
int32_t TbRegisterFile(const std::string& directory, int32_t working, int32_t side, int32_t extent);

// 1 when at least one extent of the side is registered: tries every extent
// below the side's extent count, all of them even after a success.
int32_t TbRegisterSide(const std::string& directory, int32_t working, int32_t side);

// Compares a file's size in entries with the catalogue's count of that
// side and extent (an extent's full size, or the last extent's rest for
// split tables): true when they agree; a mismatch is reported and counted.
bool TbReportCorrupted(int32_t working, int32_t side, int32_t extent, uint64_t size,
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
std::vector<std::string> TbCorruptFileNames();

// Compressed files opened since the process started (never reset).
uint32_t TbCompressedFileCount();

// Whether a file of the table was refused since its metric was last
// registered (and no check found it intact since).
bool TbAbgewiesen(int32_t working);

// The name of the refused file of that table side and extent (sides as the
// registration counts them: 0 the White-to-move file), whether a sound
// file took its place or not; "" when none, or when a check found it
// intact since. For a table whose one file set serves both sides, either
// side asks after that set.
std::string TbDateiAbgewiesen(int32_t working, int32_t side, int32_t extent);

}  // namespace galdrik
