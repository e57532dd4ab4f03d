#!/usr/bin/env bash
# The window's figures, measured on a virtual X display (xvfb-run): the time from the start of
# the program to its first presented frame and to its second (a practice launch presents the
# closed curtain first and its battle on the second), its CPU use while it runs at 30 frames a second
# (the whole process and its main thread, in percent of one core) and its peak resident memory.
# Three screens: the start screen left alone (a still menu), a battle on the last level, and that
# battle paused (a menu over a still field, with the war bar's clock still counting). The
# user's cache directory is one of the script's own: the first row is the first start of a
# build (nothing cached yet), the others later starts. The graphics driver's shader cache is
# warmed first. The game runs in an 800x600 window; with FULL=1 it runs full screen (the screen
# is 1280x800), as it starts for a player.
#
#   bench/window_figures.sh [VELMORA] [RUNS]
#
# VELMORA defaults to build/velmora, RUNS (runs of each screen; the table gives medians) to 3.
# Each run waits SETTLE seconds after the first frame, then samples CPU over SAMPLE seconds. A
# screen reached by a click (CLICK="X Y" in stage pixels) gets the click after SETTLE seconds,
# and SETTLE more before the sample.
set -euo pipefail
velmora=$(realpath "${1:-build/velmora}")
runs=${2:-3}
settle=${SETTLE:-2}
sample=${SAMPLE:-5}
windowed=--windowed
[ "${FULL:-}" = 1 ] && windowed=
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"

# utime + stime of a /proc stat file, in clock ticks (the name field may hold spaces).
ticks() { sed 's/.*) //' "$1" | awk '{ print $12 + $13 }'; }

# One run: prints "first_frame_ms second_frame_ms process_cpu_% main_thread_cpu_% peak_rss_mb".
measure() { # measure LABEL ARGS...
  local label=$1
  shift
  local log="$work/$label.log" data="$work/$label.data"
  mkdir -p "$data"
  : >"$log"
  # The start time is taken in the shell that then becomes the program (exec), so the figure
  # runs from the program's own start to its first presented frame.
  xvfb-run -a -s "-screen 0 1280x800x24" sh -c \
    'echo $$ >"$0.pid"; echo "$DISPLAY $XAUTHORITY" >"$0.x"; date +%s%N >"$0.t0"; exec env VELMORA_REPORT_FIRST_FRAME=1 SDL_AUDIODRIVER=dummy "$@"' \
    "$work/$label" "$velmora" $windowed --data-dir "$data" "$@" 2>"$log" &
  local runner=$!
  local pid="" line=""
  for _ in $(seq 1 200); do
    [ -s "$work/$label.pid" ] && pid=$(cat "$work/$label.pid")
    line=$(grep -m1 'first frame presented at' "$log" || true)
    [ -n "$line" ] && break
    sleep 0.05
  done
  if [ -z "$line" ] || [ -z "$pid" ]; then
    echo "no first frame for $label:" >&2
    cat "$log" >&2
    kill "$runner" 2>/dev/null || true
    return 1
  fi
  local t0 t1 t2 second=""
  t0=$(cat "$work/$label.t0")
  t1=$(echo "$line" | awk '{ print $(NF-1) }')
  for _ in $(seq 1 100); do
    second=$(grep -m1 'second frame presented at' "$log" || true)
    [ -n "$second" ] && break
    sleep 0.05
  done
  t2=$(echo "${second:-x 0 x}" | awk '{ print $(NF-1) }')
  sleep "$settle"
  if [ -n "${CLICK:-}" ]; then
    local display xauth win at
    read -r display xauth <"$work/$label.x"
    win=$(DISPLAY=$display XAUTHORITY=$xauth xdotool search --sync --name Velmora | head -n 1)
    # The stage point in the window: the stage is stretched over it when full screen.
    at=$CLICK
    [ -z "$windowed" ] && at=$(echo "$CLICK" | awk '{ printf "%d %d", $1 * 1280 / 800, $2 * 800 / 600 }')
    # shellcheck disable=SC2086 # "X Y"
    DISPLAY=$display XAUTHORITY=$xauth xdotool mousemove --window "$win" $at click 1
    sleep "$settle"
  fi
  local p0 m0 p1 m1
  p0=$(ticks "/proc/$pid/stat")
  m0=$(ticks "/proc/$pid/task/$pid/stat")
  sleep "$sample"
  p1=$(ticks "/proc/$pid/stat")
  m1=$(ticks "/proc/$pid/task/$pid/stat")
  local hwm
  hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$runner" 2>/dev/null || true
  rm -f "$work/$label.pid" "$work/$label.x"
  awk -v t0="$t0" -v t1="$t1" -v t2="$t2" -v p="$((p1 - p0))" -v m="$((m1 - m0))" -v hz="$hz" -v s="$sample" -v hwm="$hwm" \
    'BEGIN { printf "%.0f %.0f %.1f %.1f %.0f\n", t1 / 1000 - t0 / 1e6, (t2 > 0 ? t2 / 1000 - t0 / 1e6 : -1),
             100 * p / hz / s, 100 * m / hz / s, hwm / 1024 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

report() { # report LABEL RUNS ARGS...
  local label=$1 n=$2
  shift 2
  : >"$work/$label.runs"
  for i in $(seq 1 "$n"); do measure "$label$i" "$@" >>"$work/$label.runs"; done
  local col
  printf '%-12s' "$label"
  for col in 1 2 3 4 5; do printf ' %14s' "$(awk -v c=$col '{ print $c }' "$work/$label.runs" | median)"; done
  printf '\n'
}

# The graphics driver keeps compiled shaders in a cache of its own, which a desktop has filled
# since its first program that drew with it; it is filled first here, by a run that is not
# reported, so that the first-start row is the first start of this build and not of the driver.
export MESA_SHADER_CACHE_DIR="$work/driver-cache"
(settle=0 sample=0 XDG_CACHE_HOME="$work/warm-up" measure warm-up >/dev/null)

printf '%-12s %14s %14s %14s %14s %14s\n' screen first_frame_ms second_frame_ms process_cpu_% main_cpu_% peak_rss_mb
report first-start 1
report start "$runs"
report level26 "$runs" --level 26
CLICK="34 574" report paused26 "$runs" --level 26 # the war bar's pause button
echo "($runs runs each, medians; CPU sampled over ${sample}s after ${settle}s; $(nproc) CPUs: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'))"
