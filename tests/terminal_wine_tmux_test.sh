#!/usr/bin/env bash
# Runs the Windows program in Wine's console attached to a real terminal (tmux), as a person
# at a Windows console meets it: types with send-keys and looks at the screen with
# capture-pane. After each clear only the current screen shows, from the top line; each
# answer echoes on the line after its prompt; the result screen starts below the echoed
# amount; answers typed ahead on one line work; the program ends with status 0; Ctrl+C at a
# prompt ends it at once with STATUS_CONTROL_C_EXIT.
#
#   terminal_wine_tmux_test.sh WINE PROGRAM.exe      (WINEPREFIX set, its server running)
set -euo pipefail
. "$(dirname "$0")/skip.sh"
wine="$1"
program="$(realpath "$2")"
pane=console
steady=3
. "$(dirname "$0")/tmux_screen.sh"

terminal new-session -d -s console -x 100 -y 50 \
  "'$wine' '$program'; echo \$? > '$work/status'; sleep 600"

wait_for_screen "$menu" "the menu is on a cleared screen while the program waits"
terminal send-keys -t console "2"
wait_for_screen "$menu
2" "the menu's answer echoes on the line after the closing rule"
terminal send-keys -t console Enter
wait_for_screen "$prompt" "after the clear only the number prompt shows, from the top"
terminal send-keys -t console "90"
wait_for_screen "$prompt
90" "the amount echoes on the line after the prompt"
terminal send-keys -t console Enter
screen_90="$prompt
90
$rule
Jednostki

sekundy:5400

godziny1.5

dni:0.0625
$continuation"
wait_for_screen "$screen_90" "the result screen starts below the echoed amount"
terminal send-keys -t console "1"
wait_for_screen "$screen_90
1" "the continuation answer echoes on the line after its prompt"
terminal send-keys -t console Enter
wait_for_screen "$menu" "answer 1: a cleared screen with the menu"

terminal send-keys -t console "4 1 1" Enter
wait_for_screen "$menu" "answers typed ahead on one line: a whole pass, then only the new menu"

terminal send-keys -t console "3 24 2" Enter
wait_for_screen "$prompt
$rule
Jednostki

sekundy:86400

minuty:1440
dni:1
$continuation" "the third pass, typed ahead, ends after its result screen"

expect_status

# Ctrl+C at a prompt ends the program at once, writing nothing more, with the status Windows
# gives an interrupted console program, STATUS_CONTROL_C_EXIT (0xC000013A, of which a Unix
# exit status keeps the low byte, 58).
rm -f "$work/status"
terminal kill-session -t console
terminal new-session -d -s console -x 100 -y 50 \
  "'$wine' '$program'; echo \$? > '$work/status'; sleep 600"
wait_for_screen "$menu" "a new run shows the menu"
terminal send-keys -t console "2" Enter
wait_for_screen "$prompt" "and the number prompt"
terminal send-keys -t console C-c
expect_status 58
wait_for_screen "$prompt" "after Ctrl+C at the prompt nothing more is written"
echo "wine console: $passed passed, 0 failed"
