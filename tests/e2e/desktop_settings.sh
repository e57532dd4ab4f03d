#!/usr/bin/env bash
# The desktop remembers sound and music on or off between runs, in its settings file. A
# headless run reads and writes that file only when it is named with --settings: a player's
# own settings (in the configuration folder) never reach a headless dump, nor are touched by one.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

# The player's own configuration folder holds settings with everything off.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/velmora"
mine='{"sound": false, "music": false, "fullScreen": false}'
echo "$mine" >"$XDG_CONFIG_HOME/velmora/settings.json"

# Headless, unasked: the defaults, and toggles that change nothing on the disk.
cat >"$work/toggle.script" <<LINES
at 400 dump $work/before.json
at 500 click-on TopBar.soundBtn
at 600 click-on TopBar.musicBtn
at 700 dump $work/unasked.json
LINES
play "$work/unasked" "$work/toggle.script"
expect "$work/before.json" '.settings.file == "" and .sound.soundVolume > 0 and .sound.musicVolume > 0' \
  "a headless run reads no settings unless asked"
expect "$work/unasked.json" '.sound.soundVolume == 0 and .sound.musicVolume == 0' "the toggles took effect in the run"
[ "$(jq -c . "$XDG_CONFIG_HOME/velmora/settings.json")" = "$(echo "$mine" | jq -c .)" ] ||
  { echo "FAIL: a headless run wrote over the player's settings"; exit 1; }

# Asked: the toggles are kept in the named file, and the next run starts with them.
play "$work/first" "$work/toggle.script" --settings "$work/kept.json"
expect "$work/kept.json" '.sound == false and .music == false' "both switches are kept off"
cat >"$work/look.script" <<LINES
at 500 dump $work/second.json
at 600 click-on TopBar.musicBtn
at 700 dump $work/third.json
LINES
play "$work/second" "$work/look.script" --settings "$work/kept.json"
expect "$work/second.json" '.sound.soundVolume == 0 and .sound.musicVolume == 0' "the next run starts with both off"
expect "$work/second.json" '[.tree[] | .. | objects | select(.name? == "soundBtn" or .name? == "musicBtn") | .frame] | all(. == 5)' \
  "the top bar shows both switches off"
expect "$work/kept.json" '.sound == false and .music == true' "music turned on again is kept"

# A hostile file: the defaults and one line, and the game plays.
head -c 100000 /dev/urandom >"$work/hostile.json"
(cd "$work" && "$velmora" --headless --settings hostile.json --script "$work/look.script" 2>"$work/said.txt") ||
  { echo "FAIL: a hostile settings file stopped the game"; exit 1; }
[ "$(grep -c "settings file" "$work/said.txt")" = 1 ] || { echo "FAIL: expected one line"; cat "$work/said.txt"; exit 1; }
expect "$work/second.json" '.settings.sound and .settings.music' "a hostile file gives the defaults"
echo "ok: the desktop remembers"
