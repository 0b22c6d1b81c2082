#!/usr/bin/env bash
# Compares two --checksums files frame by frame. Prints one line: that they
# are identical, or the first frame that differs, with its act.
#   tests/exactness/compare.sh LABEL EXPECTED ACTUAL
set -euo pipefail
label=$1
expected=$2
actual=$3
first=$(awk 'NR == FNR { want[FNR] = $0; next } $0 != want[FNR] { print FNR; exit }' \
  "$expected" "$actual")
expected_lines=$(wc -l <"$expected")
actual_lines=$(wc -l <"$actual")
if [ -z "$first" ] && [ "$expected_lines" -ne "$actual_lines" ]; then
  first=$((actual_lines + 1))  # the one file goes on where the other ends
fi
if [ -z "$first" ]; then
  echo "$label: identical to $(basename "$expected"), $expected_lines frames"
  exit 0
fi
want=$(sed -n "${first}p" "$expected")
got=$(sed -n "${first}p" "$actual")
describe() {  # describe LINE: "frame F (act A)", or the end of the file
  if [ -z "$1" ]; then echo "no frame (the file ends)"; else awk '{ printf "frame %s (act %s) %s %s", $1, $2, $3, $4 }' <<<"$1"; fi
}
echo "$label: DIFFERS from $(basename "$expected") at line $first:" >&2
echo "  expected $(describe "$want")" >&2
echo "  got      $(describe "$got")" >&2
exit 1
