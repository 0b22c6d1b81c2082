#!/usr/bin/env bash
# The show is exact on every machine: builds it four more ways (aarch64 with
# the software 80-bit type under qemu, i386 with its own x87, x86-64 with the
# software type, and clang) and compares every frame of the whole headless
# show with the golden file. The software type also plays at 60 frames a
# second and across midnight, compared with what the native build makes of
# the same runs. Then the software type's table of cases is replayed on the
# machines without an x87, saved states are loaded on machines other than the
# one that saved them, and the passes' property tests run on each.
#   tests/exactness/check_machines.sh    (after ./build.sh build: it compares with build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc 2>/dev/null || echo 2)
compare=tests/exactness/compare.sh
golden=tests/golden/show.checksums
table=tests/exactness/soft_extended.table
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. tests/support/time_limit.sh

headless_build() {  # headless_build DIR [cmake options]: the program alone
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORDAX_TESTS=OFF \
    -DNORDAX_BENCHMARKS=OFF -DNORDAX_WERROR="${NORDAX_WERROR:-OFF}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
}

./build.sh packages clang >/dev/null
./build.sh cross aarch64 >/dev/null
./build.sh cross i386 >/dev/null
headless_build build-soft -DNORDAX_EXTENDED=soft -DNORDAX_DESKTOP=OFF -DNORDAX_PNG=OFF
headless_build build-clang -DCMAKE_CXX_COMPILER=clang++ -DNORDAX_EXTENDED=native

aarch64=(qemu-aarch64 -L /usr/aarch64-linux-gnu)
# An i386 program runs on an x86-64 kernel that has the 32-bit
# system calls (with the i386 libraries ./build.sh cross i386 installs);
# elsewhere qemu runs it.
i386=()
build-i386/app/nordax --version >/dev/null 2>&1 || i386=(qemu-i386 -L /usr/i686-linux-gnu)

play() {  # play NAME [runner...] BINARY [options]: the headless show's checksums
  local name=$1
  shift
  limited "$@" --checksums "$work/$name" </dev/null >/dev/null 2>"$work/$name.stderr" || {
    echo "$name: the show failed:" >&2
    cat "$work/$name.stderr" >&2
    return 1
  }
}

status=0
check() {  # check LABEL EXPECTED ACTUAL
  "$compare" "$@" || status=1
}

for build in "aarch64 ${aarch64[*]} build-aarch64/app/nordax" \
  "i386 ${i386[*]} build-i386/app/nordax" \
  "x86-64-soft build-soft/app/nordax" \
  "clang build-clang/app/nordax"; do
  read -r -a words <<<"$build"
  name=${words[0]}
  play "$name" "${words[@]:1}"
  limited "${words[@]:1}" --version | sed -n 2p | sed "s/^/$name: /"
  check "$name" "$golden" "$work/$name"
done

# The software type against the native build on runs the golden file does
# not hold.
runs=("fps60 --fps 60" "midnight --start-time 23:59:10.00")
for run in "${runs[@]}"; do
  read -r -a words <<<"$run"
  play "native-${words[0]}" build/app/nordax "${words[@]:1}"
  play "x86-64-soft-${words[0]}" build-soft/app/nordax "${words[@]:1}"
  play "aarch64-${words[0]}" "${aarch64[@]}" build-aarch64/app/nordax "${words[@]:1}"
  for name in x86-64-soft aarch64; do
    check "$name ${words[*]:1}" "$work/native-${words[0]}" "$work/$name-${words[0]}"
  done
done

# Where there is no x87 (aarch64) the table made on one must come out the
# same; on i386 the portable 128-bit arithmetic must too.
summary() {  # summary LABEL COMMAND...: its last line, or all it wrote if it fails
  local label=$1
  shift
  if limited "$@" >"$work/summary" 2>&1; then
    echo "$label: $(tail -1 "$work/summary")"
  else
    echo "$label: FAILED" >&2
    cat "$work/summary" >&2
    status=1
  fi
}
summary "aarch64 table" "${aarch64[@]}" build-aarch64/tests/exactness/soft_extended_check \
  replay "$table"
summary "i386 table" "${i386[@]}" build-i386/tests/exactness/soft_extended_check replay "$table"

# A state saved here goes on, loaded on each machine, as it would have gone
# on here; and one saved on aarch64 goes on here and on i386 the same way.
states() {  # states LABEL save|load DIR RUNNER... BINARY
  local label=$1 mode=$2 dir=$3
  shift 3
  mkdir -p "$dir"
  summary "$label" "$@" "$mode" "$dir"
}
states "native states saved" save "$work/states" build/tests/exactness/state_check
states "aarch64 states loaded" load "$work/states" "${aarch64[@]}" \
  build-aarch64/tests/exactness/state_check
states "i386 states loaded" load "$work/states" "${i386[@]}" build-i386/tests/exactness/state_check
states "x86-64-soft states loaded" load "$work/states" build-soft/tests/exactness/state_check
states "aarch64 states saved" save "$work/states-aarch64" "${aarch64[@]}" \
  build-aarch64/tests/exactness/state_check
states "native states loaded" load "$work/states-aarch64" build/tests/exactness/state_check
states "i386 aarch64's states loaded" load "$work/states-aarch64" "${i386[@]}" \
  build-i386/tests/exactness/state_check

# The passes' property tests on each machine, against its own vector forms
# (NEON on aarch64; SSSE3, SSE4 or AVX2 on i386, each that this processor
# runs), and as clang builds them.
passes=tests/core/nordax_pass_tests
summary "aarch64 pass tests" "${aarch64[@]}" "build-aarch64/$passes" --gtest_brief=1
summary "i386 pass tests" "${i386[@]}" "build-i386/$passes" --gtest_brief=1
summary "clang pass tests" "build-clang/$passes" --gtest_brief=1

# The libretro core of each machine, played by the test frontend of that
# machine: its frames are the golden ones too. The frontend loads the core at
# run time, so even the i386 one runs under qemu with that machine's
# libraries.
frontend() {  # frontend LABEL BUILD_DIR QEMU...
  local label=$1 dir=$2
  shift 2
  if [ ! -e "$dir/nordax_libretro.so" ]; then
    echo "$label libretro core: not built (no libretro.h or console font)" >&2
    status=1
  elif limited "$@" "$dir/tests/libretro/libretro_frontend" "$dir/nordax_libretro.so" "$golden" \
    >"$work/frontend" 2>&1; then
    echo "$label libretro core: $(tail -1 "$work/frontend")"
  else
    echo "$label libretro core: FAILED" >&2
    cat "$work/frontend" >&2
    status=1
  fi
}
frontend aarch64 build-aarch64 "${aarch64[@]}"
frontend i386 build-i386 qemu-i386 -L /usr/i686-linux-gnu

[ "$status" -eq 0 ] && echo "exactness: every machine gives the same frames"
exit "$status"
