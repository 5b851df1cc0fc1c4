#!/usr/bin/env bash
# The developer tools in the real window: the grave accent opens the console, "palette" shows the
# palette viewer, "tilemap" leads through the creation flow to the editor, where a few keys paint
# the new map. Screenshots of both are checked pixel by pixel and kept in the build folder.
# Usage: tools_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh" "${1:-}"
game=$E2E_BUILD/game
e2e_require "$game"
shots=$E2E_BUILD/e2e-shots
mkdir -p "$shots"

e2e_display
e2e_spawn "$game" >"$E2E_WORK/game.log" 2>&1
game_pid=$E2E_PID
window=$(e2e_window game "$game_pid")
xdotool windowmove --sync "$window" 0 0 >/dev/null 2>&1 || true

dark=100820
bright=FFE947
# Past the splash: the menu's background in the top-left corner.
e2e_wait_pixels "$window" 20 "$E2E_WORK/menu.ppm" "4 4 $dark" || e2e_fail "no menu after the splash: $E2E_MISMATCH"

eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
# The frame is scaled by the smaller ratio of window to screen and centred.
read -r scale left top < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
  s = w / 160; if (h / 144 < s) s = h / 144; printf "%f %f %f\n", s, (w - 160 * s) / 2, (h - 144 * s) / 2 }')

# Real key events (XTEST) to the focused window, as a keyboard sends them.
focus() { xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true; }
keys() { focus; xdotool key --delay 30 "$@"; }
typed() { focus; xdotool type --delay 30 "$1"; }

# colour NAME X Y: the RRGGBB shown at the centre of screen pixel (X, Y) of screenshot NAME.
colour() {
  local wx wy
  wx=$(awk -v l="$left" -v s="$scale" -v x="$2" 'BEGIN { printf "%d", l + (x + 0.5) * s }')
  wy=$(awk -v t="$top" -v s="$scale" -v y="$3" 'BEGIN { printf "%d", t + (y + 0.5) * s }')
  e2e_pixel "$E2E_WORK/$1.ppm" "$wx" "$wy"
}

# matches NAME "X Y RRGGBB WHAT"...: a new screenshot NAME shows each colour at its screen pixel;
# the differences are kept in mismatches.
mismatches=()
matches() {
  local name=$1 check x y want what got
  shift
  e2e_shot "$window" "$E2E_WORK/$name.ppm" || return 1
  mismatches=()
  for check in "$@"; do
    read -r x y want what <<<"$check"
    got=$(colour "$name" "$x" "$y")
    [[ $got == "$want" ]] || mismatches+=("FAIL: $name at ($x, $y), $what: expected $want, got $got")
  done
  ((${#mismatches[@]} == 0))
}
# expect NAME CHECKS...: waits for the picture to match, keeps it as NAME.png, counts failures.
failures=0
expect() {
  local name=$1
  shift
  if ! e2e_wait 10 matches "$name" "$@"; then
    printf '%s\n' "${mismatches[@]}"
    failures=$((failures + ${#mismatches[@]}))
  fi
  convert "$E2E_WORK/$name.ppm" "$shots/$name.png"
}

# The palette viewer: stripes of 10 pixels, indices 1 to 15 and 16 (the last colour) above,
# the luminance order 6 … 10 and index 0 (the first colour) below.
keys grave
typed palette
keys Return
expect palette \
  "5 10 FFD19D index 1" \
  "15 10 AEB5BD index 2" \
  "145 70 5AE150 index 15" \
  "155 0 5AE150 index 16, shown as the last colour" \
  "5 72 100820 darkest, index 6" \
  "15 100 511E43 second darkest, index 5" \
  "145 143 FFE947 brightest, index 10" \
  "155 100 FFD19D index 0, shown as the first colour"

# The creation flow: the console over the viewer, "tilemap", Create, the first tile set, OK.
keys grave
typed tilemap
keys Return
keys Return          # [ + Create ]
keys Return          # the first tile set
keys Down Down Down  # [ OK ]
keys Return
expect editor \
  "0 0 $bright the cursor cell" \
  "7 7 $bright the cursor cell" \
  "8 0 $bright a grid dot" \
  "9 1 $dark between the dots" \
  "8 8 $bright a grid dot" \
  "64 0 $bright the cursor in the map's next copy"

# A few keys: paint a row of cells and move the cursor down and back.
for _ in 1 2 3 4 5 6; do keys space l; done
keys j h
expect painted "44 12 $bright the cursor cell after six steps right, one down, one left"
[[ $(colour painted 0 0) == "$(colour painted 64 0)" ]] || {
  echo "FAIL: painted at (0, 0), the map's copies alike: expected $(colour painted 64 0), got $(colour painted 0 0)"
  failures=$((failures + 1))
}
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

kill -0 "$game_pid" 2>/dev/null || { cat "$E2E_WORK/game.log"; e2e_fail "the game ended early"; }
if ((failures)); then
  echo "Screenshots: $shots"
  exit 1
fi
echo "PASS: palette viewer and tile map editor (screenshots in $shots)"
