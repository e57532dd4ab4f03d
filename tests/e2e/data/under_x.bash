# The real-window end-to-end scripts run themselves again under a virtual X server with no window
# manager. Sourced by such a script; the outer run calls need_x_tools and run_under_x, the run
# under the server calls enter_x first (run_once_under_x does all three for a script of one
# screen size).

# need_x_tools TOOL...: exits with a skip (77) when no X server can be started here at all, and
# fails when a tool the script needs is missing.
need_x_tools() {
  if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: no X server can be started here (xvfb-run and Xvfb are not installed)"
    exit 77
  fi
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
  done
}

# run_under_x WxH ARGS...: runs the calling script with ARGS under a server of that size, its
# folder $work shared with this run, and returns its exit code; 77 when no server would start.
# xvfb-run -a picks a free display, and a run that starts beside another may lose the race for
# it, so a server that did not start is tried again before giving up.
run_under_x() {
  local screen=$1 attempt code
  shift
  for attempt in 1 2 3; do
    rm -f "$work/started"
    code=0
    VELMORA_UNDER_X=1 VELMORA_WORK=$work xvfb-run -a -s "-screen 0 ${screen}x24" \
      bash "$0" "$@" 2>"$work/xvfb.err" || code=$?
    [ -e "$work/started" ] && return $code
    sleep $attempt
  done
  echo "SKIP: no X server could be started: $(tail -n 3 "$work/xvfb.err")"
  return 77
}

# enter_x: under the server, the shared folder as $work, and the game's window on this server's
# X11 alone (never a desktop's Wayland, never the tests' dummy driver), with a settings file of
# its own (none may fall back to the player's).
enter_x() {
  work=$VELMORA_WORK
  touch "$work/started"
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  unset WAYLAND_DISPLAY
  export XDG_CONFIG_HOME="$work/config"
}

# run_once_under_x TOOL...: for a script run with "$velmora" "$src" on one screen of
# SCREEN_W x SCREEN_H. The outer run checks the tools, runs the script again under the server
# and exits with its code; under the server it returns, entered (see enter_x).
run_once_under_x() {
  if [ -n "${VELMORA_UNDER_X:-}" ]; then
    enter_x
    return 0
  fi
  need_x_tools "$@"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  run_under_x "${SCREEN_W}x${SCREEN_H}" "$velmora" "$src"
  exit $?
}
