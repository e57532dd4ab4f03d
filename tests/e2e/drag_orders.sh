#!/usr/bin/env bash
# The desktop's orders on a real level (level 14: two bases of the player at (120, 200) and
# (120, 450), the opponent's ballista at (260, 330), a neutral hamlet at (400, 180)), given headless through the same input as the window's, each checked in the dump
# written right after it (the same millisecond, so nothing breeds or walks in between):
#  - a drag from a base to the ballista sends half of that base's soldiers (at most 10)
#    and leaves the base selected;
#  - a box drawn on the ground around both bases selects both, and both show it;
#  - a drag from one of them then sends from each its own half;
#  - with the share set to "all" (R) every soldier of both leaves; the wheel steps the share;
#  - a drag let go on the ground drops the selection and sends nothing;
#  - Shift-click adds a base, a right-click drops the selection, Ctrl+A selects both;
#  - on the first level, while its guide runs, R, the wheel and Ctrl+A do nothing.
set -euo pipefail
velmora=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# drag X0 Y0 X1 Y1 MS: a press, three steps on the way, a release.
drag() {
  local mx=$((($1 + $3) / 2)) my=$((($2 + $4) / 2))
  echo "at $5 press $1 $2"
  echo "at $5 move $(($1 + 10)) $(($2 + 8))"
  echo "at $5 move $mx $my"
  echo "at $5 move $3 $4"
  echo "at $5 release $3 $4"
}
{
  echo "at 12000 dump a0.json"
  drag 120 200 260 330 12000
  echo "at 12000 move 300 60"
  echo "at 12000 dump a1.json"

  echo "at 13000 press 40 120"
  echo "at 13000 move 100 300"
  echo "at 13000 move 200 520"
  echo "at 13000 dump box.json"
  echo "at 13000 screenshot box.png"
  echo "at 13000 release 200 520"
  echo "at 13000 move 300 60"
  echo "at 13000 dump b1.json"
  drag 120 450 400 180 13000
  echo "at 13000 move 300 60"
  echo "at 13000 dump b2.json"

  echo "at 14000 dump d0.json"
  drag 120 200 330 90 14000
  echo "at 14000 dump d1.json"

  echo "at 15000 click-on harbor:0"
  echo "at 15000 click-on harbor:1 shift"
  echo "at 15000 move 300 60"
  echo "at 15000 dump e1.json"
  echo "at 15000 click 300 60 right"
  echo "at 15000 dump e2.json"
  echo "at 15000 keydown ctrl"
  echo "at 15000 key a"
  echo "at 15000 keyup ctrl"
  echo "at 15000 dump e3.json"
  echo "at 16000 key r"
  echo "at 16000 dump c0.json"
  drag 120 200 400 180 16000
  echo "at 16000 move 300 60"
  echo "at 16000 dump c1.json"
  echo "at 16000 wheel -1"
  echo "at 16000 dump c2.json"

} >orders.script
mkdir -p data
"$velmora" --headless --seed 3 --data-dir data --level 13 --seconds 16.5 --script orders.script --dump end.json

fail() { echo "FAIL: $*"; exit 1; }
# check FILE... JQ WHAT: the files slurped as one array, in the order given
check() {
  local args=() n=$(($# - 2))
  args=("${@:1:$n}")
  jq -es "${@: -2:1}" "${args[@]}" >/dev/null || {
    echo "FAIL: ${@: -1}"
    for f in "${args[@]}"; do echo "  $f: $(jq -c '[.registry.friendAliance, .orders, [.registry.harbors[] | [.side, .friends, .anchoredFriends]]]' "$f")"; done
    exit 1
  }
}
HALF='def half: [((. + 1) / 2 | floor), 10] | min;'
check a0.json '.[0].registry.harbors[:2] | all(.side == 1 and .friends >= 2)' \
  "the level starts as this test expects: two bases of the player's, each with soldiers"
check a0.json a1.json "$HALF"'
  (.[0].registry.harbors[0].friends | half) as $sent
  | .[1].registry.harbors[0].friends == .[0].registry.harbors[0].friends - $sent
  and .[1].registry.harbors[8].friends == .[0].registry.harbors[8].friends + $sent
  and .[1].registry.harbors[1].friends == .[0].registry.harbors[1].friends
  and .[1].registry.friendAliance == [0] and .[1].orders.shownSelected == [0]' \
  "a drag from the first base to the cannon sends half of that base and leaves it selected"
check box.json '.[0].orders.gesture == "box" and .[0].orders.box == [40, 120, 160, 400]' \
  "the box is drawn while dragging on the ground"
check b1.json '.[0].registry.friendAliance == [0, 1] and .[0].orders.shownSelected == [0, 1]' \
  "the box selects both bases, and both show it"
check b1.json b2.json "$HALF"'
  (.[0].registry.harbors[0].friends | half) as $a | (.[0].registry.harbors[1].friends | half) as $b
  | .[1].registry.harbors[0].friends == .[0].registry.harbors[0].friends - $a
  and .[1].registry.harbors[1].friends == .[0].registry.harbors[1].friends - $b
  and .[1].registry.harbors[2].friends == .[0].registry.harbors[2].friends + $a + $b
  and .[1].registry.friendAliance == [0, 1]' \
  "a drag from one selected base sends from each its own half"
check c0.json '.[0].orders.share == "all" and .[0].warBar.shareShown == 3' "R chooses all, and the bar shows it"
check c0.json c1.json '
  .[1].registry.harbors[0].friends == 0 and .[1].registry.harbors[1].friends == 0
  and .[1].registry.harbors[2].friends == .[0].registry.harbors[2].friends
      + .[0].registry.harbors[0].friends + .[0].registry.harbors[1].friends' \
  "with all, every soldier of both bases leaves"
check c2.json '.[0].orders.share == "3/4" and .[0].warBar.shareShown == 2' "the wheel down steps to three quarters"
check d0.json d1.json '
  .[1].registry.friendAliance == [] and .[1].orders.shownSelected == []
  and ([.[1].registry.harbors[] | .friends] == [.[0].registry.harbors[] | .friends])' \
  "a drag let go on the ground drops the selection and sends nothing"
check e1.json '.[0].registry.friendAliance == [0, 1] and .[0].orders.shownSelected == [0, 1]' \
  "Shift-click adds the second base"
check e2.json '.[0].registry.friendAliance == [] and .[0].orders.shownSelected == []' "a right-click drops the selection"
check e3.json '.[0].registry.friendAliance == [0, 1]' "Ctrl+A selects every base of the player's with soldiers"

# The battle's record holds every one of these inputs, buttons and held keys with them: played
# again from it, the battle ends as it did.
"$velmora" --headless --data-dir again --play-record end.json --dump again.json
jq -e --slurpfile a end.json '.battle == $a[0].battle and .registry == $a[0].registry and .orders == $a[0].orders
    and .record.inputs == $a[0].record.inputs' again.json >/dev/null ||
  { echo "FAIL: the orders' battle played again from its record went otherwise"; exit 1; }
jq -e '[.record.inputs[] | select(.button == 2 or .type == "wheel" or ((.modifiers // 0) > 0))] | length >= 3' end.json >/dev/null ||
  { echo "FAIL: the record lacks the right button, the wheel or the held keys"; exit 1; }

# The first level with its guide: the share stays half, and Ctrl+A, the wheel and R do nothing.
cat >guide.script <<'LINES'
at 6000 key r
at 6000 wheel 1
at 6000 keydown ctrl
at 6000 key a
at 6000 keyup ctrl
at 6000 dump g1.json
LINES
mkdir -p guide
(cd guide && "$velmora" --headless --seed 3 --data-dir data --level 0 --seconds 6.1 --script ../guide.script)
check guide/g1.json '.[0].tutorial.listening and .[0].orders.share == "1/2"
  and .[0].warBar.shareOpen == [false, true, false, false] and .[0].registry.friendAliance == []
  and (.[0].registry.harbors | map(select(.side == 1 and .friends > 0)) | length) > 0' \
  "while the guide runs only half is in force and Ctrl+A selects nothing"
echo "ok: drags, boxes, several sources, the share and the right button on a real level"
