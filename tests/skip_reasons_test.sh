#!/usr/bin/env bash
# Each run of the tests prints why its skipped tests did not run, the first run too, and
# never a run's before it: a suite of one skipping test, run twice with two reasons.
#
#   skip_reasons_test.sh
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $1" >&2; exit 1; }
cmake -S "$(dirname "$0")/skip_reasons" -B "$work" >"$work.log" 2>&1 || fail "configures: $(cat "$work.log")"
rm -f "$work.log"
for reason in first second; do
  output="$(cd "$work" && REASON="$reason run" ctest 2>&1)"
  grep -qx "  skips: $reason run" <<<"$output" || fail "the $reason run prints its reason:
$output"
  if [ "$reason" = second ] && grep -q "first run" <<<"$output"; then
    fail "the second run prints no reason of the first"
  fi
done
echo "ok: each run prints its own skip reasons, the first run too"
