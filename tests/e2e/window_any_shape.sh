#!/usr/bin/env bash
# The real window full screen on bare X servers (no window manager) of today's shapes: 16:9
# (1920x1080), 21:9 (2560x1080) and portrait (1080x1920). On each:
#  - the picture is drawn at the screen's own size: the war bar's corner (its pause and help
#    buttons, which hold still) is what the headless program draws at that size, far nearer to
#    it than to that picture brought down to the stage's size and up again;
#  - a click on the player's base and then on a harbor sends soldiers there, a spell tile
#    chosen and the field pressed casts the spell, and the pause (or help) button opens its
#    screen: the dump written when the game quits shows all three;
#  - no GL driver is loaded (the X server offers no direct rendering).
# Skipped (exit 77) only when no X server can be started at all.
set -uo pipefail
velmora=$(realpath "$1")
src=$2
SKIP=77

source "$src/tests/e2e/data/under_x.bash"
if [ -z "${VELMORA_UNDER_X:-}" ]; then
  need_x_tools
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for size in 1920x1080 2560x1080 1080x1920; do
    code=0
    SHAPE=$size run_under_x "$size" "$velmora" "$src" || code=$?
    [ "$code" -eq 0 ] || exit "$code"
  done
  echo "ok: the window on every shape"
  exit 0
fi

# --- from here on, under the virtual X server ---
enter_x
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SCREEN_W=${SHAPE%x*} SCREEN_H=${SHAPE#*x}
source "$src/tests/e2e/data/real_window.bash"
case=$work/$SHAPE
mkdir -p "$case"

# A named object's stage position: the sum of its and its parents' positions in a dump's tree.
position() { # position DUMP NAME.NAME...
  jq -r --arg want "$2" '
    def walk_tree(x; y; names): (x + (.x // 0)) as $x | (y + (.y // 0)) as $y | (names + [.name]) as $n
      | if ($n | .[-($want | split(".") | length):]) == ($want | split(".")) then "\($x) \($y)"
        else (.children // [])[] | walk_tree($x; $y; $n) end;
    [.tree[] | walk_tree(0; 0; [])] | first' "$1"
}

# The headless picture and layout of the battle at this size.
cat >"$case/ref.script" <<LINES
at 2000 screenshot $case/ref.png
at 2000 dump $case/ref.json
LINES
(cd "$case" && "$velmora" --headless --seed 7 --data-dir data-ref --level 26 --size "$SHAPE" --script ref.script) ||
  fail "$SHAPE: the headless reference run failed"
read -r PAUSE_X PAUSE_Y < <(position "$case/ref.json" WarBar.pause)
read -r HELP_X HELP_Y < <(position "$case/ref.json" WarBar.help)
read -r TILE_X TILE_Y < <(position "$case/ref.json" WarBar.spellTile.item0)
[ -n "${PAUSE_X:-}" ] && [ -n "${TILE_X:-}" ] || fail "$SHAPE: the reference dump has no war bar"
counts=$(jq '.warBar.counts[0]' "$case/ref.json")

start_game "$case" --level 26
wait_geometry "$SCREEN_W" "$SCREEN_H" 0 0
# A virtual X server draws GL on the processor only: the window shows its pictures through its
# own surface, and no GL driver (with its software rasteriser's tens of megabytes) is loaded.
loaded_gl=$(grep -oE '(libLLVM|swrast_dri|libGLX_mesa|libGL)[^/]*\.so[^/]*$' "/proc/$GAME_PID/maps" | sort -u | tr '\n' ' ')
[ -z "$loaded_gl" ] || fail "$SHAPE: a GL driver was loaded on a display without direct rendering: $loaded_gl"

# The bar's left corner: pause and help, from the screen's left edge to past help, over the
# bar's height (its top edge and the tiles' wells stay out of it).
read -r cx cy cw ch < <(awk -v w="$SCREEN_W" -v h="$SCREEN_H" -v hx="$HELP_X" 'BEGIN {
  s = w / 800 < h / 600 ? w / 800 : h / 600
  left = -(w / s - 800) / 2
  printf "%d %d %d %d\n", 0, h - 52 * s, (hx - left + 30) * s, 46 * s }')
crop="${cw}x${ch}+${cx}+${cy}"
convert "$case/ref.png" -crop "$crop" +repage "$case/ref-corner.png"
scale=$(awk -v w="$SCREEN_W" -v h="$SCREEN_H" 'BEGIN { s = w / 800 < h / 600 ? w / 800 : h / 600; print 100 / s }')
convert "$case/ref-corner.png" -resize "${scale}%" -resize "${cw}x${ch}!" "$case/upscaled-corner.png"
native=1 upscaled=0
for ((i = 0; i < WAIT_SECONDS; i++)); do
  capture_window "$case/shown.png"
  convert "$case/shown.png" -crop "$crop" +repage "$case/shown-corner.png"
  native=$(distance "$case/shown-corner.png" "$case/ref-corner.png")
  upscaled=$(distance "$case/shown-corner.png" "$case/upscaled-corner.png")
  awk -v n="$native" -v u="$upscaled" 'BEGIN { exit !(n < 0.03 && n * 2 < u) }' && break
  sleep 1
done
awk -v n="$native" -v u="$upscaled" 'BEGIN { exit !(n < 0.03 && n * 2 < u) }' ||
  fail "$SHAPE: the war bar's corner is $native from the picture drawn at this size, $upscaled from an upscaled one"

# An order from the player's base to the neutral base beside it, a spell cast on the field,
# then pause (help on the wide screen). The game quits right after, before the soldiers arrive.
# The base has bred a soldier by three seconds into the battle.
sleep 3
click_stage fill 110 310
click_stage fill 390 155
click_stage fill "$TILE_X" "$TILE_Y"
click_stage fill 300 420
if [ "$SHAPE" = 2560x1080 ]; then
  click_stage fill "$HELP_X" "$HELP_Y"
  shown=Help
else
  click_stage fill "$PAUSE_X" "$PAUSE_Y"
  shown=Pause
fi
sleep 0.5
stop_game
expect_dump "$case/end.json" '.registry.harbors[1].friends > 0' "$SHAPE: the order reached the harbor clicked"
expect_dump "$case/end.json" ".warBar.counts[0] == $counts - 1" "$SHAPE: the spell chosen on the war bar was cast"
expect_dump "$case/end.json" ".screens.$shown == true" "$SHAPE: the war bar's button opened $shown"
echo "ok: $SHAPE (the bar's corner $native from the picture drawn at this size, $upscaled from an upscaled one)"
