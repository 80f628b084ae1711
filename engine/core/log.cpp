// Engine log writing.
#include "core/log.h"

#include <pthread.h>

#include <cstdio>
#include <ctime>
#include <mutex>

#include "core/dateischreiber.h"
#include "core/sperren.h"

namespace galdrik {

namespace {

// Two locks, so that a fork never waits for the disk: the path, held only
// to read or set it, is taken before a fork; one line at a time, held
// across the append, is made afresh in the child (core/sperren.h).
constinit std::mutex pfadSperre;
constinit std::mutex zeilenSperre;

// Made at load, before any state that logs, so it goes after all of it
// when the process ends or the library is unloaded: the last lines of
// that state's teardown still find the path.
std::string& Pfad() {
  static std::string pfad;
  return pfad;
}

void VorDerGabelung() { pfadSperre.lock(); }
void NachDerGabelung() { pfadSperre.unlock(); }

// Both built here, at load: no handler is ever the first to build one.
[[maybe_unused]] const int gabelung =
    (Pfad(), FrischImKindAnmelden(zeilenSperre),
     ::pthread_atfork(VorDerGabelung, NachDerGabelung, NachDerGabelung));

std::string PfadKopie() {
  std::lock_guard<std::mutex> lock(pfadSperre);
  return Pfad();
}

}  // namespace

std::string CZeitText() { return CZeitText(std::time(nullptr), false); }

std::string CZeitText(std::time_t zeit, bool weltzeit) {
  std::tm lokal{};
  if (weltzeit)
    gmtime_r(&zeit, &lokal);
  else
    localtime_r(&zeit, &lokal);
  static constexpr const char* tage[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* monate[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[64];
  std::snprintf(text, sizeof text, "%s %s%3d %.2d:%.2d:%.2d %d", tage[lokal.tm_wday % 7],
                monate[lokal.tm_mon % 12], lokal.tm_mday, lokal.tm_hour, lokal.tm_min, lokal.tm_sec,
                1900 + lokal.tm_year);
  return text;
}

void LogPfadSetzen(const std::string& pfad) {
  std::lock_guard<std::mutex> lock(pfadSperre);
  Pfad() = pfad;
}

std::string LogPfad() { return PfadKopie(); }

void LogStart() {
  const std::string pfad = PfadKopie();
  if (pfad.empty()) return;
  std::lock_guard<std::mutex> lock(zeilenSperre);
  DateiErsetzen(pfad, "Protokolldatei\n" + CZeitText() + "\n\n\n");
}

void LogZeile(std::string_view text) {
  const std::string pfad = PfadKopie();
  if (pfad.empty()) return;
  std::lock_guard<std::mutex> lock(zeilenSperre);
  // A line that does not fit on the disk leaves no piece of itself.
  DateiAnhaengen(pfad, text);
}

}  // namespace galdrik
