#!/usr/bin/env bash
# A new player wins level 1: the result shows the medal the win opened, the medals screen of
# the start menu shows it open for the slot just played (the profile screen's visit leaves
# another slot current), and a second run reads it back from the store.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

{
  to_level_one
  tutorial
  win_by_clicks
  echo "at 44000 dump $work/result.json"
  echo "at 44100 click-on Result.menu.tab0"
  echo "at 45500 click-on Select.back"
  echo "at 46500 click-on Profile.back"
  echo "at 47500 click-on Start.menu.tab1"
  echo "at 48500 dump $work/medals.json"
} >"$work/win.script"
play "$work" "$work/win.script"

icons='[.tree | .. | objects | select(.name? == "Medals") | .. | objects | select(.name? == "icon") | .frame]'
expect "$work/result.json" '.screens.Result and .medals.lastWon == [0]' "the win opened the first medal"
expect "$work/result.json" '[.tree | .. | objects | select(.name? == "medal")] | length > 0' "the result has its medal plaque"
expect "$work/medals.json" '.screens.Medals and (.screens.Start | not)' "the start menu's second item opens the medals"
expect "$work/medals.json" "$icons | length == 21" "all 21 medals are shown"
expect "$work/medals.json" "$icons == [2] + [range(20) | 1]" "the first medal shows open, the others closed"

# A later run: the slot's medals come back from the store once the slot is chosen.
cat >"$work/again.script" <<LINES
at 700 click-on Start.menu.tab1
at 1700 dump $work/before-choice.json
at 1800 click-on Medals.back
at 2600 click-on Start.menu.tab0
at 3400 click-on Profile.profileTile.item0.bg
at 4400 dump $work/chosen.json
LINES
play "$work" "$work/again.script"
expect "$work/before-choice.json" "$icons == [2] + [range(20) | 1]" "the medals screen reads the slot from the store"
expect "$work/chosen.json" '.screens.Select and .medals.open == [0] and .medals.sce == 1 and .medals.times == 1' \
  "choosing the slot reads its medals and feats back"
echo "ok: medals from a real win"
