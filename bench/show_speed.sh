#!/bin/sh
# Times the whole show on the headless host at 70 frames a second with
# checksums on, and prints what it cost against the time the show lasts.
# With several binaries (say the native and the software 80-bit type), each
# in turn, on the same machine in the same run.
#   bench/show_speed.sh [nordax binary...]
#   bench/show_speed.sh --both     builds build-soft/ (NORDAX_EXTENDED=soft)
#                                  and times it after build/app/nordax
# Each binary plays the show three times; the fastest counts.
set -eu

if [ "${1:-}" = "--both" ]; then
  cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORDAX_EXTENDED=soft \
    -DNORDAX_TESTS=OFF -DNORDAX_BENCHMARKS=OFF -DNORDAX_DESKTOP=OFF -DNORDAX_PNG=OFF >/dev/null
  cmake --build build-soft -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
  set -- build/app/nordax build-soft/app/nordax
fi
[ $# -eq 0 ] && set -- build/app/nordax

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for binary in "$@"; do
  if [ ! -x "$binary" ]; then
    echo "show_speed: no nordax binary at $binary (build first, or pass its path)" >&2
    exit 1
  fi
  best=""
  for run in 1 2 3; do
    start=$(date +%s.%N)
    "$binary" --checksums "$work/checksums.txt" --fps 70 <"/dev/null" >"$work/stdout.txt"
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { w = e - s; print (b == "" || w < b) ? w : b }')
  done
  echo "$binary ($("$binary" --version | sed -n 's/^extended: //p'))"
  frames=$(wc -l <"$work/checksums.txt")
  lines=$(wc -l <"$work/stdout.txt")
  awk -v wall="$best" -v frames="$frames" -v lines="$lines" 'BEGIN {
    shown = frames / 70
    printf "  frames emitted:      %d\n", frames
    printf "  show time at 70 fps: %.2f s\n", shown
    printf "  wall time:           %.2f s (best of 3)\n", wall
    printf "  per frame:           %.1f us\n", wall / frames * 1e6
    printf "  faster than shown:   %.1fx\n", shown / wall
    printf "  console lines:       %d\n", lines
  }'
  echo "  frames per act:"
  awk '{ n[$2]++ } END { for (a = 1; a <= 22; a++) if (a in n) printf "    act %2d: %6d\n", a, n[a] }' \
    "$work/checksums.txt"
done
