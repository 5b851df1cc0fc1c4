# Shared by the end-to-end tests of the real window. A test sources it with its build folder:
#
#   source "$(dirname "$0")/lib.sh" "${1:-}"
#
# and then has: E2E_BUILD (the build folder) and E2E_WORK (a temporary folder); e2e_skip and
# e2e_fail; e2e_display (an Xvfb of its own on a free display number); e2e_spawn (a program in the
# background, ended when the test ends); e2e_wait (a condition polled until it holds); e2e_window,
# e2e_shot, e2e_pixel and e2e_wait_pixels (the picture read back from screenshots).
# One skip rule: status 77 when the build lacks the program a test runs or a tool is missing.
# One clean-up: at exit every process started here ends (TERM, and KILL after E2E_GRACE seconds),
# a failed test shows the end of each log in E2E_WORK (*.txt, *.log), and E2E_WORK is removed; the
# test's own status stands.

set -euo pipefail

# Both also work inside $(...): they write to standard error, and the status ends the test.
e2e_skip() { echo "SKIP: $*" >&2; exit 77; }
e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -n ${1:-} && -d $1 ]] || { echo "usage: $(basename "$0") BUILD_FOLDER"; exit 2; }
E2E_BUILD=$(cd "$1" && pwd)
E2E_WORK=$(mktemp -d)
e2e_pids=()

# e2e_stop PID: asks the process to end (TERM), gives it E2E_GRACE seconds (3 unless set), then
# ends it (KILL); reaps it. Its status is its own: nothing here sets the caller's.
E2E_GRACE=${E2E_GRACE:-3}
e2e_stop() {
  local pid=$1 polls=$((E2E_GRACE * 20))
  kill -TERM "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
  while ((polls-- > 0)) && kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

e2e_cleanup() {
  local status=$? i log
  # Nothing in the clean-up ends it early or changes the test's status.
  set +e
  for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do e2e_stop "${e2e_pids[i]}"; done
  # A failed test shows what its programs wrote.
  if ((status != 0 && status != 77)); then
    for log in "$E2E_WORK"/*.txt "$E2E_WORK"/*.log; do
      [[ -s $log ]] && { echo "--- $(basename "$log"), last lines:"; tail -n 20 "$log"; }
    done
  fi
  rm -rf "$E2E_WORK"
  exit "$status"
}
trap e2e_cleanup EXIT

# e2e_require PROGRAM... : skip unless each is an executable path or a command.
e2e_require() {
  local p
  for p in "$@"; do
    if [[ $p == */* ]]; then
      [[ -x $p ]] || e2e_skip "no $(basename "$p") in $E2E_BUILD"
    else
      command -v "$p" >/dev/null || e2e_skip "$p is not installed"
    fi
  done
}
# The tools every test needs (cleanup_test.sh reads this line, as it does not source this file).
E2E_TOOLS=(Xvfb xdotool import convert od)
e2e_require "${E2E_TOOLS[@]}"

# e2e_spawn COMMAND...: runs it in the background, ended at exit; its pid in E2E_PID.
e2e_spawn() {
  "$@" &
  E2E_PID=$!
  e2e_pids+=("$E2E_PID")
}

# e2e_wait SECONDS COMMAND...: polls the command until it succeeds; fails after SECONDS.
e2e_wait() {
  local limit=$1 start=$SECONDS
  shift
  until "$@"; do
    ((SECONDS - start < limit)) || return 1
    sleep 0.05
  done
}

# The programs run without sound. In a sanitizer build the display libraries (D-Bus, the GL
# driver) keep allocations to the end: a test that sets E2E_LEAKS=1 before sourcing this keeps the
# leak check with those suppressed (lsan.supp); for the others it is off, and the headless tests
# check leaks.
export SDL_AUDIODRIVER=dummy
if [[ ${E2E_LEAKS:-0} == 1 ]]; then
  export LSAN_OPTIONS=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
else
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
fi

# e2e_display [SIZE]: an Xvfb of its own (SIZE as 1024x768x24) on a display number that Xvfb finds
# free itself, never resetting when its last client leaves (a reset refuses the next connection for
# a moment: the check below would pass, then the program find no display); sets and exports
# DISPLAY, sets E2E_XVFB to its pid.
e2e_display() {
  local size=${1:-1024x768x24} number=""
  : >"$E2E_WORK/display"
  e2e_spawn Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$E2E_WORK/display" >"$E2E_WORK/xvfb.log" 2>&1
  E2E_XVFB=$E2E_PID
  e2e_wait 10 grep -q '[0-9]' "$E2E_WORK/display" || { cat "$E2E_WORK/xvfb.log"; e2e_fail "Xvfb did not start"; }
  number=$(tr -dc '0-9' <"$E2E_WORK/display")
  export DISPLAY=":$number"
  e2e_wait 10 xdotool getdisplaygeometry >/dev/null 2>&1 || e2e_fail "display $DISPLAY does not answer"
}

# e2e_window TITLE PID: the id of the visible window titled TITLE, once there is one; fails when
# the process ends first.
e2e_window() {
  local title=$1 pid=$2 id="" start=$SECONDS
  while [[ -z $id ]]; do
    kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended before its window showed"
    ((SECONDS - start < 20)) || e2e_fail "no window titled $title"
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [[ -n $id ]] || sleep 0.05
  done
  echo "$id"
}

# e2e_shot WINDOW FILE: a screenshot of the window as an 8-bit PPM (add a .png copy to keep).
e2e_shot() { import -window "$1" -depth 8 "ppm:$2" 2>/dev/null; }

# e2e_pixel FILE X Y: RRGGBB at window pixel (X, Y) of a PPM screenshot, or "outside".
e2e_pixel() {
  local file=$1 x=$2 y=$3 header width height
  # ImageMagick writes the header as three lines: "P6", "W H", "255".
  header=$(head -n 3 "$file" | wc -c)
  read -r width height < <(head -n 2 "$file" | tail -n 1)
  if ((x < 0 || y < 0 || x >= width || y >= height)); then echo outside; return; fi
  od -An -tx1 -j $((header + (y * width + x) * 3)) -N 3 "$file" | tr -d ' \n' | tr a-f A-F
  echo
}

# e2e_pixels_are FILE "X Y RRGGBB"...: whether each pixel has its colour; says which does not.
e2e_pixels_are() {
  local file=$1 check x y want got
  shift
  for check in "$@"; do
    read -r x y want <<<"$check"
    got=$(e2e_pixel "$file" "$x" "$y")
    if [[ $got != "$want" ]]; then E2E_MISMATCH="pixel $x,$y is $got, want $want"; return 1; fi
  done
}

# e2e_wait_pixels WINDOW SECONDS FILE "X Y RRGGBB"...: screenshots into FILE until the pixels match.
e2e_wait_pixels() {
  local window=$1 limit=$2 file=$3
  shift 3
  E2E_MISMATCH="no screenshot"
  e2e_wait "$limit" e2e_shot_matches "$window" "$file" "$@"
}
e2e_shot_matches() {
  local window=$1 file=$2
  shift 2
  e2e_shot "$window" "$file" || return 1
  e2e_pixels_are "$file" "$@"
}

# e2e_exit_status PID SECONDS: waits for the process to end and sets E2E_STATUS to its status;
# fails when it is still running after SECONDS. (Not inside $(...): the process is this shell's.)
e2e_exit_status() {
  local pid=$1
  e2e_wait "$2" e2e_ended "$pid" || e2e_fail "the program did not end within $2 s"
  E2E_STATUS=0
  wait "$pid" || E2E_STATUS=$?
}
e2e_ended() { ! kill -0 "$1" 2>/dev/null; }

# e2e_lit_cells FILE ROW COLOUR [CELL]: one character for each cell of a text row of a screenshot,
# "#" where some pixel of the cell has COLOUR (RRGGBB), "." where none has; CELL is the cell's side
# in window pixels (32: 8-pixel tiles in the default window, scaled 4 x).
e2e_lit_cells() {
  local file=$1 row=$2 colour=$3 cell=${4:-32} width
  read -r width _ < <(head -n 2 "$file" | tail -n 1)
  convert "$file" -crop "${width}x$cell+0+$((row * cell))" +repage -fill black +opaque "#$colour" \
    -fill white -opaque "#$colour" -scale "$((width / cell))x1!" -depth 8 txt:- |
    awk 'NR > 1 { printf "%s", ($3 == "#000000" ? "." : "#") } END { print "" }'
}
