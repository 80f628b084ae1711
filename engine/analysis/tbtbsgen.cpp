// The table statistics text: every index of both sides of one table probed
// in the current metric and counted by depth (capped at 511 moves).
#include "analysis/tbtbsgen.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/dateischreiber.h"
#include "interface/belegung.h"
#include "tablebase/cache.h"
#include "tablebase/descriptor.h"
#include "tablebase/probe.h"
#include "tablebase/trie.h"

namespace galdrik {

namespace {

// Depths are counted per move up to 511, and any deeper result falls in the last bucket, so bucket
// 511 means 511 or more.
constexpr int TiefeMax = 511;
// Tables per metric: the working index is the table number modulo 441 plus 441 times the metric,
// e.g. id -5 in metric 2 gives 5 + 882 = 887.
constexpr int32_t TabellenJeMetrik = 441;

struct Seitenzaehler {
  std::array<uint64_t, TiefeMax + 1> gewonnen{}, verloren{};
  uint64_t remis = 0, defekt = 0;
};

// TbKeinWert is tested first, so it counts as broken even if its value would also match draw, win
// or loss.
Seitenzaehler SeiteZaehlen(int32_t arbeitsIndex, int32_t seite, uint64_t anzahl) {
  Seitenzaehler z;
  for (uint64_t i = 0; i < anzahl; ++i) {
    const TbValue v = TbProbeTable(arbeitsIndex, seite, i);
    if (v == TbKeinWert) {
      ++z.defekt;
    } else if (v == 0) {
      ++z.remis;
    } else if (v > 0) {
      // A win of v = 32757 gives 32767 - 32757 = 10, won in 10; every v below 32256 lands in
      // bucket 511.
      const int64_t n = int64_t{32767} - v;
      ++z.gewonnen[n > TiefeMax ? TiefeMax : n];
    } else {
      // A loss of v = -32756 gives -32756 + 32766 = 10, lost in 10; values below -32766 are
      // clamped into bucket 0.
      const int64_t n = int64_t{v} + 32766;
      ++z.verloren[n < 0 ? 0 : n > TiefeMax ? TiefeMax : n];
    }
  }
  return z;
}

// Non-empty win depths come in ascending order, then the draw line always, then the non-empty loss
// depths, then the broken line always, each as e.g. "wtm won in 10: 1234".
void SeiteSchreiben(std::string& text, const char* seite, const Seitenzaehler& z) {
  char zeile[96];
  auto Zeile = [&](const char* art, int64_t n, uint64_t anzahl) {
    std::snprintf(zeile, sizeof zeile, "%s %s %" PRId64 ": %" PRId64 "\n", seite, art, n,
                  static_cast<int64_t>(anzahl));
    text += zeile;
  };
  for (int n = 0; n <= TiefeMax; ++n)
    if (z.gewonnen[n]) Zeile("won in", n, z.gewonnen[n]);
  std::snprintf(zeile, sizeof zeile, "%s draw: %" PRId64 "\n", seite,
                static_cast<int64_t>(z.remis));
  text += zeile;
  for (int n = 0; n <= TiefeMax; ++n)
    if (z.verloren[n]) Zeile("lost in", n, z.verloren[n]);
  std::snprintf(zeile, sizeof zeile, "%s broken: %" PRId64 "\n", seite,
                static_cast<int64_t>(z.defekt));
  text += zeile;
}

}  // namespace

int32_t TBTBSGen(const char* name, const char* pfad) {
  if (!pfad || !*pfad) return -1;
  Dateischreiber ausgabe(pfad, Dateischreiber::Art::Ersetzen);
  if (!ausgabe.gut()) return -1;
  auto Abschliessen = [&](const std::string& text) {
    ausgabe.schreiben(text);
    return ausgabe.abschliessen();
  };

  const int32_t id = name ? TbFindByName(name) : 0;
  // An unknown or null name still replaces the output with an empty file and returns -2, or -1
  // when finishing it fails.
  if (id == 0) return Abschliessen(std::string()) ? -2 : -1;
  const int32_t arbeitsIndex =
      std::abs(id) % TabellenJeMetrik + TabellenJeMetrik * TBMetrikAktuell();
  int32_t symmetrisch = 0, eintraege16 = 0, geteilt = 0, teile0 = 0, teile1 = 0;
  uint64_t anzahl[2] = {0, 0};
  TbFileInfo(arbeitsIndex, &symmetrisch, &eintraege16, &geteilt, &anzahl[0], &anzahl[1], &teile0,
             &teile1);
  // With the colours reversed the named side to move is the stored table's
  // other side.
  const bool umgekehrt = id < 0;
  std::string text;
  for (int32_t seite = 0; seite < 2; ++seite) {
    // With reversed colours the "wtm" lines count stored side 1 with its own index count
    // anzahl[1].
    const int32_t datei = umgekehrt ? 1 - seite : seite;
    SeiteSchreiben(text, seite == 0 ? "wtm" : "btm",
                   SeiteZaehlen(arbeitsIndex, datei, anzahl[datei]));
  }
  // 0 only when the whole text was written and the file finished.
  return Abschliessen(text) ? 0 : -1;
}

}  // namespace galdrik

// Reads the whole table on the caller's thread: holds the tables for its
// call as a job does.
GALDRIK_EXPORT int32_t DLL_TBTBSGen(const char* name, const char* pfad) {
  using namespace galdrik;
  // Tables, cache and metric stay held for the whole call, so TBMetrikAktuell and every probe see
  // one state.
  const Aufrufhalt halt(Bestand::Tabellen | Bestand::Cache | Bestand::Metrik);
  return TBTBSGen(name, pfad);
}
