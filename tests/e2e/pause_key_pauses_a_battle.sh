#!/usr/bin/env bash
# The desktop's pause keys (P and Pause) do what the war bar's pause button does in a battle,
# and nothing on the menus; a second press over the pause screen opens nothing more.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

{
  echo "at 500 key p"
  echo "at 600 dump $work/menu.json"
  to_level_one
  tutorial
  echo "at 8000 key p"
  echo "at 8100 dump $work/p.json"
  echo "at 8200 key code:19"
  echo "at 8300 click-on Pause.resumeBtn"
  echo "at 8900 dump $work/resumed.json"
  echo "at 9000 key code:19"
  echo "at 9100 dump $work/pause.json"
} >"$work/keys.script"
play "$work" "$work/keys.script"
expect "$work/menu.json" '.screens.Start and (.screens.Pause | not)' "the pause key does nothing on the start screen"
expect "$work/p.json" '.screens.Pause and .ticker.pause' "P pauses the battle"
expect "$work/resumed.json" '(.screens.Pause | not) and (.ticker.pause | not)' "a second key over the pause screen opens nothing; Resume goes on"
expect "$work/pause.json" '.screens.Pause and .ticker.pause' "the Pause key pauses the battle"
echo "ok: the pause keys pause a battle"
