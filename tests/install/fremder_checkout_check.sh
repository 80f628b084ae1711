#!/usr/bin/env bash
# Packages of a clone git refuses to read (another user's: root's build of
# a user's clone, or a container user's): configured as any, the build
# warns that it can make none and says why, and `cpack` stops with git's
# reason, making none. Packages of such a build would be of the project's
# version alone, older than every build before them. So it goes also when
# git's variables name a repository or a work tree git would read (the
# build run from that repository's hook): the clone is the sources.
#
#   fremder_checkout_check.sh CMAKE TABLES
set -euo pipefail
cmake=$1
tabellen=$2
quelle=$(realpath "$(dirname "$0")/../..")
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
# The sources as they are, without build folders, as a clone of one commit.
klon="$arbeit/klon"
mkdir "$klon"
find "$quelle" -mindepth 1 -maxdepth 1 ! -name '.git' ! -name 'build*' -exec cp -a {} "$klon/" \;
git init -q "$klon"
git -C "$klon" add -A
git -C "$klon" -c user.name=Galdrik -c user.email=galdrik@example.org commit -q -m Quellen
# Root gives the clone to nobody; a user has git take it for another's.
fremd=(GIT_TEST_ASSUME_DIFFERENT_OWNER=1)
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$klon"
  fremd=()
fi
# A git told to trust every folder (safe.directory) reads it: its packages
# carry the commit's version then, and there is nothing to refuse.
if env ${fremd[@]+"${fremd[@]}"} git -C "$klon" rev-parse HEAD >/dev/null 2>&1; then
  echo "SKIP: git reads a clone of another user here"
  exit 0
fi
anderes="$arbeit/anderes"
git init -q "$anderes"
git -C "$anderes" -c user.name=Galdrik -c user.email=galdrik@example.org commit -q \
  --allow-empty -m anderes
fehler=0
# sagt FILE TEXT: FILE says TEXT, wherever CMake broke its lines.
sagt() { tr -s ' \t\n' '   ' <"$1" | grep -qF -- "$2"; }
# Each with git's variables as given, in a build folder of its own.
nummer=0
for variablen in "" "GIT_DIR=$anderes/.git" "GIT_WORK_TREE=$anderes" \
  "GIT_DIR=$anderes/.git GIT_WORK_TREE=$anderes"; do
  nummer=$((nummer + 1))
  bau="$arbeit/bau$nummer"
  # shellcheck disable=SC2206 # the variables hold no blank
  umgebung=(${fremd[@]+"${fremd[@]}"} $variablen)
  wie="configured${variablen:+ with $variablen}"
  env ${umgebung[@]+"${umgebung[@]}"} "$cmake" -S "$klon" -B "$bau" -G Ninja -DGALDRIK_TESTS=OFF \
    -DGALDRIK_TB_FERTIG="$tabellen" >"$arbeit/konfiguration" 2>&1 ||
    { cat "$arbeit/konfiguration"; echo "FAIL: $wie: configuring the clone" >&2; exit 1; }
  if ! sagt "$arbeit/konfiguration" \
    "No packages can be made: git refuses to read the checkout $klon"; then
    cat "$arbeit/konfiguration"
    echo "FAIL: $wie: configuring the clone did not warn that no packages can be made" >&2
    fehler=1
  fi
  if grep -q "no git checkout" "$bau/packaging/changelog"; then
    echo "FAIL: $wie: the build's changelog calls the clone no git checkout:" >&2
    cat "$bau/packaging/changelog" >&2
    fehler=1
  fi
  ende=0
  (cd "$bau" && env ${umgebung[@]+"${umgebung[@]}"} "$(dirname "$cmake")/cpack") \
    >"$arbeit/cpack" 2>&1 || ende=$?
  pakete=$(find "$bau" -name '*.deb')
  if [ "$ende" -eq 0 ] || ! sagt "$arbeit/cpack" "dubious ownership in repository at '$klon'" ||
    [ -n "$pakete" ]; then
    cat "$arbeit/cpack"
    echo "FAIL: $wie: cpack ended with $ende, without git's reason, or made packages: $pakete" >&2
    fehler=1
  fi
done
[ "$fehler" -eq 0 ] && echo "packages of a clone git refuses to read: refused, saying why: OK"
exit "$fehler"
