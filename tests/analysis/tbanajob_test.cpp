// The analysis job through its exports as the program drives it: setup,
// start, polling, stop, teardown, the result and statistics exports, the
// record texts and the result files; and the progress and prognosis
// arithmetic on a state set by hand.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <thread>
#include <vector>

#include "analysis/analysetest.h"
#include "analysis/tbana_exports.h"
#include "analysis/tbanajob.h"
#include "analysis/tbanasetup.h"
#include "analysis/tbtabellen.h"
#include "interface/galdrik_exports.h"
#include "core/fen.h"
#include "interface/enginestate.h"
#include "interface/epd.h"
#include "interface/jobs.h"
#include "interface/records.h"
#include "support/datei.h"
#include "tablebase/probefehler.h"
#include "tablebase/tbdatei.h"

namespace galdrik::test {
namespace {

constexpr int K = Koenig, Q = Dame, R = Turm;

std::string Text(int32_t laenge) { return std::string(Ausgabepuffer(), laenge); }

std::vector<int32_t> Maske(std::array<int, 6> codes, int32_t seite) {
  std::vector<int32_t> m(SuchmaskeLaenge, 0);
  for (int k = 0; k < 6; ++k) {
    m[MaskeFiguren + k] = codes[k];
    m[MaskeBezug + k] = -1;
    for (int s = 0; s < 64; ++s)
      m[MaskeFelder + 64 * k + s] = codes[k] != K || (0x080C0E0FULL >> s & 1) ? 1 : -1;
    for (int c = 0; c < GitterZellen; ++c) m[MaskeGitter + GitterZellen * k + c] = -1;
  }
  m[MaskeSeite] = seite;
  m[MaskeVon] = m[MaskeNach] = LoesungFeldBeliebig;
  m[MaskeGewaehlterSlot] = -1;
  return m;
}

class TBAnaJob : public AnalyseTest<> {
 protected:
  static void Warten() {
    while (DLL_TBAnaStatus() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
};

TEST_F(TBAnaJob, ExportFolgeWieDasProgramm) {
  DLL_TBAnaSetPos(Maske({-R, Q, K, -K, 0, 0}, 2).data(), KriteriumAlleMitWert);
  ASSERT_EQ(DLL_TBAnaStart(), 0);
  EXPECT_EQ(DLL_TBAnaStart(), -1) << "a second start while running";
  int32_t letzter = 0;
  uint64_t letzteUntersucht = 0;
  while (DLL_TBAnaStatus() == 1) {
    const int32_t f = DLL_TBAnaFortschritt();
    EXPECT_GE(f, letzter);
    EXPECT_LE(f, 1000);
    letzter = f;
    EXPECT_GE(DLL_TBAnaZeitPrognose(), 1);
    uint64_t u = 0, t = 0;
    DLL_TBAnaZwischenergebnis(&u, &t);
    EXPECT_GE(u, letzteUntersucht);
    letzteUntersucht = u;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  uint64_t anzahl = 0;
  ASSERT_EQ(DLL_TBAnaErgebnis(&anzahl), 0);
  uint64_t fehlgeschlagen = 1;
  EXPECT_EQ(DLL_TBAnaFehlzugriffe(&fehlgeschlagen), 0);
  EXPECT_EQ(fehlgeschlagen, 0u);
  uint64_t s[8];
  double sekunden = -1, rate = -1;
  DLL_TBAnaStatistik1(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &sekunden, &rate);
  EXPECT_EQ(anzahl, std::min<uint64_t>(s[0], ErgebnisPlaetze));
  EXPECT_EQ(s[0], s[1] + s[2] + s[3] + s[4] + s[5] + s[6]) << "criterion 10 takes every value";
  EXPECT_GT(s[1], 0u);
  EXPECT_GT(s[4], 0u);
  EXPECT_GE(s[7], s[0]);
  EXPECT_GE(sekunden, 0);
  EXPECT_EQ(rate, sekunden > 0 ? static_cast<double>(s[7]) / sekunden : static_cast<double>(s[7]));

  // Black to move is the first pass, White the second.
  int32_t feld[72], wert = 0;
  DLL_TBAnaGetPos(feld, 1, &wert);
  EXPECT_EQ(feld[GSAmZug], 0);
  EXPECT_NE(wert, 32767);
  DLL_TBAnaGetPos(feld, static_cast<int32_t>(anzahl), &wert);
  EXPECT_EQ(feld[GSAmZug], 1);
  int stuecke = 0;
  for (int q = 0; q < 64; ++q) stuecke += feld[q] != 0;
  EXPECT_EQ(stuecke, 4);
  DLL_TBAnaGetPos(feld, static_cast<int32_t>(anzahl) + 1, &wert);
  EXPECT_EQ(wert, 32767);
  EXPECT_EQ(feld[GSEPFeld], 255);
  EXPECT_EQ(DLL_TBAnaGetPosStr(0), 0);

  // Texts end with the value of their record.
  bool gesehen[3] = {false, false, false};
  for (int32_t n = 1; n <= static_cast<int32_t>(anzahl); n += 997) {
    DLL_TBAnaGetPos(feld, n, &wert);
    const std::string t = Text(DLL_TBAnaGetPosStr(n));
    const std::string ende = wert == 0  ? "draw;"
                             : wert > 0 ? "dm " + std::to_string(32767 - wert) + ";"
                                        : "om " + std::to_string(wert + 32766) + ";";
    gesehen[wert == 0 ? 0 : wert > 0 ? 1 : 2] = true;
    ASSERT_GE(t.size(), ende.size());
    EXPECT_EQ(t.substr(t.size() - ende.size()), ende) << t;
    // An EPD record: the position, then its distance.
    Stellung st;
    Zug ziel;
    int32_t art = EPDKeinZiel;
    EXPECT_EQ(EPDInterpretieren(t, st, ziel, art), EPDGelesen) << t;
  }
  EXPECT_TRUE(gesehen[0] && gesehen[1] && gesehen[2]);

  // The extreme record is the deeper of the longest win and loss.
  DLL_TBAnaGetMatt(feld, &wert);
  EXPECT_NE(wert, 32767);
  const std::string matt = Text(DLL_TBAnaGetMattStr());
  EXPECT_NE(matt.find(wert > 0 ? "dm " : "om "), std::string::npos) << matt;
  int64_t summe1, anzahl1, summe0, anzahl0;
  int32_t min1, max1, min0, max0;
  DLL_TBAnaStatistik4(&summe1, &anzahl1, &min1, &max1, &summe0, &anzahl0, &min0, &max0);
  EXPECT_EQ(std::max(max0, max1), wert > 0 ? 32767 - wert : wert + 32766);
  int64_t n1 = 0;
  for (int i = 0; i <= 510; ++i) n1 += DLL_TBAnaStatistik3(1, i);
  EXPECT_EQ(n1, anzahl1);
  EXPECT_EQ(anzahl0 + anzahl1 + DLL_TBAnaStatistik3(0, -1), static_cast<int64_t>(s[0]));

  // Square diagram of the White queen's matches: a heat ramp over the board.
  int32_t diagramm[256];
  DLL_TBAnaStatistik2(diagramm, 1, Q, 0, 0, 0);
  int64_t queens = 0;
  for (int q = 0; q < 64; ++q) {
    int64_t v;
    std::memcpy(&v, &diagramm[2 * q], 8);
    queens += v;
  }
  EXPECT_EQ(queens, static_cast<int64_t>(s[0]));
  DLL_TBAnaStatistik2(diagramm, 0, Q, 0, 0, 0);
  for (int q = 0; q < 64; ++q) {
    EXPECT_EQ(diagramm[2 * q] | diagramm[2 * q + 1], 0);
    EXPECT_EQ(diagramm[128 + q], 0xFFFFFF);
  }
  uint64_t u[4] = {9, 9, 9, 9};
  DLL_TBAnaStatistik5(&u[0], &u[1], &u[2], &u[3]);
  EXPECT_EQ(u[0] + u[1] + u[2] + u[3], 0u);

  EXPECT_EQ(DLL_TBAnaPost(), 0);
  DLL_TBAnaGetPos(feld, 1, &wert);
  EXPECT_EQ(wert, 32767);
  EXPECT_EQ(DLL_TBAnaErgebnis(&anzahl), 0);
  EXPECT_EQ(anzahl, 0u);
  EXPECT_EQ(DLL_TBAnaStart(), -1) << "no result buffer";
}

TEST_F(TBAnaJob, StoppUndAbbauBeendenDenLauf) {
  uint64_t voll = 0;
  {
    DLL_TBAnaSetPos(Maske({-R, Q, K, -K, 0, 0}, 1).data(), KriteriumAlleMitWert);
    ASSERT_EQ(DLL_TBAnaStart(), 0);
    Warten();
    DLL_TBAnaZwischenergebnis(&voll, nullptr);
  }
  DLL_TBAnaSetPos(Maske({-R, Q, K, -K, 0, 0}, 1).data(), KriteriumAlleMitWert);
  ASSERT_EQ(DLL_TBAnaStart(), 0);
  DLL_TBAnaStopp();
  Warten();
  uint64_t anzahl = 0, untersucht = 0;
  EXPECT_EQ(DLL_TBAnaErgebnis(&anzahl), SchleifeGestoppt);
  DLL_TBAnaZwischenergebnis(&untersucht, nullptr);
  EXPECT_LT(untersucht, voll);

  ASSERT_EQ(DLL_TBAnaStart(), 0);
  JobsBeenden();  // what engine teardown does first
  EXPECT_EQ(DLL_TBAnaStatus(), 0);
  EXPECT_LE(DLL_TBAnaErgebnis(&anzahl), 0);
}

// A start clears what the progress exports show before its running flag
// rises: a poll right after it never reports the run before. The second
// run holds at its first position until the test has looked.
TEST_F(TBAnaJob, FortschrittNachDemStartGehoertZumNeuenLauf) {
  DLL_TBAnaSetPos(Maske({-R, Q, K, -K, 0, 0}, 1).data(), KriteriumAlleMitWert);
  ASSERT_EQ(DLL_TBAnaStart(), 0);
  Warten();
  uint64_t untersucht = 0, treffer = 0;
  DLL_TBAnaZwischenergebnis(&untersucht, &treffer);
  ASSERT_GT(treffer, 0u);
  ASSERT_GT(DLL_TBAnaFortschritt(), 0);

  struct Halten : TBAnaKriterien {
    std::atomic<bool> weiter{false};
    bool MetrikVergleich(const TBAnaPosition&) override {
      for (int i = 0; i < 5000 && !weiter; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return false;
    }
  } halten;
  TBAnaKriterienSetzen(&halten);
  DLL_TBAnaSetPos(Maske({K, -K, Q, 0, 0, 0}, 1).data(), KriteriumMetrikVergleich);
  ASSERT_EQ(DLL_TBAnaStart(), 0);
  const int32_t fortschritt = DLL_TBAnaFortschritt();
  DLL_TBAnaZwischenergebnis(&untersucht, &treffer);
  halten.weiter = true;
  Warten();
  TBAnaKriterienSetzen(nullptr);
  EXPECT_EQ(fortschritt, 0);
  EXPECT_EQ(untersucht, 0u);
  EXPECT_EQ(treffer, 0u);
}

// A run that fails inside (here a criterion that throws half way) keeps
// how far it got, as a stopped run does: its figures are not the class's.
TEST_F(TBAnaJob, ScheiternImLaufMerktSeinenStand) {
  struct Scheitern : TBAnaKriterien {
    int bisher = 0;
    bool MetrikVergleich(const TBAnaPosition&) override {
      if (++bisher == 2000) throw std::bad_alloc();
      return false;
    }
  } scheitern;
  TBAnaKriterienSetzen(&scheitern);
  DLL_TBAnaSetPos(Maske({K, -K, Q, 0, 0, 0}, 1).data(), KriteriumMetrikVergleich);
  ASSERT_EQ(DLL_TBAnaStart(), 0);
  Warten();
  TBAnaKriterienSetzen(nullptr);
  uint64_t anzahl = 0, fehlzugriffe = 9;
  EXPECT_EQ(DLL_TBAnaErgebnis(&anzahl), TBAnaAbgebrochen);
  int32_t promille = -1;
  EXPECT_EQ(DLL_TBAnaVollstaendigkeit(&promille, &fehlzugriffe), TBAnaGestoppt);
  EXPECT_GE(promille, 0);
  EXPECT_LT(promille, 1000);
  EXPECT_EQ(fehlzugriffe, 0u);
}

TEST_F(TBAnaJob, DateienSpeichernUndLaden) {
  TempOrdner ordner;
  // The position the program stands at when it saves.
  uint16_t hz;
  ASSERT_EQ(FENEingabe("8/8/8/3k4/8/8/1Q6/4K3 w - - 0 1", Engine().aktuelleStellung, hz), 0);
  DLL_TBAnaSetPos(Maske({K, -K, Q, 0, 0, 0}, 2).data(), KriteriumAlleMitWert);
  ASSERT_EQ(DLL_TBAnaStart(), 0);
  Warten();
  uint64_t n = 0;
  ASSERT_EQ(DLL_TBAnaErgebnis(&n), 0);
  ASSERT_GT(n, 10u);
  const std::string stt = (ordner / "tb000001.stt").string(), epd = (ordner / "a.epd").string();
  ASSERT_EQ(DLL_TBAnaSpeichern(epd.c_str(), stt.c_str(), 500000), 0);
  const std::string bytes = DateiInhalt(stt);
  ASSERT_EQ(bytes.size(), 20940 + 16 * n);
  uint64_t gespeichertesN;
  int32_t kriterium, codes[6];
  std::memcpy(&gespeichertesN, bytes.data() + 20752, 8);
  std::memcpy(&kriterium, bytes.data() + 20912, 4);
  std::memcpy(codes, bytes.data() + 20916, 24);
  EXPECT_EQ(gespeichertesN, n);
  EXPECT_EQ(kriterium, KriteriumAlleMitWert);
  EXPECT_EQ(std::vector<int32_t>(codes, codes + 6), (std::vector<int32_t>{0, 0, 0, K, -K, Q}));
  EXPECT_EQ(0, std::memcmp(bytes.data(), &Engine().aktuelleStellung, 192));
  EXPECT_EQ(bytes[192 + 48 + 2], Q) << "the block in setup order";

  const std::string liste = DateiInhalt(epd);
  size_t zeilen = 0;
  for (size_t p = 0; (p = liste.find('\n', p)) != std::string::npos; ++p) {
    ++zeilen;
    ASSERT_NE(liste[p - 1], '\r') << "LF line ends";
  }
  EXPECT_EQ(zeilen, n);
  // Each line is an EPD record of its position and its distance.
  for (const std::string& zeile : DateiZeilen(epd)) {
    Stellung st;
    Zug ziel;
    int32_t art = EPDKeinZiel;
    ASSERT_EQ(EPDInterpretieren(zeile, st, ziel, art), EPDGelesen) << zeile;
  }

  // Load, save again: the same bytes; the mask comes back with all six
  // reference slots.
  std::vector<int32_t> maske(SuchmaskeLaenge, 77), stellung(72, 0);
  int32_t k = 0;
  ASSERT_EQ(DLL_TBAnaLaden(epd.c_str(), stt.c_str(), stellung.data(), maske.data(), &k), 0);
  EXPECT_EQ(k, KriteriumAlleMitWert);
  const std::vector<int32_t> original = Maske({K, -K, Q, 0, 0, 0}, 2);
  for (int i = 0; i < MaskeDiagonalSymmetrie; ++i)
    ASSERT_EQ(maske[i], original[i]) << "value " << i;
  EXPECT_EQ(maske[MaskeDiagonalSymmetrie], 77) << "kept";
  const std::string stt2 = (ordner / "b.stt").string(), epd2 = (ordner / "b.epd").string();
  ASSERT_EQ(DLL_TBAnaSpeichern(epd2.c_str(), stt2.c_str(), -1), 0);
  EXPECT_EQ(DateiInhalt(stt2).size(), 20940u) << "a negative limit writes no record";
  ASSERT_EQ(DLL_TBAnaSpeichern(epd2.c_str(), stt2.c_str(), 10), 0);
  EXPECT_EQ(DateiZeilen(epd2).size(), 10u);
  ASSERT_EQ(DLL_TBAnaSpeichern(epd2.c_str(), stt2.c_str(), 1 << 30), 0);
  EXPECT_EQ(DateiInhalt(stt2), bytes);

  // Unsound files change nothing.
  struct Kaputt {
    const char* name;
    std::string inhalt;
  };
  std::string falscherCode = bytes, falschesFeld = bytes;
  falscherCode[20916] = 9;
  falschesFeld[20940 + 3] = 64;
  const std::vector<Kaputt> kaputt = {
      {"kurz", bytes.substr(0, bytes.size() - 1)},
      {"nur Kopf", bytes.substr(0, 20000)},
      {"Code", falscherCode},
      {"Feld", falschesFeld},
      {"fremd", std::string(20940 + 16 * n, 'x')},
  };
  for (const Kaputt& f : kaputt) {
    SCOPED_TRACE(f.name);
    const std::string pfad = ordner.datei("kaputt.stt", f.inhalt);
    std::fill(maske.begin(), maske.end(), 5);
    EXPECT_EQ(DLL_TBAnaLaden(epd.c_str(), pfad.c_str(), stellung.data(), maske.data(), &k), -2);
    EXPECT_EQ(maske[0], 5);
    uint64_t m = 0;
    DLL_TBAnaErgebnis(&m);
    EXPECT_EQ(m, n);
  }
  EXPECT_EQ(DLL_TBAnaLaden(epd.c_str(), (ordner / "fehlt.stt").string().c_str(), stellung.data(),
                           maske.data(), &k),
            -2);
  EXPECT_EQ(DLL_TBAnaLaden(nullptr, stt.c_str(), stellung.data(), maske.data(), &k), -9);
  EXPECT_EQ(DLL_TBAnaSpeichern(epd.c_str(), nullptr, 1), -9);
  EXPECT_EQ(DLL_TBAnaSpeichern(epd.c_str(), (ordner / "kein/ordner.stt").string().c_str(), 1), -1);
  EXPECT_EQ(DLL_TBAnaSpeichern((ordner / "kein/ordner.epd").string().c_str(), stt2.c_str(), 1), -2);
  EXPECT_EQ(DateiInhalt(stt2).size(), 20940u + 16) << "the statistics file was written first";
}

// The run on tables of its own folder: a copy of kqkr (and of the tables
// a test adds), registered alone as set 0.
class TBAnaFehlzugriff : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef GALDRIK_TB_DTM_DIR
    GTEST_SKIP() << "built without the generated tables";
#endif
    ASSERT_EQ(DLL_TBAnaPrep(), 0);
  }
  void TearDown() override {
    TBAnaBeenden();
    DLL_TBAnaPost();
    // The next test registers the generated set again.
    TbCacheSet(nullptr, 0);
    TbInitialise(nullptr, -1);
  }
  void Anmelden(std::initializer_list<const char*> dateien) {
#ifdef GALDRIK_TB_DTM_DIR
    for (const char* d : dateien)
      std::filesystem::copy_file(std::filesystem::path(GALDRIK_TB_DTM_DIR) / d, ordner / d);
#endif
    TbInitialise(nullptr, -1);
    TbInitialise(ordner.pfad().c_str(), 0);
    TbCacheSet(puffer.data(), puffer.size());
    TBMetrikSetzen(0);
  }
  // kqkr with the Black rook on the eighth rank only: an eighth of the
  // class, enough for every case here.
  static std::vector<int32_t> KqkrMaske(int32_t seite) {
    std::vector<int32_t> m = Maske({-R, Q, K, -K, 0, 0}, seite);
    for (int s = 0; s < 56; ++s) m[MaskeFelder + s] = -1;
    return m;
  }
  struct Lauf {
    int32_t ergebnis;
    uint64_t s[8];  // matches, the six result counters, examined
    uint64_t fehlgeschlagen;
    std::string tabelle;
    int32_t seite;  // of the table's file that failed
  };
  static Lauf Analysieren(const std::vector<int32_t>& maske, int32_t kriterium) {
    DLL_TBAnaSetPos(maske.data(), kriterium);
    EXPECT_EQ(DLL_TBAnaStart(), 0);
    while (DLL_TBAnaStatus() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Lauf l{};
    uint64_t anzahl = 0;
    double sekunden = 0, rate = 0;
    l.ergebnis = DLL_TBAnaErgebnis(&anzahl);
    DLL_TBAnaStatistik1(&l.s[0], &l.s[1], &l.s[2], &l.s[3], &l.s[4], &l.s[5], &l.s[6], &l.s[7],
                        &sekunden, &rate);
    l.tabelle = Text(DLL_TBAnaFehlzugriffe(&l.fehlgeschlagen));
    l.seite = DLL_TBAnaFehlzugriffSeite();
    return l;
  }
  TempOrdner ordner;
  std::vector<uint8_t> puffer = std::vector<uint8_t>(std::size_t{8} << 20);
};

// The White-to-move file cut to half after registration: every probe past
// its end fails and is counted; the run ends with -6, names kqkr, and keeps
// the counts of the probes that answered.
TEST_F(TBAnaFehlzugriff, GekuerzteTabelleEndetMitFehlerUndNenntSie) {
  Anmelden({"kqkr.nbw", "kqkr.nbb"});
  const std::vector<int32_t> maske = KqkrMaske(SeiteBeide);
  const Lauf ganz = Analysieren(maske, KriteriumAlleMitWert);
  ASSERT_EQ(ganz.ergebnis, 0);
  EXPECT_EQ(ganz.fehlgeschlagen, 0u);
  EXPECT_EQ(ganz.tabelle, "");

  const auto nbw = ordner / "kqkr.nbw";
  std::filesystem::resize_file(nbw, std::filesystem::file_size(nbw) / 2);
  TbCacheReset();  // the blocks read from the whole file are gone
  const Lauf halb = Analysieren(maske, KriteriumAlleMitWert);
  EXPECT_EQ(halb.ergebnis, TbErgebnisFehlzugriffe);
  EXPECT_EQ(halb.tabelle, "kqkr");
  EXPECT_EQ(halb.seite, TbSideWhite);
  EXPECT_GT(halb.fehlgeschlagen, 0u);
  EXPECT_EQ(halb.s[7], ganz.s[7]) << "every position was examined";
  // Black to move (the whole file) counts as before; White to move lost
  // exactly the positions whose probes failed.
  for (int i : {4, 5, 6}) EXPECT_EQ(halb.s[i], ganz.s[i]) << i;
  EXPECT_EQ(halb.s[1] + halb.s[2] + halb.s[3] + halb.fehlgeschlagen,
            ganz.s[1] + ganz.s[2] + ganz.s[3]);
  EXPECT_EQ(halb.s[0], halb.s[1] + halb.s[2] + halb.s[3] + halb.s[4] + halb.s[5] + halb.s[6]);

  // The next run starts with no failed probes of its own.
  Anmelden({"kqk.nbw", "kqk.nbb"});
  EXPECT_EQ(Analysieren(Maske({Q, K, -K, 0, 0, 0}, SeiteWeiss), KriteriumAlleMitWert).ergebnis, 0);
  uint64_t n = 1;
  EXPECT_EQ(DLL_TBAnaFehlzugriffe(&n), 0);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(DLL_TBAnaFehlzugriffSeite(), -1);
}

// One side's file missing, the other's cut after registration: the run's
// failed reads are kept with the side that has a file, so they are not
// taken for the missing side's.
TEST_F(TBAnaFehlzugriff, FehlendeSeiteUndLesefehlerDerAnderen) {
  Anmelden({"kqkr.nbw"});
  const auto nbw = ordner / "kqkr.nbw";
  std::filesystem::resize_file(nbw, std::filesystem::file_size(nbw) / 2);
  TbCacheReset();
  const Lauf l = Analysieren(KqkrMaske(SeiteWeiss), KriteriumAlleMitWert);
  EXPECT_EQ(l.ergebnis, TbErgebnisFehlzugriffe);
  EXPECT_EQ(l.tabelle, "kqkr");
  EXPECT_GT(l.fehlgeschlagen, 0u);
  EXPECT_EQ(l.seite, TbSideWhite);
  EXPECT_EQ(DLL_TBTabellenSeiten("kqkr", 0), 1) << "the Black-to-move side has no file";
}

// While the run goes on, the failed probes polled with the probes belong to
// one moment: never more of them than probes, on one thread and on
// several; at the end they are the run's.
TEST_F(TBAnaFehlzugriff, ZwischenstandEinesAugenblicks) {
  // White to move alone: nearly every probe fails.
  const std::vector<int32_t> maske = KqkrMaske(SeiteWeiss);
  for (int32_t threads : {1, 4}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    // Cut after its registration, as in the test above; a file cut before
    // it would be refused, not probed.
    for (const char* name : {"kqkr.nbw", "kqkr.nbb"}) std::filesystem::remove(ordner / name);
    Anmelden({"kqkr.nbw", "kqkr.nbb"});
    const auto nbw = ordner / "kqkr.nbw";
    std::filesystem::resize_file(nbw, std::filesystem::file_size(nbw) / 16);
    TbCacheReset();
    DLL_TBAnaThreads(threads);
    DLL_TBAnaSetPos(maske.data(), KriteriumAlleMitWert);
    ASSERT_EQ(DLL_TBAnaStart(), 0);
    uint64_t mitFehlern = 0, zuViele = 0;
    while (DLL_TBAnaStatus() == 1) {
      uint64_t untersucht = 0, fehlzugriffe = 0;
      DLL_TBAnaZwischenstand(&untersucht, nullptr, &fehlzugriffe);
      if (fehlzugriffe > 0) ++mitFehlern;
      if (fehlzugriffe > untersucht) ++zuViele;
    }
    EXPECT_EQ(zuViele, 0u) << "of " << mitFehlern << " polls with failed probes";
    uint64_t untersucht = 0, treffer = 0, fehlzugriffe = 0, anzahl = 0, gefunden = 0;
    DLL_TBAnaZwischenstand(&untersucht, &treffer, &fehlzugriffe);
    DLL_TBAnaFehlzugriffe(&anzahl);
    EXPECT_GT(anzahl, 0u);
    EXPECT_EQ(fehlzugriffe, anzahl);
    DLL_TBAnaZwischenergebnis(&anzahl, &gefunden);
    EXPECT_EQ(untersucht, anzahl);
    EXPECT_EQ(treffer, gefunden);
  }
  DLL_TBAnaThreads(0);
}

// The solution-move test probes every capture in the table it leads to:
// without kqk, each capture of the rook fails and is counted.
TEST_F(TBAnaFehlzugriff, FehlendeUntertabelleNachEinemSchlagzug) {
  Anmelden({"kqkr.nbw", "kqkr.nbb", "krk.nbw", "krk.nbb"});
  std::vector<int32_t> maske = KqkrMaske(SeiteWeiss);
  maske[MaskeBedingung] = BedingungEinzigerLoesungszug;
  const Lauf l = Analysieren(maske, KriteriumWeissGewinnt);
  EXPECT_EQ(l.ergebnis, TbErgebnisFehlzugriffe);
  EXPECT_EQ(l.tabelle, "kqk");
  EXPECT_GT(l.fehlgeschlagen, 0u);
}

// A class whose file is not registered is refused before any probe, and
// the refusal names the table.
TEST_F(TBAnaFehlzugriff, FehlendeKlassentabelleWirdGenannt) {
  Anmelden({"kqkr.nbb"});
  struct Fall {
    int32_t seite, kriterium, ergebnis;
  };
  const Fall faelle[] = {
      {SeiteWeiss, KriteriumAlleMitWert, SchleifeKeineTabelle},
      {SeiteBeide, KriteriumAlleMitWert, SchleifeKeineTabelle},  // the second pass
      {SeiteBeide, KriteriumZugGanzerPunkt, SchleifeSeiteFehlt},
      {SeiteSchwarz, KriteriumAlleMitWert, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.seite << " " << f.kriterium);
    const Lauf l = Analysieren(KqkrMaske(f.seite), f.kriterium);
    EXPECT_EQ(l.ergebnis, f.ergebnis);
    EXPECT_EQ(l.tabelle, f.ergebnis == 0 ? "" : "kqkr");
    EXPECT_EQ(l.seite, f.ergebnis == 0 ? -1 : TbSideWhite) << "the side without a file";
    EXPECT_EQ(l.fehlgeschlagen, 0u);
  }
}

// kqkr's White-to-move file held by another thread (as the manager holds
// it for its verdict, or a check of a copy under way): the run's probes
// wait for it. Those that wait out their deadline are failed accesses of
// their own kind, kept for the results file too; those the run's stop cuts
// short are none, and the run ends as a stopped one, on one thread and
// split over several (where the loop looks at the stop only between its
// units, and the last unit ends as if whole).
TEST_F(TBAnaFehlzugriff, WartendeSondenBisZurFristOderZumStopp) {
  Anmelden({"kqkr.nbw", "kqkr.nbb"});
  const uint32_t abgewiesen = DLL_TBError();
  const int32_t kqkr = TbKatalogNachName("kqkr");
  ASSERT_GT(kqkr, 0);
  // Three positions, Black's king on e5, f5 or g5: each probe waits.
  std::vector<int32_t> maske = KqkrMaske(SeiteWeiss);
  std::fill(maske.begin() + MaskeFelder, maske.begin() + MaskeFelder + 4 * 64, -1);
  for (const int32_t feld :
       {0 * 64 + 63, 1 * 64 + 3, 2 * 64 + 0, 3 * 64 + 36, 3 * 64 + 37, 3 * 64 + 38})
    maske[MaskeFelder + feld] = 1;
  struct Fall {
    const char* was;
    bool stoppen;  // else the deadline, shortened
    int32_t ergebnis, art;
  };
  const Fall faelle[] = {
      {"the deadline", false, TbErgebnisFehlzugriffe, int32_t(TbFehlerArt::Abgelaufen)},
      {"the stop", true, SchleifeGestoppt, -1},
  };
  for (const int32_t threads : {1, 4}) {
    DLL_TBAnaThreads(threads);
    for (const Fall& f : faelle) {
      SCOPED_TRACE(testing::Message() << f.was << ", " << threads << " threads");
      TbWartenFristSetzen(f.stoppen ? 0 : 40'000'000);
      Lauf l{};
      {
        const TbDateiHalt halt(kqkr, TbSideWhite, 0);
        DLL_TBAnaSetPos(maske.data(), KriteriumAlleMitWert);
        ASSERT_EQ(DLL_TBAnaStart(), 0);
        if (f.stoppen) {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          EXPECT_EQ(DLL_TBAnaStatus(), 1) << "the probe waits";
          DLL_TBAnaStopp();
        }
        // Never as long as the probes' deadline of seconds.
        for (int i = 0; i < 5000 && DLL_TBAnaStatus() == 1; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(DLL_TBAnaStatus(), 0);
        l.ergebnis = DLL_TBAnaErgebnis(nullptr);
        l.tabelle = Text(DLL_TBAnaFehlzugriffe(&l.fehlgeschlagen));
      }
      TbWartenFristSetzen(0);
      EXPECT_EQ(l.ergebnis, f.ergebnis);
      EXPECT_EQ(DLL_TBAnaFehlzugriffArt(), f.art);
      int32_t promille = 0;
      uint64_t vollstaendig = 9;
      const int32_t mark = DLL_TBAnaVollstaendigkeit(&promille, &vollstaendig);
      const uint64_t gespeichert = TBAnaGlobal().reserviert[ReserveFehlerArt];
      uint64_t untersucht = 99;
      DLL_TBAnaZwischenergebnis(&untersucht, nullptr);
      if (f.stoppen) {
        EXPECT_EQ(untersucht, 0u) << "a position whose probe the stop cut short was not examined";
        EXPECT_EQ(l.fehlgeschlagen, 0u);
        EXPECT_EQ(l.tabelle, "");
        EXPECT_EQ(mark, TBAnaGestoppt);
        EXPECT_EQ(vollstaendig, 0u);
        EXPECT_EQ(gespeichert, 0u);
      } else {
        EXPECT_EQ(untersucht, 3u);
        EXPECT_EQ(l.fehlgeschlagen, 3u);
        EXPECT_EQ(l.tabelle, "kqkr");
        EXPECT_EQ(DLL_TBAnaFehlzugriffSeite(), TbSideWhite);
        EXPECT_EQ(mark, TBAnaMitFehlzugriffen);
        EXPECT_EQ(vollstaendig, 3u);
        EXPECT_EQ(gespeichert, 2u) << "the kind + 1, for its results file";
      }
    }
  }
  DLL_TBAnaThreads(0);
  EXPECT_EQ(DLL_TBError(), abgewiesen) << "nothing was refused";
}

// Records of a run split over threads merge into what one thread would
// have: the counts add, the first table is that of the smallest position,
// and its side comes with it, an unknown one too.
TEST(TbFehlerBuch, ZusammenfuehrenNachLaufposition) {
  TbFehlerBuch a, b, c, d, ziel;
  a.anzahl = 3;
  a.ersteTabelle = 19;
  a.ersteSeite = 1;
  a.erstePosition = 700;
  b.anzahl = 2;
  b.ersteTabelle = 5;
  b.ersteSeite = 0;
  b.erstePosition = 40;
  d.anzahl = 1;
  d.ersteTabelle = 8;
  d.erstePosition = 10;  // its side not known
  TbFehlerZusammenfuehren(ziel, a);
  EXPECT_EQ(ziel.ersteSeite.load(), 1);
  TbFehlerZusammenfuehren(ziel, c);  // nothing failed there
  EXPECT_EQ(ziel.ersteSeite.load(), 1);
  TbFehlerZusammenfuehren(ziel, b);
  EXPECT_EQ(ziel.anzahl.load(), 5u);
  EXPECT_EQ(ziel.ersteTabelle.load(), 5);
  EXPECT_EQ(ziel.ersteSeite.load(), 0);
  EXPECT_EQ(ziel.erstePosition, 40u);
  TbFehlerZusammenfuehren(ziel, a);
  EXPECT_EQ(ziel.ersteTabelle.load(), 5) << "a later position does not replace it";
  EXPECT_EQ(ziel.ersteSeite.load(), 0) << "nor its side";
  TbFehlerZusammenfuehren(ziel, d);
  EXPECT_EQ(ziel.ersteTabelle.load(), 8);
  EXPECT_EQ(ziel.ersteSeite.load(), -1) << "the side of the table replaced is not kept";
}

TEST(TBAnaText, WertUndEnPassant) {
  const int32_t codes[6] = {0, 0, K, -K, 1, -1};
  struct Fall {
    int32_t wert;
    uint8_t ep, amZug;
    const char* text;
  };
  const Fall faelle[] = {
      {32767 - 5, 127, 1, "8/8/8/3pP3/8/8/8/K6k w - - dm 5;"},
      {-32766 + 7, 127, 0, "8/8/8/3pP3/8/8/8/K6k b - - om 7;"},
      {0, 43, 1, "8/8/8/3pP3/8/8/8/K6k w - d6 draw;"},
  };
  for (const Fall& f : faelle) {
    TBAnaEintrag r = LeererEintrag(f.wert);
    const uint8_t felder[6] = {0, 0, 0, 7, 36, 35};
    std::memcpy(r.feld, felder, 6);
    r.epFeld = f.ep;
    r.amZug = f.amZug;
    EXPECT_EQ(TBAnaStellungText(r, codes), f.text);
  }
  // Squares off the board place nothing.
  EXPECT_EQ(TBAnaStellungText(LeererEintrag(), codes), "8/8/8/8/8/8/8/8 b - - dm 0;");
}

// Progress and prognosis from loop counters set by hand.
TEST(TBAnaFortschritt, ArithmetikAufHandgesetztemZustand) {
  TBAnaZustand& z = TBAnaGlobal();
  ASSERT_FALSE(z.laeuft.load());
  auto Setzen = [&](int p, int nr, std::array<int, 3> l, std::array<int, 3> i) {
    z.durchlaeufe = static_cast<uint8_t>(p);
    z.durchlaufNummer = static_cast<uint8_t>(nr);
    for (int k = 0; k < 3; ++k) z.schleifenGrenze[k] = static_cast<uint8_t>(l[k]);
    z.schleifenStand = SchleifenStand(uint32_t(i[0]), uint32_t(i[1]), uint32_t(i[2]));
  };
  Setzen(2, 1, {64, 64, 64}, {0, 0, 0});
  EXPECT_EQ(DLL_TBAnaFortschritt(), 500) << "the second pass starts at half";
  Setzen(1, 0, {10, 4, 4}, {6, 1, 1});
  EXPECT_EQ(DLL_TBAnaFortschritt(), 500);
  Setzen(1, 0, {0, 4, 4}, {6, 1, 1});
  EXPECT_EQ(DLL_TBAnaFortschritt(), 0);

  // 5000 seconds into two passes of 64^3 combinations, an eighth done: the
  // product of the rest and the time passes 2^31.
  Setzen(2, 0, {64, 64, 64}, {17, 1, 1});
  z.startZeit = TBAnaUhrMs() - 5000 * 1000;
  EXPECT_NEAR(DLL_TBAnaZeitPrognose(), 35000, 10);
  z.startZeit = TBAnaUhrMs();
  Setzen(1, 0, {64, 64, 64}, {0, 0, 0});
  EXPECT_EQ(DLL_TBAnaZeitPrognose(), 1);
  // Half done after 3.5 s: 3.5 s to go, not the 3 whole seconds the
  // calendar clock counted; rounded up, so never "1 sec" for 1.5.
  Setzen(1, 0, {2, 1, 1}, {2, 1, 1});
  z.startZeit = TBAnaUhrMs() - 3500;
  EXPECT_EQ(DLL_TBAnaZeitPrognose(), 4);
  TBAnaZaehlerLoeschen(z);
}

}  // namespace
}  // namespace galdrik::test
