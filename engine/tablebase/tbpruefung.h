// The integrity check of table files: what a file's content is held
// against (the MD5 reference list, tablebase/tbmd5liste), how it is read
// (a compressed file by its own digest or its entries'), what is kept of a
// verdict (tablebase/tbpruefsummen) and how much a registration reads. The
// record of each file slot, which every probe and count reads, is
// tablebase/tbdatei.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/md5datei.h"
#include "tablebase/tbdatei.h"
#include "tablebase/tbkennung.h"
#include "tablebase/tbmd5liste.h"
#include "tablebase/tbpruefsummen.h"

namespace galdrik {

struct TbDecodeInfo;

// What a check of a file against the list found.
enum class TbBefund {
  Ohne,        // the list holds no digest for it: nothing to check
  Intakt,      // its digest (or for a compressed file its entries') is the list's
  Fehlerhaft,  // it differs
  Unlesbar,    // a read failed: not judged
  Offen,       // not judged yet: judged before its first value is read
};

// The digest of an open file as the list means it: 0 when the file's own
// digest is `soll`, or, for a compressed file, the digest of its decoded
// entries; gefunden holds the digest that decides (the entries' for a
// compressed file whose own differs). -1 on any read error; MD5Aufgegeben,
// with no digest, where the read gave up (TbLesenAufgeben: the deadline or
// the stop of the probe whose check reads it).
int32_t TbInhaltPruefen(int fd, const TbDecodeInfo* info, const MD5Digest& soll,
                        MD5Digest& gefunden);

// A registration of a set begins: the list is read (its state named when it
// is damaged, see TbPruefungListe) and the set's slots are free again, the
// folders it registers from kept (TbDateienBeginnen). Every set < 0
// forgets the list and frees every slot.
void TbPruefungBeginnen(int32_t set, std::vector<std::string> ordner = {});
// ... and ends: the kept digests are written when they changed, by the
// store's writer thread (nobody waits for the disk or its lock here).
void TbPruefungBeenden();
// The state of the list the registration of the set read.
TbListe TbPruefungListe();
// Whether the list can be told now: false while it could not be read for
// want of descriptors or memory (read again at each call until it can),
// and no file is judged meanwhile.
bool TbPruefungListeBereit();

// The check of a file found at registration, open as fd (kennung from it):
// name side (0 .nbw, 1 .nbb), extent, its block index when compressed.
// Ohne when there is nothing to check (the list holds no digest and no
// check of this process found the file faulty); else what the digest, kept
// or taken now from fd, says. A registration reads at most
// TbPruefungLesegrenze() bytes of files it has no kept verdict for; a file
// beyond is Offen (soll its digest in the list), unless `jetzt`: then it
// is read whatever is left (but for the registration's own wait, which
// reads within the budget). A file whose identity moved while it was read
// was being written, and a read a probe's deadline or stop cut short
// judged nothing: not judged (Offen), nothing kept. Reports nothing.
// gefunden, where given, holds the digest that judged the file (none
// where none did).
TbBefund TbPruefungRegistrierung(int32_t working, int32_t side, int32_t extent,
                                 const std::string& name, int fd, TbKennung& kennung,
                                 const TbDecodeInfo* info, MD5Digest& soll, bool jetzt = false,
                                 MD5Digest* gefunden = nullptr);
// 256 MB a start unless set (tests and benchmarks), for every set it
// registers together: a start then stays below a second or two on any
// disk, and what a list names beyond is read at its first use, table by
// table.
uint64_t TbPruefungLesegrenze();
// Sets the limit, and the budget full again.
void TbPruefungLesegrenzeSetzen(uint64_t bytes);

// While set, a registration reads no file: every file it would read is
// registered unread (Offen) and noted. TbPruefungNachlesen then reads the
// noted files in their order, each that fits in what is left of the
// budget, without the engine's lock (the caller holds the tables), waits
// for the files left waiting (TbPruefungRuheAbwarten), and has the kept
// digests written.
void TbPruefungAufschieben(bool aufschieben);
void TbPruefungNachlesen();

// A registration left the file of a slot waiting (found faulty before its
// identity rested as a refusal asks, or changed too lately to be read):
// noted, so that the registration waits once for all of them together and
// a start with damaged files names them, without sleeping for each file.
void TbPruefungRuheNotieren(int32_t working, int32_t seite, int32_t extent);
// That one wait: until every noted file that is due within a short while
// is due, then each checked once, reading within what is left of the
// start's budget. What is due later, and a file the budget does not reach,
// waits for its first probe. Never under the engine's lock.
void TbPruefungRuheAbwarten();

// The list's digest of a slot (name side t) as the registration read it;
// none where it holds none.
MD5Digest TbPruefungSoll(int32_t working, int32_t t, int32_t extent);

}  // namespace galdrik
