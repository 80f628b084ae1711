// The integrity of the registered table files and the one record of which
// file is refused and why. A file whose digest the MD5 reference list holds
// is checked against it before any of its values is used; a file found to
// differ (at registration or by the tablebase manager's check) stays
// registered, so the manager shows and checks it, but gives no value until
// a check finds it intact or the file changes. The file the block cache
// opens is the file that was checked: its identity (device, inode, size,
// modification and change time) is compared at every open. The digests are
// kept per file in the user's data folder, so a file is read once and not
// at every start.
#pragma once

#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/md5datei.h"
#include "tablebase/descriptor.h"

namespace galdrik {

struct TbDecodeInfo;

// ---- the list

// 16-byte digests by ((class-metric index) * 2 + t) * 18 + slot, t = 0 for
// the White-to-move file; 16 x 0xFF where it holds none. A list has one to
// seven whole blocks of one metric each.
inline constexpr int32_t TbMD5BlockEintraege = TbTableCount * 2 * TbMaxExtents;  // 15,876
inline constexpr int32_t TbMD5ListeEintraege = TbSetCount * TbMD5BlockEintraege;
constexpr int32_t TbMD5EintragNr(int32_t working, int32_t t, int32_t slot) {
  return (working * 2 + t) * TbMaxExtents + slot;
}
bool TbMD5ListeGroesseGesund(uint64_t bytes);

// The list's path as DLL_MD5Pfad set it, else egtbdtx7.md5 in the per-user
// data folder.
std::string TbMD5ListePfad();

// What a list file is: none there, whole blocks, or damaged (not whole
// blocks, not a regular file, a read error). A damaged list vouches for no
// file: every entry reads as empty.
enum class TbListe { Keine, Gesund, Beschaedigt };
// The whole list, TbMD5ListeEintraege entries; those beyond a short list's
// last block read as empty.
TbListe TbMD5ListeLesen(const std::string& pfad, std::vector<MD5Digest>& liste);
// One entry of it (TbMD5EintragNr), read alone: empty where the list holds
// none, or is not whole.
TbListe TbMD5ListeEintragLesen(const std::string& pfad, int32_t nr, MD5Digest& digest);

// ---- the file a check was made of

// What tells that a file is still the one whose digest was taken. The change
// time is set by the system at every write and no user can set it back.
struct TbKennung {
  uint64_t geraet = 0, knoten = 0, groesse = 0;
  int64_t sekunden = 0, nanosekunden = 0;                    // modification time
  int64_t aenderungSekunden = 0, aenderungNanosekunden = 0;  // change time
  // Changed within the file system clock's current tick: a write in the
  // same tick would leave every time as it is, so what is found of it is
  // used, but not kept. Not part of the identity.
  bool frisch = false;
  bool operator==(const TbKennung& k) const {
    return geraet == k.geraet && knoten == k.knoten && groesse == k.groesse &&
           sekunden == k.sekunden && nanosekunden == k.nanosekunden &&
           aenderungSekunden == k.aenderungSekunden &&
           aenderungNanosekunden == k.aenderungNanosekunden;
  }
};
TbKennung TbKennungVon(const struct stat& st);
// The identity of an open file (fstat), its freshness judged by the clock
// the file system stamps its times with, read before: false when fstat
// fails.
bool TbKennungNehmen(int fd, TbKennung& kennung, struct stat* st = nullptr);

// What a check of a file against the list found.
enum class TbBefund {
  Ohne,        // the list holds no digest for it: nothing to check
  Intakt,      // its digest (or for a compressed file its entries') is the list's
  Fehlerhaft,  // it differs
  Unlesbar,    // a read failed: not judged
  Offen,       // not read yet: judged before its first value is read
};

// The digest of an open file as the list means it: 0 when the file's own
// digest is `soll`, or, for a compressed file, the digest of its decoded
// entries; gefunden holds the digest that decides (the entries' for a
// compressed file whose own differs). -1 on any read error.
int32_t TbInhaltPruefen(int fd, const TbDecodeInfo* info, const MD5Digest& soll,
                        MD5Digest& gefunden);

// ---- registration

// A registration of a set begins: the list is read (its state named when it
// is damaged, see TbPruefungListe) and the set's files are free again. Every
// set < 0 forgets the list and frees every file.
void TbPruefungBeginnen(int32_t set);
// ... and ends: the kept digests are written when they changed.
void TbPruefungBeenden();
// The state of the list the registration of the set read.
TbListe TbPruefungListe();

// The check of a file found at registration, open as fd (kennung from it):
// name side (0 .nbw, 1 .nbb), extent, its block index when compressed.
// Ohne when there is nothing to check (the list holds no digest and no
// check of this process found the file faulty); else what the digest, kept
// or taken now from fd, says. A registration reads at most
// TbPruefungLesegrenze() bytes of files it has no kept verdict for; a file
// beyond is Offen (soll its digest in the list). Reports nothing.
TbBefund TbPruefungRegistrierung(int32_t working, int32_t side, int32_t extent,
                                 const std::string& name, int fd, const TbKennung& kennung,
                                 const TbDecodeInfo* info, MD5Digest& soll);
// 256 MB unless set (tests and benchmarks); a set's registration then
// stays below a second on any disk, and what a list names beyond is read
// at its first use, table by table.
uint64_t TbPruefungLesegrenze();
void TbPruefungLesegrenzeSetzen(uint64_t bytes);

// The file of a record side and extent is registered as checked (compressed
// when it has a block index); gesperrt when it may give no value, offen
// when its digest is to be compared with soll before its first value.
void TbPruefungAngemeldet(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                          const TbKennung& kennung, bool komprimiert, bool gesperrt,
                          bool offen = false, const MD5Digest& soll = MD5KeinDigest);

// A probe met a file kept from giving values: when that is only because it
// was not read yet, it is read now (once, its verdict kept) from a
// descriptor whose identity is the registered one. True when it may give
// values now; a file found faulty is refused (named, counted).
bool TbPruefungNachholen(int32_t working, int32_t seite, int32_t extent);
// Whether the registered file of a slot waits for that first use.
bool TbPruefungOffen(int32_t working, int32_t seite, int32_t extent);

// A file of a record side and extent is refused for the reason given: it is
// counted and logged as faulty (TBDateiFehler), and listed for that slot
// until a check finds it intact or the set is registered again; the first
// refused file of a slot is the one listed. gezaehlt: a report counted it
// already.
void TbPruefungAbweisen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                        const std::string& grund, bool gezaehlt = false);

// The name of the refused file of a slot that no check found intact since;
// "" when none. For a table whose one file set serves both sides, either
// side asks after that set (the record side).
std::string TbPruefungAbgewiesen(int32_t working, int32_t seite, int32_t extent);
// Whether any file of the working record is refused.
bool TbPruefungAbgewiesen(int32_t working);
// Refused files of a set (-1: of every set).
int32_t TbPruefungAbgewieseneAnzahl(int32_t set);

// ---- the block cache

// The block cache opened the registered file of a record side and extent as
// fd: true when it is the file checked. A different file is refused (named,
// counted, kept from giving values) and never read.
bool TbPruefungGeoeffnet(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                         int fd);

// ---- the manager's check

// The manager's check of a file, open as fd: what it found, kept as a
// verdict. The registered file of that slot gives none from now on when it
// is found faulty, and values again when found intact: the file checked
// becomes the one the cache reads (an uncompressed file put in the
// registered one's place included; a compressed one's block index would be
// another's, so it waits for the next registration). A refused file found
// intact is no longer listed as refused.
TbBefund TbPruefungUrteil(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                          int fd, const MD5Digest& soll);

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
