# Shared by the screens' end-to-end scripts (sourced, not run on its own).
#   velmora=$1 src=$2 work=<a fresh directory>
# A run plays headless on the virtual clock with a fixed seed; each dump is read with jq.

# Runs change directory: hold the program by its absolute path.
velmora=$(realpath "$velmora")

play() { # play DIR SCRIPT [more options]: one run of the program in DIR, with its own store data/
  local dir=$1 script=$2
  shift 2
  mkdir -p "$dir/data"
  (cd "$dir" && "$velmora" --headless --seed 7 --data-dir data --script "$script" "$@") ||
    { echo "FAIL: the run in $dir exited with $?"; exit 1; }
}

expect() { # expect FILE JQ-TEST MESSAGE: the test must give true
  local file=$1 test=$2 what=$3
  [ -s "$file" ] || { echo "FAIL: $file was not written ($what)"; exit 1; }
  if [ "$(jq -r "$test" "$file")" != "true" ]; then
    echo "FAIL: $what"
    echo "  test: $test"
    jq -c '{screens, profile, tutorial, warBar, battle}' "$file" | head -c 2000
    echo
    exit 1
  fi
}

# Start menu, profile slot 0 (opened from its cover), level 1 on the first difficulty.
to_level_one() {
  cat <<'LINES'
at 700 click-on Start.menu.tab0
at 1500 click-on Profile.profileTile.item0.cover
at 1600 click-on Profile.profileTile.item0.bg
at 2600 click-on Select.menu.tab0
at 2700 click-on Select.scenarioTile.item0.bg
LINES
}

# The first level's guide, each step in answer to the click it asks for: the own base, the
# opponent's base, the open ground in the step's rectangle, a spell, its cast in the rectangle.
# `dumps` names a directory for a dump after each click (or nothing for none).
tutorial() {
  local dumps=${1:-}
  echo "at 6000 click-on harbor:0"
  [ -n "$dumps" ] && echo "at 6050 dump $dumps/step1.json"
  echo "at 6200 click-on harbor:1"
  [ -n "$dumps" ] && echo "at 6250 dump $dumps/step2.json"
  echo "at 6400 click-on Step.picture.frame"
  [ -n "$dumps" ] && echo "at 6450 dump $dumps/step3.json"
  echo "at 6600 click-on WarBar.spellTile.item0.bg"
  [ -n "$dumps" ] && echo "at 6650 dump $dumps/step4.json"
  echo "at 6800 click-on Step.picture.frame"
  [ -n "$dumps" ] && echo "at 6850 dump $dumps/after.json"
  return 0
}

# After the guide: gather a force, send it all, clear the opponent's army with the kill-all
# spell, then keep sending from the own base until the battle is won. Clicks on the harbors'
# places stay clear of the result screen's buttons once it is up.
win_by_clicks() {
  echo "at 20000 click-on harbor:0"
  for t in 20100 20200 20300 20400; do echo "at $t click-on harbor:1"; done
  echo "at 22500 click-on WarBar.spellTile.item3.bg"
  echo "at 22600 click 400 450"
  for t0 in 26000 30000 34000 38000; do
    echo "at $t0 click-on harbor:0"
    echo "at $((t0 + 100)) click-on harbor:1"
    echo "at $((t0 + 200)) click-on harbor:1"
  done
}
