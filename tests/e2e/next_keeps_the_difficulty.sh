#!/usr/bin/env bash
# "Next" on the result screen plays the next level on the difficulty just played: the war bar's
# casts, the battle's difficulty and the record stored after it all agree, whatever difficulty
# the next level was last played on.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

# Slot 0's level 4 was last played on the hardest difficulty (no extra casts).
seed_store "$work/seed.json"
mkdir -p "$work/data"
jq '.cookie.key_profile0scenarios[3].hardness = 0' "$work/seed.json" >"$work/data/Tarnwick.json"

# The first difficulty (two extra casts of every spell), level 3 lost, then Next to level 4,
# which is lost as well. The first difficulty's opponent waits longer between its attacks, so
# a player who does nothing loses these levels in two to three minutes.
{
  to_slot 0 0
  echo "at 2800 click-on Select.scenarioTile.item2.bg"
  echo "at 170000 dump $work/first.json"
  echo "at 170100 click-on Result.menu.tab2"
  echo "at 173000 dump $work/next.json"
  echo "at 400000 dump $work/second.json"
} >"$work/next.script"
play "$work" "$work/next.script"

expect "$work/first.json" '.screens.Result and .battle.id == 2 and .battle.hardness == 2' "level 3 ends on the first difficulty"
expect "$work/next.json" '.battle.isShow and .battle.id == 3 and .battle.hardness == 2 and .levels[3].hardness == 2' \
  "Next starts level 4 on the difficulty just played"
expect "$work/next.json" '.warBar.counts == [3, 3, 2, 2]' "the war bar grants level 4's casts plus two of each"
expect "$work/second.json" '.screens.Result and .battle.id == 3' "level 4 ends"
expect "$work/data/Tarnwick.json" '.cookie.key_profile0scenarios[3].hardness == 2' \
  "the stored record holds the difficulty that was played"
echo "ok: Next keeps the difficulty"
