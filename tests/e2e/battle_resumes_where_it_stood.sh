#!/usr/bin/env bash
# A battle left at any instant (the run ends there, as when the window closes, or by the exit
# question's Leave) is kept beside
# the store; chosen again, its slot offers to resume it, and resuming rebuilds it exactly where
# it stood: the dump's battle, registry, war bar and the field's part of the display tree are
# byte for byte the ones written as it was left. Instants: during the curtain, mid-order (a
# harbor selected; the pointer held down and dragged), with a spell being aimed, under pause,
# with the window out of focus (the player, back to resume it, is in focus again: sound on), and
# with armies on the move.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

# The field: the battle's layers of the layer manager (ground, harbors, soldiers, cannons, effects).
field='.tree[1].children[0:9]'

same_battle() { # same_battle LEFT RESUMED WHAT
  local part
  for part in .battle .registry .warBar "$field"; do
    if ! cmp -s <(jq -S "$part" "$1") <(jq -S "$part" "$2"); then
      echo "FAIL: $3: $part differs after resuming"
      diff <(jq -S "$part" "$1") <(jq -S "$part" "$2") | head -20
      exit 1
    fi
  done
}

resume_script() {
  cat <<'LINES'
at 700 click-on Start.menu.tab0
at 1600 click-on Profile.profileTile.item0.bg
at 1800 click-on Profile.offer.resume
LINES
}

check_instant() { # check_instant NAME SECONDS [script lines after the guide...]
  local name=$1 seconds=$2
  shift 2
  local dir=$work/$name
  mkdir -p "$dir/left/data"
  { to_level_one; tutorial; printf '%s\n' "$@"; } >"$dir/left.script"
  play "$dir/left" "$dir/left.script" --seconds "$seconds" --dump left.json
  local kept=$dir/left/data/Tarnwick.slot0.replay
  [ -s "$kept" ] || { echo "FAIL: $name: no battle was kept"; exit 1; }
  [ "$(jq '.battle.isShow' "$dir/left/left.json")" = true ] || { echo "FAIL: $name: no battle when left"; exit 1; }
  local ticks
  ticks=$(awk '$1 == "ticks" { print $2 }' "$kept")
  [ "$ticks" = "$(jq '.record.ticks' "$dir/left/left.json")" ] ||
    { echo "FAIL: $name: the kept battle stops short of where it was left"; exit 1; }

  # A first look after the resume tells the tick the battle began on again, which makes the
  # tick it stood on when left (runs are the same frame for frame).
  resume_script >"$dir/resume.script"
  mkdir -p "$dir/probe" && cp -r "$dir/left/data" "$dir/probe/"
  play "$dir/probe" "$dir/resume.script" --seconds 30 --dump probe.json
  # Once resumed, the battle waits paused where it stood (left during the curtain: as soon as
  # the curtain has gone).
  expect "$dir/probe/probe.json" '.battle.isShow and .profile.order == 0 and .screens.Pause and .ticker.pause' \
    "$name: resuming shows the battle, paused"
  local frame recorded
  frame=$(jq '.frame' "$dir/probe/probe.json")
  recorded=$(jq '.record.ticks' "$dir/probe/probe.json")
  local stood=$((frame + 1 - recorded + ticks - 1))
  mkdir -p "$dir/resumed" && cp -r "$dir/left/data" "$dir/resumed/"
  play "$dir/resumed" "$dir/resume.script" --frames "$stood" --dump resumed.json
  same_battle "$dir/left/left.json" "$dir/resumed/resumed.json" "$name"
  echo "ok: $name"
}

check_instant curtain 3.3
check_instant selected 8.3 "at 8000 click-on harbor:0"
check_instant pressed 8.2 "at 8000 press 230 260" "at 8100 move 300 280"
check_instant aiming 8.4 "at 8000 click-on WarBar.spellTile.item1.bg" "at 8200 move 500 300"
check_instant paused 9.5 "at 8000 click-on harbor:0" "at 8100 click-on harbor:1" "at 8500 click-on WarBar.pause"
check_instant leave 30 "at 8000 click-on harbor:0" "at 8100 key back" "at 8400 click-on mc_end.btn_y"
check_instant unfocused 8.5 "at 8000 click-on harbor:0" "at 8200 deactivate"
check_instant marching 24 "at 20000 click-on harbor:0" "at 20100 click-on harbor:1" "at 20200 click-on harbor:1"

expect "$work/unfocused/left/left.json" '.sound.masterVolume == 0' "a window out of focus is silent"
expect "$work/unfocused/probe/probe.json" '.sound.masterVolume == 1' "a battle resumed out of focus has its sound back"
echo "ok: a battle resumes where it stood"
