#!/usr/bin/env bash
# Installs what the build, the tests and the game need, from Debian's packages; silent when
# nothing is missing. With --game only what building and running the game needs (scripts/run.sh);
# with --check it installs nothing and only answers: status 1 when something is missing.
# Usage: setup.sh [--game] [--check]
set -euo pipefail

# Building the game: the compiler, and the libraries of the engine, its build-time tools and SDL.
game=(g++ cmake ninja-build pkg-config
      libboost-stacktrace-dev zlib1g-dev libzopfli-dev libsdl2-dev)
# The tests on top: clang for the sanitizer builds and the lint, Google Test and Benchmark, and
# the programs of the end-to-end tests.
tests=(clang libclang-rt-14-dev clang-format clang-tidy
       libgtest-dev libgmock-dev libbenchmark-dev
       xvfb xauth xdotool x11-utils imagemagick sox
       x11-xkb-utils x11-xserver-utils  # setxkbmap and xmodmap, for the keyboard layout test
       weston libdecor-0-plugin-1-cairo)  # a Wayland desktop, nested in the tests' Xvfb, and title bars there

packages=("${game[@]}" "${tests[@]}")
check=
for arg in "$@"; do
  case $arg in
    --game) packages=("${game[@]}") ;;
    --check) check=1 ;;
    *) echo "usage: $(basename "$0") [--game] [--check]" >&2; exit 2 ;;
  esac
done

# One query for all of them: a package counts as there once it is fully installed ("ii").
declare -A installed=()
while read -r state name; do
  [[ $state == ii ]] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done
if [[ -n $check ]]; then
  ((${#missing[@]} == 0))
  exit
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
