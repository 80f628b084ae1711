#!/usr/bin/env bash
# Builds the Debian package of a built tree (cpack -G DEB), shows its
# control data and its files, and checks it: its dependencies name what the
# program needs, and unpacked into a throw-away root its usr folder passes
# the checks of an installed tree (tests/install/installed_check.sh).
#
#   scripts/package.sh [BUILD_DIR]      (default build; the package lands there)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
rm -f "$build"/galdrik_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
paket=$(ls "$build"/galdrik_*.deb)
dpkg-deb --info "$paket"
dpkg-deb --contents "$paket"

abhaengig=$(dpkg-deb --field "$paket" Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6 libmd0 qt6-qpa-plugins fonts-dejavu-core; do
  if ! grep -Eq "(^|, )$p( |,|$)" <<<"$abhaengig"; then
    echo "FAIL: the package does not depend on $p" >&2
    exit 1
  fi
done

wurzel=$(mktemp -d)
trap 'rm -rf "$wurzel"' EXIT
chmod 755 "$wurzel"
dpkg-deb -x "$paket" "$wurzel"
tests/install/installed_check.sh "$wurzel/usr" "$build/tests/install/libgaldrik_startsonde.so" \
  "$build/bin/tablebases/dtm"
echo "package $(basename "$paket"): OK ($(du -h "$paket" | cut -f1))"
