#!/usr/bin/env bash
# A portal library from outside is data with limits: a file that clashes with the game's own
# names, one over a limit, a FIFO or a missing file each give one diagnostic line, and the game
# plays on with its own screens.
set -uo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

# One run headless with the portal parameter; stderr kept. A run that hangs is a failure.
run_with_portal() { # NAME PORTAL
  local name=$1 portal=$2
  cat >"$work/$name.script" <<LINES
at 700 click-on Start.menu.tab0
at 1400 dump $work/$name.json
at 1500 click-on Profile.profileTile.item0.cover
at 1600 click-on Profile.profileTile.item0.bg
at 2600 dump $work/$name-select.json
LINES
  mkdir -p "$work/$name-data"
  timeout 60 "$velmora" --headless --seed 7 --data-dir "$work/$name-data" --param "portal=$portal" \
    --script "$work/$name.script" 2>"$work/$name.err"
  local code=$?
  [ "$code" -eq 0 ] || { echo "FAIL($name): exit $code"; cat "$work/$name.err"; exit 1; }
  # The profile screen works: its slots took the clicks and the level select is up.
  expect "$work/$name.json" '[.tree | .. | objects | select(.name? == "profileTile")] | length == 1' \
    "$name: the profile screen has its slots"
  expect "$work/$name-select.json" '.screens.Select and (.screens.Profile | not)' "$name: the profile screen led on"
}

one_line() { # NAME WORDS...: exactly one diagnostic line, holding every word
  local name=$1
  shift
  local count
  count=$(wc -l <"$work/$name.err")
  [ "$count" -eq 1 ] || { echo "FAIL($name): $count diagnostic lines, expected 1:"; cat "$work/$name.err"; exit 1; }
  for word in "$@"; do
    grep -qF -- "$word" "$work/$name.err" || { echo "FAIL($name): no '$word' in:"; cat "$work/$name.err"; exit 1; }
  done
}

# A library that takes the profile screen's name: skipped, named once.
cat >"$work/clash.xml" <<'XML'
<library root="portal.Services">
  <symbol name="velmora.modules.profile.res.Profile"><rect width="800" height="600" fill="#ff0000"/></symbol>
  <symbol name="portal.Services"><rect width="1" height="1" fill="#000000"/></symbol>
</library>
XML
run_with_portal clash "$work/clash.xml"
one_line clash "clash.xml" "'velmora.modules.profile.res.Profile'" "already taken"

# Symbols that each hold two of the next, 22 deep: refused before anything is built.
{
  echo '<library>'
  for i in $(seq 0 21); do
    next=$((i + 1))
    if [ "$i" -lt 21 ]; then kids="<child symbol=\"d$next\"/><child symbol=\"d$next\"/>"; else kids=""; fi
    echo "<symbol name=\"d$i\"><rect width=\"1\" height=\"1\" fill=\"#000000\"/>$kids</symbol>"
  done
  echo '</library>'
} >"$work/double.xml"
run_with_portal double "$work/double.xml"
one_line double "double.xml" "limit of 10000"

# A FIFO that no one writes to: refused at once, start-up not held up.
mkfifo "$work/portal.fifo"
run_with_portal fifo "$work/portal.fifo"
one_line fifo "portal.fifo" "not a regular file"

# A file that is not there, given as a file: URL.
run_with_portal missing "file://$work/none.xml"
one_line missing "none.xml" "No such file"

echo "ok: hostile portal libraries refused or bounded, the game plays on"
