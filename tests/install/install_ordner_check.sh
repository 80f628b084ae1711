#!/usr/bin/env bash
# An install into a stage (DESTDIR) opens the folders in the stage, and
# changes the mode of nothing outside it, however the stage is spelled:
# a closed folder above it (as a user's home is) stays closed. Runs in a
# throw-away folder, as any user.
#
#   install_ordner_check.sh CMAKE BUILD_DIR [INSTALL_ARGS...]
set -euo pipefail
cmake=$1
build=$2
shift 2
wurzel=$(mktemp -d)
# The install writes its list of files over the one of the user's own
# install: kept and put back.
liste="$build/install_manifest.txt"
if [ -f "$liste" ]; then cp -p "$liste" "$wurzel.liste"; fi
zurueck() {
  if [ -f "$wurzel.liste" ]; then mv "$wurzel.liste" "$liste"; else rm -f "$liste"; fi
  chmod -R u+rwx "$wurzel" 2>/dev/null || true
  rm -rf "$wurzel"
}
trap zurueck EXIT
fehler=0
# NAME DESTDIR: the stage is $wurzel/oben/buehne however DESTDIR spells it.
# In the last, the stage's usr is a link to $wurzel/oben/fremd, outside it.
faelle=(
  "doppelt|$wurzel//oben//buehne"
  "schraeg|$wurzel/oben/buehne/"
  "tilde|~/oben/buehne"
  "verweis|$wurzel/verweis/buehne"
  "zurueck|$wurzel/oben/fremd/../buehne"
  "verweis_innen|$wurzel/oben/buehne"
)
for fall in "${faelle[@]}"; do
  name=${fall%%|*}
  destdir=${fall#*|}
  chmod 700 "$wurzel"
  rm -rf "$wurzel/oben" "$wurzel/verweis"
  mkdir -m 700 "$wurzel/oben" "$wurzel/oben/fremd"
  ln -s oben "$wurzel/verweis"
  if [ "$name" = verweis_innen ]; then
    mkdir -m 700 "$wurzel/oben/buehne"
    ln -s ../fremd "$wurzel/oben/buehne/usr"
  fi
  ende=0
  (umask 077 && HOME=$wurzel DESTDIR=$destdir "$cmake" --install "$build" --prefix /usr "$@") \
    >"$wurzel/ausgabe" 2>&1 || ende=$?
  [ "$ende" -eq 0 ] || { cat "$wurzel/ausgabe"; echo "FAIL: $name: the install ended with $ende" >&2; fehler=1; }
  modi=$(cd "$wurzel" && stat -c '%a %n' . oben oben/fremd)
  if [ "$modi" != "$(printf '700 .\n700 oben\n700 oben/fremd')" ]; then
    echo "FAIL: $name (DESTDIR=$destdir): modes outside the stage changed:" $modi >&2
    fehler=1
  fi
  if [ "$name" != verweis_innen ]; then
    zu=$(find "$wurzel/oben/buehne" -mindepth 1 -type d ! -perm 755 -printf '%m %P\n')
    if [ -n "$zu" ]; then
      echo "FAIL: $name (DESTDIR=$destdir): folders of the stage not opened:" $zu >&2
      fehler=1
    fi
  fi
done
[ "$fehler" -eq 0 ] && echo "installs into a stage, however spelled: OK"
exit "$fehler"
