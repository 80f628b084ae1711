// The identity of a table file and the rule for keeping a verdict on it.
#include "tablebase/tbkennung.h"

namespace galdrik {

namespace {

constexpr int64_t Milliarde = 1000000000;

int64_t Nanos(const struct timespec& t) { return int64_t(t.tv_sec) * Milliarde + t.tv_nsec; }

// The tick of the clock the kernel stamps file times with, read once.
int64_t KernelTick() {
  static const int64_t tick = [] {
    struct timespec aufloesung {};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &aufloesung) != 0) return Milliarde / 100;
    const int64_t n = Nanos(aufloesung);
    return n > 0 && n < Milliarde ? n : Milliarde / 100;
  }();
  return tick;
}

}  // namespace

bool TbUrteilBehaltbar(const struct timespec& aenderung, const struct timespec& uhr) {
  const bool grob = aenderung.tv_nsec % (Milliarde / 100) == 0;
  const int64_t rand = grob ? 2 * Milliarde : KernelTick();
  return Nanos(aenderung) + rand <= Nanos(uhr);
}

TbKennung TbKennungVon(const struct stat& st) {
  TbKennung k;
  k.geraet = uint64_t(st.st_dev);
  k.knoten = uint64_t(st.st_ino);
  k.groesse = uint64_t(st.st_size);
  k.sekunden = int64_t(st.st_mtim.tv_sec);
  k.nanosekunden = int64_t(st.st_mtim.tv_nsec);
  k.aenderungSekunden = int64_t(st.st_ctim.tv_sec);
  k.aenderungNanosekunden = int64_t(st.st_ctim.tv_nsec);
  return k;
}

bool TbKennungNehmen(int fd, TbKennung& kennung, struct stat* st) {
  // Read before: the times a later write stamps are never below it.
  struct timespec jetzt {};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &jetzt);
  struct stat s;
  if (::fstat(fd, &s) != 0) return false;
  kennung = TbKennungVon(s);
  kennung.frisch = !TbUrteilBehaltbar(s.st_ctim, jetzt);
  if (st) *st = s;
  return true;
}

}  // namespace galdrik
