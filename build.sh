#!/usr/bin/env bash
# Installs what is missing, builds, and plays the show or runs the tests.
#   ./build.sh play [nordax options]   build and play the show
#   ./build.sh test                    build and run the tests, all but the slow ones
#   ./build.sh test-all                build and run every test, the slow ones too
#   ./build.sh sanitize                build and run every test under ASan and UBSan
#   ./build.sh lint                    check the formatting (clang-format) and run clang-tidy
#   ./build.sh build                   build only
#   ./build.sh cross aarch64|i386      the headless program for another machine,
#                                      into build-aarch64/ or build-i386/
#   ./build.sh packages NAME...        installs those Debian packages if missing
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build, the program and its tests need.
PACKAGES=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libpng-dev libsdl2-dev libhwy-dev
  xvfb xdotool tmux ffmpeg imagemagick x11-utils openbox libx11-dev procps
)

# What ./build.sh lint needs besides.
LINT_PACKAGES=(clang-format clang-tidy)

install_missing() {  # install_missing [packages], by default those above
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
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
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >&2
}

jobs() { nproc 2>/dev/null || echo 2; }

build() {  # build DIR [cmake options]
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

# Editors and clang-tidy find the compile commands of the main build here.
link_compile_commands() {
  [ -e compile_commands.json ] || ln -s build/compile_commands.json compile_commands.json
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
    install_missing
    build build
    link_compile_commands
    exec ./build/app/nordax "$@"
    ;;
  test)
    install_missing
    build build
    link_compile_commands
    run_tests build --label-exclude slow
    ;;
  test-all)
    install_missing
    build build
    link_compile_commands
    run_tests build
    ;;
  lint)
    install_missing
    install_missing "${LINT_PACKAGES[@]}"
    build build
    link_compile_commands
    # The files CMake compiles; tests/boundary holds a file meant not to compile.
    mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/boundary/')
    clang-format --dry-run --Werror "${sources[@]}"
    printf '%s\n' "${sources[@]}" | grep '\.cpp$' |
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
    build build
    link_compile_commands
    ;;
  cross)
    # Debian's cross compilers; qemu runs what they build. The headless
    # program needs neither SDL nor libpng, and no test library.
    case "${1:-}" in
      aarch64) triple=aarch64-linux-gnu ;;
      i386) triple=i686-linux-gnu ;;
      *)
        echo "usage: ./build.sh cross aarch64|i386" >&2
        exit 2
        ;;
    esac
    install_missing cmake make "g++-$triple" qemu-user
    build "build-$1" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$triple.cmake" \
      -DNORDAX_DESKTOP=OFF -DNORDAX_PNG=OFF -DNORDAX_TESTS=OFF -DNORDAX_BENCHMARKS=OFF
    ;;
  packages)
    [ $# -gt 0 ] && install_missing "$@"
    ;;
  *)
    echo "usage: ./build.sh [play|test|test-all|sanitize|lint|build|cross|packages] [nordax options]" >&2
    exit 2
    ;;
esac
