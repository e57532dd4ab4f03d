#!/usr/bin/env bash
# The real window on a bare X server:
#  - a battle left headless is offered in its slot; resumed in the window, it is rebuilt at
#    once (nothing drawn on the way) and waits paused; a quit request (SIGTERM) then keeps it at
#    the very tick it had;
#  - a replay watched in the window holds at --tick until Space, and plays at four times the
#    speed after the key 4; the player's own clicks meanwhile change nothing.
# Skipped (exit 77) only when no X server can be started at all.
set -uo pipefail
velmora=$(realpath "$1")
src=$2
SCREEN_W=1024 SCREEN_H=768
SKIP=77

source "$src/tests/e2e/data/under_x.bash"
run_once_under_x xdotool xauth jq awk

# --- from here on, under the virtual X server ---
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
source "$src/tests/e2e/data/real_window.bash"
source "$src/tests/e2e/data/screens_flow.bash"

# Headless: a battle left in slot 0 after its guide, and a won battle's replay.
mkdir -p "$work/left/data"
{ to_level_one; tutorial; echo "at 8000 click-on harbor:0"; echo "at 8100 click-on harbor:1"; } >"$work/left.script"
(cd "$work/left" && "$velmora" --headless --seed 7 --data-dir data --script "$work/left.script" --seconds 12) ||
  fail "the headless run that leaves a battle failed"
kept_ticks=$(awk '$1 == "ticks" { print $2 }' "$work/left/data/Tarnwick.slot0.replay")
[ -n "$kept_ticks" ] || fail "no battle was kept headless"
mkdir -p "$work/won/data"
{ to_level_one; tutorial; win_by_clicks; } >"$work/won.script"
(cd "$work/won" && "$velmora" --headless --seed 7 --data-dir data --script "$work/won.script" --seconds 44 \
  --record won.replay) || fail "the headless run that records a win failed"
replay_ticks=$(awk '$1 == "ticks" { print $2 }' "$work/won/won.replay")

wait_seconds() { sleep "$1"; kill -0 "$GAME_PID" 2>/dev/null || fail "the game quit by itself"; }
# Until the game's dump (written on SIGUSR1, the game playing on) passes a jq test.
wait_for() { # wait_for DIR JQ-TEST WHAT
  local i
  for ((i = 0; i < WAIT_SECONDS * 4; i++)); do
    rm -f "$1/end.json"
    kill -USR1 "$GAME_PID" 2>/dev/null || fail "the game quit by itself ($3)"
    sleep 0.25
    [ -s "$1/end.json" ] && [ "$(jq -r "$2" "$1/end.json" 2>/dev/null)" = true ] && return 0
  done
  fail "$3: not within ${WAIT_SECONDS}s"
}
# A sanitizer build runs too slowly for the window's own pace to be measured.
sanitized=$(ldd "$velmora" 2>/dev/null | grep -c 'libasan' || true)

# Resumed in the window: Play, the slot, Resume; then it waits paused.
mkdir -p "$work/resume"
cp -r "$work/left/data" "$work/resume/"
start_game "$work/resume" --windowed
wait_for "$work/resume" '.screens.Start' "the start screen"
click_stage exact 400 240
wait_for "$work/resume" '.screens.Profile' "the profile screen"
click_stage exact 220 264
wait_for "$work/resume" '[.tree | .. | objects | select(.name? == "offer")] | length > 0' "the offer"
click_stage exact 326 364
wait_for "$work/resume" '.screens.Pause' "the resumed battle"
stop_game
expect_dump "$work/resume/end.json" ".battle.isShow and .screens.Pause and .record.ticks >= $kept_ticks" \
  "the battle resumed in the window waits paused, past where it was kept"
now=$(awk '$1 == "ticks" { print $2 }' "$work/resume/data/Tarnwick.slot0.replay")
[ "$now" = "$(jq '.record.ticks' "$work/resume/end.json")" ] ||
  fail "the quit request did not keep the battle at its last tick ($now, not $(jq '.record.ticks' "$work/resume/end.json"))"

# A replay held at tick 200: it stays there, and the player's clicks reach nothing.
mkdir -p "$work/held"
start_game "$work/held" --windowed --replay "$work/won/won.replay" --tick 200
wait_for "$work/held" '.record.ticks == 200' "the replay reaching tick 200"
click_stage exact 400 300
click_stage exact 25 575
wait_seconds 2
stop_game
expect_dump "$work/held/end.json" '.record.ticks == 200 and .battle.isShow and (.screens.Pause | not)' \
  "a replay held at its tick stays there, untouched by clicks"
[ -z "$(ls -A "$work/held/data")" ] || fail "a replay wrote to the profile store"

# Four times the speed: a battle of $replay_ticks ticks is over in well under its own time.
mkdir -p "$work/fast"
start_game "$work/fast" --windowed --replay "$work/won/won.replay"
wait_for "$work/fast" '.battle.isShow' "the replay's battle"
xdotool key --window "$WIN" 4
started=$(date +%s.%N)
wait_for "$work/fast" '.screens.Result and .battle.win' "the replay at four times the speed reaching its result"
took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
if [ "$sanitized" = 0 ]; then
  awk -v took="$took" -v t="$replay_ticks" 'BEGIN { exit !(took < t / 30 / 2) }' ||
    fail "a replay of $replay_ticks ticks took ${took}s at four times the speed"
fi
stop_game
expect_dump "$work/fast/end.json" ".record.ticks >= $replay_ticks" "the replay played to its end"
echo "ok: battles resume and replays play in the window"
