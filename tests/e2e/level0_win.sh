#!/usr/bin/env bash
# Level 0 won by clicks alone, read from the dump: the tutorial's steps, then the wrath spell,
# one assault with every soldier of the base, and a second wrath for the stragglers.
set -euo pipefail
velmora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/win.script" <<'EOF'
at 3000 click-on harbor:0
at 3500 click-on harbor:1
at 4000 click 400 115
at 4500 click-on WarBar.spellTile.item0
at 5000 click 340 290
at 20000 dump mid.json
at 30000 click-on WarBar.spellTile.item3
at 30200 click 400 150
at 30500 click-on harbor:0
at 30700 click-on harbor:1
at 30800 click-on harbor:1
at 30900 click-on harbor:1
at 31000 click-on harbor:1
at 42000 click-on WarBar.spellTile.item3
at 42200 click 400 150
EOF
mkdir -p "$work/data"
(cd "$work" && "$velmora" --headless --seed 7 --data-dir data --level 0 \
    --seconds 55 --script win.script --dump end.json)
python3 - "$work/mid.json" "$work/end.json" <<'EOF'
import json, sys
mid, end = (json.load(open(p)) for p in sys.argv[1:3])
def check(ok, what, data):
    if not ok:
        print("FAIL:", what)
        print(json.dumps(data, indent=1)[:2000])
        sys.exit(1)
b = mid["battle"]
check(b["id"] == 0 and b["isShow"] and b["timersRunning"] and not b["win"], "level 0 is being played at 20 s", b)
b = end["battle"]
check(b["win"] and not b["timersRunning"], "the battle is won and its checks stopped", b)
check(b["kill"] > 0 and b["score"] > 0, "kills and a score", b)
harbors = end["registry"]["harbors"]
check(len(harbors) == 2 and all(h["side"] == 1 for h in harbors), "both harbors are the player's", harbors)
check(end["registry"]["enemeies"] == 0, "no opponent soldier lives", end["registry"])
print("ok: level 0 won with", b["kill"], "kills, score", b["score"])
EOF
