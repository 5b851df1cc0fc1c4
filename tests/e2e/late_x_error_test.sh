#!/usr/bin/env bash
# An X error about the window that comes back after the quit has begun (late_x_error.cpp) is no
# failure: status 0, nothing on standard error. The same error while the program runs still ends
# it with one line and status 1, also about a window opened after another one's quit.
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

for mode in --lost --reopen; do
  case $mode in
    --lost) case="the same error while running" ;;
    --reopen) case="the same error about a window opened after another one's quit" ;;
  esac
  status=0
  "$program" "$mode" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt" || status=$?
  [[ $status -eq 1 && $(wc -l <"$E2E_WORK/err.txt") -eq 1 ]] &&
    grep -q "^The display $DISPLAY refused a request of the window" "$E2E_WORK/err.txt" ||
    e2e_fail "$case: status $status, standard error: $(cat "$E2E_WORK/err.txt")"
  echo "ok: $case: status 1, $(cat "$E2E_WORK/err.txt") $(cat "$E2E_WORK/out.txt")"
done
