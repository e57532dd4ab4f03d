#!/usr/bin/env bash
# The back key's overlay is found by its name: a script answers it with click-on mc_end.btn_n,
# and the dump's tree shows it while it is up.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"

cat >"$work/exit.script" <<LINES
at 1500 key back
at 1600 dump $work/up.json
at 2000 click-on mc_end.btn_n
at 2100 dump $work/gone.json
LINES
play "$work" "$work/exit.script"

overlay='[.tree | .. | objects | select(.name? == "mc_end")]'
expect "$work/up.json" "$overlay | length == 1" "the back key shows one overlay named mc_end"
expect "$work/up.json" "[$overlay[0] | .. | objects | select(.name? == \"btn_n\")] | length == 1" \
  "the overlay holds its stay button"
expect "$work/gone.json" "$overlay | length == 0" "click-on mc_end.btn_n removes the overlay"
echo "ok: the exit overlay is found by name"
