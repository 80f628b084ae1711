// Failed probes. A probe that cannot give its table's answer (no table
// registered for the material, a file that cannot be read, a block that
// does not decode or fails its CRC, an entry missing from its file, a raw
// value no rule gives a meaning, a value no position of its table can have,
// a file that failed its MD5 check) answers 32767 as a position without a value does. A job
// that must not take such an answer for the table's installs a record on
// its thread; every failure on that thread is counted there, with the
// first table that failed and the side to move it was asked for.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace galdrik {

// The result of a job that ended with failed probes: the analysis
// (DLL_TBAnaErgebnis) and the move-sequence job (DLL_TBZugfolgeStatus).
inline constexpr int32_t TbErgebnisFehlzugriffe = -6;

inline constexpr uint64_t TbKeinePosition = ~uint64_t{0};

// Why a probe failed: its table could not be read (missing, refused,
// damaged), or it waited for a file that kept changing and gave up at its
// deadline; or why it gave no answer: its job's stop cut its wait short.
enum class TbFehlerArt : int32_t { Lesen = 0, Abgelaufen = 1, Gestoppt = 2 };

// One job's failed probes (one record per worker thread; the records of a
// job split over threads merge with TbFehlerZusammenfuehren). Counts, the
// first table and its side are atomics: the program may poll them while
// the job runs.
struct TbFehlerBuch {
  std::atomic<uint64_t> anzahl{0};
  // Of them, those that gave up waiting for a file that kept changing.
  std::atomic<uint64_t> abgelaufen{0};
  // Probes cut short by the job's own stop while they waited for a file:
  // no failed accesses, and not in anzahl; and the first one's table (-1
  // none). A job whose answers stand in what it shows (a line) says they
  // are missing.
  std::atomic<uint64_t> gestoppt{0};
  std::atomic<int32_t> gestoppteTabelle{-1};
  // The working index of the first failure (or of the table found missing
  // before any probe), -1 for none.
  std::atomic<int32_t> ersteTabelle{-1};
  // The side to move of that table's record that failed (TbSideWhite or
  // TbSideBlack, in the table's colours: the file asked for, a symmetric
  // table's too), -1 for none or unknown. It belongs to ersteTabelle and is
  // written right after it: a poll while the job runs may see the table
  // before its side, the job's end sees both.
  std::atomic<int32_t> ersteSeite{-1};
  // Why that table failed (TbFehlerArt), -1 for none; written with the
  // side.
  std::atomic<int32_t> ersteArt{-1};
  // Where the job's own loop stood at its first failure, for merging: a
  // loop that runs in a fixed order numbers its positions so that the
  // smallest number is the one met first. Written by the job's thread.
  uint64_t erstePosition = TbKeinePosition;

  void Leeren() {
    anzahl.store(0, std::memory_order_relaxed);
    abgelaufen.store(0, std::memory_order_relaxed);
    gestoppt.store(0, std::memory_order_relaxed);
    gestoppteTabelle.store(-1, std::memory_order_relaxed);
    ersteTabelle.store(-1, std::memory_order_relaxed);
    ersteSeite.store(-1, std::memory_order_relaxed);
    ersteArt.store(-1, std::memory_order_relaxed);
    erstePosition = TbKeinePosition;
  }
};

// Counts into ziel what teil holds; the first table, with its side, is the
// one of the smaller position.
void TbFehlerZusammenfuehren(TbFehlerBuch& ziel, const TbFehlerBuch& teil);

// Installs a record on the calling thread for the lifetime of the object
// (the one before comes back afterwards).
class TbFehlerErfassung {
 public:
  explicit TbFehlerErfassung(TbFehlerBuch& buch);
  ~TbFehlerErfassung();
  TbFehlerErfassung(const TbFehlerErfassung&) = delete;
  TbFehlerErfassung& operator=(const TbFehlerErfassung&) = delete;

 private:
  TbFehlerBuch* vorher_;
};

// The record installed on the calling thread, or null.
TbFehlerBuch* TbFehlerBuchAktuell();

// A probe of the working record's side (TbSideWhite or TbSideBlack, -1
// unknown) failed: counted in the thread's record, which keeps the first
// table, its side and why it failed. Nothing without a record.
void TbProbeFehlgeschlagen(int32_t working, int32_t seite = -1,
                           TbFehlerArt art = TbFehlerArt::Lesen);
// A probe of the working record that waited for a file was cut short by
// its job's stop: counted apart, as no failed access, with the first such
// table.
void TbProbeGestoppt(int32_t working);

// Why the first table of the record failed, as the exports give it: a
// TbFehlerArt value; a table found missing before any probe counts as one
// that could not be read. -1 when none failed, or when the record does not
// know (loaded from a results file written without it).
int32_t TbErsteFehlerArt(const TbFehlerBuch& buch);

// The same for a material no registered table holds: the ten piece counts
// (White pawns, knights, bishops, rooks, queens, then Black's) name the
// catalogue's table, in the given metric set; weissAmZug is the position's
// side to move, taken to the catalogue's colours with the table.
void TbProbeFehlgeschlagenMaterial(const int32_t zaehler[10], int32_t metrik, bool weissAmZug);

// A table found missing before any probe ran (a class whose file is not
// registered): named with the side that lacks it in the thread's record
// when nothing failed before, without counting a probe.
void TbTabelleFehlt(int32_t working, int32_t seite = -1);

// The catalogue's id of a material, its negative when the catalogue holds
// it with the colours reversed, 0 when no table of up to six men holds it;
// found by name, whatever is registered.
int32_t TbKatalogNachZaehlern(const int32_t zaehler[10]);

// The catalogue's id of a table name such as "kqkr" as written, 0 for none.
int32_t TbKatalogNachName(std::string_view name);

// The table name of a working index ("kqkr"), "" for none.
std::string TbFehlerName(int32_t working);

}  // namespace galdrik
