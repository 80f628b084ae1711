// Table files of the generator: entry encoding, layout through the index
// scheme and the writing of the files.
#include "tbgen/tablefile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/dateischreiber.h"
#include "datacompenc.h"

namespace tbgen {

// Solver plies become whole moves, rounded up. A win at ply 3 is (3+1)/2 = 2 moves, giving entry
// 125. A win of 127 moves or more saturates at -128.
int8_t EintragAusWert(int wert) {
  if (wert == 0) return 0;
  if (wert > 0) {
    int d = (wert + 1) / 2;
    return d >= 127 ? int8_t(-128) : int8_t(127 - d);
  }
  // A loss value of -(p+1) means p plies, so -wert-1 recovers p. A value of -1 (mated now) gives d
  // = 0 and entry -126. A value of -4 gives p = 3, d = 2 and entry -124. A loss of 126 moves or
  // more saturates at -127.
  int d = (-wert - 1 + 1) / 2;  // plies -wert - 1, rounded up to moves
  return d >= 126 ? int8_t(-127) : int8_t(d - 126);
}

// Each table side is filled by scanning every node of the solver's numbering, not every entry.
// Only nodes whose side to move matches seite are kept.
std::vector<int8_t> SeiteBauen(const Eintragsordnung& o, const Tabelle& t,
                               const std::vector<int8_t>& werte, int seite, uint64_t& konflikte,
                               int threads) {
  const Material& m = t.m;
  const uint64_t anzahl = o.Eintraege(m.name, seite);
  // 127 ("no value") is no entry a solved value gives, so it also marks
  // the entries no position has filled yet.
  std::vector<int8_t> daten(anzahl, 127);
  const auto index = o.Binden(m, seite);
  std::atomic<uint64_t> gesamt{0};
  std::atomic<uint64_t> naechster{0};
  // Threads claim blocks of 65536 nodes through one shared counter until it passes t.knoten. Each
  // thread sums its conflicts privately and adds them once at the end.
  constexpr uint64_t Stueck = 1 << 16;
  auto arbeit = [&] {
    uint64_t eigene = 0;
    for (;;) {
      const uint64_t a = naechster.fetch_add(Stueck);
      if (a >= t.knoten) break;
      const uint64_t b = std::min(t.knoten, a + Stueck);
      for (uint64_t x = a; x < b; ++x) {
        if (werte[x] == Ungueltig) continue;
        const Knoten k = KnotenLesen(m, x);
        if (k.amZug != seite) continue;
        const uint64_t i = index(k, EnPassantFeld(m, k));
        const int8_t e = EintragAusWert(werte[x]);
        // An index past the file's entry count is counted as a conflict rather than written.
        if (i >= anzahl) {
          ++eigene;
          continue;
        }
        // Positions that share an entry (symmetric ones) must agree.
        int8_t frei = 127;
        // The first position to reach an entry claims it from 127. A later position with the same
        // value is accepted, and one with a different value counts as a conflict.
        if (!std::atomic_ref<int8_t>(daten[i]).compare_exchange_strong(frei, e,
                                                                       std::memory_order_relaxed) &&
            frei != e)
          ++eigene;
      }
    }
    gesamt.fetch_add(eigene, std::memory_order_relaxed);
  };
  std::vector<std::thread> pool;
  // The calling thread is one of the workers, so threads <= 1 runs everything on this thread.
  for (int f = 1; f < threads; ++f) pool.emplace_back(arbeit);
  arbeit();
  for (auto& f : pool) f.join();
  konflikte = gesamt.load();
  return daten;
}

namespace {

// Through the library's writer: whole or not at all, a link's target and
// the file's mode kept.
template <class Bytes>
bool DateiSchreiben(const std::filesystem::path& ziel, const Bytes& daten, std::string& fehler) {
  galdrik::Dateischreiber datei(ziel.string(), galdrik::Dateischreiber::Art::Ersetzen);
  datei.schreiben(daten.data(), daten.size());
  if (!datei.abschliessen()) {
    fehler = "cannot write " + ziel.string();
    return false;
  }
  return true;
}

}  // namespace

bool TabelleSchreiben(const std::string& dir, const Tabelle& t, const std::vector<int8_t>& werte,
                      bool compress, std::string& fehler, const Eintragsordnung& o, int threads) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A symmetric table writes only the White-to-move file, as .nbw.
  int seiten = o.Symmetrisch(t.m.name) ? 1 : 2;
  for (int seite = 0; seite < seiten; ++seite) {
    uint64_t konflikte = 0;
    std::vector<int8_t> daten = SeiteBauen(o, t, werte, seite, konflikte, threads);
    // Any conflict aborts the write before this side's file is created. Files of earlier sides
    // stay written.
    if (konflikte) {
      fehler = std::to_string(konflikte) + " positions disagree with the index scheme";
      return false;
    }
    std::string name = t.m.name + (seite == 0 ? ".nbw" : ".nbb");
    if (compress) {
      std::vector<uint8_t> emd =
          galdrik::datacomp::Compress(reinterpret_cast<const uint8_t*>(daten.data()), daten.size());
      // An empty compressor result is taken as failure.
      if (emd.empty()) {
        fehler = "compression failed";
        return false;
      }
      if (!DateiSchreiben(std::filesystem::path(dir) / (name + ".emd"), emd, fehler)) return false;
      continue;
    }
    if (!DateiSchreiben(std::filesystem::path(dir) / name, daten, fehler)) return false;
  }
  return true;
}

Statistik Zaehlen(const Tabelle& t, const std::vector<int8_t>& werte) {
  Statistik s;
  for (uint64_t x = 0; x < t.knoten; ++x) {
    int v = werte[x];
    if (v == Ungueltig) continue;
    int seite = KnotenLesen(t.m, x).amZug;
    if (v > 0) {
      ++s.gewonnen[seite];
      // Longest win is kept in moves, so a node valued 5 plies counts as 3.
      s.laengsterGewinn[seite] = std::max(s.laengsterGewinn[seite], (v + 1) / 2);
    } else if (v < 0) {
      ++s.verloren[seite];
    } else {
      ++s.remis[seite];
    }
  }
  return s;
}

}  // namespace tbgen
