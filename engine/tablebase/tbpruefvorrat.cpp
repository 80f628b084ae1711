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
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "core/datadir.h"
#include "core/dateischreiber.h"
#include "core/log.h"
#include "core/textfile.h"
#include "interface/jobs.h"
#include "tablebase/tbpruefsummen.h"

namespace galdrik {

namespace {

// Writes the kept verdicts when asked to, away from the threads that probe
// and from every caller: it alone waits for the lock that processes
// sharing the file take. Taken down first of the store, which then makes
// the last write itself.
class Schreiber {
 public:
  Schreiber() : thread_([this] { Arbeiten(); }) {}
  ~Schreiber() {
    {
      const std::lock_guard lock(sperre_);
      ende_.store(true, std::memory_order_release);
    }
    signal_.notify_one();
    thread_.join();
  }
  void Bald() {
    {
      const std::lock_guard lock(sperre_);
      faellig_ = true;
      ++verlangt_;
    }
    signal_.notify_one();
  }
  // Until what was asked before is written, or was tried.
  void Abwarten() {
    std::unique_lock lock(sperre_);
    const uint64_t bis = verlangt_;
    erledigtSignal_.wait(lock, [&] { return erledigt_ >= bis || ende_; });
  }

 private:
  void Arbeiten();

  std::mutex sperre_;
  std::condition_variable signal_, erledigtSignal_;
  bool faellig_ = false;
  // Set under sperre_; read without it by a write waiting for the lock.
  std::atomic<bool> ende_{false};
  uint64_t verlangt_ = 0, erledigt_ = 0;
  std::thread thread_;
};

void VorDerGabelung();
void NachDerGabelungEltern();
void NachDerGabelungKind();

void ZumEndeSichern();

struct Vorrat {
  Vorrat() { ::pthread_atfork(VorDerGabelung, NachDerGabelungEltern, NachDerGabelungKind); }
  // No job may keep a verdict past this point, nor find the writer gone
  // under it; what is left to write is written last.
  ~Vorrat() {
    JobsVorDemAbbauBeenden();
    Schreiber* ende = nullptr;
    {
      const std::lock_guard lock(schreiberSperre);
      if (!geforkt) ende = std::exchange(schreiber, nullptr);
      abgebaut = true;
    }
    delete ende;
    ZumEndeSichern();
  }

  std::mutex schreiben;  // one write at a time
  std::mutex sperre;     // everything below but the writer
  TbPruefsummen summen;
  bool gelesen = false;
  bool geaendert = false;
  bool fehlerGemeldet = false;  // since the last write that succeeded
  bool ohneSperreGemeldet = false;
  bool ohneOrdnerGemeldet = false;
  std::string pfad;

  // The writer thread, made at the first ask. A child of fork() has none of
  // its parent's threads: it leaves its copy of the parent's writer alone
  // (ending it would wait for good) and writes at once, since a thread made
  // in the child of a threaded process is more than POSIX promises.
  std::mutex schreiberSperre;
  Schreiber* schreiber = nullptr;
  bool geforkt = false;
  bool abgebaut = false;  // no writer is made any more

  // The descriptors a write holds its locks by, while it has them open: a
  // child of fork() closes its copies, so that a lock the parent's write
  // gives back is not kept by the child (a lock belongs to what both
  // descriptors share). They are opened and recorded, and closed and
  // forgotten, under `deskriptoren`, which a fork waits for.
  std::mutex deskriptoren;
  int ordnerSperre = -1, dateiSperre = -1;
};

Vorrat& V() {
  static Vorrat v;
  return v;
}

// No lock of the store is held mid-change across fork(): the child would
// find it held for good. A write under way is not waited for: it may wait
// for another process's lock, and the store's state is not the write's.
void VorDerGabelung() {
  Vorrat& v = V();
  v.schreiberSperre.lock();
  v.sperre.lock();
  v.deskriptoren.lock();
}

void NachDerGabelungEltern() {
  Vorrat& v = V();
  v.deskriptoren.unlock();
  v.sperre.unlock();
  v.schreiberSperre.unlock();
}

void NachDerGabelungKind() {
  Vorrat& v = V();
  // A parent's writer may have been in the middle of a write: its lock of
  // one write at a time is free here, as are its locks of the file.
  new (&v.schreiben) std::mutex;
  for (int* fd : {&v.ordnerSperre, &v.dateiSperre})
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
  v.deskriptoren.unlock();
  v.sperre.unlock();
  v.geforkt = true;
  v.schreiberSperre.unlock();
}

bool Sichern(int64_t warten, const std::atomic<bool>* aufgeben, bool* aufgegeben = nullptr);

void Schreiber::Arbeiten() {
  std::unique_lock lock(sperre_);
  for (;;) {
    signal_.wait(lock, [this] { return faellig_ || ende_; });
    const bool schreiben = faellig_;
    faellig_ = false;
    const bool aufhoeren = ende_.load();
    const uint64_t auftrag = verlangt_;
    lock.unlock();
    // Another process's lock is waited for a while, but not past the end
    // of the library, which writes what is left itself.
    if (schreiben) Sichern(TbPruefsummenSperreWarten, &ende_);
    lock.lock();
    erledigt_ = auftrag;
    erledigtSignal_.notify_all();
    if (aufhoeren && !faellig_) return;
  }
}

// Empty without a data folder: then no verdict is kept on disk, least of
// all in the current folder.
std::string Pfad() {
  Vorrat& v = V();
  if (!v.pfad.empty()) return v.pfad;
  const std::string ordner = Datenordner();
  return ordner.empty() ? std::string() : ordner + "/EGTBPruefsummen.txt";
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
// its rename: an advisory lock on the folder that holds it, whatever lies
// beside it, and, for programs that lock only that, on the file "<file>.lock"
// beside it where it is a regular file. Held by another process longer than
// `warten` (ns), or past `aufgeben`, it is not had, and the write fails (it
// is tried again at the next ask); where no lock can be made at all (no
// folder or file to lock, a file system without locks), the file is
// written without one, and the log says so once.
class DateiSperre {
 public:
  DateiSperre(const std::string& pfad, int64_t warten, const std::atomic<bool>* aufgeben) {
    const size_t schraeg = pfad.rfind('/');
    const std::string ordner = schraeg == std::string::npos ? "."
                               : schraeg == 0               ? "/"
                                                            : pfad.substr(0, schraeg);
    constexpr int Art = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const std::string name = pfad + ".lock";
    {
      // Known before they lock: a fork from here on closes the child's
      // copies, and no fork comes between their opening and that.
      Vorrat& v = V();
      const std::lock_guard deskriptoren(v.deskriptoren);
      ordner_ = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      datei_ = ::open(name.c_str(), O_RDWR | O_CREAT | Art, 0666);
      if (datei_ < 0) datei_ = ::open(name.c_str(), O_RDONLY | Art);
      struct stat st;
      if (datei_ >= 0 && (::fstat(datei_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(datei_);
        datei_ = -1;
      }
      v.ordnerSperre = ordner_;
      v.dateiSperre = datei_;
    }
    const auto bis = std::chrono::steady_clock::now() + std::chrono::nanoseconds(warten);
    for (int* fd : {&ordner_, &datei_}) {
      if (*fd < 0) continue;
      for (;;) {
        if (::flock(*fd, LOCK_EX | LOCK_NB) == 0) {
          gesperrt_ = true;
          break;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;  // no locks here
        if (std::chrono::steady_clock::now() >= bis ||
            (aufgeben && aufgeben->load(std::memory_order_acquire))) {
          gehabt_ = false;
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  }
  ~DateiSperre() {
    Vorrat& v = V();
    const std::lock_guard deskriptoren(v.deskriptoren);
    if (datei_ >= 0) ::close(datei_);
    if (ordner_ >= 0) ::close(ordner_);
    v.ordnerSperre = -1;
    v.dateiSperre = -1;
  }
  DateiSperre(const DateiSperre&) = delete;
  DateiSperre& operator=(const DateiSperre&) = delete;
  bool gehabt() const { return gehabt_; }
  // Had, and by a lock, not for want of any.
  bool gesperrt() const { return gehabt_ && gesperrt_; }

 private:
  int ordner_ = -1, datei_ = -1;
  bool gehabt_ = true;
  bool gesperrt_ = false;
};

// Writes the kept digests when they changed, waiting for another process's
// lock at most `warten` ns (and not past `aufgeben`); `aufgegeben`: the
// lock was not had in that time.
bool Sichern(int64_t warten, const std::atomic<bool>* aufgeben, bool* aufgegeben) {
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
  if (pfad.empty()) {
    // Nothing to try again: said once.
    const bool melden = !std::exchange(v.ohneOrdnerGemeldet, true);
    lock.unlock();
    if (melden) LogZeile("EGTB-Pruefsummen werden nicht behalten: kein Datenordner\n");
    return false;
  }
  lock.unlock();

  bool geschrieben = false, ohneSperre = false, abgebrochen = false;
  {
    const DateiSperre sperre(pfad, warten, aufgeben);
    if (!sperre.gehabt() && aufgegeben) *aufgegeben = true;
    // Cut short for the end of the library, which writes it once more.
    abgebrochen = !sperre.gehabt() && aufgeben && aufgeben->load(std::memory_order_acquire);
    if (sperre.gehabt()) {
      ohneSperre = !sperre.gesperrt();
      TempResteEntfernen(pfad);
      TbPruefsummen datei;
      DateiLesen(pfad, datei);
      geschrieben = DateiErsetzen(pfad, TbPruefsummenText(Zusammenfuehren(summen, datei)));
    }
  }

  lock.lock();
  if (geschrieben) {
    v.fehlerGemeldet = false;
    const bool melden = ohneSperre && !std::exchange(v.ohneSperreGemeldet, true);
    lock.unlock();
    if (melden) LogZeile("EGTB-Pruefsummen ohne Sperre geschrieben: " + pfad + "\n");
    return true;
  }
  // Tried again at the next ask; said once, not at every table file read.
  v.geaendert = true;
  const bool melden = !abgebrochen && !std::exchange(v.fehlerGemeldet, true);
  lock.unlock();
  if (melden) LogZeile("EGTB-Pruefsummen nicht geschrieben: " + pfad + "\n");
  return false;
}

// The last write: another process's lock is waited for a short while, as
// long as a live process holds it for its own write; one that holds it
// longer (stopped, or on a hung file system) is given up, and the log
// says so.
void ZumEndeSichern() {
  bool aufgegeben = false;
  if (Sichern(TbPruefsummenEndeWarten, nullptr, &aufgegeben) || !aufgegeben) return;
  std::string pfad;
  {
    const std::lock_guard lock(V().sperre);
    pfad = Pfad();
  }
  LogZeile("EGTB-Pruefsummen zum Ende nicht geschrieben, Sperre nicht frei: " + pfad + "\n");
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
  // What the writer was asked to write goes where it was meant to go.
  TbPruefsummenAbwarten();
  Vorrat& v = V();
  const std::lock_guard lock(v.sperre);
  v.pfad = pfad;
  v.gelesen = false;
  v.geaendert = false;
  v.fehlerGemeldet = false;
  v.summen.clear();
}

bool TbPruefsummenSichern() { return Sichern(TbPruefsummenSperreWarten, nullptr); }

void TbPruefsummenBald() {
  Vorrat& v = V();
  {
    const std::lock_guard lock(v.schreiberSperre);
    if (v.abgebaut) return;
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
  // Written at once, but another process's lock is not waited for: the
  // write is tried again at the next ask.
  Sichern(0, nullptr);
}

void TbPruefsummenAbwarten() {
  Vorrat& v = V();
  Schreiber* schreiber = nullptr;
  {
    const std::lock_guard lock(v.schreiberSperre);
    if (!v.geforkt) schreiber = v.schreiber;
  }
  if (schreiber) schreiber->Abwarten();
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
