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
# A relative BUILD_DIR is the caller's, taken before the script moves to
# the sources.
build=$(realpath -m "${1:-$(dirname "$0")/../build}")
cd "$(dirname "$0")/.."
quelle=$(realpath -m .)
cd "$quelle"
# The packages of an earlier run go first: after a run that fails, BUILD_DIR
# holds none that the README's `apt install` line could take for this one's.
rm -f "$build"/galdrik_*.deb "$build"/galdrik-data_*.deb
sonde="$build/tests/install/libgaldrik_startsonde.so"
for noetig in "$sonde" "$build/bin/tablebases/dtm/kqk.nbw"; do
  [ -e "$noetig" ] || { echo "FAIL: $noetig is missing: build $build first" >&2; exit 1; }
done
tabellen=$(realpath "$build/bin/tablebases/dtm")
ablage=$(realpath -m "${TMPDIR:-/tmp}")
# The compiler's flags are one string that CMake splits at blanks, so a
# build folder's path may hold none.
for pfad in "$quelle" "$ablage"; do
  if [[ "$pfad" =~ [[:space:]] ]]; then
    echo "FAIL: \"$pfad\" holds a blank: the builds' compiler flags name their folders and" \
      "cannot carry one: use a TMPDIR (and sources) whose path has none" >&2
    exit 1
  fi
done

# Git is asked of the sources, whatever repository its variables name (a
# hook of another repository runs with GIT_DIR set to that one's): every
# variable git keeps per repository, and those that steer its search for
# one, are left out, as packaging/paketversion.cmake leaves them out.
git_quelle() {
  local ohne=() n
  for n in GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE GIT_COMMON_DIR GIT_OBJECT_DIRECTORY \
    GIT_ALTERNATE_OBJECT_DIRECTORIES GIT_NAMESPACE GIT_CEILING_DIRECTORIES \
    GIT_DISCOVERY_ACROSS_FILESYSTEM $(git rev-parse --local-env-vars 2>/dev/null); do
    ohne+=(-u "$n")
  done
  env "${ohne[@]}" git -C "$quelle" "$@"
}
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git_quelle log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The checks of the unpacked tree (5.) start the program and the tools as
# nobody when run as root, as installed_check.sh does: the tree and the
# probe lie in a folder of their own, opened to every user, inside TMPDIR if
# nobody may enter it (a per-user TMPDIR is 0700), else inside /tmp. When
# neither is open, the script says so now, not after the builds.
pruefablage=$(tests/install/offene_ablage.sh) || exit 1
wurzel=$(mktemp -d "$pruefablage/galdrik-pruefung.XXXXXX")
chmod 755 "$wurzel"
trap 'rm -rf "$wurzel"' EXIT
# Outside the source tree, so that mapping the source folder away does not
# leave the build folder's name behind in the files; a folder no other user
# can have made first, or enter.
stamm=$(mktemp -d "$ablage/galdrik-paket.XXXXXX")
trap 'rm -rf "$wurzel" "$stamm"' EXIT

# Each commit's packages have a version of their own, later for a later
# commit, so that apt replaces an earlier build (packaging/paketversion.cmake).
version=$(cmake -DGALDRIK_QUELLE="$quelle" -P packaging/paketversion.cmake)
pakete=("galdrik_${version}_amd64.deb" "galdrik-data_${version}_all.deb")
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
    -DGALDRIK_TB_FERTIG="$tabellen" >"$ordner/konfiguration.log" ||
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
  local p
  for p in "${pakete[@]}"; do groesse_setzen "$ordner/$p"; done
  umask "$vorher"
}
# groesse_setzen PAKET: CPack sums the sizes its stage's folders have on
# disk into Installed-Size, which differ from one file system to another
# (tmpfs, ext4), and so would the packages. The package is made again with
# the size by dpkg-gencontrol's rule instead: each regular file or link
# rounded up to KiB (a hard link counted once), 1 for any other entry, the
# top folder and the control files but control and md5sums included.
groesse_setzen() {
  local paket=$1 baum kib
  baum="$paket.baum"
  rm -rf "$baum"
  dpkg-deb -R "$paket" "$baum"
  kib=$(find "$baum" \( -path "$baum/DEBIAN/control" -o -path "$baum/DEBIAN/md5sums" \) -prune \
    -o -printf '%y %s %n %D:%i\n' | awk '
      $1 == "f" || $1 == "l" { if ($3 > 1 && gesehen[$4]++) next; n += int(($2 + 1023) / 1024); next }
      { n++ }
      END { print n }')
  sed -i "s/^Installed-Size: .*/Installed-Size: $kib/" "$baum/DEBIAN/control"
  dpkg-deb --root-owner-group -Zgzip -z9 --build "$baum" "$paket" >/dev/null
  rm -rf "$baum"
}
# The second build's locale: one that `locale -a` lists and that is none of
# the first build's (C and POSIX are one; "UTF-8" and "utf8" too):
# de_DE.UTF-8 where there is one, else one of a language, else C or POSIX.
# The first build's are those it really runs in: the programs take the
# locales the variables name only when every one of them is installed, and
# otherwise run in C, whatever `locale` prints.
anderes_gebietsschema=$({
  locale 2>/dev/null | sed -n 's/^LC_[A-Z]*="\{0,1\}\([^"]*\)"\{0,1\}$/jetzt \1/p'
  locale -a 2>/dev/null | sed 's/^/da /'
} | awk '
  function gleich(n) { n = tolower(n); gsub(/-/, "", n); return n == "posix" ? "c" : n }
  $1 == "jetzt" { if (NF > 1) genannt[gleich($2)] = 1; next }
  NF < 2 { next }
  { da[++n] = $2; vorhanden[gleich($2)] = 1 }
  END {
    for (g in genannt) if (g != "c" && !(g in vorhanden)) fehlt = 1
    if (fehlt) { delete genannt; genannt["c"] = 1 }
    for (i = 1; i <= n; i++) {
      g = gleich(da[i])
      if (g in genannt) continue
      if (g == "de_de.utf8") deutsch = da[i]
      if (g !~ /^c(\.|$)/ && sprache == "") sprache = da[i]
      if (anders == "") anders = da[i]
    }
    print deutsch != "" ? deutsch : sprache != "" ? sprache : anders
  }')
zweiter_bau=(TZ=Pacific/Auckland)
if [ -n "$anderes_gebietsschema" ]; then
  zweiter_bau+=(LC_ALL="$anderes_gebietsschema")
  echo "the second build: umask 077, TZ=Pacific/Auckland, LC_ALL=$anderes_gebietsschema"
else
  echo "the second build: umask 077, TZ=Pacific/Auckland; in the first one's locale, as" \
    "\`locale -a\` lists no other" >&2
fi
start=$(date +%s)
bauen "$stamm/1" "$(umask)"
bauen "$stamm/2/tiefer/gelegen" 077 "${zweiter_bau[@]}"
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
# Installed-Size by dpkg-gencontrol's rule, from the archive's listing: a
# regular file or a link rounded up to KiB, a hard link nothing, any other
# entry 1; the control archive's entries but control and md5sums too.
for p in "${pakete[@]}"; do
  soll=$({ dpkg-deb --fsys-tarfile "$stamm/1/$p" | tar -tv
    dpkg-deb --ctrl-tarfile "$stamm/1/$p" | tar -tv | grep -Ev ' \./(control|md5sums)$'; } | awk '
      { typ = substr($1, 1, 1) }
      typ == "-" { n += int(($3 + 1023) / 1024); next }
      typ == "l" { ziel = $0; sub(/^.* -> /, "", ziel); n += int((length(ziel) + 1023) / 1024); next }
      typ == "h" { next }
      { n++ }
      END { print n }')
  ist=$(dpkg-deb --field "$stamm/1/$p" Installed-Size)
  if [ "$ist" != "$soll" ]; then
    echo "FAIL: $p: Installed-Size $ist, not the $soll KiB of its files" >&2
    fehler=1
  fi
done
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
# Its scratch files (which it leaves behind) go with the script's folder.
if ! TMPDIR=$wurzel lintian --fail-on error,warning --display-info "$programm" "$daten"; then
  echo "FAIL: lintian found errors or warnings (above)" >&2
  fehler=1
fi

for p in "$programm" "$daten"; do
  if [ "$(dpkg-deb --field "$p" Version)" != "$version" ]; then
    echo "FAIL: $(basename "$p") is not version $version" >&2
    fehler=1
  fi
done
# The changelog says where the version comes from and what the packages
# hold, and keeps the entries of the releases before.
changelog="$wurzel/changelog"
dpkg-deb --fsys-tarfile "$programm" | tar -xOf - ./usr/share/doc/galdrik/changelog.gz |
  gzip -dc >"$changelog"
eintrag=$(dpkg-parsechangelog -l "$changelog" -S Changes)
if [[ "$(head -1 "$changelog")" != "galdrik ($version) "* ]] || ! grep -q ' UTC' <<<"$eintrag" ||
  ! grep -q 'DTM' <<<"$eintrag" || ! grep -q 'DTC and DTZ' <<<"$eintrag"; then
  echo "FAIL: the changelog's entry is not that of version $version from its commit, holding" \
    "the DTM, DTC and DTZ tables:" >&2
  cat "$changelog" >&2
  fehler=1
fi
versionen=$(dpkg-parsechangelog -l "$changelog" --format rfc822 --all | sed -n 's/^Version: //p' |
  tr '\n' ' ')
if [ "$versionen" != "$version 0.1 " ]; then
  echo "FAIL: the changelog's entries are of versions $versionen, not of $version and 0.1" >&2
  fehler=1
fi

abhaengig=$(dpkg-deb --field "$programm" Depends)
for p in "galdrik-data (= $version)" libqt6widgets6 libqt6gui6 libqt6core6 libmd0 qt6-qpa-plugins \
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
