#!/usr/bin/env bash
# scripts/package.sh as the builders who met its faults ran it, each into a
# build folder of its own that holds what the script takes from the tested
# build (the start probe and the DTM tables), so that the tested build's
# packages stay as they are.
#
#   package_check.sh alt BUILD_DIR
#     A run that fails (no start probe) after an earlier one: the earlier
#     run's packages are gone, so that none is taken for this run's.
#   package_check.sh meldungen BUILD_DIR
#     Runs that cannot build say why before anything is built, in words of
#     their own: a build folder not built, given relative to the caller's
#     folder (and named so), and a TMPDIR whose path holds a blank. And
#     the locale the second build takes under a LANG not installed.
#   package_check.sh git BUILD_DIR
#     Runs from another repository's hook, git's variables naming that
#     repository (and a work tree of it): the builds' SOURCE_DATE_EPOCH is
#     the time of the sources' commit all the same. A stand-in cmake notes
#     it and ends the run at the first build.
#   package_check.sh privat BUILD_DIR [COPY_TO]
#     A whole run as root with a per-user TMPDIR (0700), spelled with a
#     trailing "/", under umask 077: it passes, and leaves this run's two
#     packages alone, 0644, named with the version of the commit. COPY_TO
#     gets a copy of them (to compare them with those of another run).
set -euo pipefail
art=$1
build=$(realpath "$2")
quelle=$(realpath "$(dirname "$0")/../..")
arbeit=$(realpath "$(mktemp -d)")
trap 'rm -rf "$arbeit"' EXIT
bau="$arbeit/bau"
mkdir -p "$bau/tests/install" "$bau/bin/tablebases"
ln -s "$(realpath "$build/bin/tablebases/dtm")" "$bau/bin/tablebases/dtm"
for p in galdrik_0.1_amd64.deb galdrik-data_0.1_all.deb galdrik_0.0.9_amd64.deb; do
  echo "an earlier run's package" >"$bau/$p"
done

case $art in
alt)
  if "$quelle/scripts/package.sh" "$bau" >"$arbeit/ausgabe" 2>&1; then
    cat "$arbeit/ausgabe"
    echo "FAIL: package.sh passed without a start probe" >&2
    exit 1
  fi
  cat "$arbeit/ausgabe"
  uebrig=$(cd "$bau" && ls -- *.deb 2>/dev/null || true)
  if [ -n "$uebrig" ]; then
    echo "FAIL: a failed run left earlier packages in its build folder:" $uebrig >&2
    exit 1
  fi
  ;;
meldungen)
  fehler=0
  # NAME|FOLDER TO RUN IN|BUILD_DIR|TMPDIR|WHAT THE MESSAGE SAYS
  mkdir -p "$arbeit/leer" "$arbeit/mit leer"
  faelle=(
    "ungebaut|$arbeit|$arbeit/leer|$arbeit|$arbeit/leer/tests/install/libgaldrik_startsonde.so is missing"
    "relativ|$arbeit|leer|$arbeit|$arbeit/leer/tests/install/libgaldrik_startsonde.so is missing"
    "leerzeichen|$quelle|$bau|$arbeit/mit leer|\"$arbeit/mit leer\" holds a blank"
  )
  cp "$build/tests/install/libgaldrik_startsonde.so" "$bau/tests/install/"
  for fall in "${faelle[@]}"; do
    IFS='|' read -r name ort ordner tmp meldung <<<"$fall"
    ende=0
    (cd "$ort" && TMPDIR=$tmp timeout 300 "$quelle/scripts/package.sh" "$ordner") \
      >"$arbeit/ausgabe" 2>&1 || ende=$?
    if [ "$ende" -eq 0 ] || ! grep -qF "FAIL: $meldung" "$arbeit/ausgabe" ||
      grep -q "FAIL: line" "$arbeit/ausgabe"; then
      sed "s/^/  $name| /" "$arbeit/ausgabe"
      echo "FAIL: $name: package.sh ended with $ende, not with \"$meldung\" alone" >&2
      fehler=1
    fi
  done
  # Under a LANG whose locale is not installed, the first build runs in C:
  # the second one's locale is another, or the script says there is none.
  # A stand-in cmake ends the run at the first build.
  mkdir "$arbeit/ohne_bau"
  printf '#!/bin/sh\ncase " $* " in *" -P "*) exec %q "$@";; esac\nexit 1\n' \
    "$(command -v cmake)" >"$arbeit/ohne_bau/cmake"
  chmod +x "$arbeit/ohne_bau/cmake"
  (TMPDIR=$arbeit PATH="$arbeit/ohne_bau:$PATH" LANG=xx_YY.UTF-8 LC_ALL='' \
    "$quelle/scripts/package.sh" "$bau") >"$arbeit/ausgabe" 2>&1 || true
  zweites=$(sed -n 's/^the second build: .*, LC_ALL=//p' "$arbeit/ausgabe")
  anders=ja
  if [[ "${zweites,,}" =~ ^(c|posix)$ ]]; then anders=nein; fi
  if [ -z "$zweites" ] && ! grep -qF "lists no other" "$arbeit/ausgabe"; then anders=nein; fi
  if ! grep -qF "FAIL: configuring" "$arbeit/ausgabe" || [ "$anders" = nein ]; then
    sed "s/^/  gebietsschema| /" "$arbeit/ausgabe"
    echo "FAIL: under a LANG not installed, the second build runs in C as the first," \
      "or the script did not get that far" >&2
    fehler=1
  fi
  [ "$fehler" -eq 0 ] || exit 1
  ;;
git)
  cp "$build/tests/install/libgaldrik_startsonde.so" "$bau/tests/install/"
  anderes="$arbeit/anderes"
  git init -q "$anderes"
  GIT_COMMITTER_DATE=2030-01-01T00:00:00+0000 git -C "$anderes" -c user.name=Galdrik \
    -c user.email=galdrik@example.org commit -q --allow-empty -m anderes
  soll=$(env -u GIT_DIR -u GIT_WORK_TREE -u GIT_INDEX_FILE -u GIT_COMMON_DIR \
    git -C "$quelle" log -1 --format=%ct)
  mkdir "$arbeit/ohne_bau"
  {
    printf '#!/bin/sh\ncase " $* " in *" -P "*) exec %q "$@";; esac\n' "$(command -v cmake)"
    printf 'echo "$SOURCE_DATE_EPOCH" >>%q\nexit 1\n' "$arbeit/zeiten"
  } >"$arbeit/ohne_bau/cmake"
  chmod +x "$arbeit/ohne_bau/cmake"
  fehler=0
  for variablen in "GIT_DIR=$anderes/.git" "GIT_DIR=$anderes/.git GIT_WORK_TREE=$anderes"; do
    rm -f "$arbeit/zeiten"
    # shellcheck disable=SC2086 # the variables hold no blank
    (TMPDIR=$arbeit PATH="$arbeit/ohne_bau:$PATH" env -u SOURCE_DATE_EPOCH $variablen \
      "$quelle/scripts/package.sh" "$bau") >"$arbeit/ausgabe" 2>&1 || true
    zeit=$(cat "$arbeit/zeiten" 2>/dev/null || true)
    if [ "$zeit" != "$soll" ]; then
      awk -v vor="  $variablen| " '{ print vor $0 }' "$arbeit/ausgabe"
      echo "FAIL: with $variablen, the first build's SOURCE_DATE_EPOCH is \"$zeit\", not the" \
        "time of the sources' commit, $soll" >&2
      fehler=1
    fi
  done
  [ "$fehler" -eq 0 ] || exit 1
  ;;
privat)
  cp "$build/tests/install/libgaldrik_startsonde.so" "$bau/tests/install/"
  mkdir -m 700 "$arbeit/privat"
  (umask 077 && TMPDIR="$arbeit/privat/" "$quelle/scripts/package.sh" "$bau")
  pakete=$(cd "$bau" && stat -c '%a %n' -- *.deb | LC_ALL=C sort)
  v=$(cmake -DGALDRIK_QUELLE="$quelle" -P "$quelle/packaging/paketversion.cmake")
  if [ "$pakete" != "$(printf '644 galdrik-data_%s_all.deb\n644 galdrik_%s_amd64.deb' "$v" "$v")" ]; then
    echo "FAIL: packages in the build folder after the run:" >&2
    echo "$pakete" >&2
    exit 1
  fi
  if [ -n "${3:-}" ]; then cp "$bau"/*.deb "$3/"; fi
  ;;
*)
  echo "usage: package_check.sh alt|meldungen|git|privat BUILD_DIR [COPY_TO]" >&2
  exit 2
  ;;
esac
echo "package.sh ($art): OK"
