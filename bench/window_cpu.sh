#!/usr/bin/env bash
# CPU the window costs while the show plays: the program's user and system
# time (all its threads) over 20 s of the opening, after 5 s, under Xvfb on a
# 1920 x 1080 screen, as a share of one core.
#
#   bench/window_cpu.sh [NORDAX [-- nordax options...]]
#
# Without options it measures --scale 1 and the default window. Prints one
# line per run: the options, the share of one core, the program's threads.
set -euo pipefail
nordax=${1:-build/app/nordax}
shift || true
[ "${1:-}" = "--" ] && shift
command -v Xvfb >/dev/null || { echo "needs Xvfb (Debian package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
ticks=$(getconf CLK_TCK)
mkfifo "$work/keys"
exec 7<>"$work/keys"

cpu_ticks() {  # utime + stime of PID, all threads
  awk '{print $14 + $15}' "/proc/$1/stat"
}

measure() {
  # Standard input a FIFO held open here: no key ever comes, and it never
  # ends, so the show plays on.
  "$nordax" "$@" <"$work/keys" >/dev/null 2>"$work/err" &
  local pid=$!
  sleep 5
  local t0 c0 t1 c1 threads
  t0=$(date +%s.%N)
  c0=$(cpu_ticks "$pid")
  sleep 20
  c1=$(cpu_ticks "$pid")
  t1=$(date +%s.%N)
  threads=$(ls "/proc/$pid/task" | wc -l)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v c="$((c1 - c0))" -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v opts="${*:-(default)}" \
    -v th="$threads" \
    'BEGIN { printf "%-20s %5.1f %% of one core, %d threads\n", opts, 100 * c / hz / (t1 - t0), th }'
}

if [ $# -gt 0 ]; then
  measure "$@"
else
  measure --scale 1
  measure
fi
