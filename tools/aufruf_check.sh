#!/usr/bin/env bash
# Every tool refuses an option it does not know with its usage on standard
# error and exit code 2, and writes nothing: it never takes the option for a
# file name or a position.
#   aufruf_check.sh TOOL...
set -uo pipefail
fehler=0
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner" || exit 1
pruefen() {
  local name
  name=$(basename "$1")
  fehlt=$("$@" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne 2 ] || [[ "$fehlt" != *usage:* ]]; then
    echo "$name ${*:2}: exit $code, error output '$fehlt'" >&2
    fehler=1
  fi
  if [ -n "$(ls -A)" ]; then
    echo "$name ${*:2}: it wrote $(ls -A)" >&2
    fehler=1
    rm -rf -- ./* ./.[!.]*
  fi
}
for tool in "$@"; do
  pruefen "$tool" --depht 6
  pruefen "$tool" --depht
done
# With a valid call around it, too.
for tool in "$@"; do
  case $(basename "$tool") in
  galdrik-search) pruefen "$tool" "8/8/8/8/8/8/8/K1k5 w - - 0 1" --depht 6 ;;
  galdrik-keygen) pruefen "$tool" neu.key --depht 6 ;;
  galdrik-perft) pruefen "$tool" "8/8/8/8/8/8/8/K1k5 w - - 0 1" 1 --depht ;;
  esac
done
exit $fehler
