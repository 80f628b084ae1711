#!/usr/bin/env bash
# Installs what is missing, builds, and runs the test suite with CTest: the
# suite CI runs. `./test.sh --long` also runs the exhaustive tests (label
# long); any other argument goes to ctest as it is.
set -euo pipefail
cd "$(dirname "$0")"
auswahl=(-LE long)
args=()
for a in "$@"; do
  if [ "$a" = "--long" ]; then
    auswahl=()
  else
    args+=("$a")
  fi
done
scripts/setup.sh
scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)" ${auswahl[@]+"${auswahl[@]}"} ${args[@]+"${args[@]}"}
