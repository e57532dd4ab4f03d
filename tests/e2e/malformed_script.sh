#!/usr/bin/env bash
# A malformed script line is reported with its line number and the run never starts.
set -uo pipefail
velmora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() { # name, script text, expected line number, expected words
  local name=$1 text=$2 line=$3 words=$4
  printf '%s' "$text" >"$work/$name.script"
  "$velmora" --headless --script "$work/$name.script" --dump "$work/$name.json" 2>"$work/$name.err"
  local code=$?
  if [ "$code" -eq 0 ]; then echo "FAIL($name): exit 0 for a malformed script"; exit 1; fi
  grep -q "$name.script:$line: .*$words" "$work/$name.err" ||
    { echo "FAIL($name): no line $line / '$words' in:"; cat "$work/$name.err"; exit 1; }
  if [ -e "$work/$name.json" ]; then echo "FAIL($name): the run started (a dump was written)"; exit 1; fi
}

check verb $'# comment\nat 0 click 1 1\n\nat 100 clikc 5 5\n' 4 "unknown command 'clikc'"
check number $'at 0 move 10 ten\n' 1 "bad number 'ten'"
check missing $'at 0 activate\nat 5 resize 800\n' 2 "missing arguments"
check time $'at 0 activate\nat 1s activate\n' 2 "bad time '1s'"

# A file that is not there is reported too.
"$velmora" --headless --script "$work/none.script" 2>"$work/none.err" && { echo "FAIL: a missing script ran"; exit 1; }
grep -q "none.script" "$work/none.err" || { echo "FAIL: missing script not named"; exit 1; }

# A line that parses but fails when it runs stops the run with exit 3 and its line number.
printf 'at 0 activate\nat 100 click-on NoSuchThing.button\n' >"$work/late.script"
"$velmora" --headless --script "$work/late.script" 2>"$work/late.err"
code=$?
[ "$code" -eq 3 ] || { echo "FAIL: exit $code for a failed click-on, expected 3"; cat "$work/late.err"; exit 1; }
grep -q "late.script:2: click-on NoSuchThing.button" "$work/late.err" || { echo "FAIL: failed line not reported"; cat "$work/late.err"; exit 1; }
echo "ok: malformed lines rejected"
