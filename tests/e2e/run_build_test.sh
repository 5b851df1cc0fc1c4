#!/usr/bin/env bash
# scripts/run.sh starts no game when the build fails: it ends with a non-zero status and shows the
# build's error lines, whether the build folder holds a game built before (which must not start),
# is configured by it, or its configuration fails. When the build succeeds the game starts.
# run.sh runs from a copy of the scripts in a tree of its own, with stand-ins on PATH: a cmake
# whose build compiles a source that does not compile (with the real compiler), a setup.sh that
# finds nothing missing, and a game that only notes that it started. No display is needed.
# Usage: run_build_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh" "${1:-}"
e2e_require c++
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)

bin=$E2E_WORK/bin
mkdir -p "$bin"
cat >"$bin/cmake" <<'EOF'
#!/usr/bin/env bash
# Configures into build/ (or fails with STANDIN_CONFIGURE=fail); builds build/game from
# Source/Game.cpp, in ninja's words.
case $1 in
  -S)
    if [[ ${STANDIN_CONFIGURE:-} == fail ]]; then
      echo "CMake Error at CMakeLists.txt:3 (find_package): Could not find a package" \
        "configuration file"
      echo "-- Configuring incomplete, errors occurred!"
      exit 1
    fi
    mkdir -p build && : >build/build.ninja
    echo "-- Configuring done"
    ;;
  --build)
    echo "[1/2] Building CXX object Source/Game.cpp.o"
    if ! c++ -fsyntax-only Source/Game.cpp 2>&1; then
      echo "ninja: build stopped: subcommand failed."
      exit 1
    fi
    echo "[2/2] Linking CXX executable game"
    printf '#!/usr/bin/env bash\n: >"%s/game_started"\n' "$PWD" >build/game
    chmod +x build/game
    ;;
esac
EOF
chmod +x "$bin/cmake"

broken='int main() { return undeclared_name; }'
works='int main() { return 0; }'
# case_run WHAT SOURCE BUILT CONFIGURE WANT: run.sh in a new tree whose Source/Game.cpp is SOURCE,
# whose build folder holds a game built from a source that compiles when BUILT is yes, the
# stand-in's configuration doing CONFIGURE; WANT is "starts" or the text of a line its output must
# show.
case_run() {
  local what=$1 source=$2 built=$3 configure=$4 want=$5 tree status=0
  tree=$(mktemp -d "$E2E_WORK/tree.XXXX")
  mkdir -p "$tree/scripts" "$tree/Source"
  cp "$scripts/run.sh" "$tree/scripts/"
  printf '#!/usr/bin/env bash\nexit 0\n' >"$tree/scripts/setup.sh"
  chmod +x "$tree/scripts/setup.sh"
  if [[ $built == yes ]]; then
    printf '%s\n' "$works" >"$tree/Source/Game.cpp"
    (cd "$tree" && PATH=$bin:$PATH cmake -S . -B build && PATH=$bin:$PATH cmake --build build) \
      >/dev/null
  fi
  printf '%s\n' "$source" >"$tree/Source/Game.cpp"
  PATH=$bin:$PATH DISPLAY=:0 STANDIN_CONFIGURE=$configure timeout 60 "$tree/scripts/run.sh" \
    >"$E2E_WORK/run.txt" 2>&1 </dev/null || status=$?
  if [[ $want == starts ]]; then
    [[ $status -eq 0 && -e $tree/game_started ]] ||
      e2e_fail "$what: status $status, the game" \
        "$([[ -e $tree/game_started ]] || echo "did not start");" \
        "it wrote: $(cat "$E2E_WORK/run.txt")"
    echo "ok: $what: the game starts"
    return
  fi
  [[ $status -ne 0 ]] || e2e_fail "$what: status 0; it wrote: $(cat "$E2E_WORK/run.txt")"
  [[ ! -e $tree/game_started ]] || e2e_fail "$what: the game started"
  grep -qF "$want" "$E2E_WORK/run.txt" ||
    e2e_fail "$what: no line \"$want\"; it wrote: $(cat "$E2E_WORK/run.txt")"
  echo "ok: $what: status $status, no game, \"$(grep -F "$want" "$E2E_WORK/run.txt" | head -n 1)\""
}

error="Source/Game.cpp:1:21: error:"
case_run "a failed build over a game built before" "$broken" yes ok "$error"
case_run "a failed build in a new folder" "$broken" no ok "$error"
case_run "a failed configuration" "$works" no fail "CMake Error at CMakeLists.txt:3"
case_run "a build that succeeds" "$works" yes ok starts
echo "PASS: run.sh starts the game only when the build succeeds, and shows why it failed"
