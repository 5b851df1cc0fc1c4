#!/usr/bin/env bash
# Regenerates the built-in sound effects into assets/snd, draws each waveform into build/sounds,
# and prints sox's figures of each file.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target sound_generator >/dev/null
mkdir -p build/sounds
build/tools/sound_generator assets/snd build/sounds
for name in shot hit coin rocket explosion; do
  echo "== assets/snd/$name.wav (picture: build/sounds/$name.png)"
  sox "assets/snd/$name.wav" -n stat 2>&1
done
