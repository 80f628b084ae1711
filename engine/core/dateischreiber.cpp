// Whole files: temporary name and rename, or append and cut back.
#include "core/dateischreiber.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace galdrik {

namespace {

std::atomic<int64_t> schreibgrenze{-1};
std::atomic<uint32_t> tempZaehler{0};

// How much of the next write may reach the disk under the test bound.
size_t Erlaubt(size_t laenge) {
  int64_t rest = schreibgrenze.load();
  while (rest >= 0) {
    const int64_t teil = std::min<int64_t>(rest, static_cast<int64_t>(laenge));
    if (schreibgrenze.compare_exchange_weak(rest, rest - teil)) return static_cast<size_t>(teil);
  }
  return laenge;
}

// The file a link points to is the one to write, made if it is missing; a
// link replaced by a regular file would leave its target stale. Followed
// link by link, since a dangling link has no real path. Empty for a loop.
std::string Ziel(const std::string& pfad) {
  std::string ziel = pfad;
  for (int schritt = 0; schritt < 40; ++schritt) {
    struct stat info {};
    if (::lstat(ziel.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return ziel;
    char verweis[PATH_MAX];
    const ssize_t n = ::readlink(ziel.c_str(), verweis, sizeof verweis);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof verweis) return {};
    const std::string weiter(verweis, static_cast<size_t>(n));
    const size_t schnitt = ziel.rfind('/');
    ziel = weiter[0] == '/' || schnitt == std::string::npos ? weiter
                                                            : ziel.substr(0, schnitt + 1) + weiter;
  }
  return {};
}

// The target's folder (with its slash; empty for the working folder) and
// its name.
std::pair<std::string, std::string> OrdnerUndName(const std::string& ziel) {
  const size_t schnitt = ziel.rfind('/');
  if (schnitt == std::string::npos) return {"", ziel};
  return {ziel.substr(0, schnitt + 1), ziel.substr(schnitt + 1)};
}

// The longest file name the folder takes.
size_t NamensGrenze(const std::string& ordner) {
  const long grenze = ::pathconf(ordner.empty() ? "." : ordner.c_str(), _PC_NAME_MAX);
  return grenze > 0 ? static_cast<size_t>(grenze) : NAME_MAX;
}

// The temporary name: the target's name, cut (at a character's start) so
// that the whole stays within the folder's limit however long the target's
// name is, and a part naming the writing process: ".<pid>-<count>.tmp".
std::string TempZusatz(pid_t pid, uint32_t zaehler) {
  return "." + std::to_string(pid) + "-" + std::to_string(zaehler) + ".tmp";
}
std::string TempName(const std::string& name, const std::string& zusatz, size_t grenze) {
  const size_t platz = grenze > zusatz.size() + 1 ? grenze - zusatz.size() - 1 : 0;
  size_t laenge = std::min(name.size(), platz);
  while (laenge > 0 && laenge < name.size() &&
         (static_cast<unsigned char>(name[laenge]) & 0xC0) == 0x80)
    --laenge;
  return "." + name.substr(0, laenge) + zusatz;
}

bool AllesSchreiben(int fd, const char* p, size_t laenge, off_t ab) {
  size_t geschrieben = 0;
  while (geschrieben < laenge) {
    const ssize_t n =
        ::pwrite(fd, p + geschrieben, laenge - geschrieben, ab + static_cast<off_t>(geschrieben));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    geschrieben += static_cast<size_t>(n);
  }
  return true;
}

// A writer holds a lock on its temporary file for as long as it writes it:
// the clean-up of what dead writers left removes only a file whose lock it
// can take, whatever process, PID namespace or machine the writer runs in.
// False when a clean-up took the file away between its making and the
// lock; a file system without locks leaves the file to the clean-up's age
// rule.
bool TempHalten(int fd, const std::string& temp) {
  int r;
  do {
    r = ::flock(fd, LOCK_EX);
  } while (r != 0 && errno == EINTR);
  if (r != 0) return true;
  struct stat offen {};
  struct stat benannt {};
  return ::fstat(fd, &offen) == 0 && ::lstat(temp.c_str(), &benannt) == 0 &&
         offen.st_dev == benannt.st_dev && offen.st_ino == benannt.st_ino;
}

int Oeffnen(const std::string& pfad, int flags) {
  int fd;
  do {
    fd = ::open(pfad.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

void SchreibgrenzeSetzen(int64_t bytes) { schreibgrenze.store(bytes < 0 ? -1 : bytes); }

Dateischreiber::Dateischreiber(const std::string& pfad, Art art) : ziel_(Ziel(pfad)), art_(art) {
  if (ziel_.empty()) return;
  struct stat info {};
  const bool vorhanden = ::stat(ziel_.c_str(), &info) == 0;
  // Only a regular file can be replaced whole or cut back.
  if (vorhanden && !S_ISREG(info.st_mode)) return;
  // A file its owner made read-only, or one of another user's that the
  // caller may not write, stays as it is, though a folder the caller may
  // write would let a new file take its name. Root may write any file, here
  // as in the shell.
  if (vorhanden && ::faccessat(AT_FDCWD, ziel_.c_str(), W_OK, AT_EACCESS) != 0) return;

  if (art_ == Art::Anhaengen) {
    fd_ = Oeffnen(ziel_, O_RDWR | O_APPEND | O_CREAT | O_EXCL);
    angelegt_ = fd_ >= 0;
    if (fd_ < 0 && errno == EEXIST) fd_ = Oeffnen(ziel_, O_RDWR | O_APPEND);
    if (fd_ < 0 && errno == EACCES) fd_ = Oeffnen(ziel_, O_WRONLY | O_APPEND);
    struct stat offen {};
    if (fd_ < 0 || ::fstat(fd_, &offen) != 0 || !S_ISREG(offen.st_mode)) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = -1;
      return;
    }
    alteLaenge_ = static_cast<uint64_t>(offen.st_size);
    gut_ = true;
    return;
  }

  // Beside the target, so the rename stays on one file system; the name is
  // the process's own, so two writers never share one.
  const auto [ordner, name] = OrdnerUndName(ziel_);
  const size_t grenze = NamensGrenze(ordner);
  for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
    temp_ = ordner + TempName(name, TempZusatz(::getpid(), tempZaehler.fetch_add(1)), grenze);
    fd_ = Oeffnen(temp_, O_WRONLY | O_CREAT | O_EXCL);
    if (fd_ < 0 && errno != EEXIST) break;
    if (fd_ >= 0 && !TempHalten(fd_, temp_)) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  if (fd_ < 0) {
    temp_.clear();
    // No file beside the target (a folder the user may not write, say): the
    // target itself is written, its old content kept to put back.
    if (vorhanden) vorOrtOeffnen();
    return;
  }
  // The new file keeps the old one's group, where the caller may give it
  // that group, and its permissions; the group first, since changing it
  // clears the set-id bits.
  struct stat neu {};
  if (vorhanden && ::fstat(fd_, &neu) == 0 && neu.st_gid != info.st_gid &&
      ::fchown(fd_, static_cast<uid_t>(-1), info.st_gid) != 0) {
    // Written all the same, in the group a new file gets.
  }
  if (vorhanden && ::fchmod(fd_, info.st_mode & 07777) != 0) {
    // Written all the same, with the permissions a new file gets.
  }
  gut_ = true;
}

void Dateischreiber::vorOrtOeffnen() {
  fd_ = Oeffnen(ziel_, O_RDWR);
  struct stat offen {};
  bool ok = fd_ >= 0 && ::fstat(fd_, &offen) == 0 && S_ISREG(offen.st_mode);
  if (ok) {
    altInhalt_.resize(static_cast<size_t>(offen.st_size));
    size_t gelesen = 0;
    while (ok && gelesen < altInhalt_.size()) {
      const ssize_t n = ::pread(fd_, altInhalt_.data() + gelesen, altInhalt_.size() - gelesen,
                                static_cast<off_t>(gelesen));
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) gelesen += static_cast<size_t>(n);
    }
  }
  if (!ok) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    altInhalt_.clear();
    return;
  }
  vorOrt_ = true;
  gut_ = true;
}

Dateischreiber::~Dateischreiber() {
  if (!fertig_) zuruecknehmen();
}

bool Dateischreiber::schreiben(std::string_view daten) {
  return schreiben(daten.data(), daten.size());
}

bool Dateischreiber::schreiben(const void* daten, size_t laenge) {
  if (!gut_) return false;
  const char* p = static_cast<const char*>(daten);
  const size_t erlaubt = Erlaubt(laenge);
  size_t geschrieben = 0;
  while (geschrieben < erlaubt) {
    const ssize_t n = ::write(fd_, p + geschrieben, erlaubt - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      gut_ = false;
      return false;
    }
    geschrieben += static_cast<size_t>(n);
  }
  if (erlaubt < laenge) {
    errno = ENOSPC;
    gut_ = false;
  }
  return gut_;
}

std::string Dateischreiber::altesEnde(size_t n) const {
  if (fd_ < 0 || alteLaenge_ == 0) return {};
  n = static_cast<size_t>(std::min<uint64_t>(n, alteLaenge_));
  std::string ende(n, '\0');
  const ssize_t gelesen =
      ::pread(fd_, ende.data(), n, static_cast<off_t>(alteLaenge_ - static_cast<uint64_t>(n)));
  if (gelesen < 0) return {};
  ende.resize(static_cast<size_t>(gelesen));
  return ende;
}

bool Dateischreiber::abschliessen() {
  if (fertig_) return gut_;
  if (!gut_) {
    zuruecknehmen();
    return false;
  }
  if (vorOrt_) {
    // The new content ends where the writes stopped; an old tail goes.
    const off_t laenge = ::lseek(fd_, 0, SEEK_CUR);
    bool ok = laenge >= 0 && ::ftruncate(fd_, laenge) == 0 && ::fdatasync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (!ok) {
      gut_ = false;
      zuruecknehmen();
      return false;
    }
  } else if (art_ == Art::Ersetzen) {
    // On disk before the name changes: a crash in between must not leave
    // the target empty.
    bool ok = ::fdatasync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && ::rename(temp_.c_str(), ziel_.c_str()) == 0;
    if (!ok) {
      gut_ = false;
      zuruecknehmen();
      return false;
    }
  } else if (::close(fd_) != 0) {
    fd_ = -1;
    gut_ = false;
    zuruecknehmen();
    return false;
  }
  fd_ = -1;
  fertig_ = true;
  return true;
}

void Dateischreiber::zuruecknehmen() {
  fertig_ = true;
  gut_ = false;
  if (vorOrt_) {
    // The old content back over what was written of the new: the blocks it
    // takes are still the file's, so this needs no room on the disk.
    const int fd = fd_ >= 0 ? fd_ : Oeffnen(ziel_, O_WRONLY);
    if (fd >= 0) {
      AllesSchreiben(fd, altInhalt_.data(), altInhalt_.size(), 0);
      while (::ftruncate(fd, static_cast<off_t>(altInhalt_.size())) != 0 && errno == EINTR) {
      }
      ::fdatasync(fd);
      ::close(fd);
    }
    altInhalt_.clear();
  } else if (art_ == Art::Ersetzen) {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
  } else if (angelegt_) {
    if (fd_ >= 0) ::close(fd_);
    ::unlink(ziel_.c_str());
  } else if (fd_ >= 0) {
    while (::ftruncate(fd_, static_cast<off_t>(alteLaenge_)) != 0 && errno == EINTR) {
    }
    ::close(fd_);
  } else {
    // Closed already (the close failed): cut back by name.
    while (::truncate(ziel_.c_str(), static_cast<off_t>(alteLaenge_)) != 0 && errno == EINTR) {
    }
  }
  fd_ = -1;
}

bool DateiErsetzen(const std::string& pfad, std::string_view inhalt) {
  Dateischreiber d(pfad, Dateischreiber::Art::Ersetzen);
  d.schreiben(inhalt);
  return d.abschliessen();
}

bool DateiAnhaengen(const std::string& pfad, std::string_view inhalt) {
  Dateischreiber d(pfad, Dateischreiber::Art::Anhaengen);
  d.schreiben(inhalt);
  return d.abschliessen();
}

void TempResteEntfernen(const std::string& pfad) {
  const std::string ziel = Ziel(pfad);
  if (ziel.empty()) return;
  const auto [ordner, name] = OrdnerUndName(ziel);
  const size_t grenze = NamensGrenze(ordner);
  DIR* verzeichnis = ::opendir(ordner.empty() ? "." : ordner.c_str());
  if (!verzeichnis) return;
  const std::time_t vergessen = std::time(nullptr) - 10 * 60;
  while (const dirent* eintrag = ::readdir(verzeichnis)) {
    // ".<name, maybe cut>.<pid>-<count>.tmp", read from its end.
    const std::string_view e = eintrag->d_name;
    constexpr std::string_view endung = ".tmp";
    if (e.size() <= endung.size() || e.substr(e.size() - endung.size()) != endung) continue;
    const std::string_view vorn = e.substr(0, e.size() - endung.size());
    const size_t strich = vorn.rfind('-'), punkt = vorn.rfind('.', strich);
    if (strich == std::string_view::npos || punkt == std::string_view::npos) continue;
    pid_t pid = 0;
    uint32_t zaehler = 0;
    const std::string_view pidText = vorn.substr(punkt + 1, strich - punkt - 1);
    const std::string_view zaehlerText = vorn.substr(strich + 1);
    if (std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid).ptr !=
            pidText.data() + pidText.size() ||
        std::from_chars(zaehlerText.data(), zaehlerText.data() + zaehlerText.size(), zaehler).ptr !=
            zaehlerText.data() + zaehlerText.size() ||
        pid <= 0 || e != TempName(name, TempZusatz(pid, zaehler), grenze))
      continue;
    const std::string rest = ordner + std::string(e);
    // Any descriptor takes the lock: one for writing where the writer kept
    // the old file's permissions and those let no one read.
    int fd = Oeffnen(rest, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == EACCES) fd = Oeffnen(rest, O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      // A live writer holds the file's lock; on a file system without
      // locks only its age tells.
      const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      const bool ohneSperren = !frei && errno != EWOULDBLOCK && errno != EINTR;
      struct stat jetzt {};
      if ((frei || (ohneSperren && info.st_mtime < vergessen)) &&
          ::lstat(rest.c_str(), &jetzt) == 0 && jetzt.st_dev == info.st_dev &&
          jetzt.st_ino == info.st_ino)
        ::unlink(rest.c_str());
    }
    ::close(fd);
  }
  ::closedir(verzeichnis);
}

}  // namespace galdrik
