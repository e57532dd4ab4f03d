#!/usr/bin/env bash
# The real window on a bare X server (no window manager), driven with the mouse as a player
# drives it, on a real level (level 14, two bases of the player's at stage (120, 200) and
# (120, 450), the opponent's ballista at (260, 330)):
#  - a drag from the first base to the cannon sends soldiers there;
#  - then a box drawn on the ground around both bases selects both.
# The dump written when the game quits shows both.
# Skipped (exit 77) only when no X server can be started at all.
set -uo pipefail
velmora=$(realpath "$1")
src=$2
SCREEN_W=1280 SCREEN_H=800
SKIP=77

source "$src/tests/e2e/data/under_x.bash"
run_once_under_x xdotool xauth import convert compare jq awk

# --- from here on, under the virtual X server ---
# The window's leaks are checked in window_play.sh; here that would only repeat it, slowly.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
source "$src/tests/e2e/data/real_window.bash"

press_at() { xdotool mousemove --sync $(to_screen exact "$1" "$2") mousedown 1; }
move_to() { xdotool mousemove --sync $(to_screen exact "$1" "$2"); }
# drag X0 Y0 X1 Y1: the button held over a few steps, as a hand moves, let go at the last one
# (a --sync move to where the pointer already is would wait for a motion that never comes)
drag() {
  press_at "$1" "$2"
  local i
  for i in 1 2 3 4 5 6; do
    move_to $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
    sleep 0.05
  done
  xdotool mouseup 1
}

start_game "$work/drag" --windowed --level 13
wait_geometry 800 600 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
# The bases breed their first soldiers.
sleep 10
drag 120 200 260 330
sleep 0.3
drag 40 120 200 520
# The pointer off the bases, so that only the selection glows.
move_to 330 60
sleep 0.5
import -window root "$work/shown.png"
stop_game
end="$work/drag/end.json"
[ -s "$end" ] || fail "the dump was not written on exit"
# Harbors by their place on the field (the registry's order changes as harbors change hands).
at() { echo "(.registry.harbors | map(.x == $1 and .y == $2) | index(true))"; }
jq -e ".battle.isShow and .battle.id == 13 and ($(at 260 330)) != null" "$end" >/dev/null ||
  fail "not the battle this test expects: $(jq -c '[.battle, [.registry.harbors[] | [.kind, .x, .y]]]' "$end")"
jq -e ".registry.harbors[$(at 260 330)].friends >= 1" "$end" >/dev/null ||
  fail "the drag sent nobody to the cannon: $(jq -c '[.registry.harbors[] | [.kind, .side, .friends]]' "$end")"
jq -e "(.registry.friendAliance | sort) == ([$(at 120 200), $(at 120 450)] | sort)
       and (.orders.shownSelected | sort) == (.registry.friendAliance | sort)" "$end" >/dev/null ||
  fail "the box did not select both bases: $(jq -c '[.registry.friendAliance, .orders]' "$end")"
echo "ok: in the window a drag sends and a box selects"
