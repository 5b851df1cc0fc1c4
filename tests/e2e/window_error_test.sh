#!/usr/bin/env bash
# A window or renderer that cannot be made is a program error whose text says why: the window
# with its size and video driver, and SDL's reason, or that SDL gave none (a window visual the X
# server lacks); the renderer with each one tried and SDL's reason for each (an 8-bit X server,
# where SDL's own text for the whole search would be "Couldn't find matching render driver"), the
# driver named in SDL_RENDER_DRIVER first.
source "$(dirname "$0")/lib.sh" "${1:-}"
game=$E2E_BUILD/game
e2e_require "$game"

# expect_error WHAT PATTERN COMMAND...: status 255 and an "Error : " line matching PATTERN, kept in
# error_line.
expect_error() {
  local what=$1 pattern=$2 status=0
  shift 2
  timeout 20 "$@" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt" </dev/null || status=$?
  error_line=$(grep '^Error : ' "$E2E_WORK/out.txt" || true)
  [[ $status -eq 255 && $error_line =~ $pattern ]] ||
    e2e_fail "$what: status $status, ${error_line:-no error line}"
  echo "ok: $what: $error_line"
}

e2e_display
expect_error "a window visual the X server lacks" \
  '^Error : Could not create the window of 640 x 576 pixels with the x11 video driver: .+$' \
  env SDL_VIDEO_X11_WINDOW_VISUALID=0x7fffff "$game"

e2e_display 1024x768x8
expect_error "an 8-bit X server" \
  '^Error : Could not create the renderer: tried software \([^)]+\)' "$game"
[[ $error_line != *"Couldn't find matching render driver"* ]] ||
  e2e_fail "an 8-bit X server: $error_line"
# A driver named in SDL_RENDER_DRIVER is tried first, and named with the others.
expect_error "an 8-bit X server, SDL_RENDER_DRIVER=opengl" \
  '^Error : Could not create the renderer: tried opengl \([^)]+\), software \([^)]+\)' \
  env SDL_RENDER_DRIVER=opengl "$game"
expect_error "an 8-bit X server, SDL_RENDER_DRIVER=nosuch" \
  '^Error : Could not create the renderer: tried nosuch \(SDL has no renderer of that name\), software \(' \
  env SDL_RENDER_DRIVER=nosuch "$game"
echo "PASS: window and renderer errors say why"
