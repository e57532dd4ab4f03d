#!/usr/bin/env bash
# Pause freezes walking, breeding and the battle clock (a pause costs the player no time in
# the result); quit leads to the level select and leaves no battle behind.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

{
  to_level_one
  tutorial
  echo "at 9000 click-on harbor:0"
  echo "at 9100 click-on harbor:1"
  echo "at 9200 click-on WarBar.pause"
  echo "at 9300 dump $work/paused-a.json"
  echo "at 12300 dump $work/paused-b.json"
  echo "at 12500 click-on Pause.quitBtn"
  echo "at 13500 dump $work/quit.json"
} >"$work/pause.script"
play "$work" "$work/pause.script"

soldiers='[.tree | .. | objects | select(.class? == "velmora::Soldier") | [.x, .y]]'
garrisons='[.registry.harbors[] | [.friends, .enemeies]]'
expect "$work/paused-a.json" '.screens.Pause and .ticker.pause' "the pause screen is up and the ticker stands still"
expect "$work/paused-a.json" "$soldiers | length > 0" "soldiers are on the field"
a_soldiers=$(jq -c "$soldiers" "$work/paused-a.json")
a_garrisons=$(jq -c "$garrisons" "$work/paused-a.json")
a_time=$(jq '.warBar.time' "$work/paused-a.json")
expect "$work/paused-b.json" "$soldiers == $a_soldiers" "no soldier moved during the pause"
expect "$work/paused-b.json" "$garrisons == $a_garrisons" "no soldier was bred or arrived during the pause"
expect "$work/paused-b.json" ".warBar.time == $a_time" "the battle clock stood for the three seconds"
expect "$work/quit.json" '.screens.Select and .screens.BG and (.screens.Pause | not) and (.screens.WarBar | not)' \
  "quit leads to the level select over the menu backdrop"
expect "$work/quit.json" '(.battle.isShow | not) and (.registry.harbors | length == 0) and (.ticker.pause | not)' \
  "quit leaves no battle and no stand-still behind"
expect "$work/quit.json" '(.tutorial.listening | not) and .tutorial.step == null' "quit leaves no tutorial behind"
echo "ok: pause freezes the battle"
