# Sourced by the terminal tests: a tmux server of the test's own, the screen of its pane as a
# person sees it, a wait until it shows what is expected, and the dialogue's texts as the
# screen shows them. The sourcing script sets
# `pane` (the session's name) and may set `history` (1: the history above the screen too)
# and `steady` (how many looks in a row must agree, for a console that draws late).
passed=0  # the checks that held, counted by the two below
work="$(mktemp -d)"
# The server's socket in the test's own folder, under TMPDIR: no file of the test's is left
# in tmux's folder of the system's. A socket's path holds at most 107 bytes: under a long
# TMPDIR the socket goes to a short folder of its own in /tmp.
socket_folder="$work"
if [ "${#work}" -gt 90 ]; then
  socket_folder="$(mktemp -d /tmp/tmux-test.XXXXXX 2>/dev/null)" ||
    skip_test "TMPDIR is too long for a socket's path, and /tmp takes no folder: set a shorter TMPDIR"
fi
terminal() { tmux -S "$socket_folder/tmux" -f /dev/null "$@"; }
trap 'terminal kill-server >/dev/null 2>&1 || true; rm -rf "$work" "$socket_folder"' EXIT

# The screen, trailing blanks and empty lines dropped (and the line tmux adds once the
# program has ended).
screen() {
  local range=()
  [ "${history:-0}" = 1 ] && range=(-S -)
  terminal capture-pane -p ${range[@]+"${range[@]}"} -t "$pane" | grep -v '^Pane is dead' |
    sed -e 's/[[:space:]]*$//' | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'
}

wait_for_screen() {
  local expected="$1" what="$2" agreed=0
  for _ in $(seq 1 300); do
    if [ "$(screen)" = "$expected" ]; then
      agreed=$((agreed + 1))
      if [ "$agreed" -ge "${steady:-1}" ]; then
        echo "ok: $what"
        passed=$((passed + 1))
        return 0
      fi
    else
      agreed=0
    fi
    sleep 0.1
  done
  echo "FAILED: $what; the screen shows:" >&2
  screen | cat -A >&2
  echo "--- expected:" >&2
  echo "$expected" | cat -A >&2
  exit 1
}

# Waits for the status file the pane's command writes, and fails unless it holds $1 (0 if
# not given).
expect_status() {
  local wanted="${1:-0}" status
  for _ in $(seq 1 100); do
    [ -s "$work/status" ] && break
    sleep 0.1
  done
  status="$(cat "$work/status" 2>/dev/null || echo none)"
  if [ "$status" != "$wanted" ]; then
    echo "FAILED: the program ended with status $status, not $wanted" >&2
    exit 1
  fi
  echo "ok: the program ended with status $wanted"
  passed=$((passed + 1))
}

. "$(dirname "${BASH_SOURCE[0]}")/dialogue_texts.sh"
