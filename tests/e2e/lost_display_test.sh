#!/usr/bin/env bash
# The edges of the real window: no display, one that does not answer, or a Wayland display that
# cannot be reached is one line on standard error and status 1, from the game and from
# scripts/run.sh alike; a bad window argument is named in one line on standard error and the
# default 640 x 576 window opens; the window destroyed from outside, or the X server gone, ends the
# game with one line on standard error and a status from 1 to 127, never by a signal.
# Usage: lost_display_test.sh BUILD_FOLDER [RUNS]  (RUNS of the destroyed window, default 3)
source "$(dirname "$0")/lib.sh" "${1:-}"
game=$E2E_BUILD/game
e2e_require "$game"
runs=${2:-3}

# start_game ARGS...: the game on the current display; sets game_pid and window.
start_game() {
  e2e_spawn "$game" "$@" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt"
  game_pid=$E2E_PID
  window=$(e2e_window game "$game_pid")
  # The first frame is shown: the splash's stripes fill the top band.
  e2e_wait 20 shows_a_frame || e2e_fail "no frame in the window"
}
shows_a_frame() {
  e2e_shot "$window" "$E2E_WORK/shot.ppm" || return 1
  local p
  p=$(e2e_pixel "$E2E_WORK/shot.ppm" 20 4)
  [[ $p != FFFFFF && $p != 000000 && $p != outside ]]
}

# expect_end WHAT PATTERN: the game ended with a status from 1 to 127 and one line on standard
# error, matching PATTERN.
expect_end() {
  e2e_exit_status "$game_pid" 20
  local lines
  lines=$(wc -l <"$E2E_WORK/err.txt")
  ((E2E_STATUS >= 1 && E2E_STATUS < 128)) || { cat "$E2E_WORK/err.txt"; e2e_fail "$1: status $E2E_STATUS"; }
  [[ $lines -eq 1 ]] || { cat "$E2E_WORK/err.txt"; e2e_fail "$1: $lines lines on standard error"; }
  grep -q "$2" "$E2E_WORK/err.txt" || e2e_fail "$1: $(cat "$E2E_WORK/err.txt")"
  echo "ok: $1: status $E2E_STATUS, $(cat "$E2E_WORK/err.txt")"
}

# No display: one line on standard error, nothing on standard output, status 1; with XDG_RUNTIME_DIR
# set, as a desktop session sets it, and unset, as in a container or a service (where libwayland,
# were SDL to try Wayland without a Wayland display named, would print a line of its own).
runtime=$E2E_WORK/runtime
mkdir -m 700 "$runtime"
dead=7391
while [[ -e /tmp/.X11-unix/X$dead || -e /tmp/.X$dead-lock ]]; do ((dead++)); done
missing="No display: DISPLAY is not set, so the window cannot be shown (start the game from a desktop session)"
silent="No display: :$dead (DISPLAY) does not answer, so the window cannot be shown (is its server running?)"
# expect_no_display WHAT LINE COMMAND...
expect_no_display() {
  local what=$1 line=$2 status setting label
  shift 2
  for setting in "XDG_RUNTIME_DIR=$runtime" "-u XDG_RUNTIME_DIR"; do
    status=0
    label="$what, XDG_RUNTIME_DIR $([[ $setting == -u* ]] && echo unset || echo set)"
    # shellcheck disable=SC2086 # the setting is one or two words of env's
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $setting timeout 20 "$@" \
      >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt" </dev/null || status=$?
    [[ $status -eq 1 ]] || e2e_fail "$label: status $status"
    [[ ! -s $E2E_WORK/out.txt ]] || e2e_fail "$label: standard output: $(cat "$E2E_WORK/out.txt")"
    [[ $(wc -l <"$E2E_WORK/err.txt") -eq 1 && $(cat "$E2E_WORK/err.txt") == "$line" ]] ||
      e2e_fail "$label: standard error: $(cat "$E2E_WORK/err.txt")"
    echo "ok: $label: status 1, $line"
  done
}
expect_no_display "game, DISPLAY unset" "$missing" env -u DISPLAY "$game"
expect_no_display "game, display :$dead not answering" "$silent" env DISPLAY=":$dead" "$game"
expect_no_display "run.sh, DISPLAY unset" "$missing" env -u DISPLAY "$(dirname "$0")/../../scripts/run.sh"

# A Wayland display named relative to XDG_RUNTIME_DIR, which is not set: it cannot be reached, so
# it is not tried (libwayland would write a line of its own), and the one line says what is missing.
status=0
env -u DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER WAYLAND_DISPLAY=wayland-9 timeout 20 "$game" \
  >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt" </dev/null || status=$?
unreachable="No display: DISPLAY is not set and wayland-9 (WAYLAND_DISPLAY) cannot be reached without"
unreachable+=" XDG_RUNTIME_DIR, so the window cannot be shown (start the game from a desktop session)"
[[ $status -eq 1 && ! -s $E2E_WORK/out.txt && $(cat "$E2E_WORK/err.txt") == "$unreachable" ]] ||
  e2e_fail "WAYLAND_DISPLAY=wayland-9 without XDG_RUNTIME_DIR: status $status, standard error:" \
    "$(cat "$E2E_WORK/err.txt")"
echo "ok: WAYLAND_DISPLAY=wayland-9 without XDG_RUNTIME_DIR: status 1, $unreachable"

e2e_display

# A width that is no number: named, and the default window.
start_game --window-width=abc
[[ $(cat "$E2E_WORK/err.txt") == "--window-width=abc is not a whole number from 1 to 16384; keeping 640" ]] ||
  e2e_fail "bad width: standard error was: $(cat "$E2E_WORK/err.txt")"
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
[[ ${WIDTH}x$HEIGHT == 640x576 ]] || e2e_fail "bad width: the window is ${WIDTH}x$HEIGHT"
kill -TERM "$game_pid"  # a quit request: the loop ends with 0
e2e_exit_status "$game_pid" 20
[[ $E2E_STATUS -eq 0 ]] || e2e_fail "bad width: status $E2E_STATUS after a quit request"
echo "ok: --window-width=abc named in one line, window 640 x 576"

for ((run = 1; run <= runs; run++)); do
  start_game
  xdotool windowclose "$window"
  expect_end "window destroyed from outside ($run of $runs)" "^The display $DISPLAY refused a request of the window"
done

# The X server goes away under the game.
start_game
kill "$E2E_XVFB"
expect_end "X server gone" "^Lost the connection to the display $DISPLAY; ending the program$"

echo "PASS: no display, bad argument, destroyed window ($runs runs), lost server"
