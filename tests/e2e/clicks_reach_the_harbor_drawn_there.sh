#!/usr/bin/env bash
# Where a harbor stands about a hall's height above another, the ground where the upper one's
# soldiers stand belongs to neither: the lower harbor's empty count box and its bar's
# surroundings take no click. An order given there goes to no harbor below, a spell pressed
# there is cast, and a click on the upper harbor's picture gives it the order.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

pairs_found=0
for level in 13 15 24 26; do
  dir="$work/l$level"
  echo "at 100 dump $dir/start.json" >"$work/start.script"
  play "$dir" "$work/start.script" --level "$level"
  # Upper and lower harbors: nearly one above the other, 120 to 180 px apart.
  pairs=$(jq -r '[.registry.harbors | to_entries[] | {i: .key, x: .value.x, y: .value.y, side: .value.side}] as $h
    | [$h[] as $u | $h[] as $l
       | select(($u.x - $l.x | fabs) <= 40 and ($l.y - $u.y) >= 120 and ($l.y - $u.y) <= 180)
       | "\($u.i) \($u.x) \($u.y) \($l.i) \($l.side)"] | .[]' "$dir/start.json")
  source_index=$(jq '[.registry.harbors | to_entries[] | select(.value.side == 1) | .key] | first' "$dir/start.json")
  while read -r upper ux uy lower lside; do
    [ -n "$upper" ] || continue
    pairs_found=$((pairs_found + 1))
    # Where the upper harbor's last row of soldiers stands, and a point of its picture.
    gx=$((ux + 18)) gy=$((uy + 29))
    px=$((ux + 10)) py=$((uy + 5))
    {
      echo "at 15000 click-on WarBar.spellTile.item0.bg"
      echo "at 15100 click $gx $gy"
      echo "at 15200 dump $dir/spell-$upper.json"
    } >"$work/spell.script"
    play "$dir" "$work/spell.script" --level "$level"
    expect "$dir/spell-$upper.json" "(.warBar.counts[0] == $(jq '.warBar.counts[0]' "$dir/start.json") - 1) and (.warBar.awaitingCast | not)" \
      "level $level: a spell pressed where harbor $upper's soldiers stand is cast, not caught by harbor $lower"

    [ "$source_index" = "$lower" ] || [ "$source_index" = "$upper" ] && continue
    {
      echo "at 15000 click-on harbor:$source_index"
      echo "at 15100 click $gx $gy"
      echo "at 15150 dump $dir/ground-$upper.json"
      echo "at 15200 click-on harbor:$source_index"
      echo "at 15300 click $px $py"
      echo "at 15350 dump $dir/order-$upper.json"
    } >"$work/order.script"
    play "$dir" "$work/order.script" --level "$level"
    expect "$dir/ground-$upper.json" ".registry.harbors[$lower].friends == 0" \
      "level $level: a click where harbor $upper's soldiers stand sends nobody to harbor $lower"
    expect "$dir/order-$upper.json" ".registry.harbors[$upper].friends > 0 and .registry.harbors[$lower].friends == 0" \
      "level $level: a click on harbor $upper's picture sends the order there"
  done <<<"$pairs"
done
[ "$pairs_found" -gt 0 ] || { echo "FAIL: no level has a harbor standing above another"; exit 1; }
echo "ok: clicks reach the harbor drawn there ($pairs_found pairs)"
