#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it in a window. Arguments go to the game
# (for example --window-width=800 --window-height=600).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "No display: the game opens a window and needs a desktop session (DISPLAY is not set)." >&2
  exit 1
fi

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target game
exec build/game "$@"
