#!/usr/bin/env bash
# Headless pictures at the sizes of today's screens, drawn as a window of that size shows them:
#  - each screenshot has the size asked for;
#  - at 800x600 the run is the one it always was: the same dump with or without --size;
#  - filling a wider or taller screen, the war bar keeps to the screen's bottom edge with its
#    buttons in the corners, a spell pressed on the ground past the stage's edge is cast, and
#    the pause screen's shade darkens the ground there too;
#  - stretched (--stretch), everything stays where the stage puts it.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

# The part of the stage's coordinates a W x H screen shows, filled in proportion.
visible() { # visible W H: prints LEFT TOP RIGHT BOTTOM
  awk -v w="$1" -v h="$2" 'BEGIN { s = w / 800 < h / 600 ? w / 800 : h / 600
    printf "%.4f %.4f %.4f %.4f\n", -(w / s - 800) / 2, -(h / s - 600) / 2, 800 + (w / s - 800) / 2, 600 + (h / s - 600) / 2 }'
}
# A named object's stage position: the sum of its and its parents' positions in a dump's tree.
position() { # position DUMP NAME.NAME...
  jq -r --arg want "$2" '
    def walk_tree(x; y; names): (x + (.x // 0)) as $x | (y + (.y // 0)) as $y | (names + [.name]) as $n
      | if ($n | .[-($want | split(".") | length):]) == ($want | split(".")) then "\($x) \($y)"
        else (.children // [])[] | walk_tree($x; $y; $n) end;
    [.tree[] | walk_tree(0; 0; [])] | first' "$1"
}
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 0.51 && d > -0.51) }'; }

# 800x600 with and without --size: the same run, frame for frame (the battle's record notes the
# screen's size among its inputs, as a window's does).
echo "at 1500 dump $work/plain/end.json" >"$work/plain.script"
play "$work/plain" "$work/plain.script" --level 26
echo "at 1500 dump $work/sized/end.json" >"$work/sized.script"
play "$work/sized" "$work/sized.script" --level 26 --size 800x600
same='del(.params) | .record.inputs |= map(select(.type != "resize"))'
cmp -s <(jq -S "$same" "$work/plain/end.json") <(jq -S "$same" "$work/sized/end.json") ||
  { echo "FAIL: --size 800x600 changed the run"; exit 1; }

for size in 1920x1080 2560x1080 1080x1920 3840x2160; do
  w=${size%x*} h=${size#*x}
  read -r left top right bottom < <(visible "$w" "$h")
  dir="$work/$size"
  # A point of open ground past the stage's edge: beside it on a wide screen, above it on a tall one.
  read -r gx gy < <(awk -v l="$left" -v t="$top" 'BEGIN {
    if (l < -1) printf "%d 300\n", l + 20; else printf "600 %d\n", t + 20 }')
  {
    echo "at 1000 dump $dir/start.json"
    echo "at 1100 click-on WarBar.spellTile.item0.bg"
    echo "at 1200 click $gx $gy"
    echo "at 1300 dump $dir/cast.json"
    echo "at 1300 screenshot $dir/shot.png"
    echo "at 1400 click-on WarBar.pause"
    echo "at 2500 screenshot $dir/paused.png" # the screen has faded in
  } >"$work/$size.script"
  play "$dir" "$work/$size.script" --level 26 --size "$size"
  [ "$(identify -format '%wx%h' "$dir/shot.png")" = "$size" ] || { echo "FAIL: $size: the screenshot is $(identify -format '%wx%h' "$dir/shot.png")"; exit 1; }
  read -r px py < <(position "$dir/start.json" WarBar.pause)
  read -r lx _ < <(position "$dir/start.json" WarBar.logoBtn)
  read -r _ vy < <(position "$dir/start.json" WarBar)
  near "$px" "$(awk -v l="$left" 'BEGIN { print l + 34 }')" || { echo "FAIL: $size: pause is at $px, not 34 from the left edge ($left)"; exit 1; }
  near "$lx" "$(awk -v r="$right" 'BEGIN { print r - 50 }')" || { echo "FAIL: $size: the logo is at $lx, not 50 from the right edge ($right)"; exit 1; }
  near "$vy" "$(awk -v b="$bottom" 'BEGIN { print b - 600 }')" || { echo "FAIL: $size: the war bar is at $vy, not on the bottom edge ($bottom)"; exit 1; }
  expect "$dir/cast.json" "(.warBar.counts[0] == $(jq '.warBar.counts[0]' "$dir/start.json") - 1) and (.warBar.awaitingCast | not)" \
    "$size: a spell pressed on the ground at $gx,$gy, past the stage's edge, is cast"
  # Past the stage's edge, halfway along it: the ground, then the same ground in the shade.
  read -r ex ey < <(awk -v w="$w" -v h="$h" -v l="$left" 'BEGIN { if (l < -1) printf "4 %d\n", h / 2; else printf "%d 4\n", w / 2 }')
  before=$(convert "$dir/shot.png" -format "%[fx:int(255*p{$ex,$ey}.intensity)]" info:)
  after=$(convert "$dir/paused.png" -format "%[fx:int(255*p{$ex,$ey}.intensity)]" info:)
  [ "$after" -lt $((before * 3 / 4)) ] ||
    { echo "FAIL: $size: the pause screen's shade leaves $ex,$ey at $after (it was $before)"; exit 1; }
  echo "ok: $size"
done

# Stretched, the bar is where the stage has it.
echo "at 1000 dump $work/stretch/start.json" >"$work/stretch.script"
play "$work/stretch" "$work/stretch.script" --level 26 --size 1920x1080 --stretch
read -r px py < <(position "$work/stretch/start.json" WarBar.pause)
near "$px" 34 && near "$py" 574 || { echo "FAIL: stretched, pause is at $px,$py, not 34,574"; exit 1; }
echo "ok: any screen size"
