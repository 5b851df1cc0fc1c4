#!/usr/bin/env bash
# The game on a Wayland desktop without X: weston, nested in the test's Xvfb with its X11 backend
# and its CPU renderer, and the game started with DISPLAY unset and WAYLAND_DISPLAY naming
# weston's socket. Its window opens and frames are presented (also where no GPU draws: the window
# then has no surface of its own for the software renderer), and SIGTERM ends it with status 0 and
# nothing but the frame lines on standard error. Weston takes the X server's German layout, where
# the key left of 1 is the dead circumflex: it opens the console and leaves nothing pending, so
# "ab" typed next reads ">ab" (not "âb", which the font lacks: "> b"), and the dead acute still
# composes "é" (an empty cell). The window's close button ends the game with status 0; weston
# going away under it (SIGTERM, SIGKILL) ends it with status 1 and one line on standard error.
source "$(dirname "$0")/lib.sh" "${1:-}"
game=$E2E_BUILD/game
e2e_require "$game" weston setxkbmap
shots=$E2E_BUILD/e2e-wayland
rm -rf "$shots" && mkdir -p "$shots"

dark=100820    # the console's background
bright=FFE947  # its text

e2e_display
setxkbmap -layout de
runtime=$E2E_WORK/runtime
mkdir -m 700 "$runtime"
socket=vyx-wayland

# start_weston: sets weston_pid and output, the id of weston's X window.
start_weston() {
  rm -f "$runtime/$socket" "$runtime/$socket.lock"
  e2e_spawn env XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --no-config \
    --idle-time=0 --socket=$socket --width=800 --height=700 >"$E2E_WORK/weston.log" 2>&1
  weston_pid=$E2E_PID
  e2e_wait 20 socket_up || e2e_fail "weston did not start"
  output=$(grep -o 'x11 output .*window id [0-9]*' "$E2E_WORK/weston.log" | grep -o '[0-9]*$')
  [[ -n $output ]] || e2e_fail "weston named no X window"
  # The X focus goes to weston's window once, before the game's window opens: a change of X focus
  # takes the keyboard focus from the game's window in weston, which does not always give it back.
  xdotool windowfocus --sync "$output" || e2e_fail "weston's window took no focus"
}
socket_up() { kill -0 "$weston_pid" 2>/dev/null && [[ -S $runtime/$socket ]]; }

# start_game: sets game_pid once 120 frames are presented.
start_game() {
  e2e_spawn env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket VYX_FRAME_TRACE=all \
    "$game" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt"
  game_pid=$E2E_PID
  e2e_wait 30 presented_or_ended && (($(frames) >= 120)) ||
    e2e_fail "$(frames) frames presented; the game's last line: $(tail -n 1 "$E2E_WORK/out.txt")"
}
frames() { grep -c '^frame [0-9]* presented at ' "$E2E_WORK/err.txt" || true; }
presented_or_ended() { (($(frames) >= 120)) || ! kill -0 "$game_pid" 2>/dev/null; }
others() { grep -v '^frame [0-9]* presented at ' "$E2E_WORK/err.txt" || true; }

# shot_game: weston's output in shot.ppm, and the game's picture, found by the dark background
# around its edges, in game.ppm; left, top: the picture's corner in the output.
shot_game() {
  e2e_shot "$output" "$E2E_WORK/shot.ppm" || return 1
  local width height
  read -r width height left top < <(convert "$E2E_WORK/shot.ppm" -fill black +opaque "#$dark" -fill white \
    -opaque "#$dark" -trim -format '%w %h %[fx:page.x] %[fx:page.y]\n' info: 2>/dev/null)
  [[ ${width:-0}x${height:-0} == 640x576 ]] || return 1
  convert "$E2E_WORK/shot.ppm" -crop "640x576+$left+$top" +repage "$E2E_WORK/game.ppm"
}
prompt() { e2e_lit_cells "$E2E_WORK/game.ppm" 17 $bright; }
# prompt_reads CELLS: the picture is the console's, its two colours alone (the menu under it shows
# its logo, and scrolls text along the bottom row), and its prompt row reads CELLS and then nothing
# (polled, so the blinking cursor's moments off come), or CELLS begins it, with "*" at its end.
prompt_reads() {
  shot_game && (($(convert "$E2E_WORK/game.ppm" -format %k info:) <= 2)) || return 1
  if [[ $1 == *'*' ]]; then
    [[ $(prompt) == "${1%'*'}"* ]]
  else
    [[ $(prompt) == "$(printf '%-20s' "$1" | tr ' ' .)" ]]
  fi
}
keys() { xdotool key --delay 30 "$@"; }

start_weston
start_game
# The console: the key left of 1 (X key code 49) on the menu, its prompt alone in the bottom row.
xdotool mousemove --window "$output" 790 690
keys 49
e2e_wait 10 prompt_reads '#*' || {
  convert "$E2E_WORK/shot.ppm" "$shots/no-console.png"
  e2e_fail "the key left of 1 did not open the console (screenshot in $shots/no-console.png)"
}
keys a b
#                        ">ab"
e2e_wait 10 prompt_reads '###' || {
  convert "$E2E_WORK/shot.ppm" "$shots/ab.png"
  e2e_fail "after the dead key that opened the console, ab reads $(prompt) (screenshot in $shots/ab.png)"
}
echo "ok: the dead circumflex opens the console and ab reads >ab"
keys BackSpace BackSpace x 21 e y  # x, the dead acute with e, y
#                        ">x", "é", "y"
e2e_wait 10 prompt_reads '##.#' || {
  convert "$E2E_WORK/shot.ppm" "$shots/acute.png"
  e2e_fail "a dead acute with e in the console reads $(prompt) (screenshot in $shots/acute.png)"
}
echo "ok: the dead acute still composes in the console"

kill -TERM "$game_pid"
e2e_exit_status "$game_pid" 20
[[ $E2E_STATUS -eq 0 ]] || e2e_fail "status $E2E_STATUS after SIGTERM"
[[ -z $(others) ]] || e2e_fail "standard error: $(others)"
echo "ok: $(frames) frames presented, status 0 after SIGTERM"

# The close button of the window's title bar, right of the picture's corner and above it.
start_game
e2e_wait 10 shot_game || e2e_fail "no game picture in weston's output"
xdotool mousemove --window "$output" $((left + 640 - 16)) $((top - 11)) click 1
e2e_exit_status "$game_pid" 20
[[ $E2E_STATUS -eq 0 && -z $(others) ]] || e2e_fail "the close button: status $E2E_STATUS, standard error: $(others)"
echo "ok: the close button ends the game with status 0"

# Weston gone under the game: status 1 and one line, as for a lost X server.
for signal in TERM KILL; do
  start_game
  kill -$signal "$weston_pid"
  e2e_exit_status "$game_pid" 20
  { wait "$weston_pid"; } 2>/dev/null || true
  lost="Lost the connection to the display $socket; ending the program"
  [[ $E2E_STATUS -eq 1 && $(others) == "$lost" ]] ||
    e2e_fail "weston ended by SIG$signal: status $E2E_STATUS, standard error: $(others)"
  echo "ok: weston ended by SIG$signal: status 1, $lost"
  [[ $signal == KILL ]] || start_weston
done
echo "PASS: the game on weston (Wayland, no X): the console's dead key, the close button, weston gone"
