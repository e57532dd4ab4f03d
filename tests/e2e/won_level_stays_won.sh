#!/usr/bin/env bash
# A won level stays won: losing a replay of it keeps its win, its stars and its best winning
# time on disk, and the profile screen still counts every level won and every star earned.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

seed_store "$work/data/Tarnwick.json"
before=$(jq -c '.cookie.key_profile0scenarios[2]' "$work/data/Tarnwick.json")

# Level 3 of slot 0 (won with 3 stars), left alone until the opponent wins it.
{
  to_slot 0 0
  echo "at 2800 click-on Select.scenarioTile.item2.bg"
  echo "at 100000 dump $work/result.json"
  echo "at 100100 click-on Result.menu.tab0"
  echo "at 101500 click-on Select.back"
  echo "at 102500 dump $work/profiles.json"
} >"$work/replay.script"
play "$work" "$work/replay.script"

expect "$work/result.json" '.screens.Result and (.battle.win | not) and .battle.id == 2' "the replay is lost"
level='.cookie.key_profile0scenarios[2]'
expect "$work/data/Tarnwick.json" "$level.win == true and $level.stars == 3 and $level.winTime == 42" \
  "the lost replay keeps the win, the stars and the best winning time (was $before)"
expect "$work/data/Tarnwick.json" "$level.time > 0 and $level.time != 60 and $level.kill != 30 and $level.hardness == 2" \
  "the lost replay writes its own time, kills and difficulty"
expect "$work/data/Tarnwick.json" '[.cookie.key_profile0scenarios[] | select(.win)] | length == 10' \
  "slot 0 still holds ten won levels"
slot='.tree | .. | objects | select(.name? == "item0") | .children[]? | select(.name == "info") | .children[]'
expect "$work/profiles.json" "[$slot | select(.name == \"sceRate\") | .text] == [\"10/27\"]" "slot 0 shows ten levels won"
expect "$work/profiles.json" "[$slot | select(.name == \"starRate\") | .text] == [\"30/81\"]" "slot 0 shows thirty stars"
echo "ok: a won level stays won"
