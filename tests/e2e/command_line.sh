#!/usr/bin/env bash
# --help prints the usage and succeeds; a bad command line is a usage error (exit 2).
set -uo pipefail
velmora=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

out=$("$velmora" --help) || { echo "FAIL: --help did not exit 0"; exit 1; }
grep -q -- "--headless" <<<"$out" || { echo "FAIL: usage text lacks --headless"; exit 1; }

for args in "--bogus" "--headless --frames many" "--frames 3" "--headless --windowed" "stray"; do
  # shellcheck disable=SC2086
  "$velmora" $args >/dev/null 2>"$err"
  code=$?
  [ "$code" -eq 2 ] || { echo "FAIL: '$args' gave exit $code, expected 2"; exit 1; }
  grep -q "^velmora: " "$err" || { echo "FAIL: '$args' said nothing"; exit 1; }
done

# A plain headless run plays and exits 0.
"$velmora" --headless --frames 3 || { echo "FAIL: headless run failed"; exit 1; }
echo "ok: command line"
