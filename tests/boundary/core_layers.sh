#!/usr/bin/env bash
# The core's folders stack: a file may include its own folder's headers and
# those of the folders below, never one above; every folder may include the
# public header (nordax/). Prints each include that runs
# the wrong way and fails if there is one.
set -euo pipefail
core=$1
layers=(numbers kernels machine display control palette fire credits show)
rank() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}
bad=0
for dir in "${layers[@]}"; do
  own=$(rank "$dir")
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    [ "$target" = "$line" ] && continue
    [ "$target" = nordax ] && continue
    other=$(rank "$target")
    if [ "$other" -lt 0 ] || [ "$other" -gt "$own" ]; then
      echo "$file includes $target/, which is not below $dir/"
      bad=1
    fi
  done < <(grep -Hn '#include "' "$core/$dir"/*.h "$core/$dir"/*.cpp || true)
done
exit $bad
