#!/usr/bin/env bash
# Every screen looks as it did when its reference picture was taken: the start menu and its exit
# question, the profiles, the level select, the first battle with its guide and with a glowing
# selection, the result, the last level in a fight with spells burning and a spell's tip, its
# help and its pause.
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

# The picture NAME at T ms, after two frames drawn just before it: the renderer keeps rasters of
# what it drew in earlier frames, and those kept pixels are what is checked.
shot() { # shot T NAME
  echo "at $(($1 - 67)) screenshot $work/warm.png"
  echo "at $(($1 - 33)) screenshot $work/warm.png"
  echo "at $1 screenshot $work/$2.png"
}

{
  shot 600 start
  echo "at 650 key back"
  shot 1200 leave
  echo "at 1250 click-on btn_n"
  echo "at 1300 click-on Start.menu.tab0"
  shot 2000 profiles
  echo "at 2100 click-on Profile.profileTile.item0.cover"
  echo "at 2200 click-on Profile.profileTile.item0.bg"
  shot 3100 levels
  echo "at 3200 click-on Select.menu.tab0"
  echo "at 3300 click-on Select.scenarioTile.item0.bg"
  shot 5900 guide
  tutorial
  echo "at 9000 click-on harbor:0"
  shot 9100 selected
  win_by_clicks
  shot 44000 result
} >"$work/menus.script"
play "$work/menus" "$work/menus.script"

cat >"$work/fight.script" <<LINES
at 3000 click-on harbor:0
at 3100 click-on harbor:3
at 5000 click-on WarBar.spellTile.item1.bg
at 5100 click 600 250
at 6000 click-on WarBar.spellTile.item0.bg
at 6100 click 500 400
at 22900 move 230 575
$(shot 23300 tip)
at 24000 click-on WarBar.spellTile.item0.bg
at 24100 click 300 300
at 24400 click-on harbor:0
$(shot 24500 fight)
at 24600 click-on WarBar.help
$(shot 25500 help)
at 25600 click-on Help.back
at 26000 click-on WarBar.pause
$(shot 27000 pause)
LINES
play "$work/fight" "$work/fight.script" --level 26

shots="start leave profiles levels guide selected result tip fight help pause"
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
