#!/usr/bin/env bash
# Every screen looks as it did when its reference picture was taken: the start menu and its exit
# question, the profiles, the level select, the first battle with its guide and with a glowing
# selection, the result, the last level in a fight with spells burning, its help and its pause.
# The pictures under data/looks were taken from the renderer that drew everything afresh each
# frame; the renderer that keeps rasters must match them within a small tolerance.
#
#   screens_look_the_same.sh VELMORA SRC [--record]   (--record retakes the reference pictures)
set -euo pipefail
velmora=$1
src=$2
record=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
looks="$src/tests/e2e/data/looks"

{
  echo "at 600 screenshot $work/start.png"
  echo "at 650 key back"
  echo "at 1200 screenshot $work/leave.png"
  echo "at 1250 click-on btn_n"
  echo "at 1300 click-on Start.menu.tab0"
  echo "at 2000 screenshot $work/profiles.png"
  echo "at 2100 click-on Profile.profileTile.item0.cover"
  echo "at 2200 click-on Profile.profileTile.item0.bg"
  echo "at 3100 screenshot $work/levels.png"
  echo "at 3200 click-on Select.menu.tab0"
  echo "at 3300 click-on Select.scenarioTile.item0.bg"
  echo "at 5900 screenshot $work/guide.png"
  tutorial
  echo "at 9000 click-on harbor:0"
  echo "at 9100 screenshot $work/selected.png"
  win_by_clicks
  echo "at 44000 screenshot $work/result.png"
} >"$work/menus.script"
play "$work/menus" "$work/menus.script"

cat >"$work/fight.script" <<LINES
at 3000 click-on harbor:0
at 3100 click-on harbor:3
at 5000 click-on WarBar.spellTile.item1.bg
at 5100 click 600 250
at 6000 click-on WarBar.spellTile.item0.bg
at 6100 click 500 400
at 24000 click-on WarBar.spellTile.item0.bg
at 24100 click 300 300
at 24400 click-on harbor:0
at 24500 screenshot $work/fight.png
at 24600 click-on WarBar.help
at 25500 screenshot $work/help.png
at 25600 click-on Help.back
at 26000 click-on WarBar.pause
at 27000 screenshot $work/pause.png
LINES
play "$work/fight" "$work/fight.script" --level 26

shots="start leave profiles levels guide selected result fight help pause"
if [ "$record" = "--record" ]; then
  for s in $shots; do cp "$work/$s.png" "$looks/$s.png"; done
  echo "recorded: $shots"
  exit 0
fi
failed=0
for s in $shots; do
  python3 "$src/tests/e2e/data/compare_looks.py" "$looks/$s.png" "$work/$s.png" || failed=1
done
[ "$failed" = 0 ] || exit 1
echo "ok: every screen looks as before"
