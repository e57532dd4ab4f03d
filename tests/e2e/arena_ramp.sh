#!/usr/bin/env bash
# The campaign keeps its curve: the arena plays every level on every difficulty with every
# built-in player and three seeds, and its table must show every game ending (and no player
# left waiting with nothing to order), the greedy player's winning times rising band by band
# with the last three the hardest, the rush player losing from level 17 on, the difficulties
# differing for a player who casts nothing, and three stars earned on the hard tab only on
# some levels (tools/arena_claims.py holds the measures).
# VELMORA_ARENA_LEVELS narrows the levels: the sanitizer build sets it, since each game runs
# several times slower there.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=${VELMORA_ARENA_LEVELS:-0-26}
"$src/scripts/arena" --velmora "$velmora" --levels "$levels" --seeds 1,2,3 --seconds 420 --jobs 3 \
  --out "$work/arena" 2>"$work/log" || { cat "$work/log"; exit 1; }
python3 "$src/tools/arena_claims.py" "$work/arena/arena.csv"
