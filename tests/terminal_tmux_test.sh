#!/usr/bin/env bash
# Runs the program in a real terminal (tmux): types as a person would with send-keys and
# looks at the screen with capture-pane. After each clear only the current screen shows, the
# menu is on screen while the program waits, answers typed ahead on one line work, and
# Ctrl-D at the menu completes the pass with zeros and ends the program with status 0.
#
#   terminal_tmux_test.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/skip.sh"
program="$(realpath "$1")"
pane=dialogue
history=1
. "$(dirname "$0")/tmux_screen.sh"

# A cross build's program runs under its emulator.
terminal new-session -d -s dialogue -x 100 -y 50 \
  "${PRZELICZNIK_EMULATOR:-} '$program'; echo \$? > '$work/status'"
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

expect_status
echo "terminal: $passed passed, 0 failed"
