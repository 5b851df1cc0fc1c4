#!/usr/bin/env bash
# An X error about the window that comes back after the quit has begun (late_x_error.cpp) is no
# failure: status 0, nothing on standard error. The same error while the program runs still ends
# it with one line and status 1.
source "$(dirname "$0")/lib.sh" "${1:-}"
program=$E2E_BUILD/tests/late_x_error
e2e_require "$program"
e2e_display

for run in 1 2 3; do
  status=0
  "$program" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt" || status=$?
  [[ $status -eq 0 && ! -s $E2E_WORK/err.txt ]] ||
    e2e_fail "a late error at the quit: status $status, standard error: $(cat "$E2E_WORK/err.txt")"
done
echo "ok: a late error at the quit: status 0, nothing on standard error (3 runs)"

status=0
"$program" --lost >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt" || status=$?
[[ $status -eq 1 && $(wc -l <"$E2E_WORK/err.txt") -eq 1 ]] &&
  grep -q "^The display $DISPLAY refused a request of the window" "$E2E_WORK/err.txt" ||
  e2e_fail "the error while running: status $status, standard error: $(cat "$E2E_WORK/err.txt")"
echo "ok: the same error while running: status 1, $(cat "$E2E_WORK/err.txt")"
