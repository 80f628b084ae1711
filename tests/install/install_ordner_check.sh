#!/usr/bin/env bash
# An install into a stage (DESTDIR) opens the folders in the stage, and
# changes the mode of nothing outside it, however the stage is spelled:
# a closed folder above it (as a user's home is) stays closed. A stage or a
# prefix the install would misread is refused before anything is made. Runs
# in a throw-away folder, as any user.
#
#   install_ordner_check.sh CMAKE BUILD_DIR [INSTALL_ARGS...]
set -euo pipefail
cmake=$1
build=$2
shift 2
wurzel=$(mktemp -d)
# The install writes its list of files over the one of the user's own
# install (install_manifest.txt, and one per component installed alone):
# kept and put back.
listen=(install_manifest.txt install_manifest_programm.txt install_manifest_daten.txt)
mkdir "$wurzel.listen"
for l in "${listen[@]}"; do if [ -f "$build/$l" ]; then cp -p "$build/$l" "$wurzel.listen/"; fi; done
zurueck() {
  for l in "${listen[@]}"; do
    if [ -f "$wurzel.listen/$l" ]; then mv "$wurzel.listen/$l" "$build/$l"; else rm -f "$build/$l"; fi
  done
  rm -rf "$wurzel.listen"
  chmod -R u+rwx "$wurzel" 2>/dev/null || true
  rm -rf "$wurzel" "$wurzel.ausgabe"
}
trap zurueck EXIT
fehler=0
# NAME|DESTDIR[|STAGE]: the stage is $wurzel/STAGE (oben/buehne when not
# given) however DESTDIR spells it. In verweis_innen, the stage's usr is a
# link to $wurzel/oben/fremd, outside it. A ";" or a "[" in the path is part
# of a folder's name, and oben/a beside the stage stays closed; so is a
# blank that ends it (the stage is "buehne ", not buehne). A DESTDIR
# of another user's home by "~name", or with a "\" (which the install reads
# as "/"), is refused with a message, and nothing is installed.
ich=$(id -un)
fremdes_heim="galdrik-buehne-$$"
faelle=(
  "doppelt|$wurzel//oben//buehne"
  "schraeg|$wurzel/oben/buehne/"
  "tilde|~/oben/buehne"
  "verweis|$wurzel/verweis/buehne"
  "zurueck|$wurzel/oben/fremd/../buehne"
  "verweis_innen|$wurzel/oben/buehne"
  "semikolon|$wurzel/oben/a;b/buehne|oben/a;b/buehne"
  "klammer|$wurzel/oben/a[b/buehne|oben/a[b/buehne"
  "leer_am_ende|$wurzel/oben/buehne |oben/buehne "
  "rueckstrich|$wurzel/oben/a\\b/buehne|"
  "tilde_name|~$ich/$fremdes_heim|"
)
heim=$(getent passwd "$ich" | cut -d: -f6)
# A refused install must not have made the folder in that user's home.
nicht_im_heim() {
  if [ -n "$heim" ] && [ -e "$heim/$fremdes_heim" ]; then
    echo "FAIL: $1: installed into $heim/$fremdes_heim" >&2
    rm -rf "${heim:?}/$fremdes_heim"
    fehler=1
  fi
}
for fall in "${faelle[@]}"; do
  IFS='|' read -r name destdir buehne <<<"$fall"
  [[ "$fall" == *"|"*"|"* ]] || buehne=oben/buehne
  chmod 700 "$wurzel"
  rm -rf "$wurzel/oben" "$wurzel/verweis"
  mkdir -m 700 "$wurzel/oben" "$wurzel/oben/fremd" "$wurzel/oben/a"
  ln -s oben "$wurzel/verweis"
  if [ "$name" = verweis_innen ]; then
    mkdir -m 700 "$wurzel/oben/buehne"
    ln -s ../fremd "$wurzel/oben/buehne/usr"
  fi
  ende=0
  (cd "$wurzel" && umask 077 && HOME=$wurzel DESTDIR=$destdir "$cmake" --install "$build" \
    --prefix /usr "$@") >"$wurzel/ausgabe" 2>&1 || ende=$?
  if [ -z "$buehne" ]; then
    if [ "$ende" -eq 0 ] || ! grep -q 'Galdrik: DESTDIR' "$wurzel/ausgabe" ||
      [ -e "$wurzel/oben/a/b" ] || [ -e "$wurzel/oben/a\\b" ]; then
      cat "$wurzel/ausgabe"
      echo "FAIL: $name (DESTDIR=$destdir): not refused with a message (exit $ende)" >&2
      fehler=1
    fi
    nicht_im_heim "$name (DESTDIR=$destdir)"
    continue
  fi
  [ "$ende" -eq 0 ] || { cat "$wurzel/ausgabe"; echo "FAIL: $name: the install ended with $ende" >&2; fehler=1; }
  modi=$(cd "$wurzel" && stat -c '%a %n' . oben oben/fremd oben/a)
  if [ "$modi" != "$(printf '700 .\n700 oben\n700 oben/fremd\n700 oben/a')" ]; then
    echo "FAIL: $name (DESTDIR=$destdir): modes outside the stage changed:" $modi >&2
    fehler=1
  fi
  if [ "$name" != verweis_innen ]; then
    if [ ! -x "$wurzel/$buehne/usr/bin/Galdrik" ]; then
      echo "FAIL: $name (DESTDIR=$destdir): no program in the stage $buehne" >&2
      fehler=1
    fi
    zu=$(find "$wurzel/$buehne" -mindepth 1 -type d ! -perm 755 -printf '%m %P\n')
    if [ -n "$zu" ]; then
      echo "FAIL: $name (DESTDIR=$destdir): folders of the stage not opened:" $zu >&2
      fehler=1
    fi
  fi
done
# A prefix the install would read as a home folder ("~", "~name": quoted,
# as no shell expands them) or with a "\" as "/" is refused with a message
# before anything is made: no folder in the home (here $wurzel) or in that
# user's home, none beside the folder named (oben/a/b for oben/a\b).
# shellcheck disable=SC2088 # the "~" is meant to reach the install unexpanded
for praefix in "~/pfx" "~$ich/$fremdes_heim/pfx" "$wurzel/oben/a\\b/pfx" "oben/a\\b/pfx"; do
  chmod 700 "$wurzel"
  rm -rf "$wurzel/oben" "$wurzel/verweis"
  mkdir -m 700 "$wurzel/oben" "$wurzel/oben/a"
  vorher=$(cd "$wurzel" && find . | LC_ALL=C sort)
  ende=0
  (cd "$wurzel" && umask 077 && HOME=$wurzel "$cmake" --install "$build" --prefix "$praefix" "$@") \
    >"$wurzel.ausgabe" 2>&1 || ende=$?
  nachher=$(cd "$wurzel" && find . | LC_ALL=C sort)
  if [ "$ende" -eq 0 ] || ! grep -q 'Galdrik: the prefix' "$wurzel.ausgabe"; then
    cat "$wurzel.ausgabe"
    echo "FAIL: prefix $praefix: not refused with a message (exit $ende)" >&2
    fehler=1
  fi
  if [ "$vorher" != "$nachher" ]; then
    echo "FAIL: prefix $praefix: the refused install made" \
      "$(comm -13 <(echo "$vorher") <(echo "$nachher") | tr '\n' ' ')" >&2
    fehler=1
  fi
  nicht_im_heim "prefix $praefix"
done
rm -f "$wurzel.ausgabe"
# A ";" in the prefix, without a stage: the folders the install makes are
# opened, the closed oben/p beside the prefix stays closed.
chmod 700 "$wurzel"
rm -rf "$wurzel/oben" "$wurzel/verweis"
mkdir -m 700 "$wurzel/oben" "$wurzel/oben/p"
ende=0
(cd "$wurzel" && umask 077 && "$cmake" --install "$build" --prefix "$wurzel/oben/p;q" "$@") \
  >"$wurzel/ausgabe" 2>&1 || ende=$?
modi=$(cd "$wurzel" && stat -c '%a %n' . oben oben/p)
zu=$(find "$wurzel/oben/p;q" -type d ! -perm 755 -printf '%m %P\n' 2>&1)
if [ "$ende" -ne 0 ] || [ "$modi" != "$(printf '700 .\n700 oben\n700 oben/p')" ] || [ -n "$zu" ] ||
  [ ! -x "$wurzel/oben/p;q/bin/Galdrik" ]; then
  cat "$wurzel/ausgabe"
  echo "FAIL: prefix with \";\" (exit $ende): modes" $modi "; not opened:" $zu >&2
  fehler=1
fi
[ "$fehler" -eq 0 ] && echo "installs into a stage, however spelled: OK"
exit "$fehler"
