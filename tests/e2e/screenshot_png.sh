#!/usr/bin/env bash
# --screenshot and a screenshot line write 800x600 PNG files.
set -euo pipefail
velmora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'at 100 screenshot %s/line.png\n' "$work" >"$work/shot.script"
"$velmora" --headless --frames 10 --script "$work/shot.script" --screenshot "$work/end.png"

for f in end.png line.png; do
  png="$work/$f"
  [ -s "$png" ] || { echo "FAIL: $f not written"; exit 1; }
  # The signature, then the IHDR chunk whose first fields are width and height (big-endian).
  sig=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  [ "$sig" = "89504e470d0a1a0a" ] || { echo "FAIL: $f is not a PNG ($sig)"; exit 1; }
  ihdr=$(od -An -c -j12 -N4 "$png" | tr -d ' \n')
  [ "$ihdr" = "IHDR" ] || { echo "FAIL: $f has no IHDR first ($ihdr)"; exit 1; }
  size=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
  [ "$size" = "0 0 3 32 0 0 2 88" ] || { echo "FAIL: $f is not 800x600 (bytes: $size)"; exit 1; }
done

# A screenshot that cannot be written is a failure, not a success.
if "$velmora" --headless --screenshot /nonexistent-dir/x.png 2>"$work/err"; then
  echo "FAIL: exit 0 although the screenshot was not written"; exit 1
fi
grep -q "cannot write the screenshot" "$work/err" || { echo "FAIL: no message"; cat "$work/err"; exit 1; }
echo "ok: 800x600 PNGs"
