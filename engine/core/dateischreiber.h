// Writing files so that they are always whole: a file replaced is written
// under a temporary name beside it and renamed over it once every byte is
// on disk; a file appended to is cut back to its old length when the append
// fails. A failed write of either kind leaves the old file byte for byte as
// it was. Where no file can be made beside the target (a folder the user
// may not write), the target is written in place and its old content put
// back when the write fails; only a crash in between can leave it mixed.
// Every file the library, the program and the tools write goes through here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace galdrik {

class Dateischreiber {
 public:
  enum class Art { Ersetzen, Anhaengen };

  // Opens the temporary file (Ersetzen) or the file itself (Anhaengen,
  // created when missing). A path that is a symbolic link writes its target,
  // made when missing; the link stays. Anything but a regular file (a FIFO,
  // a folder) is refused, and so is a file the caller may not write (root
  // may write any). A file replaced keeps its permissions and its group.
  Dateischreiber(const std::string& pfad, Art art);
  // Without abschliessen(), or after a failure: the old file stays as it
  // was, the temporary file or the appended part is gone.
  ~Dateischreiber();
  Dateischreiber(const Dateischreiber&) = delete;
  Dateischreiber& operator=(const Dateischreiber&) = delete;

  // False once anything failed, from opening on.
  bool gut() const { return gut_; }

  bool schreiben(std::string_view daten);
  bool schreiben(const void* daten, size_t laenge);

  // The file's length before the append (0 for a new file and when
  // replacing) and its last bytes, at most n of them.
  uint64_t alteLaenge() const { return alteLaenge_; }
  std::string altesEnde(size_t n) const;

  // Makes the write final: renames the temporary file over the target, or
  // keeps the appended bytes. False, and rolled back, on any failure.
  bool abschliessen();

 private:
  void vorOrtOeffnen();
  void zuruecknehmen();

  std::string ziel_;
  std::string temp_;
  Art art_;
  int fd_ = -1;
  bool gut_ = false;
  bool angelegt_ = false;  // the append created the file
  bool fertig_ = false;
  uint64_t alteLaenge_ = 0;
  bool vorOrt_ = false;    // replacing the target in place, not by rename
  std::string altInhalt_;  // what the target held, put back on failure
};

// The whole file in one go; false (and the old file untouched) on failure.
bool DateiErsetzen(const std::string& pfad, std::string_view inhalt);
bool DateiAnhaengen(const std::string& pfad, std::string_view inhalt);

// Removes the temporary files that replacing writes of the file at that path
// left beside it when their process died mid-way. A writer holds a lock on
// its temporary file while it writes, so a file whose lock is free is a
// dead writer's, whatever process, PID namespace or machine wrote it; a
// running writer's file stays. On a file system without locks, a file
// untouched for ten minutes goes.
void TempResteEntfernen(const std::string& pfad);

// For tests: from now on the writes of every Dateischreiber together may put
// only this many more bytes on disk; the write that would pass the bound
// writes up to it and fails as on a full disk. Negative: no bound.
void SchreibgrenzeSetzen(int64_t bytes);

}  // namespace galdrik
