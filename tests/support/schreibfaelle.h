// One table of the cases a file writer meets at the user's file, run against
// every writer: the library's, the program's and each tool's output. Every
// write runs in a child process, so a case can fill the disk (a file size
// bound: the kernel fails the write as on a full disk) or drop root's
// privileges, and a writer that hangs on a FIFO ends the child, not the test.
//
// Free of any test framework, so the GoogleTest and the Qt Test programs
// share it: Pruefen gives the faults it found, or why the case was skipped.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace galdrik::test::schreibfaelle {

enum class Fall {
  Vorhanden,                // an existing file
  Verknuepfung,             // a symbolic link to one
  HaengendeVerknuepfung,    // a link whose target is missing
  Modus0600,                // a file only its owner reads
  LangerName,               // a name of 254 bytes
  FesterOrdner,             // a writable file in a folder the user cannot write
  FesterOrdnerVollePlatte,  // the same, on a disk that fills during the write
  Fifo,                     // a FIFO
  FehlenderOrdner,          // a folder that does not exist
  VollePlatte,              // an existing file, on a disk that fills
  NurLesen,                 // the writer's own file, made read-only (0444)
  FremdeDatei,              // another user's file, in a folder everyone writes
  FremdeGruppe,             // a file of another group the writer may give files
};

inline const std::vector<Fall>& AlleFaelle() {
  static const std::vector<Fall> faelle = {Fall::Vorhanden,
                                           Fall::Verknuepfung,
                                           Fall::HaengendeVerknuepfung,
                                           Fall::Modus0600,
                                           Fall::LangerName,
                                           Fall::FesterOrdner,
                                           Fall::FesterOrdnerVollePlatte,
                                           Fall::Fifo,
                                           Fall::FehlenderOrdner,
                                           Fall::VollePlatte,
                                           Fall::NurLesen,
                                           Fall::FremdeDatei,
                                           Fall::FremdeGruppe};
  return faelle;
}

inline const char* Name(Fall f) {
  switch (f) {
    case Fall::Vorhanden:
      return "Vorhanden";
    case Fall::Verknuepfung:
      return "Verknuepfung";
    case Fall::HaengendeVerknuepfung:
      return "HaengendeVerknuepfung";
    case Fall::Modus0600:
      return "Modus0600";
    case Fall::LangerName:
      return "LangerName";
    case Fall::FesterOrdner:
      return "FesterOrdner";
    case Fall::FesterOrdnerVollePlatte:
      return "FesterOrdnerVollePlatte";
    case Fall::Fifo:
      return "Fifo";
    case Fall::FehlenderOrdner:
      return "FehlenderOrdner";
    case Fall::VollePlatte:
      return "VollePlatte";
    case Fall::NurLesen:
      return "NurLesen";
    case Fall::FremdeDatei:
      return "FremdeDatei";
    case Fall::FremdeGruppe:
      return "FremdeGruppe";
  }
  return "?";
}

struct Schreiber {
  Schreiber(std::string n, std::function<bool(const std::string&)> s, bool a = false)
      : name(std::move(n)), schreiben(std::move(s)), anhaengen(a) {}

  std::string name;
  // Writes the file at the path; true when the writer says it succeeded.
  // Runs in the child process.
  std::function<bool(const std::string& pfad)> schreiben;
  bool anhaengen = false;  // appends to the file rather than replacing it
  // The writer names its file itself (a table the generator makes): the
  // case gives only the folder, and the long name does not apply.
  std::string festerName;
  // Other files it writes into the same folder.
  std::vector<std::string> geschwister;
  bool legtOrdnerAn = false;  // makes a missing folder, by design
  // What of a new file must be the same from run to run (all of it when
  // not set): a compiled book, say, carries the time it was made.
  std::function<std::string(const std::string&)> bestaendig;
};

struct Ergebnis {
  std::string uebersprungen;  // why the machine cannot run the case
  std::vector<std::string> fehler;
};

namespace detail {

namespace fs = std::filesystem;

inline const std::string Alt = "alter Inhalt\nzweite Zeile\n";

inline std::string Lesen(const fs::path& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void Anlegen(const fs::path& pfad, const std::string& inhalt, mode_t modus) {
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << inhalt;
  ::chmod(pfad.c_str(), modus);
}

// The unprivileged user a case runs as when the tests run as root.
inline const passwd* Niemand() { return ::getpwnam("nobody"); }

// Makes the calling process the unprivileged user; false when it cannot.
inline bool RechteAbgeben() {
  const passwd* niemand = Niemand();
  return niemand && ::setgroups(0, nullptr) == 0 && ::setgid(niemand->pw_gid) == 0 &&
         ::setuid(niemand->pw_uid) == 0;
}

// Whether the unprivileged user may reach the folder (every folder above it
// open to him); asked in a child that becomes him.
inline bool NiemandErreicht(const std::string& ordner) {
  const pid_t kind = ::fork();
  if (kind < 0) return false;
  if (kind == 0) ::_exit(RechteAbgeben() && ::access(ordner.c_str(), X_OK) == 0 ? 0 : 1);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A group other than the writer's own that it may give its files: any for
// root, else one it belongs to besides; 0 when there is none.
inline gid_t AndereGruppe() {
  if (::geteuid() == 0) {
    const passwd* niemand = Niemand();
    return niemand && niemand->pw_gid != 0 ? niemand->pw_gid : 4711;
  }
  gid_t gruppen[NGROUPS_MAX];
  const int n = ::getgroups(NGROUPS_MAX, gruppen);
  for (int i = 0; i < n; ++i)
    if (gruppen[i] != ::getegid() && gruppen[i] != 0) return gruppen[i];
  return 0;
}

// The writer in a child: 0 it succeeded, 1 it failed, 77 the child could
// not take the case's conditions; -1 it died.
inline int Lauf(const Schreiber& s, const std::string& pfad, bool ohneRechte, int64_t dateiGrenze) {
  const pid_t kind = ::fork();
  if (kind < 0) return -1;
  if (kind == 0) {
    if (ohneRechte && ::geteuid() == 0) {
      if (!RechteAbgeben()) ::_exit(77);
      // Root's own TMPDIR (0700 under a private login, or 0755) is of no
      // use to the writer now: it gets /tmp, open to every user, as the
      // package script's checks do.
      const char* tmp = std::getenv("TMPDIR");
      if (tmp && *tmp && ::access(tmp, W_OK | X_OK) != 0) ::setenv("TMPDIR", "/tmp", 1);
    }
    if (dateiGrenze >= 0) {
      // Past the bound a write fails with EFBIG instead of killing the
      // writer, as it fails with ENOSPC on a full disk.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit grenze{static_cast<rlim_t>(dateiGrenze), static_cast<rlim_t>(dateiGrenze)};
      if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0) ::_exit(77);
    }
    ::alarm(120);
    ::_exit(s.schreiben(pfad) ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Modus(mode_t m) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(m & 07777));
  return text;
}

}  // namespace detail

// The folder below which a test makes folders the unprivileged user must
// reach (a case that drops to him, a tool's inputs): TMPDIR when he may
// enter it, else /tmp, as the package script chooses. Run by a user other
// than root, TMPDIR.
inline std::filesystem::path OffeneAblage() {
  static const std::filesystem::path ablage = [] {
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    if (::geteuid() != 0 || detail::NiemandErreicht(tmp.string())) return tmp;
    return std::filesystem::path("/tmp");
  }();
  return ablage;
}

// A folder of its own below OffeneAblage, open to every user, removed with
// all in it at the end of its scope.
class OffenerOrdner {
 public:
  explicit OffenerOrdner(const std::string& name) {
    std::string muster = (OffeneAblage() / (name + ".XXXXXX")).string();
    if (::mkdtemp(muster.data())) {
      pfad_ = muster;
      ::chmod(muster.c_str(), 0755);
    }
  }
  ~OffenerOrdner() {
    std::error_code fehler;
    if (!pfad_.empty()) std::filesystem::remove_all(pfad_, fehler);
  }
  OffenerOrdner(const OffenerOrdner&) = delete;
  OffenerOrdner& operator=(const OffenerOrdner&) = delete;
  const std::filesystem::path& pfad() const { return pfad_; }

 private:
  std::filesystem::path pfad_;
};

// What the writer writes into a fresh file; empty when it fails there.
inline std::string Referenz(const Schreiber& s, const std::filesystem::path& ordner) {
  namespace fs = std::filesystem;
  const fs::path d = ordner / "referenz";
  fs::create_directories(d);
  const fs::path pfad = d / (s.festerName.empty() ? "ausgabe.dat" : s.festerName);
  if (detail::Lauf(s, pfad.string(), false, -1) != 0) return {};
  return detail::Lesen(pfad);
}

// Runs one case in a folder of its own below `ordner`; `neu` is what the
// writer writes into a fresh file (Referenz).
inline Ergebnis Pruefen(const Schreiber& s, Fall fall, const std::filesystem::path& ordner,
                        const std::string& neu) {
  namespace fs = std::filesystem;
  using detail::Alt;
  Ergebnis e;
  auto fehler = [&e](const std::string& text) { e.fehler.push_back(text); };
  if (fall == Fall::LangerName && !s.festerName.empty()) {
    e.uebersprungen = "the writer names its file itself";
    return e;
  }
  if (neu.size() < 2) {
    fehler("the writer wrote nothing into a fresh file");
    return e;
  }

  const bool ohneRechte = fall == Fall::FesterOrdner || fall == Fall::FesterOrdnerVollePlatte ||
                          fall == Fall::NurLesen || fall == Fall::FremdeDatei;
  // A case that drops to the unprivileged user runs where he can reach it.
  std::optional<OffenerOrdner> offen;
  if (ohneRechte && ::geteuid() == 0 && !detail::NiemandErreicht(ordner.string()))
    offen.emplace("galdrik-schreibfall");
  const fs::path d = (offen ? offen->pfad() : ordner) / Name(fall);
  fs::create_directories(d);
  ::chmod(d.c_str(), 0755);
  const std::string name = fall == Fall::LangerName ? std::string(254, 'n')
                           : s.festerName.empty()   ? std::string("ausgabe.dat")
                                                    : s.festerName;
  const bool verknuepft = fall == Fall::Verknuepfung || fall == Fall::HaengendeVerknuepfung;
  fs::path pfad = d / name;
  fs::path datei = pfad;  // the file whose content counts
  std::set<std::string> erwartet(s.geschwister.begin(), s.geschwister.end());
  erwartet.insert(name);
  mode_t modus = 0644;
  bool alteDatei = true;
  int64_t grenze = -1;

  switch (fall) {
    case Fall::Verknuepfung:
    case Fall::HaengendeVerknuepfung:
      datei = d / "ziel.dat";
      erwartet.insert("ziel.dat");
      fs::create_symlink("ziel.dat", pfad);
      if (fall == Fall::Verknuepfung) {
        detail::Anlegen(datei, Alt, modus);
      } else {
        alteDatei = false;
      }
      break;
    case Fall::Modus0600:
      modus = 0600;
      detail::Anlegen(datei, Alt, modus);
      break;
    case Fall::FesterOrdner:
    case Fall::FesterOrdnerVollePlatte:
      // Writable by the unprivileged user the child becomes, in a folder
      // nobody may write; so are the other files the writer writes there.
      modus = 0666;
      detail::Anlegen(datei, Alt, modus);
      for (const std::string& g : s.geschwister) detail::Anlegen(d / g, Alt, modus);
      ::chmod(d.c_str(), 0555);
      break;
    case Fall::NurLesen:
      // In a folder the writer may write, so a new file could take its name.
      modus = 0444;
      detail::Anlegen(datei, Alt, modus);
      if (::geteuid() == 0) {
        const passwd* niemand = detail::Niemand();
        if (!niemand || ::chown(datei.c_str(), niemand->pw_uid, niemand->pw_gid) != 0) {
          e.uebersprungen = "cannot give the file to the unprivileged user";
          return e;
        }
      }
      ::chmod(d.c_str(), 0777);
      break;
    case Fall::FremdeDatei:
      if (::geteuid() != 0) {
        e.uebersprungen = "only root can make a file that is another user's";
        return e;
      }
      detail::Anlegen(datei, Alt, modus);
      ::chmod(d.c_str(), 0777);
      break;
    case Fall::FremdeGruppe: {
      detail::Anlegen(datei, Alt, modus);
      const gid_t andere = detail::AndereGruppe();
      if (andere == 0 || ::chown(datei.c_str(), static_cast<uid_t>(-1), andere) != 0) {
        e.uebersprungen = "the user may give files no second group";
        return e;
      }
      break;
    }
    case Fall::Fifo:
      if (::mkfifo(pfad.c_str(), 0644) != 0) {
        e.uebersprungen = std::string("no FIFO: ") + std::strerror(errno);
        return e;
      }
      break;
    case Fall::FehlenderOrdner:
      pfad = d / "fehlt" / name;
      datei = pfad;
      alteDatei = false;
      break;
    default:
      detail::Anlegen(datei, Alt, modus);
      break;
  }
  if (fall == Fall::VollePlatte || fall == Fall::FesterOrdnerVollePlatte)
    grenze = static_cast<int64_t>((s.anhaengen ? Alt.size() : 0) + neu.size() / 2);

  struct stat vorher {};
  const gid_t gruppe = ::stat(datei.c_str(), &vorher) == 0 ? vorher.st_gid : 0;
  const int lauf = detail::Lauf(s, pfad.string(), ohneRechte, grenze);
  ::chmod(d.c_str(), 0755);
  if (lauf == 77) {
    e.uebersprungen = "cannot run the writer as an unprivileged user here";
    return e;
  }
  if (lauf < 0) {
    fehler("the writer died");
    return e;
  }

  const bool gelingt = fall == Fall::Vorhanden || fall == Fall::Verknuepfung ||
                       fall == Fall::HaengendeVerknuepfung || fall == Fall::Modus0600 ||
                       fall == Fall::LangerName || fall == Fall::FesterOrdner ||
                       fall == Fall::FremdeGruppe ||
                       (fall == Fall::FehlenderOrdner && s.legtOrdnerAn);
  if ((lauf == 0) != gelingt)
    fehler(gelingt ? "the writer reports a failure" : "the writer reports a success");

  struct stat info {};
  if (fall == Fall::Fifo) {
    if (::lstat(pfad.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) fehler("the FIFO is gone");
  } else if (fall == Fall::FehlenderOrdner && !s.legtOrdnerAn) {
    if (fs::exists(d / "fehlt")) fehler("the missing folder was made");
  } else {
    if (fall == Fall::FehlenderOrdner) erwartet = {"fehlt"};  // the file is inside
    const std::string soll = gelingt ? (s.anhaengen && alteDatei ? Alt : std::string()) + neu : Alt;
    const std::string ist = detail::Lesen(datei);
    const bool vergleichbar = gelingt && s.bestaendig;
    if (vergleichbar ? s.bestaendig(ist) != s.bestaendig(soll) : ist != soll)
      fehler("the file holds " + std::to_string(ist.size()) + " bytes, not the " +
             std::to_string(soll.size()) + (gelingt ? " of the new file" : " of the old one"));
    if (::lstat(datei.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      fehler("the file is no regular file");
    } else if (alteDatei && (info.st_mode & 07777) != modus) {
      fehler("the mode became " + detail::Modus(info.st_mode) + " from " + detail::Modus(modus));
    } else if (alteDatei && info.st_gid != gruppe) {
      fehler("the group became " + std::to_string(info.st_gid) + " from " + std::to_string(gruppe));
    }
    if (verknuepft) {
      std::error_code ec;
      if (!fs::is_symlink(pfad, ec) || fs::read_symlink(pfad, ec) != "ziel.dat")
        fehler("the link is gone");
    }
  }
  // Anything else in the folder is a temporary file left behind.
  std::error_code ec;
  for (const auto& eintrag : fs::directory_iterator(d, ec)) {
    const std::string n = eintrag.path().filename().string();
    if (!erwartet.count(n)) fehler("left behind: " + n.substr(0, 60));
  }
  return e;
}

}  // namespace galdrik::test::schreibfaelle
