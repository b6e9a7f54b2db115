#!/usr/bin/env bash
# The Windows program with a standard handle that is a named pipe in non-blocking mode
# (PIPE_NOWAIT), under Wine: an output pipe that fills while its reader reads slowly, and an
# input pipe that is empty at first. Each time the program waits and tries again, and writes
# every byte the Linux program writes for the same answers (CR LF read as LF), with status 0.
#
#   nowait_pipe_wine_test.sh WINE PROGRAM.exe NOWAIT_PIPE.exe LINUX-PROGRAM
#                                                    (WINEPREFIX set, its server running)
set -euo pipefail
. "$(dirname "$0")/skip.sh"
wine="$1"
program="$(realpath "$2")"
helper="$(realpath "$3")"
linux_program="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; exit 1; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Some 7 MB of output, far more than the pipe holds.
for pass in $(seq 1 20000); do echo "$((pass % 4 + 1)) $pass.5 1"; done >"$work/answers"
echo "1 1 2" >>"$work/answers"
"$linux_program" <"$work/answers" >"$work/expected"
for end in output input; do
  status=0
  timeout 120 "$wine" "$helper" "$end" "$(windows_path "$program")" \
    "$(windows_path "$work/answers")" >"$work/$end" 2>"$work/$end.errors" || status=$?
  [ "$status" = 0 ] || fail "with a non-blocking $end pipe the status is 0, not $status: $(cat "$work/$end.errors")"
  tr -d '\r' <"$work/$end" | cmp -s - "$work/expected" ||
    fail "with a non-blocking $end pipe the output is whole ($(wc -c <"$work/$end") bytes)"
  check "with a non-blocking $end pipe the program waits for it: all $(wc -c <"$work/$end") bytes, status 0"
done
echo "nowait_pipe: $passed passed, 0 failed"
