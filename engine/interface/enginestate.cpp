// Engine state and the shared text buffer.
#include "interface/enginestate.h"

#include <cstring>
#include <memory>
#include <new>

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

char* Ausgabepuffer() {
  // One buffer per calling thread, made at its first use: a text stays
  // valid until the same thread's next export writes the buffer, whatever
  // other threads call meanwhile. With one caller this is the one buffer.
  // Should a thread's own buffer not be had, it shares the spare one.
  static char ersatz[AusgabepufferGroesse];
  thread_local std::unique_ptr<char[]> eigener(new (std::nothrow) char[AusgabepufferGroesse]());
  return eigener ? eigener.get() : ersatz;
}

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
