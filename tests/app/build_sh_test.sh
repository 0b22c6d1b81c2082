#!/usr/bin/env bash
# build.sh's installer against stand-ins for dpkg and apt-get on PATH: a
# library installed only for other machines is installed for this one, and
# a package manager's lock held by another is waited for, then given up
# after NORDAX_APT_WAIT. The stand-in for sleep returns at once: the wait is
# counted, not timed.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cat >"$work/bin/dpkg" <<'STUB'
#!/bin/sh
[ "$1" = --print-architecture ] && echo amd64 && exit 0
[ "$1" = --print-foreign-architectures ] && printf 'arm64\ni386\n' && exit 0
exit 1
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
case "$3" in
  libhwy-dev) printf 'arm64 install ok installed\ni386 install ok installed\n' ;;
  console-setup-linux) printf 'all install ok installed\n' ;;
  cmake) printf 'amd64 install ok installed\n' ;;
  *) exit 1 ;;
esac
STUB
# Fails with the lock's message as often as $work/locked says, then works.
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$work/apt.log"
n=\$(cat "$work/locked")
if [ "\$n" -gt 0 ]; then
  echo \$((n - 1)) >"$work/locked"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
STUB
printf '#!/bin/sh\nexit 0\n' >"$work/bin/sleep"
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work/bin"/*

run() {  # run LOCKED_TIMES: build.sh packages with the stand-ins
  echo "$1" >"$work/locked"
  : >"$work/apt.log"
  PATH="$work/bin:$PATH" NORDAX_APT_WAIT=20 \
    "$repo/build.sh" packages libhwy-dev console-setup-linux cmake libhwy-dev:arm64 \
    >"$work/out" 2>"$work/err"
}

run 0 || fail "build.sh packages failed: $(cat "$work/err")"
grep -q "^install .* libhwy-dev$" "$work/apt.log" ||
  fail "libhwy-dev, installed only for arm64 and i386, was not installed: $(cat "$work/apt.log")"
grep -q "console-setup-linux\|cmake\|:arm64" "$work/apt.log" &&
  fail "a package installed for this machine (or all) was installed again: $(cat "$work/apt.log")"

run 2 || fail "a lock held for two tries was not waited for: $(cat "$work/err")"
grep -q "waiting for it" "$work/err" || fail "the wait was not said: $(cat "$work/err")"
[ "$(grep -c '^update' "$work/apt.log")" -eq 3 ] || fail "update was not tried again"
grep -q "^install" "$work/apt.log" || fail "nothing was installed after the wait"

status=0
run 100 || status=$?
[ "$status" -eq 100 ] || fail "a lock never let go ended $status, not apt-get's 100"
grep -q "gave up waiting .* after 20 s" "$work/err" || fail "giving up was not said: $(cat "$work/err")"
grep -q "Could not get lock" "$work/err" || fail "apt-get's own message was lost"
echo "1 passed, 0 failed"
