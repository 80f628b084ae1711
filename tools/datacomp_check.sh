#!/usr/bin/env bash
# Compresses a file with galdrik-datacomp, decodes it again and compares,
# as a user of the tool would run it.
#   datacomp_check.sh BINARY INPUT
set -euo pipefail
binary=$1 input=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$binary" "$input" "$work/packed.emd"
"$binary" -d "$work/packed.emd" "$work/unpacked"
cmp "$input" "$work/unpacked"
if "$binary" -d "$input" "$work/bad" 2>/dev/null; then
  echo "decoding a file that is not compressed succeeded" >&2
  exit 1
fi
[ ! -e "$work/bad" ] || { echo "a failed run left its output" >&2; exit 1; }
# A character device is written as it is: decoding into /dev/null (or a
# link to it) checks a file; /dev/full, which takes no byte, fails.
ln -s /dev/null "$work/nirgends"
for ziel in /dev/null "$work/nirgends"; do
  for richtung in "" -d; do
    quelle=$input
    [ -z "$richtung" ] || quelle=$work/packed.emd
    "$binary" $richtung "$quelle" "$ziel" ||
      { echo "galdrik-datacomp $richtung into $ziel failed" >&2; exit 1; }
  done
done
if [ ! -c /dev/null ] || [ ! -L "$work/nirgends" ]; then
  echo "galdrik-datacomp replaced a device or a link to one" >&2
  exit 1
fi
if [ -c /dev/full ]; then
  ende=0
  "$binary" -d "$work/packed.emd" /dev/full 2>"$work/meldung" || ende=$?
  if [ "$ende" -ne 1 ] || ! grep -qF "cannot write /dev/full" "$work/meldung"; then
    echo "galdrik-datacomp -d into /dev/full: exit $ende ($(cat "$work/meldung"))" >&2
    exit 1
  fi
fi
# What is not a regular file is refused at once, in either direction: a
# pipe without a writer (whose open would wait for one) and a folder.
mkfifo "$work/pipe"
mkdir "$work/ordner"
for quelle in pipe ordner; do
  for richtung in "" -d; do
    ende=0
    timeout 20 "$binary" $richtung "$work/$quelle" "$work/aus" 2>"$work/meldung" || ende=$?
    if [ "$ende" -ne 1 ] || ! grep -qF "$work/$quelle is not a regular file" "$work/meldung" ||
      [ -e "$work/aus" ]; then
      echo "galdrik-datacomp $richtung on a $quelle: exit $ende ($(cat "$work/meldung"))" >&2
      exit 1
    fi
  done
done

# A damaged file either still decodes to the bytes it was made of or is
# refused without an output: single-byte changes spread over the header,
# the block index and the blocks of a file of several blocks.
mehr="$work/mehrblock"
for i in 1 2 3 4 5 6 7; do cat "$input"; head -c $((i * 37)) "$input"; done >"$mehr"
"$binary" "$mehr" "$work/mehr.emd"
laenge=$(stat -c %s "$work/mehr.emd")
falsch=0 abgewiesen=0 faelle=0
for ((pos = 0; pos < laenge; pos += 1 + laenge / 100)); do
  cp "$work/mehr.emd" "$work/kaputt.emd"
  alt=$(od -An -tu1 -j"$pos" -N1 "$work/kaputt.emd")
  neu=$(((alt ^ (pos % 255 + 1)) & 255))
  printf "\\$(printf %03o "$neu")" | dd of="$work/kaputt.emd" bs=1 seek="$pos" conv=notrunc status=none
  rm -f "$work/aus"
  faelle=$((faelle + 1))
  if "$binary" -d "$work/kaputt.emd" "$work/aus" 2>/dev/null; then
    if ! cmp -s "$mehr" "$work/aus"; then
      echo "byte $pos changed: decoded to other bytes and exited 0" >&2
      falsch=$((falsch + 1))
    fi
  else
    abgewiesen=$((abgewiesen + 1))
    if [ -e "$work/aus" ]; then
      echo "byte $pos changed: refused but left an output" >&2
      falsch=$((falsch + 1))
    fi
  fi
  if [ -n "$(find "$work" -maxdepth 1 -name '*aus*' ! -name aus)" ]; then
    echo "byte $pos changed: a half-written output is left" >&2
    exit 1
  fi
done
[ "$falsch" -eq 0 ] || { echo "$falsch of $faelle damaged files gave wrong bytes" >&2; exit 1; }
echo "$faelle damaged files: $abgewiesen refused, the rest decoded whole"
echo "round trip of $input: $(stat -c %s "$input") -> $(stat -c %s "$work/packed.emd") bytes"
