// The MD5 check of registered table files, the one record of refused files
// and of the files registered as checked, and the digests kept in the
// user's data folder.
#include "tablebase/tbpruefung.h"

#include <md5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/datadir.h"
#include "core/dateischreiber.h"
#include "core/textfile.h"
#include "interface/config.h"
#include "tablebase/cache.h"
#include "tablebase/corereport.h"
#include "tablebase/datacomp.h"
#include "tablebase/registration.h"

namespace galdrik {

std::array<std::atomic<uint8_t>, TbWorkingCount * 2> tbSeiteGesperrt{};

namespace {

constexpr uint64_t ListenBlockBytes = uint64_t{TbMD5BlockEintraege} * sizeof(MD5Digest);

constexpr std::string_view Kopfzeile = "Galdrik EGTB-Pruefsummen 2\n";
constexpr std::string_view Fussanfang = "MD5 ";
constexpr size_t FussLaenge = 4 + 32 + 1;
// Far more than every table file of every metric; a larger file is no file
// of ours.
constexpr size_t TextHoechstens = size_t(64) << 20;
constexpr size_t EintraegeHoechstens = size_t(1) << 20;

// What is known of one file slot (record side and extent) of a registered
// set.
struct Platz {
  TbKennung kennung;        // of the file registered, as checked
  bool angemeldet = false;  // a file is registered there
  bool komprimiert = false;
  bool offen = false;      // its digest not compared yet
  MD5Digest soll{};        // the list's digest of it while offen
  std::string name;        // the file registered
  std::string abgewiesen;  // the first refused file, "" none
  std::string grund;
};

struct Zustand {
  std::array<std::atomic<uint8_t>, TbWorkingCount * 2 * TbMaxExtents> gesperrt{};
  // Held while a side's mark is made from its extents' bits: two changes
  // of one side never leave the mark of the one made first.
  std::mutex bits;
  // The list as the registration of a set read it. Registration's own.
  std::vector<MD5Digest> liste;
  TbListe listenZustand = TbListe::Keine;
  uint64_t registrierungGelesen = 0;  // bytes the registration read so far
  std::atomic<uint64_t> lesegrenze{uint64_t(256) << 20};
  // One file read at a first use at a time.
  std::mutex nachholen;

  // The rest is shared by registration, the block cache's opens and the
  // manager's worker.
  std::mutex sperre;
  std::unordered_map<uint32_t, Platz> plaetze;
  TbPruefsummen summen;
  bool gelesen = false;
  bool geaendert = false;
  std::string pfad;
};

Zustand& Z() {
  static Zustand z;
  return z;
}

uint32_t Stelle(int32_t working, int32_t seite, int32_t extent) {
  return (uint32_t(working) * 2 + uint32_t(seite)) * TbMaxExtents + uint32_t(extent);
}

bool InBereich(int32_t working, int32_t seite, int32_t extent) {
  return working >= 0 && working < TbWorkingCount && seite >= 0 && seite <= 1 && extent >= 0 &&
         extent < TbMaxExtents;
}

void Sperren(int32_t working, int32_t seite, int32_t extent, bool an) {
  Zustand& z = Z();
  const std::lock_guard lock(z.bits);
  z.gesperrt[Stelle(working, seite, extent)].store(an ? 1 : 0, std::memory_order_relaxed);
  uint8_t irgendeins = 0;
  for (int32_t e = 0; e < TbMaxExtents; ++e)
    irgendeins |= z.gesperrt[Stelle(working, seite, e)].load(std::memory_order_relaxed);
  tbSeiteGesperrt[size_t(working) * 2 + size_t(seite)].store(irgendeins, std::memory_order_relaxed);
}

// The set's slots free again: nothing refused, registered or kept from
// giving values.
void Freigeben(int32_t set) {
  Zustand& z = Z();
  const int32_t von = set < 0 ? 0 : set * TbTableCount;
  const int32_t bis = set < 0 ? TbWorkingCount : von + TbTableCount;
  std::unique_lock bits(z.bits);
  for (int32_t w = von; w < bis; ++w)
    for (int32_t s = 0; s < 2; ++s) {
      for (int32_t e = 0; e < TbMaxExtents; ++e)
        z.gesperrt[Stelle(w, s, e)].store(0, std::memory_order_relaxed);
      tbSeiteGesperrt[size_t(w) * 2 + size_t(s)].store(0, std::memory_order_relaxed);
    }
  bits.unlock();
  const std::lock_guard lock(z.sperre);
  if (set < 0) {
    z.plaetze.clear();
    return;
  }
  std::erase_if(z.plaetze, [von, bis](const auto& p) {
    const int32_t w = int32_t(p.first / (2 * TbMaxExtents));
    return w >= von && w < bis;
  });
}

std::string TextDigest(std::string_view text) {
  MD5_CTX kontext;
  MD5Init(&kontext);
  MD5Update(&kontext, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  MD5Digest d;
  MD5Final(d.data(), &kontext);
  return MD5Text(d);
}

// Numbers as the file writes them: no sign but a minus, no leading zero.
template <typename Zahl>
bool ZahlAusText(std::string_view wort, Zahl& zahl) {
  const std::string_view ziffern = wort.substr(!wort.empty() && wort[0] == '-');
  if (ziffern.empty() || (ziffern[0] == '0' && wort.size() > 1)) return false;
  const auto [ende, fehler] = std::from_chars(wort.data(), wort.data() + wort.size(), zahl);
  return fehler == std::errc() && ende == wort.data() + wort.size();
}

std::string Pfad() {
  Zustand& z = Z();
  return z.pfad.empty() ? DatenordnerDatei("EGTBPruefsummen.txt") : z.pfad;
}

// Under the lock: the file read once; a file that is no whole file of ours
// is ignored.
void Laden() {
  Zustand& z = Z();
  if (z.gelesen) return;
  z.gelesen = true;
  z.summen.clear();
  uint64_t groesse = 0;
  const int fd = LeseDeskriptorOeffnen(Pfad().c_str(), &groesse);
  if (fd < 0) return;
  if (groesse <= TextHoechstens) {
    std::string text(size_t(groesse), '\0');
    size_t gelesen = 0;
    while (gelesen < text.size()) {
      const ssize_t n = ::pread(fd, text.data() + gelesen, text.size() - gelesen, off_t(gelesen));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      gelesen += size_t(n);
    }
    if (gelesen == text.size()) TbPruefsummenLesen(text, z.summen);
  }
  ::close(fd);
}

// Under the lock: keeps what a check found of a file.
void Behalten(const std::string& name, const TbKennung& kennung, const MD5Digest& digest,
              bool fehlerhaft) {
  Zustand& z = Z();
  if (kennung.frisch) return;
  TbPruefsumme s;
  s.kennung = kennung;
  s.digest = digest;
  s.fehlerhaft = fehlerhaft;
  s.dieseSitzung = true;
  const auto it = z.summen.find(name);
  const bool gleich = it != z.summen.end() && it->second.kennung == kennung &&
                      it->second.digest == digest && it->second.fehlerhaft == fehlerhaft;
  if (!gleich) z.geaendert = true;
  z.summen[name] = s;
}

// The list's digest of a slot (name side t), or null when it holds none.
const MD5Digest* Soll(int32_t working, int32_t t, int32_t extent) {
  const Zustand& z = Z();
  if (z.liste.empty()) return nullptr;
  const MD5Digest& d = z.liste[size_t(TbMD5EintragNr(working, t, extent))];
  return d == MD5KeinDigest ? nullptr : &d;
}

}  // namespace

bool TbMD5ListeGroesseGesund(uint64_t bytes) {
  return bytes > 0 && bytes % ListenBlockBytes == 0 && bytes / ListenBlockBytes <= TbSetCount;
}

std::string TbMD5ListePfad() {
  if (Konfiguration().md5PfadAbgelehnt) return {};
  const std::string& pfad = Konfiguration().md5Pfad;
  return pfad.empty() ? DatenordnerDatei("egtbdtx7.md5") : pfad;
}

namespace {

// The list opened for reading: Gesund with its descriptor and size when it
// is whole blocks, else what it is (the descriptor then closed).
TbListe ListeOeffnen(const std::string& pfad, int& fd, uint64_t& groesse) {
  fd = -1;
  struct stat st;
  if (::stat(pfad.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
    return TbListe::Keine;
  fd = LeseDeskriptorOeffnen(pfad.c_str(), &groesse);
  if (fd < 0) return TbListe::Beschaedigt;
  if (TbMD5ListeGroesseGesund(groesse)) return TbListe::Gesund;
  ::close(fd);
  fd = -1;
  return TbListe::Beschaedigt;
}

bool GanzLesen(int fd, void* ziel, size_t bytes, uint64_t ab) {
  size_t gelesen = 0;
  while (gelesen < bytes) {
    const ssize_t n =
        ::pread(fd, static_cast<uint8_t*>(ziel) + gelesen, bytes - gelesen, off_t(ab + gelesen));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    gelesen += size_t(n);
  }
  return true;
}

}  // namespace

TbListe TbMD5ListeLesen(const std::string& pfad, std::vector<MD5Digest>& liste) {
  liste.assign(TbMD5ListeEintraege, MD5KeinDigest);
  int fd = -1;
  uint64_t groesse = 0;
  TbListe zustand = ListeOeffnen(pfad, fd, groesse);
  if (zustand != TbListe::Gesund) return zustand;
  if (!GanzLesen(fd, liste.data(), size_t(groesse), 0)) {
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
  const uint64_t ab = uint64_t(nr) * sizeof(MD5Digest);
  if (nr >= 0 && nr < TbMD5ListeEintraege && ab < groesse &&
      !GanzLesen(fd, digest.data(), sizeof digest, ab)) {
    digest = MD5KeinDigest;
    zustand = TbListe::Beschaedigt;
  }
  ::close(fd);
  return zustand;
}

bool TbKennungNehmen(int fd, TbKennung& kennung, struct stat* st) {
  // The times a write stamps are never below this clock's reading: a file
  // whose change time lies below it now shows any later write.
  struct timespec jetzt {};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &jetzt);
  struct stat s;
  if (::fstat(fd, &s) != 0) return false;
  kennung = TbKennungVon(s);
  kennung.frisch = s.st_ctim.tv_sec > jetzt.tv_sec ||
                   (s.st_ctim.tv_sec == jetzt.tv_sec && s.st_ctim.tv_nsec >= jetzt.tv_nsec);
  if (st) *st = s;
  return true;
}

TbKennung TbKennungVon(const struct stat& st) {
  TbKennung k;
  k.geraet = uint64_t(st.st_dev);
  k.knoten = uint64_t(st.st_ino);
  k.groesse = uint64_t(st.st_size);
  k.sekunden = int64_t(st.st_mtim.tv_sec);
  k.nanosekunden = int64_t(st.st_mtim.tv_nsec);
  k.aenderungSekunden = int64_t(st.st_ctim.tv_sec);
  k.aenderungNanosekunden = int64_t(st.st_ctim.tv_nsec);
  return k;
}

int32_t TbInhaltPruefen(int fd, const TbDecodeInfo* info, const MD5Digest& soll,
                        MD5Digest& gefunden) {
  if (MD5Deskriptor(fd, gefunden) != 0) return -1;
  if (gefunden == soll) return 0;
  // The list holds a table's content: a compressed file is intact when its
  // entries are.
  std::unique_ptr<TbDecodeInfo> gelesen;
  if (!info) {
    DatacompFehler grund;
    gelesen = DatacompReadIndex(fd, grund);
    info = gelesen.get();
  }
  if (!info || info->blockSize != DatacompBlockSize || info->blockCount == 0) return 0;
  std::unique_ptr<DatacompDecodeBlock> arbeit;
  if (TbAllocDecodeBlock(&arbeit, DatacompBlockSize) != 0) return -1;
  const std::unique_ptr<uint8_t[]> block(new uint8_t[DatacompBlockSize + 64]);
  MD5_CTX kontext;
  MD5Init(&kontext);
  for (uint32_t b = 0; b < info->blockCount; ++b) {
    // A block that does not decode, or not to what was compressed, makes
    // the file faulty: its own digest stands.
    if (!DatacompDecode(*info, fd, b, block.get(), *arbeit) ||
        !DatacompBlockPruefen(*info, fd, block.get(), *arbeit))
      return 0;
    MD5Update(&kontext, block.get(),
              b + 1 == info->blockCount ? info->lastBlockSize : info->blockSize);
  }
  MD5Final(gefunden.data(), &kontext);
  return 0;
}

void TbPruefungBeginnen(int32_t set) {
  Zustand& z = Z();
  Freigeben(set < TbSetCount ? set : -1);
  z.liste.clear();
  z.listenZustand = TbListe::Keine;
  z.registrierungGelesen = 0;
  if (set < 0 || set >= TbSetCount) return;
  z.listenZustand = TbMD5ListeLesen(TbMD5ListePfad(), z.liste);
  if (z.listenZustand != TbListe::Gesund) z.liste.clear();
}

void TbPruefungBeenden() { TbPruefsummenSichern(); }

TbListe TbPruefungListe() { return Z().listenZustand; }

TbBefund TbPruefungRegistrierung(int32_t working, int32_t side, int32_t extent,
                                 const std::string& name, int fd, const TbKennung& kennung,
                                 const TbDecodeInfo* info, MD5Digest& sollAus) {
  if (!InBereich(working, side, extent)) return TbBefund::Ohne;
  Zustand& z = Z();
  const MD5Digest* soll = Soll(working, side, extent);
  if (soll) sollAus = *soll;
  std::unique_lock lock(z.sperre);
  Laden();
  const auto it = z.summen.find(name);
  const bool bekannt = it != z.summen.end() && it->second.kennung == kennung;
  // Without a digest in the list only a check of this process that found
  // the file faulty speaks against it.
  if (!soll)
    return bekannt && it->second.fehlerhaft && it->second.dieseSitzung ? TbBefund::Fehlerhaft
                                                                       : TbBefund::Ohne;
  if (bekannt && it->second.digest == *soll) return TbBefund::Intakt;
  // A compressed file's kept digest may be its own where the list now holds
  // its entries': it is read again.
  if (bekannt && !info) return TbBefund::Fehlerhaft;
  lock.unlock();
  if (z.registrierungGelesen + kennung.groesse > z.lesegrenze.load(std::memory_order_relaxed))
    return TbBefund::Offen;
  z.registrierungGelesen += kennung.groesse;
  MD5Digest ist;
  if (TbInhaltPruefen(fd, info, *soll, ist) != 0) return TbBefund::Unlesbar;
  const bool fehlerhaft = ist != *soll;
  lock.lock();
  Behalten(name, kennung, ist, fehlerhaft);
  return fehlerhaft ? TbBefund::Fehlerhaft : TbBefund::Intakt;
}

uint64_t TbPruefungLesegrenze() { return Z().lesegrenze.load(std::memory_order_relaxed); }
void TbPruefungLesegrenzeSetzen(uint64_t bytes) {
  Z().lesegrenze.store(bytes, std::memory_order_relaxed);
}

void TbPruefungAngemeldet(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                          const TbKennung& kennung, bool komprimiert, bool gesperrt, bool offen,
                          const MD5Digest& soll) {
  if (!InBereich(working, seite, extent)) return;
  Zustand& z = Z();
  // Locked before the file is named there, freed only after: no probe
  // reads the file while its slot is half set.
  if (gesperrt) Sperren(working, seite, extent, true);
  {
    const std::lock_guard lock(z.sperre);
    Platz& p = z.plaetze[Stelle(working, seite, extent)];
    p.kennung = kennung;
    p.angemeldet = true;
    p.komprimiert = komprimiert;
    p.name = name;
    p.offen = offen;
    p.soll = soll;
  }
  if (!gesperrt) Sperren(working, seite, extent, false);
}

void TbPruefungAbweisen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                        const std::string& grund, bool gezaehlt) {
  if (InBereich(working, seite, extent)) {
    Zustand& z = Z();
    const std::lock_guard lock(z.sperre);
    Platz& p = z.plaetze[Stelle(working, seite, extent)];
    if (p.abgewiesen.empty()) {
      p.abgewiesen = name;
      p.grund = grund;
    }
  }
  if (!gezaehlt) TBDateiFehler(name.c_str());
}

std::string TbPruefungAbgewiesen(int32_t working, int32_t seite, int32_t extent) {
  if (!InBereich(working, seite, extent)) return {};
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  const auto it = z.plaetze.find(Stelle(working, seite, extent));
  return it == z.plaetze.end() ? std::string() : it->second.abgewiesen;
}

bool TbPruefungAbgewiesen(int32_t working) {
  if (working < 0 || working >= TbWorkingCount) return false;
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t e = 0; e < TbMaxExtents; ++e) {
      const auto it = z.plaetze.find(Stelle(working, s, e));
      if (it != z.plaetze.end() && !it->second.abgewiesen.empty()) return true;
    }
  return false;
}

int32_t TbPruefungAbgewieseneAnzahl(int32_t set) {
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  int32_t anzahl = 0;
  for (const auto& [stelle, p] : z.plaetze)
    anzahl += !p.abgewiesen.empty() &&
              (set < 0 || int32_t(stelle / (2 * TbMaxExtents)) / TbTableCount == set);
  return anzahl;
}

bool TbPruefungGeoeffnet(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                         int fd) {
  if (!InBereich(working, seite, extent)) return false;
  Zustand& z = Z();
  TbKennung kennung;
  const bool kennbar = TbKennungNehmen(fd, kennung);
  {
    const std::lock_guard lock(z.sperre);
    const auto it = z.plaetze.find(Stelle(working, seite, extent));
    if (kennbar && it != z.plaetze.end() && it->second.angemeldet && it->second.kennung == kennung)
      return true;
  }
  TbReport("*** %s: not the file checked at registration\n", name.c_str());
  Sperren(working, seite, extent, true);
  TbPruefungAbweisen(working, seite, extent, name, "not the file checked at registration");
  return false;
}

TbBefund TbPruefungUrteil(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                          int fd, const MD5Digest& soll) {
  struct stat st;
  TbKennung kennung;
  if (!TbKennungNehmen(fd, kennung, &st) || !S_ISREG(st.st_mode)) return TbBefund::Unlesbar;
  MD5Digest ist;
  if (TbInhaltPruefen(fd, nullptr, soll, ist) != 0) return TbBefund::Unlesbar;
  const bool intakt = ist == soll;
  if (!InBereich(working, seite, extent)) return intakt ? TbBefund::Intakt : TbBefund::Fehlerhaft;
  Zustand& z = Z();
  bool betrifft = false, anderer = false;
  {
    const std::lock_guard lock(z.sperre);
    Laden();
    Behalten(name, kennung, ist, !intakt);
    const auto it = z.plaetze.find(Stelle(working, seite, extent));
    if (it != z.plaetze.end()) {
      Platz& p = it->second;
      // Only the file registered there gives its values by this verdict.
      betrifft =
          p.angemeldet && p.name == name && (p.kennung == kennung || (intakt && !p.komprimiert));
      if (betrifft && intakt && !(p.kennung == kennung)) {
        p.kennung = kennung;
        anderer = true;
      }
      if (intakt && p.abgewiesen == name) {
        p.abgewiesen.clear();
        p.grund.clear();
      }
    }
  }
  // A descriptor the cache holds of the file before it is the old file.
  if (anderer) TbCacheDateiSchliessen(working, seite, extent);
  if (!intakt)
    Sperren(working, seite, extent, true);
  else if (betrifft)
    Sperren(working, seite, extent, false);
  // A verdict on the registered file is the check its first use waits for;
  // the slot stops waiting once the verdict has taken effect.
  if (betrifft) {
    const std::lock_guard lock(z.sperre);
    const auto it = z.plaetze.find(Stelle(working, seite, extent));
    if (it != z.plaetze.end()) it->second.offen = false;
  }
  return intakt ? TbBefund::Intakt : TbBefund::Fehlerhaft;
}

bool TbPruefungOffen(int32_t working, int32_t seite, int32_t extent) {
  if (!InBereich(working, seite, extent)) return false;
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  const auto it = z.plaetze.find(Stelle(working, seite, extent));
  return it != z.plaetze.end() && it->second.offen;
}

bool TbPruefungNachholen(int32_t working, int32_t seite, int32_t extent) {
  if (!InBereich(working, seite, extent)) return false;
  Zustand& z = Z();
  // Whether the slot waits, asked before the reading's own lock: a probe of
  // a refused file never waits for another file being read.
  const auto wartend = [&](Platz* kopie) {
    const std::lock_guard lock(z.sperre);
    const auto it = z.plaetze.find(Stelle(working, seite, extent));
    if (it == z.plaetze.end() || !it->second.offen) return false;
    if (kopie) *kopie = it->second;
    return true;
  };
  if (!wartend(nullptr)) return !TbExtentGesperrt(working, seite, extent);
  const std::lock_guard nachholen(z.nachholen);
  Platz p;
  if (!wartend(&p)) return !TbExtentGesperrt(working, seite, extent);
  // Read from a descriptor of the file registered: a file put in its place
  // since is refused, never judged in its stead.
  const int fd = LeseDeskriptorOeffnen(p.name.c_str());
  TbKennung kennung;
  const bool derselbe = fd >= 0 && TbKennungNehmen(fd, kennung) && kennung == p.kennung;
  MD5Digest ist{};
  const int32_t r =
      derselbe
          ? TbInhaltPruefen(fd, TbDescriptorSets[working].decodeInfo[seite][extent], p.soll, ist)
          : -1;
  if (fd >= 0) ::close(fd);
  const bool intakt = r == 0 && ist == p.soll;
  // The verdict takes effect before the slot stops waiting: a probe that
  // finds it no longer waiting reads the verdict, never the lock it had
  // while it waited.
  if (intakt) {
    Sperren(working, seite, extent, false);
  } else {
    const char* grund = !derselbe ? "not the file checked at registration"
                        : r != 0  ? "read error"
                                  : "MD5 digest differs from the list";
    TbReport("*** %s: %s\n", p.name.c_str(), grund);
    TbPruefungAbweisen(working, seite, extent, p.name, grund);
  }
  {
    const std::lock_guard lock(z.sperre);
    Laden();
    if (r == 0) Behalten(p.name, kennung, ist, !intakt);
    const auto it = z.plaetze.find(Stelle(working, seite, extent));
    if (it != z.plaetze.end()) it->second.offen = false;
  }
  // Read once: the next start knows it.
  TbPruefsummenSichern();
  return intakt;
}

bool TbExtentGesperrt(int32_t working, int32_t seite, int32_t extent) {
  return InBereich(working, seite, extent) &&
         Z().gesperrt[Stelle(working, seite, extent)].load(std::memory_order_relaxed) != 0;
}

std::string TbPruefsummenText(const TbPruefsummen& summen) {
  std::string text(Kopfzeile);
  for (const auto& [pfad, s] : summen) {
    // A name with a line break in it cannot be told from the next line.
    if (pfad.empty() || pfad.find('\n') != std::string::npos) continue;
    text += MD5Text(s.digest);
    text += s.fehlerhaft ? " f " : " i ";
    const TbKennung& k = s.kennung;
    text += std::to_string(k.groesse) + ' ' + std::to_string(k.sekunden) + ' ' +
            std::to_string(k.nanosekunden) + ' ' + std::to_string(k.aenderungSekunden) + ' ' +
            std::to_string(k.aenderungNanosekunden) + ' ';
    text += std::to_string(k.geraet) + ' ' + std::to_string(k.knoten) + ' ';
    text += pfad;
    text += '\n';
  }
  const std::string digest = TextDigest(text);
  text += Fussanfang;
  text += digest;
  text += '\n';
  return text;
}

bool TbPruefsummenLesen(std::string_view text, TbPruefsummen& summen) {
  if (text.size() > TextHoechstens || text.size() < Kopfzeile.size() + FussLaenge ||
      text.substr(0, Kopfzeile.size()) != Kopfzeile)
    return false;
  const size_t fuss = text.size() - FussLaenge;
  if (text.substr(fuss, Fussanfang.size()) != Fussanfang || text.back() != '\n' ||
      text.substr(fuss + Fussanfang.size(), 32) != TextDigest(text.substr(0, fuss)))
    return false;
  // Whole and as written: the paths in ascending order, each once.
  TbPruefsummen neu;
  std::string_view rest = text.substr(Kopfzeile.size(), fuss - Kopfzeile.size());
  while (!rest.empty()) {
    const size_t ende = rest.find('\n');
    if (ende == std::string_view::npos || neu.size() >= EintraegeHoechstens) return false;
    std::string_view zeile = rest.substr(0, ende);
    rest.remove_prefix(ende + 1);
    std::string_view feld[9];
    for (std::string_view& f : feld) {
      const size_t blank = zeile.find(' ');
      if (blank == std::string_view::npos) return false;
      f = zeile.substr(0, blank);
      zeile.remove_prefix(blank + 1);
    }
    TbPruefsumme s;
    TbKennung& k = s.kennung;
    // Digests as the file writes them: lower-case hex digits.
    if (zeile.empty() || feld[0].find_first_of("ABCDEF") != std::string_view::npos ||
        !MD5AusText(feld[0], s.digest) || (feld[1] != "i" && feld[1] != "f") ||
        !ZahlAusText(feld[2], k.groesse) || !ZahlAusText(feld[3], k.sekunden) ||
        !ZahlAusText(feld[4], k.nanosekunden) || k.nanosekunden < 0 ||
        k.nanosekunden >= 1000000000 || !ZahlAusText(feld[5], k.aenderungSekunden) ||
        !ZahlAusText(feld[6], k.aenderungNanosekunden) || k.aenderungNanosekunden < 0 ||
        k.aenderungNanosekunden >= 1000000000 || !ZahlAusText(feld[7], k.geraet) ||
        !ZahlAusText(feld[8], k.knoten))
      return false;
    s.fehlerhaft = feld[1] == "f";
    if (!neu.empty() && std::string_view(neu.rbegin()->first) >= zeile) return false;
    neu.emplace_hint(neu.end(), std::string(zeile), s);
  }
  summen = std::move(neu);
  return true;
}

std::string TbPruefsummenPfad() {
  const std::lock_guard lock(Z().sperre);
  return Pfad();
}

void TbPruefsummenPfadSetzen(const std::string& pfad) {
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  z.pfad = pfad;
  z.gelesen = false;
  z.geaendert = false;
  z.summen.clear();
}

bool TbPruefsummenSichern() {
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  if (!z.geaendert) return true;
  // Files gone or changed since are left out, so the file does not grow
  // with every folder once registered.
  for (auto it = z.summen.begin(); it != z.summen.end();) {
    struct stat st;
    const bool da = ::stat(it->first.c_str(), &st) == 0;
    it = da && it->second.kennung == TbKennungVon(st) ? std::next(it) : z.summen.erase(it);
  }
  const std::string pfad = Pfad();
  if (pfad.empty() || !DateiErsetzen(pfad, TbPruefsummenText(z.summen))) return false;
  z.geaendert = false;
  return true;
}

void TbPruefsummenVergessen() {
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  z.gelesen = false;
  z.geaendert = false;
  z.summen.clear();
}

}  // namespace galdrik
