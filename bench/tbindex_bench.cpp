// Index computations per second, as the probe calls them: every legal
// placement of kqkr, both sides to move, and for five men (kbnkr, kppkp)
// every legal placement of a few king pairs.
#include <cstdio>
#include <string>
#include <vector>

#include "messen.h"
#include "support/tbwalk.h"
#include "tbindex/catalogue.h"
#include "hilfe.h"

using namespace galdrik;

namespace {

// Collects every placement the walk yields for each side to move, then times ten passes of the
// catalogue's index function over them; the sum of all indices is printed as a checksum, so every
// call's result is used.
void Measure(const char* name, const test::TbWalkOptions& options, const char* scope) {
  int id = 0;
  while (std::string(TbCatalogue[id].name) != name) ++id;
  const std::vector<test::TbMan> men = test::TbMenOf(name);
  for (int side = 0; side < 2; ++side) {
    std::vector<TbPieceList> lists;
    std::vector<int> eps;
    // One call per legal placement, with its squares and en-passant value; each call appends two
    // piece lists and one en-passant entry.
    test::TbWalk(name, side, options, [&](const int* squares, int ep) {
      TbPieceList l[2];
      test::TbListsOf(men, squares, l);
      lists.push_back(l[0]);
      lists.push_back(l[1]);
      eps.push_back(ep);
    });
    const TbIndexFn fn = TbCatalogueIndexFn(id, side);
    // One en-passant entry per placement, while `lists` holds two per placement, so placement i's
    // lists sit at 2i and 2i+1.
    const size_t positions = eps.size();
    const int rounds = 10;
    uint64_t sum = 0;
    const double seconds = bench::Sekunden([&] {
      for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < positions; ++i) {
          sum += fn(&lists[2 * i], &lists[2 * i + 1], eps[i], 0);
        }
      }
    });
    std::printf("%s %s to move (%s): %zu positions x %d, %.1f million indices/s (checksum %llu)\n",
                name, side == 0 ? "White" : "Black", scope, positions, rounds,
                static_cast<double>(positions) * rounds / seconds / 1e6,
                static_cast<unsigned long long>(sum));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (galdrik::werkzeug::HilfeGegeben(
          argc, argv, "",
          "Tablebase index computations per second over every legal kqkr placement."))
    return 0;
  TbBuildIndexTables();
  // Default walk options leave every king pair in, so this covers the whole class.
  Measure("kqkr", {}, "all");
  test::TbWalkOptions few;
  // Squares count from a1 = 0, so 19 = file d (3) + 8 × 2 is d3, and 56 and above is rank 8.
  few.kings = [](int own, int other) { return own == 19 && other >= 56; };
  Measure("kbnkr", few, "own king d3, other king on rank 8");
  Measure("kppkp", few, "own king d3, other king on rank 8");
  return 0;
}
