#!/usr/bin/env bash
# scripts/setup.sh when packages are missing: root installs them with
# apt-get, a user through sudo, and a user without sudo is told which are
# missing and the line to give as root, and nothing is run. A package whose
# triggers are pending (an apt run under way or cut short), or held, is
# there; one half installed, unpacked or half configured is missing. The
# commands it calls are stand-ins that note their calls: nothing is
# installed. The system's bash and grep are reached through scripts of the
# test's own, not links: whatever the test does to its files must not reach
# those two (a user may not change them, and root would change their time
# of change); that their mode and change time stay as they were is checked
# at the end.
#
#   setup_check.sh
set -euo pipefail
quelle=$(realpath "$(dirname "$0")/../..")
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehlend="pgn-extract lintian"
fehler=0
# bash, the setup script's interpreter by env, and grep, which it calls.
befehle=(bash grep)
echte=()
for b in "${befehle[@]}"; do echte+=("$(realpath "$(command -v "$b")")"); done
stand() { stat -c '%n %a %z' "${echte[@]}"; }
stand_vorher=$(stand)
nicht_da="pgn-extract=unknown ok not-installed;lintian=unknown ok not-installed"
# Each line dpkg-query gives for one architecture of a package.
ausstehend="g++=install ok triggers-pending;cmake=install ok triggers-awaited;clang=hold ok installed"
ausstehend+=";libgl-dev=unknown ok not-installed\ninstall ok triggers-pending"
unfertig="cmake=install ok half-configured;clang=install reinstreq half-installed"
unfertig+=";pgn-extract=install ok unpacked;lintian=deinstall ok config-files"
# NAME|USER ID|SUDO THERE|EXIT|CALLS|WHAT IT SAYS|STATUS BY PACKAGE (else installed)
faelle=(
  "root|0|ja|0|apt-get update -qq;apt-get install -y -qq --no-install-recommends $fehlend|Installing: $fehlend|$nicht_da"
  "mit_sudo|1000|ja|0|sudo apt-get update -qq;sudo apt-get install -y -qq --no-install-recommends $fehlend|Installing: $fehlend|$nicht_da"
  "ohne_sudo|1000|nein|1||apt-get update && apt-get install --no-install-recommends $fehlend|$nicht_da"
  "ausstehend|1000|nein|0|||$ausstehend"
  "unfertig|1000|nein|1||apt-get install --no-install-recommends cmake clang pgn-extract lintian|$unfertig"
)
for fall in "${faelle[@]}"; do
  IFS='|' read -r name uid sudo soll_ende soll_aufrufe meldung status <<<"$fall"
  bin="$arbeit/$name"
  mkdir -p "$bin"
  for i in "${!befehle[@]}"; do
    printf '#!/bin/sh\nexec %q "$@"\n' "${echte[i]}" >"$bin/${befehle[i]}"
  done
  printf '#!/bin/bash\n[ "$1" = -u ] && echo %s\n' "$uid" >"$bin/id"
  # dpkg-query -W -f=FORMAT PACKAGE: every package installed but those named.
  {
    printf '#!/bin/bash\ncase "$3" in\n'
    IFS=';' read -ra paare <<<"$status"
    for paar in "${paare[@]}"; do
      printf '  %q) printf "%%b\\n" %q;;\n' "${paar%%=*}" "${paar#*=}"
    done
    printf '  *) echo "install ok installed";;\nesac\n'
  } >"$bin/dpkg-query"
  printf '#!/bin/bash\necho "apt-get $*" >>%q\n' "$arbeit/$name.aufrufe" >"$bin/apt-get"
  if [ "$sudo" = ja ]; then
    printf '#!/bin/bash\necho "sudo $*" >>%q\n' "$arbeit/$name.aufrufe" >"$bin/sudo"
  fi
  chmod +x "$bin"/*
  ende=0
  PATH=$bin "$quelle/scripts/setup.sh" >"$arbeit/$name.ausgabe" 2>&1 || ende=$?
  aufrufe=""
  if [ -f "$arbeit/$name.aufrufe" ]; then aufrufe=$(tr "\n" ";" <"$arbeit/$name.aufrufe"); fi
  if [ "$ende" -ne "$soll_ende" ] || [ "${aufrufe%;}" != "$soll_aufrufe" ] ||
    { [ -n "$meldung" ] && ! grep -qF -- "$meldung" "$arbeit/$name.ausgabe"; }; then
    sed "s/^/  $name| /" "$arbeit/$name.ausgabe"
    echo "FAIL: $name: setup.sh ended with $ende (not $soll_ende), called \"${aufrufe%;}\"," \
      "not \"$soll_aufrufe\", or did not say \"$meldung\"" >&2
    fehler=1
  fi
done
if [ "$(stand)" != "$stand_vorher" ]; then
  echo "FAIL: the system's files the test calls changed; before and after:" >&2
  printf '%s\n' "$stand_vorher" "$(stand)" >&2
  fehler=1
fi
[ "$fehler" -eq 0 ] && echo "setup.sh with packages missing or unfinished, as root, with and" \
  "without sudo: OK"
exit "$fehler"
