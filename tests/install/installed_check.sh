#!/usr/bin/env bash
# Checks an installed tree as a new user meets it: every file in its place,
# every folder open to every user (0755) and every file readable by every
# user (0644, or 0755 for the programs), the manual pages naming the tree's
# data folder, and the program, started offscreen as a user of its own with
# an empty home (nobody, when run as root), loads its library
# from the tree, reads the key file, the book and the tables from
# share/galdrik and answers a tablebase probe. With its data folder gone, or
# there but unreadable, it names the key file it could not read and ends.
# Every tool does a real job there, run by that user from outside the tree
# with an empty home, and finds the shipped key file by itself.
#
#   installed_check.sh PREFIX SONDE TABLES [BINDIR [DATA]]
#
# PREFIX is the installed tree (the prefix of `cmake --install`, or usr of
# an unpacked package); SONDE the start probe library (startsonde.cpp),
# preloaded into the program to report its message boxes and probe its
# engine; TABLES the build's DTM folder, whose every table the tree must
# hold; BINDIR the programs' folder in the tree (bin, or games for the
# package); DATA the data folder the manual pages name (PREFIX/share/galdrik,
# or /usr/share/galdrik for the package's tree). PREFIX and all below it
# are the install's own. The tree is left as it was found.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" ended with $?" >&2' ERR
prefix=$(realpath "$1")
tabellen=$3
bindir=${4:-bin}
handbuch_daten=${5:-$prefix/share/galdrik}
arbeit=$(mktemp -d)
chmod 755 "$arbeit"
# A copy every user of the starts below can read.
sonde="$arbeit/startsonde.so"
install -m 644 "$2" "$sonde"
daten="$prefix/share/galdrik"
aufraeumen() {
  if [ -d "$daten.beiseite" ]; then mv "$daten.beiseite" "$daten"; fi
  if [ -d "$daten" ]; then chmod 755 "$daten"; fi
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
fehler=0
falsch() {
  echo "FAIL: $*" >&2
  fehler=1
}

# A user of their own, who owns nothing of the tree: as root, nobody; else
# the caller, who may own the tree, so that only the modes' check below
# finds a folder closed to others.
als=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null; then
    als=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    echo "SKIP: starting as another user (root, and no setpriv): the starts run as root"
  fi
else
  echo "NOTE: not root: the starts run as $(id -un), not as a user of their own"
fi

# ---------------------------------------------------------------- files
programme=(Galdrik galdrik-tbgen galdrik-perft galdrik-search galdrik-bookc galdrik-keygen
  galdrik-datacomp galdrik-md5liste)
for p in "${programme[@]}"; do
  [ -x "$prefix/$bindir/$p" ] || falsch "$bindir/$p is missing or not executable"
  [ -f "$prefix/share/man/man6/$p.6.gz" ] || falsch "no manual page share/man/man6/$p.6.gz"
done
# Whatever the umask of the build and of the install: folders 0755, files
# 0644 or 0755.
while IFS= read -r -d '' pfad; do
  falsch "mode $(stat -c %a "$pfad") of ${pfad#"$prefix"/}"
done < <(find "$prefix" \( -type d ! -perm 755 \) -print0 -o \( -type f ! -perm 644 ! -perm 755 \) -print0)
# The pages name the data folder of this install.
for p in Galdrik galdrik-perft galdrik-search; do
  seite="$prefix/share/man/man6/$p.6.gz"
  [ -f "$seite" ] || continue
  genannt=$(zcat "$seite" | { grep -o '[^ "]*/share/galdrik' || true; } | sort -u)
  [ "$genannt" = "$handbuch_daten" ] ||
    falsch "the manual page of $p names ${genannt:-no data folder}, not $handbuch_daten"
done
for f in share/doc/galdrik/copyright share/doc/galdrik-data/copyright; do
  [ -f "$prefix/$f" ] || falsch "$f is missing"
done
for f in HashCode.key Standard.bk1 Standard.bk2 egtbdtx7.md5; do
  [ -f "$daten/$f" ] || falsch "share/galdrik/$f is missing"
done
dtm="$daten/tablebases/dtm"
if [ -L "$dtm" ] || [ ! -d "$dtm" ]; then
  falsch "share/galdrik/tablebases/dtm is no folder of its own"
else
  for t in "$tabellen"/*.nb? "$tabellen"/*.emd; do
    [ -e "$t" ] || continue
    cmp -s "$t" "$dtm/$(basename "$t")" || falsch "table $(basename "$t") is missing or differs"
  done
  [ -e "$dtm/kqk.nbw" ] || falsch "no KQK table"
  [ -e "$dtm/.vollstaendig" ] && falsch "the build's completion mark was installed"
fi
# The DTC and DTZ tables: the list made again below shows they are the build's.
for metrik in dtc dtz; do
  [ -e "$daten/tablebases/$metrik/kqk.nbw" ] || falsch "no KQK table in share/galdrik/tablebases/$metrik"
done
for f in share/applications/galdrik.desktop share/icons/hicolor/scalable/apps/galdrik.svg; do
  [ -f "$prefix/$f" ] || falsch "$f is missing"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/galdrik.desktop" || falsch "desktop entry"
fi
mapfile -t bibliotheken < <(find "$prefix/lib" -path '*/galdrik/libGaldrik.so')
[ "${#bibliotheken[@]}" -eq 1 ] || falsch "one libGaldrik.so under lib/.../galdrik, found ${#bibliotheken[@]}"
bibliothek=${bibliotheken[0]:-}
# The program finds its library itself: no search path may point at it.
if readelf -d "$prefix/$bindir/Galdrik" | grep -Eq 'RPATH|RUNPATH'; then
  falsch "the installed program carries a library search path"
fi
[ "$fehler" -eq 0 ] || exit 1

# ---------------------------------------------------------------- starts
# The program with nothing of the caller's environment, as the user above:
# an empty home, no library path, no display. Output of the program and the
# probe in $arbeit/$1. Leaves the exit code in `ende`.
starten() {
  local name=$1
  shift
  mkdir -p "$arbeit/$name.home"
  chmod 777 "$arbeit/$name.home"
  # The runtime folder Qt wants, the user's own (0700): without one it
  # makes /tmp/runtime-USER, which would outlive the check.
  mkdir -m 700 "$arbeit/$name.laufzeit"
  [ "${#als[@]}" -eq 0 ] || chown 65534:65534 "$arbeit/$name.laufzeit"
  ende=0
  env -i PATH=/usr/bin:/bin HOME="$arbeit/$name.home" QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$arbeit/$name.laufzeit" \
    ${als[@]+"${als[@]}"} "$@" timeout -k 5 120 env LD_PRELOAD="$sonde" "$prefix/$bindir/Galdrik" \
    >"$arbeit/$name.out" 2>&1 || ende=$?
  sed "s/^/  $name| /" "$arbeit/$name.out"
}

# A first start: the language choice over the main window, the library of
# the tree, and the engine's log lines for the key file, the book and the
# tables; the probe of Kf6 Qa7 / Kh8 answers mate in one.
starten erster
ausgabe="$arbeit/erster.out"
[ "$ende" -eq 0 ] || falsch "first start ended with $ende"
grep -qx "FENSTER: Sprachwahl" "$ausgabe" || falsch "no language choice on the first start"
grep -qx "BIBLIOTHEK: $bibliothek" "$ausgabe" || falsch "library not loaded from $bibliothek"
grep -qx "KQK: 32766" "$ausgabe" || falsch "the KQK probe did not answer mate in one"
grep -q "^MELDUNG:" "$ausgabe" && falsch "the first start showed a message"
log="$arbeit/erster.home/.local/share/Galdrik/Log.txt"
for zeile in "Hashcode-Keys eingelesen" "Buch eingelesen" "EGTB(0) initialisiert"; do
  grep -qxF "$zeile" "$log" 2>/dev/null || falsch "engine log lacks \"$zeile\""
done

# ---------------------------------------------------------------- tools
# Each tool as a new user runs it, as the user above: an empty home, a
# working folder outside the tree, no path to the tree but the tool's own.
# Leaves the exit code in `ende` and the output in $arbeit/werkzeug.out.
werkzeug() {
  local ordner="$arbeit/werkzeuge"
  mkdir -p "$ordner/home"
  chmod 777 "$ordner" "$ordner/home"
  ende=0
  (cd "$ordner" && env -i PATH=/usr/bin:/bin HOME="$ordner/home" ${als[@]+"${als[@]}"} \
    timeout -k 5 300 "$prefix/$bindir/$1" "${@:2}") >"$arbeit/werkzeug.out" 2>&1 || ende=$?
  [ "$ende" -eq 0 ] || { sed "s/^/  $1| /" "$arbeit/werkzeug.out"; falsch "$1 ${*:2}: exit $ende"; }
}
auftrag=$arbeit/werkzeuge
start="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
werkzeug galdrik-perft "$start" 5
[ "$(tail -n 1 "$arbeit/werkzeug.out")" = 4865609 ] || falsch "perft of the start position to depth 5 is not 4865609"
werkzeug galdrik-search "7k/Q7/5K2/8/8/8/8/8 w - - 0 1" --depth 4 --seconds 60
grep -qx "bestmove Qa7-g7+" "$arbeit/werkzeug.out" || falsch "the search did not find the mate Qa7-g7"
# A small table, made again: the same bytes as the shipped one.
werkzeug galdrik-tbgen --out "$auftrag/tb" --threads 2 krk
cmp -s "$auftrag/tb/krk.nbw" "$dtm/krk.nbw" || falsch "galdrik-tbgen made a KRK table other than the shipped one"
# The list of the shipped tables, made again: the shipped list.
werkzeug galdrik-md5liste --out "$auftrag/egtbdtx7.md5" --dtm "$dtm" \
  --dtc "$daten/tablebases/dtc" --dtz "$daten/tablebases/dtz"
cmp -s "$auftrag/egtbdtx7.md5" "$daten/egtbdtx7.md5" ||
  falsch "galdrik-md5liste made a list other than the shipped one"
werkzeug galdrik-datacomp "$auftrag/tb/krk.nbw" "$auftrag/krk.nbw.emd"
werkzeug galdrik-datacomp -d "$auftrag/krk.nbw.emd" "$auftrag/krk.zurueck"
cmp -s "$auftrag/krk.zurueck" "$auftrag/tb/krk.nbw" || falsch "galdrik-datacomp did not restore the file"
[ "$(stat -c %s "$auftrag/krk.nbw.emd")" -lt "$(stat -c %s "$auftrag/tb/krk.nbw")" ] ||
  falsch "galdrik-datacomp did not compress"
werkzeug galdrik-keygen "$auftrag/neu.key" --seed 7 --log "$auftrag/HashLog.txt"
[ "$(stat -c %s "$auftrag/neu.key" 2>/dev/null)" = 6256 ] || falsch "galdrik-keygen wrote no key file"
# The shipped book, compiled again with the shipped key file: the same book
# but for the compile time on its second line.
werkzeug galdrik-bookc "$daten/Standard.bk1" "$auftrag/Standard.bk2" --key "$daten/HashCode.key" \
  --log "$auftrag/BookLog.txt" --strict
cmp -s <(sed 2d "$auftrag/Standard.bk2") <(sed 2d "$daten/Standard.bk2") ||
  falsch "galdrik-bookc made a book other than the shipped one"
werkzeug galdrik-bookc "$daten/Standard.bk1" "$auftrag/neu.bk2" --key "$auftrag/neu.key" \
  --log "$auftrag/BookLog.txt"
[ "$fehler" -eq 0 ] && echo "every tool did its job"

# A data folder that is gone, or that its user cannot read: one box naming
# the key file where it was looked for, and the end with the key file's
# start-up code (10 + 2), no crash and no hang.
fehlt="MELDUNG: Fehler! Die Datei '$daten/HashCode.key' fehlt oder kann nicht gelesen werden."
pruefen() {
  local name=$1
  [ "$ende" -eq 12 ] || falsch "$name: ended with $ende, not 12"
  grep -qF "$fehlt" "$arbeit/$name.out" || falsch "$name: the key file is not named"
  [ "$(grep -c '^MELDUNG:' "$arbeit/$name.out")" -eq 1 ] || falsch "$name: not exactly one box"
}
mv "$daten" "$daten.beiseite"
starten ohne_daten
# A tool names the key file where it looked for it.
perft_ende=0
(cd "$arbeit" && env -i PATH=/usr/bin:/bin HOME="$arbeit/werkzeuge/home" ${als[@]+"${als[@]}"} \
  "$prefix/$bindir/galdrik-perft" "$start" 1) >"$arbeit/perft.out" 2>&1 || perft_ende=$?
mv "$daten.beiseite" "$daten"
pruefen ohne_daten
[ "$perft_ende" -ne 0 ] && grep -qF "$daten/HashCode.key" "$arbeit/perft.out" ||
  falsch "without its data folder galdrik-perft did not name $daten/HashCode.key"

# Root reads any folder: without another user to start as, no such start.
if [ "$(id -u)" -ne 0 ] || [ "${#als[@]}" -gt 0 ]; then
  chmod 000 "$daten"
  starten unlesbar
  chmod 755 "$daten"
  pruefen unlesbar
else
  echo "SKIP: unreadable data folder (root, and no setpriv to start as another user)"
fi

[ "$fehler" -eq 0 ] && echo "installed tree $prefix: OK"
exit "$fehler"
