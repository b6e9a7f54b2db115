#!/usr/bin/env bash
# Runs the program in a real terminal (tmux): types as a person would with send-keys and
# looks at the screen with capture-pane. After each clear only the current screen shows, the
# menu is on screen while the program waits, answers typed ahead on one line work, and
# Ctrl-D at the menu completes the pass with zeros and ends the program with status 0.
#
#   terminal_tmux_test.sh PROGRAM
set -euo pipefail
if ! command -v tmux >/dev/null; then
  echo "skipped: tmux is not installed"
  exit 77
fi
program="$(realpath "$1")"
socket="przelicznik-test-$$"
work="$(mktemp -d)"
terminal() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'terminal kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

# The visible screen and the history above it, trailing blanks and empty lines dropped (and
# the line tmux adds once the program has ended).
screen() {
  terminal capture-pane -p -S - -t dialogue | grep -v '^Pane is dead' | sed -e 's/[[:space:]]*$//' |
    sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'
}

wait_for_screen() {
  local expected="$1" what="$2"
  for _ in $(seq 1 100); do
    if [ "$(screen)" = "$expected" ]; then
      echo "ok: $what"
      return 0
    fi
    sleep 0.1
  done
  echo "FAILED: $what; the screen shows:" >&2
  screen >&2
  echo "--- expected:" >&2
  echo "$expected" >&2
  exit 1
}

menu='============================
Wybierz jednostke
-----------------------------
 1  - sekunda
 2  - minuta
 3  - godzina
 4  - dzien
-----------------------------'
rule='-----------------------------'
continuation='-----------------------------
1 - ide dalej
2 - koniec'

terminal new-session -d -s dialogue -x 100 -y 50 \
  "'$program'; echo \$? > '$work/status'"
terminal set-option -t dialogue remain-on-exit on >/dev/null

wait_for_screen "$menu" "the menu is on screen while the program waits"

terminal send-keys -t dialogue "2 90 1" Enter
wait_for_screen "$menu" "answers typed ahead on one line: a whole pass, then only the new menu"

terminal send-keys -t dialogue "4 1" Enter
wait_for_screen "============================
podaj liczbe
$rule
Jednostki

sekundy:86400

minuty:1440
godziny:24
$continuation" "after the clear only the number prompt and the result screen show"

terminal send-keys -t dialogue "1" Enter
wait_for_screen "$menu" "answer 1: a cleared screen with the menu"

terminal send-keys -t dialogue C-d
wait_for_screen "============================
podaj liczbe
$rule
Jednostki

minuta:0

godzina:0

dni:Zbyt malo aby wyswietlic
$continuation" "Ctrl-D at the menu: the pass completes with zeros"

for _ in $(seq 1 100); do
  [ -s "$work/status" ] && break
  sleep 0.1
done
status="$(cat "$work/status" 2>/dev/null || echo none)"
if [ "$status" != 0 ]; then
  echo "FAILED: the program ended with status $status" >&2
  exit 1
fi
echo "ok: the program ended with status 0"
echo "terminal: 6 passed, 0 failed"
