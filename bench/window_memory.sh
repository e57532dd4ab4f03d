#!/usr/bin/env bash
# The window's resident memory over a battle, measured on a virtual X display (xvfb-run): the
# game plays the last level in its 800x600 window with the greedy bot, and the script prints,
# at each sample time, the whole resident set, the heap's part of it and the part mapped from
# files (the program and its libraries, the graphics driver among them), in MB.
#
#   bench/window_memory.sh [VELMORA] [SECONDS...]
#
# VELMORA defaults to build/velmora, the sample times to 10 30 60 120. LEVEL and BOT change the
# battle. The goal for the window at 800x600 is a resident set under 150 MB at every sample.
set -euo pipefail
velmora=$(realpath "${1:-build/velmora}")
shift || true
samples=("$@")
[ ${#samples[@]} -gt 0 ] || samples=(10 30 60 120)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Inside the virtual display: runs the game, samples it, ends it.
if [ -z "${WINDOW_MEMORY_INNER:-}" ]; then
  WINDOW_MEMORY_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$velmora" "${samples[@]}"
fi

export SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"
"$velmora" --windowed --level "${LEVEL:-26}" --bot "${BOT:-greedy}" --data-dir "$work/data" \
  >"$work/log" 2>&1 &
pid=$!

# kB of the mappings whose name matches the awk pattern, summed over their Rss lines.
rss_of() { awk -v want="$1" '/^[0-9a-f]+-[0-9a-f]+ /{ name = $6 } /^Rss:/{ if (name ~ want) kb += $2 } END{ print kb + 0 }' "/proc/$pid/smaps"; }

printf '%8s %8s %8s %8s\n' seconds rss_MB heap_MB file_MB
worst=0
elapsed=0
for at in "${samples[@]}"; do
  sleep $((at - elapsed))
  elapsed=$at
  kill -0 "$pid" 2>/dev/null || { echo "the game ended before $at s:" >&2; cat "$work/log" >&2; exit 1; }
  rss=$(awk '/^VmRSS:/{ print $2 }' "/proc/$pid/status")
  heap=$(rss_of '^\\[heap\\]$')
  file=$(rss_of '^/')
  printf '%8d %8.1f %8.1f %8.1f\n' "$at" "$(bc <<<"scale=1; $rss/1024")" "$(bc <<<"scale=1; $heap/1024")" \
    "$(bc <<<"scale=1; $file/1024")"
  [ "$rss" -gt "$worst" ] && worst=$rss
done
kill "$pid"
wait "$pid" 2>/dev/null || true
printf 'peak sampled: %.1f MB\n' "$(bc <<<"scale=1; $worst/1024")"
