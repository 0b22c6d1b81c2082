#!/bin/sh
# Frames per second of recording the whole show: checksums only (the show
# itself), PNG frames, and the default mp4 (1600 x 1200, H.264).
# Usage: bench/record_speed.sh [path/to/nordax]   (default: build/app/nordax)
set -eu
nordax=${1:-build/app/nordax}
[ -x "$nordax" ] || { echo "no program at $nordax (give its path)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }

# measure NAME OUTPUT...: runs the whole show with --checksums beside the
# output, so the frame count is that of the same run.
measure() {
  name=$1
  shift
  start=$(now)
  "$nordax" "$@" --checksums "$work/$name.txt" </dev/null >/dev/null
  end=$(now)
  frames=$(wc -l <"$work/$name.txt")
  awk -v n="$name" -v f="$frames" -v s="$start" -v e="$end" \
    'BEGIN { printf "%-10s %6d frames %8.2f s %8.1f frames/s\n", n, f, e - s, f / (e - s) }'
}

measure checksums
measure png --record "$work/png/"
measure mp4 --record "$work/show.mp4"
