// Test helper: the analysis job run through its exports on a given number
// of threads, and everything it leaves for the program gathered (counts,
// statistics, histograms, the whole result buffer, the longest and extreme
// records, progress, and the saved .stt and .epd files) so that runs on
// different thread counts can be compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "analysis/tbana_exports.h"
#include "analysis/tbanajob.h"
#include "analysis/tbanazustand.h"
#include "analysis/tbtabellen.h"
#include "interface/enginestate.h"
#include "support/datei.h"

namespace galdrik::test {

// The six slot codes of a table name such as "kqkr": the White king, the
// White men, the Black king, the Black men; the rest empty.
inline std::array<int, 6> KlassenCodes(const std::string& name) {
  std::array<int, 6> c{};
  int n = 0, farbe = 0;
  for (char ch : name) {
    int typ = 0;
    switch (ch) {
      case 'k':
        typ = Koenig;
        ++farbe;
        break;
      case 'q':
        typ = Dame;
        break;
      case 'r':
        typ = Turm;
        break;
      case 'b':
        typ = Laeufer;
        break;
      case 'n':
        typ = Springer;
        break;
      default:
        typ = Bauer;
    }
    if (n < 6) c[size_t(n++)] = farbe == 1 ? typ : -typ;
  }
  return c;
}

// A search mask over the class, both sides to move: the White king on the
// squares of `weissKoenig`, the Black king on those of `schwarzKoenig`,
// every other man anywhere.
inline constexpr uint64_t UeberallFelder = ~0ULL;
inline constexpr uint64_t DreieckFelder = 0x080C0E0FULL;  // a1-d1-d4
inline std::vector<int32_t> KlassenMaske(const std::array<int, 6>& codes, uint64_t weissKoenig,
                                         uint64_t schwarzKoenig, int32_t bedingung,
                                         bool symmetrie) {
  std::vector<int32_t> m(SuchmaskeLaenge, 0);
  for (int k = 0; k < 6; ++k) {
    const int c = codes[size_t(k)];
    m[size_t(MaskeFiguren + k)] = c;
    m[size_t(MaskeBezug + k)] = -1;
    const uint64_t felder = c == Koenig ? weissKoenig : c == -Koenig ? schwarzKoenig : ~0ULL;
    for (int s = 0; s < 64; ++s) m[size_t(MaskeFelder + 64 * k + s)] = (felder >> s & 1) ? 1 : -1;
    for (int g = 0; g < GitterZellen; ++g) m[size_t(MaskeGitter + GitterZellen * k + g)] = -1;
  }
  m[MaskeSeite] = 2;
  m[MaskeBedingung] = bedingung;
  m[MaskeVon] = m[MaskeNach] = LoesungFeldBeliebig;
  m[MaskeGewaehlterSlot] = -1;
  m[MaskeDiagonalSymmetrie] = symmetrie ? 1 : 0;
  return m;
}

// Everything a finished run shows through the exports and its files.
struct AnaBild {
  int32_t ergebnis = 0;
  std::vector<int64_t> zahlen;  // the figures of the statistics exports and the progress
  std::string puffer;           // all 262,144 records of the result buffer
  std::string gewinn, verlust;  // the longest win and loss records
  std::string stt, epd;         // the saved files, the run's time and rate cleared
  std::string fehlerTabelle;    // the first table a probe failed in

  // The first thing that differs from another run, or "".
  std::string Unterschied(const AnaBild& o) const {
    if (ergebnis != o.ergebnis) return "result";
    if (zahlen != o.zahlen) {
      for (size_t i = 0; i < zahlen.size() && i < o.zahlen.size(); ++i)
        if (zahlen[i] != o.zahlen[i]) return "figure " + std::to_string(i);
      return "figures";
    }
    if (puffer != o.puffer) {
      for (size_t i = 0; i < puffer.size(); i += 16)
        if (puffer.compare(i, 16, o.puffer, i, 16) != 0) return "record " + std::to_string(i / 16);
    }
    if (gewinn != o.gewinn) return "longest win";
    if (verlust != o.verlust) return "longest loss";
    if (stt != o.stt) return ".stt";
    if (epd != o.epd) return ".epd";
    if (fehlerTabelle != o.fehlerTabelle) return "first failed table";
    return "";
  }
};

// Runs the job with the setup on `threads` threads and gathers its picture.
inline AnaBild AnalyseBild(const std::vector<int32_t>& maske, int32_t kriterium, int32_t threads,
                           const TempOrdner& ordner) {
  AnaBild b;
  EXPECT_EQ(DLL_TBAnaThreads(threads), threads);
  DLL_TBAnaSetPos(maske.data(), kriterium);
  if (DLL_TBAnaStart() != 0) {
    ADD_FAILURE() << "the analysis did not start";
    return b;
  }
  while (DLL_TBAnaStatus() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  uint64_t anzahl = 0;
  b.ergebnis = DLL_TBAnaErgebnis(&anzahl);
  uint64_t t[10] = {};
  double sekunden = 0, rate = 0;
  DLL_TBAnaStatistik1(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &sekunden, &rate);
  int64_t s1 = 0, n1 = 0, s0 = 0, n0 = 0;
  int32_t min1 = 0, max1 = 0, min0 = 0, max0 = 0;
  DLL_TBAnaStatistik4(&s1, &n1, &min1, &max1, &s0, &n0, &min0, &max0);
  uint64_t u[4] = {};
  DLL_TBAnaStatistik5(&u[0], &u[1], &u[2], &u[3]);
  uint64_t untersucht = 0, treffer = 0;
  DLL_TBAnaZwischenergebnis(&untersucht, &treffer);
  uint64_t fehlgeschlagen = 0;
  const int32_t laenge = DLL_TBAnaFehlzugriffe(&fehlgeschlagen);
  b.fehlerTabelle.assign(Ausgabepuffer(), size_t(laenge));
  b.zahlen = {int64_t(anzahl),
              s1,
              n1,
              min1,
              max1,
              s0,
              n0,
              min0,
              max0,
              int64_t(untersucht),
              int64_t(treffer),
              DLL_TBAnaFortschritt(),
              int64_t(fehlgeschlagen)};
  for (uint64_t x : t) b.zahlen.push_back(int64_t(x));
  for (uint64_t x : u) b.zahlen.push_back(int64_t(x));
  const TBAnaZustand& z = TBAnaGlobal();
  b.puffer.assign(reinterpret_cast<const char*>(z.ergebnisse), ErgebnisPufferBytes);
  b.gewinn.assign(reinterpret_cast<const char*>(&z.laengsterGewinn), sizeof(TBAnaEintrag));
  b.verlust.assign(reinterpret_cast<const char*>(&z.laengsterVerlust), sizeof(TBAnaEintrag));
  const std::string stt = (ordner / "lauf.stt").string(), epd = (ordner / "lauf.epd").string();
  EXPECT_EQ(DLL_TBAnaSpeichern(epd.c_str(), stt.c_str(), 1 << 30), 0);
  b.stt = DateiInhalt(stt);
  b.epd = DateiInhalt(epd);
  // Seconds and rate depend on the clock.
  if (b.stt.size() >= 20896) std::memset(b.stt.data() + 20880, 0, 16);
  return b;
}

// How much of a class the comparison walks: every placement (and the
// White king in a1-d1-d4 for the symmetry switch and the solution-move
// test), only the latter two, or, for the slow sanitizer builds, both
// kings on a few squares only.
enum class Umfang { Ganz, Dreieck, Klein };

// Three tablebase analyses of a class with criterion 10 (every position;
// then with the diagonal-symmetry switch; then only the positions with a
// single solution move), each on one thread and on 2, 3 and 8: every
// picture equals the one-thread picture.
inline void KlasseAufAllenThreadzahlen(const std::string& klasse, Umfang umfang) {
  ASSERT_TRUE(DTMTabellenAnmelden());
  // The runs choose their thread counts themselves.
  ASSERT_EQ(std::getenv("GALDRIK_TBANA_THREADS"), nullptr);
  TempOrdner ordner;
  const std::array<int, 6> codes = KlassenCodes(klasse);
  const uint64_t weiss = umfang == Umfang::Klein ? 0x0203ULL : DreieckFelder;  // a1, b1, b2
  const uint64_t schwarz = umfang == Umfang::Klein ? 0xF000000000000000ULL : UeberallFelder;
  struct Fall {
    const char* was;
    std::vector<int32_t> maske;
  };
  std::vector<Fall> faelle;
  if (umfang != Umfang::Dreieck)
    faelle.push_back(
        {"every position", KlassenMaske(codes, umfang == Umfang::Klein ? weiss : UeberallFelder,
                                        schwarz, BedingungKeine, false)});
  faelle.push_back({"symmetry switch", KlassenMaske(codes, weiss, schwarz, BedingungKeine, true)});
  faelle.push_back({"single solution move",
                    KlassenMaske(codes, weiss, schwarz, BedingungEinzigerLoesungszug, false)});
  for (const Fall& f : faelle) {
    const AnaBild eins = AnalyseBild(f.maske, KriteriumAlleMitWert, 1, ordner);
    ASSERT_EQ(eins.ergebnis, 0) << klasse << ", " << f.was;
    // Every legal position of the generated tables has a value: the rule
    // that fails a probe answering none flags only damage.
    if (f.maske == faelle.front().maske && umfang != Umfang::Dreieck) {
      EXPECT_EQ(eins.zahlen[10], eins.zahlen[9]) << klasse << ": found of examined";
    }
    for (int32_t n : {2, 3, 8}) {
      const AnaBild mehr = AnalyseBild(f.maske, KriteriumAlleMitWert, n, ordner);
      EXPECT_EQ(mehr.Unterschied(eins), "") << klasse << ", " << f.was << ", " << n << " threads";
    }
  }
}

}  // namespace galdrik::test
