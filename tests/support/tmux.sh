# What the tests that play the program on a real terminal (tmux) share.
# Sourced with the program's path as $1; the test sets $session (and
# $case_name as it goes).
#   work      a fresh folder, removed at the end with every tmux server in it
#   nordax    the program under a name of its own, so that signals reach this
#             test's runs only (other tests run the same program meanwhile)
#   socket    the tmux server in use; new_server starts each run on one of its
#             own, since a server just told to end may still hold its socket
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
work=$(mktemp -d)
nordax="$work/nordax"
ln -s "$(realpath "$1")" "$nordax"
servers=0
socket="$work/tmux-0.sock"
case_name=""
cleanup() {
  for s in "$work"/tmux-*.sock; do tmux -S "$s" kill-server 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*"
  echo "--- terminal:"
  tmux -S "$socket" capture-pane -p -t "$session" 2>/dev/null || true
  exit 1
}

wait_for() {  # wait_for SECONDS COMMAND...: polls COMMAND until the deadline
  local tries=$(($1 * 20))
  shift
  for ((; tries > 0; tries--)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# new_server COLUMNS ROWS COMMAND: the session on a fresh server, running
# COMMAND. A server that dies as it starts (as tmux's can, on a loaded
# machine) is started again, on a socket of its own.
new_server() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  local tries
  for tries in 1 2 3; do
    servers=$((servers + 1))
    socket="$work/tmux-$servers.sock"
    tmux -S "$socket" -f /dev/null new-session -d -s "$session" -x "$1" -y "$2" "$3" && return 0
  done
  fail "tmux did not start"
}
