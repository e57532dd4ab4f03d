#!/usr/bin/env bash
# The tutorial on level 1 shows steps 0 to 4 in answer to the clicks that send them and ends
# when a spell is cast; clicks outside the highlighted rectangle reach nothing meanwhile.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

{
  to_level_one
  echo "at 4000 dump $work/step0.json"
  # The pause button lies outside step 0's rectangle, yet stays open; the step waits meanwhile.
  echo "at 4500 click-on WarBar.pause"
  echo "at 5000 dump $work/paused.json"
  echo "at 5100 click-on Pause.resumeBtn"
  echo "at 5500 dump $work/resumed.json"
  # The logo beside it is masked.
  echo "at 5600 click-on WarBar.logoBtn"
  echo "at 5700 dump $work/masked.json"
  tutorial "$work"
  echo "at 9000 click-on harbor:0"
  echo "at 9100 click 400 450"
  echo "at 9200 dump $work/later.json"
} >"$work/tutorial.script"
play "$work" "$work/tutorial.script"

expect "$work/step0.json" '.tutorial.listening and .tutorial.step == 0' "step 0 when the battle starts"
expect "$work/paused.json" '.screens.Pause and .tutorial.step == 0 and .tutorial.covered' \
  "the pause button works during the guide, and the step gives way to the pause screen"
expect "$work/resumed.json" '(.screens.Pause | not) and .tutorial.step == 0 and (.tutorial.covered | not)' \
  "after the pause the guide goes on with its step"
expect "$work/masked.json" '.webOpened == [] and .tutorial.step == 0' "the mask keeps the logo from clicks"
for n in 1 2 3 4; do
  expect "$work/step$n.json" ".tutorial.step == $n" "step $n follows its click"
done
expect "$work/step4.json" '.warBar.chosen == 0 and .warBar.awaitingCast' "step 4 comes with a chosen spell"
expect "$work/after.json" '(.tutorial.listening | not) and .tutorial.step == null' "casting the spell ends the guide"
expect "$work/after.json" '.battle.spells == 1 and .warBar.chosen == -1 and .warBar.counts[0] == 2' \
  "the spell was cast once"
expect "$work/later.json" '.tutorial.step == null' "no step comes back after the guide has ended"
echo "ok: tutorial steps"
