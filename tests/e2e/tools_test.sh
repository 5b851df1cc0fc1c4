#!/usr/bin/env bash
# The developer tools in the real window: the grave accent opens the console, "palette" shows the
# palette viewer, "tilemap" leads through the creation flow to the editor, where a few keys paint
# the new map. Screenshots of both are checked pixel by pixel and kept in the build folder.
# Usage: tools_test.sh BUILD_FOLDER. Exits 77 (skipped) when the game or a tool is missing.
set -euo pipefail

build=$(cd "${1:?usage: tools_test.sh BUILD_FOLDER}" && pwd)
game="$build/game"
shots="$build/e2e-shots"

skip() { echo "SKIP: $*"; exit 77; }
[[ -x $game ]] || skip "no game program in $build"
for tool in Xvfb xdotool import; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
# The script's own status stands: how the game and Xvfb take their ending does not change it.
cleanup() {
  local status=$?
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

# A display of our own.
display=""
for n in $(seq 90 150); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
done
[[ -n $display ]] || skip "no free X display number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy
# In a sanitizer build the display libraries (D-Bus, the GL driver) keep allocations to the end;
# the leak check belongs to the headless tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^game$' 2>/dev/null | head -n 1 || true)
  [[ -n $window ]] && break
  kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log"; echo "FAIL: the game ended"; exit 1; }
  sleep 0.1
done
[[ -n $window ]] || { echo "FAIL: no window titled game"; exit 1; }
xdotool windowmove --sync "$window" 0 0 >/dev/null 2>&1 || true
xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
sleep 2  # past the splash

eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
# The frame is scaled by the smaller ratio of window to screen and centred.
read -r scale left top < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
  s = w / 160; if (h / 144 < s) s = h / 144; printf "%f %f %f\n", s, (w - 160 * s) / 2, (h - 144 * s) / 2 }')

# Real key events (XTEST) to the focused window, as a keyboard sends them.
focus() { xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true; }
keys() { focus; xdotool key --delay 60 "$@"; sleep 0.3; }
typed() { focus; xdotool type --delay 60 "$1"; sleep 0.3; }

# shot NAME: a screenshot of the window as a PNG to look at and a PPM to read.
shot() {
  sleep 0.5
  import -window "$window" "$shots/$1.png"
  import -window "$window" -depth 8 "$work/$1.ppm"
}

# colour NAME X Y: the RRGGBB shown at the centre of screen pixel (X, Y).
colour() {
  local file="$work/$1.ppm" wx wy header width
  wx=$(awk -v l="$left" -v s="$scale" -v x="$2" 'BEGIN { printf "%d", l + (x + 0.5) * s }')
  wy=$(awk -v t="$top" -v s="$scale" -v y="$3" 'BEGIN { printf "%d", t + (y + 0.5) * s }')
  # ImageMagick writes the header as three lines: "P6", "W H", "255".
  header=$(head -n 3 "$file" | wc -c)
  width=$(head -n 2 "$file" | tail -n 1 | cut -d' ' -f1)
  od -An -tx1 -j $((header + (wy * width + wx) * 3)) -N 3 "$file" | tr -d ' \n' | tr a-f A-F
}

failures=0
expect() {  # NAME X Y RRGGBB WHAT
  local got
  got=$(colour "$1" "$2" "$3")
  if [[ $got != "$4" ]]; then
    echo "FAIL: $1 at ($2, $3), $5: expected $4, got $got"
    failures=$((failures + 1))
  fi
}

mkdir -p "$shots"

# The palette viewer: stripes of 10 pixels, indices 1 to 15 and 16 (the last colour) above,
# the luminance order 6 … 10 and index 0 (the first colour) below.
keys grave
typed palette
keys Return
shot palette
expect palette 5 10 FFD19D "index 1"
expect palette 15 10 AEB5BD "index 2"
expect palette 145 70 5AE150 "index 15"
expect palette 155 0 5AE150 "index 16, shown as the last colour"
expect palette 5 72 100820 "darkest, index 6"
expect palette 15 100 511E43 "second darkest, index 5"
expect palette 145 143 FFE947 "brightest, index 10"
expect palette 155 100 FFD19D "index 0, shown as the first colour"

# The creation flow: the console over the viewer, "tilemap", Create, the first tile set, OK.
keys grave
typed tilemap
keys Return
keys Return          # [ + Create ]
keys Return          # the first tile set
keys Down Down Down  # [ OK ]
keys Return
shot editor
dark=100820
bright=FFE947
expect editor 0 0 $bright "the cursor cell"
expect editor 7 7 $bright "the cursor cell"
expect editor 8 0 $bright "a grid dot"
expect editor 9 1 $dark "between the dots"
expect editor 8 8 $bright "a grid dot"
expect editor 64 0 $bright "the cursor in the map's next copy"

# A few keys: paint a row of cells and move the cursor down and back.
for _ in 1 2 3 4 5 6; do keys space l; done
keys j h
shot painted
expect painted 44 12 $bright "the cursor cell after six steps right, one down, one left"
expect painted 0 0 "$(colour painted 64 0)" "the map's copies alike"
painted=0
for x in 1 3 5 9 11 13 17 19 21 25 27 29 33 35 37 41 43 45; do
  for y in 1 3 5 7; do
    c=$(colour painted "$x" "$y")
    [[ $c != "$dark" && $c != "$bright" ]] && painted=$((painted + 1))
  done
done
if ((painted == 0)); then
  echo "FAIL: the painted cells show no tile colours"
  failures=$((failures + 1))
fi

kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: the game ended early"; cat "$work/game.log"; exit 1; }
if ((failures)); then
  echo "Screenshots: $shots"
  exit 1
fi
echo "PASS: palette viewer and tile map editor (screenshots in $shots)"
