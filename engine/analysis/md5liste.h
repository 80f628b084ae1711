// The MD5 reference list of the tablebase files: 16-byte digests, one per
// class-metric index, side and file slot, 16 x 0xFF where the list holds no
// digest; the collector that turns md5sum output into one metric's block of
// it, and the self-check of the list file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/md5datei.h"
#include "tablebase/tbpruefung.h"

namespace galdrik {

inline constexpr int32_t MD5BlockEintraege = TbMD5BlockEintraege;    // 15,876: one metric
inline constexpr int32_t MD5ListeEintraege = 7 * MD5BlockEintraege;  // 111,132

// The digest of a list with no digest in it (111,132 empty entries).
inline constexpr char MD5LeereListeDigest[] = "46d276df28a6ba10f8b24123d856c54b";

// The digest of the list file that comes with the program, as 32 lower-case
// hex digits. The build makes that list from the tables it generates and
// links its digest into the library (galdrik-md5liste --soll); programs
// linked without it (the tools that make the tables and the list) fall back
// to the empty list's digest.
const char* MD5ListeSollDigest();

// Entry of class-metric index, manager side (1 White to move, 0 Black to
// move) and slot: t = 0 for the White-to-move file.
constexpr int32_t MD5ListeEintragNr(int32_t index, int32_t seite, int32_t slot) {
  return TbMD5EintragNr(index, seite == 1 ? 0 : 1, slot);
}

// The whole list; entries beyond the end of a short file read as empty, and
// so does every entry of a damaged one (not whole blocks). False when the
// file cannot be opened.
bool MD5ListeLesen(const std::string& pfad, std::vector<MD5Digest>& liste);

// One entry, read the same way.
bool MD5ListeEintrag(const std::string& pfad, int32_t nr, MD5Digest& digest);

// 0 written; -1 text not readable; -2 list not creatable; -3 a digest word
// not of 32 hex digits; -4 a name not starting with "k", with more than four
// piece letters, over-long or missing; -5 a bad slot or side part; -6 no
// class of those pieces. The block is written only when every line passed.
int32_t MD5Kollektor(const std::string& textPfad, const std::string& listePfad);

// Whether the file has the list's form: one to seven whole blocks of
// digests. A list joined from the collector's blocks has it; a file cut
// short or grown, or of another kind, has not.
bool MD5ListeFormatGesund(const std::string& pfad);

// 1 the list file's digest is the expected one (the list the program comes
// with); 2 another list of the list's form (one of the user's own); 0 a
// file without the list's form; -1 the file cannot be read.
inline constexpr int32_t MD5ListeEigene = 2;
int32_t MD5ListeDoppelcheck(const std::string& pfad);

}  // namespace galdrik
