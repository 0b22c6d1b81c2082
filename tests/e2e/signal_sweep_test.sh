#!/usr/bin/env bash
# SIGINT and SIGTERM at 20 moments spread over a checksums run, a recording
# of PNG frames and an mp4 recording: each run ends with 128 + the signal (or,
# past its end, 0 with its output whole), leaves no partial or temporary file,
# keeps a file that was there before as it was, and leaves no ffmpeg running;
# the PNG frames left are the first ones, each whole.
#
#   signal_sweep_test.sh NORDAX GOLDEN_CHECKSUMS
set -uo pipefail
nordax=$(realpath "$1")
golden=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($1): $2"; failures=$((failures + 1)); }

moments=20
at_once=10

seconds_of() {  # seconds_of COMMAND...: how long it runs
  local start end
  start=$(date +%s%N)
  "$@" </dev/null >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

kinds=(checksums png)
command -v ffmpeg >/dev/null && kinds+=(mp4) || echo "no ffmpeg: the recording is not swept"
# Outputs named by their whole path (@ stands for the run's directory), so
# that a process writing one can be found by its command line.
declare -A args=(
  [checksums]="--checksums @/out.txt"
  [png]="--record @/frames/ --acts 9-10"
  [mp4]="--record @/out.mp4 --acts 9-10 --scale 1"
)
declare -A ms
for kind in "${kinds[@]}"; do
  mkdir "$work/reference-$kind"
  # shellcheck disable=SC2086
  ms[$kind]=$(seconds_of "$nordax" ${args[$kind]//@/$work/reference-$kind})
done

# One run: started as from a terminal (INT and QUIT not ignored), signalled
# after `delay` ms; its exit status goes to `status`. Every other run finds a
# file of an earlier run in its place.
sweep_one() {
  local dir=$1 kind=$2 sig=$3 delay=$4 keep=$5
  mkdir "$dir"
  cd "$dir" || return
  [ "$keep" = 1 ] && echo "an earlier run" >"out.${kind/checksums/txt}"
  # shellcheck disable=SC2086
  env --default-signal "$nordax" ${args[$kind]//@/$dir} </dev/null >/dev/null 2>err &
  local pid=$!
  sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -"$sig" "$pid" 2>/dev/null
  wait "$pid"
  echo $? >status
  # At once: ffmpeg names the file it writes, in this directory.
  pgrep -af -- "$dir" >left
}

# The PNG frames in DIR/frames are acts 9 and 10 from their first frame on,
# all of them or the first ones (`all`: all of them), each whole.
check_frames() {
  local dir=$1 name=$2 all=$3
  local first count=0 png
  first=$(awk '$2 == 9 { print $1; exit }' "$golden")
  for png in "$dir"/frames/*.png; do
    [ -e "$png" ] || break
    [ "$(basename "$png")" = "$(printf '%06d.png' $((first + count)))" ] ||
      { fail "$name" "$(basename "$png") is not the next frame"; return; }
    tail -c 8 "$png" | grep -q IEND || fail "$name" "$(basename "$png") is not whole"
    count=$((count + 1))
  done
  if [ "$all" = 1 ]; then
    [ "$count" = "$(awk '$2 == 9 || $2 == 10' "$golden" | wc -l)" ] ||
      fail "$name" "ended well with $count frames"
  fi
}

check_one() {
  local dir=$1 kind=$2 sig=$3 keep=$4
  local name="$kind $sig at $(basename "$dir")"
  local out="$dir/out.${kind/checksums/txt}"
  local status
  status=$(cat "$dir/status")
  if [ "$status" = 0 ]; then
    # The signal came too late: the output must be whole.
    if [ "$kind" = checksums ]; then
      cmp -s "$out" "$golden" || fail "$name" "ended well with a checksums file that is not whole"
    elif [ "$kind" = png ]; then
      check_frames "$dir" "$name" 1
    else
      [ -s "$out" ] || fail "$name" "ended well without a video"
    fi
  elif [ "$status" = $((128 + $(kill -l "$sig"))) ]; then
    [ "$kind" = png ] && check_frames "$dir" "$name" 0
    if [ "$keep" = 1 ]; then
      [ "$(cat "$out" 2>/dev/null)" = "an earlier run" ] || fail "$name" "the earlier file was not kept"
    else
      [ ! -e "$out" ] || fail "$name" "a partial output was left"
    fi
    [ -s "$dir/err" ] && fail "$name" "a message: $(cat "$dir/err")"
  else
    fail "$name" "exit status $status: $(cat "$dir/err")"
  fi
  [ -s "$dir/left" ] && fail "$name" "left running: $(cat "$dir/left")"
  local leftovers
  leftovers=$(find "$dir" -name '.*.nordax-*')
  [ -z "$leftovers" ] || fail "$name" "temporary files left: $leftovers"
}

runs=()
for kind in "${kinds[@]}"; do
  for ((i = 1; i <= moments; i++)); do
    for sig in INT TERM; do
      runs+=("$kind $sig $((ms[$kind] * i / (moments + 1))) $(((i + ${#sig}) % 2)) $i")
    done
  done
done

for ((first = 0; first < ${#runs[@]}; first += at_once)); do
  for run in "${runs[@]:first:at_once}"; do
    read -r kind sig delay keep i <<<"$run"
    (sweep_one "$work/$kind-$sig-$i" "$kind" "$sig" "$delay" "$keep") &
  done
  wait
done
pkill -KILL -f -- "$work"

for run in "${runs[@]}"; do
  read -r kind sig delay keep i <<<"$run"
  check_one "$work/$kind-$sig-$i" "$kind" "$sig" "$keep"
done

ended_well=$(cat "$work"/*/status | grep -cx 0)
[ "$failures" = 0 ] && echo "ok: ${#runs[@]} runs (${kinds[*]}), $ended_well ended before the signal"
exit $((failures > 0))
