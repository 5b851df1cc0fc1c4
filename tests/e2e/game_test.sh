#!/usr/bin/env bash
# The real game in a real window under its own Xvfb: the splash, Enter through the menu (sound off
# and on again, then a new game), the console with the grave accent, "quit" ends it with status 0.
# Screenshots of each step go to <build>/e2e-game/ and are checked by known palette colours.
# Usage: game_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh" "${1:-}"
game=$E2E_BUILD/game
e2e_require "$game"
out=$E2E_BUILD/e2e-game
rm -rf "$out" && mkdir -p "$out"

fail() { cat "$out/stdout.txt" 2>/dev/null; e2e_fail "$*"; }
shot() { import -window "$window" "$out/$1.png"; }
# The colour at (x, y) of a screenshot as six hex digits, lower case.
pixel() { convert "$out/$1.png" -format "%[hex:p{$2,$3}]" info: | tr 'A-F' 'a-f' | cut -c1-6; }
# How many distinct colours a row of a screenshot holds.
colours_in_row() { convert "$out/$1.png" -crop "640x1+0+$2" +repage -unique-colors txt:- | grep -c '^[0-9]'; }
colours() { convert "$out/$1.png" -unique-colors txt:- | grep -c '^[0-9]'; }
key() { xdotool key --window "$window" "$@"; }
# wait_for SHOT CONDITION...: screenshots into SHOT until the condition holds.
wait_for() {
  local name=$1
  shift
  e2e_wait 10 shot_and "$name" "$@"
}
shot_and() { shot "$1" && "${@:2}"; }

darkest=100820     # palette index 6: every scene's clear colour
brightest=ffe947   # palette index 10: console text

e2e_display

# The splash lasts one second from the ROM's loading: a loaded machine can miss it, so the game
# gets three starts to show it. Palette stripes fill the top and bottom bands.
splash_or_menu() {
  if [[ $(colours_in_row 1-splash 20) -ge 10 && $(colours_in_row 1-splash 560) -ge 10 ]]; then seen=splash; return 0; fi
  [[ $(pixel 1-splash 4 4) == "$darkest" ]]  # the menu: the splash was missed
}
game_pid=
for attempt in 1 2 3; do
  e2e_spawn "$game" >"$out/stdout.txt" 2>"$out/stderr.txt"
  game_pid=$E2E_PID
  window=$(e2e_window game "$game_pid")
  # Until the first frame is shown the window is blank.
  seen=
  e2e_wait 20 shot_and 1-splash splash_or_menu || true
  [[ $seen == splash ]] && break
  echo "splash missed on start $attempt"
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
  game_pid=
done
[[ -n $game_pid ]] || fail "no palette stripes on the splash"
[[ $(convert "$out/1-splash.png" -format '%wx%h' info:) == 640x576 ]] || fail "window is not 640 x 576"

# The menu: dark background, the logo's colours in its middle, the marker's row lit.
menu_up() { [[ $(pixel 2-menu 4 4) == "$darkest" && $(colours_in_row 2-menu 20) -eq 1 ]]; }
wait_for 2-menu menu_up || fail "no menu after the splash (menu background, no stripes)"
[[ $(colours_in_row 2-menu 200) -ge 3 ]] || fail "no logo on the menu"
marker_row=$(convert "$out/2-menu.png" -crop "32x28+128+380" +repage -unique-colors txt:- | grep -c '^[0-9]')
[[ $marker_row -ge 2 ]] || fail "no marker before the first item"

# Down, Enter: sound off; Enter: on again; Up, Enter: a new game.
key Down Return
shot 3-sound-off
key Return Up Return
# The game scene: the boss across the top and the interface along the bottom, many colours.
game_up() { [[ $(colours 4-game) -ge 8 && $(colours_in_row 4-game 100) -ge 3 && $(colours_in_row 4-game 520) -ge 3 ]]; }
wait_for 4-game game_up || fail "no boss or no interface in the game"

# The grave accent: the console, dark with bright text.
key grave
console_up() { [[ $(pixel 5-console 636 300) == "$darkest" && $(colours 5-console) -le 2 ]] && convert "$out/5-console.png" -unique-colors txt:- | grep -qi "#$brightest"; }
wait_for 5-console console_up || fail "no console: dark background with bright text"

xdotool type --window "$window" --delay 30 quit
shot 6-quit-typed
key Return

e2e_exit_status "$game_pid" 10
[[ $E2E_STATUS -eq 0 ]] || fail "the game ended with status $E2E_STATUS"
head -1 "$out/stdout.txt" | grep -q ': Loading ROM: 3336 bytes (compressed)$' || fail "first line is not the ROM trace"
echo "game e2e: splash, menu, game, console and quit checked; screenshots in $out"
