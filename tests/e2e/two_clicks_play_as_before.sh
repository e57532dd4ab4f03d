#!/usr/bin/env bash
# The two clicks with the default share play exactly the battles they played before drag orders,
# several sources and a share to choose were added: the same seed and the same clicks give the
# battle state that was recorded from the program of that time (harbors, soldiers by side, pools,
# selection, kills and losses, the war bar's clock), in the middle and at the end of each run.
# The references in data/two_clicks/ are re-taken with `--retake` only when seeded play is
# meant to change.
set -euo pipefail
velmora=$(realpath "$1")
src=$2
refs="$src/tests/e2e/data/two_clicks"
retake=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

battle_state() { # battle_state DUMP: the parts of a dump that a battle's course decides
  jq -S '{frame, time, registry, battle, warBar: (.warBar | {awaitingCast, chosen, counts, num, time})}' "$1"
}

play() { # play NAME LEVEL SEED SECONDS
  local name=$1 level=$2 seed=$3 seconds=$4
  mkdir -p "$work/$name/data"
  (cd "$work/$name" && "$velmora" --headless --seed "$seed" --data-dir data --level "$level" \
      --seconds "$seconds" --script "$refs/$name.script" --dump end.json)
  for part in mid end; do
    local got="$work/$name/$part.state.json" want="$refs/$name.$part.json"
    battle_state "$work/$name/$part.json" >"$got"
    if [ "$retake" = --retake ]; then
      cp "$got" "$want"
      continue
    fi
    if ! cmp -s "$got" "$want"; then
      echo "FAIL: $name ($part): the two clicks played another battle than before"
      diff "$want" "$got" | head -30
      exit 1
    fi
  done
}

play level9 9 11 25
play level14 14 5 30
echo "ok: the two clicks play as before"
