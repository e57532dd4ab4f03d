#!/usr/bin/env bash
# A screen on its way out takes no clicks: a level tile clicked while the level select fades
# out (or before it has faded in) starts no hidden battle, a slot clicked while the profile
# screen fades out changes nothing, and so no battle's result can land in another slot.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

seed_store "$work/data/Tarnwick.json"
cp "$work/data/Tarnwick.json" "$work/seeded.json"

cat >"$work/race.script" <<LINES
at 700 click-on Start.menu.tab0
at 710 click-on Start.menu.tab2
at 1600 click-on Profile.profileTile.item1.bg
at 1650 click-on Profile.profileTile.item0.delBtn
at 1700 click-on Profile.profileTile.item0.bg
at 1950 click-on Select.scenarioTile.item0.bg
at 2000 dump $work/fading_in.json
at 3000 click-on Select.back
at 3100 click-on Select.scenarioTile.item2.bg
at 3200 click-on Select.scenarioTile.item1.bg
at 3300 dump $work/fading_out.json
at 4000 dump $work/profiles.json
at 4500 click-on Profile.profileTile.item0.bg
at 6000 dump $work/slot0.json
at 6100 click-on Select.scenarioTile.item3.bg
at 6200 dump $work/battle.json
LINES
play "$work" "$work/race.script"

confirm='[.tree | .. | objects | select(.name? == "item0") | .children[]? | select(.name == "confirm")] | length'
expect "$work/fading_in.json" '[.ads[] | select(.call == "moreGames")] == []' "the start menu took no click while fading out"
expect "$work/fading_in.json" ".profile.order == 1 and ($confirm) == 0" \
  "the profile screen took no click while fading out"
expect "$work/fading_in.json" '.screens.Select and (.battle.isShow | not)' "a level select fading in starts no battle"
expect "$work/fading_out.json" '(.battle.isShow | not) and (.screens.WarBar | not)' \
  "a level select fading out starts no battle"
expect "$work/profiles.json" '.screens.Profile and (.screens.Select | not) and (.battle.isShow | not)' \
  "back leads to the profiles with no battle behind them"
expect "$work/slot0.json" '.screens.Select and .profile.order == 0 and (.battle.isShow | not)' "slot 0 is chosen"
expect "$work/battle.json" '.battle.isShow and .battle.id == 3' "a fully shown level select starts the battle"
same_file "$work/data/Tarnwick.json" "$work/seeded.json" "the races wrote into the store"
echo "ok: leaving screens take no clicks"
