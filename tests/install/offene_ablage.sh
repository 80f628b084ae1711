#!/usr/bin/env bash
# Names the folder in which a check that starts programs as another user
# (nobody, when run as root) makes its own folders: TMPDIR when that user
# may enter it, else /tmp. A per-user TMPDIR, as a private login gives root
# (0700), is closed to nobody. Fails, saying so, when neither will do.
#
#   offene_ablage.sh
set -euo pipefail
ablage=$(realpath -m "${TMPDIR:-/tmp}")
als=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  als=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
for kandidat in "$ablage" /tmp; do
  if [ -d "$kandidat" ] && [ -w "$kandidat" ] &&
    { [ "${#als[@]}" -eq 0 ] || "${als[@]}" test -x "$kandidat"; }; then
    echo "$kandidat"
    exit 0
  fi
done
echo "FAIL: programs are started as nobody, who may enter neither $ablage nor /tmp:" \
  "give a TMPDIR every user may enter" >&2
exit 1
