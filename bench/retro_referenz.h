// A plain retrograde solver of the three- and four-man DTM tables, the
// yardstick of the generator's benchmark: one thread, one forward pass that
// counts each node's moves, then one sweep backwards ply by ply through the
// un-moves. Nodes are numbered like the generator's (square of man i in bits
// 6i..6i+5, side to move, en-passant flag), values in plies as the
// generator keeps them, so the two can be compared node by node.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace galdrik::bench {

class RetroReferenz {
 public:
  // Solves the table and first every table it converts into. False for a
  // name that is no table of three or four men.
  bool Loesen(const std::string& name);

  // Node values of a solved table (-128 for no position), or null.
  const std::vector<int8_t>* Werte(const std::string& name) const;

 private:
  std::map<std::string, std::vector<int8_t>> tabellen_;
};

}  // namespace galdrik::bench
