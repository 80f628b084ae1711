// How every tool answers for its usage: asked for it with --help or -h, on
// standard output and with exit code 0; given a line it cannot use, on
// standard error and with exit code 2.
#pragma once

#include <cstdio>
#include <string_view>

namespace galdrik::werkzeug {

inline constexpr int FalscherAufruf = 2;

inline bool HilfeGefragt(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

// For a program that has no usage routine of its own (the benchmarks): when
// asked, prints "usage: NAME ARGUMENTS" and a line of what it does, and
// answers true, so the caller ends with 0.
inline bool HilfeGegeben(int argc, char** argv, const char* argumente, const char* zweck) {
  if (!HilfeGefragt(argc, argv)) return false;
  std::printf("usage: %s%s%s\n%s\n", argv[0], *argumente ? " " : "", argumente, zweck);
  return true;
}

// Where the usage goes, and the exit code that goes with it.
inline std::FILE* Ziel(bool gefragt) { return gefragt ? stdout : stderr; }
inline int Ende(bool gefragt) { return gefragt ? 0 : FalscherAufruf; }

}  // namespace galdrik::werkzeug
