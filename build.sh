#!/usr/bin/env bash
# Installs what is missing, builds, and plays the show or runs the tests.
#   ./build.sh play [nordax options]   build and play the show
#   ./build.sh test                    build and run the tests, all but the slow ones
#   ./build.sh test-all                build and run every test, the slow ones too
#   ./build.sh sanitize                build and run every test under ASan and UBSan
#   ./build.sh lint                    check the formatting (clang-format) and run clang-tidy
#   ./build.sh build                   build only
#   ./build.sh cross aarch64|i386|windows
#                                      the headless program for another machine,
#                                      into build-aarch64/, build-i386/ or
#                                      build-windows/ (nordax.exe, run by wine)
#   ./build.sh packages NAME...        installs those Debian packages if missing
#   ./build.sh web                     build the page and the node program into build-web/
#   ./build.sh web-test                build them, then test them under node and in chromium
#   ./build.sh dist                    the release into dist/: Debian packages for amd64,
#                                      arm64 and i386, the libretro core's packages, the
#                                      Windows programs (zip), the page, the source
#                                      tarball and SHA256SUMS, all checked
set -euo pipefail
# The show plays in the directory it was started from (its pictures go there).
start_dir=$PWD
cd "$(dirname "$0")"
repo=$PWD

# Debian packages the program needs to be built and played.
PLAY_PACKAGES=(
  g++ cmake make pkg-config
  zlib1g-dev libpng-dev libdeflate-dev libsdl2-dev libhwy-dev libx11-dev console-setup-linux
)
# ... and what the rest of the build (the libretro core, the tests, the
# benchmarks) and the tests need besides.
PACKAGES=(
  "${PLAY_PACKAGES[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev retroarch-dev
  xvfb xdotool tmux ffmpeg imagemagick x11-utils openbox procps retroarch
)
# The tree's own tests, checks and benchmarks, which playing leaves out.
WITH_TESTS=(-DNORDAX_TESTS=ON -DNORDAX_CHECKS=ON -DNORDAX_BENCHMARKS=ON)

# What ./build.sh lint needs besides.
LINT_PACKAGES=(clang-format clang-tidy)

# What ./build.sh web needs (emscripten brings node; Highway's headers serve its
# vectors), and what its tests add:
# a browser, and npm for the test's pinned playwright-core.
WEB_PACKAGES=(cmake make emscripten libhwy-dev console-setup-linux)
WEB_TEST_PACKAGES=(chromium)

# What ./build.sh dist needs: Debian's packaging tools and checkers, the
# cross compilers and qemu, and the libraries the program links for each
# machine it is packaged for (multiarch).
DIST_ARCHES=(arm64 i386)
DIST_PACKAGES=(
  debhelper dpkg-dev lintian appstream desktop-file-utils file zip unzip
  g++-aarch64-linux-gnu g++-i686-linux-gnu qemu-user
)
# What the Windows build needs (./build.sh cross windows, and the release).
WINDOWS_PACKAGES=(
  cmake make g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 libgtest-dev
  retroarch-dev console-setup-linux
)
DIST_LIBRARIES=(libsdl2-dev libpng-dev libdeflate-dev libhwy-dev zlib1g-dev libx11-dev)

# A Windows build runs its tools under wine, several at once: the wine
# prefix is made first, as two first runs would race to make it.
make_wine_prefix() {
  WINEDEBUG=-all /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
}

# Whether a package is installed for this machine: NAME for its own
# architecture (or one package for all), NAME:ARCH for that one. A library
# installed only for another machine (as the release leaves arm64's and
# i386's) is not this machine's.
installed() {  # installed NAME[:ARCH]
  local name=${1%%:*} arch=${1#*:}
  [ "$arch" = "$1" ] && arch=$(dpkg --print-architecture)
  dpkg-query -W -f='${Architecture} ${Status}\n' "$name" 2>/dev/null |
    grep -Eq "^($arch|all) install ok installed$"
}

# apt-get, waiting for another package manager that holds apt's or dpkg's
# lock (an update running in the background) for at most
# NORDAX_APT_WAIT seconds (default 600), and saying so.
apt_get() {  # apt_get [sudo] ARGS...
  local waited=0 limit=${NORDAX_APT_WAIT:-600} status out
  out=$(mktemp)
  while :; do
    status=0
    DEBIAN_FRONTEND=noninteractive "$@" 2>"$out" || status=$?
    if [ "$status" -ne 0 ] && grep -q "Could not get lock\|Unable to acquire the dpkg frontend lock\|is another process using it" "$out" &&
      [ "$waited" -lt "$limit" ]; then
      [ "$waited" -eq 0 ] && echo "build.sh: another package manager holds the lock; waiting for it (at most $limit s)" >&2
      sleep 5
      waited=$((waited + 5))
      continue
    fi
    cat "$out" >&2
    rm -f "$out"
    [ "$status" -ne 0 ] && [ "$waited" -ge "$limit" ] &&
      echo "build.sh: gave up waiting for the package manager's lock after $limit s" >&2
    return "$status"
  done
}

install_missing() {  # install_missing [packages], by default those above
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "build.sh: these Debian packages are missing: ${missing[*]}" >&2
      echo "build.sh: run this as root, or install sudo, or install them yourself" >&2
      exit 1
    fi
  fi
  echo "build.sh: installing ${missing[*]}" >&2
  apt_get "${sudo[@]}" apt-get update -qq
  apt_get "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# The foreign machines' libraries install only once dpkg knows the machines.
add_architectures() {  # add_architectures ARCH...
  local missing=()
  for a in "$@"; do
    dpkg --print-foreign-architectures | grep -qx "$a" || missing+=("$a")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "build.sh: adding the architectures ${missing[*]} to dpkg" >&2
  for a in "${missing[@]}"; do "${sudo[@]}" dpkg --add-architecture "$a"; done
  apt_get "${sudo[@]}" apt-get update -qq
}

# NORDAX_WERROR=1 (as CI sets it) makes every build's warnings errors.
werror=(-DNORDAX_WERROR="${NORDAX_WERROR:-OFF}")

jobs() { nproc 2>/dev/null || echo 2; }

build() {  # build DIR [cmake options]
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

# Editors and clang-tidy find the compile commands of the main build here.
link_compile_commands() {
  [ -e compile_commands.json ] || ln -s build/compile_commands.json compile_commands.json
}

# Debian's emscripten finds its node modules through NODE_PATH; the page is
# built for the web, the node program for node, both by the same tree.
build_web() {
  export NODE_PATH=/usr/share/nodejs
  # The checks (the passes' property tests, the software type's table) run
  # under node, which takes no flag emcmake would give it by default.
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "${werror[@]}" -DNORDAX_DESKTOP=OFF \
    -DNORDAX_PNG=OFF -DNORDAX_TESTS=OFF -DNORDAX_CHECKS=ON -DNORDAX_BENCHMARKS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
  cmake --build build-web -j "$(jobs)"
}

# The node program against the golden checksums, and the page in chromium
# against the native program's pictures; npm ci fetches only what the lock
# file pins, and runs none of its scripts.
run_web_tests() {
  local npm=()
  command -v npm >/dev/null 2>&1 || npm=(npm)
  install_missing "${WEB_TEST_PACKAGES[@]}" "${npm[@]}"
  # The passes' property tests and the software type's table, under node.
  run_tests build-web
  (cd tests/web &&
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --silent &&
    NORDAX_NATIVE="$PWD/../../build/app/nordax" npm test --silent)
}

run_tests() {  # run_tests DIR [ctest options]
  local dir=$1
  shift
  (cd "$dir" && ctest --output-on-failure -j "$(jobs)" "$@")
}

command=${1:-play}
[ $# -gt 0 ] && shift
case "$command" in
  play)
    # The program alone: no test, check or benchmark is built.
    install_missing "${PLAY_PACKAGES[@]}"
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" -DNORDAX_TESTS=OFF \
      -DNORDAX_CHECKS=OFF -DNORDAX_BENCHMARKS=OFF >/dev/null
    cmake --build build -j "$(jobs)" --target nordax
    link_compile_commands
    cd "$start_dir"
    exec "$repo/build/app/nordax" "$@"
    ;;
  test)
    install_missing
    build build "${WITH_TESTS[@]}"
    link_compile_commands
    run_tests build --label-exclude slow
    ;;
  test-all)
    install_missing
    build build "${WITH_TESTS[@]}"
    link_compile_commands
    run_tests build
    ;;
  lint)
    install_missing
    install_missing "${LINT_PACKAGES[@]}"
    build build "${WITH_TESTS[@]}"
    link_compile_commands
    # The files CMake compiles; tests/boundary holds a file meant not to compile.
    mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/boundary/')
    clang-format --dry-run --Werror "${sources[@]}"
    # clang-tidy checks what the native build compiles; the WebAssembly
    # builds' own files need emscripten's headers.
    printf '%s\n' "${sources[@]}" | grep '\.cpp$' |
      while read -r f; do
        if grep -qF "\"file\": \"$PWD/$f\"" build/compile_commands.json; then echo "$f"; fi
      done |
      xargs -P "$(jobs)" -n 4 clang-tidy -p build --quiet 2>/dev/null
    echo "build.sh: formatting and clang-tidy are clean" >&2
    ;;
  sanitize)
    install_missing
    build build-sanitize -DNORDAX_SANITIZE=ON -DNORDAX_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    ;;
  build)
    install_missing
    build build "${WITH_TESTS[@]}"
    link_compile_commands
    ;;
  cross)
    # Debian's cross compilers; qemu runs what they build. The headless
    # program needs neither SDL nor libpng, and no test library.
    case "${1:-}" in
      aarch64) triple=aarch64-linux-gnu arch=arm64 ;;
      i386) triple=i686-linux-gnu arch=i386 ;;
      windows)
        # MinGW-w64 and its zlib; wine runs what it builds. Static programs
        # with the software 80-bit type (the x87's precision is not the same
        # on every Windows thread); GoogleTest from Debian's sources.
        install_missing "${WINDOWS_PACKAGES[@]}"
        make_wine_prefix
        build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
          -DNORDAX_EXTENDED=soft -DNORDAX_DESKTOP=ON -DNORDAX_PNG=ON -DNORDAX_TESTS=OFF \
          -DNORDAX_BENCHMARKS=OFF --no-warn-unused-cli
        exit 0
        ;;
      *)
        echo "usage: ./build.sh cross aarch64|i386|windows" >&2
        exit 2
        ;;
    esac
    install_missing cmake make "g++-$triple" qemu-user retroarch-dev console-setup-linux
    # Highway, libdeflate and GoogleTest (the passes' property tests) for that
    # machine, from Debian's multiarch packages.
    add_architectures "$arch"
    install_missing "libhwy-dev:$arch" "libdeflate-dev:$arch" "libgtest-dev:$arch"
    build "build-$1" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$triple.cmake" \
      -DNORDAX_DESKTOP=OFF -DNORDAX_PNG=OFF -DNORDAX_TESTS=OFF -DNORDAX_BENCHMARKS=OFF
    ;;
  packages)
    [ $# -gt 0 ] && install_missing "$@"
    ;;
  web)
    install_missing "${WEB_PACKAGES[@]}"
    build_web
    ls -l build-web/nordax.html build-web/nordax.js >&2
    ;;
  web-test)
    # The native program records the pictures the page must match.
    install_missing
    install_missing "${WEB_PACKAGES[@]}"
    build build "${WITH_TESTS[@]}"
    build_web
    run_web_tests
    ;;
  dist)
    install_missing
    install_missing "${WEB_PACKAGES[@]}" "${DIST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    make_wine_prefix
    add_architectures "${DIST_ARCHES[@]}"
    libraries=()
    for a in "${DIST_ARCHES[@]}"; do libraries+=("${DIST_LIBRARIES[@]/%/:$a}"); done
    install_missing "${libraries[@]}"
    build_web
    tools/make_dist.sh dist build-web/nordax.html amd64 "${DIST_ARCHES[@]}"
    tests/dist/check_dist.sh dist
    ;;
  *)
    echo "usage: ./build.sh [play|test|test-all|sanitize|lint|build|cross|packages|web|web-test|dist]" \
      "[nordax options]" >&2
    exit 2
    ;;
esac
