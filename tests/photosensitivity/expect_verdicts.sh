#!/usr/bin/env bash
# Judges with somnara-photosensitivity and checks the verdict of every rule
# in order (general flash, red flash, BT.1702 flash, BT.1702 pattern) and the
# exit status that goes with them.
#   expect_verdicts.sh COMMAND "PASS PASS PASS FAIL" ARGS...
set -uo pipefail
command=$1
expected=$2
shift 2
output=$("$command" "$@")
status=$?
printf '%s\n' "$output"
actual=""
for rule in wcag-general-flash wcag-red-flash bt1702-flash bt1702-pattern; do
  actual+="$(awk -v r="$rule" '$1 == r { print $2 }' <<<"$output") "
done
actual=${actual% }
want_status=0
[[ $expected == *FAIL* ]] && want_status=1
if [[ $actual != "$expected" || $status -ne $want_status ]]; then
  echo "expected: $expected (exit $want_status); got: $actual (exit $status)" >&2
  exit 1
fi
