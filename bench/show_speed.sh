#!/bin/sh
# Times the whole show on the headless host at 70 frames a second with
# checksums on, and prints what it cost against the time the show lasts.
#   bench/show_speed.sh [path to the nordax binary]
set -eu

binary=${1:-build/app/nordax}
if [ ! -x "$binary" ]; then
  echo "show_speed: no nordax binary at $binary (build first, or pass its path)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$(date +%s.%N)
"$binary" --checksums "$work/checksums.txt" --fps 70 <"/dev/null" >"$work/stdout.txt"
end=$(date +%s.%N)

frames=$(wc -l <"$work/checksums.txt")
lines=$(wc -l <"$work/stdout.txt")
awk -v start="$start" -v end="$end" -v frames="$frames" -v lines="$lines" 'BEGIN {
  wall = end - start
  shown = frames / 70
  printf "frames emitted:      %d\n", frames
  printf "show time at 70 fps: %.2f s\n", shown
  printf "wall time:           %.2f s\n", wall
  printf "per frame:           %.1f us\n", wall / frames * 1e6
  printf "faster than shown:   %.1fx\n", shown / wall
  printf "console lines:       %d\n", lines
}'
echo "frames per act:"
awk '{ n[$2]++ } END { for (a = 1; a <= 22; a++) if (a in n) printf "  act %2d: %6d\n", a, n[a] }' \
  "$work/checksums.txt"
