// The kept verdicts: read once, changed in memory, written whole, merged
// with what other processes sharing the file wrote meanwhile.
#include "tablebase/tbpruefvorrat.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "core/datadir.h"
#include "core/dateischreiber.h"
#include "core/log.h"
#include "core/textfile.h"
#include "tablebase/tbpruefsummen.h"

namespace galdrik {

namespace {

// Writes the kept verdicts when asked to, away from the threads that probe.
// Taken down first of the store, so its last write finds the rest there.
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

void VorDerGabelung();
void NachDerGabelungEltern();
void NachDerGabelungKind();

struct Vorrat {
  Vorrat() { ::pthread_atfork(VorDerGabelung, NachDerGabelungEltern, NachDerGabelungKind); }
  ~Vorrat() {
    if (!geforkt) delete schreiber;
  }

  std::mutex schreiben;  // one write at a time
  std::mutex sperre;     // everything below but the writer
  TbPruefsummen summen;
  bool gelesen = false;
  bool geaendert = false;
  bool fehlerGemeldet = false;  // since the last write that succeeded
  std::string pfad;

  // The writer thread, made at the first ask. A child of fork() has none of
  // its parent's threads: it leaves its copy of the parent's writer alone
  // (ending it would wait for good) and writes at once, since a thread made
  // in the child of a threaded process is more than POSIX promises.
  std::mutex schreiberSperre;
  Schreiber* schreiber = nullptr;
  bool geforkt = false;
};

Vorrat& V() {
  static Vorrat v;
  return v;
}

// No lock of the store is held mid-change across fork(): the child would
// find it held for good. A fork waits for a write under way.
void VorDerGabelung() {
  Vorrat& v = V();
  v.schreiberSperre.lock();
  v.schreiben.lock();
  v.sperre.lock();
}

void NachDerGabelungEltern() {
  Vorrat& v = V();
  v.sperre.unlock();
  v.schreiben.unlock();
  v.schreiberSperre.unlock();
}

void NachDerGabelungKind() {
  Vorrat& v = V();
  v.sperre.unlock();
  v.schreiben.unlock();
  v.geforkt = true;
  v.schreiberSperre.unlock();
}

std::string Pfad() {
  Vorrat& v = V();
  return v.pfad.empty() ? DatenordnerDatei("EGTBPruefsummen.txt") : v.pfad;
}

// The verdicts in the file at that path; false, and nothing taken, when it
// is missing or no whole file of ours.
bool DateiLesen(const std::string& pfad, TbPruefsummen& summen) {
  uint64_t groesse = 0;
  const int fd = LeseDeskriptorOeffnen(pfad.c_str(), &groesse);
  if (fd < 0) return false;
  bool gelesen = false;
  if (groesse <= TbPruefsummenTextHoechstens) {
    std::string text(size_t(groesse), '\0');
    gelesen = AllesLesen(fd, text.data(), text.size(), 0) == int64_t(text.size()) &&
              TbPruefsummenLesen(text, summen);
  }
  ::close(fd);
  return gelesen;
}

// Under the lock: the file read once.
void Laden() {
  Vorrat& v = V();
  if (v.gelesen) return;
  v.gelesen = true;
  v.summen.clear();
  DateiLesen(Pfad(), v.summen);
}

// What another process sharing the file wrote since it was read is kept,
// but where this process found a verdict of its own, that one holds: it is
// the later look at the file.
void Zusammenfuehren(TbPruefsummen& summen, const TbPruefsummen& datei) {
  for (const auto& [pfad, s] : datei) {
    const auto [it, neu] = summen.try_emplace(pfad, s);
    if (!neu && !it->second.dieseSitzung) it->second = s;
  }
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
  v.fehlerGemeldet = false;
  v.summen.clear();
}

bool TbPruefsummenSichern() {
  Vorrat& v = V();
  // One write at a time, in the order their texts were made; the store is
  // not held while the disk reads and writes, so a check that keeps a
  // verdict meanwhile does not wait for it.
  const std::lock_guard schreiben(v.schreiben);
  std::unique_lock lock(v.sperre);
  if (!v.geaendert) return true;
  TbPruefsummen summen = v.summen;
  const std::string pfad = Pfad();
  v.geaendert = false;
  lock.unlock();

  bool geschrieben = false;
  if (!pfad.empty()) {
    TempResteEntfernen(pfad);
    TbPruefsummen datei;
    if (DateiLesen(pfad, datei)) Zusammenfuehren(summen, datei);
    // Files gone or changed since are left out, so the file does not grow
    // with every folder once registered.
    for (auto it = summen.begin(); it != summen.end();) {
      struct stat st;
      const bool da = ::stat(it->first.c_str(), &st) == 0;
      it = da && it->second.kennung == TbKennungVon(st) ? std::next(it) : summen.erase(it);
    }
    geschrieben = DateiErsetzen(pfad, TbPruefsummenText(summen));
  }

  lock.lock();
  if (geschrieben) {
    v.fehlerGemeldet = false;
    return true;
  }
  // Tried again at the next ask; said once, not at every table file read.
  v.geaendert = true;
  const bool melden = !std::exchange(v.fehlerGemeldet, true);
  lock.unlock();
  if (melden) LogZeile("EGTB-Pruefsummen nicht geschrieben: " + pfad + "\n");
  return false;
}

void TbPruefsummenBald() {
  Vorrat& v = V();
  {
    const std::lock_guard lock(v.schreiberSperre);
    if (!v.geforkt) {
      try {
        if (!v.schreiber) v.schreiber = new Schreiber;
        v.schreiber->Bald();
        return;
      } catch (const std::system_error&) {
        // No thread to be had: written at once.
      }
    }
  }
  TbPruefsummenSichern();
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
