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
# The starts run as nobody when root: the prefix and the checks' own folder
# lie where every user may enter, as scripts/package.sh's do.
ablage=$("$(dirname "$0")/offene_ablage.sh")
prefix=$(mktemp -d "$ablage/galdrik-install.XXXXXX")
# The install writes its list of files over the one of the user's own
# install, which is how that one is removed again (install_manifest.txt,
# and one per component installed alone): kept and put back.
listen=(install_manifest.txt install_manifest_programm.txt install_manifest_daten.txt)
mkdir "$prefix.listen"
for l in "${listen[@]}"; do if [ -f "$build/$l" ]; then cp -p "$build/$l" "$prefix.listen/"; fi; done
zurueck() {
  for l in "${listen[@]}"; do
    if [ -f "$prefix.listen/$l" ]; then mv "$prefix.listen/$l" "$build/$l"; else rm -f "$build/$l"; fi
  done
  rm -rf "$prefix" "$prefix.eigen" "$prefix.listen"
}
trap zurueck EXIT
# Every user may enter it: the starts run as another user.
chmod 755 "$prefix"
# Folders that were there before keep their mode (a user's closed
# ~/.local/share stays closed); those the install makes are open. The prefix
# is given relative to the folder the install runs in: the manual pages name
# the absolute data folder all the same.
eigen="$prefix.eigen"
mkdir -m 700 "$eigen" "$eigen/share"
(cd "$prefix" && umask 077 &&
  "$cmake" --install "$build" --prefix "../$(basename "$eigen")" --component programm >/dev/null)
modi=$(cd "$eigen" && stat -c '%a %n' . share share/man bin)
genannt=$(zcat "$eigen/share/man/man6/Galdrik.6.gz" | { grep -o '[^ "]*/share/galdrik' || true; } | sort -u)
erwartet="$(realpath "$eigen")/share/galdrik"
rm -rf "$eigen"
if [ "$modi" != "$(printf '700 .\n700 share\n755 share/man\n755 bin')" ]; then
  echo "FAIL: modes of the folders of an install into a prefix that has a closed share:" >&2
  echo "$modi" >&2
  exit 1
fi
if [ "$genannt" != "$erwartet" ]; then
  echo "FAIL: installed with a relative prefix, the manual page names ${genannt:-no data folder}," \
    "not $erwartet" >&2
  exit 1
fi
# Under the narrowest umask: the tree must still be open to every user. The
# prefix is spelled with a "//" and a trailing "/": the manual pages name
# the data folder with single ones all the same.
(umask 077 && "$cmake" --install "$build" --prefix "${prefix%/*}//${prefix##*/}/" >/dev/null)
TMPDIR=$ablage "$(dirname "$0")/installed_check.sh" "$prefix" "$sonde" "$tabellen" bin \
  "$prefix/share/galdrik"
