#!/usr/bin/env bash
# `cmake --install` puts the program, its desktop entry and its icon (48 to 256 pixels) under
# the prefix, and the installed program runs; `cpack -G DEB` builds a Debian package of the same
# files that apt accepts and whose program runs.
set -euo pipefail
velmora=$(realpath "$1")
build=$(dirname "$velmora")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

png_size() { # png_size FILE: "W H" from the PNG's header
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not a PNG"; return; }
  od -An -tu4 --endian=big -j16 -N8 "$1" | awk '{ print $1, $2 }'
}

check_tree() { # check_tree ROOT WHAT: the installed files under ROOT (bin/, share/)
  local root=$1 what=$2 entry=$1/share/applications/velmora.desktop
  [ -x "$root/bin/velmora" ] || { echo "FAIL: $what: no bin/velmora"; exit 1; }
  [ -s "$entry" ] || { echo "FAIL: $what: no desktop entry"; exit 1; }
  for line in "Type=Application" "Name=Velmora" "Exec=velmora" "Icon=velmora" "Terminal=false"; do
    grep -qx "$line" "$entry" || { echo "FAIL: $what: the desktop entry lacks '$line'"; exit 1; }
  done
  grep -q '^Categories=.*Game;' "$entry" || { echo "FAIL: $what: the entry is not in the games"; exit 1; }
  for size in 48 64 128 256; do
    local icon=$root/share/icons/hicolor/${size}x${size}/apps/velmora.png
    [ -s "$icon" ] || { echo "FAIL: $what: no ${size}x${size} icon"; exit 1; }
    [ "$(png_size "$icon")" = "$size $size" ] || { echo "FAIL: $what: $icon is $(png_size "$icon")"; exit 1; }
  done
  "$root/bin/velmora" --headless --frames 3 --data-dir "$work/data" --screenshot "$work/shot.png" ||
    { echo "FAIL: $what: the installed program does not run"; exit 1; }
  [ "$(png_size "$work/shot.png")" = "800 600" ] || { echo "FAIL: $what: no screenshot"; exit 1; }
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { echo "FAIL: cmake --install"; cat "$work/install.log"; exit 1; }
check_tree "$work/prefix" "cmake --install"
# The icon is the crest, not an empty square: opaque in the middle, clear in a corner.
icon=$work/prefix/share/icons/hicolor/256x256/apps/velmora.png
[ "$(convert "$icon" -format '%[fx:p{128,128}.a] %[fx:p{0,255}.a]' info:)" = "1 0" ] ||
  { echo "FAIL: the icon is not the crest on a clear ground"; exit 1; }
echo "ok: cmake --install"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { echo "FAIL: cpack -G DEB"; cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/velmora_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = velmora ] || { echo "FAIL: the package is not named velmora"; exit 1; }
grep -q libsdl2 <<<"$(dpkg-deb -f "$deb" Depends)" || { echo "FAIL: the package does not depend on SDL"; exit 1; }
dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root/usr" "the Debian package"
# apt, asked to install it (simulated: nothing changes on this machine), finds every dependency.
if command -v apt-get >/dev/null 2>&1; then
  apt-get install -s --no-install-recommends "$deb" >"$work/apt.log" 2>&1 &&
    grep -q '^Inst velmora' "$work/apt.log" || { echo "FAIL: apt would not install it"; cat "$work/apt.log"; exit 1; }
fi
echo "ok: cpack -G DEB"
