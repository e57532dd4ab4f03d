#!/usr/bin/env bash
# Deleting a slot asks first, then shows its cover again and leaves the other slots unchanged.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

# Two slots with progress, as earlier runs would have left them.
mkdir -p "$work/data"
jq -n '
  def slot(won; stars): [range(27) as $i | {id: $i, win: ($i < won), winTime: 0, open: ($i <= won),
        hardness: 2, kill: 0, loss: 0, time: 0, stars: (if $i < won then stars else 0 end)}];
  {cookie: {key_profile0scenarios: slot(2; 3), key_profile1scenarios: slot(5; 2),
            key_profile1playData: {name: "Guest"}}}' >"$work/data/Tarnwick.json"
cp "$work/data/Tarnwick.json" "$work/seeded.json"

cat >"$work/delete.script" <<LINES
at 700 click-on Start.menu.tab0
at 1400 dump $work/before.json
at 1500 click-on Profile.profileTile.item1.delBtn
at 1600 dump $work/asking.json
at 1700 click-on Profile.profileTile.item1.confirm.yes
at 1800 dump $work/after.json
LINES
play "$work" "$work/delete.script"

item() { echo "[.tree | .. | objects | select(.name? == \"profileTile\") | .children[] | select(.name == \"item$1\")]"; }
# Each in parentheses: a jq pipe binds looser than `and`.
shown() { echo "([$(item "$1")[].children[]? | .name] | index(\"$2\") != null)"; }
rate() { echo "([$(item "$1")[].children[]? | select(.name == \"info\") | .children[] | select(.name == \"sceRate\") | .text][0])"; }
expect "$work/before.json" "$(rate 1) == \"5/27\" and $(rate 0) == \"2/27\"" "both slots show their progress"
expect "$work/before.json" "($(shown 1 cover) | not) and ($(shown 1 confirm) | not)" "no cover over a slot with progress"
expect "$work/asking.json" "$(shown 1 confirm)" "the delete button asks first"
expect "$work/asking.json" "$(rate 1) == \"5/27\"" "asking deletes nothing yet"
expect "$work/after.json" "$(shown 1 cover) and ($(shown 1 confirm) | not) and $(rate 1) == \"0/27\"" \
  "the deleted slot shows its cover again"
expect "$work/after.json" "$(rate 0) == \"2/27\" and ($(shown 0 cover) | not)" "the other slot is unchanged on screen"
expect "$work/data/Tarnwick.json" '.cookie.key_profile1scenarios == null and (.cookie | has("key_profile1scenarios"))' \
  "the slot's level records are deleted"
expect "$work/data/Tarnwick.json" ".cookie.key_profile0scenarios == $(jq -c '.cookie.key_profile0scenarios' "$work/seeded.json")" \
  "slot 0's records are unchanged"
expect "$work/data/Tarnwick.json" '.cookie.key_profile1playData == null' \
  "the slot's other keys (its player record, medals and feats) go with it: a new game starts afresh"
echo "ok: delete a profile slot"
