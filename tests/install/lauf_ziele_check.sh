#!/usr/bin/env bash
# What ./run.sh builds (the target galdrik_ohne_tests): the program, its
# library, every tool, the book and the tables, and nothing of the tests
# or the benchmarks. Read from the build's Ninja files, nothing is built.
#
#   lauf_ziele_check.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
if [ ! -f "$build/build.ninja" ]; then
  echo "SKIP: not a Ninja build"
  exit 0
fi
befehle=$(ninja -C "$build" -t commands galdrik_ohne_tests) || {
  echo "FAIL: no target galdrik_ohne_tests" >&2
  exit 1
}
fehler=0
for noetig in bin/Galdrik bin/libGaldrik.so bin/Standard.bk2 tools/galdrik-tbgen tools/galdrik-perft \
  tools/galdrik-search tools/galdrik-bookc tools/galdrik-keygen tools/galdrik-datacomp \
  tools/galdrik-md5liste; do
  grep -qE -- "(-o|-touch|--out|bk1) ($build/)?$noetig( |$)" <<<"$befehle" || {
    echo "FAIL: galdrik_ohne_tests does not build $noetig" >&2
    fehler=1
  }
done
# A build given the tables made before (GALDRIK_TB_FERTIG) makes none.
if ! grep -q '^GALDRIK_TB_FERTIG:PATH=.' "$build/CMakeCache.txt"; then
  grep -qF "bin/tablebases/dtm/.vollstaendig" <<<"$befehle" ||
    { echo "FAIL: galdrik_ohne_tests does not make the tables" >&2; fehler=1; }
fi
quelle=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
fremd=$(grep -E -e " (tests|bench)/" -e "$quelle/(tests|bench)/" <<<"$befehle" | cut -c1-200 |
  head -3 || true)
if [ -n "$fremd" ]; then
  echo "FAIL: galdrik_ohne_tests builds tests or benchmarks:" >&2
  echo "$fremd" >&2
  fehler=1
fi
[ "$fehler" -eq 0 ] && echo "galdrik_ohne_tests builds the program and its data alone: OK"
exit "$fehler"
