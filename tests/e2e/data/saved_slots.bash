# Shared by the end-to-end scripts about the profile store (sourced after screens_flow.bash).
# Each starts from a store written here, as earlier runs would have left it, and reads the
# store file on disk afterwards.

# seed_store FILE: slot 0 with levels 0 to 9 won (3 stars each, best winning time 40 + id s,
# level 10 open), slot 1 with levels 0 to 3 won (2 stars each, level 4 open), slot 2 empty.
seed_store() {
  mkdir -p "$(dirname "$1")"
  jq -n '
    def slot(won; stars): [range(27) as $i | {id: $i, win: ($i < won), winTime: (if $i < won then 40 + $i else 0 end),
          open: ($i <= won), hardness: 2, kill: (if $i < won then 30 else 0 end), loss: (if $i < won then 5 else 0 end),
          time: (if $i < won then 60 else 0 end), stars: (if $i < won then stars else 0 end)}];
    {cookie: {key_profile0scenarios: slot(10; 3), key_profile1scenarios: slot(4; 2)}}' >"$1"
}

# The start menu, then slot `1` (a slot with progress: no cover to open) to the level select,
# on the difficulty tab `2`, fully shown by the last line's time.
to_slot() {
  cat <<LINES
at 700 click-on Start.menu.tab0
at 1600 click-on Profile.profileTile.item$1.bg
at 2700 click-on Select.menu.tab$2
LINES
}

# same_file A B MESSAGE: the two files hold the same bytes.
same_file() {
  cmp -s "$1" "$2" || { echo "FAIL: $3"; diff <(jq -S . "$1" 2>/dev/null || cat "$1") <(jq -S . "$2") | head -20; exit 1; }
}
