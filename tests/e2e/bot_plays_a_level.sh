#!/usr/bin/env bash
# A built-in player wins a level by clicks alone, on the difficulty asked for, and ends a headless
# run soon after, with or without --seconds; unknown players and a difficulty without a level are
# refused.
set -euo pipefail
velmora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$velmora" --headless --seed 3 --data-dir data --level 2 --difficulty normal --bot greedy \
  --seconds 300 --dump end.json
python3 - end.json <<'EOF2'
import json, sys
d = json.load(open(sys.argv[1]))
def check(ok, what):
    if not ok:
        print("FAIL:", what)
        print(json.dumps({k: d.get(k) for k in ("bot", "battle", "warBar", "time")}, indent=1))
        sys.exit(1)
check(d["bot"]["name"] == "greedy" and d["bot"]["clicks"] > 0, "the greedy player clicked")
check(d["bot"]["over"] and d["bot"]["won"] and d["battle"]["win"], "and won")
check(d["battle"]["hardness"] == 1, "on the second tab's difficulty")
check(d["time"] < 300000, "the run ended soon after the result, before --seconds")
check(0 < d["bot"]["endClock"] <= d["time"] / 1000, "the end is on the war bar's clock")
check(1 <= d["bot"]["stars"] <= 3, "the result screen's stars are kept")
print("ok: greedy won level 3 in", d["bot"]["endClock"], "s with", d["bot"]["clicks"], "clicks")
EOF2
# A bot on the same seed plays the same battle.
"$velmora" --headless --seed 3 --data-dir data2 --level 2 --difficulty normal --bot greedy \
  --seconds 300 --dump again.json
jq -e --slurpfile a end.json '.bot == $a[0].bot and .battle == $a[0].battle' again.json >/dev/null ||
  { echo "FAIL: the same seed gave another battle"; exit 1; }

# Unbounded by --seconds, the run still lasts until the battle is over, and no longer.
"$velmora" --headless --seed 3 --data-dir data3 --level 2 --difficulty normal --bot greedy --dump free.json
jq -e --slurpfile a end.json '.bot == $a[0].bot and .time == $a[0].time' free.json >/dev/null ||
  { echo "FAIL: without --seconds the run did not play the battle to its end"; jq -c '.bot, .time' free.json; exit 1; }

refused() {
  local rc=0
  "$velmora" --headless "$@" 2>err.txt || rc=$?
  [ "$rc" -eq 2 ] || { echo "FAIL: $* exited $rc, not 2"; exit 1; }
}
refused --level 1 --bot champion
grep -q "no built-in player 'champion'" err.txt
refused --difficulty hard
echo "ok: bad players and difficulties are refused"
