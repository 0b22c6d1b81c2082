#!/usr/bin/env bash
# Makes a release into OUT: the source tarball (git archive of what is
# committed, with the uncommitted changes of tracked files), the Debian
# packages built from that tarball for each ARCH (the first the build
# machine's own, the others cross-compiled), the Windows programs in a zip
# archive, the page, and SHA256SUMS over all of them. lintian checks every package: an error or a warning fails it.
#   tools/make_dist.sh OUT PAGE ARCH...    (./build.sh dist installs what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 3 ]; then
  echo "usage: tools/make_dist.sh OUT PAGE ARCH..." >&2
  exit 2
fi
out=$1
page=$2
shift 2
version=$(dpkg-parsechangelog -S Version)
native=$(dpkg --print-architecture)
start=$(date +%s)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -rf "$out"
mkdir -p "$out"
tree=$(git stash create)
if [ -n "$tree" ]; then
  echo "make_dist: the tarball holds the uncommitted changes of tracked files" >&2
else
  tree=HEAD
fi
tarball="$out/nordax-$version.tar.gz"
git archive --format=tar.gz --prefix="nordax-$version/" -o "$tarball" "$tree"

for arch in "$@"; do
  profiles=nocheck
  [ "$arch" != "$native" ] && profiles=cross,nocheck
  mkdir "$work/$arch"
  tar -xzf "$tarball" -C "$work/$arch"
  echo "make_dist: building the $arch packages" >&2
  if ! (cd "$work/$arch/nordax-$version" &&
    DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -a"$arch" -P"$profiles" -us -uc -b \
      -j"$(nproc 2>/dev/null || echo 2)") >"$work/$arch.log" 2>&1; then
    tail -n 40 "$work/$arch.log" >&2
    echo "make_dist: the $arch packages did not build (the end of the log is above)" >&2
    exit 1
  fi
  report="$work/$arch.lintian"
  lintian_status=0
  lintian --pedantic --fail-on error,warning "$work/$arch/nordax_${version}_$arch.changes" \
    >"$report" 2>&1 || lintian_status=$?
  grep -v 'running with root privileges' "$report" >&2 || true
  if [ "$lintian_status" -ne 0 ]; then
    echo "make_dist: lintian found errors or warnings in the $arch packages (above)" >&2
    exit 1
  fi
  cp "$work/$arch/nordax_${version}_$arch.deb" "$work/$arch/libretro-nordax_${version}_$arch.deb" \
    "$out/"
done

# The Windows programs, from the same tarball: the program, the libretro
# core and its description, and a short read-me, in one zip archive.
echo "make_dist: building the Windows programs" >&2
mkdir "$work/windows"
tar -xzf "$tarball" -C "$work/windows"
source_dir="$work/windows/nordax-$version"
if ! (cmake -S "$source_dir" -B "$work/windows/build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/toolchains/x86_64-w64-mingw32.cmake" \
  -DNORDAX_EXTENDED=soft -DNORDAX_TESTS=OFF -DNORDAX_BENCHMARKS=OFF -DNORDAX_CHECKS=OFF &&
  WINEDEBUG=-all cmake --build "$work/windows/build" -j"$(nproc 2>/dev/null || echo 2)") \
  >"$work/windows.log" 2>&1; then
  tail -n 40 "$work/windows.log" >&2
  echo "make_dist: the Windows programs did not build (the end of the log is above)" >&2
  exit 1
fi
zip_root="$work/windows/nordax-$version-windows-x86_64"
mkdir "$zip_root"
cp "$work/windows/build/app/nordax.exe" "$work/windows/build/host/libretro/nordax_libretro.dll" \
  "$work/windows/build/nordax_libretro.info" "$zip_root/"
# The debug sections stay in the build; the zip's programs are a tenth the size.
x86_64-w64-mingw32-strip --strip-debug "$zip_root/nordax.exe" "$zip_root/nordax_libretro.dll"
sed 's/$/\r/' "$source_dir/doc/README-windows.txt" >"$zip_root/README.txt"
sed 's/$/\r/' "$source_dir/LICENSE" >"$zip_root/LICENSE.txt"
zip_file=$(realpath -m "$out/nordax-$version-windows-x86_64.zip")
(cd "$work/windows" && zip -q -X -r "$zip_file" "nordax-$version-windows-x86_64")

cp "$page" "$out/nordax.html"
(cd "$out" && sha256sum -- *.deb *.tar.gz *.zip nordax.html >SHA256SUMS)
echo "make_dist: made $out/ in $(($(date +%s) - start)) s" >&2
ls -l "$out" >&2
