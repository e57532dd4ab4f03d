# Shared by the end-to-end scripts that drive the real window under a virtual X server with no
# window manager (sourced, not run on its own). Needs: velmora, work, SCREEN_W, SCREEN_H.
# Every wait polls for its condition with a generous limit: a sanitizer build is slow.

WAIT_SECONDS=${WAIT_SECONDS:-90}
# How far a captured picture may be from the headless reference (root mean square, 0..1).
# Start and profile screens are about 0.2 apart; a cropped or shifted picture is further still.
LIKE=0.06

fail() {
  echo "FAIL: $*"
  [ -n "${GAME_PID:-}" ] && kill -TERM "$GAME_PID" 2>/dev/null
  [ -s "$work/game.err" ] && { echo "  the game said:"; sed 's/^/    /' "$work/game.err"; }
  exit 1
}

start_game() { # start_game DIR ARGS...: the window host, its store in DIR/data, its dump DIR/end.json,
  # its desktop settings DIR/settings.json (so that no run's window place carries over to another)
  local dir=$1
  shift
  mkdir -p "$dir/data"
  "$velmora" --seed 7 --data-dir "$dir/data" --dump "$dir/end.json" --settings "$dir/settings.json" "$@" \
    2>"$work/game.err" &
  GAME_PID=$!
  local i
  for ((i = 0; i < WAIT_SECONDS * 5; i++)); do
    WIN=$(xdotool search --name '^Velmora$' 2>/dev/null | head -n1 || true)
    [ -n "$WIN" ] && xdotool getwindowgeometry "$WIN" >/dev/null 2>&1 && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before its window showed"
    sleep 0.2
  done
  fail "no window named Velmora within ${WAIT_SECONDS}s"
}

geometry() { # sets X Y WIDTH HEIGHT of the game's window
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

wait_geometry() { # wait_geometry W H X Y: until the window is there and that big
  local i
  for ((i = 0; i < WAIT_SECONDS * 5; i++)); do
    geometry
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && [ "$X" = "$3" ] && [ "$Y" = "$4" ] && return 0
    sleep 0.2
  done
  fail "the window is ${WIDTH}x${HEIGHT} at $X,$Y, not $1x$2 at $3,$4"
}

# The rectangle of the screen the stage is drawn into: the whole window (exact fit), or the
# centred part of one scale (keep-aspect; filling the window in proportion puts the stage at the
# same place, the field going on around it). Sets SX SY SW SH (fill: the unrounded numbers).
shown_rect() { # shown_rect exact|aspect|fill
  geometry
  if [ "$1" = exact ]; then
    SX=$X SY=$Y SW=$WIDTH SH=$HEIGHT
  elif [ "$1" = fill ]; then
    read -r SX SY SW SH < <(awk -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
      s = w / 800 < h / 600 ? w / 800 : h / 600
      printf "%.6f %.6f %.6f %.6f\n", x + (w - 800 * s) / 2, y + (h - 600 * s) / 2, 800 * s, 600 * s }')
  else
    read -r SX SY SW SH < <(awk -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
      s = w / 800 < h / 600 ? w / 800 : h / 600
      sw = int(800 * s + 0.5); sh = int(600 * s + 0.5)
      printf "%d %d %d %d\n", x + int((w - sw) / 2), y + int((h - sh) / 2), sw, sh }')
  fi
}

to_screen() { # to_screen FIT STAGE_X STAGE_Y: prints the screen position of a stage point
  shown_rect "$1"
  awk -v sx="$SX" -v sy="$SY" -v sw="$SW" -v sh="$SH" -v x="$2" -v y="$3" \
    'BEGIN { printf "%d %d\n", sx + x * sw / 800, sy + y * sh / 600 }'
}

capture_stage() { # capture_stage FIT OUT: the shown stage, from the screen, brought to 800x600
  shown_rect "$1"
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${SW}x${SH}+${SX}+${SY}" +repage -resize '800x600!' "$2"
}

distance() { # distance A B: root mean square difference, 0..1
  compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

capture_window() { # capture_window OUT: the whole window as the screen shows it, pixel for pixel
  geometry
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

wait_like() { # wait_like FIT REFERENCE WHAT: until the shown stage looks like the reference
  # (with fill: the whole window, against a reference drawn headless at the window's size)
  local i d=1
  for ((i = 0; i < WAIT_SECONDS * 2; i++)); do
    if [ "$1" = fill ]; then capture_window "$work/shown.png"; else capture_stage "$1" "$work/shown.png"; fi
    d=$(distance "$work/shown.png" "$2")
    awk -v d="$d" -v l="$LIKE" 'BEGIN { exit !(d < l) }' && return 0
    sleep 0.5
  done
  cp "$work/screen.png" "$work/../last-screen.png" 2>/dev/null || true
  fail "$3: the screen is still $d from the reference after ${WAIT_SECONDS}s"
}

click_stage() { # click_stage FIT STAGE_X STAGE_Y
  local at
  at=$(to_screen "$1" "$2" "$3")
  # shellcheck disable=SC2086
  xdotool mousemove --sync $at click 1
}

stop_game() { # stop_game: asks the game to quit (SIGTERM is a quit request) and waits for it
  kill -TERM "$GAME_PID"
  local code=0
  wait "$GAME_PID" || code=$?
  GAME_PID=
  [ "$code" -eq 0 ] || fail "the game exited with $code on a quit request"
}

expect_dump() { # expect_dump FILE JQ-TEST WHAT
  [ -s "$1" ] || fail "$1 was not written on exit ($3)"
  [ "$(jq -r "$2" "$1")" = true ] || fail "$3 (dump: $(jq -c .screens "$1"))"
}
