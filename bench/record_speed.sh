#!/bin/sh
# Frames per second of recording the whole show: checksums only (the show
# itself), PNG frames, and the default mp4 (1600 x 1200, H.264) made by one
# encoder as the show plays (NORDAX_VIDEO_PARTS=1) and in parts side by
# side, as the program does by default; with the mp4s' sizes.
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
NORDAX_VIDEO_PARTS=1 measure mp4-one --record "$work/one.mp4"
measure mp4-parts --record "$work/parts.mp4"
echo "parts: $(nproc) processors here; mp4 sizes: one encoder $(wc -c <"$work/one.mp4") bytes," \
  "in parts $(wc -c <"$work/parts.mp4") bytes"
