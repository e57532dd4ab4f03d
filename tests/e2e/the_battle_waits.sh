#!/usr/bin/env bash
# A battle under way waits for the player: the exit question, a lost focus and the pause and
# help keys each hold it where it stands, clock included, and it goes on exactly from there.
# The exit question says what is kept; keys stand for the war bar's controls.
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
  # The exit question over a battle with soldiers on their way.
  echo "at 9200 key escape"
  echo "at 9300 dump $work/asked-a.json"
  echo "at 12300 dump $work/asked-b.json"
  echo "at 12400 click-on mc_end.btn_n"
  echo "at 12450 dump $work/stayed.json"
  echo "at 14450 dump $work/went-on.json"
  # The focus goes: the pause screen is up, and stays up when the focus comes back.
  echo "at 15000 deactivate"
  echo "at 15100 dump $work/away-a.json"
  echo "at 18100 dump $work/away-b.json"
  echo "at 18200 activate"
  echo "at 18300 dump $work/back.json"
  # The exit question over the pause screen: staying keeps the pause.
  echo "at 19000 key back"
  echo "at 19100 click-on mc_end.btn_n"
  echo "at 19200 dump $work/still-paused.json"
  echo "at 19300 key space"
  echo "at 19800 dump $work/resumed.json"
  # Help by its key and away again; a spell chosen by its digit, and unchosen.
  echo "at 20000 key h"
  echo "at 20100 dump $work/help.json"
  echo "at 21000 key h"
  echo "at 21500 dump $work/no-help.json"
  echo "at 21600 key 1"
  echo "at 21700 dump $work/chosen.json"
  echo "at 21800 key 1"
  echo "at 21900 key p"
  echo "at 22000 dump $work/p.json"
} >"$work/waits.script"
play "$work" "$work/waits.script"

soldiers='[.tree | .. | objects | select(.class? == "velmora::Soldier") | [.x, .y]]'
garrisons='[.registry.harbors[] | [.friends, .enemeies]]'
question='[.tree | .. | objects | select(.name? == "mc_end") | .. | objects | select(.name? == "info") | .text][0]'

expect "$work/asked-a.json" '.hold == ["exitQuestion"] and .ticker.pause' "the exit question holds the battle"
expect "$work/asked-a.json" "$soldiers | length > 0" "soldiers are on their way"
expect "$work/asked-a.json" "$question | startswith(\"Your progress is saved, and this battle is kept to resume.\")" \
  "the question says the battle under way is kept to resume"
a_soldiers=$(jq -c "$soldiers" "$work/asked-a.json")
a_garrisons=$(jq -c "$garrisons" "$work/asked-a.json")
a_time=$(jq '.warBar.time' "$work/asked-a.json")
expect "$work/asked-b.json" "$soldiers == $a_soldiers and $garrisons == $a_garrisons" \
  "nothing moved, was bred or arrived while the question was up"
expect "$work/asked-b.json" ".warBar.time == $a_time" "the clock stood while the question was up"
expect "$work/stayed.json" '.hold == [] and (.ticker.pause | not)' "Stay lets the battle go on"
expect "$work/went-on.json" ".warBar.time == $a_time + 2" "the clock goes on from where it stood"
expect "$work/went-on.json" "$soldiers != $a_soldiers" "the soldiers walk on"

expect "$work/away-a.json" '.screens.Pause and .hold == ["pauseScreen"]' "a lost focus shows the pause screen"
b_time=$(jq '.warBar.time' "$work/away-a.json")
expect "$work/away-b.json" ".warBar.time == $b_time" "the clock stands while the game is away"
expect "$work/back.json" '.screens.Pause and .ticker.pause' "the pause screen waits for the player's return"

expect "$work/still-paused.json" '.screens.Pause and .hold == ["pauseScreen"] and ([.tree[] | select(.name? == "mc_end")] | length == 0)' \
  "staying from the question over the pause screen keeps the pause"
expect "$work/resumed.json" '(.screens.Pause | not) and .hold == [] and (.ticker.pause | not)' "Space resumes"

expect "$work/help.json" '.screens.Help and .hold == ["help"]' "H opens help, which holds the battle"
expect "$work/no-help.json" '(.screens.Help | not) and .hold == []' "H again closes it"
expect "$work/chosen.json" '.warBar.chosen == 0 and .warBar.awaitingCast' "1 chooses the first spell"
expect "$work/p.json" '.warBar.chosen == -1 and .screens.Pause' "1 again unchooses it, and P pauses"

# In a practice battle nothing is kept, and the question says so.
cat >"$work/practice.script" <<LINES
at 3000 key back
at 3100 dump $work/practice.json
LINES
play "$work/practice" "$work/practice.script" --level 3
expect "$work/practice.json" "$question | startswith(\"Nothing of this practice is saved.\")" \
  "the question over a practice battle says nothing is kept"
expect "$work/practice.json" '.hold == ["exitQuestion"]' "the practice battle waits too"
echo "ok: the battle waits"
