#!/usr/bin/env bash
# SDL_RENDER_DRIVER steers the renderer as it does in SDL: the driver it names is tried first
# (opengl under Xvfb, where the choice would otherwise be the software renderer, also with
# --window-hardware=false), a name SDL lacks is passed over for the usual order, and without it the
# choice stays the software renderer under Xvfb, where no GPU draws. Each window shows the probe's
# picture, and the probe names its renderer at the first frame.
# Usage: render_driver_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh" "${1:-}"
probe=$E2E_BUILD/tests/window_probe
e2e_require "$probe"

e2e_display
# expect_renderer WHAT RENDERER ENV_SETTING [PROBE_ARGUMENT...]
expect_renderer() {
  local what=$1 want=$2 setting=$3 pid window named
  shift 3
  # shellcheck disable=SC2086 # the setting is one or two words of env's
  e2e_spawn env $setting "$probe" "$@" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt"
  pid=$E2E_PID
  window=$(e2e_window probe "$pid")
  e2e_wait_pixels "$window" 10 "$E2E_WORK/shot.ppm" "0 0 000000" "4 0 808080" "8 0 FF0000" "639 575 FFFF00" ||
    e2e_fail "$what: $E2E_MISMATCH"
  e2e_wait 10 grep -q '^renderer ' "$E2E_WORK/out.txt" || e2e_fail "$what: the probe named no renderer"
  named=$(sed -n 's/^renderer //p' "$E2E_WORK/out.txt")
  [[ $named == "$want" ]] || e2e_fail "$what: drawn by the $named renderer, not $want"
  e2e_stop "$pid"
  echo "ok: $what: drawn by the $named renderer"
}
expect_renderer "SDL_RENDER_DRIVER=opengl" opengl SDL_RENDER_DRIVER=opengl
expect_renderer "SDL_RENDER_DRIVER=OpenGL with --window-hardware=false" opengl SDL_RENDER_DRIVER=OpenGL \
  --window-hardware=false
expect_renderer "SDL_RENDER_DRIVER=nosuch" software SDL_RENDER_DRIVER=nosuch
expect_renderer "without SDL_RENDER_DRIVER" software "-u SDL_RENDER_DRIVER"
echo "PASS: SDL_RENDER_DRIVER first, then the usual order"
