#!/usr/bin/env bash
# Installs what the build, the tests and the game need, from Debian's packages; silent when
# nothing is missing. With --check it installs nothing and only answers: status 1 when something
# is missing.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
          libboost-stacktrace-dev
          zlib1g-dev libzopfli-dev libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth xdotool x11-utils imagemagick sox
          x11-xkb-utils x11-xserver-utils  # setxkbmap and xmodmap, for the keyboard layout test
          weston  # a Wayland desktop, nested in the tests' Xvfb
          clang-format clang-tidy)

# One query for all of them: a package counts as there once it is fully installed ("ii").
declare -A installed=()
while read -r state name; do
  [[ $state == ii ]] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done
if [[ ${1:-} == --check ]]; then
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
