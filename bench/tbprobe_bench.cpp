// Tablebase probes per second over the generated kqkr and krkp tables:
// warm (every block cached) and cold (a single cache entry, so nearly every
// probe reads and decodes a block), uncompressed and compressed, and warm
// from several threads reading at once. The warm probe stands beside a plain byte read
// at the 64^n index in an array larger than the processor's caches, the
// reads independent of each other and each waiting for the one before.
// With --generator also the time the generator takes for the whole three-
// and four-man set.
//
//   galdrik-tbprobe-bench [--generator] [DTM_DIR]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "core/board.h"
#include "datacompenc.h"
#include "messen.h"
#include "tbzufall.h"
#include "tablebase/cache.h"
#include "tablebase/probe.h"
#include "tablebase/tbinit.h"
#include "tablebase/trie.h"
#include "tablebase/descriptor.h"
#include "tbgen/retro.h"
#include "hilfe.h"

extern "C" int32_t DLL_TBCache(int32_t groesse);

using namespace galdrik;

namespace {

double ProSekunde(const std::vector<Stellung>& st, int32_t metrik, size_t runden) {
  volatile int32_t summe = 0;
  const double s = bench::Sekunden([&] {
    for (size_t r = 0; r < runden; ++r)
      for (const Stellung& x : st) summe = summe + TBProbe(x, metrik);
  });
  return double(st.size() * runden) / s;
}

// Warm probes from several threads at once, each walking the whole sample
// from its own starting point: all probes of all threads per second of wall
// time, and per second of the threads' own processor time (which a busy
// machine does not lower), best of three.
struct Parallel {
  double wand = 0, prozessor = 0;
};

double ThreadSekunden() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Parallel ParallelProSekunde(const std::vector<Stellung>& st, int32_t metrik, int threads,
                            size_t runden) {
  Parallel beste;
  const double proben = double(st.size() * runden) * threads;
  for (int versuch = 0; versuch < 3; ++versuch) {
    std::latch start(threads + 1);
    std::vector<std::thread> t;
    std::vector<double> cpu(size_t(threads), 0);
    std::vector<int64_t> summen(size_t(threads) * 8, 0);
    for (int i = 0; i < threads; ++i)
      t.emplace_back([&, i] {
        const size_t von = st.size() / size_t(threads) * size_t(i);
        int64_t summe = 0;
        start.arrive_and_wait();
        const double anfang = ThreadSekunden();
        for (size_t r = 0; r < runden; ++r)
          for (size_t j = 0; j < st.size(); ++j)
            summe += TBProbe(st[(von + j) % st.size()], metrik);
        cpu[size_t(i)] = ThreadSekunden() - anfang;
        summen[size_t(i) * 8] = summe;
      });
    const double s = bench::Sekunden([&] {
      start.arrive_and_wait();
      for (auto& x : t) x.join();
    });
    double c = 0;
    for (double x : cpu) c += x;
    beste.wand = std::max(beste.wand, proben / s);
    beste.prozessor = std::max(beste.prozessor, proben / c);
  }
  return beste;
}

// The probe's steps up to the index, then `lesen` in place of the table
// read.
template <typename Lesen>
double NachOrtProSekunde(const std::vector<Stellung>& st, int32_t metrik, size_t runden,
                         Lesen lesen) {
  volatile int32_t summe = 0;
  const double s = bench::Sekunden([&] {
    for (size_t r = 0; r < runden; ++r)
      for (const Stellung& x : st) {
        TBProbeBericht b;
        TBProbeOrt ort;
        TbValue v;
        if (TBProbeOrtFinden(x, metrik, b, ort, v)) v = lesen(ort);
        summe = summe + v;
      }
  });
  return double(st.size() * runden) / s;
}

// The practical limit of a warm probe: one byte of the table held whole in
// memory (one cache line) instead of the block cache.
double GrenzeProSekunde(const std::vector<Stellung>& st, int32_t metrik, size_t runden,
                        const std::vector<const uint8_t*>& speicher) {
  return NachOrtProSekunde(st, metrik, runden, [&](const TBProbeOrt& ort) {
    const uint8_t* t = speicher[size_t(ort.arbeitsIndex % TbTableCount) * 2 + size_t(ort.seite)];
    return t ? TbWertAusEintrag(int8_t(t[ort.index])) : TbKeinWert;
  });
}

// The steps of a probe up to the index, without reading the table.
double NurIndexProSekunde(const std::vector<Stellung>& st, int32_t metrik, size_t runden) {
  return NachOrtProSekunde(st, metrik, runden,
                           [](const TBProbeOrt& ort) { return int32_t(ort.index & 0xFF); });
}

// The two men besides the kings, the lower square first.
inline size_t Plain64nIndex(const Stellung& x) {
  const Bitboard maenner =
      (x.weiss | x.schwarz) & ~(Bitboard{1} << x.koenigW) & ~(Bitboard{1} << x.koenigS);
  const Bitboard zweiter = maenner & (maenner - 1);
  return size_t(x.koenigW) | size_t(std::countr_zero(maenner | (maenner == 0))) << 6 |
         size_t(x.koenigS) << 12 | size_t(std::countr_zero(zweiter | (zweiter == 0))) << 18 |
         size_t(x.amZug == Weiss) << 24;
}

std::vector<int8_t> Plain64nFeld() {
  std::vector<int8_t> feld(size_t{1} << 25);
  for (size_t i = 0; i < feld.size(); ++i) feld[i] = int8_t(i * 0x9E3779B1u >> 24);
  return feld;
}

// The yardstick of a warm probe: one byte of an array of the same order of
// size as the table, read at the plain 64^n index of the men's squares and
// the side to move, and turned into a value. The reads are independent, so
// the processor overlaps many of them.
double Plain64nProSekunde(const std::vector<Stellung>& st, size_t runden) {
  const std::vector<int8_t> feld = Plain64nFeld();
  volatile int32_t summe = 0;
  const double s = bench::Sekunden([&] {
    for (size_t r = 0; r < runden; ++r)
      for (const Stellung& x : st) summe = summe + TbWertAusEintrag(feld[Plain64nIndex(x)]);
  });
  return double(st.size() * runden) / s;
}

// The same reads one after another, as a caller that needs each value
// before it goes on: every index depends on the byte read before it (by an
// AND with a zero the compiler cannot see), so no two reads overlap.
double Plain64nNacheinanderProSekunde(const std::vector<Stellung>& st, size_t runden) {
  const std::vector<int8_t> feld = Plain64nFeld();
  volatile size_t nullWert = 0;
  const size_t null = nullWert;
  volatile int32_t summe = 0;
  const double s = bench::Sekunden([&] {
    int32_t letzter = 0;
    for (size_t r = 0; r < runden; ++r)
      for (const Stellung& x : st) {
        letzter = TbWertAusEintrag(feld[Plain64nIndex(x) | (size_t(letzter) & null)]);
        summe = summe + letzter;
      }
  });
  return double(st.size() * runden) / s;
}

}  // namespace

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(
          argc, argv, "[--generator] [--warm-only] [--positions N] [DTM_DIR]",
          "Tablebase probes per second, warm, cold, uncompressed, compressed and on 1 to 8 "
          "threads; --generator adds the generator's time for the three- and four-man set."))
    return 0;
  AngriffstabellenInit();
  bool generator = false, nurWarm = false;
  size_t anzahl = size_t{1} << 20;
  std::string dtm = GALDRIK_TB_DTM_DIR;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--generator")
      generator = true;
    else if (std::string(argv[i]) == "--warm-only")
      nurWarm = true;  // for counting instructions under callgrind
    else if (std::string(argv[i]) == "--positions" && i + 1 < argc)
      anzahl = size_t(std::atol(argv[++i]));
    else
      dtm = argv[i];
  }
  // Set 0: the uncompressed files; set 1: the same two tables compressed.
  const auto emd = std::filesystem::temp_directory_path() /
                   ("galdrik-tbprobe-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(emd);
  std::vector<std::vector<uint8_t>> dateien;
  for (const char* name : {"kqkr.nbw", "kqkr.nbb", "krkp.nbw", "krkp.nbb"}) {
    std::ifstream in(std::filesystem::path(dtm) / name, std::ios::binary);
    std::vector<uint8_t> daten((std::istreambuf_iterator<char>(in)), {});
    dateien.push_back(daten);
    const auto z = datacomp::Compress(daten.data(), daten.size());
    std::ofstream(emd / (std::string(name) + ".emd"), std::ios::binary)
        .write(reinterpret_cast<const char*>(z.data()), std::streamsize(z.size()));
  }
  TbInitialise(nullptr, -1);
  if (TbInitialise(dtm.c_str(), 0) == 0 || TbInitialise(emd.c_str(), 1) == 0) {
    std::fprintf(stderr, "no tables in %s\n", dtm.c_str());
    return 1;
  }
  DLL_TBCache(64 << 20);
  // The files in memory by table id and side, for the practical limit.
  std::vector<const uint8_t*> speicher(size_t(TbTableCount) * 2, nullptr);
  {
    const int32_t ids[2] = {TbFindByName("kqkr"), TbFindByName("krkp")};
    for (int t = 0; t < 2; ++t)
      for (int seite = 0; seite < 2; ++seite)
        speicher[size_t(ids[t] < 0 ? -ids[t] : ids[t]) * 2 + size_t(seite)] =
            dateien[size_t(2 * t + seite)].data();
  }
  const std::vector<Stellung> st = bench::ZufallsTbStellungen(anzahl, true);
  std::printf("probes over %zu random kqkr/krkp positions, probes per second\n", st.size());
  {
    // Warm probe against the plain byte read, interleaved, best of three.
    DLL_TBCache(64 << 20);
    ProSekunde(st, 0, 1);
    double warm = 0, plain = 0, nacheinander = 0, index = 0;
    for (int r = 0; r < 3; ++r) {
      warm = std::max(warm, ProSekunde(st, 0, 2));
      plain = std::max(plain, Plain64nProSekunde(st, 2));
      nacheinander = std::max(nacheinander, Plain64nNacheinanderProSekunde(st, 2));
      index = std::max(index, NurIndexProSekunde(st, 0, 2));
    }
    std::printf("warm probe (uncompressed) %.1f ns   plain 64^n byte read %.1f ns   ratio %.2fx\n",
                1e9 / warm, 1e9 / plain, plain / warm);
    std::printf(
        "  plain 64^n byte read, each waiting for the one before %.1f ns   ratio %.2fx\n"
        "  probe steps up to the index, no table read %.1f ns\n",
        1e9 / nacheinander, nacheinander / warm, 1e9 / index);
  }
  {
    // Several readers at once on the warm cache.
    DLL_TBCache(64 << 20);
    ProSekunde(st, 0, 1);
    const Parallel eins = ParallelProSekunde(st, 0, 1, 1);
    std::printf(
        "warm probes, threads reading at once (uncompressed), probes per second of wall time "
        "and per second of the threads' processor time:\n");
    std::printf("  1 thread  %12.0f                                  %12.0f\n", eins.wand,
                eins.prozessor);
    for (int n : {2, 4, 8}) {
      const Parallel r = ParallelProSekunde(st, 0, n, 1);
      std::printf("  %d threads %12.0f   %.2fx one thread, %.2f per thread %12.0f   %.2fx\n", n,
                  r.wand, r.wand / eins.wand, r.wand / eins.wand / n, r.prozessor,
                  r.prozessor / eins.prozessor);
    }
  }
  if (nurWarm) {
    std::filesystem::remove_all(emd);
    return 0;
  }
  for (int32_t metrik : {0, 1}) {
    DLL_TBCache(64 << 20);
    ProSekunde(st, metrik, 1);  // warm up
    const double warm = ProSekunde(st, metrik, 3);
    const double grenze = GrenzeProSekunde(st, metrik, 3, speicher);
    DLL_TBCache(8260);
    std::vector<Stellung> wenige(st.begin(), st.begin() + (metrik ? 20000 : 200000));
    const double kalt = ProSekunde(wenige, metrik, 1);
    std::printf(
        "%-13s warm %12.0f   limit (index + one cache line) %12.0f (%.2fx)   cold (1 entry) "
        "%10.0f\n",
        metrik ? "compressed" : "uncompressed", warm, grenze, grenze / warm, kalt);
  }
  std::filesystem::remove_all(emd);
  if (generator) {
    tbgen::Generator g(int(std::thread::hardware_concurrency()));
    const double s = bench::Sekunden([&] {
      for (const std::string& name : tbgen::AlleTabellen()) g.Loesen(name);
    });
    std::printf("generator, all 35 three- and four-man tables (DTM, %u threads): %.1f s\n",
                std::thread::hardware_concurrency(), s);
  }
  return 0;
}
