#!/usr/bin/env bash
# A save the store can't write tells the player: a short notice in the game names where the
# progress should have gone, one line on stderr names the path and the reason, the game plays
# on, and the store on disk keeps what it held.
set -euo pipefail
velmora=$1
src=$2
work=$(realpath "$(mktemp -d)")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

# Open and delete the empty slot 2 (a save of the whole store), look, go on into it, and look again later.
cat >"$work/delete.script" <<LINES
at 700 click-on Start.menu.tab0
at 1500 click-on Profile.profileTile.item2.cover
at 1550 click-on Profile.profileTile.item2.delBtn
at 1600 click-on Profile.profileTile.item2.confirm.yes
at 1700 dump $work/failed.json
at 1750 click-on Profile.profileTile.item2.cover
at 1800 click-on Profile.profileTile.item2.bg
at 3000 dump $work/playing.json
at 10000 dump $work/later.json
LINES

check_told() { # check_told STDERR STORE-PATH REASON: the run told the player and stderr
  local err=$1 path=$2 reason=$3
  expect "$work/failed.json" ".screens.SaveNotice and (.profile.notice | contains(\"$path\"))" \
    "the notice names where the progress should have gone"
  expect "$work/playing.json" '.screens.Select and .screens.SaveNotice' "the game plays on under the notice"
  expect "$work/later.json" '.screens.SaveNotice | not' "the notice goes away by itself"
  [ "$(grep -c "could not be saved" "$err")" -eq 1 ] || { echo "FAIL: not one stderr line: $(cat "$err")"; exit 1; }
  grep -q "could not be saved to $path: .*$reason" "$err" || { echo "FAIL: stderr lacks path or reason: $(cat "$err")"; exit 1; }
}

# 1. The data directory is a plain file.
printf 'not a directory\n' >"$work/blocked"
mkdir -p "$work/data"
(cd "$work" && "$velmora" --headless --seed 7 --data-dir blocked --script "$work/delete.script") 2>"$work/err1" ||
  { echo "FAIL: the run with a file as the data directory failed"; exit 1; }
check_told "$work/err1" "$work/blocked/Tarnwick.json" "Not a directory"
[ "$(cat "$work/blocked")" = "not a directory" ] || { echo "FAIL: the file in the way was changed"; exit 1; }

# 2. A disk with no room: every write to a file fails (a file size limit of 0 acts it out, also
# for root). The dumps leave through pipes, which the limit doesn't touch.
seed_store "$work/full/Tarnwick.json"
cp "$work/full/Tarnwick.json" "$work/seeded.json"
sed "s#dump $work/#dump $work/pipe-#" "$work/delete.script" >"$work/full.script"
for f in failed playing later; do mkfifo "$work/pipe-$f.json"; done
for f in failed playing later; do cat "$work/pipe-$f.json" >"$work/$f.json" & done
mkfifo "$work/pipe-err"
cat "$work/pipe-err" >"$work/err2" &
(ulimit -f 0; trap '' XFSZ; cd "$work" && exec "$velmora" --headless --seed 7 --data-dir full --script "$work/full.script") \
  2>"$work/pipe-err" || { echo "FAIL: the run on a full disk failed"; exit 1; }
wait
check_told "$work/err2" "$work/full/Tarnwick.json" "File too large"
same_file "$work/full/Tarnwick.json" "$work/seeded.json" "the failed save changed the store on disk"
[ "$(ls -A "$work/full")" = "Tarnwick.json" ] || { echo "FAIL: the failed save left files behind: $(ls -A "$work/full")"; exit 1; }

# 3. A read-only data directory (root may write anywhere, so only for other users).
if [ "$(id -u)" -ne 0 ]; then
  seed_store "$work/ro/Tarnwick.json"
  cp "$work/ro/Tarnwick.json" "$work/seeded.json"
  chmod a-w "$work/ro"
  (cd "$work" && "$velmora" --headless --seed 7 --data-dir ro --script "$work/delete.script") 2>"$work/err3" ||
    { echo "FAIL: the run on a read-only directory failed"; exit 1; }
  check_told "$work/err3" "$work/ro/Tarnwick.json" "Permission denied"
  same_file "$work/ro/Tarnwick.json" "$work/seeded.json" "the failed save changed the read-only store"
fi
echo "ok: a failed save tells the player"
