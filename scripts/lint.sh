#!/usr/bin/env bash
# The house rules a compiler does not check: the format (.clang-format), the lint (.clang-tidy, over
# every translation unit of a configured build), which layer may include which, and the scripts'
# run bits.
#   scripts/lint.sh [--no-format] [build folder, default build]
# Exits non-zero on any drift or finding. --no-format skips the format check.
set -euo pipefail
cd "$(dirname "$0")/.."

format=1
if [[ ${1:-} == --no-format ]]; then
  format=0
  shift
fi
build=${1:-build}
jobs=${LINT_JOBS:-$(nproc)}
status=0

if ((format)); then
  echo "== clang-format"
  git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$jobs" -n 16 clang-format --dry-run --Werror || status=1
fi

echo "== Layers"
# layer <folder> <sub-folders that are a layer of their own> <what its quoted includes may name> <what not>
# (regexes; the build itself keeps framework/ to the shared helpers of the engine, vyx_base).
layer() {
  local includes found
  includes=$(git ls-files "$1" | grep -E '\.(cpp|h)$' | grep -Ev "^(${2:-//})" | xargs -r grep -HnE '^#include "' || true)
  found=$(grep -Ev "#include \"($3)" <<<"$includes" || true)
  if [[ -n ${4:-} ]]; then found+=$(grep -E "#include \"($4)" <<<"$includes" || true); fi
  if [[ -n $found ]]; then
    echo "$1 may include \"$3...\"${4:+ but not \"$4...\"}:"
    echo "$found"
    status=1
  fi
}
layer Source/vyx 'Source/vyx/(platforms/openfl|rom/tools|rom/build)/' 'vyx/'
layer Source/vyx/platforms/openfl '' 'vyx/|framework/' 'framework/sdl/'
layer Source/vyx/rom/tools '' 'vyx/|ase/'
layer Source/vyx/rom/build '' 'vyx/|ase/'
# The documents sit below the engine: their own headers and the shared helpers' (Source/base/vyx/).
shared=$(git ls-files 'Source/base/vyx/*.h' | sed -e 's|^Source/base/||' -e 's|\.|\\.|g' -e 's|$|"|' | paste -sd '|')
layer Source/ase '' "ase/|${shared}"
layer framework 'framework/sdl/' 'framework/|vyx/' 'framework/sdl/'
layer framework/sdl '' 'framework/|vyx/'

echo "== Run bits"
# Every script runs as it stands in a clone: git keeps its mode.
missing=$(git ls-files -s -- '*.sh' .ci/run | awk '$1 != "100755" { print $4 }')
if [[ -n $missing ]]; then
  echo "These scripts lack the run bit (chmod +x, then git add):"
  echo "$missing"
  status=1
fi

echo "== clang-tidy over $build/compile_commands.json"
if [[ ! -f $build/compile_commands.json ]]; then
  echo "No $build/compile_commands.json: configure the build first."
  exit 1
fi
# Every translation unit of the product: the engine, the framework, the game and the tools (the
# tests, benchmarks, fuzzers and generated files aside).
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
  { grep -E "^$(pwd)/(Source|framework|app|tools)/" || true; } |
  sort -u | xargs -r -P "$jobs" -n 4 clang-tidy -p "$build" --quiet 2> >(grep -Ev '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' >&2) ||
  status=1

if ((status)); then
  echo "Lint failed."
else
  echo "Lint passed."
fi
exit "$status"
