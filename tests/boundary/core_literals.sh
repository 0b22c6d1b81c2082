#!/usr/bin/env bash
# The show computes in Extended, which is not long double on every machine:
# no core file outside numbers/extended.h and numbers/decimals.h writes a long
# double or one of its literals (0.1L and the like; the constants are in
# numbers/decimals.h). Prints each such line and fails if there is one.
set -euo pipefail
core=$1
if grep -rnE --include='*.h' --include='*.cpp' \
  'long double|\b[0-9]+\.[0-9]*([eE][-+]?[0-9]+)?L\b|\b[0-9]+[eE][-+]?[0-9]+L\b' "$core" |
  grep -vE "^$core/numbers/(extended|decimals)\.h:"; then
  exit 1
fi
exit 0
