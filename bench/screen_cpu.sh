#!/usr/bin/env bash
# The whole process's CPU use, full screen on a virtual X display (xvfb-run, whose GL is drawn
# in software), while a built-in player plays the last level: sampled from SKIP to SKIP + SAMPLE
# seconds after the start, in percent of one core, with the peak resident memory after it.
# One row per screen size and present path.
#
#   bench/screen_cpu.sh [VELMORA]
#
# SIZES (default "1920x1080 2560x1440"), PRESENTS (default "auto gl"; "-" runs without
# --present, for a build that has no such option), SKIP (20), SAMPLE (10).
set -euo pipefail
velmora=$(realpath "${1:-build/velmora}")
sizes=${SIZES:-1920x1080 2560x1440}
presents=${PRESENTS:-auto gl}
skip=${SKIP:-20}
sample=${SAMPLE:-10}
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"

ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

measure() { # measure SIZE PRESENT: prints "cpu_% peak_rss_mb"
  local size=$1 present=$2 label="$1-$2"
  mkdir -p "$work/$label"
  local how=(--present "$present")
  [ "$present" = - ] && how=()
  xvfb-run -a -s "-screen 0 ${size}x24" sh -c 'echo $$ >"$0.pid"; exec env SDL_AUDIODRIVER=dummy "$@"' \
    "$work/$label" "$velmora" "${how[@]}" --level 26 --bot greedy --data-dir "$work/$label" \
    2>"$work/$label.log" &
  local runner=$!
  sleep "$skip"
  local pid
  pid=$(cat "$work/$label.pid")
  local a b
  a=$(ticks "$pid")
  sleep "$sample"
  b=$(ticks "$pid")
  local rss
  rss=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status")
  kill -TERM "$pid" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$sample" -v r="$rss" 'BEGIN { printf "%.1f %d\n", (b - a) * 100 / hz / s, r }'
}

echo "| screen | present | process CPU (% of a core) | peak RSS (MB) |"
echo "| --- | --- | --- | --- |"
for size in $sizes; do
  for present in $presents; do
    read -r cpu rss < <(measure "$size" "$present")
    echo "| $size | $present | $cpu | $rss |"
  done
done
