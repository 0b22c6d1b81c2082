#!/usr/bin/env bash
# Installs what is missing, builds, and plays the show or runs the tests.
#   ./build.sh play [nordax options]   build and play the show
#   ./build.sh test                    build and run the tests, all but the slow ones
#   ./build.sh test-all                build and run every test, the slow ones too
#   ./build.sh sanitize                build and run every test under ASan and UBSan
#   ./build.sh build                   build only
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build, the program and its tests need.
PACKAGES=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libpng-dev libsdl2-dev libhwy-dev
  xvfb xdotool tmux ffmpeg imagemagick x11-utils openbox libx11-dev
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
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
  *)
    echo "usage: ./build.sh [play|test|test-all|sanitize|build] [nordax options]" >&2
    exit 2
    ;;
esac
