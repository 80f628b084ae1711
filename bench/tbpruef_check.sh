#!/usr/bin/env bash
# galdrik-tbpruef-bench, briefly: it runs to its end, every first start
# reads every file of the generated set (which fits in a start's read
# limit), and its folder in TMPDIR is gone afterwards, also when it stops
# at a folder it cannot read.
#
#   tbpruef_check.sh BENCH
set -uo pipefail
bench=$1
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
mkdir "$arbeit/tmp" "$arbeit/daten"
fehler=0
laufen() {
  TMPDIR="$arbeit/tmp" XDG_DATA_HOME="$arbeit/daten" "$bench" "$@" >"$arbeit/ausgabe" 2>&1
}
# NAME|EXIT|WHAT IT SAYS|ARGUMENTS
faelle=(
  "two rounds|0|first start, then first use|--rounds 2"
  "no such folder|1|galdrik-tbpruef-bench: |--rounds 1 $arbeit/fehlt"
)
for fall in "${faelle[@]}"; do
  IFS='|' read -r name soll meldung argumente <<<"$fall"
  ende=0
  # shellcheck disable=SC2086 # the arguments hold no blank
  laufen $argumente || ende=$?
  uebrig=$(ls -A "$arbeit/tmp")
  if [ "$ende" -ne "$soll" ] || ! grep -qF -- "$meldung" "$arbeit/ausgabe" || [ -n "$uebrig" ]; then
    sed "s/^/  $name| /" "$arbeit/ausgabe"
    echo "FAIL: $name: the bench ended with $ende (not $soll), did not say \"$meldung\"" \
      "or left \"$uebrig\" in TMPDIR" >&2
    fehler=1
  fi
  rm -rf "${arbeit:?}/tmp/"* "$arbeit/tmp/".[!.]*
  if [ "$name" = "two rounds" ]; then
    alle=$(sed -n 's/^registration of .*: \([0-9]*\) files,.*/\1/p' "$arbeit/ausgabe")
    gelesen=$(sed -n 's/^  first start: .*(\([0-9]*\) files.*/\1/p' "$arbeit/ausgabe")
    if [ -z "$alle" ] || [ "$gelesen" != "$alle" ]; then
      sed "s/^/  $name| /" "$arbeit/ausgabe"
      echo "FAIL: a first start read ${gelesen:-no} files of the ${alle:-?} the set holds" >&2
      fehler=1
    fi
  fi
done
[ "$fehler" -eq 0 ] && echo "galdrik-tbpruef-bench, briefly: runs to its end, cleans up: OK"
exit "$fehler"
