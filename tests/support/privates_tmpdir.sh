#!/usr/bin/env bash
# Runs a test program with a TMPDIR of its own closed to every other user
# (0700), as a private login gives root: the cases that drop to nobody must
# pass all the same, and the program must leave nothing behind there.
#
#   privates_tmpdir.sh PROGRAM [ARGS...]
set -euo pipefail
tmp=$(mktemp -d)
chmod 700 "$tmp"
trap 'rm -rf "$tmp"' EXIT
ende=0
TMPDIR=$tmp "$@" || ende=$?
rest=$(cd "$tmp" && ls -A)
if [ -n "$rest" ]; then
  echo "FAIL: left behind in TMPDIR:" $rest >&2
  ende=1
fi
exit "$ende"
