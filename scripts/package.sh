#!/usr/bin/env bash
# Builds the Debian packages as a distribution builds them, and checks them:
# galdrik (the program, its library and its tools, for this architecture)
# and galdrik-data (key file, book and tables, Architecture: all).
#
#   scripts/package.sh [BUILD_DIR]      (GALDRIK_JOBS=N: N compile jobs, default every core)
#
# BUILD_DIR (default build) is the tested build: the packages take its DTM
# tables (the generator is deterministic, and that build's tests checked
# them) and are left there; its start probe starts the installed program.
#
# 1. Two builds of the same sources, each from scratch in a folder of its
#    own, compiled in full with the distribution's hardening flags
#    (dpkg-buildflags) and SOURCE_DATE_EPOCH from the last commit; their
#    packages must be equal byte for byte. Paths of the build folders are
#    mapped away (-ffile-prefix-map), so they leave no trace in the files.
# 2. lintian on the packages: any error or warning fails.
# 3. Their dependencies name what the program needs.
# 4. Unpacked into a throw-away root (dpkg-deb -x), the tree passes the
#    checks of an installed tree (tests/install/installed_check.sh): every
#    file in its place, the program started as a new user, and a real job
#    of every tool.
set -euo pipefail
cd "$(dirname "$0")/.."
quelle=$PWD
build=$(realpath "${1:-build}")
tabellen=$(realpath "$build/bin/tablebases/dtm")
sonde="$build/tests/install/libgaldrik_startsonde.so"
[ -f "$sonde" ] || { echo "FAIL: $sonde is missing: build $build first" >&2; exit 1; }

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Outside the source tree, so that mapping the source folder away does not
# leave the build folder's name behind in the files; named after the source
# tree, so that a compiler cache finds its earlier runs.
stamm="${TMPDIR:-/tmp}/galdrik-paket-$(printf %s "$quelle" | cksum | cut -d' ' -f1)"
wurzel=$(mktemp -d)
trap 'rm -rf "$wurzel" "$stamm"' EXIT
starter=()
if command -v ccache >/dev/null; then starter=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

pakete=(galdrik_0.1_amd64.deb galdrik-data_0.1_all.deb)
bauen() {
  local ordner=$1
  rm -rf "$ordner"
  # dpkg-buildflags maps the folder it runs in (the sources) to ".".
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -DNDEBUG \
-ffile-prefix-map=$ordner=." \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S "$quelle" -B "$ordner" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DGALDRIK_TESTS=OFF -DGALDRIK_TB_FERTIG="$tabellen" \
    ${starter[@]+"${starter[@]}"} >/dev/null
  cmake --build "$ordner" -j "${GALDRIK_JOBS:-$(nproc)}" >"$ordner/bau.log" || { cat "$ordner/bau.log"; return 1; }
  (cd "$ordner" && cpack >/dev/null)
}
start=$(date +%s)
bauen "$stamm/1"
bauen "$stamm/2"
echo "two package builds: $(($(date +%s) - start)) s"

fehler=0
for p in "${pakete[@]}"; do
  if ! cmp -s "$stamm/1/$p" "$stamm/2/$p"; then
    echo "FAIL: two builds of the same sources gave different $p" >&2
    mkdir -p "$wurzel/1" "$wurzel/2"
    dpkg-deb -R "$stamm/1/$p" "$wurzel/1/$p"
    dpkg-deb -R "$stamm/2/$p" "$wurzel/2/$p"
    diff -rq "$wurzel/1/$p" "$wurzel/2/$p" >&2 || true
    diff <(dpkg-deb -c "$stamm/1/$p") <(dpkg-deb -c "$stamm/2/$p") >&2 || true
    fehler=1
  fi
done
# Every file, folder and archive member carries that time, not the build's.
zeit=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%F %T')
for p in "${pakete[@]}"; do
  andere=$(dpkg-deb --fsys-tarfile "$stamm/1/$p" | TZ=UTC tar -tv --full-time |
    awk -v z="$zeit" '$4 " " $5 != z && n++ < 3')
  if [ -n "$andere" ]; then
    echo "FAIL: files in $p do not carry the time of SOURCE_DATE_EPOCH ($zeit):" >&2
    echo "$andere" >&2
    fehler=1
  fi
done
[ "$fehler" -eq 0 ] || exit 1
echo "two builds gave the same packages: ${pakete[*]}"
rm -f "$build"/galdrik_*.deb "$build"/galdrik-data_*.deb
for p in "${pakete[@]}"; do cp "$stamm/1/$p" "$build/$p"; done
rm -rf "$stamm"
programm="$build/${pakete[0]}"
daten="$build/${pakete[1]}"
dpkg-deb --info "$programm"
dpkg-deb --contents "$programm"
dpkg-deb --info "$daten"

# What a distribution's archive checks; overrides would sit in the packages
# (usr/share/lintian/overrides), each with its reason beside it.
lintian --fail-on error,warning --display-info "$programm" "$daten"

abhaengig=$(dpkg-deb --field "$programm" Depends)
for p in "galdrik-data (= 0.1)" libqt6widgets6 libqt6gui6 libqt6core6 libmd0 qt6-qpa-plugins \
  fonts-dejavu-core; do
  if ! grep -Fq -- "$p" <<<"$abhaengig"; then
    echo "FAIL: the package does not depend on $p" >&2
    exit 1
  fi
done
[ "$(dpkg-deb --field "$daten" Architecture)" = all ] || { echo "FAIL: galdrik-data is not Architecture: all" >&2; exit 1; }

chmod 755 "$wurzel"
dpkg-deb -x "$programm" "$wurzel"
dpkg-deb -x "$daten" "$wurzel"
tests/install/installed_check.sh "$wurzel/usr" "$sonde" "$tabellen" games
echo "packages ${pakete[*]}: OK ($(du -ch "$programm" "$daten" | tail -1 | cut -f1))"
