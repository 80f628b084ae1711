#!/usr/bin/env bash
# The packages' version (packaging/paketversion.cmake) of sources in a
# throw-away repository: each commit gives its own, dpkg orders a later
# commit's above an earlier one's and both above the plain 0.1 of earlier
# packages, a shallow clone gives the full clone's, sources that are no
# checkout of their own take SOURCE_DATE_EPOCH, or the plain version, and a
# checkout git gives no commit of has none. Git's variables naming another
# repository or work tree (as in that repository's hook) change nothing.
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
# commit TIME [REPOSITORY]
commit() {
  local r=${2:-$repo}
  echo "$1" >"$r/datei"
  git -C "$r" add datei
  GIT_COMMITTER_DATE=$1 GIT_AUTHOR_DATE=$1 git -C "$r" -c user.name=Galdrik \
    -c user.email=galdrik@example.org commit -q -m "$1"
}
# auskunft [NAME=VALUE...]: what the build takes of $repo, one line each:
# the version, the changelog's date, the commit it names, the files the
# build follows.
cat >"$arbeit/auskunft.cmake" <<EOF
include("$skript")
galdrik_paket_version("$repo" 0.1)
string(REGEX MATCH "commit [0-9a-f]+" commit "\${galdrik_paket_herkunft}")
string(REPLACE ";" " " git "\${galdrik_paket_git}")
foreach(zeile version datum)
  execute_process(COMMAND "\${CMAKE_COMMAND}" -E echo "\${galdrik_paket_\${zeile}}")
endforeach()
execute_process(COMMAND "\${CMAKE_COMMAND}" -E echo "\${commit}")
execute_process(COMMAND "\${CMAKE_COMMAND}" -E echo "\${git}")
EOF
auskunft() { env "$@" "$cmake" -P "$arbeit/auskunft.cmake"; }
# The second commit's time is 02:00:00 at +0100: 01:00:00 UTC.
commit "2026-12-14T00:12:53+0000"
erste=$(version "$repo")
# The changelog's date: the commit's, in UTC.
datum=$(auskunft | sed -n 2p)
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

# Git's variables name another repository, its index or another work tree:
# the version, the commit and the files followed are still the sources'.
anderes="$arbeit/anderes"
git init -q "$anderes"
commit "2030-01-01T00:00:00+0000" "$anderes"
soll=$(printf '%s\n%s\ncommit %s\n' "$zweite" "Mon, 14 Dec 2026 01:00:00 +0000" \
  "$(git -C "$repo" rev-parse HEAD)")
for variablen in "GIT_DIR=$anderes/.git" "GIT_WORK_TREE=$anderes" \
  "GIT_DIR=$anderes/.git GIT_WORK_TREE=$anderes" "GIT_INDEX_FILE=$anderes/.git/index" \
  "GIT_COMMON_DIR=$anderes/.git" "GIT_CEILING_DIRECTORIES=$repo GIT_OBJECT_DIRECTORY=$anderes"; do
  # shellcheck disable=SC2086 # the variables hold no blank
  ist=$(auskunft $variablen 2>&1) || true
  fremde_dateien=$(sed -n 4p <<<"$ist" | tr ' ' '\n' | grep -v "^$repo/.git/" || true)
  if [ "$(head -3 <<<"$ist")" != "$soll" ] || [ -z "$(sed -n 4p <<<"$ist")" ] ||
    [ -n "$fremde_dateien" ]; then
    awk -v vor="  $variablen| " '{ print vor $0 }' <<<"$ist"
    echo "FAIL: with $variablen: not the version, date and commit of $repo, or files" \
      "followed outside it" >&2
    fehler=1
  fi
done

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
