// galdrik-bench: prints throughput figures of the engine's core routines.
//
//   galdrik-bench [--keys PATH]
//
// Perft leaves per second count the last ply from the legal move list
// without playing it (bulk counting); every other ply is played with
// ZugAusfuehren and key update. One thread.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/board.h"
#include "core/book.h"
#include "core/bookcompiler.h"
#include "core/makemove.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/perft.h"
#include "core/zobrist.h"
#include "core/fen.h"
#include "messen.h"
#include "hilfe.h"

namespace {

using galdrik::bench::Sekunden;

// Builds the path from the running executable's own path as /proc/self/exe gives it, so
// /x/bench/galdrik-bench yields /x/bin/HashCode.key. If the link cannot be read, exe stays empty
// and the result is the relative path ../bin/HashCode.key.
std::string StandardKeyPfad() {
  namespace fs = std::filesystem;
  // The error_code overload keeps read_symlink from throwing; a failure only leaves exe empty.
  std::error_code fehler;
  const fs::path exe = fs::read_symlink("/proc/self/exe", fehler);
  return (exe.parent_path() / ".." / "bin" / "HashCode.key").lexically_normal().string();
}

// One perft case: when the counted leaves differ from erwartet, main prints WRONG COUNT and exits
// with 1.
struct PerftLauf {
  const char* name;
  const char* fen;
  int tiefe;
  uint64_t erwartet;
};

// A book source as large as the compiler takes: 32 groups of 16 games of
// up to 98 random legal moves, nearly 50,000 distinct records.
std::string GroessteBuchquelle() {
  using namespace galdrik;
  // A fixed seed gives the same book source, and so the same compile work, on every run.
  Zufall15 zufall(2024);
  // The header's 32 matches the 32 groups the loop writes, each announced by its own count line of
  // 16.
  std::string quelle = "Maximal\n-\n32\n";
  for (int g = 0; g < 32; ++g) {
    quelle += "Gruppe " + std::to_string(g) + "\n16\n";
    for (int p = 0; p < 16; ++p) {
      quelle += "Partie\n";
      Stellung st = Grundstellung();
      for (int ply = 0; ply < 98; ++ply) {
        const Zugliste liste = ZugGenerator(st, GenAlleZuege);
        // A game ends early when its position has no legal move left.
        if (liste.anzahl == 0) break;
        const Zug& zug = liste.zuege[zufall.naechster() % liste.anzahl];
        quelle += ZugNotation(zug, FigurenDeutsch, 0) + " ";
        // The chosen move is played so that the next list is generated for the new position.
        st = ZugAusfuehren(st, zug, 1);
      }
      quelle += "\n";
    }
  }
  return quelle;
}

// Compiling that source, and probing the full book it gives: the linear
// scan the root search pays per probe.
void BuchMessen() {
  using namespace galdrik;
  namespace fs = std::filesystem;
  const fs::path ordner = fs::temp_directory_path() / "galdrik-bench-buch";
  fs::create_directories(ordner);
  // The temporary stream is flushed and closed at the end of this statement, before
  // BuchKompilieren opens the file.
  std::ofstream(ordner / "max.bk1") << GroessteBuchquelle();
  const BuchKompilierPfade pfade{(ordner / "BookLog.txt").string(), ""};
  BuchKompilierBericht bericht;
  // Only the compile is timed; writing the source happens before.
  const double kompilieren = Sekunden([&] {
    BuchKompilieren((ordner / "max.bk1").string(), (ordner / "max.bk2").string(), pfade, &bericht);
  });
  // The compiled book is loaded here and released by BuchFrei once the probes are done.
  BuchEinlesen((ordner / "max.bk2").string());
  const Stellung st = Grundstellung();
  const Zugliste liste = ZugGenerator(st, GenAlleZuege);
  Zufall15 zufall(1);
  constexpr long n = 2000;
  // The volatile sink keeps each probe's result in use, so the loop cannot be dropped.
  volatile int32_t senke = 0;
  const double proben = Sekunden([&] {
    for (long i = 0; i < n; ++i) senke = senke + BuchZugSuchen(st, liste, 1, zufall);
  });
  std::printf("maximal book compile: %.3f s (%d records)\n", kompilieren, bericht.saetze);
  // For example, 2000 probes in 0.5 s print 4000 probes per second.
  std::printf("full-book probes per second: %.0f\n", static_cast<double>(n) / proben);
  BuchFrei();
  fs::remove_all(ordner);
}

}  // namespace

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(
          argc, argv, "[--keys PATH]",
          "Keys, lookups, move generators and perft leaves per second."))
    return 0;
  using namespace galdrik;
  std::string keys = StandardKeyPfad();
  // The bound i + 1 < argc ignores a trailing --keys that has no path; ++i skips the path once it
  // is taken.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--keys") == 0) keys = argv[++i];

  AngriffstabellenInit();
  // A failed load is only reported; the run goes on.
  if (HashCodeKeysLaden(keys) != 0)
    std::fprintf(stderr, "note: key file %s not read, keys are 0\n", keys.c_str());
  const Stellung st = Grundstellung();

  constexpr long n = 5'000'000;
  volatile uint64_t senke = 0;
  const double keySek = Sekunden([&] {
    for (long i = 0; i < n; ++i) senke = senke + HashCodeBerechnen(st);
  });
  const double angriffSek = Sekunden([&] {
    // i & 63 cycles the query square through 0 to 63.
    for (long i = 0; i < n; ++i) senke = senke + DamenAngriffe(st, static_cast<int>(i & 63));
  });
  std::printf("full keys per second:       %.0f\n", n / keySek);
  std::printf("queen lookups per second:   %.0f\n", n / angriffSek);

  // The workload of DLL_TestZL: the second generator on the initial position.
  constexpr long zl = 1'048'576;
  // One list is reused by every call in both generator loops.
  Zugliste liste;
  const double zlSek = Sekunden([&] {
    for (long i = 0; i < zl; ++i)
      senke = senke + static_cast<uint64_t>(ZuglisteErzeugen(st, 0, liste));
  });
  std::printf("ZuglisteErzeugen x %ld:  %.3f s (%.0f lists/s)\n", zl, zlSek, zl / zlSek);
  const double zgSek = Sekunden([&] {
    for (long i = 0; i < zl; ++i) {
      ZugGenerator(st, GenAlleZuege, liste);
      senke = senke + static_cast<uint64_t>(liste.anzahl);
    }
  });
  std::printf("ZugGenerator x %ld:      %.3f s (%.0f lists/s)\n", zl, zgSek, zl / zgSek);

  const PerftLauf laeufe[] = {
      {"initial position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6,
       119060324},
      {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5,
       193690690},
  };
  int ergebnis = 0;
  for (const PerftLauf& l : laeufe) {
    Stellung p;
    uint16_t halbzug = 1;
    // FENEingabe fills p and halbzug; an invalid FEN ends the program with 1 before any perft.
    if (FENEingabe(l.fen, p, halbzug) != FENGueltig) {
      std::fprintf(stderr, "bad FEN %s\n", l.fen);
      return 1;
    }
    p.remisMaterial = 0;
    uint64_t knoten = 0;
    const double sek = Sekunden([&] { knoten = Perft(p, l.tiefe, true); });
    // Leaves per second in millions: 119060324 leaves in 2 s print 59.5.
    std::printf("perft %-16s depth %d: %llu leaves in %.3f s, %.1f M leaves/s%s\n", l.name, l.tiefe,
                static_cast<unsigned long long>(knoten), sek,
                static_cast<double>(knoten) / sek / 1e6,
                knoten == l.erwartet ? "" : "  WRONG COUNT");
    // A wrong count only sets the exit code; the remaining runs and the book measurement still
    // run.
    if (knoten != l.erwartet) ergebnis = 1;
  }
  BuchMessen();
  return ergebnis;
}
