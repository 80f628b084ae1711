// What a table file's content is held against and how much of it a
// registration reads.
#include "tablebase/tbpruefung.h"

#include <md5.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <mutex>
#include <new>
#include <vector>

#include "tablebase/cache.h"
#include "tablebase/datacomp.h"

namespace galdrik {

namespace {

// A file registered unread, to be read after the registration.
struct Offen {
  int32_t working, seite, extent;
  uint64_t bytes;
};

struct Registrierung {
  // The list as the registration read it. A probe's check reads it again
  // where it could not be read for want of descriptors, beside other
  // probes' checks: under this lock.
  std::mutex listenSperre;
  std::vector<MD5Digest> liste;
  TbListe listenZustand = TbListe::Keine;
  std::string listenPfad;
  // Registration's own: written only while no probe runs.
  // Bytes the registrations of this process read of files they had no kept
  // verdict for, and how many they may: one budget a start, whatever the
  // number of sets it registers.
  std::atomic<uint64_t> gelesen{0};
  std::atomic<uint64_t> lesegrenze{uint64_t(256) << 20};
  bool aufschieben = false;
  std::vector<Offen> offen;
  // Slots the registration left waiting for their rest.
  struct Stelle {
    int32_t working, seite, extent;
  };
  std::vector<Stelle> ruhend;
};

Registrierung& R() {
  static Registrierung r;
  return r;
}

// Set while the registration's own wait checks files on this thread: those
// checks read within the start's budget, as the registration does, though
// a probe's check of the same file would read it whatever is left.
thread_local bool imBudget = false;
class ImBudget {
 public:
  ImBudget() { imBudget = true; }
  ~ImBudget() { imBudget = false; }
  ImBudget(const ImBudget&) = delete;
  ImBudget& operator=(const ImBudget&) = delete;
};

// Whether `bytes` would fit in what is left of the budget, taking nothing.
bool BudgetReicht(uint64_t bytes) {
  const Registrierung& r = R();
  return r.gelesen.load(std::memory_order_relaxed) + bytes <=
         r.lesegrenze.load(std::memory_order_relaxed);
}

// Takes `bytes` of the budget: false, and nothing taken, where it has not
// that much left.
bool BudgetNehmen(uint64_t bytes) {
  Registrierung& r = R();
  const uint64_t grenze = r.lesegrenze.load(std::memory_order_relaxed);
  uint64_t bisher = r.gelesen.load(std::memory_order_relaxed);
  do {
    if (bisher + bytes > grenze) return false;
  } while (!r.gelesen.compare_exchange_weak(bisher, bisher + bytes, std::memory_order_relaxed));
  return true;
}

// A child of fork() starts with the list's lock free: a parent's thread
// that held it is not there to give it back.
[[maybe_unused]] const int gabelung =
    ::pthread_atfork(nullptr, nullptr, [] { new (&R().listenSperre) std::mutex; });

}  // namespace

int32_t TbInhaltPruefen(int fd, const TbDecodeInfo* info, const MD5Digest& soll,
                        MD5Digest& gefunden) {
  // A probe's check reads under the probe's deadline and its caller's
  // stop: a file of hundreds of MB must not hold either up.
  if (const int32_t r = MD5Deskriptor(fd, gefunden, &TbLesenAufgeben); r != 0)
    return r == MD5Aufgegeben ? MD5Aufgegeben : -1;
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
  // Blocks decoded between two looks at the deadline and the stop: 4 MB.
  constexpr uint32_t Bloecke = 512;
  for (uint32_t b = 0; b < info->blockCount; ++b) {
    if (b % Bloecke == Bloecke - 1 && TbLesenAufgeben()) return MD5Aufgegeben;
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

void TbPruefungBeginnen(int32_t set, std::vector<std::string> ordner) {
  Registrierung& r = R();
  TbDateienBeginnen(set < TbSetCount ? set : -1, std::move(ordner));
  const std::lock_guard lock(r.listenSperre);
  r.liste.clear();
  r.listenZustand = TbListe::Keine;
  r.listenPfad.clear();
  r.offen.clear();
  r.ruhend.clear();
  if (set < 0 || set >= TbSetCount) return;
  r.listenPfad = TbMD5ListePfad();
  r.listenZustand = TbMD5ListeLesen(r.listenPfad, r.liste);
  if (r.listenZustand == TbListe::Unerreichbar) {
    // The block cache's descriptors are given back, and it is read once
    // more.
    TbCloseAllFiles();
    r.listenZustand = TbMD5ListeLesen(r.listenPfad, r.liste);
  }
  if (r.listenZustand != TbListe::Gesund) r.liste.clear();
}

bool TbPruefungListeBereit() {
  Registrierung& r = R();
  const std::lock_guard lock(r.listenSperre);
  if (r.listenZustand != TbListe::Unerreichbar) return true;
  r.listenZustand = TbMD5ListeLesen(r.listenPfad, r.liste);
  if (r.listenZustand != TbListe::Gesund) r.liste.clear();
  return r.listenZustand != TbListe::Unerreichbar;
}

void TbPruefungBeenden() { TbPruefsummenBald(); }

TbListe TbPruefungListe() {
  const std::lock_guard lock(R().listenSperre);
  return R().listenZustand;
}

MD5Digest TbPruefungSoll(int32_t working, int32_t t, int32_t extent) {
  Registrierung& r = R();
  const std::lock_guard lock(r.listenSperre);
  if (r.liste.empty() || working < 0 || working >= TbWorkingCount || t < 0 || t > 1 || extent < 0 ||
      extent >= TbMaxExtents)
    return MD5KeinDigest;
  return r.liste[size_t(TbMD5EintragNr(working, t, extent))];
}

TbBefund TbPruefungRegistrierung(int32_t working, int32_t side, int32_t extent,
                                 const std::string& name, int fd, TbKennung& kennung,
                                 const TbDecodeInfo* info, MD5Digest& sollAus, bool jetzt,
                                 MD5Digest* gefundenAus) {
  Registrierung& r = R();
  const MD5Digest soll = TbPruefungSoll(working, side, extent);
  sollAus = soll;
  if (gefundenAus) *gefundenAus = MD5KeinDigest;
  TbPruefsumme bekannt;
  const bool gefunden = TbPruefsummeNachsehen(name, kennung, bekannt);
  if (gefunden && gefundenAus) *gefundenAus = bekannt.digest;
  // Without a digest in the list only a check of this process that found
  // the file faulty speaks against it.
  if (soll == MD5KeinDigest)
    return gefunden && bekannt.fehlerhaft && bekannt.dieseSitzung ? TbBefund::Fehlerhaft
                                                                  : TbBefund::Ohne;
  if (gefunden && bekannt.digest == soll) return TbBefund::Intakt;
  // A compressed file's kept digest may be its own where the list now holds
  // its entries': it is read again.
  if (gefunden && !info) return TbBefund::Fehlerhaft;
  if (r.aufschieben && !jetzt) {
    const bool symmetrisch = TbDescriptorSets[working].flags & TbFlagSymmetric;
    r.offen.push_back({working, symmetrisch ? 0 : side, extent, kennung.groesse});
    return TbBefund::Offen;
  }
  if ((!jetzt || imBudget) && !BudgetNehmen(kennung.groesse)) return TbBefund::Offen;
  MD5Digest ist;
  if (const int32_t gelesen = TbInhaltPruefen(fd, info, soll, ist); gelesen != 0)
    return gelesen == MD5Aufgegeben ? TbBefund::Offen : TbBefund::Unlesbar;
  if (gefundenAus) *gefundenAus = ist;
  const bool fehlerhaft = ist != soll;
  // What was read of a file whose identity moved meanwhile is no verdict
  // on it, sound or not: a copy that keeps the times writes other bytes
  // and sets the modification time back, which only the change time tells.
  TbKennung danach;
  if (!TbKennungNehmen(fd, danach) || !(danach == kennung)) return TbBefund::Offen;
  TbPruefsummeBehalten(name, kennung, ist, fehlerhaft);
  return fehlerhaft ? TbBefund::Fehlerhaft : TbBefund::Intakt;
}

uint64_t TbPruefungLesegrenze() { return R().lesegrenze.load(std::memory_order_relaxed); }
void TbPruefungLesegrenzeSetzen(uint64_t bytes) {
  R().lesegrenze.store(bytes, std::memory_order_relaxed);
  R().gelesen.store(0, std::memory_order_relaxed);
}

void TbPruefungAufschieben(bool aufschieben) { R().aufschieben = aufschieben; }

void TbPruefungNachlesen() {
  Registrierung& r = R();
  const std::vector<Offen> offen = std::move(r.offen);
  r.offen.clear();
  {
    const ImBudget budget;
    for (const Offen& o : offen) {
      if (TbDateiZustandLesen(o.working, o.seite, o.extent) != TbDateiZustand::Wartet) continue;
      // A file larger than what is left may leave room for a smaller one;
      // its check takes what it reads.
      if (!BudgetReicht(o.bytes)) continue;
      // A file found faulty waits here for the rest a refusal asks, with
      // the others.
      if (TbDateiBereit(o.working, o.seite, o.extent, false) != TbBereit::Ja &&
          TbDateiZustandLesen(o.working, o.seite, o.extent) == TbDateiZustand::Wartet)
        TbPruefungRuheNotieren(o.working, o.seite, o.extent);
    }
  }
  TbPruefungRuheAbwarten();
  TbPruefsummenBald();
}

void TbPruefungRuheNotieren(int32_t working, int32_t seite, int32_t extent) {
  R().ruhend.push_back({working, seite, extent});
}

void TbPruefungRuheAbwarten() {
  Registrierung& r = R();
  std::vector<Registrierung::Stelle> ruhend = std::move(r.ruhend);
  r.ruhend.clear();
  // A refusal's short rest, and a little: what is due later (a file seen
  // in motion, a margin of seconds) is its first probe's to wait for. A
  // check may leave a file waiting once more (changed too lately to be
  // read, then found faulty): it is waited for within the same while.
  constexpr int64_t Hoechstens = 400'000'000;
  constexpr int ChecksHoechstens = 4;
  const int64_t grenze = TbUhr() + Hoechstens;
  std::vector<int> checks(ruhend.size(), 0);
  // Its checks read what the budget has left, no more: a set touched or
  // copied just before a start is read at its first use, table by table.
  const ImBudget budget;
  for (;;) {
    const int64_t jetzt = TbUhr();
    int64_t naechste = -1;
    for (size_t i = 0; i < ruhend.size(); ++i) {
      const auto& s = ruhend[i];
      const int64_t ab = TbDateiFaelligAb(s.working, s.seite, s.extent);
      if (ab < 0 || ab > grenze || checks[i] >= ChecksHoechstens) continue;
      if (ab <= jetzt) {
        ++checks[i];
        // A file refused now gives way to a sound one of a later folder at
        // once, as at a registration that refused it on the spot.
        if (TbDateiBereit(s.working, s.seite, s.extent, false) == TbBereit::Nein &&
            TbDateiZustandLesen(s.working, s.seite, s.extent) == TbDateiZustand::Abgewiesen)
          TbDateiBereit(s.working, s.seite, s.extent, false);
        // Still due after its check: left unread for want of budget, it is
        // its first probe's.
        if (const int64_t danach = TbDateiFaelligAb(s.working, s.seite, s.extent);
            danach >= 0 && danach <= TbUhr())
          checks[i] = ChecksHoechstens;
        naechste = jetzt;
      } else if (naechste < 0 || ab < naechste) {
        naechste = ab;
      }
    }
    if (naechste < 0) return;
    // The clock files are judged by lags up to a tick behind.
    if (naechste > jetzt)
      std::this_thread::sleep_for(std::chrono::nanoseconds(naechste - jetzt + 5'000'000));
  }
}

}  // namespace galdrik
