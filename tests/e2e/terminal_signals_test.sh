#!/usr/bin/env bash
# Signals and job control on a real terminal (tmux, an interactive bash): the
# terminal's mode is put back on every way out and while stopped, the show's
# mode comes back after `fg`, and a run in the background never stops on the
# terminal and ends on `kill` like any other job.
#
#   terminal_signals_test.sh NORDAX
set -euo pipefail
session=signals
source "$(dirname "$0")/../support/tmux.sh"

screen_has() { tmux -S "$socket" capture-pane -p -t "$session" | grep -q -- "$1"; }
mode() { stty -g -F "$tty"; }
mode_as_found() { [ "$(mode)" = "$before" ]; }
canonical() { stty -a -F "$tty" | grep -qw -- icanon; }
raw() { stty -a -F "$tty" | grep -qw -- -icanon; }
send() { tmux -S "$socket" send-keys -t "$session" "$@"; }
program_stopped() { ps -o stat= -p "$(pgrep -f "^$nordax")" 2>/dev/null | grep -q '^T'; }

# A fresh interactive shell on a fresh terminal (and tmux server) for each case.
start_shell() {
  new_server 120 30 "env -i PATH=/usr/bin:/bin TERM=xterm-256color PS1='$ ' bash --norc --noprofile -i"
  tty=$(tmux -S "$socket" display -p -t "$session" '#{pane_tty}')
  wait_for 10 screen_has '^\$' || fail "no shell prompt"
  rm -f "$work/status"
}

# Runs a command under sh, which (unlike an interactive bash) leaves the
# terminal as the program left it: the terminal's mode before and after it go
# to $work/before and $work/after, its exit status to $work/status. The keys
# that signal the foreground job must not end sh itself. Keys given after the
# command are typed ahead: the terminal keeps them for whoever reads next.
run() {
  local command=$1
  shift
  rm -f "$work/before" "$work/status" "$work/after"
  send "sh -c 'trap : INT QUIT; stty -g >$work/before; $command; echo \$? >$work/status; stty -g >$work/after'" Enter "$@"
  wait_for 10 test -s "$work/before" || fail "the command did not start"
  before=$(cat "$work/before")
}

expect_status() {
  wait_for 10 test -s "$work/after" || fail "the program did not end"
  [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1"
  [ "$(cat "$work/after")" = "$before" ] || fail "the terminal's mode was not put back"
}

# The show aborted by a key that is not Enter: it waits for the rest of the
# line. The key is typed ahead, before the show starts, so the show's first
# key test finds it however fast the show would have run to its end.
start_waiting_show() {
  run "$nordax --headless" x
  wait_for 10 screen_has 'avbr' || fail "no abort message"
  wait_for 10 raw || fail "the show's mode was never applied"
}

case_name=interrupt
start_shell
start_waiting_show
send C-c
expect_status 130

case_name=quit
start_shell
start_waiting_show
send 'C-\'
expect_status 131

case_name=hangup_and_terminate
for sig in HUP TERM; do
  start_shell
  start_waiting_show
  pkill -"$sig" -f "^$nordax" || fail "no program to signal"
  expect_status $((128 + $(kill -l "$sig")))
done

case_name=suspend
# Ctrl+Z and fg: the show's mode comes back with the show.
start_shell
start_waiting_show
send C-z
wait_for 10 screen_has 'Stopped' || fail "Ctrl+Z did not stop the show"
# The shell reports the job stopped once sh has stopped, which can be before
# the program has put the terminal back and stopped itself; a SIGCONT sent
# in between would be lost to the program's own stop. Run directly, the
# program is the job, and the shell waits for that stop.
wait_for 10 program_stopped || fail "the program did not stop"
send fg Enter
wait_for 10 raw || fail "fg did not bring back the show's mode"
send Enter
expect_status 0

case_name=suspend_the_terminal_monitor
# The pictures in the terminal: the cursor hidden while they are drawn,
# shown while stopped, hidden again after fg, shown at the end.
cursor_shown() { [ "$(tmux -S "$socket" display -p -t "$session" '#{cursor_flag}')" = 1 ]; }
cursor_hidden() { ! cursor_shown; }
start_shell
run "COLORTERM=truecolor $nordax --terminal --acts 9"
wait_for 10 screen_has '▀' || fail "no picture in the terminal"
wait_for 10 cursor_hidden || fail "the cursor shows while the pictures are drawn"
send C-z
wait_for 10 screen_has 'Stopped' || fail "Ctrl+Z did not stop the show"
wait_for 10 program_stopped || fail "the program did not stop"
cursor_shown || fail "stopped with the cursor hidden"
send fg Enter
wait_for 10 raw || fail "fg did not bring back the show's mode"
wait_for 10 cursor_hidden || fail "fg did not hide the cursor again"
send C-c
expect_status 130
cursor_shown || fail "the cursor was left hidden"

case_name=stop_and_continue
# Stopped under sh, which leaves the terminal alone: the terminal's mode as
# found while stopped, the show's mode again once continued.
start_shell
start_waiting_show
pkill -TSTP -f "^$nordax" || fail "no program to signal"
wait_for 10 mode_as_found || fail "stopped with the show's mode on the terminal"
pkill -CONT -f "^$nordax"
wait_for 10 raw || fail "continuing did not bring back the show's mode"
send Enter
expect_status 0

if command -v ffmpeg >/dev/null; then
  case_name=interrupt_recording
  # Ctrl+C reaches the program, which ends ffmpeg and removes its video.
  start_shell
  run "$nordax --record $work/v.mp4 --acts 9-10 --scale 1"
  wait_for 10 pgrep -f "file:$work/" >/dev/null || fail "ffmpeg did not start"
  send C-c
  expect_status 130
  pgrep -af "file:$work/" && fail "ffmpeg is still running"
  [ -z "$(ls -A "$work" | grep -e v.mp4 -e nordax- || true)" ] || fail "a video was left: $(ls -A "$work")"

  case_name=terminal_closed
  # The terminal goes away (SIGHUP) during a recording: nothing is left behind.
  start_shell
  send "$nordax --record $work/v.mp4 --checksums $work/c.txt --acts 9-10 --scale 1" Enter
  wait_for 10 pgrep -f "file:$work/" >/dev/null || fail "ffmpeg did not start"
  tmux -S "$socket" kill-server
  gone() { ! pgrep -f "^$nordax" >/dev/null && ! pgrep -f "file:$work/" >/dev/null; }
  wait_for 10 gone || fail "still running: $(pgrep -af "$work")"
  [ -z "$(ls -A "$work" | grep -e v.mp4 -e c.txt -e nordax- || true)" ] ||
    fail "outputs were left: $(ls -A "$work")"
else
  echo "no ffmpeg: the recording cases are left out"
fi

case_name=background
start_shell
# Runs to its end without stopping on the terminal, and its file is whole.
send "$nordax --checksums $work/whole.txt & wait \$!; echo \$? >$work/status" Enter
wait_for 10 test -s "$work/status" || fail "the background run did not end"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status"), expected 0"
[ "$(wc -l <"$work/whole.txt")" -gt 9000 ] || fail "the checksums are not whole"
# Ends on `kill` like any other job, leaving no file behind. The run cannot
# end before the kill: a key given at its start aborts it, and it then waits
# for the rest of a line that never comes (its input stays open).
rm -f "$work/status" "$work/killed.out"
send "{ printf x; exec sleep 600; } | $nordax --checksums $work/killed.txt >$work/killed.out & until grep -q avbr $work/killed.out; do sleep 0.05; done; kill %1; wait %1; echo \$? >$work/status" Enter
wait_for 10 test -s "$work/status" || fail "the killed run did not end"
[ "$(cat "$work/status")" = 143 ] || fail "exit status $(cat "$work/status"), expected 143"
[ ! -e "$work/killed.txt" ] || fail "a killed run left its checksums"
[ -z "$(ls -A "$work" | grep nordax- || true)" ] || fail "a temporary file was left: $(ls -A "$work")"
screen_has 'Stopped' && fail "a background run stopped"

echo "ok"
