#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it in a window. Arguments go to the game
# (for example --window-width=800 --window-height=600). Says so before it installs or builds;
# once everything is in place it starts the game at once.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "No display: the game opens a window and needs a desktop session (DISPLAY is not set)." >&2
  exit 1
fi

if ! scripts/setup.sh --check; then
  echo "first run: installing packages"
  scripts/setup.sh
fi

building="building (a few minutes the first time)"
announced=
if [[ ! -f build/build.ninja ]]; then
  echo "$building"
  announced=1
  log=$(mktemp)
  if ! cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi
# The build's own progress, one line a step; the announcement comes before its first step, so a
# build with nothing to do prints nothing.
cmake --build build --target game | awk -v line="$building" -v announced="$announced" '
  /^ninja: (Entering directory|no work to do)/ || /Re-checking globbed directories/ { next }
  !announced { print line; announced = 1 }
  { print; fflush() }'
exec build/game "$@"
