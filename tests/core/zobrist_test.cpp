// Zobrist keys: full and incremental keys, the key file, the generator.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/zobrist.h"
#include "support/datei.h"
#include "support/testboard.h"

namespace galdrik {
namespace {

using test::Brett;
using test::Feld;

namespace fs = std::filesystem;

// GALDRIK_DATA_DIR is a macro supplied at build time; the shipped key file is read from that
// folder.
const std::string GeliefertePfad = GALDRIK_DATA_DIR "/HashCode.key";

// Restores the shipped keys after a test that replaces them.
class KeySatzWiederherstellen : public ::testing::Test {
 protected:
  // HashCodeKeys is one global set shared by every test in the binary, so each test that loads or
  // generates keys has the shipped ones put back, and a failed reload fails that test.
  void TearDown() override { ASSERT_EQ(HashCodeKeysLaden(GeliefertePfad), 0); }
  std::string Pfad(const char* name) const { return (ordner_ / name).string(); }
  test::TempOrdner ordner_;
};

using test::DateiInhalt;

using KeyDatei = KeySatzWiederherstellen;

TEST_F(KeyDatei, GelieferteDateiLaedt) {
  // 6256 bytes hold 782 keys of 8 bytes each, the same 782 that the generator report counts.
  ASSERT_EQ(fs::file_size(GeliefertePfad), 6256u);
  EXPECT_EQ(HashCodeKeysLaden(GeliefertePfad), 0);
  EXPECT_NE(HashCodeKeys.weissAmZug, HashCodeKeys.schwarzAmZug);
  EXPECT_NE(HashCodeKeys.enPassant[7], 0u);
}

TEST_F(KeyDatei, FalscheGroesseWirdAbgewiesen) {
  const std::string inhalt = DateiInhalt(GeliefertePfad);
  const HashCodeKeySatz vorher = HashCodeKeys;
  // 6248 is one key short, 6255 and 6257 are one byte off and 12512 is twice the size; resize pads
  // any growth with 0x5A bytes.
  for (size_t laenge : {size_t{0}, size_t{6248}, size_t{6255}, size_t{6257}, size_t{12512}}) {
    std::string daten = inhalt;
    daten.resize(laenge, '\x5A');
    test::DateiSchreiben(Pfad("kurz.key"), daten);
    EXPECT_EQ(HashCodeKeysLaden(Pfad("kurz.key")), -1) << laenge << " bytes";
    // A refused file leaves the loaded keys unchanged to the byte.
    EXPECT_EQ(std::memcmp(&vorher, &HashCodeKeys, sizeof vorher), 0) << "keys changed";
  }
  EXPECT_EQ(HashCodeKeysLaden(Pfad("fehlt.key")), -1);
}

// A key file of the right size whose keys are not all distinct and
// non-zero is damaged: it would give different positions one key.
TEST_F(KeyDatei, NullOderDoppelteKeysWerdenAbgewiesen) {
  const std::string inhalt = DateiInhalt(GeliefertePfad);
  ASSERT_EQ(inhalt.size(), 6256u);
  const HashCodeKeySatz vorher = HashCodeKeys;
  struct Fall {
    const char* name;
    std::string daten;
  };
  std::string doppelt = inhalt;
  // Copies the 8 bytes of key 5 over key 100, at byte offset 800.
  doppelt.replace(8 * 100, 8, inhalt, 8 * 5, 8);  // piece-square key 100 = key 5
  std::string nullKey = inhalt;
  nullKey.replace(6152, 8, 8, '\0');  // Black to move
  std::string zweiNull = inhalt;
  zweiNull.replace(6192 + 8 * 7, 8, 8, '\0');  // en passant on h, and the last key
  // The two zero keys are also equal to each other, so this file breaks both rules at once.
  zweiNull.replace(0, 8, 8, '\0');
  std::string weissGleichSchwarz = inhalt;
  // Copies the White-to-move key at byte 6144 over the Black-to-move key.
  weissGleichSchwarz.replace(6152, 8, inhalt, 6144, 8);
  const Fall faelle[] = {
      {"zeros", std::string(6256, '\0')},
      {"one duplicated key", doppelt},
      {"one zero key", nullKey},
      {"two zero keys", zweiNull},
      {"White to move = Black to move", weissGleichSchwarz},
  };
  for (const Fall& f : faelle) {
    test::DateiSchreiben(Pfad("kaputt.key"), f.daten);
    EXPECT_EQ(HashCodeKeysLaden(Pfad("kaputt.key")), -1) << f.name;
    EXPECT_EQ(std::memcmp(&vorher, &HashCodeKeys, sizeof vorher), 0) << f.name << ": keys changed";
  }
  // One byte changed is still a sound key set.
  std::string geaendert = inhalt;
  // Flipping the lowest bit of one byte keeps every key non-zero and, for this file, distinct, so
  // it must load, and the set in memory must change.
  geaendert[8 * 100] = static_cast<char>(geaendert[8 * 100] ^ 0x01);
  test::DateiSchreiben(Pfad("anders.key"), geaendert);
  EXPECT_EQ(HashCodeKeysLaden(Pfad("anders.key")), 0);
  EXPECT_NE(std::memcmp(&vorher, &HashCodeKeys, sizeof vorher), 0);
}

TEST(HashCode, EPFeldOhneSchlagendenBauernZaehltNicht) {
  // e3 is given, but no Black pawn stands beside e4 to take, so the key is that of the same board
  // without it; with a pawn on d4 the square counts.
  EXPECT_EQ(Brett("4k3/8/8/8/4P3/8/8/4K3 b - e3").schluessel,
            Brett("4k3/8/8/8/4P3/8/8/4K3 b - -").schluessel);
  EXPECT_NE(Brett("4k3/8/8/8/3pP3/8/8/4K3 b - e3").schluessel,
            Brett("4k3/8/8/8/3pP3/8/8/4K3 b - -").schluessel);
}

// The null move's key is the key of the same board with the other side to
// move and no en-passant square, whether that square counted or not.
TEST(HashCode, NullzugGleichNeuBerechnet) {
  for (const char* text : {"4k3/8/8/8/3pP3/8/8/4K3 b - e3", "4k3/8/8/8/4P3/8/8/4K3 b - e3",
                           "r3k2r/8/8/2Pp4/8/8/8/R3K2R w KQkq d6", "4k3/8/8/8/8/8/8/4K3 w - -"}) {
    Stellung st = Brett(text);
    // The null-move key comes from the record as read; the side and the en-passant square are then
    // changed by hand and the key is computed from scratch, for both a capturable and a
    // non-capturable e3.
    const uint64_t null = HashCodeNullzug(st);
    st.amZug = static_cast<uint8_t>(1 - st.amZug);
    st.epFeld = KeinEPFeld;
    EXPECT_EQ(null, HashCodeBerechnen(st)) << text;
  }
}

TEST(HashCode, SeiteAmZugZaehlt) {
  EXPECT_NE(Brett("4k3/8/8/8/8/8/8/4K3 w - -").schluessel,
            Brett("4k3/8/8/8/8/8/8/4K3 b - -").schluessel);
}

// The incremental key after a move equals the key of the resulting position,
// computed from scratch, for each kind of change a move makes.
TEST(HashCode, InkrementellGleichVoll) {
  struct Fall {
    const char* name;
    const char* vorher;
    Zug zug;
    const char* nachher;
  };
  // z builds a move from square names. Pieces carry their colour in the sign, negative for Black,
  // and an ep argument of 1 marks an en-passant capture.
  auto z = [](const char* von, const char* nach, int8_t figur, int8_t geschlagen = 0,
              uint8_t art = ZugartNormal, uint8_t ep = 0) {
    return Zug{static_cast<uint8_t>(Feld(von)),
               static_cast<uint8_t>(Feld(nach)),
               figur,
               geschlagen,
               art,
               0,
               ep,
               0};
  };
  // Each after-position is written out by hand with its castling rights and en-passant square
  // already adjusted: a king step drops both White rights, and a rook capture on h8 drops K and k.
  // The non-capturable double step keeps e3 because such a square adds nothing to the key.
  const Fall faelle[] = {
      {"quiet knight", "r3k2r/8/8/8/8/8/8/R3K1NR w KQkq -", z("g1", "f3", Springer),
       "r3k2r/8/8/8/8/5N2/8/R3K2R b KQkq -"},
      {"capture", "4k3/8/8/3p4/4N3/8/8/4K3 w - -", z("e4", "d5", Springer, -Bauer),
       "4k3/8/8/3N4/8/8/8/4K3 b - -"},
      {"castle c1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", z("e1", "c1", Koenig, 0, ZugartRochade),
       "r3k2r/8/8/8/8/8/8/2KR3R b kq -"},
      {"castle g1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", z("e1", "g1", Koenig, 0, ZugartRochade),
       "r3k2r/8/8/8/8/8/8/R4RK1 b kq -"},
      {"castle c8", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", z("e8", "c8", -Koenig, 0, ZugartRochade),
       "2kr3r/8/8/8/8/8/8/R3K2R w KQ -"},
      {"castle g8", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", z("e8", "g8", -Koenig, 0, ZugartRochade),
       "r4rk1/8/8/8/8/8/8/R3K2R w KQ -"},
      {"promotion", "4k3/P7/8/8/8/8/8/4K3 w - -", z("a7", "a8", Bauer, 0, ZugartUmwDame),
       "Q3k3/8/8/8/8/8/8/4K3 b - -"},
      {"capture promotion", "1r2k3/P7/8/8/8/8/8/4K3 w - -",
       z("a7", "b8", Bauer, -Turm, ZugartUmwSpringer), "1N2k3/8/8/8/8/8/8/4K3 b - -"},
      {"black promotion", "4k3/8/8/8/8/8/p7/4K3 b - -", z("a2", "a1", -Bauer, 0, ZugartUmwTurm),
       "4k3/8/8/8/8/8/8/r3K3 w - -"},
      {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", z("e5", "d6", Bauer, -Bauer, 0, 1),
       "4k3/8/3P4/8/8/8/8/4K3 b - -"},
      {"black en passant", "4k3/8/8/8/3pP3/8/8/4K3 b - e3", z("d4", "e3", -Bauer, Bauer, 0, 1),
       "4k3/8/8/8/8/4p3/8/4K3 w - -"},
      {"double step, capturable", "4k3/8/8/8/3p4/8/4P3/4K3 w - -", z("e2", "e4", Bauer),
       "4k3/8/8/8/3pP3/8/8/4K3 b - e3"},
      {"double step, not capturable", "4k3/8/8/8/8/8/4P3/4K3 w - -", z("e2", "e4", Bauer),
       "4k3/8/8/8/4P3/8/8/4K3 b - e3"},
      {"black double step", "4k3/3p4/8/4P3/8/8/8/4K3 b - -", z("d7", "d5", -Bauer),
       "4k3/8/8/3pP3/8/8/8/4K3 w - d6"},
      {"old ep square lapses", "4k3/8/8/8/3pP3/8/8/4K3 b - e3", z("e8", "e7", -Koenig),
       "8/4k3/8/8/3pP3/8/8/4K3 w - -"},
      {"rook leaves a1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", z("a1", "a4", Turm),
       "r3k2r/8/8/8/R7/8/8/4K2R b Kkq -"},
      {"rook leaves h8", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", z("h8", "h5", -Turm),
       "r3k3/8/8/7r/8/8/8/R3K2R w KQq -"},
      {"king move ends both", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", z("e1", "e2", Koenig),
       "r3k2r/8/8/8/8/8/4K3/R6R b kq -"},
      {"capture on h8", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", z("h1", "h8", Turm, -Turm),
       "r3k2R/8/8/8/8/8/8/R3K3 b Qq -"},
      {"rook takes rook a1-a8", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", z("a1", "a8", Turm, -Turm),
       "R3k2r/8/8/8/8/8/8/4K2R b Kk -"},
  };
  for (const auto& f : faelle) {
    const Stellung vorher = Brett(f.vorher);
    const Stellung nachher = Brett(f.nachher);
    // HashCodeZug takes the position before the move and returns the key after it, to be matched
    // against the after-position keyed from scratch.
    EXPECT_EQ(HashCodeZug(vorher, f.zug), nachher.schluessel) << f.name;
  }
}

using Generator = KeySatzWiederherstellen;

TEST_F(Generator, SchreibtBerichtUndDateiUndNutztKeys) {
  // The seed fixes the key set; the report and key file go to separate paths in the temporary
  // folder.
  ASSERT_EQ(HashCodeGenerieren(4711, Pfad("HashLog.txt"), Pfad("HashCode.key")), 0);
  const std::string keyDatei = DateiInhalt(Pfad("HashCode.key"));
  ASSERT_EQ(keyDatei.size(), 6256u);
  // In use at once, and read back into the same keys.
  EXPECT_EQ(std::memcmp(keyDatei.data(), &HashCodeKeys, 6256), 0);
  const HashCodeKeySatz neu = HashCodeKeys;
  // Loading the shipped keys first means the second load must really replace them for the
  // comparison to pass.
  ASSERT_EQ(HashCodeKeysLaden(GeliefertePfad), 0);
  ASSERT_EQ(HashCodeKeysLaden(Pfad("HashCode.key")), 0);
  EXPECT_EQ(std::memcmp(&neu, &HashCodeKeys, sizeof neu), 0);
  // No file with the ".neu" suffix may be left beside the key file.
  EXPECT_FALSE(fs::exists(Pfad("HashCode.key.neu")));

  // The report: three figures, the 65-row histogram, one sum per key.
  std::ifstream log(Pfad("HashLog.txt"));
  std::string zeile;
  std::getline(log, zeile);
  // rfind at position 0 checks only that the line starts with the label, since the figure after it
  // depends on the seed.
  EXPECT_EQ(zeile.rfind("minimale Hamming-Distanz:          ", 0), 0u) << zeile;
  std::getline(log, zeile);
  EXPECT_EQ(zeile.rfind("maximale Hamming-Distanz:          ", 0), 0u) << zeile;
  std::getline(log, zeile);
  EXPECT_EQ(zeile.rfind("durchschnittliche Hamming-Distanz: ", 0), 0u) << zeile;
  std::getline(log, zeile);
  EXPECT_EQ(zeile, "Hamming-Distanz-Häufigkeitsverteilung:");
  std::getline(log, zeile);
  EXPECT_EQ(zeile, "");
  long paare = 0;
  // One row per Hamming distance from 0 to 64, each read as a distance, a tab and a count.
  for (int d = 0; d <= 64; ++d) {
    std::getline(log, zeile);
    int abstand = -1;
    long anzahl = -1;
    ASSERT_EQ(std::sscanf(zeile.c_str(), "%d\t%ld", &abstand, &anzahl), 2) << zeile;
    EXPECT_EQ(abstand, d);
    paare += anzahl;
  }
  // 782×781 = 610742, so each key is counted against each other key in both orders.
  EXPECT_EQ(paare, 782L * 781L);
  std::getline(log, zeile);
  EXPECT_EQ(zeile, "Hamming-Distanz-Summe für jede Zahl:");
  std::getline(log, zeile);
  int summen = 0;
  while (std::getline(log, zeile)) ++summen;
  // The rest of the file holds one line of sums per key.
  EXPECT_EQ(summen, 782);
}

TEST_F(Generator, GleicheSaatGleicheKeys) {
  // Two generators with the same seed must give the same key set.
  Zufall15 a(99), b(99);
  HashCodeStatistik sa, sb;
  EXPECT_EQ(HashCodeSatzErzeugen(a, sa), HashCodeSatzErzeugen(b, sb));
  // The spread rules hold: no two keys closer than the forced-take floor
  // allows in practice, and the statistics add up.
  EXPECT_GE(sa.minimum, 16);
  // The overall sum must equal the per-key sums added up.
  EXPECT_DOUBLE_EQ(sa.summe, [&] {
    double s = 0;
    for (uint32_t x : sa.summeJeKey) s += x;
    return s;
  }());
}

TEST_F(Generator, NichtSchreibbarLaesstKeysUnveraendert) {
  const HashCodeKeySatz vorher = HashCodeKeys;
  // With the report folder missing, generation fails before the key file is written, and the keys
  // in use stay as they were.
  EXPECT_EQ(HashCodeGenerieren(1, Pfad("fehlt/HashLog.txt"), Pfad("HashCode.key")), -1);
  EXPECT_EQ(std::memcmp(&vorher, &HashCodeKeys, sizeof vorher), 0);
  EXPECT_FALSE(fs::exists(Pfad("HashCode.key")));
  // An unwritable key path fails too, still without touching the keys in memory.
  EXPECT_EQ(HashCodeGenerieren(1, Pfad("HashLog.txt"), Pfad("fehlt/HashCode.key")), -1);
  EXPECT_EQ(std::memcmp(&vorher, &HashCodeKeys, sizeof vorher), 0);
}

}  // namespace
}  // namespace galdrik
