#!/usr/bin/env bash
# The game on a Wayland desktop without X: weston, nested in the test's Xvfb with its X11 backend
# and its CPU renderer, and the game started with DISPLAY unset and WAYLAND_DISPLAY naming
# weston's socket. Its window opens and frames are presented (also where no GPU draws: the window
# then has no surface of its own for the software renderer), and SIGTERM ends it with status 0 and
# nothing but the frame lines on standard error.
source "$(dirname "$0")/lib.sh" "${1:-}"
game=$E2E_BUILD/game
e2e_require "$game" weston

e2e_display
runtime=$E2E_WORK/runtime
mkdir -m 700 "$runtime"
socket=vyx-wayland
e2e_spawn env XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --no-config \
  --idle-time=0 --socket=$socket --width=800 --height=700 >"$E2E_WORK/weston.log" 2>&1
weston_pid=$E2E_PID
socket_up() { kill -0 "$weston_pid" 2>/dev/null && [[ -S $runtime/$socket ]]; }
e2e_wait 20 socket_up || e2e_fail "weston did not start"

e2e_spawn env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket VYX_FRAME_TRACE=all \
  "$game" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt"
game_pid=$E2E_PID
frames() { grep -c '^frame [0-9]* presented at ' "$E2E_WORK/err.txt" || true; }
presented_or_ended() { (($(frames) >= 120)) || ! kill -0 "$game_pid" 2>/dev/null; }
e2e_wait 30 presented_or_ended && (($(frames) >= 120)) ||
  e2e_fail "$(frames) frames presented; the game's last line: $(tail -n 1 "$E2E_WORK/out.txt")"

kill -TERM "$game_pid"
e2e_exit_status "$game_pid" 20
[[ $E2E_STATUS -eq 0 ]] || e2e_fail "status $E2E_STATUS after SIGTERM"
others=$(grep -v '^frame [0-9]* presented at ' "$E2E_WORK/err.txt" || true)
[[ -z $others ]] || e2e_fail "standard error: $others"
echo "PASS: the game on weston (Wayland, no X): $(frames) frames presented, status 0 after SIGTERM"
