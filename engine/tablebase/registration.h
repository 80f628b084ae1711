// Registration of tablebase files: finds the file of one table side and
// extent in a directory under the name forms the files come in, checks its
// size (and the header of a compressed file) and records it in the working
// record, so that the probe can open it on demand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/md5datei.h"
#include "tablebase/tbdatei.h"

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
  // Recorded waiting for its check, which could not judge it now (its
  // identity fresh or moving under the read, no descriptor to be had).
  bool offen = false;
  bool ohneMittel = false;  // ... for want of descriptors or memory
};
// erneut: the slot's file is read and registered anew even where the one
// there gives values or waits for its check (a file put in its place and
// found intact since, or one whose identity changed). jetzt: a file the
// list has a digest for is read now, whatever is left of the budget of a
// registration (a probe waits for it). A file that cannot be opened for
// want of descriptors or memory, which is not the file's fault, is
// registered waiting for its check.
TbRegistrierung TbDateiRegistrieren(const std::string& directory, int32_t working, int32_t side,
                                    int32_t extent, bool erneut = false, bool jetzt = false);

// What the manager's check of a file of the slot (by name, open as fd)
// found, kept as a verdict; Offen for a file in motion (its identity fresh
// or moving while it was read), which is no verdict. A faulty registered file is refused (counted,
// named) and gives way to a sound one in a later folder; a file found
// intact gives values from now on (registered again where the one
// registered was refused or its block index would be another file's);
// a refused file found intact is no longer listed.
enum class TbBefund;
TbBefund TbBefundUebernehmen(int32_t working, int32_t seite, int32_t extent,
                             const std::string& name, int fd, const MD5Digest& soll);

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

// Compressed files opened since the process started (never reset).
uint32_t TbCompressedFileCount();

}  // namespace galdrik
