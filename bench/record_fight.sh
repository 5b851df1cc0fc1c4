#!/usr/bin/env bash
# Records the sound of a busy fight: the real game in its own Xvfb, its audio written by SDL's disk
# driver (raw signed 16-bit mono at 44,100 Hz), played with xdotool as a player would: a new game,
# money from the console's "score", units of every kind, rockets, drones, lasers, fireballs and
# rapid taps, for about a minute. Then prints how much of the recording sits at full scale, its peak,
# and the loudest seconds.
# Usage: record_fight.sh <build folder> [<output.raw>]   (needs xvfb-run, xdotool, python3)
set -euo pipefail

build=$(cd "${1:?build folder}" && pwd)
raw=${2:-$build/fight.raw}
game=$build/game
[[ -x $game ]] || { echo "no $game: build the target game first"; exit 1; }

# The fight runs in an Xvfb of its own: the script starts itself again under xvfb-run.
if [[ -z ${FIGHT_XVFB:-} ]]; then
  FIGHT_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$build" "$raw"
fi
game_pid=
trap '[[ -z $game_pid ]] || kill "$game_pid" 2>/dev/null || true' EXIT

rm -f "$raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw "$game" >"$raw.stdout" 2>"$raw.stderr" &
game_pid=$!
window=
for _ in $(seq 500); do
  window=$(xdotool search --name '^game$' 2>/dev/null | head -1 || true)
  [[ -n $window ]] && break
  sleep 0.02
done
[[ -n $window ]] || { echo "the window did not appear"; exit 1; }

key() { xdotool key --window "$window" "$@"; sleep 0.2; }
hold() { xdotool keydown --window "$window" z; sleep "$1"; xdotool keyup --window "$window" z; sleep 0.15; }
taps() { for _ in $(seq "$1"); do xdotool key --window "$window" z; sleep 0.12; done; }
# With FIGHT_PICTURES set to a folder, a screenshot of the window after each phase goes there.
picture() { [[ -z ${FIGHT_PICTURES:-} ]] || import -window "$window" "$FIGHT_PICTURES/$1.png"; }
money() { key grave; xdotool type --window "$window" --delay 30 "score $1"; key Return; key Escape; }

# Hold times that put the bar on each item: 0.25 s before it starts, then 150 pixels in 4 s.
blue=0.6 green=1.05 yellow=1.5 red=2.2 rocket=3.0 drone=3.42 laser=3.85 fireball=4.4

sleep 2     # the splash
key Return  # "Новая игра"
sleep 0.5
money 5000
for item in $red $yellow $green $blue $red $yellow $green $blue; do hold "$item"; taps 3; done
taps 20
picture 1-units
money 5000
hold $laser; taps 10
hold $fireball; taps 5
hold $drone; hold $rocket; taps 10
picture 2-attacks
money 5000
hold $fireball; hold $laser; taps 15
hold $rocket; hold $drone; hold $rocket
taps 20
picture 3-end
key grave
xdotool type --window "$window" --delay 30 "quit"
key Return
wait "$game_pid" || true
game_pid=

python3 - "$raw" <<'PY'
import array, math, sys
s = array.array('h')
with open(sys.argv[1], 'rb') as f:
    s.frombytes(f.read())
if sys.byteorder != 'little':
    s.byteswap()
n = len(s)
if n == 0:
    sys.exit("the recording is empty")
full = sum(1 for v in s if v >= 32767 or v <= -32767)
peak = max(abs(v) for v in s)
rms = math.sqrt(sum(v * v for v in s) / n)
print(f"{n / 44100:.1f} s recorded, {full} samples at full scale ({100 * full / n:.3f} %)")
print(f"peak {peak} ({20 * math.log10(max(peak, 1) / 32768):.2f} dBFS), RMS {20 * math.log10(max(rms, 1) / 32768):.1f} dBFS")
second = 44100
worst = []
for at in range(0, n - second + 1, second):
    chunk = s[at:at + second]
    worst.append((sum(1 for v in chunk if abs(v) >= 0.9 * 29204), at // second,
                  20 * math.log10(max(1, math.sqrt(sum(v * v for v in chunk) / second)) / 32768)))
worst.sort(reverse=True)
print("busiest seconds (samples within 1 dB of the -1 dBFS ceiling, RMS):")
for near, t, r in worst[:5]:
    print(f"  {t:3d} s: {near:6d} ({100 * near / second:.2f} %), RMS {r:.1f} dBFS")
PY
