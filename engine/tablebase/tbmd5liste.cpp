// The MD5 reference list's format: whole blocks of digests, one per metric.
#include "tablebase/tbmd5liste.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/datadir.h"
#include "core/textfile.h"
#include "interface/config.h"

namespace galdrik {

namespace {

// 15,876 digests of 16 bytes each: one metric's block is 254,016 bytes.
constexpr uint64_t ListenBlockBytes = uint64_t{TbMD5BlockEintraege} * sizeof(MD5Digest);

// The list opened for reading: Gesund with its descriptor and size when it
// is whole blocks, else what it is (the descriptor then closed).
TbListe ListeOeffnen(const std::string& pfad, int& fd, uint64_t& groesse) {
  fd = -1;
  struct stat st;
  // Only a path that plainly names nothing counts as no list. Any other stat failure, such as a
  // denied search, goes on to the open, which then decides.
  if (::stat(pfad.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
    return TbListe::Keine;
  fd = LeseDeskriptorOeffnen(pfad.c_str(), &groesse);
  // Running out of descriptors or memory says nothing about the list, so it stays readable later.
  // Any other failure of the open makes the list damaged.
  if (fd < 0)
    return errno == EMFILE || errno == ENFILE || errno == ENOMEM ? TbListe::Unerreichbar
                                                                 : TbListe::Beschaedigt;
  if (TbMD5ListeGroesseGesund(groesse)) return TbListe::Gesund;
  ::close(fd);
  fd = -1;
  return TbListe::Beschaedigt;
}

}  // namespace

bool TbMD5ListeGroesseGesund(uint64_t bytes) {
  // 254,016 bytes is one block and sound. 0 bytes, 254,017 bytes, or more than TbSetCount whole
  // blocks is damaged.
  return bytes > 0 && bytes % ListenBlockBytes == 0 && bytes / ListenBlockBytes <= TbSetCount;
}

std::string TbMD5ListePfad() {
  if (Konfiguration().md5PfadAbgelehnt) return {};
  const std::string& pfad = Konfiguration().md5Pfad;
  return pfad.empty() ? DatenordnerDatei("egtbdtx7.md5") : pfad;
}

TbListe TbMD5ListeLesen(const std::string& pfad, std::vector<MD5Digest>& liste) {
  // Filled first, so every early return leaves all entries empty, and entries past a short list's
  // last block stay empty.
  liste.assign(TbMD5ListeEintraege, MD5KeinDigest);
  int fd = -1;
  uint64_t groesse = 0;
  TbListe zustand = ListeOeffnen(pfad, fd, groesse);
  if (zustand != TbListe::Gesund) return zustand;
  // Since groesse passed the block check, it is at most TbSetCount blocks, so the read fits the
  // vector. A short read empties every entry again.
  if (AllesLesen(fd, liste.data(), size_t(groesse), 0) != int64_t(groesse)) {
    liste.assign(TbMD5ListeEintraege, MD5KeinDigest);
    zustand = TbListe::Beschaedigt;
  }
  ::close(fd);
  return zustand;
}

TbListe TbMD5ListeEintragLesen(const std::string& pfad, int32_t nr, MD5Digest& digest) {
  digest = MD5KeinDigest;
  int fd = -1;
  uint64_t groesse = 0;
  TbListe zustand = ListeOeffnen(pfad, fd, groesse);
  if (zustand != TbListe::Gesund) return zustand;
  // An entry past a shorter list's end is not read: the digest stays empty while the state stays
  // Gesund.
  const uint64_t ab = uint64_t(nr) * sizeof(MD5Digest);
  if (nr >= 0 && nr < TbMD5ListeEintraege && ab < groesse &&
      AllesLesen(fd, digest.data(), sizeof digest, ab) != int64_t(sizeof digest)) {
    digest = MD5KeinDigest;
    zustand = TbListe::Beschaedigt;
  }
  ::close(fd);
  return zustand;
}

}  // namespace galdrik
