#!/usr/bin/env bash
# What a player hears, recorded through SDL's disk audio driver: the busiest battle (level 6,
# the greedy player, 75 s of it) twice on the same seed, once visiting the pause screen and
# leaving the switches as they are, once pressing "On" for sound and music while they are
# already on. Neither recording holds a sample at full scale, and both are equally loud: the
# switches' "on" is the level the game starts at. Real time: the device sets the pace.
set -euo pipefail
velmora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SECONDS_PLAYED=${VELMORA_MIX_SECONDS:-75}

cat >"$work/visit.script" <<LINES
at 3000 click-on WarBar.pause
at 4300 click-on Pause.resumeBtn
LINES
cat >"$work/toggle.script" <<LINES
at 3000 click-on WarBar.pause
at 3600 click-on Pause.soundTab.tab1
at 3900 click-on Pause.musicTab.tab1
at 4300 click-on Pause.resumeBtn
LINES

record() { # name
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" \
    "$velmora" --headless --sound-device --level 6 --bot greedy --seed 3 --seconds "$SECONDS_PLAYED" \
      --script "$work/$1.script" --data-dir "$work/data-$1" --dump "$work/$1.json" 2>"$work/$1.err"
}
record visit & visit=$!
record toggle & toggle=$!
wait $visit || { echo "FAIL: the run that visits pause failed: $(grep -v CRITICAL "$work/visit.err")"; exit 1; }
wait $toggle || { echo "FAIL: the run that toggles failed: $(grep -v CRITICAL "$work/toggle.err")"; exit 1; }

for run in visit toggle; do
  jq -e '.sound.soundVolume == 1 and .sound.musicVolume == 1' "$work/$run.json" >/dev/null ||
    { echo "FAIL: $run: the volumes are not the switches' on: $(jq -c '.sound | {soundVolume, musicVolume}' "$work/$run.json")"; exit 1; }
done

python3 - "$work/visit.raw" "$work/toggle.raw" <<'PY'
import array, math, sys
RATE, SIDES = 44100, 2
def load(path):
    samples = array.array('h')
    with open(path, 'rb') as f:
        samples.frombytes(f.read())
    if sys.byteorder == 'big':
        samples.byteswap()
    return samples
def db(x):
    return 20 * math.log10(max(x, 1e-9) / 32768)
runs = [load(p) for p in sys.argv[1:]]
played = min(len(r) for r in runs) // SIDES
if played < RATE * 20:
    sys.exit(f"FAIL: only {played / RATE:.1f} s were recorded")
failed = False
levels = []
for name, r in zip(("visiting pause", "pressing On"), runs):
    full = sum(1 for s in r if s >= 32767 or s <= -32767)
    peak = max(abs(s) for s in r)
    # After the pause screen, to the end both runs share.
    part = r[SIDES * RATE * 5: SIDES * played]
    rms = math.sqrt(sum(s * s for s in part) / len(part))
    levels.append(db(rms))
    print(f"{name}: {len(r) / SIDES / RATE:.1f} s, peak {db(peak):.1f} dBFS, {full} samples at full scale, "
          f"{db(rms):.1f} dBFS RMS after the pause")
    if full:
        print(f"FAIL: {name}: {full} samples at full scale")
        failed = True
    if db(rms) < -45:
        print(f"FAIL: {name}: next to silent, the device heard no game")
        failed = True
if abs(levels[0] - levels[1]) > 1.0:
    print(f"FAIL: pressing On changed the loudness by {levels[1] - levels[0]:+.1f} dB")
    failed = True
sys.exit(1 if failed else 0)
PY
echo "ok: the mix never clips, and the switches keep the level"
