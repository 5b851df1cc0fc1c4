#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*Fuzz.cpp) with ASan + UBSan and runs each for FUZZ_SECONDS
# (default 60) on a writable copy of its seeds: fuzz/seeds/<X>/ for XFuzz, for AseFuzz and
# BuildersFuzz the Aseprite corpus too. Fails on any crash, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVYX_FUZZ=ON -DVYX_SANITIZE=ON -DVYX_TESTS=OFF -DVYX_BENCH=OFF -DVYX_SDL=OFF
cmake --build build-fuzz

status=0
for source in fuzz/*Fuzz.cpp; do
  name=$(basename "$source" .cpp)
  target=${name%Fuzz}
  seeds=fuzz/seeds/$target
  if [[ $name == AseFuzz || $name == BuildersFuzz ]]; then
    seeds="tests/data/aseprite-corpus fuzz/seeds/Ase"
    [[ $target == Ase ]] || seeds+=" fuzz/seeds/$target"
  fi
  work=fuzz/corpus-$target
  rm -rf "$work"
  mkdir -p "$work"
  for dir in $seeds; do
    if [[ -d $dir ]]; then
      find "$dir" -maxdepth 1 -type f -exec cp {} "$work"/ \;
    fi
  done
  log=build-fuzz/$name.log
  echo "== $name for ${seconds}s on $(find "$work" -type f | wc -l) seeds from $seeds"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build-fuzz/fuzz/$name" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix=build-fuzz/"$name"- "$work" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "$name: no crash, ${runs:-?} executions"
  else
    echo "$name: FAILED (see $log)"
    tail -n 60 "$log"
    status=1
  fi
done
exit $status
