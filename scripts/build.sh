#!/usr/bin/env bash
# Configures (once) and builds the project into build/: everything, or the
# targets named (`scripts/build.sh galdrik_ohne_tests`: what ./run.sh starts).
set -euo pipefail
cd "$(dirname "$0")/.."
build_type="${GALDRIK_BUILD_TYPE:-RelWithDebInfo}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
fi
ziele=()
for z in "$@"; do ziele+=(--target "$z"); done
cmake --build build -j "$(nproc)" ${ziele[@]+"${ziele[@]}"}
