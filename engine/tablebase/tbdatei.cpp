// The record of each table file slot and every change of a file's verdict.
#include "tablebase/tbdatei.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "core/textfile.h"
#include "tablebase/cache.h"
#include "tablebase/corereport.h"
#include "tablebase/registration.h"
#include "tablebase/tbpruefung.h"

namespace galdrik {

std::array<std::atomic<uint8_t>, TbWorkingCount * 2> tbSeiteGesperrt{};

namespace {

constexpr const char* GrundAnders = "not the file checked at registration";
constexpr const char* GrundDigest = "MD5 digest differs from the list";

struct Platz {
  std::string ordner;  // the folder of the registration it came from
  std::string name;    // the file registered
  TbKennung kennung;   // of that file, as checked
  bool komprimiert = false;
  MD5Digest soll = MD5KeinDigest;  // the list's digest of it
  TbUrteil urteil = TbUrteil::Keine;
  // Refused since its registration: a later folder is looked in at the
  // slot's next use.
  bool ersatzSuchen = false;
  std::string abgewiesen;  // the first refused file, "" none
  std::string grund;
};

struct Zustand {
  std::array<std::atomic<uint8_t>, TbWorkingCount * 2 * TbMaxExtents> gesperrt{};
  // Held while a side's mark is made from its extents' bits: two changes
  // of one side never leave the mark of the one made first.
  std::mutex bits;
  // One file read, or registered, while probes may run at a time.
  std::mutex pruefen;
  // The slots and the registrations' folders. Taken after the cache's
  // lock, never before it.
  std::mutex sperre;
  std::unordered_map<uint32_t, Platz> plaetze;
  std::array<std::vector<std::string>, TbSetCount> ordner;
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

// The slot's mark: 0 gives values, Gesperrt kept from them until its
// record is looked at, Endgueltig refused with nothing left to try (a probe
// fails at once, without the record's lock). Changed under the record's
// lock with the record, so a mark never outlives the state it belongs to.
constexpr uint8_t Gesperrt = 1, Endgueltig = 2;

void Sperren(int32_t working, int32_t seite, int32_t extent, bool an) {
  Zustand& z = Z();
  const std::lock_guard lock(z.bits);
  z.gesperrt[Stelle(working, seite, extent)].store(an ? Gesperrt : 0, std::memory_order_release);
  uint8_t irgendeins = 0;
  for (int32_t e = 0; e < TbMaxExtents; ++e)
    irgendeins |= z.gesperrt[Stelle(working, seite, e)].load(std::memory_order_relaxed);
  tbSeiteGesperrt[size_t(working) * 2 + size_t(seite)].store(irgendeins, std::memory_order_release);
}

// A copy of the slot's record; false when it has none.
bool Lesen(int32_t working, int32_t seite, int32_t extent, Platz& p) {
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  const auto it = z.plaetze.find(Stelle(working, seite, extent));
  if (it == z.plaetze.end()) return false;
  p = it->second;
  return true;
}

// The registered file gives values again: its verdict first, then the
// mark, so a probe that still sees the mark finds the verdict.
void Freigeben(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung) {
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  Platz& p = z.plaetze[Stelle(working, seite, extent)];
  p.kennung = kennung;
  p.urteil = TbUrteil::Gut;
  p.ersatzSuchen = false;
  Sperren(working, seite, extent, false);
}

// Under `pruefen`: reads the registered file again, from a descriptor of
// the file checked (another file in its place is refused, never judged in
// its stead), before its next value.
void Pruefen(int32_t working, int32_t seite, int32_t extent) {
  Platz p;
  if (!Lesen(working, seite, extent, p) || p.urteil != TbUrteil::Ungeprueft) return;
  const int fd = LeseDeskriptorOeffnen(p.name.c_str());
  TbKennung kennung, danach;
  const bool derselbe = fd >= 0 && TbKennungNehmen(fd, kennung) && kennung.InhaltGleich(p.kennung);
  MD5Digest ist{};
  const int32_t r =
      !derselbe ? -1
      : p.soll == MD5KeinDigest
          ? 0
          : TbInhaltPruefen(fd, TbDescriptorSets[working].decodeInfo[seite][extent], p.soll, ist);
  // Written to while it was read: judged at the next use.
  const bool still = derselbe && TbKennungNehmen(fd, danach) && danach == kennung;
  if (fd >= 0) ::close(fd);
  if (derselbe && r == 0 && !still) return;
  const bool intakt = r == 0 && (p.soll == MD5KeinDigest || ist == p.soll);
  if (r == 0 && p.soll != MD5KeinDigest) TbPruefsummeBehalten(p.name, kennung, ist, !intakt);
  if (intakt) {
    // Blocks read before its change time moved are read again.
    TbCacheDateiVergessen(working, seite, extent);
    Freigeben(working, seite, extent, kennung);
  } else {
    const char* grund = !derselbe ? GrundAnders : r != 0 ? "read error" : GrundDigest;
    TbReport("*** %s: %s\n", p.name.c_str(), grund);
    TbDateiAbweisen(working, seite, extent, p.name, grund);
  }
  // Read once: the next start knows it.
  TbPruefsummenBald();
}

// Under `pruefen`: a refused registered file gives way to the first sound
// file of a later folder of its registration, as at registration.
void ErsatzSuchen(int32_t working, int32_t seite, int32_t extent) {
  Zustand& z = Z();
  std::vector<std::string> spaeter;
  {
    const std::lock_guard lock(z.sperre);
    Platz& p = z.plaetze[Stelle(working, seite, extent)];
    if (p.urteil != TbUrteil::Abgewiesen || !p.ersatzSuchen) return;
    p.ersatzSuchen = false;
    const auto& ordner = z.ordner[size_t(working / TbTableCount)];
    const auto it = std::find(ordner.begin(), ordner.end(), p.ordner);
    if (it != ordner.end()) spaeter.assign(it + 1, ordner.end());
  }
  for (const std::string& ordner : spaeter) {
    TbDateiRegistrieren(ordner, working, seite, extent);
    if (TbDateiUrteil(working, seite, extent) != TbUrteil::Abgewiesen) return;
  }
}

// Under `pruefen`: the file found intact by name becomes the slot's file,
// registered from its folder as at registration. True when it is.
bool Einsetzen(int32_t working, int32_t seite, int32_t extent, const std::string& name) {
  const size_t schraeg = name.rfind('/');
  const std::string ordner = schraeg == std::string::npos ? "" : name.substr(0, schraeg);
  TbDateiRegistrieren(ordner, working, seite, extent, true);
  Platz p;
  return Lesen(working, seite, extent, p) && p.name == name &&
         (p.urteil == TbUrteil::Gut || p.urteil == TbUrteil::Ungeprueft);
}

}  // namespace

void TbDateienBeginnen(int32_t set, std::vector<std::string> ordner) {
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
    for (auto& o : z.ordner) o.clear();
    return;
  }
  z.ordner[size_t(set)] = std::move(ordner);
  std::erase_if(z.plaetze, [von, bis](const auto& p) {
    const int32_t w = int32_t(p.first / (2 * TbMaxExtents));
    return w >= von && w < bis;
  });
}

void TbDateiAnmelden(int32_t working, int32_t seite, int32_t extent, const std::string& ordner,
                     const std::string& name, const TbKennung& kennung, bool komprimiert,
                     TbUrteil urteil, const MD5Digest& soll) {
  if (!InBereich(working, seite, extent)) return;
  Zustand& z = Z();
  // The caller locks the slot before the file is named there, and frees it
  // only after: no probe reads the file while its slot is half set.
  const std::lock_guard lock(z.sperre);
  Platz& p = z.plaetze[Stelle(working, seite, extent)];
  p.ordner = ordner;
  p.name = name;
  p.kennung = kennung;
  p.komprimiert = komprimiert;
  p.soll = soll;
  p.urteil = urteil;
  p.ersatzSuchen = false;
  Sperren(working, seite, extent, urteil != TbUrteil::Gut);
}

void TbDateiAbweisen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                     const std::string& grund, bool gezaehlt) {
  bool zaehlen = !gezaehlt;
  if (InBereich(working, seite, extent)) {
    Zustand& z = Z();
    const std::lock_guard lock(z.sperre);
    Platz& p = z.plaetze[Stelle(working, seite, extent)];
    if (p.urteil != TbUrteil::Keine && p.name == name) {
      // A file refused once is counted once.
      if (p.urteil == TbUrteil::Abgewiesen) zaehlen = false;
      p.urteil = TbUrteil::Abgewiesen;
      p.ersatzSuchen = true;
      Sperren(working, seite, extent, true);
    }
    if (p.abgewiesen.empty()) {
      p.abgewiesen = name;
      p.grund = grund;
    }
  }
  if (zaehlen) TBDateiFehler(name.c_str());
}

bool TbExtentGesperrt(int32_t working, int32_t seite, int32_t extent) {
  return InBereich(working, seite, extent) &&
         Z().gesperrt[Stelle(working, seite, extent)].load(std::memory_order_acquire) != 0;
}

bool TbPruefungOffen(int32_t working, int32_t seite, int32_t extent) {
  return InBereich(working, seite, extent) &&
         TbDateiUrteil(working, seite, extent) == TbUrteil::Ungeprueft;
}

TbUrteil TbDateiUrteil(int32_t working, int32_t seite, int32_t extent) {
  Platz p;
  if (!InBereich(working, seite, extent) || !Lesen(working, seite, extent, p))
    return TbUrteil::Keine;
  return p.urteil;
}

bool TbDateiBereit(int32_t working, int32_t seite, int32_t extent) {
  if (!InBereich(working, seite, extent)) return false;
  Zustand& z = Z();
  const uint32_t stelle = Stelle(working, seite, extent);
  // Refused with nothing left to try: every probe of such a table comes
  // here, so it fails without a lock.
  if (z.gesperrt[stelle].load(std::memory_order_acquire) == Endgueltig) return false;
  // A check, then perhaps a later folder's file and its check: bounded, as
  // files may keep changing under the reads.
  for (int runde = 0; runde < 8; ++runde) {
    TbUrteil urteil = TbUrteil::Keine;
    {
      const std::lock_guard lock(z.sperre);
      const auto it = z.plaetze.find(stelle);
      if (it == z.plaetze.end()) return false;
      urteil = it->second.urteil;
      if (urteil == TbUrteil::Abgewiesen && !it->second.ersatzSuchen) {
        z.gesperrt[stelle].store(Endgueltig, std::memory_order_release);
        return false;
      }
    }
    switch (urteil) {
      case TbUrteil::Gut:
        return true;
      case TbUrteil::Keine:
        return false;
      case TbUrteil::Abgewiesen: {
        const std::lock_guard lock(z.pruefen);
        ErsatzSuchen(working, seite, extent);
        break;
      }
      case TbUrteil::Ungeprueft: {
        const std::lock_guard lock(z.pruefen);
        Pruefen(working, seite, extent);
        break;
      }
    }
  }
  return false;
}

TbDateiStand TbDateiKennungVergleichen(int32_t working, int32_t seite, int32_t extent,
                                       const TbKennung& jetzt) {
  if (!InBereich(working, seite, extent)) return TbDateiStand::Anders;
  Zustand& z = Z();
  std::string name;
  {
    std::unique_lock lock(z.sperre);
    const auto it = z.plaetze.find(Stelle(working, seite, extent));
    if (it == z.plaetze.end() || it->second.urteil == TbUrteil::Keine) return TbDateiStand::Anders;
    Platz& p = it->second;
    if (p.kennung == jetzt) return TbDateiStand::Gleich;
    name = p.name;
    // Only metadata changed (a mode, a link, times set): the content is
    // what was checked unless a write set the modification time back, and
    // only the list can tell. Without a digest there is nothing to read.
    if (p.kennung.InhaltGleich(jetzt)) {
      if (p.soll == MD5KeinDigest) {
        p.kennung = jetzt;
        return TbDateiStand::Gleich;
      }
      if (p.urteil == TbUrteil::Abgewiesen) return TbDateiStand::Anders;
      p.urteil = TbUrteil::Ungeprueft;
      Sperren(working, seite, extent, true);
      return TbDateiStand::Pruefen;
    }
  }
  TbReport("*** %s: %s\n", name.c_str(), GrundAnders);
  TbDateiAbweisen(working, seite, extent, name, GrundAnders);
  return TbDateiStand::Anders;
}

TbBefund TbPruefungUrteil(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                          int fd, const MD5Digest& soll) {
  struct stat st;
  TbKennung kennung;
  if (!TbKennungNehmen(fd, kennung, &st) || !S_ISREG(st.st_mode)) return TbBefund::Unlesbar;
  MD5Digest ist;
  if (TbInhaltPruefen(fd, nullptr, soll, ist) != 0) return TbBefund::Unlesbar;
  const bool intakt = ist == soll;
  TbPruefsummeBehalten(name, kennung, ist, !intakt);
  if (!InBereich(working, seite, extent)) return intakt ? TbBefund::Intakt : TbBefund::Fehlerhaft;
  Zustand& z = Z();
  const std::lock_guard pruefen(z.pruefen);
  Platz p;
  Lesen(working, seite, extent, p);
  const bool registriert = p.urteil != TbUrteil::Keine && p.name == name;
  if (!intakt) {
    if (registriert && p.urteil != TbUrteil::Abgewiesen) {
      TbReport("*** %s: %s\n", name.c_str(), GrundDigest);
      TbDateiAbweisen(working, seite, extent, name, GrundDigest);
      TbCacheDateiVergessen(working, seite, extent);
    }
    return TbBefund::Fehlerhaft;
  }
  bool gibt = false;
  if (registriert && (p.kennung == kennung || !p.komprimiert)) {
    // The file checked is the one the cache reads from now on; what it
    // cached of the file before is read again.
    TbCacheDateiVergessen(working, seite, extent);
    {
      const std::lock_guard lock(z.sperre);
      z.plaetze[Stelle(working, seite, extent)].soll = soll;
    }
    Freigeben(working, seite, extent, kennung);
    gibt = true;
  } else if (registriert || (p.abgewiesen == name && p.urteil != TbUrteil::Gut &&
                             p.urteil != TbUrteil::Ungeprueft)) {
    // A compressed file's block index, or a file never registered: read
    // as a registration reads it.
    gibt = Einsetzen(working, seite, extent, name);
  } else {
    gibt = p.abgewiesen == name;  // a sound file of a later folder serves
  }
  if (gibt) {
    const std::lock_guard lock(z.sperre);
    Platz& q = z.plaetze[Stelle(working, seite, extent)];
    if (q.abgewiesen == name) {
      q.abgewiesen.clear();
      q.grund.clear();
    }
  }
  return TbBefund::Intakt;
}

std::string TbPruefungAbgewiesen(int32_t working, int32_t seite, int32_t extent) {
  Platz p;
  if (!InBereich(working, seite, extent) || !Lesen(working, seite, extent, p)) return {};
  return p.abgewiesen;
}

bool TbPruefungAbgewiesen(int32_t working) {
  if (working < 0 || working >= TbWorkingCount) return false;
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t e = 0; e < TbMaxExtents; ++e)
      if (!TbPruefungAbgewiesen(working, s, e).empty()) return true;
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

}  // namespace galdrik
