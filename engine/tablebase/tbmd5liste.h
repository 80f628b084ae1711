// The MD5 reference list of the table files: 16-byte digests in blocks of
// one metric set each, read whole or one entry at a time. What a list that
// is not whole blocks vouches for: nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/md5datei.h"
#include "tablebase/descriptor.h"

namespace galdrik {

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
// file: every entry reads as empty. Unerreichbar: it could not be opened
// for want of descriptors or memory, which says nothing of the list: it is
// read again once they are free.
enum class TbListe { Keine, Gesund, Beschaedigt, Unerreichbar };
// The whole list, TbMD5ListeEintraege entries; those beyond a short list's
// last block read as empty.
TbListe TbMD5ListeLesen(const std::string& pfad, std::vector<MD5Digest>& liste);
// One entry of it (TbMD5EintragNr), read alone: empty where the list holds
// none, or is not whole.
TbListe TbMD5ListeEintragLesen(const std::string& pfad, int32_t nr, MD5Digest& digest);

}  // namespace galdrik
