#!/usr/bin/env bash
# galdrik-bookc names SOURCE_DATE_EPOCH in the book's header, in UTC
# whatever the time zone, so two builds make the same book; a value that is
# no number of seconds is refused.
#   bookc_zeit_check.sh BOOKC SOURCE.bk1 KEYFILE
set -euo pipefail
bookc=$1 quelle=$2 keys=$3
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
SOURCE_DATE_EPOCH=1797140965 TZ=Asia/Tokyo "$bookc" "$quelle" "$ordner/a.bk2" --key "$keys" \
  --log "$ordner/a.log" >/dev/null
sleep 1
SOURCE_DATE_EPOCH=1797140965 TZ=America/Lima "$bookc" "$quelle" "$ordner/b.bk2" --key "$keys" \
  --log "$ordner/b.log" >/dev/null
cmp "$ordner/a.bk2" "$ordner/b.bk2"
datum=$(sed -n 2p "$ordner/a.bk2")
[ "$datum" = "Sun Dec 13 05:49:25 2026" ] || { echo "header date '$datum'" >&2; exit 1; }
for falsch in abc 12x -5; do
  if SOURCE_DATE_EPOCH=$falsch "$bookc" "$quelle" "$ordner/c.bk2" --key "$keys" \
    --log "$ordner/c.log" >/dev/null 2>&1; then
    echo "SOURCE_DATE_EPOCH=$falsch was taken" >&2
    exit 1
  fi
  [ ! -e "$ordner/c.bk2" ] || { echo "SOURCE_DATE_EPOCH=$falsch: a book was written" >&2; exit 1; }
done
echo "book header date from SOURCE_DATE_EPOCH: OK"
