#!/usr/bin/env bash
# The real window on a bare X server (no window manager), on a screen larger than the stage:
#  - full screen, as the game starts: the start screen fills the screen, drawn at the screen's
#    own size, and a click where "Play" is drawn opens the profile screen;
#  - the same in a window after a resize;
#  - the same after F11 twice (to a window and back, which must land where it was);
#  - the same through the window surface, drawn straight into the window's pixels, full screen,
#    in a window, resized and full screen again;
#  - stretched over the screen (--stretch);
#  - full screen keeping the aspect: bars in the backdrop's colour, the click still lands;
#  - the window's size and place, and the choice of a window over full screen, kept for the
#    next start in the settings file;
#  - a battle in a window that loses the focus to another window: it pauses.
# Each picture is compared with the headless program's own screenshot of the same screen, and
# each run's dump, written when the game quits, must show the profile screen.
# Skipped (exit 77) only when no X server can be started at all.
set -uo pipefail
velmora=$(realpath "$1")
src=$2
SCREEN_W=1280 SCREEN_H=800
SKIP=77

source "$src/tests/e2e/data/under_x.bash"
run_once_under_x xdotool xauth xprop import convert compare jq awk python3

# --- from here on, under the virtual X server ---
# In a sanitizer build the window runs with the leak check on: what the system libraries keep
# for the whole process is suppressed by library (see TextField.cpp), the game's own leaks fail.
source "$src/tests/e2e/data/real_window.bash"

# Headless references: the start screen (and where "Play" is drawn), then the profile screen,
# drawn at the stage's size and at the sizes of the windows below.
references() { # references DIR [--size WxH]
  local dir=$1
  shift
  mkdir -p "$dir"
  cat >"$dir/play.script" <<LINES
at 1000 screenshot $dir/start.png
at 1000 dump $dir/start.json
at 1100 click-on Start.menu.tab0
at 2500 screenshot $dir/profile.png
at 2500 dump $dir/profile.json
LINES
  (cd "$dir" && "$velmora" --headless --seed 7 --data-dir data --script play.script "$@") ||
    fail "the headless reference run failed ($*)"
}
references "$work/ref"
references "$work/ref-full" --size ${SCREEN_W}x${SCREEN_H}
references "$work/ref-1000x500" --size 1000x500
# "Play" is the start menu's first tab: its stage position is the sum of its and its parents'.
# A named object's stage position: the sum of its and its parents' positions in a dump's tree.
stage_position() { # stage_position DUMP NAME.NAME...
  python3 - "$1" "$2" <<'PY'
import json, sys
want = sys.argv[2].split(".")
def find(node, x, y, names):
    x, y, names = x + node.get("x", 0), y + node.get("y", 0), names + [node.get("name")]
    if names[-len(want):] == want:
        return x, y
    for child in node.get("children", []):
        hit = find(child, x, y, names)
        if hit:
            return hit
for root in json.load(open(sys.argv[1]))["tree"]:
    hit = find(root, 0, 0, [])
    if hit:
        print(round(hit[0]), round(hit[1]))
        break
PY
}
read -r PLAY_X PLAY_Y < <(stage_position "$work/ref/start.json" Start.menu.tab0)
read -r BACK_X BACK_Y < <(stage_position "$work/ref/profile.json" Profile.back)
[ -n "${BACK_X:-}" ] || fail "the reference dump has no Profile.back"
[ -n "${PLAY_X:-}" ] || fail "the reference dump has no Start.menu.tab0"

to_profile() { # to_profile CASE FIT [REFERENCES]: from the start screen, a click on Play
  local name=$1 fit=$2 ref=${3:-$work/ref}
  wait_like "$fit" "$ref/start.png" "$name: the start screen"
  click_stage "$fit" "$PLAY_X" "$PLAY_Y"
  wait_like "$fit" "$ref/profile.png" "$name: the profile screen after a click on Play"
}

play_from_start() { # play_from_start CASE FIT [REFERENCES]: click Play on the start screen, quit, check
  local name=$1 fit=$2
  to_profile "$name" "$fit" "${3:-$work/ref}"
  stop_game
  expect_dump "$work/$name/end.json" '.screens.Profile == true and .screens.Start == false' \
    "$name: the profile screen is open"
  echo "ok: $name"
}

# 1. Full screen, as the game asks for it: the window covers the whole screen. Its sound goes
#    to ALSA with a card that does not exist, as on a machine without a sound card.
SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard start_game "$work/full"
wait_geometry $SCREEN_W $SCREEN_H 0 0
# The window is the game's own: its title, its class (what a desktop entry is matched by), and
# an icon of 64 x 64 (the crest; the first two numbers of the property are its size).
[ "$(xprop -id "$WIN" -notype _NET_WM_NAME)" = '_NET_WM_NAME = "Velmora"' ] ||
  fail "the window's title is $(xprop -id "$WIN" -notype _NET_WM_NAME)"
[ "$(xprop -id "$WIN" -notype WM_CLASS)" = 'WM_CLASS = "velmora", "velmora"' ] ||
  fail "the window's class is $(xprop -id "$WIN" -notype WM_CLASS)"
icon=$(xprop -id "$WIN" -notype -f _NET_WM_ICON 32c '=$0, $1' _NET_WM_ICON)
[ "$icon" = "_NET_WM_ICON=64, 64" ] || fail "the window has no 64x64 icon ($icon)"
# The picture is drawn at the screen's own size, not the stage's scaled up: it is what the
# headless program draws at that size, far nearer to it than to that picture brought down to
# the stage's size and up again (which is what an upscaled stage would show).
wait_like fill "$work/ref-full/start.png" "full: the start screen"
capture_window "$work/full-shown.png"
convert "$work/ref-full/start.png" -resize 800x600 -resize "${SCREEN_W}x${SCREEN_H}!" "$work/full-upscaled.png"
native=$(distance "$work/full-shown.png" "$work/ref-full/start.png")
upscaled=$(distance "$work/full-shown.png" "$work/full-upscaled.png")
awk -v n="$native" -v u="$upscaled" 'BEGIN { exit !(n < 0.02 && n * 2 < u) }' ||
  fail "full: the screen is $native from the picture drawn at its size and $upscaled from an upscaled one"
play_from_start full fill "$work/ref-full"
# Without a sound device the game says so in one line; libasound's own lines stay unsaid.
if grep -q "ALSA lib" "$work/game.err"; then fail "libasound's messages reached the terminal"; fi
[ "$(grep -c "No sound device" "$work/game.err")" -le 1 ] || fail "more than one line about the sound device"

# 2. A window, then resized (to other proportions than the stage's).
start_game "$work/resized" --windowed
wait_geometry 800 600 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
xdotool windowsize "$WIN" 1000 500
wait_geometry 1000 500 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
play_from_start resized fill "$work/ref-1000x500"

# 3. F11 to a window and back to full screen; the window comes back where it was.
start_game "$work/f11"
wait_geometry $SCREEN_W $SCREEN_H 0 0
xdotool key --window "$WIN" F11
wait_geometry 800 600 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
xdotool key --window "$WIN" F11
wait_geometry $SCREEN_W $SCREEN_H 0 0
play_from_start f11 fill "$work/ref-full"

# 3a. Through the window surface (as where GL is drawn in software), the picture drawn straight
#     into the window's own pixels: full screen, then a window, resized, and full screen again.
#     SDL makes a new surface at each change of size; each time the window shows what the
#     headless program draws at that size (never a picture cut to the old size or left black).
VELMORA_REPORT_PRESENT=1 start_game "$work/direct" --present surface
wait_geometry $SCREEN_W $SCREEN_H 0 0
wait_like fill "$work/ref-full/start.png" "direct: the start screen full screen"
xdotool key --window "$WIN" F11
wait_geometry 800 600 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
wait_like fill "$work/ref/start.png" "direct: the start screen in a window"
xdotool windowsize "$WIN" 1000 500
wait_geometry 1000 500 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
wait_like fill "$work/ref-1000x500/start.png" "direct: the start screen in the resized window"
xdotool key --window "$WIN" F11
wait_geometry $SCREEN_W $SCREEN_H 0 0
play_from_start direct fill "$work/ref-full"
for size in ${SCREEN_W}x${SCREEN_H} 800x600 1000x500; do
  grep -q "drawing straight into the window's pixels at $size" "$work/game.err" ||
    fail "direct: at $size the picture was not drawn into the window's pixels"
done

# 3b. Stretched over the whole screen, as the phone did: the stage's picture out of proportion.
start_game "$work/stretch" --stretch
wait_geometry $SCREEN_W $SCREEN_H 0 0
play_from_start stretch exact

# 4. Keep-aspect full screen: the stage in the middle, bars of the backdrop's colour beside it.
start_game "$work/aspect" --keep-aspect
wait_geometry $SCREEN_W $SCREEN_H 0 0
wait_like aspect "$work/ref/start.png" "aspect: the start screen"
bar=$(convert "$work/screen.png" -format '%[hex:p{20,400}] %[hex:p{1259,400}]' info:)
[ "$bar" = "879C62 879C62" ] || fail "aspect: the bars are $bar, not the backdrop's colour 879C62"
# A click on the bar reaches nothing; one where Play is drawn opens the profile screen.
xdotool mousemove --sync 20 400 click 1
play_from_start aspect aspect

# 5. A keep-aspect window taller than the stage's proportions: bars above and below. Back, at
#    the bottom left of the profile screen, is only hit when the pointer is mapped through the
#    bars (stretched, the same screen point lies far above it).
start_game "$work/aspect-tall" --windowed --keep-aspect
wait_geometry 800 600 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
xdotool windowsize "$WIN" 700 700
wait_geometry 700 700 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
to_profile aspect-tall aspect
click_stage aspect "$BACK_X" "$BACK_Y"
wait_like aspect "$work/ref/start.png" "aspect-tall: the start screen after a click on Back"
stop_game
expect_dump "$work/aspect-tall/end.json" '.screens.Start == true and .screens.Profile == false' \
  "aspect-tall: back on the start screen"
echo "ok: aspect-tall"

# 6. What the desktop remembers. A --windowed run moved and resized keeps that place, but not
#    the choice of a window (that run only asked for one); F11 to a window is a choice, and the
#    next start opens the window where it was.
start_game "$work/kept" --windowed
wait_geometry 800 600 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
xdotool windowsize "$WIN" 900 650
xdotool windowmove "$WIN" 40 30
wait_geometry 900 650 40 30
stop_game
kept=$(jq -c '[.fullScreen, .window.x, .window.y, .window.width, .window.height]' "$work/kept/settings.json")
[ "$kept" = "[true,40,30,900,650]" ] || fail "kept: the settings hold $kept, not full screen and 900x650 at 40,30"
start_game "$work/kept"
wait_geometry $SCREEN_W $SCREEN_H 0 0
xdotool key --window "$WIN" F11
wait_geometry 900 650 40 30
stop_game
start_game "$work/kept"
wait_geometry 900 650 40 30
sleep 1
geometry
[ "$WIDTH" = 900 ] && [ "$HEIGHT" = 650 ] || fail "kept: a window was the last choice, yet the game went full screen"
stop_game
echo "ok: kept"

# 7. The focus goes to another window during a battle: the battle waits behind the pause screen.
start_game "$work/focus" --windowed --level 3
wait_geometry 800 600 $(((SCREEN_W - 800) / 2)) $(((SCREEN_H - 600) / 2))
xdotool windowfocus --sync "$WIN"
sleep 4 # past the opening curtain
xmessage -geometry 200x100+0+0 "elsewhere" &
OTHER_PID=$!
for ((i = 0; i < WAIT_SECONDS * 5; i++)); do
  OTHER=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n1 || true)
  [ -n "$OTHER" ] && break
  sleep 0.2
done
[ -n "$OTHER" ] || fail "focus: no other window to give the focus to"
xdotool windowfocus --sync "$OTHER"
sleep 1
stop_game
kill "$OTHER_PID" 2>/dev/null
# A slow machine may still show the opening curtain, under which the battle only stands still.
expect_dump "$work/focus/end.json" \
  '.ticker.pause and ((.screens.Pause and (.hold | index("pauseScreen")) != null) or (.hold | index("focusLost")) != null)' \
  "focus: the battle paused when the window lost the focus"
echo "ok: focus"
