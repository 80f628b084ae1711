// The record of each table file slot and every change of where its file
// stands.
#include "tablebase/tbdatei.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "core/log.h"

namespace galdrik {

std::array<std::atomic<uint8_t>, TbWorkingCount * 2> tbSeiteGesperrt{};

namespace {

// The longest a probe waits for a fresh verdict's stamp to lie behind: the
// widest margin a stamp needs, and a little more. A change time ahead of
// this process's clock (another machine's) is not waited for longer.
constexpr int64_t LaengstesWarten = 2'100'000'000;
// Checks a probe makes of a file that changes under every read before it
// gives up for now; the file stays waiting for the next probe.
constexpr int PruefungenHoechstens = 3;

constexpr uint32_t KeineStelle = ~uint32_t{0};

struct Platz {
  TbDateiEintrag datei;
  std::string grund;  // why the listed file was refused
  // Refused since its registration: a later folder is looked in at the
  // slot's next use.
  bool ersatzSuchen = false;
  // A thread checks, replaces or changes it: probes wait.
  bool gehalten = false;
  // A fresh verdict waits for its stamp to lie behind until then (ns by
  // TbUhr; 0: checked as soon as a probe comes), and gives values once it
  // read the file with this identity again.
  int64_t nichtVor = 0;
  TbKennung gewartetAuf;
  bool gewartet = false;
};

struct Zustand {
  std::array<std::atomic<uint8_t>, TbWorkingCount * 2 * TbMaxExtents> gesperrt{};
  // Held while a side's mark is made from its extents' bits: two changes
  // of one side never leave the mark of the one made first.
  std::mutex bits;
  // The slots and the registrations' folders. Taken after the cache's
  // lock, never before it.
  std::mutex sperre;
  // Told whenever a thread lets go of a slot it held.
  std::condition_variable losgelassen;
  std::unordered_map<uint32_t, Platz> plaetze;
  std::array<std::vector<std::string>, TbSetCount> ordner;
  TbDateiArbeit arbeit;

  // Refused files counted since the last reset, and the first names.
  std::mutex namenSperre;
  std::atomic<uint32_t> defekt{0};
  std::vector<std::string> defekteNamen;
};

Zustand& Z() {
  static Zustand z;
  return z;
}

// The slot this thread holds for its check, if any: what it records there
// is the check's, not a read that came before the check.
thread_local uint32_t eigeneStelle = KeineStelle;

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

void Sperren(uint32_t stelle, bool an) {
  Zustand& z = Z();
  const std::lock_guard lock(z.bits);
  z.gesperrt[stelle].store(an ? Gesperrt : 0, std::memory_order_release);
  const uint32_t seite = stelle / TbMaxExtents;
  uint8_t irgendeins = 0;
  for (uint32_t e = 0; e < uint32_t(TbMaxExtents); ++e)
    irgendeins |= z.gesperrt[seite * TbMaxExtents + e].load(std::memory_order_relaxed);
  tbSeiteGesperrt[seite].store(irgendeins, std::memory_order_release);
}

// Under the record's lock: the mark as the slot's state asks.
void Markieren(uint32_t stelle, const Platz& p) {
  Sperren(stelle, p.gehalten || p.datei.zustand != TbDateiZustand::Gut);
}

// Under the record's lock: a file found intact with this identity gives
// values, unless its digest was read while a write could still have left
// its times as they were; then it is read once more when that lies behind.
void Setzen(Platz& p, const TbKennung& kennung, TbDateiZustand zustand) {
  p.datei.kennung = kennung;
  p.datei.zustand = zustand;
  p.nichtVor = 0;
  const bool gelesen = p.datei.soll != MD5KeinDigest;
  if (zustand != TbDateiZustand::Gut || !gelesen || !kennung.frisch) return;
  // Read once more after waiting for it, its content's identity unchanged
  // since: a re-read that found the content sound is not undone by a
  // change of metadata alone, and a clock behind the file system's stamps
  // cannot be waited out.
  if (p.gewartet && p.gewartetAuf.InhaltGleich(kennung)) return;
  p.datei.zustand = TbDateiZustand::Wartet;
  p.nichtVor = std::min(TbKennungReifAb(kennung), TbUhr() + LaengstesWarten);
  p.gewartetAuf = kennung;
  p.gewartet = true;
}

Platz* Finden(uint32_t stelle) {
  Zustand& z = Z();
  const auto it = z.plaetze.find(stelle);
  return it == z.plaetze.end() ? nullptr : &it->second;
}

// Under the record's lock (in `lock`): waits until no thread holds the
// slot, then holds it. False when the slot has no record.
bool Nehmen(std::unique_lock<std::mutex>& lock, uint32_t stelle) {
  Zustand& z = Z();
  for (;;) {
    Platz* p = Finden(stelle);
    if (!p) return false;
    if (!p->gehalten) {
      p->gehalten = true;
      Markieren(stelle, *p);
      eigeneStelle = stelle;
      return true;
    }
    z.losgelassen.wait(lock);
  }
}

void Loslassen(uint32_t stelle) {
  Zustand& z = Z();
  eigeneStelle = KeineStelle;
  if (Platz* p = Finden(stelle)) {
    p->gehalten = false;
    Markieren(stelle, *p);
  }
  z.losgelassen.notify_all();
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
                     TbDateiZustand zustand, const MD5Digest& soll) {
  if (!InBereich(working, seite, extent)) return;
  Zustand& z = Z();
  const uint32_t stelle = Stelle(working, seite, extent);
  const std::lock_guard lock(z.sperre);
  Platz& p = z.plaetze[stelle];
  if (p.datei.name != name) p.gewartet = false;
  p.datei.ordner = ordner;
  p.datei.name = name;
  p.datei.komprimiert = komprimiert;
  p.datei.soll = soll;
  // A registration tries the later folders itself; a check that refused
  // the file leaves them to be tried.
  if (eigeneStelle != stelle) p.ersatzSuchen = false;
  Setzen(p, kennung, zustand);
  Markieren(stelle, p);
}

void TbDateiAbweisen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                     const std::string& grund, bool gezaehlt) {
  bool zaehlen = !gezaehlt;
  if (InBereich(working, seite, extent)) {
    Zustand& z = Z();
    const uint32_t stelle = Stelle(working, seite, extent);
    const std::lock_guard lock(z.sperre);
    Platz& p = z.plaetze[stelle];
    if (p.gehalten && eigeneStelle != stelle) return;
    if (p.datei.zustand != TbDateiZustand::Keine && p.datei.name == name) {
      // A file refused once is counted once.
      if (p.datei.zustand == TbDateiZustand::Abgewiesen) zaehlen = false;
      p.datei.zustand = TbDateiZustand::Abgewiesen;
      p.nichtVor = 0;
      p.ersatzSuchen = true;
      Markieren(stelle, p);
    }
    if (p.datei.abgewiesen.empty()) {
      p.datei.abgewiesen = name;
      p.grund = grund;
    }
  }
  if (zaehlen) TBDateiFehler(name.c_str());
}

bool TbDateiLesen(int32_t working, int32_t seite, int32_t extent, TbDateiEintrag& eintrag) {
  if (!InBereich(working, seite, extent)) return false;
  const std::lock_guard lock(Z().sperre);
  const Platz* p = Finden(Stelle(working, seite, extent));
  if (!p) return false;
  eintrag = p->datei;
  return true;
}

std::vector<std::string> TbDateiSpaetereOrdner(int32_t working, int32_t seite, int32_t extent) {
  if (!InBereich(working, seite, extent)) return {};
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  const Platz* p = Finden(Stelle(working, seite, extent));
  if (!p) return {};
  const auto& ordner = z.ordner[size_t(working / TbTableCount)];
  const auto it = std::find(ordner.begin(), ordner.end(), p->datei.ordner);
  if (it == ordner.end()) return {};
  return {it + 1, ordner.end()};
}

void TbDateiArbeitSetzen(const TbDateiArbeit& arbeit) {
  const std::lock_guard lock(Z().sperre);
  Z().arbeit = arbeit;
}

TbDateiHalt::TbDateiHalt(int32_t working, int32_t seite, int32_t extent)
    : working_(working), seite_(seite), extent_(extent) {
  if (!InBereich(working, seite, extent)) return;
  std::unique_lock lock(Z().sperre);
  gehalten_ = Nehmen(lock, Stelle(working, seite, extent));
}

TbDateiHalt::~TbDateiHalt() {
  if (!gehalten_) return;
  const std::lock_guard lock(Z().sperre);
  Loslassen(Stelle(working_, seite_, extent_));
}

void TbDateiFreigeben(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung,
                      const MD5Digest& soll) {
  if (!InBereich(working, seite, extent)) return;
  const uint32_t stelle = Stelle(working, seite, extent);
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(stelle);
  if (!p || p->datei.zustand == TbDateiZustand::Keine) return;
  p->datei.soll = soll;
  p->ersatzSuchen = false;
  Setzen(*p, kennung, TbDateiZustand::Gut);
  Markieren(stelle, *p);
}

void TbDateiAbgewiesenVergessen(int32_t working, int32_t seite, int32_t extent,
                                const std::string& name) {
  if (!InBereich(working, seite, extent)) return;
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(Stelle(working, seite, extent));
  if (p && p->datei.abgewiesen == name) {
    p->datei.abgewiesen.clear();
    p->grund.clear();
  }
}

bool TbExtentGesperrt(int32_t working, int32_t seite, int32_t extent) {
  return InBereich(working, seite, extent) &&
         Z().gesperrt[Stelle(working, seite, extent)].load(std::memory_order_acquire) != 0;
}

bool TbDateiBereit(int32_t working, int32_t seite, int32_t extent, bool warten) {
  if (!InBereich(working, seite, extent)) return false;
  Zustand& z = Z();
  const uint32_t stelle = Stelle(working, seite, extent);
  // Refused with nothing left to try: every probe of such a table comes
  // here, so it fails without a lock.
  if (z.gesperrt[stelle].load(std::memory_order_acquire) == Endgueltig) return false;
  std::unique_lock lock(z.sperre);
  for (int ungewiss = 0;;) {
    Platz* p = Finden(stelle);
    if (!p) return false;
    if (p->gehalten) {
      if (!warten) return false;
      z.losgelassen.wait(lock);
      continue;
    }
    bool ersetzen = false;
    switch (p->datei.zustand) {
      case TbDateiZustand::Gut:
        return true;
      case TbDateiZustand::Keine:
        return false;
      case TbDateiZustand::Abgewiesen:
        if (!p->ersatzSuchen) {
          z.gesperrt[stelle].store(Endgueltig, std::memory_order_release);
          return false;
        }
        p->ersatzSuchen = false;
        ersetzen = true;
        break;
      case TbDateiZustand::Wartet:
        if (const int64_t bis = p->nichtVor, jetzt = TbUhr(); jetzt < bis) {
          if (!warten) return false;
          lock.unlock();
          std::this_thread::sleep_for(std::chrono::nanoseconds(bis - jetzt));
          lock.lock();
          continue;
        }
        if (ungewiss == PruefungenHoechstens) return false;
        break;
    }
    const TbDateiArbeit arbeit = z.arbeit;
    const auto tun = ersetzen ? arbeit.ersetzen : arbeit.pruefen;
    if (!tun) return false;
    Nehmen(lock, stelle);
    lock.unlock();
    // A check that could not judge the file (no descriptor, or its bytes
    // changing under the read) leaves it waiting.
    if (!tun(working, seite, extent)) ++ungewiss;
    lock.lock();
    Loslassen(stelle);
  }
}

TbDateiZustand TbDateiKennungVergleichen(int32_t working, int32_t seite, int32_t extent,
                                         const TbKennung& jetzt) {
  if (!InBereich(working, seite, extent)) return TbDateiZustand::Keine;
  const uint32_t stelle = Stelle(working, seite, extent);
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(stelle);
  if (!p) return TbDateiZustand::Keine;
  if (p->datei.zustand == TbDateiZustand::Gut && !(p->datei.kennung == jetzt)) {
    // Metadata moved, or the content, or another file took the name:
    // nothing is read of it until it is checked again.
    p->datei.zustand = TbDateiZustand::Wartet;
    p->nichtVor = 0;
    Markieren(stelle, *p);
  }
  return p->datei.zustand;
}

void TbDateiNeuPruefen(int32_t working, int32_t seite, int32_t extent) {
  if (!InBereich(working, seite, extent)) return;
  const uint32_t stelle = Stelle(working, seite, extent);
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(stelle);
  if (!p || p->datei.zustand != TbDateiZustand::Gut) return;
  p->datei.zustand = TbDateiZustand::Wartet;
  p->nichtVor = 0;
  Markieren(stelle, *p);
}

TbDateiZustand TbDateiZustandLesen(int32_t working, int32_t seite, int32_t extent) {
  if (!InBereich(working, seite, extent)) return TbDateiZustand::Keine;
  const std::lock_guard lock(Z().sperre);
  const Platz* p = Finden(Stelle(working, seite, extent));
  return p ? p->datei.zustand : TbDateiZustand::Keine;
}

std::string TbDateiAbgewiesen(int32_t working, int32_t side, int32_t extent) {
  if (working < 0 || working >= TbWorkingCount || side < 0 || side > 1) return {};
  if (TbDescriptorSets[working].flags & TbFlagSymmetric) side = 0;
  TbDateiEintrag e;
  return TbDateiLesen(working, side, extent, e) ? e.abgewiesen : std::string();
}

bool TbAbgewiesen(int32_t working) {
  if (working < 0 || working >= TbWorkingCount) return false;
  const std::lock_guard lock(Z().sperre);
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t e = 0; e < TbMaxExtents; ++e)
      if (const Platz* p = Finden(Stelle(working, s, e)); p && !p->datei.abgewiesen.empty())
        return true;
  return false;
}

int32_t TbDateiAbgewieseneAnzahl(int32_t set) {
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  int32_t anzahl = 0;
  for (const auto& [stelle, p] : z.plaetze)
    anzahl += !p.datei.abgewiesen.empty() &&
              (set < 0 || int32_t(stelle / (2 * TbMaxExtents)) / TbTableCount == set);
  return anzahl;
}

bool TbDateiVorhanden(int32_t working, int32_t seite) {
  if (working < 0 || working >= TbWorkingCount) return false;
  const std::lock_guard lock(Z().sperre);
  for (int32_t s = 0; s < 2; ++s) {
    if (seite >= 0 && s != seite) continue;
    for (int32_t e = 0; e < TbMaxExtents; ++e) {
      const Platz* p = Finden(Stelle(working, s, e));
      if (p &&
          (p->datei.zustand == TbDateiZustand::Gut || p->datei.zustand == TbDateiZustand::Wartet))
        return true;
    }
  }
  return false;
}

bool TbSetBelegt(int32_t set) {
  Zustand& z = Z();
  const std::lock_guard lock(z.sperre);
  for (const auto& [stelle, p] : z.plaetze)
    if (p.datei.zustand != TbDateiZustand::Keine &&
        int32_t(stelle / (2 * TbMaxExtents)) / TbTableCount == set)
      return true;
  return false;
}

void TBDateiFehler(const char* fileName) {
  Zustand& z = Z();
  {
    const std::lock_guard lock(z.namenSperre);
    ++z.defekt;
    if (z.defekteNamen.size() < TbCorruptNamesKept)
      z.defekteNamen.emplace_back(fileName ? fileName : "");
  }
  LogZeile(std::string("EGTB-Datei fehlerhaft: ") + (fileName ? fileName : "") + "\n");
}

uint32_t TbCorruptFileCount() { return Z().defekt; }

void TbCorruptFileCountReset() {
  Zustand& z = Z();
  const std::lock_guard lock(z.namenSperre);
  z.defekt = 0;
  z.defekteNamen.clear();
}

std::vector<std::string> TbCorruptFileNames() {
  Zustand& z = Z();
  const std::lock_guard lock(z.namenSperre);
  return z.defekteNamen;
}

}  // namespace galdrik
