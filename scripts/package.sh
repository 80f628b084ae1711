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
#    The second build differs from the first in what a builder's machine
#    may: its folder lies two levels deeper, and it runs under umask 077,
#    another time zone and another locale.
# 2. Folders 0755, files 0644 or 0755, archive members 0644.
# 3. lintian on the packages: any error or warning fails.
# 4. Their dependencies name what the program needs.
# 5. Unpacked into a throw-away root (dpkg-deb -x), the tree passes the
#    checks of an installed tree (tests/install/installed_check.sh): every
#    file in its place, the program started as a new user, and a real job
#    of every tool.
# Each check that fails says FAIL; the packages go into BUILD_DIR (0644)
# only when every one passed, and those of an earlier run leave it when the
# script starts.
set -Eeuo pipefail
# A command that fails outside the checks below says so too.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" ended with $?" >&2' ERR
# Every path the builds are made from is canonical (realpath -m: no "//",
# no trailing "/", no "..", no link), as CMake and the compiler name the
# folders: a prefix map spelled otherwise would match none of them.
cd "$(dirname "$0")/.."
quelle=$(realpath -m .)
cd "$quelle"
build=$(realpath -m "${1:-build}")
# The packages of an earlier run go first: after a run that fails, BUILD_DIR
# holds none that the README's `apt install` line could take for this one's.
rm -f "$build"/galdrik_*.deb "$build"/galdrik-data_*.deb
tabellen=$(realpath "$build/bin/tablebases/dtm")
sonde="$build/tests/install/libgaldrik_startsonde.so"
[ -f "$sonde" ] || { echo "FAIL: $sonde is missing: build $build first" >&2; exit 1; }
ablage=$(realpath -m "${TMPDIR:-/tmp}")

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Outside the source tree, so that mapping the source folder away does not
# leave the build folder's name behind in the files; named after the source
# tree, so that a compiler cache finds its earlier runs.
stamm="$ablage/galdrik-paket-$(printf %s "$quelle" | cksum | cut -d' ' -f1)"
# The checks of the unpacked tree (5.) start the program and the tools as
# nobody when run as root, as installed_check.sh does: the tree and the
# probe lie in a folder of their own, opened to every user, inside TMPDIR if
# nobody may enter it (a per-user TMPDIR is 0700), else inside /tmp. When
# neither is open, the script says so now, not after the builds.
als=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  als=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
pruefablage=
for kandidat in "$ablage" /tmp; do
  if [ -d "$kandidat" ] && [ -w "$kandidat" ] &&
    { [ "${#als[@]}" -eq 0 ] || "${als[@]}" test -x "$kandidat"; }; then
    pruefablage=$kandidat
    break
  fi
done
if [ -z "$pruefablage" ]; then
  echo "FAIL: the installed tree is checked as nobody, who may enter neither $ablage nor /tmp:" \
    "give a TMPDIR every user may enter" >&2
  exit 1
fi
wurzel=$(mktemp -d "$pruefablage/galdrik-pruefung.XXXXXX")
chmod 755 "$wurzel"
trap 'rm -rf "$wurzel" "$stamm"' EXIT
starter=()
if command -v ccache >/dev/null; then
  starter=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # The cache compiles as the builds would without it: no sources' paths
  # rewritten relative to the build folder (base_dir), which the prefix
  # maps would not catch, and the build folder part of what it looks up,
  # so that one build's objects never stand in for the other's.
  export CCACHE_BASEDIR='' CCACHE_HASHDIR=1
fi

pakete=(galdrik_0.1_amd64.deb galdrik-data_0.1_all.deb)
# bauen ORDNER UMASK [NAME=VALUE...]: a build from scratch in ORDNER, under
# that umask and with those variables set, and its packages.
bauen() {
  local ordner maske=$2 vorher
  ordner=$(realpath -m "$1")
  shift 2
  vorher=$(umask)
  umask "$maske"
  rm -rf "$ordner"
  mkdir -p "$ordner"
  # dpkg-buildflags maps the folder it runs in (the sources) to ".".
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -DNDEBUG \
-ffile-prefix-map=$ordner=." \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    env "$@" cmake -S "$quelle" -B "$ordner" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DGALDRIK_TESTS=OFF \
    -DGALDRIK_TB_FERTIG="$tabellen" ${starter[@]+"${starter[@]}"} >"$ordner/konfiguration.log" ||
    { cat "$ordner/konfiguration.log"; echo "FAIL: configuring $ordner" >&2; exit 1; }
  env "$@" cmake --build "$ordner" -j "${GALDRIK_JOBS:-$(nproc)}" >"$ordner/bau.log" ||
    { cat "$ordner/bau.log"; echo "FAIL: building in $ordner" >&2; exit 1; }
  # CPack writes the package's archive members (debian-binary, control.tar,
  # data.tar) as files of its own and gives each the mode it has on disk,
  # which is the umask's; the files and folders inside take their modes
  # from the install rules.
  umask 022
  (cd "$ordner" && env "$@" cpack >"$ordner/cpack.log" 2>&1) ||
    { cat "$ordner/cpack.log"; echo "FAIL: cpack in $ordner" >&2; exit 1; }
  umask "$vorher"
}
anderes_gebietsschema=C.UTF-8
if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then anderes_gebietsschema=de_DE.UTF-8; fi
start=$(date +%s)
bauen "$stamm/1" "$(umask)"
bauen "$stamm/2/tiefer/gelegen" 077 TZ=Pacific/Auckland LC_ALL="$anderes_gebietsschema"
echo "two package builds: $(($(date +%s) - start)) s"

fehler=0
zweiter="$stamm/2/tiefer/gelegen"
for p in "${pakete[@]}"; do
  if ! cmp -s "$stamm/1/$p" "$zweiter/$p"; then
    echo "FAIL: two builds of the same sources gave different $p" >&2
    mkdir -p "$wurzel/1" "$wurzel/2"
    dpkg-deb -R "$stamm/1/$p" "$wurzel/1/$p"
    dpkg-deb -R "$zweiter/$p" "$wurzel/2/$p"
    diff -rq "$wurzel/1/$p" "$wurzel/2/$p" >&2 || true
    diff <(dpkg-deb -c "$stamm/1/$p") <(dpkg-deb -c "$zweiter/$p") >&2 || true
    diff <(ar tv "$stamm/1/$p") <(ar tv "$zweiter/$p") >&2 || true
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
[ "$fehler" -eq 0 ] && echo "two builds gave the same packages: ${pakete[*]}"
# The first build's packages are checked; the build folders go.
mkdir "$wurzel/pakete"
for p in "${pakete[@]}"; do cp "$stamm/1/$p" "$wurzel/pakete/$p"; done
rm -rf "$stamm"
programm="$wurzel/pakete/${pakete[0]}"
daten="$wurzel/pakete/${pakete[1]}"
dpkg-deb --info "$programm"
dpkg-deb --contents "$programm"
dpkg-deb --info "$daten"

# Whatever the umask of the build: folders 0755, files 0644 or 0755 (links
# as they are), and the archive's members 0644.
for p in "$programm" "$daten"; do
  modi=$({ dpkg-deb --ctrl-tarfile "$p" | tar -tv; dpkg-deb --fsys-tarfile "$p" | tar -tv; } |
    awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|l.*)$/ && n++ < 5')
  if [ -n "$modi" ]; then
    echo "FAIL: modes in $(basename "$p"):" >&2
    echo "$modi" >&2
    fehler=1
  fi
  glieder=$(ar tv "$p" | awk '$1 != "rw-r--r--"')
  if [ -n "$glieder" ]; then
    echo "FAIL: archive members of $(basename "$p") not 0644:" >&2
    echo "$glieder" >&2
    fehler=1
  fi
done

# What a distribution's archive checks; overrides would sit in the packages
# (usr/share/lintian/overrides), each with its reason beside it.
if ! lintian --fail-on error,warning --display-info "$programm" "$daten"; then
  echo "FAIL: lintian found errors or warnings (above)" >&2
  fehler=1
fi

abhaengig=$(dpkg-deb --field "$programm" Depends)
for p in "galdrik-data (= 0.1)" libqt6widgets6 libqt6gui6 libqt6core6 libmd0 qt6-qpa-plugins \
  fonts-dejavu-core; do
  if ! grep -Fq -- "$p" <<<"$abhaengig"; then
    echo "FAIL: the package does not depend on $p" >&2
    fehler=1
  fi
done
if [ "$(dpkg-deb --field "$daten" Architecture)" != all ]; then
  echo "FAIL: galdrik-data is not Architecture: all" >&2
  fehler=1
fi

# Unpacked as dpkg installs it: with the modes of the archive.
baum="$wurzel/baum"
mkdir -m 755 "$baum"
(umask 022 && dpkg-deb -x "$programm" "$baum" && dpkg-deb -x "$daten" "$baum")
# Its own work folder, the copy of the probe among them, beside the tree.
if ! TMPDIR="$wurzel" tests/install/installed_check.sh "$baum/usr" "$sonde" "$tabellen" games \
  /usr/share/galdrik; then
  echo "FAIL: the unpacked packages failed the checks of an installed tree (above)" >&2
  fehler=1
fi

if [ "$fehler" -ne 0 ]; then
  echo "FAIL: packages not copied into $build" >&2
  exit 1
fi
# Readable by every user whatever the umask: apt reads them as _apt. Copied
# under temporary names first, so a cut copy never stands as a package.
for p in "$programm" "$daten"; do
  install -m 644 "$p" "$build/.$(basename "$p").tmp"
done
for p in "$programm" "$daten"; do
  mv -f "$build/.$(basename "$p").tmp" "$build/$(basename "$p")"
done
echo "packages ${pakete[*]}: OK ($(du -ch "$programm" "$daten" | tail -1 | cut -f1))"
