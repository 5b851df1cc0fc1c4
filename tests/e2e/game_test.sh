#!/usr/bin/env bash
# The real game in a real window under its own Xvfb: the splash, Enter through the menu (sound off
# and on again, then a new game), the console with the grave accent, "quit" ends it with status 0.
# Screenshots of each step go to <build>/e2e-game/ and are checked by known palette colours.
# Usage: game_test.sh <build folder>
set -euo pipefail

build=$(cd "${1:?build folder}" && pwd)
game=$build/game
out=$build/e2e-game
rm -rf "$out" && mkdir -p "$out"
convert=/usr/bin/convert
[[ -x $convert ]] || convert=convert

display=
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
done
[[ -n $display ]] || { echo "no free display number"; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
# In a sanitizer build the system's display libraries (D-Bus, the GL driver) keep allocations to
# the end; the leak check belongs to the headless tests, which run without them.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

fail() { echo "FAIL: $*"; cat "$out/stdout.txt"; exit 1; }
shot() { import -window "$window" "$out/$1.png"; }
# The colour at (x, y) of a screenshot as six hex digits, lower case.
pixel() { "$convert" "$out/$1.png" -format "%[hex:p{$2,$3}]" info: | tr 'A-F' 'a-f' | cut -c1-6; }
# How many distinct colours a row of a screenshot holds.
colours_in_row() { "$convert" "$out/$1.png" -crop "640x1+0+$2" +repage -unique-colors txt:- | grep -c '^[0-9]'; }
key() { xdotool key --window "$window" "$@"; sleep 0.25; }

darkest=100820     # palette index 6: every scene's clear colour
brightest=ffe947   # palette index 10: console text

# Without a display the game says so in one line on the error road, unless a driver was chosen.
set +e
nodisplay=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" 2>/dev/null)
status=$?
set -e
[[ $status -eq 255 ]] || fail "without a display the game ended with status $status"
[[ $(tail -1 <<<"$nodisplay") == "Error : No display found: the window cannot be shown (is DISPLAY set?)" ]] ||
  fail "without a display the last line was: $(tail -1 <<<"$nodisplay")"

# The splash lasts one second from the ROM's loading: a loaded machine can miss it, so the game
# gets three starts to show it. Palette stripes fill the top and bottom bands.
window=
for attempt in 1 2 3; do
  "$game" >"$out/stdout.txt" 2>"$out/stderr.txt" &
  game_pid=$!
  window=
  for _ in $(seq 500); do
    window=$(xdotool search --name '^game$' 2>/dev/null | head -1 || true)
    [[ -n $window && -s $out/stdout.txt ]] && break
    sleep 0.02
  done
  [[ -n $window ]] || fail "the window did not appear"
  # Until the first frame is shown the window is blank; the menu's dark top row means it was missed.
  seen=
  for _ in $(seq 100); do
    shot 1-splash
    if [[ $(colours_in_row 1-splash 20) -ge 10 && $(colours_in_row 1-splash 560) -ge 10 ]]; then seen=splash; break; fi
    [[ $(pixel 1-splash 4 4) == "$darkest" ]] && break
    sleep 0.02
  done
  [[ $seen == splash ]] && break
  echo "splash missed on start $attempt"
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
  game_pid=
done
[[ -n $game_pid ]] || fail "no palette stripes on the splash"
[[ $("$convert" "$out/1-splash.png" -format '%wx%h' info:) == 640x576 ]] || fail "window is not 640 x 576"

# The menu: dark background, the logo's colours in its middle, the marker's row lit.
sleep 1.5
shot 2-menu
[[ $(pixel 2-menu 4 4) == "$darkest" ]] || fail "menu background is not the darkest colour"
[[ $(colours_in_row 2-menu 200) -ge 3 ]] || fail "no logo on the menu"
[[ $(colours_in_row 2-menu 20) -eq 1 ]] || fail "splash stripes still on screen"
marker_row=$("$convert" "$out/2-menu.png" -crop "32x28+128+380" +repage -unique-colors txt:- | grep -c '^[0-9]')
[[ $marker_row -ge 2 ]] || fail "no marker before the first item"

# Down, Enter: sound off; Enter: on again; Up, Enter: a new game.
key Down
key Return
shot 3-sound-off
key Return
key Up
key Return
shot 4-game
# The game scene: the boss across the top and the interface along the bottom, many colours.
[[ $("$convert" "$out/4-game.png" -unique-colors txt:- | grep -c '^[0-9]') -ge 8 ]] || fail "nothing drawn after a new game"
[[ $(colours_in_row 4-game 100) -ge 3 && $(colours_in_row 4-game 520) -ge 3 ]] || fail "no boss or no interface in the game"

# The grave accent: the console, dark with bright text.
key grave
shot 5-console
[[ $(pixel 5-console 636 300) == "$darkest" ]] || fail "console background is not the darkest colour"
"$convert" "$out/5-console.png" -unique-colors txt:- | grep -qi "#$brightest" || fail "no console text"

xdotool type --window "$window" --delay 60 quit
sleep 0.2
shot 6-quit-typed
key Return

status=0
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" || status=$?
game_pid=
[[ $status -eq 0 ]] || fail "the game ended with status $status"
head -1 "$out/stdout.txt" | grep -q ': Loading ROM: 3336 bytes (compressed)$' || fail "first line is not the ROM trace"
echo "game e2e: splash, menu, game, console and quit checked; screenshots in $out"
