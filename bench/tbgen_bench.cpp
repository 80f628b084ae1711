// galdrik-tbgen-bench: the table generator's wall time and peak memory for
// the three- and four-man DTM set beside the plain retrograde reference
// (one thread, retro_referenz.h), as ratios; each run in a child process of
// its own so that its peak memory is its own. With --before PATH an older
// galdrik-tbgen runs too, interleaved round by round with the current one.
// With --check the reference's node values are compared with the
// generator's, table by table. Pin it with taskset on a busy machine.
//
//   galdrik-tbgen-bench [--threads N] [--rounds R] [--before PATH] [--check] [--no-single]
//                       [TABLE...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "retro_referenz.h"
#include "tbgen/retro.h"
#include "hilfe.h"

namespace {

struct Lauf {
  double sekunden = 0;
  double spitzeMB = 0;
  bool ok = false;
};

// Runs f in a child process: its wall time and peak resident memory.
Lauf ImKind(const std::function<int()>& f) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t kind = fork();
  if (kind == 0) _exit(f());
  int status = 0;
  rusage r{};
  wait4(kind, &status, 0, &r);
  Lauf l;
  l.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  l.spitzeMB = double(r.ru_maxrss) / 1024.0;
  l.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return l;
}

Lauf Generator(const std::string& programm, int threads, const std::vector<std::string>& tabellen,
               const std::filesystem::path& ordner) {
  return ImKind([&] {
    std::vector<std::string> args = {programm, "--out", ordner.string(), "--threads",
                                     std::to_string(threads)};
    args.insert(args.end(), tabellen.begin(), tabellen.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    execv(programm.c_str(), argv.data());
    return 127;
  });
}

Lauf Referenz(const std::vector<std::string>& tabellen) {
  return ImKind([&] {
    galdrik::bench::RetroReferenz r;
    for (const std::string& t : tabellen)
      if (!r.Loesen(t)) return 1;
    return 0;
  });
}

// Node by node, every valid node; the number of nodes that differ.
uint64_t Vergleichen(const std::vector<std::string>& tabellen, int threads) {
  galdrik::bench::RetroReferenz r;
  tbgen::Generator g(threads);
  uint64_t abweichend = 0;
  for (const std::string& t : tabellen) {
    r.Loesen(t);
    g.Loesen(t);
    const std::vector<int8_t>& a = *r.Werte(t);
    const std::vector<int8_t>& b = g.Finden(t)->dtm;
    uint64_t hier = a.size() == b.size() ? 0 : 1;
    for (size_t x = 0; x < a.size() && x < b.size(); ++x)
      if (a[x] != b[x]) ++hier;
    std::printf("  %-6s %s\n", t.c_str(), hier ? "DIFFERS" : "same values");
    abweichend += hier;
  }
  return abweichend;
}

}  // namespace

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(
          argc, argv,
          "[--threads N] [--rounds N] [--before PATH] [--check] [--no-single] [TABLE...]",
          "The table generator's wall time and peak memory beside a plain one-thread retrograde "
          "reference, as ratios."))
    return 0;
  int threads = 4, runden = 1;
  bool pruefen = false, einzeln = true;
  std::string vorher;
  std::vector<std::string> tabellen;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--threads" && i + 1 < argc)
      threads = std::atoi(argv[++i]);
    else if (a == "--rounds" && i + 1 < argc)
      runden = std::atoi(argv[++i]);
    else if (a == "--before" && i + 1 < argc)
      vorher = argv[++i];
    else if (a == "--check")
      pruefen = true;
    else if (a == "--no-single")
      einzeln = false;
    else
      tabellen.push_back(a);
  }
  if (tabellen.empty()) tabellen = tbgen::AlleTabellen();
  const auto ordner = std::filesystem::temp_directory_path() /
                      ("galdrik-tbgen-bench-" + std::to_string(::getpid()));
  std::printf("%zu tables; the reference on one thread, the generator on %d and on 1\n",
              tabellen.size(), threads);
  std::map<std::string, std::vector<Lauf>> laeufe;
  for (int r = 0; r < runden; ++r) {
    laeufe["reference (1 thread)"].push_back(Referenz(tabellen));
    laeufe["generator"].push_back(Generator(GALDRIK_TBGEN, threads, tabellen, ordner / "jetzt"));
    if (!vorher.empty())
      laeufe["generator before"].push_back(Generator(vorher, threads, tabellen, ordner / "vorher"));
    if (einzeln)
      laeufe["generator (1 thread)"].push_back(Generator(GALDRIK_TBGEN, 1, tabellen, ordner / "1"));
    if (einzeln && !vorher.empty())
      laeufe["generator before (1 thread)"].push_back(
          Generator(vorher, 1, tabellen, ordner / "v1"));
  }
  std::filesystem::remove_all(ordner);
  // Best of the rounds: the run least disturbed by the machine's other work.
  auto bester = [](const std::vector<Lauf>& l) {
    Lauf b = l.front();
    for (const Lauf& x : l)
      if (x.sekunden < b.sekunden) b = x;
    return b;
  };
  const Lauf ref = bester(laeufe["reference (1 thread)"]);
  for (const char* name : {"reference (1 thread)", "generator", "generator before",
                           "generator (1 thread)", "generator before (1 thread)"}) {
    if (!laeufe.count(name)) continue;
    const Lauf l = bester(laeufe[name]);
    std::printf("%-28s %8.2f s  %7.0f MB peak  %5.2fx the reference's time  %5.2fx its memory%s\n",
                name, l.sekunden, l.spitzeMB, l.sekunden / ref.sekunden, l.spitzeMB / ref.spitzeMB,
                l.ok ? "" : "  FAILED");
  }
  if (pruefen) {
    std::printf("reference against generator, node by node:\n");
    if (Vergleichen(tabellen, threads) != 0) return 1;
  }
  return 0;
}
