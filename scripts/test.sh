#!/usr/bin/env bash
# Builds and runs every test: a normal build with warnings as errors and the lint, then the same
# tests under ASan + UBSan, then the fuzzers for a bounded time. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

echo "== Release build and tests"
# Tests and benchmarks on by name: scripts/run.sh may have configured build/ without them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYX_WERROR=ON \
  -DVYX_TESTS=ON -DVYX_BENCH=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== Lint"
scripts/lint.sh build

echo "== Sanitizer build (ASan + UBSan) and tests"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYX_SANITIZE=ON \
  -DVYX_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

echo "== ThreadSanitizer: the mixer fed from one thread while another mixes"
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYX_SDL=OFF \
  -DVYX_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1 -g" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
cmake --build build-tsan --target framework_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/framework_tests --gtest_filter='Mixer*:Sound*' --gtest_repeat=10 \
  --gtest_brief=1

if [[ -x scripts/fuzz.sh ]]; then
  echo "== Fuzzers"
  scripts/fuzz.sh
fi
echo "All tests passed."
