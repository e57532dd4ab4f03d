#!/usr/bin/env bash
# A run killed with SIGKILL in the middle of a battle loses at most the last two seconds of it
# and never the slot's progress: the store still holds the level won before, the kept battle is
# whole and offered on the next start, and resuming it rebuilds the battle at the tick it was
# last kept at, paused. Whatever a killed write left behind is gone after that start.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'kill -9 $pid 2>/dev/null || true; rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
pid=

# Level 1 won (saved), then level 2 played on with no input until the kill.
mkdir -p "$work/data"
{ to_level_one; tutorial; win_by_clicks; echo "at 44000 click-on Result.menu.tab2"; } >"$work/first.script"
kept=$work/data/Tarnwick.slot0.replay
(cd "$work" && exec "$velmora" --headless --seed 7 --data-dir data --script first.script --seconds 900 2>/dev/null) &
pid=$!
# Running or stopped, not ended (an ended child stays a zombie until it is waited for).
alive() { local state; state=$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) && [ "$state" != Z ]; }
ticks_kept() { awk '$1 == "ticks" { print $2 }' "$kept" 2>/dev/null || true; }
# The run is let go in short steps and stopped between them, so that it is looked at (and
# killed) at whatever instant a step ends, also in the middle of a write.
for _ in $(seq 1 20000); do
  alive || { echo "FAIL: the run ended before the second battle was kept"; exit 1; }
  kill -CONT $pid
  sleep 0.002
  kill -STOP $pid
  t=$(ticks_kept)
  # Two writes at least into the second battle (the first battle's file went with its result).
  if [ -n "$t" ] && [ "$t" -ge 150 ] && grep -q '^level 1$' "$kept" 2>/dev/null; then break; fi
done
kill -9 $pid
wait $pid 2>/dev/null || true
pid=
cp "$kept" "$work/kept-at-kill.replay"
kept_ticks=$(awk '$1 == "ticks" { print $2 }' "$work/kept-at-kill.replay")

jq -e '.cookie.key_profile0scenarios[0].win == true and .cookie.key_profile0scenarios[1].open == true' \
  "$work/data/Tarnwick.json" >/dev/null || { echo "FAIL: the slot's progress did not survive the kill"; exit 1; }

cat >"$work/second.script" <<LINES
at 700 click-on Start.menu.tab0
at 1600 click-on Profile.profileTile.item0.bg
at 1700 dump $work/offer.json
at 1800 click-on Profile.offer.resume
at 30000 dump $work/resumed.json
LINES
play "$work" "$work/second.script"
offer='.tree | .. | objects | select(.name? == "offer") | .children[] | select(.name == "text") | .text'
expect "$work/offer.json" "[$offer][0] | test(\"level 2 \\\\(easy\\\\)\")" "the kept battle is offered"
expect "$work/resumed.json" ".battle.isShow and .battle.id == 1 and .screens.Pause and .record.ticks >= $kept_ticks" \
  "the resumed battle is level 2, paused, at least where it was kept"
expect "$work/resumed.json" '.levels[0].win and .levels[1].open' "the slot's progress is as it was"
leftovers=$(find "$work/data" -name '.*.tmp-*' | wc -l)
[ "$leftovers" = 0 ] || { echo "FAIL: a killed write's temporary file is still there"; exit 1; }
echo "ok: a killed battle resumes from its last keep (tick $kept_ticks)"
