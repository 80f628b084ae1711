// The MD5 check of registered table files, the files kept from giving
// values, and the digests kept in the user's data folder.
#include "tablebase/tbpruefung.h"

#include <md5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include "core/datadir.h"
#include "core/dateischreiber.h"
#include "core/textfile.h"
#include "interface/config.h"
#include "tablebase/corereport.h"
#include "tablebase/registration.h"

namespace galdrik {

std::array<std::atomic<uint8_t>, TbWorkingCount * 2> tbSeiteGesperrt{};

namespace {

constexpr uint64_t ListenBlockBytes = uint64_t{TbMD5BlockEintraege} * sizeof(MD5Digest);

constexpr std::string_view Kopfzeile = "Galdrik EGTB-Pruefsummen 1\n";
constexpr std::string_view Fussanfang = "MD5 ";
constexpr size_t FussLaenge = 4 + 32 + 1;
// Far more than every table file of every metric; a larger file is no file
// of ours.
constexpr size_t TextHoechstens = size_t(64) << 20;
constexpr size_t EintraegeHoechstens = size_t(1) << 20;
// A file changed this recently may change again within the same tick of
// the file system's clock, and its modification time would not tell: its
// digest is used, but not kept.
constexpr int64_t FrischSekunden = 2;

struct Zustand {
  std::array<std::atomic<uint8_t>, TbWorkingCount * 2 * TbMaxExtents> gesperrt{};
  // The list's block of the set being registered; empty when there is no
  // list or it holds nothing for the set. Registration's own.
  std::vector<MD5Digest> liste;
  int32_t listenSet = -1;

  // The kept digests: registration and the manager's worker use them.
  std::mutex sperre;
  TbPruefsummen summen;
  bool gelesen = false;
  bool geaendert = false;
  std::string pfad;
};

Zustand& Z() {
  static Zustand z;
  return z;
}

size_t Stelle(int32_t working, int32_t seite, int32_t extent) {
  return (size_t(working) * 2 + size_t(seite)) * TbMaxExtents + size_t(extent);
}

bool InBereich(int32_t working, int32_t seite, int32_t extent) {
  return working >= 0 && working < TbWorkingCount && seite >= 0 && seite <= 1 && extent >= 0 &&
         extent < TbMaxExtents;
}

void Sperren(int32_t working, int32_t seite, int32_t extent, bool an) {
  Zustand& z = Z();
  z.gesperrt[Stelle(working, seite, extent)].store(an ? 1 : 0, std::memory_order_relaxed);
  uint8_t irgendeins = 0;
  for (int32_t e = 0; e < TbMaxExtents; ++e)
    irgendeins |= z.gesperrt[Stelle(working, seite, e)].load(std::memory_order_relaxed);
  tbSeiteGesperrt[size_t(working) * 2 + size_t(seite)].store(irgendeins, std::memory_order_relaxed);
}

void Freigeben(int32_t set) {
  Zustand& z = Z();
  const int32_t von = set < 0 ? 0 : set * TbTableCount;
  const int32_t bis = set < 0 ? TbWorkingCount : von + TbTableCount;
  for (int32_t w = von; w < bis; ++w)
    for (int32_t s = 0; s < 2; ++s) {
      for (int32_t e = 0; e < TbMaxExtents; ++e)
        z.gesperrt[Stelle(w, s, e)].store(0, std::memory_order_relaxed);
      tbSeiteGesperrt[size_t(w) * 2 + size_t(s)].store(0, std::memory_order_relaxed);
    }
}

// What tells that a file is still the one whose digest was taken.
void Kennung(const struct stat& st, TbPruefsumme& s) {
  s.groesse = uint64_t(st.st_size);
  s.sekunden = int64_t(st.st_mtim.tv_sec);
  s.nanosekunden = int64_t(st.st_mtim.tv_nsec);
  s.geraet = uint64_t(st.st_dev);
  s.knoten = uint64_t(st.st_ino);
}

bool GleicheDatei(const TbPruefsumme& a, const TbPruefsumme& b) {
  return a.groesse == b.groesse && a.sekunden == b.sekunden && a.nanosekunden == b.nanosekunden &&
         a.geraet == b.geraet && a.knoten == b.knoten;
}

bool Frisch(const struct stat& st) {
  return int64_t(std::time(nullptr)) - int64_t(st.st_mtim.tv_sec) < FrischSekunden;
}

bool DigestVon(int fd, MD5Digest& digest) {
  MD5_CTX kontext;
  MD5Init(&kontext);
  constexpr size_t Stueck = size_t(1) << 20;
  const std::unique_ptr<uint8_t[]> puffer(new uint8_t[Stueck]);
  for (uint64_t pos = 0;;) {
    const ssize_t n = ::pread(fd, puffer.get(), Stueck, off_t(pos));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    MD5Update(&kontext, puffer.get(), size_t(n));
    pos += uint64_t(n);
  }
  MD5Final(digest.data(), &kontext);
  return true;
}

std::string TextDigest(std::string_view text) {
  MD5_CTX kontext;
  MD5Init(&kontext);
  MD5Update(&kontext, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  MD5Digest d;
  MD5Final(d.data(), &kontext);
  return MD5Text(d);
}

int HexWert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool DigestAusText(std::string_view wort, MD5Digest& digest) {
  if (wort.size() != 32) return false;
  for (size_t i = 0; i < 16; ++i) {
    const int hoch = HexWert(wort[2 * i]), tief = HexWert(wort[2 * i + 1]);
    if (hoch < 0 || tief < 0) return false;
    digest[i] = uint8_t(hoch * 16 + tief);
  }
  return true;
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
void Behalten(const std::string& name, const struct stat& st, const MD5Digest& digest,
              bool fehlerhaft) {
  Zustand& z = Z();
  if (Frisch(st)) return;
  TbPruefsumme s;
  Kennung(st, s);
  s.digest = digest;
  s.fehlerhaft = fehlerhaft;
  s.dieseSitzung = true;
  const auto it = z.summen.find(name);
  const bool gleich = it != z.summen.end() && GleicheDatei(it->second, s) &&
                      it->second.digest == digest && it->second.fehlerhaft == fehlerhaft;
  if (!gleich) z.geaendert = true;
  z.summen[name] = s;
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

void TbPruefungBeginnen(int32_t set) {
  Zustand& z = Z();
  Freigeben(set < TbSetCount ? set : -1);
  z.liste.clear();
  z.listenSet = -1;
  if (set < 0 || set >= TbSetCount) return;
  uint64_t groesse = 0;
  const int fd = LeseDeskriptorOeffnen(TbMD5ListePfad().c_str(), &groesse);
  if (fd < 0) return;
  const uint64_t start = uint64_t(set) * ListenBlockBytes;
  // A file of another form is no list: it calls no file intact or faulty.
  if (TbMD5ListeGroesseGesund(groesse) && start < groesse) {
    z.liste.assign(TbMD5BlockEintraege, MD5KeinDigest);
    auto* ziel = reinterpret_cast<uint8_t*>(z.liste.data());
    size_t gelesen = 0;
    while (gelesen < ListenBlockBytes) {
      const ssize_t n =
          ::pread(fd, ziel + gelesen, ListenBlockBytes - gelesen, off_t(start + gelesen));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      gelesen += size_t(n);
    }
    if (gelesen == ListenBlockBytes)
      z.listenSet = set;
    else
      z.liste.clear();
  }
  ::close(fd);
}

void TbPruefungBeenden() { TbPruefsummenSichern(); }

bool TbPruefungRegistrierung(int32_t working, int32_t side, int32_t seite, int32_t extent,
                             const std::string& name, int fd) {
  if (!InBereich(working, seite, extent) || side < 0 || side > 1) return true;
  Zustand& z = Z();
  const MD5Digest* soll = nullptr;
  if (!z.liste.empty() && working / TbTableCount == z.listenSet) {
    const MD5Digest& d = z.liste[Stelle(working % TbTableCount, side, extent)];
    if (d != MD5KeinDigest) soll = &d;
  }
  struct stat st;
  const bool kennbar = ::fstat(fd, &st) == 0;
  TbPruefsumme jetzt;
  if (kennbar) Kennung(st, jetzt);

  std::unique_lock lock(z.sperre);
  Laden();
  const auto it = z.summen.find(name);
  const bool bekannt = kennbar && it != z.summen.end() && GleicheDatei(it->second, jetzt);
  // Without a digest in the list only a check of this process that found
  // the file faulty speaks against it.
  if (!soll && !(bekannt && it->second.fehlerhaft && it->second.dieseSitzung)) return true;
  MD5Digest ist = bekannt ? it->second.digest : MD5Digest{};
  const bool lesbar = bekannt || DigestVon(fd, ist);
  const bool fehlerhaft = !lesbar || (soll ? ist != *soll : true);
  if (lesbar && kennbar) Behalten(name, st, ist, fehlerhaft);
  lock.unlock();
  if (!fehlerhaft) return true;
  if (lesbar)
    TbReport("*** %s: MD5 digest differs from the list\n", name.c_str());
  else
    TbReport("*** Unable to read %s - read error\n", name.c_str());
  TBDateiFehler(name.c_str());
  Sperren(working, seite, extent, true);
  return false;
}

void TbPruefungUrteil(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                      const MD5Digest& digest, bool intakt) {
  if (!InBereich(working, seite, extent)) return;
  Sperren(working, seite, extent, !intakt);
  struct stat st;
  if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  Laden();
  Behalten(name, st, digest, !intakt);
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
    text += std::to_string(s.groesse) + ' ' + std::to_string(s.sekunden) + ' ' +
            std::to_string(s.nanosekunden) + ' ';
    text += std::to_string(s.geraet) + ' ' + std::to_string(s.knoten) + ' ';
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
    std::string_view feld[7];
    for (std::string_view& f : feld) {
      const size_t blank = zeile.find(' ');
      if (blank == std::string_view::npos) return false;
      f = zeile.substr(0, blank);
      zeile.remove_prefix(blank + 1);
    }
    TbPruefsumme s;
    if (zeile.empty() || !DigestAusText(feld[0], s.digest) || (feld[1] != "i" && feld[1] != "f") ||
        !ZahlAusText(feld[2], s.groesse) || !ZahlAusText(feld[3], s.sekunden) ||
        !ZahlAusText(feld[4], s.nanosekunden) || s.nanosekunden < 0 ||
        s.nanosekunden >= 1000000000 || !ZahlAusText(feld[5], s.geraet) ||
        !ZahlAusText(feld[6], s.knoten))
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
    TbPruefsumme jetzt;
    const bool da = ::stat(it->first.c_str(), &st) == 0;
    if (da) Kennung(st, jetzt);
    it = da && GleicheDatei(it->second, jetzt) ? std::next(it) : z.summen.erase(it);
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
