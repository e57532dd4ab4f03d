#!/usr/bin/env bash
# A store that parses but holds values out of range loads as the nearest sound values: stars 0
# to 3, counts 0 and up, a difficulty 0 to 2, flags from booleans (or numbers). The profile
# screen and the level select agree on what is won, and the next save writes sound values.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

seed_store "$work/seed.json"
mkdir -p "$work/data"
jq '.cookie.key_profile0scenarios |= (
      .[0] = {id: 0, win: true, open: true, stars: 2147483647, kill: 1e12, loss: -5, time: -1, hardness: 7, winTime: 9e18}
    | .[1] = {id: 1, win: 1, open: 1, stars: 99, hardness: -3, kill: 2.5}
    | .[2] = {id: 2, win: "yes", open: true, stars: 3}
    | .[3] = {id: 3, win: true, open: true, stars: -2, winTime: 1e300}
    | .[4] = {id: 4, win: true, open: "true", stars: 2.7, loss: 18446744073709551615}
    | .[5:] = [])' "$work/seed.json" >"$work/data/Tarnwick.json"

{
  echo "at 700 click-on Start.menu.tab0"
  echo "at 1400 dump $work/profiles.json"
  echo "at 1600 click-on Profile.profileTile.item0.bg"
  echo "at 2700 dump $work/levels.json"
  echo "at 2700 click-on Select.menu.tab0"
  echo "at 2800 click-on Select.scenarioTile.item0.bg"
  tutorial
  win_by_clicks
  echo "at 44000 click-on Result.menu.tab0"
  echo "at 46000 dump $work/after.json"
} >"$work/odd.script"
play "$work" "$work/odd.script"

slot='.tree | .. | objects | select(.name? == "item0") | .children[]? | select(.name == "info") | .children[]'
expect "$work/profiles.json" "[$slot | select(.name == \"sceRate\") | .text] == [\"4/27\"]" "four levels count as won"
expect "$work/profiles.json" "[$slot | select(.name == \"starRate\") | .text] == [\"8/81\"]" "their stars count 3 + 3 + 0 + 2"
big=2147483647
expect "$work/levels.json" "(.levels[0] | .win and .stars == 3 and .kill == $big and .loss == 0 and .time == 0 and .hardness == 2 and .winTime == $big)" \
  "level 1 loads clamped"
expect "$work/levels.json" '(.levels[1] | .win and .open and .stars == 3 and .hardness == 0 and .kill == 2)' \
  "level 2 loads numbers as flags, clamped stars and difficulty"
expect "$work/levels.json" '(.levels[2] | (.win | not) and .stars == 3) and (.levels[3] | .win and .stars == 0 and .winTime == 2147483647)' \
  "levels 3 and 4 load sound values"
expect "$work/levels.json" "(.levels[4] | .win and (.open | not) and .stars == 2 and .loss == $big)" "level 5 loads sound values"
expect "$work/levels.json" '[.levels[] | select(.win)] | length == 4' "the level records count the same wins as the profile screen"
frames='[.tree | .. | objects | select(.name? == "scenarioTile") | .. | objects | select(.name? == "rate") | .frame]'
expect "$work/levels.json" "$frames | .[0:5] == [4, 4, 4, 1, 3] and all(.[]; . >= 1 and . <= 4)" \
  "the level select shows 0 to 3 stars on every tile"

expect "$work/after.json" '.screens.Select and .levels[0].win' "level 1 is won again"
saved='.cookie.key_profile0scenarios'
expect "$work/data/Tarnwick.json" "[$saved[] | select(.stars < 0 or .stars > 3 or .hardness < 0 or .hardness > 2 or .kill < 0 or .loss < 0 or .time < 0 or .winTime < 0 or (.win | type) != \"boolean\" or (.open | type) != \"boolean\")] == []" \
  "the next save writes only sound values"
expect "$work/data/Tarnwick.json" "$saved[0].stars == 3 and $saved[1].win == true and $saved[2].win == false and $saved[4].stars == 2" \
  "the saved values are the loaded ones"
echo "ok: saved values load sound"
