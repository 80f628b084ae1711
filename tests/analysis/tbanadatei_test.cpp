// The statistics file on files laid out by hand from the format's table:
// more records than the buffer holds, counters no analysis can produce (the
// inputs that made the statistics overflow among them), the largest
// counters that are taken and the statistics over them; and the result
// list's line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/tbana_exports.h"
#include "analysis/tbanajob.h"
#include "core/fen.h"
#include "tablebase/descriptor.h"
#include "interface/epd.h"
#include "support/datei.h"

namespace galdrik::test {
namespace {

constexpr int K = 6, Q = 5, R = 4, P = 1;

// A statistics file, byte by byte at the offsets of the format.
struct SttDatei {
  std::array<int32_t, 6> codes{};
  uint64_t n = 0;            // the count field
  uint64_t datensaetze = 0;  // records in the file
  uint64_t zaehler[6] = {};
  int64_t a[6][64] = {}, b[6][64] = {}, c[6][64] = {};
  uint64_t h0[512] = {}, h1[512] = {};
  double sekunden = 0, rate = 0;

  std::string Bytes() const {
    std::string f(20940 + 16 * datensaetze, '\0');
    auto Legen = [&](size_t off, const void* p, size_t laenge) {
      std::memcpy(f.data() + off, p, laenge);
    };
    // The position the engine stood at when saving.
    Stellung stellung;
    uint16_t hz;
    FENEingabe("4k3/8/8/8/8/8/8/4K3 w - - 0 1", stellung, hz);
    Legen(0, &stellung, sizeof stellung);
    Legen(3344, a, sizeof a);
    Legen(6416, b, sizeof b);
    Legen(9488, c, sizeof c);
    Legen(12560, h0, sizeof h0);
    Legen(16656, h1, sizeof h1);
    Legen(20752, &n, 8);
    Legen(20784, zaehler, sizeof zaehler);
    Legen(20880, &sekunden, 8);
    Legen(20888, &rate, 8);
    const uint8_t extrem[16] = {255, 255, 255, 255, 255, 255, 127, 0, 0xFF, 0x7F};
    Legen(20896, extrem, 16);
    Legen(20916, codes.data(), 24);
    // Record i: squares i + 2k, White to move, value i modulo 30000.
    for (uint64_t i = 0; i < datensaetze; ++i) {
      uint8_t r[16] = {};
      for (int k = 0; k < 6; ++k) r[k] = static_cast<uint8_t>((i + 2 * k) % 64);
      r[6] = 127;
      r[7] = 1;
      const auto wert = static_cast<uint32_t>(i % 30000);
      std::memcpy(r + 8, &wert, 4);
      Legen(20940 + 16 * i, r, 16);
    }
    return f;
  }
};

struct Zustand {
  std::vector<TBAnaEintrag> puffer = std::vector<TBAnaEintrag>(ErgebnisPlaetze);
  std::unique_ptr<TBAnaZustand> z = std::make_unique<TBAnaZustand>();
  Zustand() {
    z->ergebnisse = puffer.data();
    TBAnaZaehlerLoeschen(*z);
  }
  int32_t Laden(const std::string& pfad) {
    Stellung st{};
    return TBAnaLaden(pfad.c_str(), st, *z);
  }
  // What a refused file must leave as it was.
  std::string Abbild() const {
    std::string s(reinterpret_cast<const char*>(&z->statistik), sizeof z->statistik);
    s.append(reinterpret_cast<const char*>(z->ergebnisZaehler), sizeof z->ergebnisZaehler);
    s += std::to_string(z->treffer.load()) + "/" + std::to_string(z->gespeichert);
    s.append(reinterpret_cast<const char*>(puffer.data()), 16 * 4);
    return s;
  }
};

TEST(TBAnaDatei, MehrDatensaetzeAlsDerPufferFasst) {
  TempOrdner ordner;
  SttDatei d;
  d.codes = {0, 0, K, -K, Q, -R};
  d.n = d.datensaetze = 300000;
  const std::string ganz = ordner.datei("ganz.stt", d.Bytes());
  d.datensaetze = ErgebnisPlaetze;
  const std::string gekappt = ordner.datei("gekappt.stt", d.Bytes());
  d.datensaetze = 299999;
  const std::string kurz = ordner.datei("kurz.stt", d.Bytes());

  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  std::vector<int32_t> maske(SuchmaskeLaenge), stellung(72);
  int32_t kriterium = 0;
  for (const std::string& pfad : {ganz, gekappt}) {
    SCOPED_TRACE(pfad);
    ASSERT_EQ(DLL_TBAnaLaden("", pfad.c_str(), stellung.data(), maske.data(), &kriterium), 0);
    uint64_t anzahl = 0, treffer = 0;
    EXPECT_EQ(DLL_TBAnaErgebnis(&anzahl), 0);
    EXPECT_EQ(anzahl, ErgebnisPlaetze);
    DLL_TBAnaStatistik1(&treffer, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr);
    EXPECT_EQ(treffer, 300000u);
    int32_t wert = 0;
    DLL_TBAnaGetPos(stellung.data(), ErgebnisPlaetze, &wert);
    EXPECT_EQ(wert, static_cast<int32_t>((ErgebnisPlaetze - 1) % 30000));
    DLL_TBAnaGetPos(stellung.data(), ErgebnisPlaetze + 1, &wert);
    EXPECT_EQ(wert, 32767);
  }
  EXPECT_EQ(DLL_TBAnaLaden("", kurz.c_str(), stellung.data(), maske.data(), &kriterium), -2);
  EXPECT_EQ(DLL_TBAnaPost(), 0);
}

// A file spoiled by hand is refused with what is wrong with it, and the
// state before the load stays.
TEST(TBAnaDatei, BeschaedigteDateienSagenWasFehlt) {
  TempOrdner ordner;
  SttDatei d;
  d.codes = {K, -K, Q, 0, 0, 0};
  d.n = d.datensaetze = 5;
  const std::string gut = d.Bytes();
  auto Eintrag = [](std::string f, int i, int byte, uint8_t wert) {
    f[20940 + 16 * i + byte] = static_cast<char>(wert);
    return f;
  };
  auto Wert = [](std::string f, int i, int32_t wert) {
    std::memcpy(f.data() + 20940 + 16 * i + 8, &wert, 4);
    return f;
  };
  std::string ohneKoenig = gut;
  const int32_t dame = Q;
  std::memcpy(ohneKoenig.data() + 20916, &dame, 4);
  std::string seite = gut;
  seite[192 + 55] = 5;
  const struct {
    const char* name;
    std::string bytes;
    int32_t fehler, angabe;
  } faelle[] = {
      {"sound", gut, TBAnaDateiGesund, 0},
      {"0xFF at the start", std::string(64, '\xFF') + gut.substr(64), TBAnaDateiStellung, 0},
      {"cut in the head", gut.substr(0, 20000), TBAnaDateiZuKurz, 20000},
      {"cut in the results", gut.substr(0, gut.size() - 16), TBAnaDateiLaenge, 5},
      {"a square off the board", Eintrag(gut, 2, 1, 64), TBAnaDateiEintrag, 3},
      {"a man of the class missing", Eintrag(gut, 0, 2, 255), TBAnaDateiEintrag, 1},
      {"two men on one square", Eintrag(gut, 4, 1, 4), TBAnaDateiEintrag, 5},
      {"side 2", Eintrag(gut, 1, 7, 2), TBAnaDateiEintrag, 2},
      {"en passant on rank 4", Eintrag(gut, 1, 6, 30), TBAnaDateiEintrag, 2},
      {"a value no table gives", Wert(gut, 3, 40000), TBAnaDateiEintrag, 4},
      {"a class without a black king", ohneKoenig, TBAnaDateiKlasse, 0},
      {"side to move 5 in the mask", seite, TBAnaDateiMaske, 0},
  };
  Zustand zustand;
  const std::string vorher = zustand.Abbild();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string pfad = ordner.datei("f.stt", f.bytes);
    int32_t angabe = -1;
    EXPECT_EQ(DLL_TBAnaDateiPruefen(pfad.c_str(), &angabe), f.fehler);
    EXPECT_EQ(angabe, f.angabe);
    if (f.fehler == TBAnaDateiGesund) continue;
    TBAnaDateiBefund befund;
    Stellung st{};
    EXPECT_EQ(TBAnaLaden(pfad.c_str(), st, *zustand.z, &befund), -2);
    EXPECT_EQ(befund.fehler, f.fehler);
    EXPECT_TRUE(zustand.Abbild() == vorher) << "state changed";
  }
  EXPECT_EQ(DLL_TBAnaDateiPruefen((ordner / "fehlt.stt").c_str(), nullptr), TBAnaDateiNichtLesbar);
  EXPECT_EQ(DLL_TBAnaDateiPruefen(nullptr, nullptr), -9);
}

// The two inputs fuzzing found (each behind the two option bytes of the
// fuzz target): kqk files whose square statistics and histogram hold
// values (negative ones among them) no run can produce.
TEST(TBAnaDatei, UeberlaufendeZaehlerWerdenAbgewiesen) {
  TempOrdner ordner;
  Zustand zustand;
  const std::string vorher = zustand.Abbild();
  for (const char* name :
       {"ubsan-statistik2-overflow.stt.in", "ubsan-statistik4-overflow.stt.in"}) {
    SCOPED_TRACE(name);
    const std::string eingabe =
        DateiInhalt(std::string(GALDRIK_TEST_DATA_DIR "/fuzz/tbanadatei/") + name);
    ASSERT_EQ(eingabe.size(), 2u + 20940 + 16 * 20);
    EXPECT_EQ(zustand.Laden(ordner.datei("x.stt", eingabe.substr(2))), -2);
    EXPECT_TRUE(zustand.Abbild() == vorher) << "state changed";
    // Whatever the state holds, the statistics over it are defined.
    int32_t aus[256];
    for (int32_t art = 0; art <= 2; ++art)
      for (int32_t typ = 0; typ <= 6; ++typ)
        TBAnaFelderDiagramm(zustand.z.get(), aus, 3, typ, 1, 0, art);
    TBAnaTiefen h1, h0;
    TBAnaTiefenAuswerten(zustand.z.get(), h1, h0);
    EXPECT_EQ(h1.anzahl + h0.anzahl, 0);
  }
}

// The largest counters a run can leave (six men, four of them pawns, both
// sides) are taken, and the statistics over them come out exact; one more,
// anywhere, and the file is refused with the state as it was.
constexpr int64_t Grenze = 2 * (int64_t{1} << 36) * 5;  // two passes, 64^6, 1 + 4 pawns

TEST(TBAnaDatei, ZaehlerBisZurGrenze) {
  auto Voll = [] {
    auto d = std::make_unique<SttDatei>();
    d->codes = {K, -K, P, P, -P, -P};
    for (uint64_t& z : d->zaehler) z = Grenze;
    for (int k = 0; k < 6; ++k)
      for (int s = 0; s < 64; ++s) {
        d->a[k][s] = Grenze;
        d->b[k][s] = 1;
        d->c[k][s] = -32767 * Grenze;
      }
    std::fill(d->h0, d->h0 + 512, Grenze);
    std::fill(d->h1, d->h1 + 512, Grenze);
    d->sekunden = 1e9;
    d->rate = 1e12;
    return d;
  };
  TempOrdner ordner;
  ASSERT_EQ(DLL_TBAnaPrep(), 0);
  std::vector<int32_t> maske(SuchmaskeLaenge), stellung(72);
  int32_t kriterium = 0;
  ASSERT_EQ(DLL_TBAnaLaden("", ordner.datei("voll.stt", Voll()->Bytes()).c_str(), stellung.data(),
                           maske.data(), &kriterium),
            0);

  int32_t aus[256];
  auto Summe = [&](int s) {
    int64_t v;
    std::memcpy(&v, &aus[2 * s], 8);
    return v;
  };
  DLL_TBAnaStatistik2(aus, 3, P, 1, 0, 0);  // four pawn slots
  EXPECT_EQ(Summe(0), 4 * Grenze);
  DLL_TBAnaStatistik2(aus, 3, P, 0, 1, 1);
  EXPECT_EQ(Summe(17), 4 * Grenze * 10000);
  DLL_TBAnaStatistik2(aus, 1, K, 0, 0, 2);
  EXPECT_EQ(Summe(63), -32767 * Grenze);
  int64_t summe1, anzahl1, summe0, anzahl0;
  int32_t min1, max1, min0, max0;
  DLL_TBAnaStatistik4(&summe1, &anzahl1, &min1, &max1, &summe0, &anzahl0, &min0, &max0);
  EXPECT_EQ(anzahl1, 511 * Grenze);
  EXPECT_EQ(summe1, Grenze * (510 * 511 / 2));
  EXPECT_EQ(anzahl0, 512 * Grenze);
  EXPECT_EQ(summe0, Grenze * (511 * 512 / 2));
  EXPECT_EQ(std::tuple(min1, max1, min0, max0), std::tuple(0, 510, 0, 511));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::pair<const char*, std::function<void(SttDatei&)>>> falsch = {
      {"count",
       [](SttDatei& d) {
         d.n = Grenze + 1;
         d.datensaetze = ErgebnisPlaetze;
       }},
      {"result counter", [](SttDatei& d) { d.zaehler[4] = Grenze + 1; }},
      {"A", [](SttDatei& d) { d.a[5][63] = Grenze + 1; }},
      {"A negative", [](SttDatei& d) { d.a[0][0] = -1; }},
      {"B", [](SttDatei& d) { d.b[2][9] = Grenze + 1; }},
      {"B negative", [](SttDatei& d) { d.b[3][9] = -1; }},
      {"C", [](SttDatei& d) { d.c[1][1] = 32767 * Grenze + 1; }},
      {"C negative", [](SttDatei& d) { d.c[1][2] = -32767 * Grenze - 1; }},
      {"histogram 0", [](SttDatei& d) { d.h0[511] = Grenze + 1; }},
      {"histogram 1", [](SttDatei& d) { d.h1[0] = Grenze + 1; }},
      {"histogram past 2^63", [](SttDatei& d) { d.h1[7] = uint64_t{1} << 63; }},
      {"seconds", [nan](SttDatei& d) { d.sekunden = nan; }},
      {"rate", [](SttDatei& d) { d.rate = std::numeric_limits<double>::infinity(); }},
  };
  Zustand zustand;
  ASSERT_EQ(zustand.Laden(ordner.datei("voll.stt", Voll()->Bytes())), 0);
  const std::string vorher = zustand.Abbild();
  for (const auto& [name, aendern] : falsch) {
    SCOPED_TRACE(name);
    auto d = Voll();
    aendern(*d);
    EXPECT_EQ(zustand.Laden(ordner.datei("falsch.stt", d->Bytes())), -2);
    EXPECT_TRUE(zustand.Abbild() == vorher) << "state changed";
  }
  EXPECT_EQ(DLL_TBAnaPost(), 0);
}

// A file that holds fewer records than its run found carries the run's
// count in its first reserved field (0 where it holds them all, as files
// always had it); loading takes the larger of that and the records as the
// match count. Without the result buffer nothing is written.
TEST(TBAnaDatei, GefundeneNebenGespeicherten) {
  TempOrdner ordner;
  Zustand zustand;
  TBAnaZustand& z = *zustand.z;
  const int32_t codes[6] = {0, 0, K, -K, Q, -R};
  std::copy(codes, codes + 6, z.slotCodes);
  for (uint8_t i = 0; i < 5; ++i) {
    TBAnaEintrag r = LeererEintrag(32760);
    const uint8_t felder[6] = {0, 0, i, uint8_t(56 + i), uint8_t(20 + i), uint8_t(40 + i)};
    std::memcpy(r.feld, felder, 6);
    r.amZug = 1;
    z.ergebnisse[i] = r;
  }
  z.gespeichert = 5;
  z.treffer = 300000;
  Stellung st;
  uint16_t hz;
  ASSERT_EQ(FENEingabe("4k3/8/8/8/8/8/8/4K3 w - - 0 1", st, hz), 0);
  auto Feld = [](const std::string& bytes, size_t stelle) {
    uint64_t v = 0;
    std::memcpy(&v, bytes.data() + stelle, 8);
    return v;
  };
  const std::string stt = (ordner / "a.stt").string(), epd = (ordner / "a.epd").string();
  ASSERT_EQ(TBAnaSpeichern(epd.c_str(), stt.c_str(), st, 3, z), 0);
  std::string bytes = DateiInhalt(stt);
  ASSERT_EQ(bytes.size(), 20940u + 3 * 16);
  EXPECT_EQ(Feld(bytes, 20752), 3u);
  EXPECT_EQ(Feld(bytes, 20760), 300000u);

  Zustand geladen;
  ASSERT_EQ(geladen.Laden(stt), 0);
  EXPECT_EQ(geladen.z->treffer.load(), 300000u);
  EXPECT_EQ(geladen.z->gespeichert, 3u);
  // Saved again as loaded: the same bytes.
  const std::string stt2 = (ordner / "b.stt").string();
  ASSERT_EQ(TBAnaSpeichern(epd.c_str(), stt2.c_str(), st, 1 << 30, *geladen.z), 0);
  EXPECT_EQ(DateiInhalt(stt2), bytes);

  // Every match kept: the field stays 0.
  z.treffer = 5;
  ASSERT_EQ(TBAnaSpeichern(epd.c_str(), stt.c_str(), st, 10, z), 0);
  EXPECT_EQ(Feld(DateiInhalt(stt), 20760), 0u);

  // A file with 0 there (every file before) counts its records; a count no
  // run can reach is refused, the state kept.
  SttDatei alt;
  alt.codes = {0, 0, K, -K, Q, -R};
  alt.n = alt.datensaetze = 4;
  ASSERT_EQ(geladen.Laden(ordner.datei("alt.stt", alt.Bytes())), 0);
  EXPECT_EQ(geladen.z->treffer.load(), 4u);
  const std::string vorher = geladen.Abbild();
  bytes = alt.Bytes();
  const uint64_t zuViel = TBAnaPositionenGrenze + 1;
  std::memcpy(bytes.data() + 20760, &zuViel, 8);
  EXPECT_EQ(geladen.Laden(ordner.datei("falsch.stt", bytes)), -2);
  EXPECT_TRUE(geladen.Abbild() == vorher);

  // Tablebase mode left, the buffer gone: no file, and a failure.
  z.ergebnisse = nullptr;
  const std::string stt3 = (ordner / "c.stt").string(), epd3 = (ordner / "c.epd").string();
  EXPECT_EQ(TBAnaSpeichern(epd3.c_str(), stt3.c_str(), st, 10, z), -1);
  EXPECT_FALSE(std::filesystem::exists(stt3));
  EXPECT_FALSE(std::filesystem::exists(epd3));
}

// An incomplete run leaves its mark in reserved fields of its file: how far
// a stopped run got (1 + per mille at 20,768), its failed probes (20,776),
// the first table that failed (working index + 1 at 20,832), the side
// to move of its file (+ 1 at 20,840) and why it failed (TbFehlerArt + 1 at
// 20,848), both 0 in older files: not known. Loaded, the file says it
// again; a mark no run can leave is refused.
TEST(TBAnaDatei, UnvollstaendigerLaufImKopf) {
  TempOrdner ordner;
  Zustand zustand;
  TBAnaZustand& z = *zustand.z;
  const int32_t codes[6] = {0, 0, K, -K, Q, -R};
  std::copy(codes, codes + 6, z.slotCodes);
  z.reserviert[ReserveAbbruch] = 1 + 437;
  z.reserviert[ReserveFehlzugriffe] = 12;
  z.reserviert[ReserveFehlerTabelle] = 1 + 7;
  z.reserviert[ReserveFehlerSeite] = 1 + 1;
  z.reserviert[ReserveFehlerArt] = 1 + 1;
  Stellung st;
  uint16_t hz;
  ASSERT_EQ(FENEingabe("4k3/8/8/8/8/8/8/4K3 w - - 0 1", st, hz), 0);
  const std::string stt = (ordner / "a.stt").string(), epd = (ordner / "a.epd").string();
  ASSERT_EQ(TBAnaSpeichern(epd.c_str(), stt.c_str(), st, 10, z), 0);
  std::string bytes = DateiInhalt(stt);
  auto Feld = [&](size_t stelle) {
    uint64_t v = 0;
    std::memcpy(&v, bytes.data() + stelle, 8);
    return v;
  };
  EXPECT_EQ(Feld(20760), 0u);
  EXPECT_EQ(Feld(20768), 438u);
  EXPECT_EQ(Feld(20776), 12u);
  EXPECT_EQ(Feld(20832), 8u);
  EXPECT_EQ(Feld(20840), 2u);
  EXPECT_EQ(Feld(20848), 2u);

  Zustand geladen;
  ASSERT_EQ(geladen.Laden(stt), 0);
  EXPECT_EQ(geladen.z->reserviert[ReserveAbbruch], 438u);
  EXPECT_EQ(geladen.z->fehler.anzahl.load(), 12u);
  EXPECT_EQ(geladen.z->fehler.ersteTabelle.load(), 7);
  EXPECT_EQ(geladen.z->fehler.ersteSeite.load(), 1);
  EXPECT_EQ(TbErsteFehlerArt(geladen.z->fehler), int32_t(TbFehlerArt::Abgelaufen));
  std::string alt = bytes;
  std::memset(alt.data() + 20840, 0, 16);
  ASSERT_EQ(geladen.Laden(ordner.datei("alt.stt", alt)), 0);
  EXPECT_EQ(geladen.z->fehler.ersteTabelle.load(), 7);
  EXPECT_EQ(geladen.z->fehler.ersteSeite.load(), -1) << "an older file's side is not known";
  EXPECT_EQ(TbErsteFehlerArt(geladen.z->fehler), -1) << "nor why it failed";

  struct Fall {
    size_t stelle;
    uint64_t wert;
  };
  for (const Fall& f :
       {Fall{20768, 1002}, Fall{20776, TBAnaPositionenGrenze + 1},
        Fall{20832, uint64_t(TbWorkingCount) + 1}, Fall{20840, 3}, Fall{20848, 3}}) {
    std::string falsch = bytes;
    std::memcpy(falsch.data() + f.stelle, &f.wert, 8);
    EXPECT_EQ(geladen.Laden(ordner.datei("falsch.stt", falsch)), -2) << f.stelle;
  }
  // A table named without a failure.
  std::string ohne = bytes;
  std::memset(ohne.data() + 20776, 0, 8);
  EXPECT_EQ(geladen.Laden(ordner.datei("ohne.stt", ohne)), -2);
  // A side, or a why, without a table.
  std::string seiteOhne = bytes;
  std::memset(seiteOhne.data() + 20832, 0, 8);
  EXPECT_EQ(geladen.Laden(ordner.datei("seiteohne.stt", seiteOhne)), -2);
  std::memset(seiteOhne.data() + 20840, 0, 8);
  EXPECT_EQ(geladen.Laden(ordner.datei("artohne.stt", seiteOhne)), -2);
}

// The result list is written with LF line ends; the EPD reader takes its
// lines the same with LF and with CR LF.
TEST(TBAnaDatei, ErgebnislisteMitLF) {
  TempOrdner ordner;
  Zustand zustand;
  TBAnaZustand& z = *zustand.z;
  const int32_t codes[6] = {0, 0, K, -K, Q, -R};
  std::copy(codes, codes + 6, z.slotCodes);
  const uint8_t felder[3][6] = {{0, 0, 0, 63, 27, 36}, {0, 0, 7, 56, 10, 50}, {0, 0, 1, 40, 3, 5}};
  for (int i = 0; i < 3; ++i) {
    TBAnaEintrag r = LeererEintrag(i == 1 ? 0 : 32767 - 3 - i);
    std::memcpy(r.feld, felder[i], 6);
    r.amZug = static_cast<uint8_t>(i % 2);
    z.ergebnisse[i] = r;
  }
  z.gespeichert = 3;
  z.treffer = 3;
  const std::string stt = (ordner / "a.stt").string(), epd = (ordner / "a.epd").string();
  ASSERT_EQ(TBAnaSpeichern(epd.c_str(), stt.c_str(), Grundstellung(), 10, z), 0);
  const std::string lf = DateiInhalt(epd);
  EXPECT_EQ(lf.find('\r'), std::string::npos);
  ASSERT_EQ(std::count(lf.begin(), lf.end(), '\n'), 3);
  EXPECT_EQ(lf.back(), '\n');
  EXPECT_EQ(lf.substr(0, lf.find('\n')), "7k/8/8/4r3/3Q4/8/8/K7 b - - dm 3;");

  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::vector<std::string> gelesen[2];
  for (int i = 0; i < 2; ++i) {
    const std::string pfad = ordner.datei(i ? "crlf.epd" : "lf.epd", i ? crlf : lf);
    ASSERT_EQ(EPDDateiLaden(pfad.c_str()), 0);
    ASSERT_EQ(EPD().anzahl(), 3);
    for (int32_t n = 0; n < 3; ++n) {
      Stellung st;
      Zug ziel{};
      int32_t art = 0;
      ASSERT_EQ(EPDInterpretieren(EPD().zeilen[n], st, ziel, art), EPDGelesen) << n;
      gelesen[i].push_back(std::string(reinterpret_cast<const char*>(st.figurenfeld), 64) +
                           char(st.amZug) + char(art) + char(ziel.von));
    }
  }
  EPDDateiFrei();
  EXPECT_EQ(gelesen[0], gelesen[1]);
}

}  // namespace
}  // namespace galdrik::test
