#!/usr/bin/env bash
# The Windows program with a standard handle that is a named pipe in non-blocking mode
# (PIPE_NOWAIT), under Wine: an output pipe that fills while its reader reads slowly, only
# what it holds, with no read waiting (where Wine's pipe takes a write all or nothing), and an
# input pipe that is empty at first. Each time the program waits and tries again, and writes
# every byte the Linux program writes for the same answers (CR LF read as LF), with status 0.
# While the output pipe stays full the program wakes seldom, not every millisecond; and it
# never asks a pipe for its mode, which needs a right its caller may not have given.
#
#   nowait_pipe_wine_test.sh WINE PROGRAM.exe NOWAIT_PIPE.exe LINUX-PROGRAM
#                                                    (WINEPREFIX set, its server running)
set -euo pipefail
. "$(dirname "$0")/skip.sh"
wine="$1"
[ -f "$3" ] || skip_test "$3 is not built: build the Windows program's folder with its tests (cmake --build --preset windows)"
helper="$(realpath "$3")"
linux_program="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A name of its own, so that its process is told from the programs other tests run meanwhile.
program_name="nowait$$.exe"
program="$work/$program_name"
cp "$2" "$program"
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; exit 1; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The program's imports: GetNamedPipeHandleState needs FILE_READ_ATTRIBUTES on a write-only
# end of a pipe, which the tool, like a caller, does not give.
objdump="$(command -v x86_64-w64-mingw32-objdump || command -v objdump)"
imports="$("$objdump" -p "$program")"
if grep -q GetNamedPipeHandleState <<<"$imports"; then
  fail "the program does not ask a pipe for its mode (GetNamedPipeHandleState)"
fi
check "the program does not ask a pipe for its mode, which needs a right the caller may not give"

# How often the program's threads have given up the processor, so far.
# Empty when the process is gone, so that the check below can say so.
wakeups() {
  [ -n "$1" ] && [ -d "/proc/$1" ] || return 0
  { cat /proc/"$1"/task/*/status 2>/dev/null || true; } |
    awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# Some 7 MB of output, far more than the pipe holds.
for pass in $(seq 1 20000); do echo "$((pass % 4 + 1)) $pass.5 1"; done >"$work/answers"
echo "1 1 2" >>"$work/answers"
"$linux_program" <"$work/answers" >"$work/expected"
# Each run takes some seconds (two of them the tool's pause); one that has not ended in 30
# is stuck: a write offered whole again and again to a pipe that takes it all or nothing.
for end in output input; do
  status=0
  timeout -k 5 30 "$wine" "$helper" "$end" "$(windows_path "$program")" \
    "$(windows_path "$work/answers")" >"$work/$end" 2>"$work/$end.errors" &
  runner=$!
  if [ "$end" = output ]; then
    # Inside the tool's two seconds without reading, once it has read 64 KiB: a second's
    # wake-ups of the program, whose output pipe is full.
    for _ in $(seq 1 300); do
      [ "$(wc -c <"$work/output")" -ge 65536 ] || ! kill -0 "$runner" 2>/dev/null && break
      sleep 0.1
    done
    sleep 0.3
    pid="$(pgrep -x "${program_name:0:15}" || true)"
    before="$(wakeups "$pid")"
    sleep 1
    after="$(wakeups "$pid")"
    [ -n "$before" ] && [ -n "$after" ] && woken=$((after - before))
  fi
  wait "$runner" || status=$?
  [ "$status" != 124 ] || fail "with a non-blocking $end pipe the program ends within 30 s"
  [ "$status" = 0 ] || fail "with a non-blocking $end pipe the status is 0, not $status: $(cat "$work/$end.errors")"
  tr -d '\r' <"$work/$end" | cmp -s - "$work/expected" ||
    fail "with a non-blocking $end pipe the output is whole ($(wc -c <"$work/$end") bytes)"
  check "with a non-blocking $end pipe the program waits for it: all $(wc -c <"$work/$end") bytes, status 0"
done
[ -n "${woken:-}" ] && [ "$woken" -lt 300 ] ||
  fail "while its output pipe stays full the program wakes seldom: ${woken:-?} times in a second (process ${pid:-not found})"
check "while its output pipe stayed full the program woke $woken times in a second"
echo "nowait_pipe: $passed passed, 0 failed"
