#!/usr/bin/env bash
# What the program leaves behind when things go wrong: one case per row,
# each in a fresh directory. Every case checks the exit code and the message,
# and afterwards that no temporary file and no process of the run is left.
#
#   fault_test.sh NORDAX GOLDEN_CHECKSUMS SANITIZED(0|1) PRELOAD_LIBRARY [CASE...]
set -uo pipefail
nordax=$(realpath "$1")
golden=$(realpath "$2")
sanitized=${3:-0}
preload=$(realpath "$4")
shift 4
only=("$@")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# Each case sets these by running the program with `run`.
status=0
err=""

run() {  # run ARGS... (in the case's directory, no input, console to "out")
  "$nordax" "$@" </dev/null >out 2>err
  status=$?
  err=$(cat err)
}
fail() { echo "FAIL ($case_name): $*"; failures=$((failures + 1)); }
skip() { echo "SKIP ($case_name): $*"; }
expect() {  # expect STATUS TEXT: the exit status, and TEXT in a one-line message
  [ "$status" = "$1" ] || fail "exit status $status, expected $1 (stderr: $err)"
  [ -z "$2" ] && return
  [ "$(wc -l <err)" = 1 ] || fail "expected one line on stderr: $err"
  grep -qF -- "$2" err || fail "expected '$2' on stderr: $err"
}
wait_until() {  # wait_until SECONDS WHAT COMMAND...: polls COMMAND; fails with WHAT at the deadline
  local seconds=$1 what=$2 tries
  shift 2
  for ((tries = 0; tries < seconds * 100; tries++)); do
    "$@" && return 0
    sleep 0.01
  done
  fail "$what after $seconds s"
  return 1
}
ended() { ! kill -0 "$1" 2>/dev/null; }
same_as() { cmp -s "$1" "$2" || fail "$1 changed"; }
real_ffmpeg=$(command -v ffmpeg || true)
wait_for_file() { wait_until 60 "no $1" test -e "$1"; }
lines_of_act() { awk -v a="$1" '$2 == a' "$golden"; }
fake_ffmpeg() {  # fake_ffmpeg SCRIPT: a stand-in ffmpeg first on PATH
  mkdir -p bin
  printf '#!/bin/sh\n%s\n' "$1" >bin/ffmpeg
  chmod +x bin/ffmpeg
  PATH="$PWD/bin:$PATH"
}

# --- Outputs that fail: nothing that was there before is taken away.

case_device_kept() {
  if ! mknod null c 1 3 2>/dev/null || ! mknod null.mkv c 1 3; then
    skip "mknod is not permitted here"
    return
  fi
  run --checksums null --record /nonexistent/x.mp4
  expect 1 "/nonexistent/x.mp4"
  fake_ffmpeg 'cat >/dev/null; echo broken >&2; exit 1'
  run --record null.mkv --acts 22
  expect 1 "broken"
  for node in null null.mkv; do
    [ -c "$node" ] && [ "$(stat -c %t,%T "$node")" = "1,3" ] || fail "the device node $node is gone"
  done
}

case_link_to_standard_output_kept() {
  ln -s /proc/self/fd/1 so
  run --checksums so --record /nonexistent/x.mp4
  expect 1 "/nonexistent/x.mp4"
  [ "$(readlink so)" = /proc/self/fd/1 ] || fail "the link is gone"
}

case_existing_file_kept_on_failure() {
  cp "$golden" keep.txt
  cp "$golden" target.txt
  ln -s target.txt link.txt
  for name in keep.txt link.txt; do
    run --checksums "$name" --record nodir/v.mp4 --acts 22
    expect 1 "nodir/v.mp4"
  done
  same_as keep.txt "$golden"
  same_as target.txt "$golden"
  [ "$(readlink link.txt)" = target.txt ] || fail "the link is gone"
}

case_existing_file_replaced_on_success() {
  echo old >plain.txt
  chmod 640 plain.txt
  echo old >target.txt
  ln -s target.txt link.txt
  lines_of_act 22 >want.txt
  for name in plain.txt link.txt; do
    run --checksums "$name" --acts 22
    expect 0 ""
  done
  same_as plain.txt want.txt
  same_as target.txt want.txt
  [ "$(stat -c %a plain.txt)" = 640 ] || fail "the file's permissions changed"
  [ "$(readlink link.txt)" = target.txt ] || fail "the link was replaced"
}

case_png_directory_with_frames_refused() {
  mkdir frames
  echo old >frames/000005.png
  run --record frames/ --acts 22
  expect 1 "already holds frames"
  [ "$(cat frames/000005.png)" = old ] && [ "$(ls frames)" = 000005.png ] ||
    fail "the directory changed: $(ls frames)"
}

case_png_write_failure_is_one_line() {
  mkdir frames
  # No file may grow past 2 KiB: the first picture cannot be written.
  (ulimit -f 4; "$nordax" --record frames/ --acts 9 </dev/null >out 2>err)
  status=$?
  err=$(cat err)
  expect 1 "File too large"
  for png in frames/*.png; do
    [ -e "$png" ] || continue
    tail -c 8 "$png" | grep -q IEND || fail "$png is not whole"
  done
}

# --- FIFOs, pipes and full disks.

case_fifo_without_reader() {
  mkfifo f
  run --checksums f
  expect 1 "no process reads from this FIFO"
  [ -p f ] || fail "the FIFO is gone"
  [ ! -s out ] || fail "the show started"
}

case_fifo_reader_goes_away() {
  mkfifo f
  head -c 100 f >/dev/null &
  run --checksums f
  wait
  expect 1 "Broken pipe"
  [ -p f ] || fail "the FIFO is gone"
}

case_standard_output_full() {
  "$nordax" --headless </dev/null >/dev/full 2>err
  status=$?
  err=$(cat err)
  expect 1 "No space left on device"
  "$nordax" --help >/dev/full 2>err
  status=$?
  err=$(cat err)
  expect 1 "No space left on device"
}

case_standard_output_closed() {
  mkfifo pipe
  for option in --headless --help; do
    # A pipe whose reader is gone before the program starts: opened for
    # reading and writing, then closed for reading.
    exec 5<>pipe 6>pipe 5<&-
    "$nordax" "$option" </dev/null >&6 2>err
    status=$?
    exec 6>&-
    err=$(cat err)
    expect 1 "Broken pipe"
  done
}

# --- Videos.

case_ffmpeg_that_writes_nothing() {
  fake_ffmpeg 'cat >/dev/null; exit 0'
  run --record v.mp4 --acts 22
  expect 1 "ffmpeg wrote nothing"
  [ ! -e v.mp4 ] || fail "an empty video was left"
}

case_out_of_memory() {
  if [ "$sanitized" = 1 ]; then skip "the sanitizers need more address space"; return; fi
  fake_ffmpeg 'cat >/dev/null'
  # A frame of 5120 x 3840 (29 MB of YUV) does not fit beside the program
  # into 40 MB; one of 320 x 240 does.
  (ulimit -v 40000; "$nordax" --record v.mp4 --scale 16 --acts 22 </dev/null >out 2>err)
  status=$?
  err=$(cat err)
  expect 1 "out of memory while"
  [ ! -e v.mp4 ] || fail "a video was left"
}

# --- Videos in parts (mp4).

case_parts_ffmpeg_that_stops_reading_and_stays() {
  # Each part's ffmpeg closes its input and goes on; the join never comes.
  # A stop signal ends the run all the same, and the ffmpegs with it. The
  # signal comes once a thread of the program waits for a part's ffmpeg
  # (where the kernel says it waits).
  fake_ffmpeg 'case "$*" in *part-*)
  exec 0<&-
  for i in $(seq 1000); do
    grep -qsE "do_wait|poll" /proc/$PPID/task/*/wchan && break
    sleep 0.01
  done
  echo $$ >>pids
  exec sleep 1000 ;;
esac
cat >/dev/null'
  NORDAX_VIDEO_PARTS=2 "$nordax" --record v.mp4 --acts 21-22 </dev/null >out 2>err &
  local pid=$!
  wait_for_file pids
  kill -TERM "$pid"
  wait_until 30 "SIGTERM did not end it" ended "$pid" || kill -KILL "$pid"
  wait "$pid"
  status=$?
  err=$(cat err)
  expect 143 ""
  local part
  for part in $(cat pids); do
    kill -0 "$part" 2>/dev/null && { fail "a part's ffmpeg is still running"; kill -KILL "$part"; }
  done
  [ ! -e v.mp4 ] || fail "a video was left"
}

case_ffmpeg_that_stops_reading_and_stays_without_a_signal() {
  # ffmpeg closes its input and goes on, and no signal comes: the write that
  # fails ends that ffmpeg and the run, with 1 and why, for one video, a
  # video in one part and in several.
  fake_ffmpeg 'echo $$ >>pids; exec 0<&-; exec sleep 1000'
  local how
  for how in "v.mkv" "v.mp4 1" "v.mp4 2"; do
    read -r video parts <<<"$how"
    echo old >"$video"
    NORDAX_VIDEO_PARTS=${parts:-2} run --record "$video" --acts 21-22
    expect 1 "stopped reading its input"
    [ "$(cat "$video")" = old ] || fail "$how: the old video was replaced"
  done
  local child
  for child in $(cat pids); do
    kill -0 "$child" 2>/dev/null && { fail "an ffmpeg is still running"; kill -KILL "$child"; }
  done
}

case_parts_that_lose_frames() {
  [ -n "$real_ffmpeg" ] || { skip "no ffmpeg"; return; }
  # A part that holds fewer frames than it was sent; a join whose video is
  # cut short, or is no video at all. Each ends with 1, the old file kept.
  local how
  for how in 'part) exec "$real" "${@:1:$#-1}" -vf "select=lt(n\\,20)" "$last"' \
             'part) exec "$real" "${@:1:$#-1}" -vf "select=gt(n\\,0)" "$last"' \
             'join) "$real" "$@" || exit; truncate -s -1 "${last#file:}"; exit' \
             'join) "$real" "$@" || exit; truncate -s -8 "${last#file:}"; exit' \
             'join) "$real" "$@" || exit; truncate -s 2000 "${last#file:}"; exit' \
             'join) "$real" "$@" || exit; echo garbage >"${last#file:}"; exit'; do
    echo old >v.mp4
    mkdir -p bin
    cat >bin/ffmpeg <<SCRIPT
#!/bin/bash
real=$real_ffmpeg
last=\${*: -1}
what=other
case "\$*" in *part-*) what=part ;; *concat*) what=join ;; esac
case \$what in $how ;; esac
exec "\$real" "\$@"
SCRIPT
    chmod +x bin/ffmpeg
    PATH="$PWD/bin:$PATH" NORDAX_VIDEO_PARTS=2 run --record v.mp4 --acts 21-22 --scale 1
    [ "$status" = 1 ] || fail "$how: exit status $status, expected 1 ($err)"
    grep -qE "holds [0-9]+ frames|part of [0-9]+ frames|cannot read the video" err ||
      fail "$how: the message: $err"
    [ "$(cat v.mp4)" = old ] || fail "$how: the old video was replaced"
  done
}

case_leftovers_of_a_killed_run_go_with_the_next() {
  # A run killed outright leaves its temporary files; the next run into the
  # same folder removes them, and never what a live run is using.
  fake_ffmpeg 'case "$*" in *part-*) echo $$ >>pids; exec sleep 1000 ;; esac
cat >/dev/null'
  NORDAX_VIDEO_PARTS=2 "$nordax" --record v.mp4 --checksums gone.txt --acts 21-22 \
    </dev/null >out 2>err &
  local pid=$!
  wait_for_file pids
  kill -KILL "$pid"
  wait "$pid"
  kill -KILL $(cat pids) 2>/dev/null
  [ -n "$(find . -name '.v.mp4.nordax-parts-*')" ] && [ -n "$(find . -name '.gone.txt.nordax-*')" ] ||
    fail "the killed run left nothing to remove: $(ls -A)"
  start_waiting_run --checksums live.txt
  local live
  live=$(find . -name '.live.txt.nordax-*')
  [ -n "$live" ] || fail "the live run has no temporary file"
  run --checksums c.txt --acts 22
  expect 0 ""
  [ -z "$(find . -name '.v.mp4.nordax-*' -o -name '.gone.txt.nordax-*')" ] ||
    fail "what the killed run left is still there: $(ls -A)"
  [ -e "$live" ] || fail "the live run's temporary file was removed"
  end_waiting_run TERM
  expect 143 ""
}

case_video_to_a_descriptor() {
  [ -n "$real_ffmpeg" ] || { skip "no ffmpeg"; return; }
  # The advice the program gives for a video beside the show's text.
  "$nordax" --record /dev/fd/3 --acts 22 --scale 1 3>v.mp4 </dev/null >out 2>err
  status=$?
  err=$(cat err)
  expect 0 ""
  [ -s v.mp4 ] || fail "no video through the descriptor"
}

# A descriptor the caller did not hand over is said to be not open, for a
# video or a checksums file: never one the program opened for itself.
case_descriptor_not_open_is_named() {
  for args in "--record /dev/fd/3" "--record /dev/fd/3/" "--checksums /dev/fd/3" \
    "--checksums /proc/self/fd/4"; do
    # shellcheck disable=SC2086
    "$nordax" $args --acts 22 </dev/null >out 2>err 3>&- 4>&-
    status=$?
    err=$(cat err)
    [ "$status" = 1 ] || [ "$status" = 2 ] || fail "$args: exit status $status"
    grep -qE "descriptor [34] is not open" err || fail "$args: $err"
    [ ! -s out ] || fail "$args: the show started"
  done
}

case_target_that_takes_no_byte_fails_before_the_show() {
  fake_ffmpeg 'cat >/dev/null'
  ln -s /dev/full v.mp4
  run --record v.mp4 --acts 22
  expect 1 "No space left on device"
  [ ! -s out ] || fail "the show started"
  run --checksums /dev/full
  expect 1 "No space left on device"
  [ ! -s out ] || fail "the show started"
}

case_no_folder_for_the_parts() {
  fake_ffmpeg 'cat >/dev/null'
  mkfifo v.mp4
  exec 5<>v.mp4
  NORDAX_VIDEO_PARTS=2 TMPDIR=/nonexistent run --record v.mp4 --acts 22
  exec 5<&-
  expect 1 "/nonexistent (the folder for temporary files, TMPDIR)"
  [ ! -s out ] || fail "the show started"
}

case_few_descriptors() {
  # The sanitizers' runtime needs descriptors of its own to report anything.
  if [ "$sanitized" = 1 ]; then skip "the sanitizers need more descriptors"; return; fi
  fake_ffmpeg 'cat >/dev/null'
  local n
  for n in 6 8; do
    # The limit for the program alone, with only its standard streams open.
    (
      for fd in /proc/$BASHPID/fd/*; do
        fd=${fd##*/}
        [ "$fd" -gt 2 ] && eval "exec $fd>&-"
      done
      ulimit -n "$n" && NORDAX_VIDEO_PARTS=2 exec "$nordax" --record v.mp4 --acts 22
    ) </dev/null >out 2>err
    status=$?
    err=$(cat err)
    expect 1 "Too many open files"
  done
}

# --- Durable outputs.

case_files_reach_the_disk_before_their_names() {
  if [ "$sanitized" = 1 ]; then skip "the sanitizers' runtime must be loaded first"; return; fi
  LD_PRELOAD="$preload" NORDAX_TEST_SYNC_LOG="$PWD/sync.log" run --checksums c.txt --acts 22
  expect 0 ""
  # The file flushed, then renamed into place, then its folder flushed.
  local order
  order=$(awk -v here="$PWD" '
    $1 == "fsync" && $2 ~ /\/\.c\.txt\.nordax-/ { if (!f) f = NR }
    $1 == "rename" && $3 == here "/c.txt" { if (!r) r = NR }
    $1 == "fsync" && $2 == here { if (r && !d) d = NR }
    END { print (f && r && d && f < r && r < d) ? "ok" : "wrong" }' sync.log)
  [ "$order" = ok ] || fail "not flushed before the rename and the folder after: $(cat sync.log)"
}

# --- Messages.

case_messages_are_one_line() {
  run --fps $'1\e[31m\n'
  expect 2 '\x1b[31m\n'
  run --checksums $'no\ndir/\e]0;x\a.txt'
  expect 1 'no\ndir/\x1b]0;x\x07.txt'
  grep -q $'\e' err && fail "a control character reached the terminal"
}

# --- Ends that are not failures.

# Starts the program with ARGS in the background (pid: its process) and
# returns once it cannot end by itself: a key given at its start aborts the
# show, and it then waits for the rest of a line that never comes (its input
# stays open, on descriptor 7, until end_waiting_run). Started as from a
# terminal: a shell script's background job would ignore INT and QUIT.
start_waiting_run() { start_waiting_run_under --default-signal -- "$@"; }
start_waiting_run_under() {  # start_waiting_run_under ENV_OPTION... -- ARGS
  local env_options=()
  while [ "$1" != -- ]; do
    env_options+=("$1")
    shift
  done
  shift
  rm -f keys out
  mkfifo keys
  env "${env_options[@]}" "$nordax" "$@" <keys >out 2>err &
  pid=$!
  exec 7>keys
  printf x >&7
  wait_until 60 "no abort message" grep -qs avbr out
}
end_waiting_run() {  # end_waiting_run SIGNAL: sends it, waits; sets status and err
  kill -"$1" "$pid"
  wait "$pid"
  status=$?
  exec 7>&-
  err=$(cat err)
}

case_stop_signals() {
  cp "$golden" keep.txt
  for sig in HUP QUIT INT TERM; do
    for name in new.txt keep.txt; do
      start_waiting_run --checksums "$name"
      end_waiting_run "$sig"
      expect $((128 + $(kill -l "$sig"))) ""
      [ -s err ] && fail "$sig: a message: $err"
    done
    [ ! -e new.txt ] || fail "$sig: the checksums of a stopped run were left"
    same_as keep.txt "$golden"
  done
}

case_key_abort_keeps_whole_outputs() {
  local formats=(frames/)
  command -v ffprobe >/dev/null && formats+=(v.mkv)
  for record in "${formats[@]}"; do
    # The key comes once the first checksum line has been read from a FIFO:
    # the show has begun, and cannot have ended, since its lines (more than
    # a pipe holds) wait to be read. No Enter follows: the end of the input
    # ends the line read after the abort. Both FIFOs are open here for
    # reading and writing first, so that no open waits for the other side.
    rm -f keys c.fifo
    mkfifo keys c.fifo
    exec 7<>keys 9<>c.fifo
    "$nordax" --checksums c.fifo --record "$record" <keys >out 2>err 7<&- 9<&- &
    local pid=$! first
    IFS= read -r first <&9
    # A reader alone, so that the program's end is the FIFO's end.
    exec 10<c.fifo 9<&-
    printf x >&7
    exec 7>&-
    { printf '%s\n' "$first"; cat <&10; } >c.txt
    exec 10<&-
    wait "$pid"
    status=$?
    err=$(cat err)
    expect 0 ""
    grep -q avbr out || fail "$record: the run was not aborted"
    local lines
    lines=$(wc -l <c.txt)
    [ "$lines" -gt 0 ] || fail "$record: no frame before the abort"
    head -n "$lines" "$golden" | cmp -s - c.txt || fail "$record: the checksums are not whole"
    if [ "$record" = frames/ ]; then
      [ "$(ls frames | wc -l)" = "$lines" ] || fail "not one picture per line"
      for png in frames/*.png; do
        tail -c 8 "$png" | grep -q IEND || fail "$png is not whole"
      done
    else
      local frames
      frames=$(ffprobe -v error -count_frames -select_streams v:0 \
        -show_entries stream=nb_read_frames -of csv=p=0 file:v.mkv)
      # Every frame, after the caption's 125 (and perhaps a tick of the
      # abort's message).
      [ "$frames" -ge $((lines + 125)) ] && [ "$frames" -le $((lines + 126)) ] ||
        fail "the video holds $frames frames, not the caption's 125 and $lines"
    fi
    rm -f c.txt
  done
}

# --- Limits, and ends before the show's.

case_file_size_limit_is_a_failure() {
  cp "$golden" c.txt
  (ulimit -f 100; "$nordax" --checksums c.txt </dev/null >out 2>err)
  status=$?
  err=$(cat err)
  expect 1 "File too large"
  same_as c.txt "$golden"
}

case_small_stack() {
  if [ "$sanitized" = 1 ]; then skip "the sanitizers need a larger stack"; return; fi
  lines_of_act 22 >want.txt
  (ulimit -s 128; "$nordax" --checksums c.txt --acts 22 </dev/null >out 2>err)
  status=$?
  err=$(cat err)
  expect 0 ""
  same_as c.txt want.txt
}

case_work_buffer_lacking_keeps_the_old_outputs() {
  if [ "$sanitized" = 1 ]; then skip "the sanitizers' runtime must be loaded first"; return; fi
  # The spark table (37000 bytes, 37056 on cache lines) cannot be had: the
  # show ends with 203 in act 9, before its end.
  fake_ffmpeg 'cat >/dev/null; for a; do last=$a; done; echo new >"${last#file:}"'
  cp "$golden" c.txt
  echo old >v.mkv
  LD_PRELOAD="$preload" NORDAX_TEST_FAIL_ALIGNED_SIZE=37056 run --checksums c.txt --record v.mkv
  expect 203 "not enough memory for a work buffer; the outputs were not kept"
  same_as c.txt "$golden"
  [ "$(cat v.mkv)" = old ] || fail "the video was replaced"
}

case_closed_standard_output() {
  "$nordax" --headless </dev/null >&- 2>err
  status=$?
  err=$(cat err)
  expect 1 "standard output: it is closed"
}

case_ignored_signals_stay_ignored() {
  # As under nohup: signals ignored when the program started stay ignored.
  # They come while it waits for the line after an abort; Enter then ends it.
  start_waiting_run_under --ignore-signal=HUP --ignore-signal=INT -- --checksums c.txt
  kill -HUP "$pid"
  kill -INT "$pid"
  printf '\r' >&7
  exec 7>&-
  wait "$pid"
  status=$?
  err=$(cat err)
  expect 0 ""
  [ -e c.txt ] || fail "the aborted run kept no checksums file"
}

case_other_signals_end_it_cleanly() {
  for sig in USR1 USR2 ALRM; do
    start_waiting_run --checksums c.txt
    end_waiting_run "$sig"
    expect $((128 + $(kill -l "$sig"))) ""
    [ ! -e c.txt ] || fail "$sig: the checksums of a stopped run were left"
  done
}

case_signal_while_the_pipe_is_full() {
  # The reader of the video never reads: ffmpeg blocks, then our pipe to it.
  mkfifo v.mkv
  sleep 60 <v.mkv &
  local reader=$!
  "$nordax" --record v.mkv </dev/null >out 2>err &
  local pid=$!
  sleep 2
  kill -TERM "$pid"
  wait_until 30 "one SIGTERM did not end it" ended "$pid" || kill -KILL "$pid"
  wait "$pid"
  status=$?
  err=$(cat err)
  expect 143 ""
  kill "$reader" 2>/dev/null
  wait "$reader" 2>/dev/null
  [ -p v.mkv ] || fail "the FIFO is gone"
}

# --- Where outputs go.

# One encoder (mkv) or an mp4 in parts, alike.
case_video_through_a_link_to_standard_output_refused() {
  local video
  for video in v.mkv v.mp4; do
    ln -s /dev/stdout "$video"
    run --record "$video" --acts 22
    expect 1 "leads to standard output"
    [ ! -s out ] || fail "the show started ($video)"
    [ "$(readlink "$video")" = /dev/stdout ] || fail "the link is gone ($video)"
  done
}

case_one_path_for_two_outputs_refused() {
  local pair
  for pair in "v.mkv v.mkv" "f/ f/000000.png" "f/ f" "./f/ f/"; do
    read -r record checksums <<<"$pair"
    run --record "$record" --checksums "$checksums"
    expect 2 "would write into each other"
    [ ! -e f ] && [ ! -e v.mkv ] || fail "$pair: something was made"
  done
}

case_frames_folder_that_cannot_be_listed_refused() {
  mkdir f
  echo old >f/000005.png
  local as=()
  if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { skip "no setpriv to run as another user"; return; }
    chown -R 65534:65534 . && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  chmod 0300 f
  "${as[@]}" "$nordax" --record f/ --acts 1 </dev/null >out 2>err
  status=$?
  err=$(cat err)
  chmod 0700 f
  expect 1 "cannot look for frames of an earlier recording"
  [ "$(cat f/000005.png)" = old ] || fail "the old frame was overwritten"
}

case_parts_folder_of_a_live_run_kept() {
  [ -n "$real_ffmpeg" ] || { skip "no ffmpeg"; return; }
  # A second run into the folder while the first one's parts are encoded
  # (each part's ffmpeg waits for "go"): the parts' folder is the live run's,
  # and stays; the first run then makes its whole video.
  fake_ffmpeg "case \"\$*\" in *part-*) echo \$\$ >>started
  while [ ! -e go ]; do sleep 0.01; done ;; esac
exec $real_ffmpeg \"\$@\""
  NORDAX_VIDEO_PARTS=2 "$nordax" --record v.mp4 --acts 21-22 --scale 1 </dev/null >out.first 2>err.first &
  local first=$!
  wait_for_file started
  local parts
  parts=$(find . -maxdepth 1 -name '.v.mp4.nordax-parts-*')
  [ -n "$parts" ] || fail "no parts folder while the parts are encoded"
  run --checksums c.txt --acts 22
  expect 0 ""
  [ -d "$parts" ] || fail "the second run removed the live run's parts"
  touch go
  wait "$first"
  status=$?
  err=$(cat err.first)
  expect 0 ""
  [ -s v.mp4 ] || fail "the first run made no video"
}

case_two_runs_into_one_folder_refused() {
  # Two runs into one new folder at once: one records, the other is refused
  # (the folder is taken, or already holds the first one's frames).
  lines_of_act 22 >want.txt
  "$nordax" --record f/ --checksums a.txt --acts 22 </dev/null >out.a 2>err.a &
  local a=$!
  "$nordax" --record f/ --checksums b.txt --acts 22 </dev/null >out.b 2>err.b &
  local b=$!
  wait "$a"
  local status_a=$?
  wait "$b"
  local status_b=$?
  case "$status_a $status_b" in
    "0 1") grep -qE "another run is recording into f/|already holds frames" err.b || fail "b: $(cat err.b)" ;;
    "1 0") grep -qE "another run is recording into f/|already holds frames" err.a || fail "a: $(cat err.a)" ;;
    *) fail "exit statuses $status_a and $status_b: one run must record, the other be refused" ;;
  esac
  [ "$(ls f | wc -l)" = "$(wc -l <want.txt)" ] || fail "$(ls f | wc -l) frames in f"
}

case_outputs_take_their_places_together() {
  # ffmpeg finishes the video (and counts act 22's 32 frames and the closing
  # text's 34 in it), then
  # the checksums' folder goes: the checksums cannot take their place, and
  # the video takes its own back.
  fake_ffmpeg 'case " $* " in *" -progress "*) printf "frame=66\nprogress=end\n"; exit 0 ;; esac
cat >/dev/null; for a; do last=$a; done; echo new >"${last#file:}"; rm -rf sub'
  mkdir sub
  echo old >v.mkv
  run --record v.mkv --checksums sub/c.txt --acts 22
  expect 1 "sub/c.txt"
  [ "$(cat v.mkv)" = old ] || fail "the video was replaced alone"
}

# The cases run side by side, each in its own directory.
pids=()
for case_fn in $(declare -F | awk '{print $3}' | grep '^case_'); do
  case_name=${case_fn#case_}
  [ ${#only[@]} -gt 0 ] && [[ " ${only[*]} " != *" $case_name "* ]] && continue
  dir="$root/$case_name"
  mkdir "$dir"
  (
    cd "$dir" || exit 1
    "$case_fn"
    # Nothing of the run may be left: no temporary file, no process.
    leftovers=$(find . -name '.*.nordax-*')
    [ -z "$leftovers" ] || fail "temporary files left: $leftovers"
    pgrep -f -- "$dir" >/dev/null && fail "a process of the run is still running: $(pgrep -af -- "$dir")"
    exit "$failures"
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || failures=$((failures + 1))
done
[ "$failures" = 0 ] && echo "ok"
exit $((failures > 0))
