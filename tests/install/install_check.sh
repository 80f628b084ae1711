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
trap 'rm -rf "$prefix"' EXIT
# Every user may enter it: one start runs as another user.
chmod 755 "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
"$(dirname "$0")/installed_check.sh" "$prefix" "$sonde" "$tabellen"
