// The analysis loop on the project's generated three- and four-man DTM
// tables through the tablebase layer, compared with the plain analysis that
// probes engine positions with TBProbe.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/tbana_bruteforce.h"
#include "analysis/tbanajob.h"
#include "analysis/tbanaschleife.h"
#include "analysis/tbtabellen.h"
#include "support/datei.h"
#include "tablebase/cache.h"
#include "tablebase/tbinit.h"
#include "tablebase/trie.h"

namespace galdrik::test {
namespace {

constexpr int K = Koenig, Q = Dame, R = Turm, P = Bauer;

// Fixture that skips every test when DTMTabellenAnmelden returns false; Analysieren turns a
// Durchlauf into a search mask and runs the loop once.
class MitTabellen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DTMTabellenAnmelden()) GTEST_SKIP() << "built without the generated tables";
  }

  // Probe handed to PlainAnalysis; it reads set 0, the same set the loop reaches through
  // TBZugangTabellen.
  static int32_t Probe(const Stellung& st) { return TBProbe(st, 0); }

  // Holds the state together with the result buffer that z->ergebnisse points into. The buffer
  // lives in the same object, so that pointer stays valid for as long as the Ergebnis is alive.
  struct Ergebnis {
    std::unique_ptr<TBAnaZustand> z = std::make_unique<TBAnaZustand>();
    std::vector<TBAnaEintrag> puffer = std::vector<TBAnaEintrag>(ErgebnisPlaetze);
    int32_t ergebnis = 0;
  };

  // One pass over the class with every square allowed but the White king's
  // (the triangle a1-d1-d4 without pawns, files a-d with them).
  static std::unique_ptr<Ergebnis> Analysieren(const Durchlauf& d, const char* name) {
    auto e = std::make_unique<Ergebnis>();
    // The buffer must be attached and the counters cleared before the loop runs, since the loop
    // writes its entries through ergebnisse.
    e->z->ergebnisse = e->puffer.data();
    TBAnaZaehlerLoeschen(*e->z);
    std::vector<int32_t> m(SuchmaskeLaenge, 0);
    for (int k = 0; k < 6; ++k) {
      // Slot k of the mask takes klasse[5 - k], so {0, 0, 0, K, -K, Q} becomes Q, -K, K, 0, 0, 0
      // in mask order.
      m[MaskeFiguren + k] = d.klasse[5 - k];  // the mask lists them the other way round
      m[MaskeBezug + k] = -1;
      for (int s = 0; s < 64; ++s)
        m[MaskeFelder + 64 * k + s] = d.klasse[5 - k] != K || (d.weissKoenig >> s & 1) ? 1 : -1;
      for (int c = 0; c < GitterZellen; ++c) m[MaskeGitter + GitterZellen * k + c] = -1;
    }
    m[MaskeSeite] = d.amZug;
    m[MaskeBedingung] = d.bedingung;
    m[MaskeVon] = m[MaskeNach] = LoesungFeldBeliebig;
    // The flag goes into the mask and into the state alike, so both see the same setting.
    m[MaskeDiagonalSymmetrie] = d.symmetrie ? 1 : 0;
    e->z->diagonalSymmetrie = m[MaskeDiagonalSymmetrie];
    TBZugangTabellen tb;
    // EXPECT_NE only records a missing table; the loop still runs, and its result is checked by
    // the caller.
    EXPECT_NE(TbFindByName(name), 0) << name << " not registered";
    e->ergebnis = TBAnaSchleife(ParameterblockBauen(m.data()), d.kriterium, *e->z, tb);
    return e;
  }
};

struct TabellenFall {
  const char* name;
  // Loop order; Analysieren reverses it when building the mask.
  std::array<int8_t, 6> klasse;  // loop order
  int32_t amZug, kriterium, bedingung;
  // Defaults to false, so only the symmetry case has to name it.
  bool symmetrie = false;
};

class SchleifeAufTabellen : public MitTabellen,
                            public ::testing::WithParamInterface<TabellenFall> {};

TEST_P(SchleifeAufTabellen, GleicheZahlenWieDiePlainAnalyse) {
  const TabellenFall& f = GetParam();
  Durchlauf d;
  d.klasse = f.klasse;
  const bool bauern =
      std::any_of(f.klasse.begin(), f.klasse.end(), [](int8_t c) { return Betrag(c) == Bauer; });
  // A class with pawns allows the White king anywhere on files a-d; a class without pawns keeps it
  // to the triangle.
  d.weissKoenig = bauern ? LinienAD : Dreieck;
  d.amZug = f.amZug;
  d.kriterium = f.kriterium;
  d.bedingung = f.bedingung;
  d.symmetrie = f.symmetrie;
  // The table name is the part before the first '_', so "kqkr_w_symmetrie" probes "kqkr".
  const std::string name(f.name, std::string(f.name).find('_'));
  auto e = Analysieren(d, name.c_str());
  ASSERT_EQ(e->ergebnis, SchleifeFertig);
  // The loop received f.symmetrie unchanged, while the plain analysis gets the symmetry only when
  // the class has no pawns.
  d.symmetrie = f.symmetrie && !bauern;
  const Erwartet soll = PlainAnalysis(d, Probe);
  // A zero count would make the comparison below pass without testing anything.
  ASSERT_GT(soll.treffer, 0u);
  Vergleichen(*e->z, soll, d);
  // Only checked when slots 4 and 5 hold a White and a Black pawn. An entry with epFeld below 64
  // shows that an en-passant variant was found.
  if (f.klasse[4] == P && f.klasse[5] == -P && f.kriterium == KriteriumAlleMitWert) {
    EXPECT_TRUE(std::any_of(soll.eintraege.begin(), soll.eintraege.end(),
                            [](const TBAnaEintrag& r) { return r.epFeld < 64; }))
        << "en-passant variants are part of the class";
  }

  // What a run leaves is written and read back byte for byte.
  TempOrdner ordner;
  const std::string stt = (ordner / "a.stt").string(), epd = (ordner / "a.epd").string();
  // Saving, loading and saving again must give identical files. The position read back by
  // TBAnaLaden feeds the second save, so the position takes part in the round trip as well.
  ASSERT_EQ(TBAnaSpeichern(epd.c_str(), stt.c_str(), Grundstellung(), 1 << 30, *e->z), 0);
  Ergebnis wieder;
  wieder.z->ergebnisse = wieder.puffer.data();
  Stellung st{};
  ASSERT_EQ(TBAnaLaden(stt.c_str(), st, *wieder.z), 0);
  const std::string stt2 = (ordner / "b.stt").string(), epd2 = (ordner / "b.epd").string();
  ASSERT_EQ(TBAnaSpeichern(epd2.c_str(), stt2.c_str(), st, 1 << 30, *wieder.z), 0);
  EXPECT_TRUE(DateiInhalt(stt) == DateiInhalt(stt2));
  EXPECT_TRUE(DateiInhalt(epd) == DateiInhalt(epd2));
}

// krk's White file replaced by random bytes of its size: registration
// takes it, and the value bytes that no rule gives a meaning (127) fall on
// legal positions. Each is a failed probe of krk, so the run ends with its
// error; none is dropped without a word.
TEST_F(MitTabellen, WertOhneBedeutungIstFehlzugriff) {
  TempOrdner ordner;
  const std::string quelle = GALDRIK_TB_DTM_DIR;
  std::string zufall = DateiInhalt(quelle + "/krk.nbw");
  ASSERT_FALSE(zufall.empty());
  // The fixed seed makes the random bytes the same on every run.
  std::mt19937 erzeuger(72);
  for (char& c : zufall) c = static_cast<char>(erzeuger() & 0xFF);
  ordner.datei("krk.nbw", zufall);
  // Only the White file is replaced; the Black file is copied unchanged.
  ordner.datei("krk.nbb", DateiInhalt(quelle + "/krk.nbb"));
  // Clearing all registrations first leaves the temporary folder as the only source of set 0.
  // ASSERT_GT stops the test if registration rejects the file.
  TbInitialise(nullptr, -1);
  ASSERT_GT(TbInitialise(ordner.pfad().c_str(), 0), 0);
  // Static, so the 4 MiB buffer outlives this test.
  static std::vector<uint8_t> puffer(std::size_t{4} << 20);
  TbCacheSet(puffer.data(), puffer.size());

  std::vector<int32_t> m(SuchmaskeLaenge, 0);
  const int32_t codes[6] = {K, -K, R, 0, 0, 0};
  for (int k = 0; k < 6; ++k) {
    m[MaskeFiguren + k] = codes[k];
    m[MaskeBezug + k] = -1;
    // Every square is allowed for every slot, so the run covers all krk positions with White to
    // move.
    for (int s = 0; s < 64; ++s) m[MaskeFelder + 64 * k + s] = 1;
    for (int c = 0; c < GitterZellen; ++c) m[MaskeGitter + GitterZellen * k + c] = -1;
  }
  m[MaskeSeite] = 1;
  m[MaskeVon] = m[MaskeNach] = LoesungFeldBeliebig;
  Ergebnis e;
  e.z->ergebnisse = e.puffer.data();
  TBAnaZaehlerLoeschen(*e.z);
  TBZugangTabellen tb;
  // Runs through the thread entry with criterion 10 and no callback. The return value reports the
  // failed probes.
  const int32_t r = TBAnaThreadAusfuehren(ParameterblockBauen(m.data()), 10, *e.z, tb, nullptr);
  const uint64_t fehl = e.z->fehler.anzahl.load();
  const uint64_t untersucht = e.z->untersucht.load(), gefunden = e.z->treffer.load();
  EXPECT_EQ(r, TbErgebnisFehlzugriffe);
  EXPECT_GT(fehl, 0u);
  EXPECT_EQ(TbFehlerName(e.z->fehler.ersteTabelle.load()), "krk");
  EXPECT_EQ(e.z->fehler.ersteSeite.load(), TbSideWhite);
  // A position that fails is not counted as found, so the two counts add up exactly to the
  // positions examined.
  EXPECT_EQ(gefunden + fehl, untersucht) << "every position examined is found or failed";
  // The file of the run keeps the count, the table and its side.
  EXPECT_EQ(e.z->reserviert[ReserveFehlzugriffe], fehl);
  // Table and side are stored one above their values, hence the -1 here and the 1u + below.
  EXPECT_EQ(TbFehlerName(int32_t(e.z->reserviert[ReserveFehlerTabelle]) - 1), "krk");
  EXPECT_EQ(e.z->reserviert[ReserveFehlerSeite], 1u + TbSideWhite);

  // Restores the generated tables so that later tests find set 0 as they expect it.
  TbInitialise(nullptr, -1);
  ASSERT_TRUE(DTMTabellenAnmelden());
}

// gtest builds each test name from the case's name field, so those names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tabellen, SchleifeAufTabellen,
    ::testing::Values(TabellenFall{"kqk_w", {0, 0, 0, K, -K, Q}, 1, 10, 0},
                      TabellenFall{"kqk_b", {0, 0, 0, K, -K, Q}, 0, 10, 0},
                      TabellenFall{"kpk_w_einziger", {0, 0, 0, K, -K, P}, 1, 10, 3},
                      TabellenFall{"krk_b_remis", {0, 0, 0, K, -K, R}, 0, 3, 0},
                      TabellenFall{"kpk_w", {0, 0, 0, K, -K, P}, 1, 10, 0},
                      TabellenFall{"kpk_b_einziger", {0, 0, 0, K, -K, P}, 0, 10, 3},
                      TabellenFall{"kqkr_w", {0, 0, K, -K, Q, -R}, 1, 10, 0},
                      TabellenFall{"kqkr_b", {0, 0, K, -K, Q, -R}, 0, 10, 0},
                      TabellenFall{"kqkr_w_symmetrie", {0, 0, K, -K, Q, -R}, 1, 10, 0, true},
                      TabellenFall{"kqkr_b_schwarzgewinnt", {0, 0, K, -K, Q, -R}, 0, 2, 0},
                      TabellenFall{"krkp_w", {0, 0, K, -K, R, -P}, 1, 10, 0},
                      TabellenFall{"krkp_b", {0, 0, K, -K, R, -P}, 0, 1, 0},
                      TabellenFall{"kpkp_w", {0, 0, K, -K, P, -P}, 1, 10, 0},
                      TabellenFall{"kpkp_b", {0, 0, K, -K, P, -P}, 0, 10, 0},
                      TabellenFall{"kpkp_w_zugzwang", {0, 0, K, -K, P, -P}, 1, 11, 0},
                      TabellenFall{"kpkp_w_halberpunkt", {0, 0, K, -K, P, -P}, 1, 8, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace galdrik::test
