// The analysis split over threads against the same analysis on one thread,
// through the exports on the generated tables: every figure, record and
// file equal. A few classes here (a whole three- and a whole four-man
// class, pawns on both sides, two like men, colours reversed); every class
// of the generated set in the long tests. And five- and six-man classes
// over a table computed from the placement, which every thread reads alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/analysetest.h"
#include "analysis/tbanagleich.h"
#include "interface/galdrik_exports.h"
#include "tablebase/probefehler.h"
#include "tablebase/registration.h"

namespace galdrik::test {
namespace {

struct Klasse {
  const char* name;
  Umfang umfang;
};
void PrintTo(const Klasse& k, std::ostream* os) { *os << k.name; }

class TBAnaThreads : public AnalyseTest<::testing::TestWithParam<Klasse>> {};

TEST_P(TBAnaThreads, JedeThreadzahlGleich) {
  KlasseAufAllenThreadzahlen(GetParam().name, GetParam().umfang);
}

// The sanitizer builds walk a few king squares only: unoptimised, they
// would take minutes per class.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr Umfang Ganz = Umfang::Klein, Dreieck = Umfang::Klein;
#else
constexpr Umfang Ganz = Umfang::Ganz, Dreieck = Umfang::Dreieck;
#endif

INSTANTIATE_TEST_SUITE_P(Klassen, TBAnaThreads,
                         ::testing::Values(Klasse{"kqk", Ganz}, Klasse{"kqkr", Ganz},
                                           Klasse{"kpkp", Dreieck}, Klasse{"kbbk", Dreieck},
                                           Klasse{"krkq", Dreieck}),
                         [](const ::testing::TestParamInfo<Klasse>& p) { return p.param.name; });

// The smallest caches: one block, or three, for every thread at once, so
// nearly every probe loads a block while others read. The same pictures.
TEST(TBAnaThreadsKleinerCache, GleichBeiJederThreadzahl) {
  if (!DTMTabellenAnmelden()) GTEST_SKIP() << "built without the generated tables";
  TempOrdner ordner;
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  const std::vector<int32_t> maske =
      KlassenMaske(KlassenCodes("kqkr"), 0x0203ULL, 0xF000000000000000ULL, BedingungKeine, false);
  for (int32_t bloecke : {1, 3}) {
    ASSERT_EQ(DLL_TBCache(bloecke * int32_t(TbCacheEntryBytes)), 0);
    const AnaBild eins = AnalyseBild(maske, KriteriumAlleMitWert, 1, ordner);
    ASSERT_EQ(eins.ergebnis, 0);
    EXPECT_EQ(AnalyseBild(maske, KriteriumAlleMitWert, 8, ordner).Unterschied(eins), "")
        << bloecke << " blocks";
  }
  DLL_TBAnaPost();
  DLL_TBAnaThreads(0);
  // The next test registers the tables and sets up its cache again.
  TbCacheSet(nullptr, 0);
  TbInitialise(nullptr, -1);
}

#ifdef GALDRIK_TB_DTM_DIR
// Copies of generated table files in a folder of their own, registered
// alone as metric set 0 with a cache of their own. At the end the job is
// cleared and the tables reset, so the next test registers its own again.
class KopierteTabellen {
 public:
  explicit KopierteTabellen(std::initializer_list<const char*> dateien) {
    for (const char* d : dateien)
      std::filesystem::copy_file(std::filesystem::path(GALDRIK_TB_DTM_DIR) / d, ordner / d);
    TbInitialise(nullptr, -1);
    TbInitialise(ordner.pfad().c_str(), 0);
    TbCacheSet(cache_.data(), cache_.size());
    TBMetrikSetzen(0);
  }
  ~KopierteTabellen() {
    DLL_TBAnaPost();
    DLL_TBAnaThreads(0);
    TbCacheSet(nullptr, 0);
    TbInitialise(nullptr, -1);
  }
  KopierteTabellen(const KopierteTabellen&) = delete;
  KopierteTabellen& operator=(const KopierteTabellen&) = delete;

  TempOrdner ordner;

 private:
  std::vector<uint8_t> cache_ = std::vector<uint8_t>(std::size_t{8} << 20);
};
#endif

// Failed probes on one thread and on several: the same count, the same
// first table (met first in the walk), the same result. kqkr alone, without
// the tables its captures lead to, under the solution-move test: captures
// of the rook fail in kqk, captures of the queen in krk. The White king on
// a1, b1 or b2, the Black king on e8..h8.
TEST(TBAnaThreadsFehlzugriffe, GleichBeiJederThreadzahl) {
#ifndef GALDRIK_TB_DTM_DIR
  GTEST_SKIP() << "built without the generated tables";
#else
  KopierteTabellen tabellen({"kqkr.nbw", "kqkr.nbb"});
  const TempOrdner& ordner = tabellen.ordner;
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  const std::vector<int32_t> maske = KlassenMaske(
      KlassenCodes("kqkr"), 0x0203ULL, 0xF000000000000000ULL, BedingungEinzigerLoesungszug, false);
  const AnaBild eins = AnalyseBild(maske, KriteriumAlleMitWert, 1, ordner);
  EXPECT_EQ(eins.ergebnis, TbErgebnisFehlzugriffe);
  EXPECT_EQ(eins.fehlerTabelle, "krk") << "a queen captured first";
  for (int32_t n : {2, 3, 8})
    EXPECT_EQ(AnalyseBild(maske, KriteriumAlleMitWert, n, ordner).Unterschied(eins), "")
        << n << " threads";
#endif
}

// Tables whose files vanish after registration, under a split analysis:
// the first worker whose read fails refuses the file while the others
// probe it. The run ends with failed probes and names one of them; nothing
// races (the suite runs under ThreadSanitizer).
TEST(TBAnaThreadsFehlzugriffe, DateiVerschwindetWaehrendDesLaufs) {
#ifndef GALDRIK_TB_DTM_DIR
  GTEST_SKIP() << "built without the generated tables";
#else
  const char* unter[] = {"kqk.nbw", "kqk.nbb", "krk.nbw", "krk.nbb"};
  KopierteTabellen tabellen({"kqkr.nbw", "kqkr.nbb", "kqk.nbw", "kqk.nbb", "krk.nbw", "krk.nbb"});
  const TempOrdner& ordner = tabellen.ordner;
  for (const char* d : unter) std::filesystem::remove(ordner / d);
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  const AnaBild b = AnalyseBild(KlassenMaske(KlassenCodes("kqkr"), 0x0203ULL, 0xF000000000000000ULL,
                                             BedingungEinzigerLoesungszug, false),
                                KriteriumAlleMitWert, 8, ordner);
  EXPECT_EQ(b.ergebnis, TbErgebnisFehlzugriffe);
  EXPECT_TRUE(b.fehlerTabelle == "kqk" || b.fehlerTabelle == "krk") << b.fehlerTabelle;
  int abgewiesen = 0;
  for (const char* t : {"kqk", "krk"})
    for (int32_t seite : {0, 1})
      abgewiesen += !TbDateiAbgewiesen(TbFindByName(t), seite, 0).empty();
  EXPECT_GT(abgewiesen, 0) << "a failed read refuses its file";
#endif
}

// The count a run takes: the setting (0 and below every core, at most 256),
// unless the environment names a count.
TEST(TBAnaThreadzahl, EinstellungUndUmgebung) {
  ASSERT_EQ(std::getenv("GALDRIK_TBANA_THREADS"), nullptr);
  const int32_t kerne = std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
  const std::pair<int32_t, int32_t> einstellung[] = {{3, 3},      {1, 1},     {0, kerne},
                                                     {-5, kerne}, {256, 256}, {1000, 256}};
  for (auto [n, erwartet] : einstellung) EXPECT_EQ(DLL_TBAnaThreads(n), erwartet) << n;
  const std::pair<const char*, int32_t> umgebung[] = {
      {"2", 2}, {"0", kerne}, {"300", 256}, {"x", 5}, {"", 5}, {"-1", 5}, {"3 ", 5}};
  for (auto [text, erwartet] : umgebung) {
    ::setenv("GALDRIK_TBANA_THREADS", text, 1);
    EXPECT_EQ(DLL_TBAnaThreads(5), erwartet) << '"' << text << '"';
  }
  ::unsetenv("GALDRIK_TBANA_THREADS");
  EXPECT_EQ(DLL_TBAnaThreads(0), kerne);
}

// Every class in one table whose value is a hash of the placement: draws,
// wins and losses of many depths, and now and then no value.
class GerechneteTB final : public TBZugang {
 public:
  int32_t KlasseSuchen(const int32_t*) const override { return 7; }
  int32_t Metrik() const override { return 0; }
  bool Registriert(int32_t, int32_t) const override { return true; }
  int32_t Wert(int32_t, int32_t seite, bool, const int8_t* codes, int32_t* const* felder,
               int32_t ep) const override {
    uint64_t h = uint64_t(seite) * 131 + uint64_t(ep);
    for (int k = 0; k < 6; ++k)
      h = h * 0x9E3779B97F4A7C15ULL + uint64_t(codes[k] + 8) * 64 + (codes[k] ? *felder[k] : 0);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    const int32_t tiefe = int32_t(h >> 40) % 120;
    switch (h % 16) {
      case 0:
        return TBKeinWert;
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        return 0;
      case 6:
      case 7:
      case 8:
      case 9:
      case 10:
        return 32766 - tiefe;
      default:
        return -32766 + tiefe;
    }
  }
};

struct Zustand {
  std::unique_ptr<TBAnaZustand> z = std::make_unique<TBAnaZustand>();
  std::vector<TBAnaEintrag> puffer = std::vector<TBAnaEintrag>(ErgebnisPlaetze);
  Zustand() { z->ergebnisse = puffer.data(); }
};

// Both passes of the job over the mask on `threads` threads.
int32_t Analysieren(const std::vector<int32_t>& maske, int32_t threads, Zustand& s) {
  static const GerechneteTB tb;
  s.z->diagonalSymmetrie = maske[MaskeDiagonalSymmetrie];
  return TBAnaThreadAusfuehren(ParameterblockBauen(maske.data()), KriteriumAlleMitWert, *s.z, tb,
                               nullptr, threads);
}

// The picture of a run in a state of its own, as the exports and the
// statistics file take it.
std::string Bild(const Zustand& s) {
  const TBAnaZustand& z = *s.z;
  std::string b;
  auto Dazu = [&](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
  const uint64_t zahlen[] = {z.treffer.load(), z.untersucht.load(), z.gespeichert,
                             z.schleifenStand.load()};
  Dazu(zahlen, sizeof zahlen);
  Dazu(z.ergebnisZaehler, sizeof z.ergebnisZaehler);
  Dazu(z.loesungsZaehler, sizeof z.loesungsZaehler);
  Dazu(&z.statistik, sizeof z.statistik);
  Dazu(&z.laengsterGewinn, sizeof(TBAnaEintrag));
  Dazu(&z.laengsterVerlust, sizeof(TBAnaEintrag));
  Dazu(&z.extrem, sizeof(TBAnaEintrag));
  Dazu(z.slotCodes, sizeof z.slotCodes);
  Dazu(s.puffer.data(), ErgebnisPufferBytes);
  return b;
}

// Five men split after both kings, six men (no empty slot) right after
// them, so the workers poll for the stop inside their units: like men in
// equal and in different square sets, an offset condition, the solution
// test, and more matches than the buffer holds.
TEST(TBAnaThreadsGerechnet, FuenfUndSechsSteineGleich) {
  constexpr int K = Koenig, Q = Dame, R = Turm, N = Springer, P = Bauer;
  constexpr Bitboard Ecke = 0x0203ULL, Rand = 0xFF818181818181FFULL, Reihe1 = 0xFFULL;
  constexpr Bitboard Mitte = 0x00003C3C3C3C0000ULL, Zentrum = 0x0000181818180000ULL;
  constexpr Bitboard Reihe8 = 0xFF00000000000000ULL, Oben = 0xF000000000000000ULL;
  constexpr Bitboard LinieA = 0x0101010101010101ULL, Vier = 0x0000240000240000ULL;
  auto Maske = [&](std::array<int, 6> codes, std::array<Bitboard, 6> felder) {
    std::vector<int32_t> m = KlassenMaske(codes, UeberallFelder, UeberallFelder, 0, false);
    for (int k = 0; k < 6; ++k)
      for (int q = 0; q < 64; ++q)
        m[size_t(MaskeFelder + 64 * k + q)] = (felder[k] >> q & 1) ? 1 : -1;
    return m;
  };
  struct Fall {
    const char* was;
    std::vector<int32_t> maske;
  };
  std::vector<Fall> faelle = {
      {"kqrkr", Maske({K, Q, R, -K, -R, 0}, {Ecke, Mitte, Rand, Reihe8, Rand, 0})},
      {"krrkn, rooks in different sets",
       Maske({K, R, R, -K, -N, 0}, {Ecke, Reihe1 | Reihe1 << 8, Rand, Oben, Mitte, 0})},
      {"kqpkpp, solution move",
       Maske({K, Q, P, -K, -P, -P}, {Ecke, Vier, Zentrum, Oben, Zentrum, Zentrum})},
      {"krnkrn, knight near its king",
       Maske({K, R, N, -K, -R, -N}, {Ecke, Reihe1, Mitte, Oben, LinieA, ~0ULL})},
  };
  faelle[1].maske[MaskeDiagonalSymmetrie] = 1;
  faelle[2].maske[MaskeBedingung] = BedingungEinzigerLoesungszug;
  // The Black knight within a knight's move of its king.
  faelle[3].maske[MaskeBezug + 5] = 3;
  for (auto [dr, df] :
       {std::pair{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}})
    faelle[3].maske[size_t(MaskeGitter + GitterZellen * 5 + (dr + 7) * 15 + df + 7)] = 1;
  for (const Fall& f : faelle) {
    Zustand eins;
    ASSERT_EQ(Analysieren(f.maske, 1, eins), 0) << f.was;
    ASSERT_GT(eins.z->treffer.load(), 100u) << f.was;
    for (int32_t n : {2, 3, 8}) {
      Zustand mehr;
      ASSERT_EQ(Analysieren(f.maske, n, mehr), 0) << f.was;
      EXPECT_TRUE(Bild(mehr) == Bild(eins)) << f.was << ", " << n << " threads";
    }
  }
}

}  // namespace
}  // namespace galdrik::test
