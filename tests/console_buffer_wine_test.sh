#!/usr/bin/env bash
# Runs the Windows program in Wine's windowed console (wineconsole, under Xvfb), whose buffer
# is taller than its window and which shows escape bytes as text, as an old Windows console
# does. A probe program made by the test build fills the buffer with more than a window of
# text, starts the program in the same console, and reads the whole buffer from inside at the
# first menu and at the end: each time it must hold the current screen and nothing else, no
# line from before and no escape byte stored as text. And the console's output mode is left
# as the program found it, and every cell in the colours the console was writing in, which a
# clear blanks in as well. The same again with the program's standard output the console
# opened for writing only, whose mode cannot be asked: the clear opens the console anew.
#
#   console_buffer_wine_test.sh WINE PROGRAM.exe PROBE.exe
set -euo pipefail
. "$(dirname "$0")/skip.sh"
wine="$1"
program="$(realpath "$2")"
[ -f "$3" ] || skip_test "$3 is not built: build the Windows program's folder with its tests (cmake --build --preset windows)"
probe="$(realpath "$3")"
wineconsole="$(dirname "$wine")/wineconsole"
[ -x "$wineconsole" ] || wineconsole="$(command -v wineconsole)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
check() { echo "ok: $1"; passed=$((passed + 1)); }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# A prefix and a display of the test's own, for the whole life of its Wine server: a console
# window needs Wine's desktop process to have started on a display that is still there.
# Answers come on a pipe, so the 90 typed is not echoed and the last screen starts at the
# prompt.
export WINEPREFIX="$work/prefix" PRZELICZNIK_PROBED="$(windows_path "$program")"
mkdir "$WINEPREFIX"
. "$(dirname "$0")/dialogue_texts.sh"
printf '=== at the first menu\n%s\n=== at the end, status 0\n%s' "$menu" \
  "${ninety_minutes_dialogue#"$menu
"}" | sed 's/ *$//' >"$work/expected"

# Runs the probe; its report is in $report.
run_probe() {
  report="$work/report-$1.txt"
  timeout 240 xvfb-run -a bash -c '
    "$1" wineboot --init >/dev/null 2>&1
    "$2" "$3" "$4" "2 90 2" >/dev/null 2>&1
    "$(dirname "$1")/wineserver" -k 2>/dev/null' \
    probe "$wine" "$wineconsole" "$probe" "$(windows_path "$report")" || true
  [ -f "$report" ] || { echo "FAILED: the probe wrote no report" >&2; exit 1; }
}

for output in console write-only; do
  if [ "$output" = write-only ]; then
    export PRZELICZNIK_PROBE_WRITE_ONLY=1
  fi
  run_probe "$output"
  unset PRZELICZNIK_PROBE_WRITE_ONLY
  if [ "$output" = write-only ]; then
    grep -qx 'write-only console output: mode not told' "$report" ||
      { echo "FAILED: the console opened for writing only does not tell its mode: $(head -2 "$report")" >&2; exit 1; }
    check "standard output the console opened for writing only, which does not tell its mode"
  fi
  # The buffer's rows as the probe reads them, trailing blanks dropped.
  read -r _ rows _ _ window _ < <(head -1 "$report")
  [ "$rows" -gt "$window" ] ||
    { echo "FAILED: the console's buffer ($rows rows) is taller than its window ($window)" >&2; exit 1; }
  check "a console of $rows rows in a window of $window, with 200 lines written before the program"
  if LC_ALL=C grep -q $'\x1b\|\[2J\|\[3J\|\[H' "$report"; then
    echo "FAILED: no escape byte or sequence is stored in the console as text" >&2
    cat "$report" >&2
    exit 1
  fi
  check "no escape byte or sequence stored in the console"
  tail -n +2 "$report" | grep -v '^console mode \|^colours \|^write-only ' | diff "$work/expected" - >&2 ||
    { echo "FAILED: the whole buffer holds only the current screen, at the menu and at the end" >&2; exit 1; }
  check "at the first menu and at the end the whole buffer holds only the current screen"
  read -r _ _ _ before _ after < <(grep '^console mode ' "$report") ||
    { echo "FAILED: the probe read the console's mode" >&2; exit 1; }
  [ "${before%,}" = "$after" ] ||
    { echo "FAILED: the program leaves the console's mode as it found it (${before%,}), not $after" >&2; exit 1; }
  check "the program leaves the console's output mode as it found it ($after)"
  colours="$(sed -n 's/^colours //p' "$report")"
  [ "$colours" = 0x1e ] ||
    { echo "FAILED: every cell is in the console's own colours, yellow on blue (0x1e), not: $colours" >&2; exit 1; }
  check "every cell is in the console's own colours, the blanked ones too ($colours)"
done
# Standard output NUL, a character device that is no console: the program writes nothing and
# clears nothing, and the console it was started in keeps all that was there.
export PRZELICZNIK_PROBE_NUL=1
run_probe nul
for i in $(seq 1 200); do echo "linia przed programem $i"; done >"$work/before"
sed -n '/^=== at the end, status /,/^console mode /p' "$report" | sed '1d;$d' >"$work/after-nul"
grep -qx '=== at the end, status 0' "$report" && diff "$work/before" "$work/after-nul" >&2 ||
  { echo "FAILED: with standard output NUL the console keeps the 200 lines before the program, and nothing else: $(cat "$report")" >&2; exit 1; }
check "with standard output NUL the program clears nothing: the console keeps the 200 lines before it, status 0"
echo "console buffer: $passed passed, 0 failed"
