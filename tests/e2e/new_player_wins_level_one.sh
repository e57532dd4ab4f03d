#!/usr/bin/env bash
# A new player: start menu, profile slot 0, level select, level 1 on the first difficulty, a
# battle won by clicks, the result with its stars, then the next level. The store on disk then
# holds slot 0's records with level 2 open.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

{
  echo "at 2500 dump $work/select.json"
  to_level_one
  echo "at 4000 dump $work/battle.json"
  tutorial
  win_by_clicks
  echo "at 44000 dump $work/result.json"
  echo "at 44100 click-on Result.menu.tab2"
  echo "at 46000 dump $work/next.json"
} >"$work/play.script"
play "$work" "$work/play.script"

expect "$work/select.json" '.screens.Select and (.screens.Profile | not) and .profile.order == 0' \
  "slot 0 leads to the level select"
expect "$work/select.json" '[.levels[] | .open] == ([true] + [range(26) | false])' "a new slot has only level 1 open"
expect "$work/battle.json" '.battle.isShow and .battle.id == 0 and .battle.hardness == 2 and .screens.WarBar' \
  "level 1 starts on the first difficulty"
expect "$work/battle.json" '(.screens.BG | not) and .screens.GameBG and (.screens.Select | not)' \
  "in battle the menu backdrop is hidden and the field shows"
expect "$work/battle.json" '.warBar.num == 1 and .levels[0].hardness == 2' "the war bar shows level 1"
expect "$work/result.json" '.screens.Result and .battle.win' "the battle is won and the result is shown"
expect "$work/result.json" '.levels[0].win and .levels[0].stars == 3 and .levels[1].open' \
  "level 1 won with three stars and level 2 open"
expect "$work/next.json" '.battle.isShow and .battle.id == 1 and (.screens.Result | not) and .warBar.num == 2' \
  "next starts level 2"

store="$work/data/Tarnwick.json"
expect "$store" '.cookie.key_profile0scenarios | length == 27' "slot 0's 27 records are on disk"
expect "$store" '.cookie.key_profile0scenarios[0].win and .cookie.key_profile0scenarios[0].stars == 3' \
  "level 1 is saved won with its stars"
expect "$store" '.cookie.key_profile0scenarios[1].open and (.cookie.key_profile0scenarios[2].open | not)' \
  "level 2 is saved open, level 3 closed"
expect "$store" '.cookie | keys | all(startswith("key_profile0"))' "only slot 0 was written"
expect "$store" '.cookie.key_profile0medals[0].open and ([.cookie.key_profile0medals[] | select(.open)] | length == 1)' \
  "the first win opened the first medal, and only it, kept with the slot"
expect "$store" '.cookie.key_profile0feats == {"sce": 1, "times": 1}' "the slot counts one battle won"
expect "$work/result.json" '.medals.lastWon == [0]' "the result shows the medal the battle opened"
echo "ok: a new player wins level 1"
