// The kept verdicts: read once, changed in memory, written whole.
#include "tablebase/tbpruefsummen.h"

#include <md5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/datadir.h"
#include "core/dateischreiber.h"
#include "core/textfile.h"

namespace galdrik {

namespace {

constexpr std::string_view Kopfzeile = "Galdrik EGTB-Pruefsummen 2\n";
constexpr std::string_view Fussanfang = "MD5 ";
constexpr size_t FussLaenge = 4 + 32 + 1;
// Far more than every table file of every metric; a larger file is no file
// of ours.
constexpr size_t TextHoechstens = size_t(64) << 20;
constexpr size_t EintraegeHoechstens = size_t(1) << 20;

struct Vorrat {
  std::mutex schreiben;
  std::mutex sperre;
  TbPruefsummen summen;
  bool gelesen = false;
  bool geaendert = false;
  std::string pfad;
};

Vorrat& V() {
  static Vorrat v;
  return v;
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
  Vorrat& v = V();
  return v.pfad.empty() ? DatenordnerDatei("EGTBPruefsummen.txt") : v.pfad;
}

// Under the lock: the file read once; a file that is no whole file of ours
// is ignored.
void Laden() {
  Vorrat& v = V();
  if (v.gelesen) return;
  v.gelesen = true;
  v.summen.clear();
  uint64_t groesse = 0;
  const int fd = LeseDeskriptorOeffnen(Pfad().c_str(), &groesse);
  if (fd < 0) return;
  if (groesse <= TextHoechstens) {
    std::string text(size_t(groesse), '\0');
    if (AllesLesen(fd, text.data(), text.size(), 0) == int64_t(text.size()))
      TbPruefsummenLesen(text, v.summen);
  }
  ::close(fd);
}

}  // namespace

bool TbPruefsummeNachsehen(const std::string& pfad, const TbKennung& kennung, TbPruefsumme& summe) {
  Vorrat& v = V();
  const std::lock_guard lock(v.sperre);
  Laden();
  const auto it = v.summen.find(pfad);
  if (it == v.summen.end() || !(it->second.kennung == kennung)) return false;
  summe = it->second;
  return true;
}

void TbPruefsummeBehalten(const std::string& pfad, const TbKennung& kennung,
                          const MD5Digest& digest, bool fehlerhaft) {
  if (kennung.frisch) return;
  Vorrat& v = V();
  const std::lock_guard lock(v.sperre);
  Laden();
  TbPruefsumme s;
  s.kennung = kennung;
  s.digest = digest;
  s.fehlerhaft = fehlerhaft;
  s.dieseSitzung = true;
  const auto it = v.summen.find(pfad);
  const bool gleich = it != v.summen.end() && it->second.kennung == kennung &&
                      it->second.digest == digest && it->second.fehlerhaft == fehlerhaft;
  if (!gleich) v.geaendert = true;
  v.summen[pfad] = s;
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
  const std::lock_guard lock(V().sperre);
  return Pfad();
}

void TbPruefsummenPfadSetzen(const std::string& pfad) {
  Vorrat& v = V();
  const std::lock_guard lock(v.sperre);
  v.pfad = pfad;
  v.gelesen = false;
  v.geaendert = false;
  v.summen.clear();
}

bool TbPruefsummenSichern() {
  Vorrat& v = V();
  // One write at a time, in the order their texts were made; the store is
  // not held while the disk writes, so a check that keeps a verdict meanwhile
  // does not wait for it.
  const std::lock_guard schreiben(v.schreiben);
  std::unique_lock lock(v.sperre);
  if (!v.geaendert) return true;
  // Files gone or changed since are left out, so the file does not grow
  // with every folder once registered.
  for (auto it = v.summen.begin(); it != v.summen.end();) {
    struct stat st;
    const bool da = ::stat(it->first.c_str(), &st) == 0;
    it = da && it->second.kennung == TbKennungVon(st) ? std::next(it) : v.summen.erase(it);
  }
  const std::string pfad = Pfad();
  const std::string text = TbPruefsummenText(v.summen);
  v.geaendert = false;
  lock.unlock();
  if (!pfad.empty() && DateiErsetzen(pfad, text)) return true;
  lock.lock();
  v.geaendert = true;
  return false;
}

namespace {

// Writes the kept verdicts when asked to, away from the threads that probe.
// Made at its first use, after the store, so it is taken down first: its
// last write finds the store still there.
class Schreiber {
 public:
  Schreiber() : thread_([this] { Arbeiten(); }) {}
  ~Schreiber() {
    {
      const std::lock_guard lock(sperre_);
      ende_ = true;
    }
    signal_.notify_one();
    thread_.join();
  }
  void Bald() {
    {
      const std::lock_guard lock(sperre_);
      faellig_ = true;
    }
    signal_.notify_one();
  }

 private:
  void Arbeiten() {
    std::unique_lock lock(sperre_);
    for (;;) {
      signal_.wait(lock, [this] { return faellig_ || ende_; });
      const bool schreiben = faellig_;
      faellig_ = false;
      const bool aufhoeren = ende_;
      lock.unlock();
      if (schreiben) TbPruefsummenSichern();
      lock.lock();
      if (aufhoeren && !faellig_) return;
    }
  }

  std::mutex sperre_;
  std::condition_variable signal_;
  bool faellig_ = false, ende_ = false;
  std::thread thread_;
};

}  // namespace

void TbPruefsummenBald() {
  V();
  try {
    static Schreiber schreiber;
    schreiber.Bald();
  } catch (const std::system_error&) {
    TbPruefsummenSichern();  // no thread to be had: written at once
  }
}

void TbPruefsummenVergessen() {
  TbPruefsummenSichern();
  Vorrat& v = V();
  const std::lock_guard lock(v.sperre);
  v.gelesen = false;
  v.geaendert = false;
  v.summen.clear();
}

}  // namespace galdrik
