#!/usr/bin/env bash
# A quit the player asks for ends with status 0 and prints nothing, also on a busy machine: the
# game is started and quit many times, by the console's "quit" and the menu's "Выход" in turn,
# while a second game plays (its sound written by SDL's disk driver) on the same two processors.
# The quitting game has no sound device (its one line about that is allowed), so nothing delays
# the window's end after the key. Usage: quit_test.sh BUILD_FOLDER [QUITS]  (default 100; 20 in a
# sanitizer build)
source "$(dirname "$0")/lib.sh" "${1:-}"
game=$E2E_BUILD/game
e2e_require "$game" taskset
quits=${2:-}
if [[ -z $quits ]]; then
  quits=100
  grep -q '^VYX_SANITIZE:BOOL=ON$' "$E2E_BUILD/CMakeCache.txt" 2>/dev/null && quits=20
fi

# The first two processors this test may run on.
cores=$(awk '/^Cpus_allowed_list/ { print $2 }' /proc/self/status | tr ',' '\n' |
  awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c }' | head -n 2 | paste -sd,)

darkest=100820  # palette index 6: the menu's background
# menu_shown WINDOW: the menu is up (its background, no splash stripes in the top band).
menu_shown() {
  e2e_shot "$1" "$E2E_WORK/menu.ppm" || return 1
  e2e_pixels_are "$E2E_WORK/menu.ppm" "4 4 ${darkest^^}" "20 4 ${darkest^^}" "300 4 ${darkest^^}"
}

e2e_display

# The second game: a new game, then the button tapped without pause, until the test ends.
e2e_spawn env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_WORK/fight.raw" taskset -c "$cores" "$game" \
  >"$E2E_WORK/player-out.txt" 2>"$E2E_WORK/player-err.txt"
player=$E2E_PID
player_window=$(e2e_window game "$player")
e2e_wait 20 menu_shown "$player_window" || e2e_fail "the playing game shows no menu"
xdotool key --window "$player_window" Return
play() { while kill -0 "$player" 2>/dev/null; do xdotool key --window "$player_window" z 2>/dev/null; sleep 0.03; done; }
e2e_spawn play

failed=0
for ((run = 1; run <= quits; run++)); do
  e2e_spawn env SDL_AUDIODRIVER=none taskset -c "$cores" "$game" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt"
  pid=$E2E_PID
  # The window of this run, not the player's.
  window=
  e2e_wait 20 eval 'window=$(xdotool search --all --onlyvisible --pid "$pid" --name "^game\$" 2>/dev/null | head -n 1); [[ -n $window ]]' ||
    e2e_fail "run $run: no window"
  e2e_wait 20 menu_shown "$window" || e2e_fail "run $run: no menu ($E2E_MISMATCH)"
  if ((run % 2)); then
    how="console quit"
    xdotool key --window "$window" grave
    xdotool type --window "$window" --delay 10 quit
  else
    how="menu Выход"
    xdotool key --window "$window" Down Down
  fi
  # The game ends on the press. A release sent to the window could find it gone: xdotool would fail
  # with its own X error, and a release lost that way leaves the key down for the next run. So the
  # release goes to the server once the game has ended.
  xdotool keydown --window "$window" Return
  e2e_exit_status "$pid" 20
  xdotool keyup Return
  if ((E2E_STATUS != 0)) || grep -v '^No audio device (' "$E2E_WORK/err.txt" | grep -q .; then
    failed=$((failed + 1))
    echo "run $run ($how): status $E2E_STATUS"
    cat "$E2E_WORK/err.txt"
  fi
done
kill -0 "$player" 2>/dev/null || e2e_fail "the playing game ended during the test"
((failed == 0)) || e2e_fail "$failed of $quits quits failed"
echo "ok: $quits quits (console and menu in turn) beside a playing game on processors $cores, every one status 0 with nothing on standard error"
