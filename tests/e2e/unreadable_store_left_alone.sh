#!/usr/bin/env bash
# A store the player can't read (what one run under sudo with umask 077 leaves: the owner's
# alone, mode 0600) is left where it is: the game says so in one line and in its notice, saves
# nothing over it, and once the file can be read again all the progress is there. As root the
# game runs as the unprivileged user nobody (root reads any file); as anyone else the file's
# mode alone keeps it out.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

as_other=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "skip: no setpriv to run as another user"; exit 77; }
  as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$work"
fi
seed_store "$work/data/Tarnwick.json"
cp "$work/data/Tarnwick.json" "$work/seeded.json"
chmod 777 "$work/data"
chmod 600 "$work/data/Tarnwick.json"
[ "$(id -u)" = 0 ] || chmod 000 "$work/data/Tarnwick.json"
mkdir -p "$work/home" "$work/out" && chmod 777 "$work/home" "$work/out"

# The start menu, then slot 2 deleted: a save of the whole store.
cat >"$work/try.script" <<LINES
at 300 dump $work/out/start.json
at 700 click-on Start.menu.tab0
at 1500 click-on Profile.profileTile.item2.cover
at 1600 click-on Profile.profileTile.item2.delBtn
at 1700 click-on Profile.profileTile.item2.confirm.yes
at 1800 dump $work/out/saved.json
LINES
(cd "$work" && HOME="$work/home" "${as_other[@]}" "$velmora" --headless --seed 7 --data-dir data \
  --script "$work/try.script" 2>"$work/err") || { echo "FAIL: the run exited with $?"; exit 1; }

grep -q "Tarnwick.json) can't be read (Permission denied); it won't be written" "$work/err" ||
  { echo "FAIL: no line about the unreadable store: $(cat "$work/err")"; exit 1; }
if ls "$work/data" | grep -q damaged; then echo "FAIL: the store was moved aside: $(ls "$work/data")"; exit 1; fi
expect "$work/out/start.json" '.profile.notice | test("could not be read")' "the notice says so at the start"
expect "$work/out/saved.json" '.profile.notice | test("could not be saved")' "a save after it is refused, and said"
chmod 644 "$work/data/Tarnwick.json"
same_file "$work/data/Tarnwick.json" "$work/seeded.json" "the store was written over"

# Readable again: every slot's progress is there.
cat >"$work/again.script" <<LINES
at 700 click-on Start.menu.tab0
at 1400 dump $work/again.json
LINES
play "$work" "$work/again.script" 2>"$work/err2"
item() { echo "[.tree | .. | objects | select(.name? == \"profileTile\") | .children[] | select(.name == \"item$1\")]"; }
rate() { echo "([$(item "$1")[].children[]? | select(.name == \"info\") | .children[] | select(.name == \"sceRate\") | .text][0])"; }
expect "$work/again.json" "$(rate 0) == \"10/27\" and $(rate 1) == \"4/27\"" "the progress comes back"
echo "ok: a store that can't be read is left as it is"
