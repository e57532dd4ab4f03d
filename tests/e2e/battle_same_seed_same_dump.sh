#!/usr/bin/env bash
# A battle replays exactly: the same seed and the same clicks give byte-identical dumps, with the
# opponent's attacks, the cannons and the spells all drawing on the one random source. A
# different seed plays a different battle.
set -euo pipefail
velmora=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/clicks.script" <<'EOF'
at 2000 click-on harbor:0
at 2200 click-on harbor:1
at 6000 click-on harbor:0
at 6200 click-on harbor:2
at 12000 dump mid.json
EOF
play() { # play DIR SEED
  mkdir -p "$work/$1/data"
  (cd "$work/$1" && "$velmora" --headless --seed "$2" --data-dir data --level 9 --seconds 25 \
      --script "$work/clicks.script" --dump end.json)
}
play a 11
play b 11
play c 12
for f in mid.json end.json; do
  cmp -s "$work/a/$f" "$work/b/$f" || { echo "FAIL: $f differs between two runs of one seed"; diff "$work/a/$f" "$work/b/$f" | head -20; exit 1; }
done
jq -e '.battle.isShow and (.registry.harbors | length) > 2' "$work/a/end.json" >/dev/null ||
  { echo "FAIL: no battle in the dump"; jq -c '.battle, .registry' "$work/a/end.json" | head -c 1500; exit 1; }
if cmp -s "$work/a/end.json" "$work/c/end.json"; then
  echo "FAIL: another seed played the very same battle"; exit 1
fi
echo "ok: one seed, one battle"
