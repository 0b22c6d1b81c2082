#!/usr/bin/env bash
# The terminal as the monitor (tmux): the fire in half blocks, in 24-bit
# colour or the nearest of 256, fitted to the terminal and fitted again when
# it is resized, the cursor hidden while it plays and the terminal as found
# at its ends (Ctrl+Z and fg: terminal_signals_test.sh); plain nordax plays so without a display; a reader that
# reads slowly gets fewer pictures, never a slower show.
#
#   terminal_monitor_test.sh NORDAX
set -euo pipefail
session=monitor
source "$(dirname "$0")/../support/tmux.sh"
pane() { tmux -S "$socket" capture-pane -p -t "$session"; }
blocks_in_row() { pane | sed -n "${1}p" | grep -o '▀' | wc -l; }
row_has_blocks() { [ "$(blocks_in_row "$1")" = "$2" ]; }
playing() { pane | grep -q '▀'; }
cursor_shown() { [ "$(tmux -S "$socket" display -p -t "$session" '#{cursor_flag}')" = 1 ]; }
ended() { test -s "$work/status"; }

# Runs nordax with these options (and the environment in run_env) in a
# terminal of 160 x 50, its mode kept before and after.
run_env=()
start() {
  rm -f "$work/status" "$work/before" "$work/after"
  {
    echo "stty -g >$work/before"
    printf '%q ' env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${run_env[@]}" "$nordax" "$@"
    echo
    echo "echo \$? >$work/status.tmp; stty -g >$work/after; mv $work/status.tmp $work/status"
    echo "exec sleep 600"
  } >"$work/run.sh"
  new_server 160 50 "bash $work/run.sh"
}
expect_end() {
  wait_for 30 ended || fail "the program did not end"
  [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1"
  cmp -s "$work/before" "$work/after" || fail "the terminal's mode was not put back"
  cursor_shown || fail "the cursor was left hidden"
}

case_name=true_colour
run_env=(TERM=xterm-256color COLORTERM=truecolor)
start --terminal --acts 9
wait_for 20 playing || fail "no picture"
# 160 x 50 cells: 133 wide at 4:3, 49 rows of cells from the top, centred.
wait_for 5 row_has_blocks 25 133 || fail "a row of $(blocks_in_row 25) cells, not 133"
tmux -S "$socket" capture-pane -e -p -t "$session" | grep -q $'\e\\[38;2;[0-9]*;[0-9]*;[0-9]*m' ||
  fail "no 24-bit colour"
cursor_shown && fail "the cursor shows while it plays"
tmux -S "$socket" resize-window -t "$session" -x 80 -y 24
wait_for 10 row_has_blocks 12 64 || fail "resized to 80 x 24: a row of $(blocks_in_row 12) cells, not 64"
tmux -S "$socket" send-keys -t "$session" C-c
expect_end 130

case_name=colours_256
run_env=(TERM=xterm-256color COLORTERM=)
start --terminal --acts 9
wait_for 20 playing || fail "no picture"
tmux -S "$socket" capture-pane -e -p -t "$session" >"$work/cells"
grep -q $'\e\\[38;5;[0-9]*m' "$work/cells" || fail "no colour of the 256"
grep -q $'\e\\[38;2;' "$work/cells" && fail "24-bit colour where the terminal does not say it takes it"
pkill -TERM -f "^$nordax" || fail "no program to signal"
expect_end 143

case_name=key_and_hangup
# Any key aborts, as ever: the message, the line read, the terminal as
# found; SIGHUP ends another run with 129.
run_env=(TERM=xterm-256color COLORTERM=truecolor)
start --terminal --acts 9
wait_for 20 playing || fail "no picture"
tmux -S "$socket" send-keys -t "$session" q
wait_for 10 eval 'pane | grep -q "Inge minne/programmet avbr"' || fail "no abort message"
cursor_shown || fail "the cursor is hidden while the line is read"
tmux -S "$socket" send-keys -t "$session" Enter
expect_end 0
start --terminal --acts 9
wait_for 20 playing || fail "no picture"
pkill -HUP -f "^$nordax" || fail "no program to signal"
expect_end 129

case_name=plain_without_display
# No display, a terminal that takes colours: the show plays there, and ends
# by itself with the closing text.
start --acts 22
wait_for 20 playing || fail "plain nordax drew no picture in the terminal"
expect_end 0
pane | grep -qF "No, wait! The code is 99% tovask... ok... c ya." || fail "no closing text"

case_name=dumb_terminal
# A terminal that takes no colours gets the text mode alone.
run_env=(TERM=dumb)
start --terminal --acts 22
expect_end 0
pane | grep -q '▀' && fail "pictures on a dumb terminal"
pane | grep -qF "No, wait!" || fail "no closing text"

case_name=slow_reader
# A reader that takes 4 KB each 20 ms gets far fewer pictures of the fire's
# 700 frames (each picture ends "ESC[0m") than a fast one, and the show
# still ends by itself.
if command -v python3 >/dev/null; then
  python3 - "$nordax" "$work/slow" <<'PY'
import os, pty, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.environ.update(TERM="xterm-256color", COLORTERM="truecolor", COLUMNS="160", LINES="50")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        os.environ.pop(name, None)
    os.execv(sys.argv[1], [sys.argv[1], "--terminal", "--acts", "9"])
import fcntl, struct, termios
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))
got = bytearray()
while True:
    try:
        chunk = os.read(fd, 4096)
    except OSError:
        break
    if not chunk:
        break
    got += chunk
    time.sleep(0.02)
_, status = os.waitpid(pid, 0)
open(sys.argv[2], "wb").write(bytes(got))
sys.exit(os.waitstatus_to_exitcode(status))
PY
  pictures=$(grep -o $'\e\\[0m' "$work/slow" | wc -l)
  grep -qF "No, wait!" "$work/slow" || fail "the show did not end with its closing text"
  [ "$pictures" -gt 0 ] && [ "$pictures" -lt 400 ] || fail "$pictures pictures of 700 frames"
else
  echo "no python3: the slow reader is left out"
fi

echo "ok"
