// What tells that a table file is still the one whose content was checked:
// its identity (device, inode, size, modification and change time), and
// when a verdict on it may be kept past this process.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>

namespace galdrik {

// The change time is set by the system at every write and no user can set
// it back; every metadata change (mode, links, times set by hand) moves it
// too, so it alone changing says nothing about the content.
struct TbKennung {
  uint64_t geraet = 0, knoten = 0, groesse = 0;
  int64_t sekunden = 0, nanosekunden = 0;                    // modification time
  int64_t aenderungSekunden = 0, aenderungNanosekunden = 0;  // change time
  // Changed so lately that a write could still leave every time as it is:
  // what is found of it is used, but not kept. Not part of the identity.
  bool frisch = false;
  bool operator==(const TbKennung& k) const {
    return InhaltGleich(k) && aenderungSekunden == k.aenderungSekunden &&
           aenderungNanosekunden == k.aenderungNanosekunden;
  }
  // Everything but the change time: no write to the file's bytes that the
  // system saw leaves all of these as they were (unless its user set the
  // modification time back, which the change time then tells).
  bool InhaltGleich(const TbKennung& k) const {
    return geraet == k.geraet && knoten == k.knoten && groesse == k.groesse &&
           sekunden == k.sekunden && nanosekunden == k.nanosekunden;
  }
};
TbKennung TbKennungVon(const struct stat& st);

// The identity of an open file (fstat), its freshness judged against the
// clock read just before: false when fstat fails.
bool TbKennungNehmen(int fd, TbKennung& kennung, struct stat* st = nullptr);

// Whether a verdict on a file whose change time is `aenderung` may be kept
// when the clock read `uhr` before the file was read: only when any later
// write must stamp a later time. File systems stamp coarsely (whole seconds
// on ext4 with small inodes and on HFS+, 2 s on FAT, 10 ms on exFAT), and a
// write in the same stamp as the check would leave every time unchanged:
// a change time with no finer digits than 10 ms is taken as from such a
// file system and needs a margin of 2 s, a finer one the kernel's coarse
// clock tick.
bool TbUrteilBehaltbar(const struct timespec& aenderung, const struct timespec& uhr);

// The identity of the file a path names, its links followed (stat),
// freshness judged as TbKennungNehmen judges it: false when the path names
// nothing that can be looked at.
bool TbKennungPfad(const char* pfad, TbKennung& kennung);

// How long a file's change time must lie behind before a later write must
// stamp another one: 2 s where stamps are coarse, else the kernel's tick.
int64_t TbKennungRand(const TbKennung& kennung);

// How long an identity must have been seen unchanged before a check may
// refuse its file, not less than its margin: a writer that pauses (a copy
// the disk holds back) leaves a file half written and unchanged for a
// while, and a refusal is for what stays. A quarter of a second unless set
// (tests: 0 sets it back).
int64_t TbAbweisRuhe(const TbKennung& kennung);
void TbAbweisRuheSetzen(int64_t nanosekunden);
// ... for a file seen to move while it was registered: a copy under way,
// which may stall for a second or more (stopped, a busy disk or share, a
// writer the machine does not run for a while), is given time to finish.
// Three seconds unless set (tests: 0 sets it back).
int64_t TbBewegtRuhe(const TbKennung& kennung);
void TbBewegtRuheSetzen(int64_t nanosekunden);
inline constexpr int64_t TbBewegtRuheStandard = 3'000'000'000;

// The clock a file's freshness is judged by (CLOCK_REALTIME_COARSE), in
// nanoseconds.
int64_t TbUhr();
// When a file whose identity is this stops being fresh by that clock: its
// change time and the margin TbUrteilBehaltbar asks for.
int64_t TbKennungReifAb(const TbKennung& kennung);

// File systems that stamp coarsely, for tests: the times of every identity
// taken from now on are cut to multiples of this many nanoseconds, as such
// a file system would stamp them (0: as the file system stamps them).
void TbZeitrasterSetzen(int64_t nanosekunden);

}  // namespace galdrik
