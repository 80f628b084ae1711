// The record of each table file slot and every change of where its file
// stands.
#include "tablebase/tbdatei.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>
#include <utility>

#include "core/log.h"
#include "core/tbhook.h"
#include "interface/belegung.h"

namespace galdrik {

std::array<std::atomic<uint8_t>, TbWorkingCount * 2> tbSeiteGesperrt{};
std::array<std::atomic<int64_t>, TbWorkingCount * 2> tbNaechsterBlick{};

namespace {

constexpr uint32_t KeineStelle = ~uint32_t{0};

std::atomic<int64_t> laengstesWarten{TbLaengstesWarten};

// A wait looks at the deadline, the caller's stop and the file at least
// this often.
constexpr int64_t Scheibe = 20'000'000;
// A check that leaves its file waiting is not made again before this much
// later, even where the rest it asks for is already over.
constexpr int64_t Atempause = 5'000'000;
// Looks at a side's files, by TbUhr.
constexpr int64_t BlickAbstand = 1'000'000'000;

struct Platz {
  TbDateiEintrag datei;
  // Refused since its registration: a later folder is looked in at the
  // slot's next use.
  bool ersatzSuchen = false;
  // A thread checks, replaces or changes it: probes wait.
  bool gehalten = false;
  // A waiting file is not checked before then (ns by TbUhr): its identity
  // rests from then on.
  int64_t nichtVor = 0;
  // The identity the record last saw the file with, and since when by its
  // own clock (TbUhr), every look since finding it unchanged: what a
  // refusal's rest is told by, and an identity seen unchanged for its
  // margin rests for values too, whatever its change time says against
  // this machine's clock.
  TbKennung gesehen;
  int64_t gesehenSeit = 0;
  bool gesehenGilt = false;
  // Its content seen to move while registered (since it was last judged):
  // a refusal waits for the longer rest a copy under way needs.
  bool bewegt = false;
  // What the registered file was refused for since it last gave values
  // (its reason, size and digest), where `urteilGilt`.
  bool urteilGilt = false;
  std::string urteilGrund;
  uint64_t urteilGroesse = 0;
  MD5Digest urteilDigest = MD5KeinDigest;
  // Gone from its folder: the identity kept is the folder's, and only a
  // file back under its name moves it.
  bool fort = false;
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

// The stop of the job on this thread, and every how many probes it looks
// at its files.
thread_local const std::atomic<bool>* stoppBool = nullptr;
thread_local int32_t tbBlickAbstand = 1;
thread_local const std::atomic<uint8_t>* stoppByte = nullptr;

// The deadline every probe of this thread waits under while a TbEineFrist
// lives, else null.
thread_local TbFrist* eineFrist = nullptr;

// The check this thread makes for a probe: the probe's deadline, whether
// the probe waits at all (else only a stop ends the check's read), and
// whether the read gave up.
struct Pruefrahmen {
  TbFrist* frist;
  bool warten;
  bool aufgegeben;
};
thread_local Pruefrahmen* pruefrahmen = nullptr;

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

int64_t Aenderung(const TbKennung& k) {
  return k.aenderungSekunden * 1'000'000'000 + k.aenderungNanosekunden;
}

// Under the record's lock: the record sees the file with this identity
// now. Another identity than the one it saw last is a move (once the slot
// has a file it saw), and its rest begins now; a move of its content (its
// size, modification time or inode) asks the longer rest of a copy under
// way, a mode, link count or change time moved alone does not.
void Sehen(Platz& p, const TbKennung& kennung, int64_t jetzt) {
  if (p.gesehenGilt && p.gesehen == kennung) return;
  if (p.gesehenGilt && !p.gesehen.InhaltGleich(kennung)) p.bewegt = true;
  p.gesehen = kennung;
  p.gesehenSeit = jetzt;
  p.gesehenGilt = true;
}

// Under the record's lock: the file waits, with this identity, until that
// identity rests for its margin: its change time that far behind, or the
// identity seen unchanged that long.
void Warten(Platz& p, const TbKennung& kennung) {
  p.datei.kennung = kennung;
  p.datei.zustand = TbDateiZustand::Wartet;
  p.fort = false;
  const int64_t jetzt = TbUhr();
  Sehen(p, kennung, jetzt);
  const int64_t ruhe = TbKennungRand(kennung);
  const int64_t ab = std::min(Aenderung(kennung) + ruhe, p.gesehenSeit + ruhe);
  p.nichtVor = ab > jetzt ? ab : 0;
}

// Under the record's lock: the rest a refusal of the file asks for.
int64_t AbweisRuhe(const Platz& p, const TbKennung& kennung) {
  return p.bewegt ? TbBewegtRuhe(kennung) : TbAbweisRuhe(kennung);
}

// Under the record's lock: the file with this identity in that state. Only
// an identity at rest carries a verdict: a file that would give values
// with a fresh one waits for it to rest and is read again then.
void Setzen(Platz& p, const TbKennung& kennung, TbDateiZustand zustand) {
  if (zustand == TbDateiZustand::Wartet || (zustand == TbDateiZustand::Gut && kennung.frisch)) {
    Warten(p, kennung);
    return;
  }
  p.datei.kennung = kennung;
  p.datei.zustand = zustand;
  p.nichtVor = 0;
  p.fort = false;
  Sehen(p, kennung, TbUhr());
  // A verdict ends the motion it waited for.
  p.bewegt = false;
  if (zustand == TbDateiZustand::Gut) {
    p.datei.unbeurteilt = false;
    p.urteilGilt = false;
  }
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

// The hold of a free slot by this thread's check, the record's lock let go
// meanwhile: given back, under the lock again, on every way out.
class Gehalten {
 public:
  Gehalten(std::unique_lock<std::mutex>& lock, uint32_t stelle) : lock_(lock), stelle_(stelle) {
    Nehmen(lock_, stelle_);
    lock_.unlock();
  }
  ~Gehalten() {
    lock_.lock();
    Loslassen(stelle_);
  }
  Gehalten(const Gehalten&) = delete;
  Gehalten& operator=(const Gehalten&) = delete;

 private:
  std::unique_lock<std::mutex>& lock_;
  uint32_t stelle_;
};

int64_t Stetig() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// How long a wait may still last (ns): 0 once the deadline passed or the
// caller was stopped. The deadline begins with the first wait.
int64_t Rest(TbFrist& eigene) {
  TbFrist& frist = eineFrist ? *eineFrist : eigene;
  const int64_t jetzt = Stetig();
  if (frist.bis == 0) frist.bis = jetzt + laengstesWarten.load(std::memory_order_relaxed);
  if (jetzt >= frist.bis || TbWartenGestoppt()) return 0;
  return frist.bis - jetzt;
}

// Why a wait ended before its file was ready.
TbBereit Ende() { return TbWartenGestoppt() ? TbBereit::Gestoppt : TbBereit::Frist; }

// A child of fork() has none of its parent's threads: a lock one of them
// held at the fork, or a slot one of them held for its check, is never
// given back there. The child's start free, and a file a parent's thread
// was checking is checked again. The library never forks, so the forking
// thread holds none of them.
void NachDerGabelungKind() {
  Zustand& z = Z();
  new (&z.bits) std::mutex;
  new (&z.sperre) std::mutex;
  new (&z.namenSperre) std::mutex;
  new (&z.losgelassen) std::condition_variable;
  eigeneStelle = KeineStelle;
  for (auto& [stelle, p] : z.plaetze) {
    if (!p.gehalten) continue;
    p.gehalten = false;
    if (p.datei.zustand == TbDateiZustand::Gut) {
      p.datei.zustand = TbDateiZustand::Wartet;
      p.nichtVor = 0;
    }
    Markieren(stelle, p);
  }
}

[[maybe_unused]] const int gabelung = ::pthread_atfork(nullptr, nullptr, NachDerGabelungKind);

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
      tbNaechsterBlick[size_t(w) * 2 + size_t(s)].store(0, std::memory_order_relaxed);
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
  if (p.datei.name != name) {
    p.gesehenGilt = false;
    p.bewegt = false;
    p.urteilGilt = false;
  }
  if (zustand == TbDateiZustand::Wartet &&
      (p.datei.zustand == TbDateiZustand::Keine || p.datei.name != name))
    p.datei.unbeurteilt = true;
  p.datei.ordner = ordner;
  p.datei.name = name;
  p.datei.komprimiert = komprimiert;
  p.datei.soll = soll;
  // A registration tries the later folders itself; a check that refused
  // the file leaves them to be tried.
  if (eigeneStelle != stelle) p.ersatzSuchen = false;
  Setzen(p, kennung, zustand);
  // A refused file that a check of its identity at rest found sound is no
  // longer listed.
  if (p.datei.zustand == TbDateiZustand::Gut && p.datei.abgewiesen == name) {
    p.datei.abgewiesen.clear();
    p.datei.grund.clear();
  }
  Markieren(stelle, p);
}

void TbDateiAbweisen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                     const std::string& grund, const TbKennung& kennung, bool gezaehlt,
                     const MD5Digest& gefunden) {
  bool zaehlen = !gezaehlt;
  if (InBereich(working, seite, extent)) {
    Zustand& z = Z();
    const uint32_t stelle = Stelle(working, seite, extent);
    const std::lock_guard lock(z.sperre);
    Platz& p = z.plaetze[stelle];
    if (p.gehalten && eigeneStelle != stelle) return;
    // A file refused once is counted and named once, whatever touched it
    // between its refusals.
    if (p.datei.abgewiesen == name && p.datei.grund == grund) zaehlen = false;
    if (p.datei.zustand != TbDateiZustand::Keine && p.datei.name == name) {
      if (p.datei.zustand == TbDateiZustand::Abgewiesen) zaehlen = false;
      Setzen(p, kennung, TbDateiZustand::Abgewiesen);
      p.ersatzSuchen = true;
      p.urteilGilt = true;
      p.urteilGrund = grund;
      p.urteilGroesse = kennung.groesse;
      p.urteilDigest = gefunden;
      Markieren(stelle, p);
    }
    if (p.datei.abgewiesen.empty()) {
      p.datei.abgewiesen = name;
      p.datei.grund = grund;
    }
  }
  if (zaehlen) TBDateiFehler(name.c_str());
}

void TbDateiVertagen(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung,
                     bool bewegt) {
  if (!InBereich(working, seite, extent)) return;
  const uint32_t stelle = Stelle(working, seite, extent);
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(stelle);
  if (!p || p->datei.zustand == TbDateiZustand::Keine) return;
  Warten(*p, kennung);
  p->bewegt = p->bewegt || bewegt;
  Markieren(stelle, *p);
}

bool TbDateiKennungRuht(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung) {
  const int64_t ruhe = TbKennungRand(kennung);
  const int64_t jetzt = TbUhr();
  if (Aenderung(kennung) + ruhe <= jetzt) return true;
  if (!InBereich(working, seite, extent)) return false;
  const std::lock_guard lock(Z().sperre);
  const Platz* p = Finden(Stelle(working, seite, extent));
  return p && p->gesehenGilt && p->gesehen == kennung && jetzt >= p->gesehenSeit + ruhe;
}

void TbDateiGesehen(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung) {
  if (!InBereich(working, seite, extent)) return;
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(Stelle(working, seite, extent));
  if (p && p->datei.zustand != TbDateiZustand::Keine && !p->fort) Sehen(*p, kennung, TbUhr());
}

bool TbDateiSchonAbgewiesen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                            const std::string& grund) {
  if (!InBereich(working, seite, extent)) return false;
  const std::lock_guard lock(Z().sperre);
  const Platz* p = Finden(Stelle(working, seite, extent));
  return p && p->datei.abgewiesen == name && p->datei.grund == grund;
}

bool TbDateiAbweisbar(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung) {
  if (!InBereich(working, seite, extent)) return false;
  const int64_t jetzt = TbUhr();
  const std::lock_guard lock(Z().sperre);
  const Platz* p = Finden(Stelle(working, seite, extent));
  return p && p->gesehenGilt && p->gesehen == kennung &&
         jetzt >= p->gesehenSeit + AbweisRuhe(*p, kennung);
}

bool TbDateiWiederAbweisbar(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                            const std::string& grund, const TbKennung& kennung,
                            const MD5Digest& gefunden) {
  if (!InBereich(working, seite, extent) || grund.empty()) return false;
  const std::lock_guard lock(Z().sperre);
  const Platz* p = Finden(Stelle(working, seite, extent));
  return p && p->urteilGilt && p->datei.name == name && p->urteilGrund == grund &&
         p->urteilGroesse == kennung.groesse && p->urteilDigest == gefunden;
}

void TbDateiAbweisungVertagen(int32_t working, int32_t seite, int32_t extent,
                              const TbKennung& kennung, bool fort) {
  if (!InBereich(working, seite, extent)) return;
  const uint32_t stelle = Stelle(working, seite, extent);
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(stelle);
  if (!p || p->datei.zustand == TbDateiZustand::Keine) return;
  const int64_t jetzt = TbUhr();
  Sehen(*p, kennung, jetzt);
  p->datei.kennung = kennung;
  p->datei.zustand = TbDateiZustand::Wartet;
  p->fort = fort;
  const int64_t ab = p->gesehenSeit + AbweisRuhe(*p, kennung);
  p->nichtVor = ab > jetzt ? ab : 0;
  Markieren(stelle, *p);
}

int64_t TbDateiFaelligAb(int32_t working, int32_t seite, int32_t extent) {
  if (!InBereich(working, seite, extent)) return -1;
  const std::lock_guard lock(Z().sperre);
  const Platz* p = Finden(Stelle(working, seite, extent));
  if (!p || p->datei.zustand != TbDateiZustand::Wartet) return -1;
  return p->nichtVor;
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

TbDateiArbeit TbDateiArbeitLesen() {
  const std::lock_guard lock(Z().sperre);
  return Z().arbeit;
}

void TbWartenFristSetzen(int64_t nanosekunden) {
  laengstesWarten.store(nanosekunden > 0 ? nanosekunden : TbLaengstesWarten,
                        std::memory_order_relaxed);
}

TbEineFrist::TbEineFrist() : vorher_(eineFrist) {
  if (!vorher_) eineFrist = &frist_;
}

TbEineFrist::~TbEineFrist() {
  if (!vorher_) eineFrist = nullptr;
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

void TbDateiAbmelden(int32_t working, int32_t seite, int32_t extent) {
  if (!InBereich(working, seite, extent)) return;
  const uint32_t stelle = Stelle(working, seite, extent);
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(stelle);
  if (!p || p->datei.zustand != TbDateiZustand::Abgewiesen) return;
  // The registration tries the later folders itself.
  p->ersatzSuchen = false;
  p->nichtVor = 0;
  p->fort = false;
  Markieren(stelle, *p);
}

void TbDateiAbgewiesenVergessen(int32_t working, int32_t seite, int32_t extent,
                                const std::string& name) {
  if (!InBereich(working, seite, extent)) return;
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(Stelle(working, seite, extent));
  if (p && p->datei.abgewiesen == name) {
    p->datei.abgewiesen.clear();
    p->datei.grund.clear();
  }
}

bool TbExtentGesperrt(int32_t working, int32_t seite, int32_t extent) {
  return InBereich(working, seite, extent) &&
         Z().gesperrt[Stelle(working, seite, extent)].load(std::memory_order_acquire) != 0;
}

TbWartenStopp::TbWartenStopp(const std::atomic<bool>& stopp)
    : vorherBool_(stoppBool), vorherByte_(stoppByte), vorherAbstand_(tbBlickAbstand) {
  stoppBool = &stopp;
  stoppByte = nullptr;
  tbBlickAbstand = TbBlickProben;
}

TbWartenStopp::TbWartenStopp(const std::atomic<uint8_t>& stopp)
    : vorherBool_(stoppBool), vorherByte_(stoppByte), vorherAbstand_(tbBlickAbstand) {
  stoppBool = nullptr;
  stoppByte = &stopp;
  tbBlickAbstand = TbBlickProben;
}

TbWartenStopp::~TbWartenStopp() {
  stoppBool = vorherBool_;
  stoppByte = vorherByte_;
  tbBlickAbstand = vorherAbstand_;
}

int32_t TbBlickAbstand() { return tbBlickAbstand; }

bool TbWartenGestoppt() {
  return (stoppBool && stoppBool->load(std::memory_order_acquire)) ||
         (stoppByte && stoppByte->load(std::memory_order_acquire) != 0) || TBSucheGestoppt() ||
         AufrufeWerdenBeendet();
}

bool TbLesenAufgeben() {
  Pruefrahmen* r = pruefrahmen;
  if (!r) return false;
  const bool aufgeben = r->warten ? Rest(*r->frist) == 0 : TbWartenGestoppt();
  r->aufgegeben = r->aufgegeben || aufgeben;
  return aufgeben;
}

TbBereit TbDateiBereit(int32_t working, int32_t seite, int32_t extent, bool warten,
                       TbFrist* frist) {
  if (!InBereich(working, seite, extent)) return TbBereit::Nein;
  Zustand& z = Z();
  const uint32_t stelle = Stelle(working, seite, extent);
  // Refused with nothing left to try: every probe of such a table comes
  // here, so it fails without a lock.
  if (z.gesperrt[stelle].load(std::memory_order_acquire) == Endgueltig) return TbBereit::Nein;
  TbFrist eigene;
  TbFrist& f = frist ? *frist : eigene;
  std::unique_lock lock(z.sperre);
  for (bool ersterCheck = true;;) {
    Platz* p = Finden(stelle);
    if (!p) return TbBereit::Nein;
    if (p->gehalten) {
      const int64_t rest = warten ? Rest(f) : 0;
      if (rest == 0) return warten ? Ende() : TbBereit::Nein;
      z.losgelassen.wait_for(lock, std::chrono::nanoseconds(std::min(rest, Scheibe)));
      continue;
    }
    bool ersetzen = false;
    switch (p->datei.zustand) {
      case TbDateiZustand::Gut:
        return TbBereit::Ja;
      case TbDateiZustand::Keine:
        return TbBereit::Nein;
      case TbDateiZustand::Abgewiesen:
        if (!p->ersatzSuchen) {
          z.gesperrt[stelle].store(Endgueltig, std::memory_order_release);
          return TbBereit::Nein;
        }
        p->ersatzSuchen = false;
        ersetzen = true;
        break;
      case TbDateiZustand::Wartet:
        if (const int64_t bis = p->nichtVor, jetzt = TbUhr(); jetzt < bis) {
          if (!warten) return TbBereit::Nein;
          const int64_t rest = Rest(f);
          if (rest == 0) return Ende();
          // Meanwhile the file is looked at by name: a copy that goes on,
          // or one put in its place, makes it due for its check at once.
          const std::string name = p->datei.name;
          const TbKennung bisher = p->datei.kennung;
          const bool fort = p->fort;
          lock.unlock();
          std::this_thread::sleep_for(
              std::chrono::nanoseconds(std::min({bis - jetzt, rest, Scheibe})));
          TbKennung jetztSo;
          const bool da = TbKennungPfad(name.c_str(), jetztSo);
          lock.lock();
          Platz* q = Finden(stelle);
          if (q && !q->gehalten && q->datei.zustand == TbDateiZustand::Wartet &&
              q->datei.name == name && q->fort == fort && q->datei.kennung == bisher &&
              (fort ? da : !da || !(jetztSo == bisher))) {
            Warten(*q, da ? jetztSo : TbKennung{});
            Markieren(stelle, *q);
          }
          continue;
        }
        break;
    }
    // A check is work, not a wait, but the one after a check that left
    // the file waiting is made only within the deadline and before the
    // caller's stop; and every check's read of a large file gives up at
    // either (TbLesenAufgeben), so that a stop never waits for the disk.
    if (!ersterCheck && Rest(f) == 0) return Ende();
    ersterCheck = false;
    const TbDateiArbeit arbeit = z.arbeit;
    if (!(ersetzen ? arbeit.ersetzen != nullptr : arbeit.pruefen != nullptr)) return TbBereit::Nein;
    TbPruefAusgang ausgang = TbPruefAusgang::Aufgeben;
    Pruefrahmen rahmen{&f, warten, false};
    {
      const Gehalten halt(lock, stelle);
      Pruefrahmen* const vorher = std::exchange(pruefrahmen, &rahmen);
      // A check that throws (out of memory, say) judged nothing: the file
      // stays as it was, and this probe gives up.
      try {
        if (ersetzen)
          ausgang = arbeit.ersetzen(working, seite, extent) ? TbPruefAusgang::Geurteilt
                                                            : TbPruefAusgang::Aufgeben;
        else
          ausgang = arbeit.pruefen(working, seite, extent);
      } catch (...) {
        ausgang = TbPruefAusgang::Aufgeben;
      }
      pruefrahmen = vorher;
    }
    // A read cut short judged nothing: the file waits as it did.
    if (rahmen.aufgegeben) return Ende();
    if (ausgang == TbPruefAusgang::Aufgeben) return TbBereit::Nein;
    Platz* q = Finden(stelle);
    if (!warten)
      return q && q->datei.zustand == TbDateiZustand::Gut ? TbBereit::Ja : TbBereit::Nein;
    // A file still in motion is not read again at once: a writer that
    // writes every few milliseconds would have it read without pause.
    if (q && !q->gehalten && q->datei.zustand == TbDateiZustand::Wartet)
      q->nichtVor = std::max(q->nichtVor, TbUhr() + Atempause);
  }
}

TbDateiZustand TbDateiKennungVergleichen(int32_t working, int32_t seite, int32_t extent,
                                         const TbKennung& jetzt) {
  if (!InBereich(working, seite, extent)) return TbDateiZustand::Keine;
  const uint32_t stelle = Stelle(working, seite, extent);
  const std::lock_guard lock(Z().sperre);
  Platz* p = Finden(stelle);
  if (!p) return TbDateiZustand::Keine;
  if (p->datei.zustand != TbDateiZustand::Keine && !p->fort && !(p->datei.kennung == jetzt)) {
    // Metadata moved, or the content, or another file took the name:
    // nothing is read of it, nor is it refused, until it is checked again.
    Warten(*p, jetzt);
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

void TbSeiteBlicken(int32_t working, int32_t seite, int64_t jetzt) {
  if (working < 0 || working >= TbWorkingCount || seite < 0 || seite > 1) return;
  std::atomic<int64_t>& naechster = tbNaechsterBlick[size_t(working * 2 + seite)];
  int64_t faellig = naechster.load(std::memory_order_relaxed);
  // One thread looks; the others read on.
  if (jetzt < faellig ||
      !naechster.compare_exchange_strong(faellig, jetzt + BlickAbstand, std::memory_order_relaxed))
    return;
  std::string namen[TbMaxExtents];
  {
    const std::lock_guard lock(Z().sperre);
    for (int32_t e = 0; e < TbMaxExtents; ++e)
      if (const Platz* p = Finden(Stelle(working, seite, e));
          p && !p->gehalten &&
          (p->datei.zustand == TbDateiZustand::Gut ||
           p->datei.zustand == TbDateiZustand::Abgewiesen))
        namen[e] = p->datei.name;
  }
  for (int32_t e = 0; e < TbMaxExtents; ++e) {
    if (namen[e].empty()) continue;
    // A name that names nothing has the empty identity, as a file refused
    // for being gone has.
    TbKennung kennung;
    if (!TbKennungPfad(namen[e].c_str(), kennung)) kennung = TbKennung{};
    TbDateiKennungVergleichen(working, seite, e, kennung);
  }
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
