// Start-up and teardown of the engine, its paths, sizes and switches, the
// processor check, notation letters and statistics labels, and the
// automatic FEN log.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "core/dateischreiber.h"
#include "core/book.h"
#include "core/contactmasks.h"
#include "core/evalterms.h"
#include "core/fen.h"
#include "core/figstat.h"
#include "core/gegenfeld.h"
#include "core/kpk.h"
#include "core/log.h"
#include "core/random.h"
#include "core/search.h"
#include "core/sperren.h"
#include "core/suchoptionen.h"
#include "core/textfile.h"
#include "core/tt.h"
#include "core/zobrist.h"
#include "interface/belegung.h"
#include "interface/config.h"
#include "interface/enginestate.h"
#include "interface/epd.h"
#include "interface/galdrik_exports.h"
#include "interface/jobs.h"
#include "interface/partie.h"

using namespace galdrik;

namespace {

// Runs one real packed-integer instruction and checks its result.
bool PackedAddLaeuft() {
#if defined(__x86_64__) || defined(__i386__)
  uint64_t a = 0x0102030405060708ULL, b = 0x1010101010101010ULL, r = 0;
  asm volatile(
      "movq %1, %%mm0\n\t"
      "movq %2, %%mm1\n\t"
      "paddb %%mm1, %%mm0\n\t"
      "movq %%mm0, %0\n\t"
      "emms"
      : "=m"(r)
      : "m"(a), "m"(b)
      : "mm0", "mm1");
  return r == 0x1112131415161718ULL;
#else
  volatile uint64_t a = 0x0102030405060708ULL;
  return a + 0x1010101010101010ULL == 0x1112131415161718ULL;
#endif
}

// A text as given, NULL as the empty text, cut at the length the engine keeps.
std::string Text(const char* text, size_t grenze) {
  if (!text) return {};
  return std::string(text, strnlen(text, grenze));
}

// A path that fits its store, NULL as the empty path.
std::string Pfad(const char* pfad) { return pfad ? std::string(pfad) : std::string(); }

// One start-up step: its log line on success, the line with the error mark
// and a message on standard output on failure.
bool Schritt(bool ok, const char* zeile, const char* meldung = nullptr) {
  std::string text = zeile;
  if (!ok) {
    text += ": !!Fehler!!";
    if (meldung) std::fputs(meldung, stdout);
  }
  LogZeile(text + "\n");
  return ok;
}

void EngineAbbauen() {
  // No job may outlive the tables it works on, nor any call on another
  // thread that reads them; none starts until the teardown is done.
  auto sperre = BelegungSperren();
  JobsBeenden();
  AufrufeAbwarten();
  PartieFrei();
  BitbaseKBKFreigeben();
  SuchVariablenFreigeben();
  EPDDateiFrei();
  BuchFrei();
  HashFrei();
  GegenfeldHashFrei();
  FigStatFreigeben();
}

// A process that ends, or unloads the library, without DLL_EngineKill still
// gets the teardown: registered once the state it frees exists, so that it
// runs before that state itself is destroyed.
void KeinWeitererJob() {}

void AbbauBeimEntladen() {
  JobBeendenAnmelden(&KeinWeitererJob);  // the list of the layers' jobs
  Partie();
  Suche();
  TT();
  Buch();
  FigStat();
  Engine();
  SuchThreadJob();
  EPDThreadJob();
  static const struct Abbau {
    ~Abbau() { EngineAbbauen(); }
  } abbau;
}

}  // namespace

GALDRIK_EXPORT int32_t DLL_CheckMMX() { return PackedAddLaeuft() ? 1 : 0; }

// Every setting changes under the lock, as every caller's thread reads it
// under the lock; a job has taken what it reads at its start. A path too
// long for its store is refused (-1) and leaves the store refused, so that
// nothing is read or written in its name: the logs write nothing, the book
// and the key file fail to load, the key file and the MD5 log to be written.
GALDRIK_EXPORT int32_t DLL_LogDatei(const char* log, const char* fenLog) {
  const bool logPasst = PfadPasst(log, LangerPfadMax);
  const bool fenLogPasst = PfadPasst(fenLog, LangerPfadMax);
  std::string fenLogPfad = fenLogPasst ? Pfad(fenLog) : std::string();
  auto sperre = BelegungSperren();
  LogPfadSetzen(logPasst ? Pfad(log) : std::string());
  Konfiguration().fenLogPfad = std::move(fenLogPfad);
  return logPasst && fenLogPasst ? 0 : -1;
}

GALDRIK_EXPORT int32_t DLL_BuchPfad(const char* pfad) {
  const bool passt = PfadPasst(pfad, KurzerPfadMax);
  std::string neu = passt ? Pfad(pfad) : std::string();
  auto sperre = BelegungSperren();
  Konfiguration().buchPfad = std::move(neu);
  return passt ? 0 : -1;
}
GALDRIK_EXPORT int32_t DLL_HashPfad(const char* pfad) {
  const bool passt = PfadPasst(pfad, KurzerPfadMax);
  std::string neu = passt ? Pfad(pfad) : std::string();
  auto sperre = BelegungSperren();
  Konfiguration().hashPfad = std::move(neu);
  Konfiguration().hashPfadAbgelehnt = !passt;
  return passt ? 0 : -1;
}
GALDRIK_EXPORT int32_t DLL_MD5Pfad(const char* pfad) {
  const bool passt = PfadPasst(pfad, LangerPfadMax);
  const int32_t r = WennFrei(Bestand::MD5Pfade, [&] {
    Konfiguration().md5Pfad = passt ? Pfad(pfad) : std::string();
    Konfiguration().md5PfadAbgelehnt = !passt;
  });
  return r == 0 && !passt ? -1 : r;
}
GALDRIK_EXPORT int32_t DLL_MD5LogPfad(const char* pfad) {
  const bool passt = PfadPasst(pfad, LangerPfadMax);
  const int32_t r = WennFrei(Bestand::MD5Pfade, [&] {
    Konfiguration().md5LogPfad = passt ? Pfad(pfad) : std::string();
    Konfiguration().md5LogPfadAbgelehnt = !passt;
  });
  return r == 0 && !passt ? -1 : r;
}

GALDRIK_EXPORT void DLL_HashParam(int32_t exponent, int32_t breite, int32_t gegenfeld) {
  auto sperre = BelegungSperren();
  EngineKonfiguration& k = Konfiguration();
  k.hashExponent = static_cast<uint8_t>(exponent & 0xFF);
  k.hashBreite = static_cast<uint8_t>(breite & 0xFF);
  k.gegenfeldAnzahl = static_cast<uint32_t>(gegenfeld);
  if (k.hashExponent == 0) k.hashExponent = 1;
  if (k.hashBreite == 0) k.hashBreite = 1;
  if (k.gegenfeldAnzahl == 0) k.gegenfeldAnzahl = 1;
}

GALDRIK_EXPORT int32_t DLL_EngineInit() {
  AbbauBeimEntladen();
  // The whole start-up under the lock: no job starts, and no call on
  // another thread changes or reads what it builds, half way through.
  auto sperre = BelegungSperren();
  EngineZufall().setzen(static_cast<uint32_t>(std::time(nullptr)));
  JobsBeenden();
  AufrufeAbwarten();
  HashFrei();
  BuchFrei();

  LogStart();
  AngriffstabellenInit();
  Schritt(true, "LUT generiert");
  AngriffsmaskenInit();
  Schritt(true, "EGTB-LUT generiert");
  StatistikVariablenInit();
  Schritt(true, "Stat.-Var. initialisiert");
  if (!Schritt(SuchVariablenInit() == 0, "Such-Var. initialisiert",
               "Fehler beim Initalisieren der Suchvariablen!\n"))
    return 1;
  if (!Schritt(HashCodeKeysLaden(KeyDateiPfad()) == 0, "Hashcode-Keys eingelesen",
               "Fehler beim Einlesen der Hashcode-Keys!\n"))
    return 2;
  const EngineKonfiguration& k = Konfiguration();
  if (!Schritt(HashAllok(k.hashExponent, k.hashBreite) == 0, "Hash-Tab. allokiert",
               "Fehler beim Allokieren der Hashtabellen!\n"))
    return 3;
  PartieNeu();
  Schritt(true, "Partie-Infos initialisiert");
  StellungUebernehmen(Grundstellung());

  if (SuchOptionen().buch == 1) {
    // A missing book is no reason to stop: the engine searches instead.
    if (Schritt(BuchEinlesen(k.buchPfad) == BuchGelesen, "Buch eingelesen",
                "Fehler beim Einlesen des Eroeffnungsbuches!\n")) {
      BuchHashen();
      Schritt(true, "Buch gehasht");
    }
  }

  if (!Schritt(BitbaseKBKGenerieren() == 0, "Bitbase KBK generiert",
               "Fehler beim Generieren der Bitbases!\n"))
    return 5;

  if (k.gegenfeldAnzahl == 0) {
    LogZeile("keine gültige GegenfeldHash-Anzahl\n");
    std::fputs("keine gültige GegenfeldHash-Anzahl!\n", stdout);
    return 6;
  }
  // Logs its own line; a failed allocation leaves an empty cache and start-up goes on.
  if (GegenfeldHashAllok(k.gegenfeldAnzahl) != 0) Konfiguration().gegenfeldAnzahl = 0;

  BewertungMaskenInit();
  JobsZuruecksetzen();
  return 0;
}

GALDRIK_EXPORT int32_t DLL_EngineKill() {
  EngineAbbauen();
  return 0;
}

GALDRIK_EXPORT void DLL_Einstellen(int32_t nullzug, int32_t futility, int32_t erweiterungen,
                                   int32_t hashtabelle, int32_t buch, int32_t gegenfeld,
                                   int32_t ponder, int32_t still, int32_t tablebases) {
  AusserhalbDerJobs(Vormerkung::Suchschalter, [=] {
    Suchoptionen& o = SuchOptionen();
    o.nullzug = nullzug != 0;
    o.futility = futility != 0;
    o.erweiterungen = erweiterungen != 0;
    o.hashtabelle = hashtabelle != 0;
    o.buch = static_cast<uint8_t>(buch & 1);
    o.buchVarianz = buch >> 1;
    o.gegenfeldModus = gegenfeld;
    o.ponder = ponder != 0;
    o.still = still != 0;
    o.tablebases = tablebases != 0;
  });
}

GALDRIK_EXPORT void DLL_SetFigurName(const char* buchstaben) {
  if (!buchstaben) return;
  const std::string neu(buchstaben, strnlen(buchstaben, 6));
  AusserhalbDerJobs(Vormerkung::Buchstaben, [neu] {
    char* ziel = Suche().notationsBuchstaben;
    std::memcpy(ziel, neu.data(), neu.size());
    ziel[neu.size()] = '\0';
  });
}

GALDRIK_EXPORT void DLL_SetStatBez(const char* l0, const char* l1, const char* l2, const char* l3,
                                   const char* l4, const char* l5, const char* l6, const char* l7,
                                   const char* l8, const char* l9, const char* l10, const char* l11,
                                   const char* l12, const char* l13, const char* l14,
                                   const char* l15, const char* l16, const char* l17,
                                   const char* l18, const char* l19) {
  const char* texte[20] = {l0,  l1,  l2,  l3,  l4,  l5,  l6,  l7,  l8,  l9,
                           l10, l11, l12, l13, l14, l15, l16, l17, l18, l19};
  std::string neu[20];
  // At most 99 bytes, cut where a character ends.
  for (int i = 0; i < 20; ++i) neu[i] = std::string(Utf8Kuerzen(Text(texte[i], 100), 99));
  auto sperre = BelegungSperren();
  for (int i = 0; i < 20; ++i) Konfiguration().statBez[i] = std::move(neu[i]);
}

// ------------------------------------------------------ automatic FEN log

namespace {

std::string FENLogPfad() {
  auto sperre = BelegungSperren();
  return Konfiguration().fenLogPfad;
}

// Held from the read of the FEN log's last line to the append: two callers
// never both find the position missing and write it twice. The log's own
// lock, not the engine's, so no other export waits for the file.
// Held across the disk: made afresh in a child of fork().
constinit std::mutex fenLogSperre;
[[maybe_unused]] const bool fenLogSperreImKind = FrischImKindAnmelden(fenLogSperre);

// The log's last line as a line reader would give it, unconverted; empty
// for a missing log, nothing when it cannot be read. offen: the log ends
// in a line without its line feed (an editor's, a cut write), which a new
// line must not be glued to.
std::optional<std::string> LetzteZeile(const std::string& pfad, bool& offen) {
  offen = false;
  uint64_t groesse = 0;
  const int fd = LeseDeskriptorOeffnen(pfad.c_str(), &groesse);
  if (fd < 0) return std::string();
  std::optional<std::string> zeile = LetzteZeileLesen(fd, groesse);
  char letztes = '\n';
  if (groesse > 0 && ::pread(fd, &letztes, 1, static_cast<off_t>(groesse - 1)) == 1)
    offen = letztes != '\n';
  ::close(fd);
  return zeile;
}

}  // namespace

GALDRIK_EXPORT void DLL_AutoFENLog() {
  std::string pfad, fen;
  {
    auto sperre = BelegungSperren();
    pfad = Konfiguration().fenLogPfad;
    if (pfad.empty()) return;
    fen = FENAusgabe(Engine().aktuelleStellung, 0);
  }
  std::lock_guard halt(fenLogSperre);
  bool offen = false;
  const std::optional<std::string> letzte = LetzteZeile(pfad, offen);
  if (letzte && letzte->size() >= fen.size() && letzte->compare(0, fen.size(), fen) == 0) return;
  DateiAnhaengen(pfad, (offen ? "\n" : "") + fen + "\n");
}

GALDRIK_EXPORT int32_t DLL_AutoFENAnz() {
  const int fd = LeseDeskriptorOeffnen(FENLogPfad().c_str());
  if (fd < 0) return 0;
  // Counted in large blocks: a log of gigabytes takes seconds, not minutes.
  // A block that cannot be had leaves a small one on the stack.
  constexpr size_t Block = size_t{1} << 16;
  const std::unique_ptr<char[]> block(new (std::nothrow) char[Block]);
  char notblock[512];
  char* const puffer = block ? block.get() : notblock;
  const size_t groesse = block ? Block : sizeof notblock;
  // Line reads until one hits the end of the file, that read included: n
  // lines ending in a line feed count n + 1. A read that fails ends the
  // count there, as the end of the file would.
  uint64_t anzahl = 1;
  for (;;) {
    const ssize_t n = ::read(fd, puffer, groesse);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    anzahl += static_cast<uint64_t>(std::count(puffer, puffer + n, '\n'));
  }
  ::close(fd);
  return static_cast<int32_t>(std::min<uint64_t>(anzahl, INT32_MAX));
}

GALDRIK_EXPORT int32_t DLL_AutoFENFEN(int32_t nummer) {
  AusgabeSchreiben("");
  if (nummer < 1) return 0;
  Zeilenleser leser(FENLogPfad());
  if (!leser.offen()) return 0;
  std::string zeile, gelesen;
  int32_t i = 0;
  bool vorhanden = false;
  while (i < nummer && leser.lesen(zeile)) {
    ++i;
    gelesen = zeile;
    vorhanden = true;
  }
  // The read past the last line feed leaves the last line in place.
  if (i < nummer && !(i == nummer - 1 && vorhanden)) return 0;
  return AusgabeSchreiben(gelesen + "\n");
}
