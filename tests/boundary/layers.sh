#!/usr/bin/env bash
# Folders that stack: a file may include its own folder's headers and those
# of the folders below, never one above; every folder may include the core's
# public header (nordax/). Prints each include that runs the wrong way and
# fails if there is one.
#   layers.sh ROOT PREFIX FOLDER...   (lowest first; PREFIX is how the
#   includes name ROOT, "" for the core, "host/" for the host)
set -euo pipefail
root=$1 prefix=$2
shift 2
layers=("$@")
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
    target=$(sed -E "s|.*#include \"$prefix([^/\"]+)/.*|\1|" <<<"$line")
    [ "$target" = "$line" ] && continue
    [ "$target" = nordax ] && continue
    other=$(rank "$target")
    if [ "$other" -lt 0 ] || [ "$other" -gt "$own" ]; then
      echo "$file includes $prefix$target/, which is not below $dir/"
      bad=1
    fi
  done < <(find "$root/$dir" -name '*.h' -o -name '*.cpp' | xargs grep -Hn '#include "' || true)
done
exit $bad
