#!/usr/bin/env bash
# The instructions one whole-class analysis costs (kqkr, one thread, both
# sides to move, criterion 10, the generated DTM tables), counted by
# valgrind's cachegrind over the whole process: a figure the machine's load
# does not move. Prints the total and the functions of the probe path and
# the analysis loop that cost the most (cg_annotate), with the run's own
# figures, so that a change of results shows beside a change of cost.
#
#   bench/tbana_cachegrind.sh [BUILD_DIR] [LIB]
#     BUILD_DIR  the build holding galdrik-tbana-zaehlen (default: build)
#     LIB        the engine library to count (default: that build's), so
#                that an older build's library runs the same analysis
#   TOP=N (environment): how many functions to list (default 15)
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
programm="$build/bench/galdrik-tbana-zaehlen"
bibliothek=()
if [ $# -ge 2 ]; then bibliothek=(--bibliothek "$2"); fi
for werkzeug in valgrind cg_annotate; do
  if ! command -v "$werkzeug" >/dev/null; then
    echo "$werkzeug is missing (Debian package valgrind)" >&2
    exit 1
  fi
done
if [ ! -x "$programm" ]; then
  echo "$programm is missing: build the target galdrik-tbana-zaehlen" >&2
  exit 1
fi
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file="$ordner/cg.out" \
  "$programm" "${bibliothek[@]+"${bibliothek[@]}"}" >"$ordner/lauf.txt" 2>"$ordner/valgrind.txt" || {
  cat "$ordner/lauf.txt" "$ordner/valgrind.txt" >&2
  exit 1
}
cat "$ordner/lauf.txt"
summe=$(awk '/^summary:/ { print $2 }' "$ordner/cg.out")
awk -v s="$summe" 'BEGIN { printf "instructions: %.0f (%.0f M)\n", s, s / 1e6 }'
echo "top functions, M instructions (lines inlined from headers counted with their function):"
# cg_annotate's table: the count, its share, then file:function. A
# function inlined from a header comes once per file; they are added up.
cg_annotate --auto=no "$ordner/cg.out" 2>/dev/null |
  awk '/file:function/ { f = 1; next }
    f && /^ *[0-9][0-9,]* / {
      z = $1; gsub(",", "", z)
      name = $0; sub(/^ *[0-9,]+ +\( *[0-9.]+%\) +/, "", name); sub(/^[^:]*:/, "", name)
      gsub(/galdrik::|\(anonymous namespace\)::/, "", name)
      summe[name] += z
    }
    END { for (n in summe) printf "%.0f\t%s\n", summe[n], n }' |
  sort -rn | head -n "${TOP:-15}" | awk -F '\t' '{ printf "  %7.0f  %s\n", $1 / 1e6, $2 }'
