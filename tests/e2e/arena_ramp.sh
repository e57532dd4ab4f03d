#!/usr/bin/env bash
# A short arena keeps the levels' ramp: on every level and difficulty, one seed, the greedy
# player must win and the idle one must lose within five minutes of game time (the tutorial
# excepted), and the tutorial must be the quickest win on each difficulty.
# VELMORA_ARENA_LEVELS narrows the levels: the sanitizer build sets it, since each game runs
# several times slower there.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=${VELMORA_ARENA_LEVELS:-0-26}
"$src/scripts/arena" --velmora "$velmora" --levels "$levels" --bots greedy,idle --seeds 7 \
  --seconds 330 --jobs 2 --out "$work/arena" 2>"$work/log" || { cat "$work/log"; exit 1; }
python3 - "$work/arena/arena.csv" <<'EOF2'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
problems = []
for r in rows:
    where = f"level {r['level']} {r['difficulty']} {r['bot']}"
    if r["bot"] == "greedy" and r["result"] != "won":
        problems.append(f"{where}: {r['result']} after {r['time']} s, not won")
    if r["bot"] == "idle" and r["level"] != "0" and (r["result"] != "lost" or int(r["time"]) > 300):
        problems.append(f"{where}: {r['result']} after {r['time']} s, not lost within 300 s")
for difficulty in sorted({r["difficulty"] for r in rows}):
    wins = {int(r["level"]): int(r["time"]) for r in rows
            if r["bot"] == "greedy" and r["difficulty"] == difficulty and r["result"] == "won"}
    if 0 in wins and any(t < wins[0] for l, t in wins.items() if l != 0):
        quicker = min((t, l) for l, t in wins.items() if l != 0)
        problems.append(f"{difficulty}: the tutorial takes {wins[0]} s, level {quicker[1]} only {quicker[0]} s")
for p in problems:
    print("FAIL:", p)
if problems:
    sys.exit(1)
print(f"ok: {len(rows)} games keep the ramp")
EOF2
