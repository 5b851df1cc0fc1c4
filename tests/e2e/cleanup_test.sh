#!/usr/bin/env bash
# The clean-up of lib.sh keeps each test's own status, and ends what the test started even when it
# ignores TERM. Small tests that source lib.sh spawn a child that ignores TERM and one that the
# signal ends (its status 143), in either order, then end with a pass, a failure or a skip; each
# must end with its own status within the grace and a margin (past that timeout stops it) and leave
# no child running. No display is needed.
# This test does not source lib.sh: it judges the small tests and ends by its own verdict, never
# through the clean-up it tests.
# Usage: cleanup_test.sh BUILD_FOLDER
set -euo pipefail

[[ -n ${1:-} && -d $1 ]] || { echo "usage: $(basename "$0") BUILD_FOLDER"; exit 2; }
build=$(cd "$1" && pwd)
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
# lib.sh skips a test where one of its tools is missing; so does this one, by its own check of
# lib.sh's list.
eval "$(grep '^E2E_TOOLS=(' "$lib")"
[[ -n ${E2E_TOOLS[*]:-} ]] || { echo "FAIL: no E2E_TOOLS list in $lib" >&2; exit 1; }
for tool in "${E2E_TOOLS[@]}" timeout; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# inner STATUS FIRST SECOND: a test that spawns the children FIRST and SECOND ("deaf": ignores
# TERM; "mortal": ends by it), writes their pids to the file pids, and ends with STATUS.
inner() {
  cat <<EOF
source "$lib" "$build"
spawn() {
  case \$1 in
    deaf) e2e_spawn bash -c 'trap "" TERM; : >"\$0"; while :; do sleep 0.1; done' "\$E2E_WORK/deaf" ;;
    mortal) e2e_spawn sleep 600 ;;
  esac
  echo "\$E2E_PID" >>"$work/pids"
}
spawn $2
spawn $3
e2e_wait 10 test -e "\$E2E_WORK/deaf" || e2e_fail "the child did not set its trap"
case $1 in
  0) exit 0 ;;
  1) e2e_fail "a failing test" ;;
  77) e2e_skip "a skipped test" ;;
esac
EOF
}

# The small tests give their children one second.
export E2E_GRACE=1
limit=$((E2E_GRACE + 10))
for want in 0 1 77; do
  for order in "deaf mortal" "mortal deaf"; do
    case="a test ending with $want (spawned: $order)"
    inner "$want" $order >"$work/inner.sh"
    : >"$work/pids"
    got=0
    timeout -s KILL "$limit" bash "$work/inner.sh" >"$work/inner.txt" 2>&1 || got=$?
    left=()
    for pid in $(cat "$work/pids"); do
      if kill -0 "$pid" 2>/dev/null; then
        left+=("$pid")
        kill -KILL "$pid" 2>/dev/null || true
      fi
    done
    before=$failures
    if ((got == 137)); then
      fail "$case: its clean-up did not end within $limit s"
    elif ((got != want)); then
      fail "$case ended with $got; it wrote: $(tail -n 5 "$work/inner.txt")"
    fi
    ((${#left[@]} == 0)) || fail "$case left ${left[*]} running"
    ((failures > before)) || echo "ok: $case keeps its status; its children are gone"
  done
done
if ((failures > 0)); then
  echo "FAIL: $failures of 6 small tests" >&2
  exit 1
fi
echo "PASS: the clean-up keeps the status and ends the children"
