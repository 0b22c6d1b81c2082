#!/usr/bin/env bash
# Checks a release made by ./build.sh dist: SHA256SUMS holds; each program
# package, unpacked with dpkg-deb -x into a root of its own, plays the whole
# headless show from there with every frame as the golden file has it (arm64
# under qemu); the libretro packages hold the core and its description; the
# Windows archive's program plays it under wine; the source tarball,
# unpacked, builds and plays the show too.
#   tests/dist/check_dist.sh DIST
set -euo pipefail
cd "$(dirname "$0")/../.."
dist=$(realpath "${1:?usage: tests/dist/check_dist.sh DIST}")
golden=$PWD/tests/golden/show.checksums
version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. tests/support/time_limit.sh
status=0
fail() {
  echo "check_dist: $*" >&2
  status=1
}

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not hold"

# A search for a demo, DOS, VGA or 1998 finds it.
says_what_it_is() {  # says_what_it_is LABEL TEXT
  local word
  for word in demo DOS VGA 1998; do
    grep -qw "$word" <<<"$2" || fail "$1: the description does not say \"$word\""
  done
}

plays_golden() {  # plays_golden LABEL [runner...] BINARY
  local label=$1
  shift
  if ! limited "$@" --checksums "$work/$label.checksums" </dev/null >/dev/null 2>"$work/$label.err"; then
    fail "$label: the show failed: $(cat "$work/$label.err")"
  elif ! cmp -s "$work/$label.checksums" "$golden"; then
    fail "$label: the frames differ from the golden file"
  else
    echo "check_dist: $label plays the golden show ($(limited "$@" --version | sed -n 's/^extended: //p'))" >&2
  fi
}

for deb in "$dist"/nordax_"$version"_*.deb; do
  arch=${deb##*_}
  arch=${arch%.deb}
  root="$work/root-$arch"
  dpkg-deb -x "$deb" "$root"
  runner=()
  case "$arch" in
    arm64) runner=(qemu-aarch64) ;;
    i386) "$root/usr/games/nordax" --version >/dev/null 2>&1 || runner=(qemu-i386) ;;
  esac
  plays_golden "nordax_$arch" "${runner[@]}" "$root/usr/games/nordax"
  for f in usr/share/man/man6/nordax.6.gz usr/share/applications/nordax.desktop \
    usr/share/doc/nordax/copyright usr/share/doc/nordax/changelog.gz; do
    [ -s "$root/$f" ] || fail "nordax_$arch: no $f"
  done
  for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x$size/apps/nordax.png"
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "nordax_$arch: no $size-pixel icon"
  done
  desktop-file-validate "$root/usr/share/applications/nordax.desktop" ||
    fail "nordax_$arch: desktop-file-validate refuses the desktop entry"
  appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml >"$work/as" ||
    fail "nordax_$arch: appstreamcli refuses the metadata: $(cat "$work/as")"
  # The licence: MIT for the program, and the show's content its authors'.
  grep -q "^License: Expat" "$root/usr/share/doc/nordax/copyright" ||
    fail "nordax_$arch: the copyright file states no licence"
  grep -q "1998 work of the authors" "$root/usr/share/doc/nordax/copyright" ||
    fail "nordax_$arch: the copyright file does not say whose the show's content is"
  grep -q "<project_license>MIT</project_license>" "$root"/usr/share/metainfo/*.metainfo.xml ||
    fail "nordax_$arch: the metadata names no project licence"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "nordax_$arch: not in Section games"
  says_what_it_is "nordax_$arch" "$(dpkg-deb -f "$deb" Description)"
  says_what_it_is "nordax_$arch metadata" "$(cat "$root"/usr/share/metainfo/*.metainfo.xml)"
done

for deb in "$dist"/libretro-nordax_"$version"_*.deb; do
  root="$work/core-${deb##*_}"
  dpkg-deb -x "$deb" "$root"
  compgen -G "$root/usr/lib/*/libretro/nordax_libretro.so" >/dev/null ||
    fail "$(basename "$deb"): no core in /usr/lib/<triplet>/libretro/"
  [ -s "$root/usr/share/libretro/info/nordax_libretro.info" ] ||
    fail "$(basename "$deb"): no /usr/share/libretro/info/nordax_libretro.info"
  grep -qx 'license = "MIT"' "$root/usr/share/libretro/info/nordax_libretro.info" ||
    fail "$(basename "$deb"): the .info names no licence"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "$(basename "$deb"): not in Section games"
  says_what_it_is "$(basename "$deb")" "$(dpkg-deb -f "$deb" Description)"
  says_what_it_is "$(basename "$deb") .info" \
    "$(cat "$root/usr/share/libretro/info/nordax_libretro.info")"
done

# The Windows archive: the program plays the golden show under wine, the
# core exports libretro's entry points, the read-me is there.
zip="$dist/nordax-$version-windows-x86_64.zip"
if [ -s "$zip" ]; then
  unzip -q "$zip" -d "$work/windows"
  folder="$work/windows/nordax-$version-windows-x86_64"
  for f in nordax.exe nordax_libretro.dll nordax_libretro.info README.txt LICENSE.txt; do
    [ -s "$folder/$f" ] || fail "$(basename "$zip"): no $f"
  done
  WINEDEBUG=-all plays_golden "windows" /usr/lib/wine/wine64 "$folder/nordax.exe"
  x86_64-w64-mingw32-objdump -h "$folder/nordax.exe" "$folder/nordax_libretro.dll" |
    grep -q '\.debug_' && fail "$(basename "$zip"): the programs keep their debug sections"
  x86_64-w64-mingw32-objdump -p "$folder/nordax_libretro.dll" >"$work/exports"
  grep -q " retro_run$" "$work/exports" || fail "$(basename "$zip"): the core has no retro_run"
  imports=$(x86_64-w64-mingw32-objdump -p "$folder/nordax.exe" "$folder/nordax_libretro.dll" |
    sed -n 's/^\tDLL Name: //p' | sort -u | tr '\n' ' ')
  [ "$imports" = "KERNEL32.dll USER32.dll WINMM.dll msvcrt.dll " ] ||
    [ "$imports" = "GDI32.dll KERNEL32.dll USER32.dll WINMM.dll msvcrt.dll " ] ||
    fail "$(basename "$zip"): the programs need DLLs beyond Windows' own: $imports"
else
  fail "no Windows archive"
fi

echo "check_dist: building the source tarball" >&2
tar -xzf "$dist/nordax-$version.tar.gz" -C "$work"
source="$work/nordax-$version"
cmake -S "$source" -B "$source/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORDAX_TESTS=OFF \
  -DNORDAX_CHECKS=OFF >/dev/null
cmake --build "$source/build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
plays_golden "tarball" "$source/build/app/nordax"
"$source/build/app/nordax" --version | grep -qx "nordax $version" ||
  fail "the tarball's program does not say it is version $version"

[ -s "$dist/nordax.html" ] || fail "no page"
[ "$status" -eq 0 ] && echo "check_dist: $dist is sound" >&2
exit "$status"
