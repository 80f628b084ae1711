// Engine state and the text buffer of each calling thread.
#include "interface/enginestate.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "core/log.h"
#include "core/movegen.h"
#include "core/textfile.h"

namespace galdrik {

EngineZustand& Engine() {
  static EngineZustand zustand{};
  return zustand;
}

void LegalzuglisteErneuern() {
  EngineZustand& e = Engine();
  ZugGenerator(e.aktuelleStellung, GenAlleZuege, e.legalzugliste);
}

void StellungUebernehmen(const Stellung& st) {
  EngineZustand& e = Engine();
  e.aktuelleStellung = st;
  e.abgelehnt = 0;
  LegalzuglisteErneuern();
}

namespace {

// The list of the buffers: held for a push or an erase, never across a
// wait, so a fork takes it first and the child finds the list whole (it
// frees it at its exit).
constinit std::mutex pufferSperre;

void VorDerGabelung() { pufferSperre.lock(); }
void NachDerGabelung() { pufferSperre.unlock(); }

[[maybe_unused]] const int gabelung =
    ::pthread_atfork(VorDerGabelung, NachDerGabelung, NachDerGabelung);

// One buffer per calling thread, made at its first use and given back when
// the thread ends or the library is unloaded. A thread-local object with a
// destructor would keep the library from ever being unloaded, so the
// buffers hang on a thread key instead.
class Puffervorrat {
 public:
  Puffervorrat() { gueltig_ = ::pthread_key_create(&schluessel_, &Freigeben) == 0; }
  ~Puffervorrat() {
    if (!gueltig_) return;
    ::pthread_key_delete(schluessel_);
    std::lock_guard lock(pufferSperre);
    for (char* p : alle_) delete[] p;
    alle_.clear();
  }

  char* eigener() {
    if (!gueltig_) return ersatz_;
    if (void* p = ::pthread_getspecific(schluessel_)) return static_cast<char*>(p);
    char* neu = new (std::nothrow) char[AusgabepufferGroesse]();
    if (!neu) return ersatz_;
    {
      std::lock_guard lock(pufferSperre);
      try {
        alle_.push_back(neu);
      } catch (...) {
        delete[] neu;
        return ersatz_;
      }
    }
    if (::pthread_setspecific(schluessel_, neu) != 0) {
      Zurueck(neu);
      return ersatz_;
    }
    return neu;
  }

 private:
  static void Freigeben(void* p);
  void Zurueck(char* p) {
    std::lock_guard lock(pufferSperre);
    auto it = std::find(alle_.begin(), alle_.end(), p);
    if (it == alle_.end()) return;
    alle_.erase(it);
    delete[] p;
  }

  pthread_key_t schluessel_{};
  bool gueltig_ = false;
  std::vector<char*> alle_;
  // Shared by the threads whose own buffer cannot be had.
  char ersatz_[AusgabepufferGroesse] = {};
};

Puffervorrat& Vorrat() {
  static Puffervorrat vorrat;
  return vorrat;
}

void Puffervorrat::Freigeben(void* p) { Vorrat().Zurueck(static_cast<char*>(p)); }

}  // namespace

// A text stays valid until the same thread's next export writes the
// buffer, whatever other threads call meanwhile. With one caller this is
// the one buffer.
char* Ausgabepuffer() { return Vorrat().eigener(); }

int32_t AusgabeSchreiben(std::string_view text) {
  // Cut where a character ends, and said so: a reader cannot tell from the
  // text alone.
  if (text.size() > AusgabepufferGroesse - 1) {
    text = Utf8Kuerzen(text, AusgabepufferGroesse - 1);
    LogZeile(AusgabeGekuerztMeldung);
  }
  char* puffer = Ausgabepuffer();
  std::memcpy(puffer, text.data(), text.size());
  puffer[text.size()] = '\0';
  return static_cast<int32_t>(text.size());
}

}  // namespace galdrik
