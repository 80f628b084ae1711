#!/usr/bin/env bash
# The packages' version (packaging/paketversion.cmake) of sources in a
# throw-away repository: each commit gives its own, dpkg orders a later
# commit's above an earlier one's and both above the plain 0.1 of earlier
# packages, a shallow clone gives the full clone's, sources that are no
# checkout of their own take SOURCE_DATE_EPOCH, or the plain version, and a
# checkout git gives no commit of has none.
#
#   paketversion_check.sh CMAKE
set -euo pipefail
cmake=$1
skript=$(realpath "$(dirname "$0")/../../packaging/paketversion.cmake")
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
version() { env "${@:2}" "$cmake" -DGALDRIK_QUELLE="$1" -DGALDRIK_PROJEKTVERSION=0.1 -P "$skript"; }
fehler=0
pruefen() {
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: version \"$2\", not \"$3\"" >&2
    fehler=1
  fi
}

repo="$arbeit/repo"
git init -q "$repo"
commit() {
  echo "$1" >"$repo/datei"
  git -C "$repo" add datei
  GIT_COMMITTER_DATE=$1 GIT_AUTHOR_DATE=$1 git -C "$repo" -c user.name=Galdrik \
    -c user.email=galdrik@example.org commit -q -m "$1"
}
# The second commit's time is 02:00:00 at +0100: 01:00:00 UTC.
commit "2026-12-14T00:12:53+0000"
erste=$(version "$repo")
# The changelog's date: the commit's, in UTC.
cat >"$arbeit/datum.cmake" <<EOF
include("$skript")
galdrik_paket_version("$repo" 0.1)
execute_process(COMMAND "\${CMAKE_COMMAND}" -E echo "\${galdrik_paket_datum}")
EOF
datum=$("$cmake" -P "$arbeit/datum.cmake")
if [ "$datum" != "Mon, 14 Dec 2026 00:12:53 +0000" ]; then
  echo "FAIL: the changelog's date of the commit is \"$datum\"" >&2
  fehler=1
fi
commit "2026-12-14T02:00:00+0100"
zweite=$(version "$repo" SOURCE_DATE_EPOCH=1)
pruefen "first commit" "$erste" "0.1+20261214001253"
pruefen "second commit (with a SOURCE_DATE_EPOCH of its own)" "$zweite" "0.1+20261214010000"
for paar in "$zweite gt $erste" "$erste gt 0.1"; do
  # shellcheck disable=SC2086
  if ! dpkg --compare-versions $paar; then
    echo "FAIL: dpkg does not order $paar" >&2
    fehler=1
  fi
done
git clone -q --depth 1 "file://$repo" "$arbeit/flach"
pruefen "shallow clone" "$(version "$arbeit/flach")" "$zweite"

# A folder inside a repository is not its checkout: it takes
# SOURCE_DATE_EPOCH, or without one gives the plain version.
mkdir "$repo/unter"
pruefen "folder inside a checkout" "$(version "$repo/unter" -u SOURCE_DATE_EPOCH)" 0.1
pruefen "no checkout, SOURCE_DATE_EPOCH" "$(version "$repo/unter" SOURCE_DATE_EPOCH=1797212581)" \
  "0.1+20261214014301"

# A checkout whose commit git does not give has no version, whatever
# SOURCE_DATE_EPOCH says: the version step fails with git's reason. A clone
# of another user's, which git refuses to read (root gives it to nobody; a
# user has git take the clone for another's), no commit yet, no git at all.
git clone -q "file://$repo" "$arbeit/fremd"
fremd=(GIT_TEST_ASSUME_DIFFERENT_OWNER=1)
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$arbeit/fremd"
  fremd=()
fi
git init -q "$arbeit/ohne_commit"
mkdir "$arbeit/ohne_git"
ln -s "$(command -v "$cmake")" "$arbeit/ohne_git/cmake"
# NAME|SOURCES|WHAT THE MESSAGE SAYS|VARIABLES
faelle=(
  "no commit|$arbeit/ohne_commit|git gives no commit of the checkout $arbeit/ohne_commit|"
  "no git|$repo|$repo is a git checkout, but git is not installed|PATH=$arbeit/ohne_git"
)
if ! env ${fremd[@]+"${fremd[@]}"} git -C "$arbeit/fremd" rev-parse HEAD >/dev/null 2>&1; then
  faelle+=("another user's clone|$arbeit/fremd|dubious ownership|SOURCE_DATE_EPOCH=1 ${fremd[*]}")
else
  echo "SKIP: another user's clone: git reads one here"
fi
for fall in "${faelle[@]}"; do
  IFS='|' read -r name ordner meldung variablen <<<"$fall"
  ende=0
  # shellcheck disable=SC2086
  version "$ordner" $variablen >"$arbeit/ausgabe" 2>&1 || ende=$?
  # Wherever CMake broke the message's lines.
  if [ "$ende" -eq 0 ] || ! tr -s ' \n' '  ' <"$arbeit/ausgabe" | grep -qF -- "$meldung"; then
    sed "s/^/  $name| /" "$arbeit/ausgabe"
    echo "FAIL: $name: the version step ended with $ende, not saying \"$meldung\"" >&2
    fehler=1
  fi
done
[ "$fehler" -eq 0 ] && echo "package versions of two commits: $erste < $zweite: OK"
exit "$fehler"
