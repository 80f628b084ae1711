// Reading and writing FEN: field clean-up, validity rules, refusal of
// impossible boards, and round trips of published positions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/eval.h"
#include "core/fen.h"
#include "core/zobrist.h"
#include "support/testboard.h"

namespace galdrik {
namespace {

struct FENFall {
  const char* fen;
  int32_t ergebnis;
  uint16_t halbzugNummer;
};

// Each case starts from the opening position with a half-move number of 77, so both the result and
// the number must come from the reader.
TEST(FENEingabe, ErgebnisUndHalbzugnummer) {
  const FENFall faelle[] = {
      // clock and move fields may be missing; the castling field may not
      {"8/8/8/8/8/8/8/4K2k w - -", FENGueltig, 1},
      {"8/8/8/8/8/8/8/4K2k w", FENUngueltig, 1},
      {"8/8/8/8/8/8/8/4K2k w ", FENUngueltig, 1},
      {"8/8/8/8/8/8/8/4K2k", FENUngueltig, 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/4K3 b - - 0 40", FENGueltig, 80},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 40", FENGueltig, 79},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", FENGueltig, 1},
      {"4k3/8/8/8/8/8/8/4K3 b - - 0 6000", FENGueltig, 2},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 5000", FENGueltig, 9999},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 99999999999999999999", FENGueltig, 1},
      // the side that is not to move stands in check
      {"4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/4R1K1 b - - 0 1", FENGueltig, 2},
      {"8/8/8/8/8/8/8/3Kk3 w - - 0 1", FENUngueltig, 1},
      // kings: missing, or two of one colour
      {"8/8/8/8/8/8/8/4K3 w - - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/8 w - - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/K3K3 w - - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/k3K3 w - - 0 1", FENUngueltig, 1},
      // impossible material: more pawns and promoted pieces than eight
      {"4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", FENUngueltig, 1},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", FENGueltig, 1},
      {"rnbqkbnr/pppppppp/n7/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/QQ6/QQQQQQQK b - - 0 1", FENGueltig, 2},
      {"4k3/8/8/8/8/8/QQQ5/QQQQQQQK b - - 0 1", FENUngueltig, 2},
      {"4k3/8/8/8/8/N7/PPPPPPP1/NN2K3 w - - 0 1", FENGueltig, 1},
      {"4k3/8/8/8/8/N7/PPPPPPPP/NN2K3 w - - 0 1", FENUngueltig, 1},
      {"4K3/8/8/8/8/b7/ppppppp1/bb2k3 b - - 0 1", FENGueltig, 2},
      {"4K3/8/8/8/8/b7/pppppppp/bb2k3 b - - 0 1", FENUngueltig, 2},
      // pawns on the first or last rank
      {"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/p3K3 w - - 0 1", FENUngueltig, 1},
      // malformed board, side and en-passant fields
      {"8/8/8/8/8/8/8/8/4K2k w - - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/4K3P w - - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/K06 w - - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/4K3 b - e9 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/4K3 b - z3 0 1", FENUngueltig, 1},
      {"4k3/8/8/8/8/8/8/4K3 b - e", FENUngueltig, 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R w qk - 0 1", FENUngueltig, 1},
      // too short, nothing
      {"8/8", FENZuKurz, 1},
      {"", FENZuKurz, 1},
  };
  for (const auto& f : faelle) {
    Stellung st = Grundstellung();
    // The expected number is 2×(move−1)+1 with White to move and one more with Black: "w … 0 40"
    // gives 79 and "b … 0 40" gives 80. Move 0, an unreadable move number and one too large to
    // keep (6000, unlike 5000) fall back to move 1, so "b … 0 6000" gives 2.
    uint16_t n = 77;
    EXPECT_EQ(FENEingabe(f.fen, st, n), f.ergebnis) << f.fen;
    EXPECT_EQ(n, f.halbzugNummer) << f.fen;
    // Even a refused text leaves a consistent record behind (a text too
    // short to read leaves the empty position, whose key is never computed).
    if (f.ergebnis != FENZuKurz) {
      EXPECT_FALSE(StellungLegal(st)) << f.fen;
    }
  }
  Stellung st = Grundstellung();
  uint16_t n = 77;
  // A null pointer is told apart from an empty text: it gives FENFehlt rather than FENZuKurz,
  // resets the number to 1 and leaves the empty position behind.
  EXPECT_EQ(FENEingabe(static_cast<const char*>(nullptr), st, n), FENFehlt);
  EXPECT_EQ(n, 1);
  const Stellung leer = Leerstellung();
  // memcmp compares every byte, padding included, so the record must match what Leerstellung gives
  // to the last byte.
  EXPECT_EQ(std::memcmp(&st, &leer, sizeof st), 0);
}

// Every malformed or illegal FEN is refused, and the finding names the
// first fault: what a user must mend.
TEST(FENEingabe, SagtWarumSieAblehnt) {
  // reihe counts ranks as the board does, 8 for the first field of the text down to 1 for the
  // last, and is 0 where the finding concerns no single rank. angabe carries the detail: the
  // length a rank adds up to, the offending character, the count of ranks or the number of the
  // missing or bad field. For the king, check and material findings it is 1 where White is at
  // fault (also when both kings are missing) and 0 where only Black is.
  const struct {
    const char* fen;
    FENFehler fehler;
    int32_t reihe, angabe;
  } faelle[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1", FENFehlerReihenlaenge, 1, 7},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRR w KQkq - 0 1", FENFehlerReihenlaenge, 1, 9},
      {"4k3/8/8/8/8/8/8/4K3P w - - 0 1", FENFehlerReihenlaenge, 1, 9},
      {"4k3/8/8/8/8/8/8/4K2 w - - 0 1", FENFehlerReihenlaenge, 1, 7},
      {"4k3/8/9/8/8/8/8/4K3 w - - 0 1", FENFehlerReihenlaenge, 6, 9},
      {"hello world", FENFehlerZeichen, 8, 'h'},
      {"4k3/8/8/8/8/8/8/K06 w - - 0 1", FENFehlerZeichen, 1, '0'},
      {"4k3/8/8/8/8/8/8/8/4K3 w - - 0 1", FENFehlerReihenzahl, 0, 9},
      {"4k3/8/8/8/8/8/4K3 w - - 0 1", FENFehlerReihenzahl, 0, 7},
      {"4k3/8/8/8/8/8/8/4K3", FENFehlerFeldFehlt, 0, 2},
      {"4k3/8/8/8/8/8/8/4K3 w", FENFehlerFeldFehlt, 0, 3},
      {"4k3/8/8/8/8/8/8/4K3 w -", FENFehlerFeldFehlt, 0, 4},
      {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", FENFehlerSeite, 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 white - - 0 1", FENFehlerSeite, 0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w qk - 0 1", FENFehlerRochade, 0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq- - 0 1", FENFehlerRochade, 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 w  - - 0 1", FENFehlerRochade, 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 b - e9 0 1", FENFehlerEnPassant, 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 b - e 0 1", FENFehlerEnPassant, 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 w - - x 1", FENFehlerZaehler, 0, 5},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1x", FENFehlerZaehler, 0, 6},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 bm Kd2;", FENFehlerUeberzaehlig, 0, 0},
      {"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", FENFehlerBauer, 8, 0},
      {"4k3/8/8/8/8/8/8/p3K3 w - - 0 1", FENFehlerBauer, 1, 0},
      {"4k3/8/8/8/8/8/QQQ5/QQQQQQQK b - - 0 1", FENFehlerMaterial, 0, 1},
      {"8/8/8/8/8/8/8/8 w - - 0 1", FENFehlerKeinKoenig, 0, 1},
      {"4k3/8/8/8/8/8/8/8 w - - 0 1", FENFehlerKeinKoenig, 0, 1},
      {"8/8/8/8/8/8/8/4K3 w - - 0 1", FENFehlerKeinKoenig, 0, 0},
      {"4k3/8/8/8/8/8/8/K3K3 w - - 0 1", FENFehlerZweiKoenige, 0, 1},
      {"8/8/8/8/8/8/8/3Kk3 w - - 0 1", FENFehlerKoenigeNah, 0, 0},
      {"4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", FENFehlerImSchach, 0, 0},
      {"4k3/4r3/8/8/8/8/8/4K3 b - - 0 1", FENFehlerImSchach, 0, 1},
      {"8/8", FENFehlerZuKurz, 0, 0},
  };
  for (const auto& f : faelle) {
    // st, n and b are left uninitialised, so the checks below pass only if the reader fills the
    // finding on every refusal.
    Stellung st;
    uint16_t n;
    FENBefund b;
    // Every refusal code is negative; the exact code is not checked here, only the finding.
    EXPECT_LT(FENEingabe(f.fen, st, n, &b), 0) << f.fen;
    EXPECT_EQ(b.fehler, f.fehler) << f.fen;
    EXPECT_EQ(b.reihe, f.reihe) << f.fen;
    EXPECT_EQ(b.angabe, f.angabe) << f.fen;
  }
  // Blanks and a line end after the text are no part of it.
  Stellung st;
  uint16_t n;
  FENBefund b;
  // Trailing blanks and CR LF are accepted, and a valid text still fills the finding with
  // FENOhneFehler.
  EXPECT_EQ(FENEingabe("4k3/8/8/8/8/8/8/4K3 w - - 0 1 \r\n", st, n, &b), FENGueltig);
  EXPECT_EQ(b.fehler, FENOhneFehler);
  // The finding is filled for a null text as well.
  EXPECT_EQ(FENEingabe(static_cast<const char*>(nullptr), st, n, &b), FENFehlt);
  EXPECT_EQ(b.fehler, FENFehlerKeinText);
}

// A castling right survives only while its king and the matching rook of the same colour stand on
// their starting squares, so a king on f1 or rooks on b1 and g1 drop White's rights. A half-move
// clock above 100 or below 0 becomes 0, while 100 itself is kept.
TEST(FENEingabe, BereinigtRochadeEnPassantUndUhr) {
  struct Fall {
    const char* fen;
    uint8_t rochade[4];  // W long, W short, B long, B short
    const char* ep;
    uint8_t halbzuege;
  } faelle[] = {
      {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq - 0 1", {0, 0, 1, 1}, "-", 0},
      {"r3k3/8/8/8/8/8/8/4K2R w KQkq - 7 1", {0, 1, 1, 0}, "-", 7},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 100 1", {0, 1, 1, 0}, "-", 100},
      {"r3k2r/8/8/8/8/8/8/1R2K1R1 b KQkq - 150 1", {0, 0, 1, 1}, "-", 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R b - - -3 1", {0, 0, 0, 0}, "-", 0},
      // a Black rook in the corner does not back a White right
      {"4k3/8/8/8/8/8/8/r3K2r w KQ - 0 1", {0, 0, 0, 0}, "-", 0},
      // en passant kept only behind a pawn that can just have double-stepped
      {"4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", {0, 0, 0, 0}, "e3", 0},
      {"4k3/8/8/8/8/8/8/4K3 b - e3 0 1", {0, 0, 0, 0}, "-", 0},
      {"4k3/8/8/8/4P3/8/4N3/4K3 b - e3 0 1", {0, 0, 0, 0}, "-", 0},
      {"4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1", {0, 0, 0, 0}, "-", 0},
      {"4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", {0, 0, 0, 0}, "e6", 0},
      {"4k3/4r3/8/3Pp3/8/8/8/4K3 w - e6 0 1", {0, 0, 0, 0}, "-", 0},
      {"4k3/8/8/3Pp3/8/8/8/4K3 w - d6 0 1", {0, 0, 0, 0}, "-", 0},
  };
  for (const auto& f : faelle) {
    Stellung st;
    uint16_t n;
    ASSERT_EQ(FENEingabe(f.fen, st, n), FENGueltig) << f.fen;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(st.rochade[i], f.rochade[i]) << f.fen << " right " << i;
    // "-" means no square; otherwise the test's own square parser gives the index to compare.
    const uint8_t ep = f.ep[0] == '-' ? KeinEPFeld : static_cast<uint8_t>(test::Feld(f.ep));
    // The square survives only when the side to move could be the capturing side, an enemy pawn
    // stands just in front of it and the square the pawn came from is empty. The e2 knight and e7
    // rook cases fail on the last rule, and d6 fails because no pawn stands on d5.
    EXPECT_EQ(st.epFeld, ep) << f.fen;
    EXPECT_EQ(st.halbzuege, f.halbzuege) << f.fen;
  }
}

TEST(FENEingabe, BautDieStellungVollstaendig) {
  // Against the independent test builder: every board, square array, count
  // and the key must agree field for field.
  const char* faelle[][2] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
       "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"},
      {"rnbqkbnr/pppp1ppp/8/8/3pP3/8/PPP2PPP/RNBQKBNR b KQkq e3 0 3",
       "rnbqkbnr/pppp1ppp/8/8/3pP3/8/PPP2PPP/RNBQKBNR b KQkq e3"},
  };
  // The second string is the same board in the shortened form the test builder reads, without
  // clock and move fields.
  for (const auto& f : faelle) {
    Stellung st;
    uint16_t n;
    ASSERT_EQ(FENEingabe(f[0], st, n), FENGueltig) << f[0];
    // The reader ends with the evaluation, which the test builder leaves out.
    Stellung erwartet = test::Brett(f[1]);
    // The builder sets neither check flags nor evaluation, so the flags are copied from the read
    // record and the evaluation is recomputed, leaving every other byte to be compared.
    erwartet.schachW = st.schachW;
    erwartet.schachS = st.schachS;
    erwartet.bewertung = StellungBewerten(erwartet, 0);
    EXPECT_EQ(std::memcmp(&st, &erwartet, sizeof st), 0) << f[0];
    // The stored key must equal a full computation over the finished record.
    EXPECT_EQ(st.schluessel, HashCodeBerechnen(st));
  }

  Stellung st;
  uint16_t n;
  // The opening position must read back byte for byte as Grundstellung once the evaluation, which
  // Grundstellung lacks, is added.
  ASSERT_EQ(FENEingabe("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", st, n), 0);
  Stellung grund = Grundstellung();
  grund.bewertung = StellungBewerten(grund, 0);
  EXPECT_EQ(std::memcmp(&st, &grund, sizeof st), 0);
}

TEST(FENEingabe, SetztSchachmarken) {
  Stellung st;
  uint16_t n;
  // The rook on e1 checks the king on e8, and Black is to move, so only schachS is set.
  ASSERT_EQ(FENEingabe("4k3/8/8/8/8/8/8/4R1K1 b - - 0 1", st, n), FENGueltig);
  EXPECT_EQ(st.schachS, 1);
  EXPECT_EQ(st.schachW, 0);
  // With Black to move, White's king on g1 stands in check from the knight on f3, so the text is
  // refused; with White to move the same board is read and schachW is set.
  ASSERT_EQ(FENEingabe("4k3/8/8/8/8/5n2/8/6K1 b - - 0 1", st, n), FENUngueltig);
  ASSERT_EQ(FENEingabe("4k3/8/8/8/8/5n2/8/6K1 w - - 0 1", st, n), FENGueltig);
  EXPECT_EQ(st.schachW, 1);
  EXPECT_EQ(st.schachS, 0);
}

TEST(FENEingabe, TexteBeliebigerLaengeSicher) {
  Stellung st;
  uint16_t n;
  const std::string rest = " w - - 0 1";
  // Runs of 100000 equal characters must end in a refusal rather than be taken for a board; only
  // the long blank run after a complete text is accepted.
  EXPECT_EQ(FENEingabe(std::string(100000, 'p') + rest, st, n), FENUngueltig);
  EXPECT_EQ(FENEingabe(std::string(100000, '8') + rest, st, n), FENUngueltig);
  EXPECT_EQ(FENEingabe(std::string(100000, 'x') + rest, st, n), FENUngueltig);
  EXPECT_EQ(FENEingabe(std::string(100000, '/') + rest, st, n), FENUngueltig);
  // A board field alone, with no side field after it, is refused.
  EXPECT_EQ(FENEingabe(std::string(100000, 'K'), st, n), FENUngueltig);
  EXPECT_EQ(FENEingabe("4k3/8/8/8/8/8/8/4K3 w - - 0 12" + std::string(100000, ' '), st, n),
            FENGueltig);
  // Move 12 with White to move gives 2×11+1 = 23.
  EXPECT_EQ(n, 23);
  // An embedded NUL ends the text, as it does for the C-string form.
  EXPECT_EQ(FENEingabe(std::string("4k3/8/8/8/8/8/8/4K3 w\0 - - 0 1", 30), st, n), FENUngueltig);
}

TEST(FENAusgabe, RundreiseVeroeffentlichterStellungen) {
  const char* faelle[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
      "4k3/8/8/8/8/8/8/4K3 b - - 100 5000",
  };
  for (const char* fen : faelle) {
    Stellung st;
    uint16_t n;
    ASSERT_EQ(FENEingabe(fen, st, n), FENGueltig) << fen;
    // FENAusgabe rebuilds the move number from the half-move number, so each text must come back
    // unchanged, the clock of 100 and move 5000 with Black to move included.
    EXPECT_EQ(FENAusgabe(st, static_cast<int16_t>(n)), fen);
  }
}

TEST(FENAusgabe, ZugnummerUndLeereFelder) {
  const Stellung grund = Grundstellung();
  // The move number written is (n+1)/2 in whole numbers: 1 gives 1, 80 gives 40 and 0 gives 0.
  EXPECT_EQ(FENAusgabe(grund, 1), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(FENAusgabe(grund, 0), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0");
  EXPECT_EQ(FENAusgabe(grund, 80), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 40");
  EXPECT_EQ(FENAusgabe(Leerstellung(), 1), "8/8/8/8/8/8/8/8 w - - 0 1");
  // An en-passant square beyond the board (a record from outside) reads as none.
  Stellung st = grund;
  // Square indices run from 0 to 63, so 64 is the first value past the board.
  st.epFeld = 64;
  EXPECT_EQ(FENAusgabe(st, 1), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

}  // namespace
}  // namespace galdrik
