#!/usr/bin/env bash
# The program started again on the same data directory shows the same progress: the profile
# screen summarises slot 0, and choosing it loads level 1 won with its stars and level 2 open.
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
  echo "at 44000 click-on Result.menu.tab0"
  echo "at 46000 dump $work/first.json"
} >"$work/first.script"
play "$work" "$work/first.script"
expect "$work/first.json" '.screens.Select and (.battle.isShow | not) and .levels[1].open' \
  "the first run ends on the level select with level 2 open"
cp "$work/data/Tarnwick.json" "$work/saved.json"

cat >"$work/second.script" <<LINES
at 700 click-on Start.menu.tab0
at 1400 dump $work/profiles.json
at 1500 click-on Profile.profileTile.item0.bg
at 2500 dump $work/levels.json
LINES
play "$work" "$work/second.script"

slot='.tree | .. | objects | select(.name? == "item0") | .children[]? | select(.name == "info") | .children[]'
expect "$work/profiles.json" "[$slot | select(.name == \"sceRate\") | .text] == [\"1/27\"]" "slot 0 shows one level won"
expect "$work/profiles.json" "[$slot | select(.name == \"starRate\") | .text] == [\"3/81\"]" "slot 0 shows three stars"
expect "$work/levels.json" '.screens.Select and .profile.order == 0' "slot 0 leads to the level select"
expect "$work/levels.json" '.levels[0].win and .levels[0].stars == 3 and .levels[1].open and (.levels[2].open | not)' \
  "the second run has the first run's progress"
cmp -s "$work/data/Tarnwick.json" "$work/saved.json" || { echo "FAIL: reading the progress changed the store"; exit 1; }
echo "ok: progress survives a restart"
