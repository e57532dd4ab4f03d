#!/usr/bin/env bash
# The store is read only from a regular file of at most 4 MB: a FIFO, a device or an oversized
# file in its place gives a clear message at once instead of a hang or exhausted memory, and
# nothing is lost. An empty --data-dir is refused rather than meaning the real store.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
source "$src/tests/e2e/data/saved_slots.bash"

echo "at 700 click-on Start.menu.tab0" >"$work/profiles.script"
echo "at 1400 dump $work/profiles.json" >>"$work/profiles.script"
start() { # start DIR: a short run on DIR as the data directory; stops if it hangs
  (cd "$work" && timeout 60 "$velmora" --headless --seed 7 --data-dir "$1" --script "$work/profiles.script") 2>"$work/err" ||
    { echo "FAIL: the run on $1 failed or hung ($?): $(cat "$work/err")"; exit 1; }
}

# A FIFO that nothing writes to: it is set aside, the game starts on an empty store.
mkdir -p "$work/fifo"
mkfifo "$work/fifo/Tarnwick.json"
start fifo
grep -q "Tarnwick.json) is not a regular file; kept aside as .*Tarnwick.json.damaged-1" "$work/err" ||
  { echo "FAIL: no message about the FIFO: $(cat "$work/err")"; exit 1; }
[ -p "$work/fifo/Tarnwick.json.damaged-1" ] || { echo "FAIL: the FIFO was not kept aside"; exit 1; }
expect "$work/profiles.json" '.screens.Profile' "the game starts on an empty store"

# A link to an endless device: refused and left as it is.
mkdir -p "$work/zero"
ln -s /dev/zero "$work/zero/Tarnwick.json"
start zero
grep -q "is a symbolic link to /dev/zero, which is not a regular file; it won't be written" "$work/err" ||
  { echo "FAIL: no message about /dev/zero: $(cat "$work/err")"; exit 1; }
[ "$(readlink "$work/zero/Tarnwick.json")" = "/dev/zero" ] || { echo "FAIL: the link was changed"; exit 1; }

# A store past the size limit: kept aside whole; the message names the limit.
seed_store "$work/big/Tarnwick.json"
head -c -2 "$work/big/Tarnwick.json" >"$work/big.json"
{ printf ', "padding": "'; head -c $((5 * 1024 * 1024)) /dev/zero | tr '\0' 'x'; printf '"}\n'; } >>"$work/big.json"
cp "$work/big.json" "$work/big/Tarnwick.json"
start big
grep -q "is larger than the limit of 4 MB; kept aside as" "$work/err" || { echo "FAIL: no message about the size: $(cat "$work/err")"; exit 1; }
same_file "$work/big/Tarnwick.json.damaged-1" "$work/big.json" "the oversized store was not kept aside whole"

# A store that is a folder is kept aside like any other damaged store.
mkdir -p "$work/folder/Tarnwick.json/inside"
start folder
[ -d "$work/folder/Tarnwick.json.damaged-1/inside" ] || { echo "FAIL: the folder in the store's place was not kept aside"; exit 1; }

# An empty data directory is a usage error, never the default store.
for args in "--data-dir=" "--data-dir ''"; do
  code=0
  eval "\"\$velmora\" --headless --frames 1 $args" 2>"$work/err" >/dev/null || code=$?
  [ "$code" -eq 2 ] || { echo "FAIL: $args gave exit $code, expected 2"; exit 1; }
  grep -q "^velmora: --data-dir needs a directory" "$work/err" || { echo "FAIL: $args said: $(cat "$work/err")"; exit 1; }
done
echo "ok: store reads are bounded"
