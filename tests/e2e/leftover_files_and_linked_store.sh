#!/usr/bin/env bash
# A start removes the temporary files that runs killed mid-save left beside the store, and no
# other file; a store file that is a symbolic link is written through to its target.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

seed_store "$work/data/Tarnwick.json"
cp "$work/data/Tarnwick.json" "$work/seeded.json"

# Process numbers that run nothing now stand for the killed runs.
dead=()
for pid in $(seq 4000000 4000100); do
  kill -0 "$pid" 2>/dev/null || dead+=("$pid")
  [ "${#dead[@]}" -eq 3 ] && break
done
[ "${#dead[@]}" -eq 3 ] || { echo "FAIL: no free process numbers to stand for killed runs"; exit 1; }
for pid in "${dead[@]}"; do printf '{"cookie": {' >"$work/data/.Tarnwick.json.tmp-$pid-1"; done
printf 'half' >"$work/data/.Tarnwick.json.tmp-${dead[0]}-17"
# Not leftovers of this store: a live run's file, other stores' files, names not of ours.
kept=(".Tarnwick.json.tmp-$$-1" ".Other.json.tmp-${dead[0]}-1" ".Tarnwick.json.tmp-x-1" ".Tarnwick.json.tmp-${dead[1]}-"
      "Tarnwick.json.damaged-1" "notes.txt" ".Tarnwick.json.tmp-${dead[2]}-2-3")
for f in "${kept[@]}"; do printf 'keep' >"$work/data/$f"; done
mkdir "$work/data/.Tarnwick.json.tmp-${dead[1]}-9" # a folder of that name isn't ours either

echo "# only the start" >"$work/start.script"
play "$work" "$work/start.script" --frames 3
left=$(cd "$work/data" && ls -A | sort)
want=$(printf '%s\n' "${kept[@]}" "Tarnwick.json" ".Tarnwick.json.tmp-${dead[1]}-9" | sort)
[ "$left" = "$want" ] || { echo "FAIL: after the start the folder holds"; echo "$left"; echo "expected"; echo "$want"; exit 1; }
for f in "${kept[@]}"; do [ "$(cat "$work/data/$f")" = "keep" ] || { echo "FAIL: $f was changed"; exit 1; }; done
same_file "$work/data/Tarnwick.json" "$work/seeded.json" "the start changed the store"

# The store as a link to a file elsewhere: a save goes into the target, and the link stays.
mkdir -p "$work/linked" "$work/elsewhere"
cp "$work/seeded.json" "$work/elsewhere/progress.json"
ln -s ../elsewhere/progress.json "$work/linked/Tarnwick.json"
cat >"$work/delete.script" <<LINES
at 700 click-on Start.menu.tab0
at 1500 click-on Profile.profileTile.item1.delBtn
at 1600 click-on Profile.profileTile.item1.confirm.yes
at 1700 dump $work/after.json
LINES
(cd "$work" && "$velmora" --headless --seed 7 --data-dir linked --script "$work/delete.script") ||
  { echo "FAIL: the run on a linked store failed"; exit 1; }
[ -L "$work/linked/Tarnwick.json" ] || { echo "FAIL: the link was replaced by a plain file"; exit 1; }
expect "$work/elsewhere/progress.json" '.cookie.key_profile1scenarios == null and (.cookie.key_profile0scenarios | length == 27)' \
  "the save went through the link into its target"
expect "$work/after.json" '.profile.notice == null' "a save through a link is no failure"
[ "$(ls -A "$work/elsewhere")" = "progress.json" ] || { echo "FAIL: the save left files beside the target"; exit 1; }

# A link to nothing is refused with a message, and left as it is.
rm -rf "$work/linked"/* && ln -s ../nowhere/progress.json "$work/linked/Tarnwick.json"
cat >"$work/open.script" <<LINES
at 700 click-on Start.menu.tab0
at 1500 click-on Profile.profileTile.item1.cover
at 1550 click-on Profile.profileTile.item1.delBtn
at 1600 click-on Profile.profileTile.item1.confirm.yes
at 1700 dump $work/after.json
LINES
(cd "$work" && "$velmora" --headless --seed 7 --data-dir linked --script "$work/open.script") 2>"$work/err" ||
  { echo "FAIL: the run on a dangling link failed"; exit 1; }
[ "$(readlink "$work/linked/Tarnwick.json")" = "../nowhere/progress.json" ] || { echo "FAIL: the dangling link was changed"; exit 1; }
grep -q "symbolic link" "$work/err" || { echo "FAIL: no message about the link: $(cat "$work/err")"; exit 1; }
expect "$work/after.json" '.screens.SaveNotice' "the refused save tells the player"
echo "ok: leftover files are removed and a linked store is written through"
