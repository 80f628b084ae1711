// One record per table file slot (working record, record side, extent):
// the file registered there, its identity as checked, where it stands in
// its life, and the first file refused there. The record alone moves a
// file through its life; registration, the block cache and the manager's
// check ask it to. Every probe reads one state of it, and every count and
// name of refused files is read from it.
//
// The life of a file: none -> waiting for its check -> held by one check
// -> gives values, or refused with its reason. A verdict belongs to the
// identity it was taken with, and only an identity at rest can carry one:
// values need its change time so far behind that a later write must stamp
// another (or the record to have seen it unchanged that long); a refusal
// needs the record to have seen that identity unchanged, by its own clock,
// for the refusal's rest (longer for a file it saw move while registered:
// a copy under way). A change time never stands in for that: a file cut
// to nothing shows its new size before its new change time. A check that
// meets a fresh identity, or one that moves while it reads, judges
// nothing, and the file waits until it rests. Any move of identity sends a
// file from any state back to waiting. A refused file with a later folder
// of its registration is replaced by that folder's file. A probe reads
// values only from a file that gives values, waits otherwise under one
// deadline that its caller's stop ends, and fails at once only where the
// file is refused with nothing left to try.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/md5datei.h"
#include "tablebase/descriptor.h"
#include "tablebase/tbkennung.h"

namespace galdrik {

// Where the file of a slot stands. A thread may be checking or replacing
// it meanwhile (it holds the slot); probes then wait for it.
enum class TbDateiZustand : uint8_t {
  Keine,       // no file registered
  Wartet,      // checked as at registration before its next value
  Gut,         // gives values
  Abgewiesen,  // refused for the reason kept: gives no value
};

// ---- registration

// A registration of a set begins: its slots are free again, and the
// folders it registers from are kept in order, so that a file refused
// later gives way to a sound one in a later folder as at registration.
// Every set < 0 frees every slot.
void TbDateienBeginnen(int32_t set, std::vector<std::string> ordner = {});

// The file of a slot, found in `ordner`, is registered in that state
// (Gut, Wartet or Abgewiesen); soll is the list's digest of it, none where
// the list holds none. A file whose digest was read while its identity was
// fresh (a write within the same time stamp would not show) gives values
// only once that stamp lies behind and it was read once more: it waits for
// that. The registration keeps the slot from giving values before it names
// the file there, and frees it only after.
void TbDateiAnmelden(int32_t working, int32_t seite, int32_t extent, const std::string& ordner,
                     const std::string& name, const TbKennung& kennung, bool komprimiert,
                     TbDateiZustand zustand, const MD5Digest& soll);

// A file of the slot is refused for the reason given, found with the
// identity `kennung` at rest (none where its name names nothing), the
// digest `gefunden` where the check read it whole: counted and logged as
// faulty (TBDateiFehler) unless `gezaehlt` (a report counted it already)
// or the same file is listed for the slot with that reason already, and
// listed for the slot until a check finds it intact or the set is
// registered again; the first refused file of a slot is the one listed.
// When it is the registered file, the slot gives no value until its
// identity moves, and the verdict is kept with it (TbDateiAbweisbar). A
// refusal from a read that began before another thread took the slot for
// its check is left to that check.
void TbDateiAbweisen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                     const std::string& grund, const TbKennung& kennung, bool gezaehlt = false,
                     const MD5Digest& gefunden = MD5KeinDigest);
// Whether the same file is listed as refused for the slot with that reason
// already: a refusal of it again is neither reported nor counted.
bool TbDateiSchonAbgewiesen(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                            const std::string& grund);

// A check of the slot's file judged nothing: it met the identity `kennung`
// fresh, or saw it move (`bewegt`: a refusal of it then waits for the
// longer rest). The file waits, and is checked again once that identity
// has rested for its margin.
void TbDateiVertagen(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung,
                     bool bewegt = false);
// Whether the identity rests for values: its change time its margin behind
// the clock, or the slot's file seen with it, unchanged, that long (so a
// file whose change time lies ahead of this machine's clock, another
// machine's stamps, comes to rest too).
bool TbDateiKennungRuht(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung);

// A check is about to read the slot's file with the identity `kennung`:
// the record notes that it saw it (the time it first saw that identity
// stays where it saw it before).
void TbDateiGesehen(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung);
// Whether what a check found against the file with that identity may
// refuse it: the record has seen it unchanged, by its own clock, for the
// refusal's rest (TbAbweisRuhe; TbBewegtRuhe where it saw its content
// move, its size or modification time, while registered: a copy under
// way; a mode or times set alone move no content). Never by its change
// time.
bool TbDateiAbweisbar(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung);
// ... or without that rest: the check of the registered file `name` found
// just what it was refused for since it last gave values, after a rest
// then: the same reason, the same size and (where it was read whole) the
// same digest `gefunden`. Those are the bytes refused before, which a
// tool's touch, a mode set again or an indexer's look leaves as they
// were, so the refusal stands again at once however often that happens.
bool TbDateiWiederAbweisbar(int32_t working, int32_t seite, int32_t extent, const std::string& name,
                            const std::string& grund, const TbKennung& kennung,
                            const MD5Digest& gefunden = MD5KeinDigest);
// A check found something against the file too early for that: it waits,
// and is checked again once that rest is over, or at once when its
// identity moves. `fort`: the file is gone from its folder and `kennung`
// is the folder's, which the rest is taken of; only a file back under its
// name moves it.
void TbDateiAbweisungVertagen(int32_t working, int32_t seite, int32_t extent,
                              const TbKennung& kennung, bool fort = false);
// When a waiting file is due for its check, by TbUhr (0 now; -1 when the
// slot gives values, is refused or has no file).
int64_t TbDateiFaelligAb(int32_t working, int32_t seite, int32_t extent);

// What the record holds of a slot's file.
struct TbDateiEintrag {
  std::string ordner;  // the folder of the registration it came from
  std::string name;
  TbKennung kennung;
  bool komprimiert = false;
  MD5Digest soll = MD5KeinDigest;
  TbDateiZustand zustand = TbDateiZustand::Keine;
  std::string abgewiesen;  // the first refused file, "" none
  std::string grund;       // why it was refused
  // Put there waiting by a registration, and never given values since.
  bool unbeurteilt = false;
};
// False when the slot has no record.
bool TbDateiLesen(int32_t working, int32_t seite, int32_t extent, TbDateiEintrag& eintrag);
// The folders of the slot's registration after the one its file came from.
std::vector<std::string> TbDateiSpaetereOrdner(int32_t working, int32_t seite, int32_t extent);

// ---- the work on a slot, done by the layer that knows the folders

// What a check of a waiting file came to: a verdict (or a state the record
// holds now), nothing yet (the file waits until its identity rests), or
// nothing for now (no descriptor or memory to be had: the probe gives up).
enum class TbPruefAusgang { Geurteilt, Warten, Aufgeben };

struct TbDateiArbeit {
  // Checks the slot's file again as at registration, reading it now, and
  // leaves it in the state that check found (registering it anew).
  TbPruefAusgang (*pruefen)(int32_t working, int32_t seite, int32_t extent) = nullptr;
  // Puts the first sound file of a later folder in a refused file's place.
  bool (*ersetzen)(int32_t working, int32_t seite, int32_t extent) = nullptr;
};
void TbDateiArbeitSetzen(const TbDateiArbeit& arbeit);
TbDateiArbeit TbDateiArbeitLesen();

// Holds a slot for a change that must not run beside a check of it (the
// manager's verdict): waits for any thread that checks or replaces it;
// probes of it wait meanwhile.
class TbDateiHalt {
 public:
  TbDateiHalt(int32_t working, int32_t seite, int32_t extent);
  ~TbDateiHalt();
  TbDateiHalt(const TbDateiHalt&) = delete;
  TbDateiHalt& operator=(const TbDateiHalt&) = delete;

 private:
  int32_t working_, seite_, extent_;
  bool gehalten_ = false;
};

// The registered file found intact by a read of it (identity `kennung`,
// digest `soll`): it gives values from now on, as TbDateiAnmelden rules
// for a fresh identity.
void TbDateiFreigeben(int32_t working, int32_t seite, int32_t extent, const TbKennung& kennung,
                      const MD5Digest& soll);
// The slot's file, refused before it ever gave a value, is no longer the
// cache's to read (as a registration that refused it at once leaves it),
// but the record keeps it there refused and looks at it as at any refused
// file: a copy that stalled while the registration ran and goes on
// afterwards moves its identity, and it is checked again and gives values
// once sound. A sound file of a later folder takes its place. The refused
// file stays listed, the folders stay known.
void TbDateiAbmelden(int32_t working, int32_t seite, int32_t extent);
// A refused file found intact is no longer listed for the slot.
void TbDateiAbgewiesenVergessen(int32_t working, int32_t seite, int32_t extent,
                                const std::string& name);

// ---- the probe

// Slots kept from giving values by record side: set while any extent of the
// side is registered but gives no value. What every probe reads first.
extern std::array<std::atomic<uint8_t>, TbWorkingCount * 2> tbSeiteGesperrt;
inline bool TbSeiteGesperrt(int32_t working, int32_t seite) {
  return tbSeiteGesperrt[size_t(working * 2 + seite)].load(std::memory_order_acquire) != 0;
}
bool TbExtentGesperrt(int32_t working, int32_t seite, int32_t extent);

// The one deadline of a probe's waits, begun at its first wait.
struct TbFrist {
  int64_t bis = 0;  // steady clock, ns; 0 none yet
};
// The longest a probe waits for its file, from its first wait on: the
// widest margin a stamp needs, a copy of a large table and its read, and
// more.
inline constexpr int64_t TbLaengstesWarten = 10'000'000'000;
// Another deadline, for tests (0: TbLaengstesWarten again).
void TbWartenFristSetzen(int64_t nanosekunden);

// While it lives, every probe the calling thread makes waits under this
// one deadline, begun at the first wait of any of them: a call that probes
// every move of a position for one answer waits one deadline in all, not
// one per move. Nested, the outermost one holds.
class TbEineFrist {
 public:
  TbEineFrist();
  ~TbEineFrist();
  TbEineFrist(const TbEineFrist&) = delete;
  TbEineFrist& operator=(const TbEineFrist&) = delete;

 private:
  TbFrist frist_;
  TbFrist* vorher_;
};

// What became of a probe that met a slot kept from giving values.
enum class TbBereit : uint8_t {
  Ja,        // the slot gives values now
  Nein,      // refused with nothing left to try, no file, or no descriptors
  Frist,     // not ready before the probe's deadline: the file kept changing
  Gestoppt,  // its caller's stop ended the wait
};
// A probe met a slot kept from giving values: a file waiting for its check
// is checked now on this thread (or the probe waits for the thread that
// checks it, and for its identity to rest, looking at it by name so that
// a move makes it due at once); a refused file gives way to a sound one in
// a later folder of its registration. A file that could not be checked
// for want of descriptors stays waiting (the probe fails, the file is not
// refused). Every wait, and every check but the first, looks at the
// deadline and the caller's stop first. Without `warten` nothing is waited
// for: only a check that is due and free is made.
TbBereit TbDateiBereit(int32_t working, int32_t seite, int32_t extent, bool warten = true,
                       TbFrist* frist = nullptr);

// The stop of the job running on the calling thread: a probe's wait ends
// when it is set, as it ends at the search's stop or time limit on the
// search's thread, and on every thread while the engine ends. Installed
// for the lifetime of the object (the one before comes back afterwards).
class TbWartenStopp {
 public:
  explicit TbWartenStopp(const std::atomic<bool>& stopp);
  explicit TbWartenStopp(const std::atomic<uint8_t>& stopp);
  ~TbWartenStopp();
  TbWartenStopp(const TbWartenStopp&) = delete;
  TbWartenStopp& operator=(const TbWartenStopp&) = delete;

 private:
  const std::atomic<bool>* vorherBool_;
  const std::atomic<uint8_t>* vorherByte_;
  int32_t vorherAbstand_;
};
// Whether the calling thread's job was stopped (or its search, or the
// engine ends).
bool TbWartenGestoppt();

// Whether the check that this thread makes for a probe (TbDateiBereit) is
// to give up reading its file now: the probe's deadline passed or its
// caller was stopped (for a check that waits for nothing, only the stop).
// A check that reads a lot asks between pieces of a few MB; one that gives
// up judges nothing, keeps no digest, and leaves the file waiting as it
// was. False on a thread that makes no such check.
bool TbLesenAufgeben();

// Once a second per record side a probe looks at the identity of its
// files by their names, so that a file changed or replaced behind blocks
// the cache holds whole is noticed within about a second. The time of the
// next look, by TbUhr.
extern std::array<std::atomic<int64_t>, TbWorkingCount * 2> tbNaechsterBlick;
void TbSeiteBlicken(int32_t working, int32_t seite, int64_t jetzt);
inline void TbSeiteBlickenWennFaellig(int32_t working, int32_t seite, int64_t jetzt) {
  if (jetzt >= tbNaechsterBlick[size_t(working * 2 + seite)].load(std::memory_order_relaxed))
      [[unlikely]]
    TbSeiteBlicken(working, seite, jetzt);
}
// Reading the clock costs a walk over a whole class a sixth of its time: a
// job's thread, which probes without pause while its TbWartenStopp is
// installed, reads it at every TbBlickProben-th probe of a table entry;
// any other thread at every probe.
inline constexpr int32_t TbBlickProben = 64;
// The calling thread's: every how many probes it looks.
int32_t TbBlickAbstand();

// ---- the block cache

// What the identity of the registered file, found at an open, after a
// block read or at a look, means for the read: Gut, the file checked (read
// on); Wartet, another identity (the file, given values or refused, waits
// for its check again, which the probe waits for); Keine or Abgewiesen,
// nothing to read.
TbDateiZustand TbDateiKennungVergleichen(int32_t working, int32_t seite, int32_t extent,
                                         const TbKennung& jetzt);
// The registered file could not be opened by its name (gone, renamed, its
// mode changed): it is checked again before its next value.
void TbDateiNeuPruefen(int32_t working, int32_t seite, int32_t extent);

// ---- what is read of it

// Where the file of a slot stands.
TbDateiZustand TbDateiZustandLesen(int32_t working, int32_t seite, int32_t extent);
// The name of the refused file of that table side and extent (sides as the
// registration counts them: 0 the White-to-move file), whether a sound
// file took its place or not; "" when none, or when a check found it
// intact since. For a table whose one file set serves both sides, either
// side asks after that set.
std::string TbDateiAbgewiesen(int32_t working, int32_t side, int32_t extent);
// Whether a file of the table was refused since its metric was last
// registered (and no check found it intact since).
bool TbAbgewiesen(int32_t working);
// Slots with a refused file in a set (-1: in every set).
int32_t TbDateiAbgewieseneAnzahl(int32_t set);
// Whether a file of the table gives values or waits for its check (one not
// refused), on the record side given or (-1) on either.
bool TbDateiVorhanden(int32_t working, int32_t seite = -1);
// Whether the set has a file registered in any slot, refused or not.
bool TbSetBelegt(int32_t set);

// ---- refused files counted

// Counts a corrupt table file and appends "EGTB-Datei fehlerhaft: <name>"
// to the engine log.
void TBDateiFehler(const char* fileName);
// Table files found corrupt since the count was last reset (DLL_TBError
// reads it, every DLL_TBInit resets it).
uint32_t TbCorruptFileCount();
void TbCorruptFileCountReset();
// The names of the first TbCorruptNamesKept of them, in the order found.
inline constexpr size_t TbCorruptNamesKept = 5;
std::vector<std::string> TbCorruptFileNames();

}  // namespace galdrik
