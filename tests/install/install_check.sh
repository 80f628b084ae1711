#!/usr/bin/env bash
# `cmake --install` of the build into a throw-away prefix, then the checks
# of installed_check.sh on it.
#
#   install_check.sh CMAKE BUILD_DIR SONDE TABLES
set -euo pipefail
cmake=$1
build=$2
sonde=$3
tabellen=$4
prefix=$(mktemp -d)
# The install writes its list of files over the one of the user's own
# install, which is how that one is removed again: kept and put back.
liste="$build/install_manifest.txt"
if [ -f "$liste" ]; then cp -p "$liste" "$prefix.liste"; fi
zurueck() {
  if [ -f "$prefix.liste" ]; then mv "$prefix.liste" "$liste"; else rm -f "$liste"; fi
  rm -rf "$prefix"
}
trap zurueck EXIT
# Every user may enter it: one start runs as another user.
chmod 755 "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
"$(dirname "$0")/installed_check.sh" "$prefix" "$sonde" "$tabellen"
