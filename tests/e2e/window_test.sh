#!/usr/bin/env bash
# The real window under its own Xvfb: the engine's frame scaled 4 x with exact colours, white bars
# of 180 pixels in a 1000 x 576 window, and real keys reaching the engine's keyboard.
# Usage: window_test.sh BUILD_FOLDER
E2E_LEAKS=1
source "$(dirname "$0")/lib.sh" "${1:-}"
probe=$E2E_BUILD/tests/window_probe
e2e_require "$probe"

e2e_display 1600x1200x24
e2e_spawn "$probe" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt"
probe_pid=$E2E_PID
window=$(e2e_window probe "$probe_pid")

expect_pixels() {  # WHAT "X Y RRGGBB"...
  local what=$1
  shift
  e2e_wait_pixels "$window" 10 "$E2E_WORK/shot.ppm" "$@" || e2e_fail "$what: $E2E_MISMATCH"
  echo "ok: $what"
}

# The default 640 x 576 window: the 160 x 144 frame at 4 x from (0, 0). Frame pixel (0, 0) is black,
# (1, 0) grey, the rest red / green over blue / yellow quadrants.
expect_pixels "4 x scale, exact colours" \
  "0 0 000000" "3 3 000000" "4 0 808080" "7 3 808080" "8 0 FF0000" "0 4 FF0000" \
  "319 100 FF0000" "320 100 00FF00" "639 287 00FF00" "0 288 0000FF" "639 575 FFFF00"

xdotool windowmove "$window" 0 0
xdotool windowsize "$window" 1000 576
expect_pixels "1000 x 576: white bars of 180 pixels" \
  "0 0 FFFFFF" "179 300 FFFFFF" "180 0 000000" "184 0 808080" "188 0 FF0000" "819 575 FFFF00" \
  "820 575 FFFFFF" "999 0 FFFFFF"

xdotool windowfocus --sync "$window" 2>/dev/null || true
for key in z grave Return; do xdotool key "$key"; done
keys_seen() {
  local out=$E2E_WORK/out.txt
  grep -qx "keyDown 90" "$out" && grep -qx "keyPress 122" "$out" && grep -qx "keyDown 192" "$out" &&
    grep -qx "keyPress 96" "$out" && grep -qx "keyDown 13" "$out" && ! grep -qx "keyPress 13" "$out"
}
e2e_wait 10 keys_seen || { cat "$E2E_WORK/out.txt"; e2e_fail "keys: the engine saw the above"; }
echo "ok: keys reach the engine"

xdotool key Escape
e2e_exit_status "$probe_pid" 10
[[ $E2E_STATUS -eq 0 ]] || { cat "$E2E_WORK/err.txt"; e2e_fail "exit status $E2E_STATUS"; }
echo "ok: Escape powers off with status 0"
echo "1 passed, 0 failed"
