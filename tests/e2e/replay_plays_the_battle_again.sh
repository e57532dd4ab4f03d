#!/usr/bin/env bash
# A won battle recorded with --record is a small replay file that plays the same battle again
# headless: at the battle's tick where the first run ended, the replay's battle, registry, war
# bar and field are those of the first run, and it ends with the result the file stores. A
# replay touches no profile slot. A damaged replay, another build's, or what is not a file is
# refused with one line and exit status 2.
set -euo pipefail
velmora=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$src/tests/e2e/data/screens_flow.bash"
field='.tree[1].children[0:9]'

mkdir -p "$work/first"
{ to_level_one; tutorial; win_by_clicks; } >"$work/first.script"
play "$work/first" "$work/first.script" --seconds 44 --record won.replay --dump first.json
replay=$work/first/won.replay
expect "$work/first/first.json" '.screens.Result and .battle.win' "the first run wins its battle"
grep -q '^result win ' "$replay" || { echo "FAIL: the record of a won battle has no result line"; cat "$replay" | tail -3; exit 1; }
[ "$(stat -c %s "$replay")" -lt 8192 ] || { echo "FAIL: a short battle's replay is not small"; exit 1; }

tick=$(jq '.record.ticks' "$work/first/first.json")
mkdir -p "$work/again/data"
(cd "$work/again" && "$velmora" --headless --data-dir data --replay "$replay" --tick "$tick" --dump again.json \
  --screenshot again.png 2>err.txt) || { echo "FAIL: the replay exited with $?"; cat "$work/again/err.txt"; exit 1; }
# (A sanitizer build adds its own report; only the game's lines count.)
! grep -q '^velmora: ' "$work/again/err.txt" || { echo "FAIL: the replay said something"; cat "$work/again/err.txt"; exit 1; }
for part in .battle .registry .warBar "$field"; do
  cmp -s <(jq -S "$part" "$work/first/first.json") <(jq -S "$part" "$work/again/again.json") ||
    { echo "FAIL: $part of the replay differs at tick $tick"; exit 1; }
done
read -r _ won kills losses seconds score < <(grep '^result ' "$replay")
expect "$work/again/again.json" ".battle.win == true and .battle.kill == $kills and .battle.loss == $losses and .battle.score == $score" \
  "the replay ends with the stored result ($won $kills $losses $seconds $score)"
[ -s "$work/again/again.png" ] || { echo "FAIL: no screenshot at the replay's tick"; exit 1; }
[ -z "$(ls -A "$work/again/data")" ] || { echo "FAIL: a replay wrote to the profile store"; ls "$work/again/data"; exit 1; }

# To its own end, headless, with no --tick: the same result, and nothing said.
(cd "$work/again" && "$velmora" --headless --data-dir data --replay "$replay" --dump end.json 2>err.txt)
expect "$work/again/end.json" ".screens.Result and .battle.kill == $kills" "the replay played to its end shows the result"
! grep -q '^velmora: ' "$work/again/err.txt" ||
  { echo "FAIL: the replay to its end said something"; cat "$work/again/err.txt"; exit 1; }

# Each field damaged in turn (sed expressions on the file), then files that are no replay at all.
refused() { # refused FILE WHAT PART-OF-THE-LINE
  local code=0
  (cd "$work/again" && timeout 20 "$velmora" --headless --data-dir data --replay "$1" --dump bad.json 2>err.txt) || code=$?
  [ "$code" = 2 ] || { echo "FAIL: $2: exit status $code, not 2"; exit 1; }
  # What the game said, a sanitizer build's own report (between dashed lines) aside.
  local said
  said=$(sed '/^-\{10,\}$/,/^-\{10,\}$/d; /^$/d' "$work/again/err.txt")
  [ "$(printf '%s\n' "$said" | wc -l)" = 1 ] || { echo "FAIL: $2: not one line:"; echo "$said"; exit 1; }
  printf '%s\n' "$said" | grep -q "can't play the replay $1: .*$3" ||
    { echo "FAIL: $2: the line does not say '$3':"; echo "$said"; exit 1; }
}
n=0
while IFS='|' read -r what edit says; do
  n=$((n + 1))
  sed -e "$edit" "$replay" >"$work/bad$n.replay"
  refused "$work/bad$n.replay" "$what" "$says"
done <<'CASES'
format|1s/.*/velmora-replay 9/|line 1: format version 9
build|2s/build .*/build 0123456789abcdef/|another build
level|3s/.*/level 31/|line 3: the level
difficulty|4s/.*/difficulty brutal/|line 4: the difficulty
seed|5s/.*/seed twelve/|line 5: the seed
ticks|6s/.*/ticks -6/|line 6: the tick count
an input's tick|7s/^[0-9]*/99999999/|line 7: tick 99999999 is past
an input's kind|7s/pointer[A-Za-z]*/pointerDrag/|line 7: unknown kind of input
an input's number|7s/ [0-9.]* / NaN /|line 7: .* needs its x as a number
the result|/^result/s/win/draw/|the result must be win or loss
the count|/^end/s/.*/end 3/|it says it holds 3 inputs
cut short|/^end/d|cut short
CASES
mkfifo "$work/fifo"
refused "$work/fifo" "a FIFO" "not a regular file"
refused "$work" "a folder" "folder"
refused "$work/missing.replay" "a missing file" "No such file"
head -c 100000 /dev/urandom >"$work/noise.replay"
refused "$work/noise.replay" "noise" "not a Velmora replay"
echo "ok: a replay plays the battle again"
