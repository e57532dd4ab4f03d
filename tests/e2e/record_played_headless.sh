#!/usr/bin/env bash
# --play-record plays a battle again from a dump's record (or the record alone) and ends with its
# last tick; what is no record is refused in one line, with exit 2, and nothing is played.
set -euo pipefail
velmora=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A battle played by the greedy player, stopped a while after it is won.
"$velmora" --headless --seed 11 --data-dir data --level 4 --difficulty hard --bot greedy --dump played.json
jq -e '.bot.won and .record.level == 4 and .record.hardness == 0 and .record.difficulty == "hard"' played.json >/dev/null ||
  { echo "FAIL: the played battle's record: $(jq -c '.record | del(.inputs)' played.json)"; exit 1; }

# Played again from the whole dump, and from the record on its own.
jq .record played.json >record.json
for from in played.json record.json; do
  "$velmora" --headless --data-dir "again-$from" --play-record "$from" --dump "again-$from"
  jq -e --slurpfile a played.json '.record == $a[0].record and .battle == $a[0].battle and .registry == $a[0].registry
      and .warBar == $a[0].warBar and .time == $a[0].time' "again-$from" >/dev/null ||
    { echo "FAIL: played again from $from, the battle went otherwise"; jq -c '.battle, .record.ticks' "again-$from"; exit 1; }
done

refused() { # refused FILE REASON
  local rc=0
  "$velmora" --headless --data-dir refused --play-record "$1" --dump refused.json 2>err.txt || rc=$?
  [ "$rc" -eq 2 ] || { echo "FAIL: $1 exited $rc, not 2"; exit 1; }
  grep -qF "velmora: cannot play the record $1: $2" err.txt || { echo "FAIL: $1: $(cat err.txt)"; exit 1; }
  [ "$(jq '.frame' refused.json)" = 0 ] || { echo "FAIL: $1 was played"; exit 1; }
}
echo '{"record": ' >broken.json
refused broken.json "it is not JSON"
"$velmora" --headless --data-dir menus --frames 3 --dump menus.json
refused menus.json "the dump has no battle in it"
jq '.inputs[3].tick = -1' record.json >negative.json
refused negative.json "input 3: \"tick\" must be a whole number"
jq '.level = 99' record.json >nolevel.json
refused nolevel.json "there is no level 99"
refused missing.json "No such file or directory"
mkfifo fifo.json
refused fifo.json "is not a regular file"
echo "ok: records play again, and what is no record is refused"
