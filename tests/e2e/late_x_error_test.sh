#!/usr/bin/env bash
# An X error about the window that comes back while the quit is torn down (late_x_error.cpp) is no
# failure: status 0, nothing on standard error. The same error while the program runs still ends
# it with one line and status 1, also once the quit has ended, and about a window opened after
# another one's quit that X gave the same id. Where X gives it another id, that case tests nothing,
# and the test says so with a skip after the other cases passed.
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

for mode in --lost --after-quit --reopen; do
  case $mode in
    --lost) case="the same error while running" ;;
    --after-quit) case="the same error once the quit has ended" ;;
    --reopen) case="the same error about a window opened after another one's quit" ;;
  esac
  status=0
  "$program" "$mode" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt" || status=$?
  if [[ $mode == --reopen && $status -eq 4 ]]; then
    e2e_skip "$case: X gave the second window another id ($(cat "$E2E_WORK/out.txt")), so the reuse" \
      "of an id is not tested; the other cases passed"
  fi
  [[ $status -eq 1 && $(wc -l <"$E2E_WORK/err.txt") -eq 1 ]] &&
    grep -q "^The display $DISPLAY refused a request of the window" "$E2E_WORK/err.txt" ||
    e2e_fail "$case: status $status, standard error: $(cat "$E2E_WORK/err.txt")"
  echo "ok: $case: status 1, $(cat "$E2E_WORK/err.txt") $(cat "$E2E_WORK/out.txt")"
done
