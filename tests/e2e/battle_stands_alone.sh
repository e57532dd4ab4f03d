#!/usr/bin/env bash
# A battle stands alone: level 3 on the second difficulty, played by the greedy player, is the
# same battle (the player's clicks on the same ticks of the battle, the same field on its 900th
# tick, the same end) whether it starts straight away (--level), from the level select by the
# shortest way, after a detour through the screens, or after another battle of it.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"
seed_store "$work/seed.json" # slot 0: levels 0 to 9 won, so level 3 is open

# A level chosen at 100q + 10 ms starts the battle on tick 3q + 1, whose 900th tick (the
# boundary before it, where a script's dump is taken) falls at 100q + 30000 ms exactly.
field_at() { echo "at $(($1 - 10 + 30000)) dump $2"; }

run() { # run NAME SCRIPT-LINES [options]: a run with its own copy of the store
  local name=$1 lines=$2
  shift 2
  mkdir -p "$work/$name/data"
  cp "$work/seed.json" "$work/$name/data/Tarnwick.json"
  printf '%s\n' "$lines" >"$work/$name/play.script"
  play "$work/$name" "$work/$name/play.script" --bot greedy "$@"
}

# Straight into the battle at start-up: its first boundary is tick 1's, as for a level chosen at 10 ms.
run straight "$(field_at 10 field.json; echo "at 120000 dump end.json")" --level 2 --difficulty normal
run shortest "$(to_slot 0 1
  echo "at 3010 click-on Select.scenarioTile.item2.bg"
  field_at 3010 field.json
  echo "at 125000 dump end.json")"
run detour "$(cat <<LINES
at 700 click-on Start.menu.tab0
at 1600 click-on Profile.back
at 2500 click-on Start.menu.tab0
at 3400 click-on Profile.profileTile.item0.bg
at 4500 click-on Select.menu.tab2
at 4800 click-on Select.menu.tab1
at 5010 click-on Select.scenarioTile.item2.bg
LINES
  field_at 5010 field.json
  echo "at 127000 dump end.json")"
run again "$(to_slot 0 1
  echo "at 3010 click-on Select.scenarioTile.item2.bg"
  echo "at 80000 dump first.json"
  echo "at 80100 click-on Result.menu.tab0"
  echo "at 82010 click-on Select.scenarioTile.item2.bg"
  field_at 82010 field.json
  echo "at 200000 dump end.json")"

expect "$work/again/first.json" '.screens.Result and .bot.over and .bot.won' "the first battle of 'again' is over before the second starts"
expect "$work/straight/end.json" '.bot.over and .bot.won and .battle.id == 2 and .battle.hardness == 1' "the battle is won"

# What a battle is: its record (the end's 'ticks' aside: each run was stopped at its own time)
# and its end; and the field on one tick of it: every building and unit where it stands.
outcome() {
  jq -S '{record: (.record | del(.ticks)), battle, endClock: .bot.endClock, stars: .bot.stars}' "$1"
}
field() {
  jq -S '{record, battle, registry, warBar,
    units: [.tree | .. | objects | select((.class? // "") | test("^velmora::(Soldier|Ball|Spell|Effect|Base|Camp|Cannon|Gate)$"))
            | {class, x, y, frame}]}' "$1"
}
outcome "$work/straight/end.json" >"$work/straight.outcome"
field "$work/straight/field.json" >"$work/straight.field"
[ "$(jq '.record.inputs | length' "$work/straight.outcome")" -gt 20 ] || { echo "FAIL: the player hardly played"; exit 1; }
[ "$(jq '.units | length' "$work/straight.field")" -gt 10 ] || { echo "FAIL: the field at tick 900 is empty"; exit 1; }
for name in shortest detour again; do
  outcome "$work/$name/end.json" >"$work/$name.outcome"
  field "$work/$name/field.json" >"$work/$name.field"
  if ! cmp -s "$work/straight.field" "$work/$name.field"; then
    echo "FAIL: the field on the battle's 900th tick differs after the $name way"
    diff "$work/straight.field" "$work/$name.field" | head -20
    exit 1
  fi
  if ! cmp -s "$work/straight.outcome" "$work/$name.outcome"; then
    echo "FAIL: the battle played differently after the $name way"
    diff "$work/straight.outcome" "$work/$name.outcome" | head -20
    exit 1
  fi
done
echo "ok: the battle is the same however it was reached ($(jq -c '.battle | {win, kill, loss, score}' "$work/straight.outcome"))"
