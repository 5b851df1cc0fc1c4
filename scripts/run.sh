#!/usr/bin/env bash
# Installs what the game needs (not the test tools), builds it and starts it in a window. Arguments
# go to the game (for example --window-width=800 --window-height=600). Says so before it installs
# or builds; once everything is in place it starts the game at once.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "No display: DISPLAY is not set, so the window cannot be shown (start the game from a desktop session)" >&2
  exit 1
fi

if ! scripts/setup.sh --game --check; then
  echo "first run: installing packages"
  scripts/setup.sh --game
fi

building="building (a few minutes the first time)"
announced=
# A folder it configures leaves the tests and benchmarks out (their packages may be missing);
# scripts/test.sh turns them on again.
if [[ ! -f build/build.ninja ]]; then
  echo "$building"
  announced=1
  log=$(mktemp)
  if ! cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYX_TESTS=OFF \
    -DVYX_BENCH=OFF >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi
# The build's own progress, one line a step as it happens (bash reads a pipe a byte at a time;
# awk would wait for whole blocks); the announcement comes before its first step, so a build with
# nothing to do prints nothing. A failed build's status comes through the pipe (pipefail).
show_steps() {
  local line
  while IFS= read -r line || [[ -n $line ]]; do
    case $line in
      "ninja: Entering directory"* | "ninja: no work to do"* | *"Re-checking globbed directories"*) continue ;;
    esac
    if [[ -z $announced ]]; then
      echo "$building"
      announced=1
    fi
    printf '%s\n' "$line"
  done
}
cmake --build build --target game | show_steps
exec build/game "$@"
