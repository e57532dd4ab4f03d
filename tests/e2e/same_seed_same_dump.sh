#!/usr/bin/env bash
# The same seed and the same script give byte-identical dumps, at the end and in the middle.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() { # run directory; each run starts from its own empty store, as a fresh player would
  mkdir -p "$work/$1/data"
  (cd "$work/$1" && "$velmora" --headless --seed 7 --data-dir data --param portal=none \
      --script "$src/tests/e2e/data/replay.script" --frames 90 --dump end.json)
}
play a
play b

for f in end.json mid.json; do
  [ -s "$work/a/$f" ] || { echo "FAIL: $f was not written"; exit 1; }
  cmp "$work/a/$f" "$work/b/$f" || { echo "FAIL: $f differs between two runs"; diff "$work/a/$f" "$work/b/$f" | head -20; exit 1; }
done

# The dump is the platform's: frame, game time, the tree and the launch parameters.
grep -q '"frame": 90' "$work/a/end.json" || { echo "FAIL: end.json has no frame 90"; cat "$work/a/end.json"; exit 1; }
grep -q '"time": 3000' "$work/a/end.json" || { echo "FAIL: end.json has no time 3000"; exit 1; }
grep -q '"frame": 60' "$work/a/mid.json" || { echo "FAIL: mid.json was not taken in frame 60"; exit 1; }
grep -q '"portal": "none"' "$work/a/end.json" || { echo "FAIL: launch parameters missing"; exit 1; }
grep -q '"tree"' "$work/a/end.json" || { echo "FAIL: no tree section"; exit 1; }
echo "ok: identical dumps"
