// The identity of a table file and the rule for keeping a verdict on it.
#include "tablebase/tbkennung.h"

#include <algorithm>
#include <atomic>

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

std::atomic<int64_t> zeitraster{0};

// The longest the kernel holds a writer back for dirty pages is 200 ms:
// a copy that pauses no longer never rests this long.
constexpr int64_t AbweisRuheStandard = Milliarde / 4;
std::atomic<int64_t> abweisRuhe{AbweisRuheStandard};
std::atomic<int64_t> bewegtRuhe{TbBewegtRuheStandard};

struct timespec Gerastert(struct timespec t) {
  const int64_t raster = zeitraster.load(std::memory_order_relaxed);
  if (raster > 0) {
    const int64_t n = Nanos(t) / raster * raster;
    t.tv_sec = time_t(n / Milliarde);
    t.tv_nsec = long(n % Milliarde);
  }
  return t;
}

// What a later write must at least add to the change time to show.
int64_t Rand(int64_t aenderungNanos) {
  const bool grob = aenderungNanos % (Milliarde / 100) == 0;
  return grob ? 2 * Milliarde : KernelTick();
}

}  // namespace

bool TbUrteilBehaltbar(const struct timespec& aenderung, const struct timespec& uhr) {
  return Nanos(aenderung) + Rand(aenderung.tv_nsec) <= Nanos(uhr);
}

int64_t TbUhr() {
  struct timespec jetzt {};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &jetzt);
  return Nanos(jetzt);
}

int64_t TbKennungReifAb(const TbKennung& k) {
  return k.aenderungSekunden * Milliarde + k.aenderungNanosekunden + Rand(k.aenderungNanosekunden);
}

int64_t TbKennungRand(const TbKennung& k) { return Rand(k.aenderungNanosekunden); }

int64_t TbAbweisRuhe(const TbKennung& k) {
  return std::max(Rand(k.aenderungNanosekunden), abweisRuhe.load(std::memory_order_relaxed));
}

void TbAbweisRuheSetzen(int64_t nanosekunden) {
  abweisRuhe.store(nanosekunden > 0 ? nanosekunden : AbweisRuheStandard, std::memory_order_relaxed);
}

int64_t TbBewegtRuhe(const TbKennung& k) {
  return std::max(Rand(k.aenderungNanosekunden), bewegtRuhe.load(std::memory_order_relaxed));
}

void TbBewegtRuheSetzen(int64_t nanosekunden) {
  bewegtRuhe.store(nanosekunden > 0 ? nanosekunden : TbBewegtRuheStandard,
                   std::memory_order_relaxed);
}

void TbZeitrasterSetzen(int64_t nanosekunden) {
  zeitraster.store(nanosekunden > 0 ? nanosekunden : 0, std::memory_order_relaxed);
}

TbKennung TbKennungVon(const struct stat& st) {
  TbKennung k;
  k.geraet = uint64_t(st.st_dev);
  k.knoten = uint64_t(st.st_ino);
  k.groesse = uint64_t(st.st_size);
  const struct timespec geschrieben = Gerastert(st.st_mtim), geaendert = Gerastert(st.st_ctim);
  k.sekunden = int64_t(geschrieben.tv_sec);
  k.nanosekunden = int64_t(geschrieben.tv_nsec);
  k.aenderungSekunden = int64_t(geaendert.tv_sec);
  k.aenderungNanosekunden = int64_t(geaendert.tv_nsec);
  return k;
}

namespace {

// The identity of what fstat or stat (`ansehen`) finds, its freshness
// judged against the clock read just before.
template <typename Ansehen>
bool Nehmen(Ansehen ansehen, TbKennung& kennung, struct stat* st) {
  // Read before: the times a later write stamps are never below it.
  struct timespec jetzt {};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &jetzt);
  struct stat s;
  if (ansehen(s) != 0) return false;
  kennung = TbKennungVon(s);
  const struct timespec geaendert = {time_t(kennung.aenderungSekunden),
                                     long(kennung.aenderungNanosekunden)};
  kennung.frisch = !TbUrteilBehaltbar(geaendert, jetzt);
  if (st) *st = s;
  return true;
}

}  // namespace

bool TbKennungNehmen(int fd, TbKennung& kennung, struct stat* st) {
  return Nehmen([fd](struct stat& s) { return ::fstat(fd, &s); }, kennung, st);
}

bool TbKennungPfad(const char* pfad, TbKennung& kennung) {
  return Nehmen([pfad](struct stat& s) { return ::stat(pfad, &s); }, kennung, nullptr);
}

}  // namespace galdrik
