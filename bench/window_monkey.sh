#!/usr/bin/env bash
# A long careless session in the real window, for its memory: on a virtual X display with no
# window manager, random clicks all over the window, random keys of the game (pause, help,
# spells, shares, Escape, F11) and random window sizes, for SECONDS (600 by default). Every
# SAMPLE seconds (30) it prints the resident set; at the end it sets the window back to 800x600,
# lets it settle and prints the resident set there, with the peak (VmHWM) of the session.
# A game that quits (its exit question answered by a click) is started again and counted.
#
#   bench/window_monkey.sh [VELMORA] [SECONDS]
#
# The goal for the window back at 800x600 is a resident set under 150 MB after any session.
set -euo pipefail
velmora=$(realpath "${1:-build/velmora}")
seconds=${2:-600}
sample=${SAMPLE:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "${WINDOW_MONKEY_INNER:-}" ]; then
  WINDOW_MONKEY_INNER=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$velmora" "$seconds"
fi

export SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"
RANDOM=${MONKEY_SEED:-1}
keys=(space p h 1 2 3 4 q w e r Escape F11 ctrl+a Return)
clicks=0 presses=0 resizes=0 starts=0

start() {
  "$velmora" --windowed --data-dir "$work/data" --settings "$work/settings.json" >>"$work/log" 2>&1 &
  pid=$!
  starts=$((starts + 1))
  win=
  for _ in $(seq 100); do
    win=$(xdotool search --name '^Velmora$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window" >&2; cat "$work/log" >&2; exit 1; }
}

rss() { awk "/^$1:/{ printf \"%.1f\", \$2 / 1024 }" "/proc/$pid/status"; }

act() {
  eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null)" || return 0
  local roll=$((RANDOM % 100))
  if [ "$roll" -lt 80 ]; then
    xdotool mousemove --window "$win" $((RANDOM % WIDTH)) $((RANDOM % HEIGHT)) click 1 2>/dev/null || true
    clicks=$((clicks + 1))
  elif [ "$roll" -lt 97 ]; then
    xdotool key --window "$win" "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null || true
    presses=$((presses + 1))
  else
    xdotool windowsize "$win" $((400 + RANDOM % 1520)) $((300 + RANDOM % 780)) 2>/dev/null || true
    resizes=$((resizes + 1))
  fi
}

start
printf '%8s %8s %8s\n' seconds rss_MB starts
begin=$SECONDS next=$sample
while ((SECONDS - begin < seconds)); do
  kill -0 "$pid" 2>/dev/null || start
  act
  sleep 0.15
  if ((SECONDS - begin >= next)); then
    printf '%8d %8s %8d\n' $((SECONDS - begin)) "$(rss VmRSS)" "$starts"
    next=$((next + sample))
  fi
done
kill -0 "$pid" 2>/dev/null || start
xdotool windowsize "$win" 800 600
sleep 10
echo "$clicks clicks, $presses keys, $resizes resizes, $starts starts of the game"
echo "back at 800x600: $(rss VmRSS) MB; peak of the last game: $(rss VmHWM) MB"
kill "$pid"
wait "$pid" 2>/dev/null || true
