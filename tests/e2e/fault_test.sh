#!/usr/bin/env bash
# What the program leaves behind when things go wrong: one case per row,
# each in a fresh directory. Every case checks the exit code and the message,
# and afterwards that no temporary file and no process of the run is left.
#
#   fault_test.sh NORDAX GOLDEN_CHECKSUMS SANITIZED(0|1) FAIL_ALLOC_LIBRARY [CASE...]
set -uo pipefail
nordax=$(realpath "$1")
golden=$(realpath "$2")
sanitized=${3:-0}
fail_alloc=$(realpath "$4")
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
wait_for_output() {  # wait_for_output GLOB: until a file matching GLOB holds bytes
  local tries
  for ((tries = 0; tries < 500; tries++)); do
    for file in $1; do [ -s "$file" ] && return; done
    sleep 0.01
  done
  fail "no output $1 after 5 s"
}
same_as() { cmp -s "$1" "$2" || fail "$1 changed"; }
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
  for option in --headless --help; do
    # The reader is gone by the time the program writes.
    { sleep 0.3; "$nordax" "$option" </dev/null 2>err; echo $? >status; } | true
    status=$(cat status)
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

# --- Messages.

case_messages_are_one_line() {
  run --fps $'1\e[31m\n'
  expect 2 '\x1b[31m\n'
  run --checksums $'no\ndir/\e]0;x\a.txt'
  expect 1 'no\ndir/\x1b]0;x\x07.txt'
  grep -q $'\e' err && fail "a control character reached the terminal"
}

# --- Ends that are not failures.

case_stop_signals() {
  cp "$golden" keep.txt
  for sig in HUP QUIT INT TERM; do
    for name in new.txt keep.txt; do
      # As from a terminal: a shell script's background job ignores INT and QUIT.
      # At 1000 ticks a second the run lasts long enough to be caught in the
      # middle: the signal comes once the first checksums reach the disk.
      env --default-signal "$nordax" --checksums "$name" --fps 1000 </dev/null >out 2>err &
      local pid=$!
      wait_for_output ".$name.nordax-*"
      kill -"$sig" "$pid"
      wait "$pid"
      status=$?
      err=$(cat err)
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
    # The key comes once the recording has begun; no Enter follows, and the
    # end of the input ends the line read after the abort.
    local started=".$record.nordax-*"
    [ "$record" = frames/ ] && started="frames/*"
    { wait_for_output "$started"; printf x; } | "$nordax" --checksums c.txt --record "$record" >out 2>err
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
      [ "$frames" = "$lines" ] || fail "the video holds $frames frames, not $lines"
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
  LD_PRELOAD="$fail_alloc" NORDAX_TEST_FAIL_ALIGNED_SIZE=37056 run --checksums c.txt --record v.mkv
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

case_other_signals_end_it_cleanly() {
  for sig in USR1 USR2 ALRM; do
    env --default-signal "$nordax" --checksums c.txt --fps 1000 </dev/null >out 2>err &
    local pid=$!
    wait_for_output ".c.txt.nordax-*"
    kill -"$sig" "$pid"
    wait "$pid"
    status=$?
    err=$(cat err)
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
  local waited
  for ((waited = 0; waited < 30; waited++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && { fail "one SIGTERM did not end it within 3 s"; kill -KILL "$pid"; }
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
  # ffmpeg finishes the video, then the checksums' folder goes: the
  # checksums cannot take their place, and the video takes its own back.
  fake_ffmpeg 'cat >/dev/null; for a; do last=$a; done; echo new >"${last#file:}"; rm -rf sub'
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
