#!/usr/bin/env bash
# --level N is a practice battle on the built-in records: a slot with ten levels won keeps them
# however the practice ends, and choosing the slot afterwards loads its own progress. Levels
# outside 0 to 26 are a usage error.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

seed_store "$work/data/Tarnwick.json"
cp "$work/data/Tarnwick.json" "$work/seeded.json"

# Level 1 in practice, won, then to the level select, back to the profiles and into slot 0.
{
  echo "at 3000 dump $work/battle.json"
  tutorial
  win_by_clicks
  echo "at 40000 dump $work/result.json"
  echo "at 44000 click-on Result.menu.tab0"
  echo "at 46000 dump $work/select.json"
  echo "at 46100 click-on Select.back"
  echo "at 47500 click-on Profile.profileTile.item0.bg"
  echo "at 48900 dump $work/slot0.json"
} >"$work/practice.script"
play "$work" "$work/practice.script" --level 0

expect "$work/battle.json" '.battle.isShow and .battle.id == 0 and .battle.hardness == 2 and .profile.practice' \
  "the practice battle runs on level 1 on the first difficulty"
expect "$work/battle.json" '[.levels[] | select(.win)] == [] and .levels[0].open' "it plays on the built-in records"
expect "$work/result.json" '.screens.Result and .battle.win' "the practice battle is won"
same_file "$work/data/Tarnwick.json" "$work/seeded.json" "the result of a practice battle changed the store"
expect "$work/select.json" '.screens.Select and .levels[1].open' "the practice progress shows on the level select"
expect "$work/slot0.json" '.screens.Select and (.profile.practice | not) and .profile.order == 0' \
  "choosing a slot ends the practice"
expect "$work/slot0.json" '[.levels[] | select(.win)] | length == 10' "slot 0 loads its own ten won levels"
same_file "$work/data/Tarnwick.json" "$work/seeded.json" "the store changed after a practice"

# Levels that don't exist are refused before anything runs.
for level in 27 99 -1 x; do
  code=0
  "$velmora" --headless --frames 1 --data-dir "$work/data" --level "$level" 2>"$work/err" >/dev/null || code=$?
  [ "$code" -eq 2 ] || { echo "FAIL: --level $level gave exit $code, expected 2"; exit 1; }
  grep -q "^velmora: --level needs a level number from 0 to 26" "$work/err" ||
    { echo "FAIL: --level $level said: $(cat "$work/err")"; exit 1; }
done
"$velmora" --headless --frames 3 --data-dir "$work/data" --level 26 --dump "$work/last.json"
expect "$work/last.json" '.battle.isShow and .battle.id == 26' "--level 26 plays the last level"
same_file "$work/data/Tarnwick.json" "$work/seeded.json" "a practice of the last level changed the store"
# Read whole first: grep -q stops reading at the match, and the program writing the rest would
# die of a broken pipe, which pipefail counts as a failure.
usage=$("$velmora" --help)
grep -q "nothing of it is saved" <<<"$usage" || { echo "FAIL: --help doesn't say --level saves nothing"; exit 1; }
echo "ok: a practice level leaves the slots alone"
