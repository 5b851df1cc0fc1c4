#!/usr/bin/env bash
# The clean-up of lib.sh keeps each test's own status, and ends what the test started even when it
# ignores TERM. Small tests that source lib.sh spawn a child that ignores TERM and one that the
# signal ends (its status 143), in either order, then end with a pass, a failure or a skip; each
# must end with its own status within the grace and a margin (past that timeout stops it) and leave
# no child running. No display is needed.
# Usage: cleanup_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh" "${1:-}"
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh

# inner STATUS FIRST SECOND: a test that spawns the children FIRST and SECOND ("deaf": ignores
# TERM; "mortal": ends by it), writes their pids to the file pids, and ends with STATUS.
inner() {
  cat <<EOF
source "$lib" "$E2E_BUILD"
spawn() {
  case \$1 in
    deaf) e2e_spawn bash -c 'trap "" TERM; : >"\$0"; while :; do sleep 0.1; done' "\$E2E_WORK/deaf" ;;
    mortal) e2e_spawn sleep 600 ;;
  esac
  echo "\$E2E_PID" >>"$E2E_WORK/pids"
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
    inner "$want" $order >"$E2E_WORK/inner.sh"
    : >"$E2E_WORK/pids"
    got=0
    timeout -s KILL "$limit" bash "$E2E_WORK/inner.sh" >"$E2E_WORK/inner.txt" 2>&1 || got=$?
    left=()
    for pid in $(cat "$E2E_WORK/pids"); do
      if kill -0 "$pid" 2>/dev/null; then
        left+=("$pid")
        kill -KILL "$pid" 2>/dev/null || true
      fi
    done
    ((got != 137)) || e2e_fail "$case: its clean-up did not end within $limit s"
    ((got == want)) || e2e_fail "$case ended with $got"
    ((${#left[@]} == 0)) || e2e_fail "$case left ${left[*]} running"
    echo "ok: $case keeps its status; its children are gone"
  done
done
echo "PASS: the clean-up keeps the status and ends the children"
