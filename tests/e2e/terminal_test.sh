#!/usr/bin/env bash
# The headless show on a real terminal (tmux): it clears the terminal at each
# mode switch, leaves the closing text at the top, and puts the terminal's
# mode back as it found it.
set -euo pipefail
nordax=$1
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
work=$(mktemp -d)
session="nordax-term-$$"
socket="$work/tmux.sock"
cleanup() { tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

run_in_terminal() {  # run_in_terminal OPTIONS...: in $work; done once last_line is on screen
  local until='^-\{44\}$'
  [ -n "${last_line:-}" ] && until=$last_line
  cat >"$work/run.sh" <<SCRIPT
cd "$work"
stty -g >"$work/before"
"$nordax" $*
echo "exit=\$?" >"$work/status"
stty -g >"$work/after"
SCRIPT
  rm -f "$work/status"
  tmux -S "$socket" new-session -d -s "$session" -x 100 -y 30 "bash $work/run.sh; exec sleep 600"
  for _ in $(seq 600); do [ -f "$work/status" ] && break; sleep 0.1; done
  [ -f "$work/status" ] || { echo "the show did not end"; exit 1; }
  # tmux shows what the program wrote once it has read it from the terminal.
  for _ in $(seq 600); do
    tmux -S "$socket" capture-pane -p -t "$session" >"$work/screen"
    grep -q -- "$until" "$work/screen" && break
    sleep 0.1
  done
  tmux -S "$socket" kill-session -t "$session"
  cmp -s "$work/before" "$work/after" || { echo "the terminal mode changed"; exit 1; }
}

run_in_terminal --headless
grep -q 'exit=0' "$work/status" || { echo "exit: $(cat "$work/status")"; exit 1; }
head -n 1 "$work/screen" | grep -q -- '^----------u:nordax-/-∩drombak`' \
  || { echo "the closing text is not at the top:"; cat "$work/screen"; exit 1; }
grep -q 'This is u:nordax?' "$work/screen" && { echo "the caption was not cleared"; exit 1; }

# A recording says at the end, below the closing text, what it wrote.
if command -v ffmpeg >/dev/null; then
  last_line='^nordax: wrote' run_in_terminal --record v.mkv --acts 22 --scale 1
  grep -q 'exit=0' "$work/status" || { echo "recording: $(cat "$work/status")"; exit 1; }
  grep -qx 'nordax: wrote v.mkv: 0:00.94 of video, 66 frames, [0-9.]* MB' "$work/screen" ||
    { echo "no line of what the recording wrote:"; cat "$work/screen"; exit 1; }
  [ "$(grep -c 'encoding\|completing' "$work/screen")" = 0 ] ||
    { echo "a progress line was left:"; cat "$work/screen"; exit 1; }
fi

echo "ok"
