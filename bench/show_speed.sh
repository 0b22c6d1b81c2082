#!/usr/bin/env bash
# Times the whole show on the headless host at 70 frames a second with
# checksums on, and prints what it cost against the time the show lasts and
# against the first program timed, each program on the same machine in the
# same run. A program is a binary, or a command in quotes ("node nordax.js").
#   bench/show_speed.sh [program...]   by default build/app/nordax
#   bench/show_speed.sh --both         build/app/nordax, then build-soft/ (the
#                                      software 80-bit type), built here
#   bench/show_speed.sh --targets      every build the project makes, built
#                                      here: GCC, clang, i386, the node program
#                                      (WebAssembly), and aarch64 under qemu
# Each program plays the show three times; the fastest counts. Each is
# checked against the golden file, and says which vector instructions it took.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

headless_build() {  # headless_build DIR [cmake options]
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORDAX_TESTS=OFF \
    -DNORDAX_DESKTOP=OFF -DNORDAX_PNG=OFF "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
}

case "${1:-}" in
  --both)
    headless_build build-soft -DNORDAX_EXTENDED=soft
    set -- build/app/nordax build-soft/app/nordax
    ;;
  --targets)
    ./build.sh build >/dev/null
    ./build.sh packages clang >/dev/null
    headless_build build-clang -DCMAKE_CXX_COMPILER=clang++
    ./build.sh cross i386 >/dev/null
    ./build.sh cross aarch64 >/dev/null
    ./build.sh web >/dev/null 2>&1
    set -- build/app/nordax build-clang/app/nordax build-i386/app/nordax \
      "node build-web/nordax.js" "qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/app/nordax"
    ;;
esac
[ $# -eq 0 ] && set -- build/app/nordax

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first=""
for program in "$@"; do
  read -r -a command <<<"$program"
  if ! "${command[@]}" --version >"$work/version" 2>/dev/null; then
    echo "show_speed: $program does not run (build first, or pass its path)" >&2
    exit 1
  fi
  best=""
  for run in 1 2 3; do
    start=$(date +%s.%N)
    "${command[@]}" --checksums "$work/checksums.txt" --fps 70 </dev/null >"$work/stdout.txt"
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { w = e - s; print (b == "" || w < b) ? w : b }')
  done
  [ -z "$first" ] && first=$best
  exact=exact
  cmp -s "$work/checksums.txt" tests/golden/show.checksums || exact="NOT the golden frames"
  echo "$program ($(sed -n 's/^extended: //p' "$work/version"), vectors: $(sed -n 's/^vectors: //p' "$work/version"), $exact)"
  frames=$(wc -l <"$work/checksums.txt")
  lines=$(wc -l <"$work/stdout.txt")
  awk -v wall="$best" -v first="$first" -v frames="$frames" -v lines="$lines" 'BEGIN {
    shown = frames / 70
    printf "  frames emitted:      %d\n", frames
    printf "  show time at 70 fps: %.2f s\n", shown
    printf "  wall time:           %.3f s (best of 3)\n", wall
    printf "  against the first:   %.2fx\n", wall / first
    printf "  per frame:           %.1f us\n", wall / frames * 1e6
    printf "  faster than shown:   %.1fx\n", shown / wall
    printf "  console lines:       %d\n", lines
  }'
  if [ $# -eq 1 ]; then
    echo "  frames per act:"
    awk '{ n[$2]++ } END { for (a = 1; a <= 22; a++) if (a in n) printf "    act %2d: %6d\n", a, n[a] }' \
      "$work/checksums.txt"
  fi
done
