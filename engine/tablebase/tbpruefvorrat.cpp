// The kept verdicts: read once, changed in memory, written whole, merged
// with what other processes sharing the file wrote meanwhile.
#include "tablebase/tbpruefvorrat.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// What goes into the file: what another process sharing it wrote since it
// was read is kept, and of two verdicts on one path the one on the file as
// it is now: this process's own where both are (it is the later look), the
// other's where the file changed since this process looked. Files gone or
// changed since every verdict are left out, so the file does not grow with
// every folder once registered.
TbPruefsummen Zusammenfuehren(const TbPruefsummen& eigene, const TbPruefsummen& datei) {
  TbPruefsummen summen;
  auto nehmen = [&](const std::string& pfad) {
    if (summen.count(pfad)) return;
    struct stat st;
    if (::stat(pfad.c_str(), &st) != 0) return;
    const TbKennung jetzt = TbKennungVon(st);
    const auto e = eigene.find(pfad);
    const auto d = datei.find(pfad);
    const TbPruefsumme* eigen = e != eigene.end() ? &e->second : nullptr;
    const TbPruefsumme* fremd = d != datei.end() ? &d->second : nullptr;
    const TbPruefsumme* gelesen = nullptr;  // what this process read of the file once
    if (eigen && !eigen->dieseSitzung) std::swap(eigen, gelesen);
    for (const TbPruefsumme* s : {eigen, fremd, gelesen})
      if (s && s->kennung == jetzt) {
        summen.emplace(pfad, *s);
        return;
      }
  };
  for (const auto& eintrag : eigene) nehmen(eintrag.first);
  for (const auto& eintrag : datei) nehmen(eintrag.first);
  return summen;
}

// Processes sharing the file write it one at a time, each from its read to
// its rename: an advisory lock on a file beside it. Held by another process
// far longer than any write takes, it is not had, and the write fails (it
// is tried again at the next ask); where no lock can be made (a folder
// without write permission, a file system without locks), the file is
// written without one.
class DateiSperre {
 public:
  explicit DateiSperre(const std::string& pfad) {
    const std::string name = pfad + ".lock";
    constexpr int Art = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | Art, 0666);
    if (fd_ < 0) fd_ = ::open(name.c_str(), O_RDONLY | Art);
    struct stat st;
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
    if (fd_ < 0) return;
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here
      if (std::chrono::steady_clock::now() > bis) {
        gehabt_ = false;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ~DateiSperre() {
    if (fd_ >= 0) ::close(fd_);
  }
  DateiSperre(const DateiSperre&) = delete;
  DateiSperre& operator=(const DateiSperre&) = delete;
  bool gehabt() const { return gehabt_; }

 private:
  int fd_ = -1;
  bool gehabt_ = true;
};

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
    const DateiSperre sperre(pfad);
    if (sperre.gehabt()) {
      TempResteEntfernen(pfad);
      TbPruefsummen datei;
      DateiLesen(pfad, datei);
      geschrieben = DateiErsetzen(pfad, TbPruefsummenText(Zusammenfuehren(summen, datei)));
    }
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
