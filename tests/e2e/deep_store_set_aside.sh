#!/usr/bin/env bash
# A store nested deeper than the writer can handle (a list 100,000 levels deep) is damaged: it
# is set aside whole, with a message, and the saves that follow work instead of crashing.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

seed_store "$work/seed.json"
mkdir -p "$work/data"
depth=100000
{
  head -c -2 "$work/seed.json" # the object without its closing brace and line end
  printf ', "deep": '
  printf '%*s' "$depth" '' | tr ' ' '['
  printf '%*s' "$depth" '' | tr ' ' ']'
  printf '}\n'
} >"$work/data/Tarnwick.json"
[ "$(wc -c <"$work/data/Tarnwick.json")" -gt $((2 * depth)) ] || { echo "FAIL: the deep store was not made"; exit 1; }
cp "$work/data/Tarnwick.json" "$work/deep.json"

# Open slot 2 and delete it: a save of the whole store.
cat >"$work/delete.script" <<LINES
at 700 click-on Start.menu.tab0
at 1400 dump $work/profiles.json
at 1500 click-on Profile.profileTile.item2.cover
at 1600 click-on Profile.profileTile.item2.delBtn
at 1700 click-on Profile.profileTile.item2.confirm.yes
at 1800 dump $work/after.json
LINES
play "$work" "$work/delete.script" 2>"$work/err"

grep -q "Tarnwick.json) is nested more than 64 levels deep; kept aside as .*Tarnwick.json.damaged-1" "$work/err" ||
  { echo "FAIL: no message about the deep store: $(cat "$work/err")"; exit 1; }
same_file "$work/data/Tarnwick.json.damaged-1" "$work/deep.json" "the deep store was not kept aside whole"
expect "$work/after.json" '.screens.Profile and .profile.notice == null' "the game plays on and the save worked"
expect "$work/data/Tarnwick.json" \
  '.cookie == ({} | .key_profile2scenarios = null | .key_profile2playData = null | .key_profile2carry = null | .key_profile2pack = null | .key_profile2medals = null | .key_profile2feats = null)' \
  "the save wrote a fresh store: the deleted slot's keys, nothing else"
echo "ok: a store nested too deep is set aside"
