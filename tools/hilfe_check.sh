#!/usr/bin/env bash
# Every tool answers --help and -h with its usage on standard output and
# exit code 0, and writes nothing else.
#   hilfe_check.sh TOOL...
set -uo pipefail
fehler=0
# Run in a folder of its own, so a tool that took the question for a file
# name leaves nothing in the build tree.
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner" || exit 1
for tool in "$@"; do
  name=$(basename "$tool")
  for frage in --help -h; do
    aus=$("$tool" "$frage" 2>/dev/null)
    code=$?
    if [ "$code" -ne 0 ] || [[ "$aus" != usage:* ]]; then
      echo "$name $frage: exit $code, output '$aus'" >&2
      fehler=1
    fi
  done
  if [ -n "$(ls -A)" ]; then
    echo "$name: asked for its usage, it wrote $(ls -A)" >&2
    fehler=1
    rm -rf -- ./* ./.[!.]*
  fi
done
exit $fehler
