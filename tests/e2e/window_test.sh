#!/usr/bin/env bash
# The real window under its own Xvfb: the engine's frame scaled 4 x with exact colours, white bars
# of 180 pixels in a 1000 x 576 window, and real keys reaching the engine's keyboard.
set -euo pipefail
build=${1:?build folder}
probe=$build/tests/window_probe
work=$(mktemp -d)
display=":$((200 + RANDOM % 500))"
xvfb_pid=""
probe_pid=""
cleanup() {
  [[ -n $probe_pid ]] && kill "$probe_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$probe" >"$work/out.txt" 2>"$work/err.txt" &
probe_pid=$!
window=$(timeout 10 xdotool search --sync --name '^probe$' | head -1)

# One screenshot of the window checked against "x y RRGGBB" lists; retried briefly.
check_shot() {
  import -window "$window" -depth 8 "ppm:$work/shot.ppm" 2>/dev/null || { echo "no screenshot"; return 1; }
  python3 - "$work/shot.ppm" "$@" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
fields, pos = [], 0
while len(fields) < 4:  # P6 width height maxval, whitespace separated
    while data[pos:pos + 1].isspace(): pos += 1
    start = pos
    while not data[pos:pos + 1].isspace(): pos += 1
    fields.append(data[start:pos])
w, h = int(fields[1]), int(fields[2])
body = data[pos + 1:]
for check in sys.argv[2:]:
    x, y, want = check.split()
    x, y = int(x), int(y)
    got = body[(y * w + x) * 3:(y * w + x) * 3 + 3].hex().upper() if x < w and y < h else 'outside'
    if got != want:
        print(f"{w}x{h} window: pixel {x},{y} is {got}, want {want}")
        sys.exit(1)
PY
}
expect_pixels() {
  local label=$1 why=""
  shift
  for _ in $(seq 30); do
    if why=$(check_shot "$@"); then echo "ok: $label"; return 0; fi
    sleep 0.2
  done
  echo "FAILED: $label: $why"
  exit 1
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
expect_keys() {
  for _ in $(seq 40); do
    if grep -qx "keyDown 90" "$work/out.txt" && grep -qx "keyPress 122" "$work/out.txt" &&
       grep -qx "keyDown 192" "$work/out.txt" && grep -qx "keyPress 96" "$work/out.txt" &&
       grep -qx "keyDown 13" "$work/out.txt" && ! grep -qx "keyPress 13" "$work/out.txt"; then
      echo "ok: keys reach the engine"; return 0
    fi
    sleep 0.1
  done
  echo "FAILED: keys; the engine saw:"; cat "$work/out.txt"; exit 1
}
expect_keys

xdotool key Escape
for _ in $(seq 50); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$probe_pid" || status=$?
probe_pid=""
if [[ $status -ne 0 ]]; then echo "FAILED: exit status $status"; cat "$work/err.txt"; exit 1; fi
echo "ok: Escape powers off with status 0"
echo "1 passed, 0 failed"
