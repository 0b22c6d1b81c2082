#!/usr/bin/env bash
# The platform reaches the show through its public header alone: no file of
# host/ or app/ includes a core header outside core/include/nordax/. (Their
# include paths hold only that folder of the core, so such a file would not
# build either; this names it.) Prints each such include and fails if there
# is one.
set -euo pipefail
root=$1
core_folders=$(find "$root/core" -mindepth 1 -maxdepth 1 -type d ! -name include -printf '%f\n' |
  paste -sd '|')
if grep -rnE --include='*.h' --include='*.cpp' "#include \"($core_folders)/" "$root/host" "$root/app"; then
  exit 1
fi
exit 0
