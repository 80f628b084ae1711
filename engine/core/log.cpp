// Engine log writing.
#include "core/log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "core/dateischreiber.h"

namespace galdrik {

namespace {

std::mutex& LogSperre() {
  static std::mutex sperre;
  return sperre;
}

std::string& LogPfadSpeicher() {
  static std::string pfad;
  return pfad;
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
  std::lock_guard<std::mutex> lock(LogSperre());
  LogPfadSpeicher() = pfad;
}

std::string LogPfad() {
  std::lock_guard<std::mutex> lock(LogSperre());
  return LogPfadSpeicher();
}

void LogStart() {
  std::lock_guard<std::mutex> lock(LogSperre());
  const std::string& pfad = LogPfadSpeicher();
  if (pfad.empty()) return;
  DateiErsetzen(pfad, "Protokolldatei\n" + CZeitText() + "\n\n\n");
}

void LogZeile(std::string_view text) {
  std::lock_guard<std::mutex> lock(LogSperre());
  const std::string& pfad = LogPfadSpeicher();
  if (pfad.empty()) return;
  // A line that does not fit on the disk leaves no piece of itself.
  DateiAnhaengen(pfad, text);
}

}  // namespace galdrik
