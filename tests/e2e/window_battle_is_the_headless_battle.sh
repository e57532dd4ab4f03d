#!/usr/bin/env bash
# The window's battle is the headless battle. In the real window on a bare X server, the greedy
# player plays the first level's battle on the second difficulty: once as it comes, and once with
# the whole program stopped for half a second mid-battle (SIGSTOP: every thread blocked, as a frame
# that takes 500 ms blocks it). Each time
#  - the battle ends as the same battle played headless ends: the result, kills, losses, time,
#    score and the player's own tally;
#  - the window's record of the battle (level, difficulty, seed, every input by tick), played
#    again headless, gives the same record and the same field on the window's last tick.
# The window's state is read from its dump, written on SIGUSR1 while it plays and when it quits.
# Skipped (exit 77) only when no X server can be started at all.
set -uo pipefail
velmora=$(realpath "$1")
src=$2
SCREEN_W=1024 SCREEN_H=768
SKIP=77

source "$src/tests/e2e/data/under_x.bash"
run_once_under_x xdotool xauth jq

# --- from here on, under the virtual X server ---
# The window's leaks are checked in window_play.sh; here that would only repeat it, slowly.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
source "$src/tests/e2e/data/real_window.bash"
BATTLE=(--level 0 --difficulty normal --bot greedy)

# The same battle headless (start_game plays on seed 7 too).
"$velmora" --headless --seed 7 --data-dir "$work/headless-data" "${BATTLE[@]}" --dump "$work/headless.json" ||
  fail "the headless battle failed"
expect_dump "$work/headless.json" '.bot.over and .bot.won' "the headless battle is won"

wait_dump() { # wait_dump FILE JQ-TEST WHAT: asks the window for its dump until the test holds
  local i
  for ((i = 0; i < WAIT_SECONDS * 4; i++)); do
    kill -USR1 "$GAME_PID" 2>/dev/null || fail "the game went away ($3)"
    sleep 0.25
    # A dump read while it is being written is no answer yet.
    [ "$(jq -r "$2" "$1" 2>/dev/null)" = true ] && return 0
  done
  fail "$3: not so after ${WAIT_SECONDS}s ($(jq -c '{record: (.record | {ticks}), bot}' "$1" 2>/dev/null))"
}

# What the battle came to, and the field on the last tick.
outcome() { jq -S '{battle: (.battle | {win, kill, loss, score}), bot: (.bot | {won, clicks, endClock, stars, harborsLost})}' "$1"; }
field() {
  jq -S '{record, battle, registry, warBar, tutorial, screens,
    units: [.tree | .. | objects | select((.class? // "") | test("^velmora::(Soldier|Ball|Spell|Effect|Base|Camp|Cannon|Gate)$"))
            | {class, x, y, frame}]}' "$1"
}
same() { # same A B WHAT
  cmp -s "$1" "$2" && return 0
  echo "FAIL: $3"
  diff "$1" "$2" | head -20
  exit 1
}

play_in_window() { # play_in_window NAME STALL(yes|no)
  local name=$1 stall=$2 dump=$work/$1/end.json
  start_game "$work/$name" --windowed "${BATTLE[@]}"
  if [ "$stall" = yes ]; then
    wait_dump "$dump" '.record.ticks >= 150' "$name: five seconds into the battle"
    kill -STOP "$GAME_PID"
    sleep 0.5
    kill -CONT "$GAME_PID"
  fi
  wait_dump "$dump" '.bot.over' "$name: the battle is over"
  # Two seconds more: the result screen draws its stars, which the player's tally keeps.
  local over
  over=$(jq '.record.ticks' "$dump")
  wait_dump "$dump" ".record.ticks >= $over + 60" "$name: two seconds after the end"
  stop_game
  if [ "$stall" = yes ]; then
    expect_dump "$dump" '.window.droppedMs >= 300' "$name: the stall let real time go"
  fi
  outcome "$work/headless.json" >"$work/$name/headless.outcome"
  outcome "$dump" >"$work/$name/window.outcome"
  same "$work/$name/headless.outcome" "$work/$name/window.outcome" "$name: the window's battle ended otherwise than headless"

  "$velmora" --headless --data-dir "$work/$name/replay-data" --play-record "$dump" --dump "$work/$name/replay.json" ||
    fail "$name: the record did not play headless"
  field "$dump" >"$work/$name/window.field"
  field "$work/$name/replay.json" >"$work/$name/replay.field"
  same "$work/$name/window.field" "$work/$name/replay.field" "$name: the record played headless is another battle"
  echo "ok: $name: $(jq -c '.battle' "$work/$name/window.outcome") on both, $(jq '.record.ticks' "$dump") ticks" \
    "$(jq '.record.inputs | length' "$dump") inputs"
}

play_in_window as-it-comes no
play_in_window stalled yes
