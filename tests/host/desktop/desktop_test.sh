#!/bin/bash
# The show on a desktop: a real X server (Xvfb), real keys (xdotool), the
# terminal as a real terminal (tmux).
#
#   desktop_test.sh NORDAX X_PROBE CASE
#
# Exits 0 when the case passes, 1 when it fails, 77 (skipped) when there is
# no Xvfb to run it on.
set -u

nordax=$1
probe=$2
case_name=$3

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed"
  exit 77
fi
for tool in xdotool tmux identify; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
# A tmux server of its own for each run of the show: a server that was just
# told to end may still hold its socket when the next one starts.
sock_base="nordax-desktop-$$"
runs=0
sock="$sock_base-0"
xvfb_pid=""
wm_pid=""

cleanup() {
  local n
  for ((n = 0; n <= runs; n++)); do tmux -L "$sock_base-$n" kill-server 2>/dev/null; done
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "FAIL ($case_name): $*"
  if [ -f "$work/stderr" ]; then
    echo "--- stderr of nordax:"
    cat "$work/stderr"
  fi
  echo "--- terminal:"
  tmux -L "$sock" capture-pane -p -t show 2>/dev/null
  exit 1
}

# Polls COMMAND every 0.1 s for up to SECONDS.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

start_x() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Full screen is the window manager's to grant. Its own key bindings (PrtSc
# among them) are left out: every key is the show's.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is not installed"
  cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard/><mouse/></openbox_config>
XML
  openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 ||
    fail "openbox did not start: $(cat "$work/openbox.log")"
  # It says it is there before it takes windows in: a window mapped in
  # between stays unmapped.
  "$probe" wm-ready 20 || fail "openbox does not manage windows: $(cat "$work/openbox.log")"
}

geometry() { xdotool getwindowgeometry "$wid" | sed -n 's/^ *Geometry: //p'; }
geometry_is() { [ "$(geometry)" = "$1" ]; }

# Runs nordax with these options in a terminal of its own, in the
# environment that `run_env` (env's arguments) makes. The terminal's mode is
# kept before and after, and the pane stays for reading.
run_env=()
start_show() {
  tmux -L "$sock" kill-server 2>/dev/null
  runs=$((runs + 1))
  sock="$sock_base-$runs"
  rm -f "$work/code" "$work/stty.before" "$work/stty.after" "$work/stderr"
  {
    echo "cd '$work'"
    echo "stty -g > stty.before"
    printf '%q ' env "${run_env[@]}" "$nordax" "$@"
    echo "2> stderr"
    echo 'echo $? > code.tmp; mv code.tmp code'
    echo "stty -g > stty.after"
    echo "exec sleep 600"
  } >"$work/run.sh"
  tmux -L "$sock" -f /dev/null new-session -d -s show -x 100 -y 30 "bash '$work/run.sh'"
}

show_ended() { test -f "$work/code"; }
pane() { tmux -L "$sock" capture-pane -p -t show; }
pane_has() { pane | grep -qF -- "$1"; }
window() { xdotool search --onlyvisible --name '^nordax( - .*)?$' 2>/dev/null | head -n1; }
window_open() { [ -n "$(window)" ]; }

wait_for_window() {
  wait_for 30 window_open || fail "the window did not open"
  wid=$(window)
  timeout 5 xdotool windowfocus --sync "$wid" || fail "the window could not take the focus"
}

# The program ended with CODE and left the terminal as it found it.
expect_end() {
  wait_for 20 show_ended || fail "the program did not end"
  local code
  code=$(cat "$work/code")
  [ "$code" = "$1" ] || fail "exit code $code, expected $1"
  wait_for 5 test -f "$work/stty.after" || fail "no terminal mode after the run"
  cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal mode changed"
}

# Still playing, window open, a second after COMMAND.
expect_still_playing() {
  sleep 1
  show_ended && fail "the show ended after $*"
  window_open || fail "the window closed after $*"
}

# The window shows the text mode: ink in the first row of text, the last
# rows black.
window_shows_text() {
  timeout 5 import -window "$wid" "$work/text.png" 2>/dev/null || return 1
  [ "$(convert "$work/text.png" -crop 100%x8%+0+0 +repage -format '%[fx:maxima.r>0]' info:)" = 1 ] &&
    [ "$(convert "$work/text.png" -gravity south -crop 100%x30%+0+0 +repage \
      -format '%[fx:maxima.r]' info:)" = 0 ]
}

# The abort message in the terminal and, as on the monitor, in the window
# (unless the key that aborted was Enter, which ends the program at once).
abort_shown() { window_shows_text || show_ended; }
expect_abort_message() {
  wait_for 10 pane_has "Inge minne/programmet avbr" || fail "no abort message"
  wait_for 10 abort_shown || fail "the window does not show the abort message"
}

case_picture() {
  # At the end of the white-out every register is white: the picture is one
  # white 4:3 box, letterboxed in a window of another shape.
  start_show --scale 2
  wait_for_window
  xdotool windowsize "$wid" 800 480
  local seen
  seen=$("$probe" wait-white "$wid" 120) || fail "no all-white picture"
  [ "$seen" = "window 800x480 white 640x480+80+0" ] || fail "saw $seen"
  xdotool key q
  expect_abort_message
  tmux -L "$sock" send-keys -t show Enter
  expect_end 0
}

case_keys() {
  # Keys that give no key on a PC do not abort; the first that does is the
  # first key of the line read after the abort message.
  start_window_manager
  start_show --scale 2
  wait_for_window
  local key
  for key in Shift_L Control_R Alt_L Super_L Caps_Lock Caps_Lock; do
    xdotool key "$key"
    expect_still_playing "$key alone"
  done

  xdotool key alt+Return
  expect_still_playing "Alt+Enter"
  wait_for 5 geometry_is 1280x1024 || fail "Alt+Enter gave $(geometry), not full screen"

  xdotool key Print
  wait_for 5 test -f "$work/nordax-0001.png" || fail "PrtSc saved no picture"
  expect_still_playing "PrtSc"
  local picture
  picture=$(identify -format '%w %h %r' "$work/nordax-0001.png") || fail "the picture is unreadable"
  case "$picture" in
    "1600 1200 PseudoClass"*) ;;
    *) fail "the picture is $picture, not 1600 x 1200 indexed" ;;
  esac
  xdotool key Print
  wait_for 5 test -f "$work/nordax-0002.png" || fail "a second PrtSc did not take the next name"
  # Desktops often take PrtSc for themselves: Ctrl+F5 is the show's.
  xdotool key ctrl+F5
  wait_for 5 test -f "$work/nordax-0003.png" || fail "Ctrl+F5 saved no picture"
  expect_still_playing "Ctrl+F5"

  xdotool key x
  expect_abort_message
  wait_for 5 pane_has "x" || fail "the aborting key is not echoed"
  tmux -L "$sock" send-keys -t show "yz" Enter
  expect_end 0
  pane_has "xyz" || fail "the line typed after the abort is not echoed"
}

# The window's picture, as ImageMagick grabs it.
grab() { timeout 5 import -window "$wid" "rgb:$work/$1" 2>/dev/null; }
picture_still() { grab a && sleep 0.3 && grab b && cmp -s "$work/a" "$work/b"; }
picture_moving() { grab a && sleep 0.3 && grab b && ! cmp -s "$work/a" "$work/b"; }

case_pause() {
  # Pause holds the show (the fire stands still) until the next key, which
  # does not abort; the show then goes on.
  start_show --scale 1 --acts 9
  wait_for_window
  wait_for 10 picture_moving || fail "the fire does not move"
  xdotool key Pause
  wait_for 10 picture_still || fail "Pause did not hold the picture"
  sleep 1
  grab c
  cmp -s "$work/b" "$work/c" || fail "the picture moved while held"
  show_ended && fail "Pause ended the show"
  xdotool key x
  wait_for 10 picture_moving || fail "the show did not go on after a key"
  expect_still_playing "the key that ended the pause"
  xdotool key q
  expect_abort_message
  tmux -L "$sock" send-keys -t show Enter
  expect_end 0
}

case_fullscreen() {
  # Starts in full screen; Alt+Enter leaves it for the largest window that
  # fits the desktop.
  start_window_manager
  start_show --fullscreen
  wait_for_window
  wait_for 5 geometry_is 1280x1024 || fail "--fullscreen gave $(geometry)"
  xdotool key alt+Return
  wait_for 5 geometry_is 1280x960 || fail "leaving full screen gave $(geometry)"
  expect_still_playing "Alt+Enter"
  xdotool key Escape
  expect_abort_message
  tmux -L "$sock" send-keys -t show Enter
  expect_end 0
}

caption_dimmed() {
  # The caption in a grey below the text colour's 170: register 7 is fading.
  tmux -L "$sock" capture-pane -e -p -t show | head -n1 |
    grep -q $'\e\[38;2;\([0-9]\|[1-9][0-9]\|1[0-6][0-9]\);[0-9]*;[0-9]*mThis is u:nordax?'
}

case_whole_show() {
  # Without a key: the caption fades in the terminal, the show plays in the
  # window, and the closing text stands at the top of the cleared terminal.
  start_show --scale 1
  wait_for 5 caption_dimmed || fail "the caption did not fade"
  wait_for_window
  wait_for 300 show_ended || fail "the show did not end"
  expect_end 0
  window_open && fail "the window stayed open after the show"
  pane | head -n1 | grep -qF -- "----------u:nordax-/-" || fail "the closing text is not at the top"
  pane | grep -qF "No, wait! The code is 99% tovask... ok... c ya." || fail "the closing text is cut"
}

case_last_act() {
  # --acts 22: the show runs ahead unseen to the last act, plays it in the
  # window, and ends by itself with the closing text, in a few seconds.
  start_show --scale 1 --acts 22
  wait_for_window
  wait_for 30 show_ended || fail "the show did not end"
  expect_end 0
  window_open && fail "the window stayed open after the show"
  pane | head -n1 | grep -qF -- "----------u:nordax-/-" || fail "the closing text is not at the top"
  pane_has "No, wait! The code is 99% tovask... ok... c ya." || fail "the closing text is cut"
}

case_enter_aborts() {
  # Enter both aborts and ends the line: no further key is waited for.
  start_show --scale 1
  wait_for_window
  xdotool key Return
  expect_abort_message
  expect_end 0
}

case_terminal_key() {
  start_show --scale 1
  wait_for_window
  tmux -L "$sock" send-keys -t show k
  expect_abort_message
  tmux -L "$sock" send-keys -t show Enter
  expect_end 0
  pane_has "k" || fail "the aborting key is not echoed"
}

case_hold() {
  # --hold: the window keeps the closing text after the show's end, until a
  # key; Ctrl+F5 saves it (text mode, each pixel 5 x 6) where the program
  # was started. Closing the window ends a second run's hold.
  start_show --scale 2 --acts 22 --hold
  wait_for_window
  wait_for 30 pane_has "No, wait! The code is 99% tovask" || fail "no closing text"
  wait_for 10 window_shows_text || fail "the window does not show the closing text"
  sleep 1
  show_ended && fail "the program ended without waiting for a key"
  xdotool key ctrl+F5
  wait_for 5 test -f "$work/nordax-0001.png" || fail "Ctrl+F5 saved no picture"
  [ "$(identify -format '%w %h' "$work/nordax-0001.png")" = "3200 2400" ] ||
    fail "the text screen's picture is not 3200 x 2400"
  show_ended && fail "Ctrl+F5 ended the hold"
  xdotool key space
  expect_end 0

  start_show --scale 1 --acts 22 --hold
  wait_for_window
  wait_for 30 pane_has "No, wait! The code is 99% tovask" || fail "no closing text"
  "$probe" close "$wid" || fail "could not ask the window to close"
  expect_end 0
}

case_menu_entry() {
  # The desktop menu's entry as a desktop starts it: its Exec line, no
  # terminal (standard input the null device). The window shows the closing
  # text and keeps it until a key.
  local entry exec_line
  entry="$(dirname "$0")/../../../doc/nordax.desktop"
  grep -qx "Terminal=false" "$entry" || fail "the entry asks for a terminal"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ "${exec_line%% *}" = nordax ] || fail "the entry runs $exec_line"
  read -r -a words <<<"${exec_line#nordax}"
  (cd "$work" && "$nordax" "${words[@]}" --scale 1 --acts 22 </dev/null >/dev/null \
    2>"$work/stderr"; echo $? >"$work/code") &
  wait_for_window
  wait_for 30 window_shows_text || fail "the window does not show the closing text"
  sleep 1
  show_ended && fail "the closing text was not held"
  xdotool key Return
  wait_for 10 show_ended || fail "a key did not end the hold"
  [ "$(cat "$work/code")" = 0 ] || fail "exit code $(cat "$work/code")"
}

title() { xdotool getwindowname "$wid" 2>/dev/null; }
title_has() { title | grep -qF -- "$1"; }

case_menu_window() {
  # Started as the desktop's menu starts it (no terminal, standard input
  # the null device): the window opens at once with the caption on it; a
  # picture goes into the Pictures folder's own folder and the title says
  # so; the title says when the show is paused, and after an abort that
  # Enter ends it; the line is the window's to type, and --hold then keeps
  # the screen until another key.
  mkdir -p "$work/home"
  (cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    "$nordax" --hold --scale 1 </dev/null >"$work/out" 2>"$work/stderr"; echo $? >"$work/code") &
  wait_for_window
  xdotool key ctrl+F5
  local picture="$work/home/Pictures/nordax/nordax-0001.png"
  wait_for 5 test -f "$picture" || fail "Ctrl+F5 saved no picture in ~/Pictures/nordax"
  [ "$(identify -format '%w %h' "$picture")" = "3200 2400" ] ||
    fail "the first picture is not of the text mode: the caption was not on show"
  [ "$(convert "$picture" -crop 100%x8%+0+0 +repage -format '%[fx:maxima.r>0]' info:)" = 1 ] ||
    fail "the first picture does not show the caption"
  wait_for 5 title_has "picture saved as $picture" || fail "the title says $(title)"
  xdotool key Pause
  wait_for 5 title_has "paused" || fail "paused, the title says $(title)"
  xdotool key x
  wait_for 5 eval '! title_has paused' || fail "going on, the title says $(title)"
  xdotool key q
  wait_for 5 title_has "Enter ends it" || fail "after the abort the title says $(title)"
  # Keys are taken in order, and a picture is saved in a later turn of the
  # window's loop than the step that follows a key: each picture saved
  # below shows that the show was still there after what came before it.
  local pictures="$work/home/Pictures/nordax"
  xdotool key ctrl+F5
  wait_for 5 test -f "$pictures/nordax-0002.png" || fail "the line was not read from the window"
  show_ended && fail "the line was not read from the window"
  xdotool key Return
  wait_for 5 title_has "any key closes the window" || fail "held, the title says $(title)"
  xdotool key ctrl+F5
  wait_for 5 test -f "$pictures/nordax-0003.png" ||
    fail "the Return that ended the line closed the window"
  show_ended && fail "the Return that ended the line closed the window"
  xdotool key space
  wait_for 10 show_ended || fail "a key did not end the hold"
  [ "$(cat "$work/code")" = 0 ] || fail "exit code $(cat "$work/code")"
  grep -qF "Inge minne/programmet avbr" "$work/out" || fail "no abort message"
}

case_close_window() {
  # Closing the window ends the show at once: no line is read.
  start_show --scale 1
  wait_for_window
  "$probe" close "$wid" || fail "could not ask the window to close"
  expect_end 0
  pane_has "Inge minne/programmet avbr" || fail "no abort message"
}

case_display_lost() {
  # The X server goes away mid-show: one line, exit 1, the terminal as found.
  start_show --scale 1
  wait_for_window
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  expect_end 1
  [ "$(wc -l <"$work/stderr")" = 1 ] || fail "expected one line on stderr: $(cat "$work/stderr")"
  grep -qF "the connection to the display was lost" "$work/stderr" ||
    fail "the message: $(cat "$work/stderr")"
}

case_interrupt() {
  start_show --scale 1
  wait_for_window
  tmux -L "$sock" send-keys -t show C-c
  expect_end 130
}

case_no_display() {
  # No display named at all, and one named where no X server runs, on a
  # terminal that draws no colours (one that does is the monitor then).
  local free=1000
  while [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
  local display
  for display in none ":$free"; do
    if [ "$display" = none ]; then
      run_env=(-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TERM=dumb)
    else
      run_env=(-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" TERM=dumb)
    fi
    start_show --scale 1
    expect_end 1
    [ "$(wc -l <"$work/stderr")" = 1 ] ||
      fail "display $display: expected one line on stderr: $(cat "$work/stderr")"
    grep -q -- "--headless" "$work/stderr" && grep -q -- "--record" "$work/stderr" ||
      fail "display $display: the message names neither --headless nor --record: $(cat "$work/stderr")"
  done
}

[ "$case_name" = no_display ] || start_x
"case_$case_name"
echo "PASS ($case_name)"
