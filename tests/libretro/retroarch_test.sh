#!/usr/bin/env bash
# The core in RetroArch itself, under Xvfb: after --max-frames=N the
# screenshot RetroArch takes is the core's own frame N-1, which must be the
# native program's PNG frame of the same picture, pixel for pixel. Once from
# the build tree, once from an install prefix.
#
#   retroarch_test.sh RETROARCH CORE FRONTEND NORDAX BUILD_DIR
# Exits 0 when both pass, 1 when one fails, 77 (skipped) without Xvfb.
set -u
retroarch=$1
core=$2
frontend=$3
nordax=$4
build=$5
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
command -v compare >/dev/null || { echo "FAIL: ImageMagick's compare is not installed"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# No sound, no vsync: RetroArch runs the frames as fast as it can; its own
# settings are left alone.
cat >"$work/retroarch.cfg" <<'CFG'
video_gpu_screenshot = "false"
audio_driver = "null"
menu_driver = "rgui"
video_driver = "sdl2"
video_vsync = "false"
config_save_on_exit = "false"
CFG

text_runs=$("$frontend" "$core" --first-graphics-run) || fail "the frontend could not play the core"

# Frame FRAME of act ACT in RetroArch, from CORE.
check_frame() {  # check_frame CORE FRAME ACT LABEL
  local from=$1 frame=$2 act=$3 label=$4
  local runs=$((frame + text_runs + 1))
  local shot="$work/$label.png"
  HOME="$work" timeout 120 "$retroarch" -L "$from" --appendconfig="$work/retroarch.cfg" \
    --max-frames="$runs" --max-frames-ss --max-frames-ss-path="$shot" \
    >"$work/$label.log" 2>&1 || fail "$label: RetroArch failed: $(tail -5 "$work/$label.log")"
  [ -s "$shot" ] || fail "$label: no screenshot: $(tail -5 "$work/$label.log")"
  "$nordax" --record "$work/$label-frames/" --acts "$act" </dev/null >/dev/null 2>&1 ||
    fail "$label: the native program made no frames"
  local png
  png=$(printf '%s/%s-frames/%06d.png' "$work" "$label" "$frame")
  [ -f "$png" ] || fail "$label: frame $frame is not in act $act"
  local differ
  differ=$(compare -metric AE "$shot" "$png" null: 2>&1)
  [ "$differ" = 0 ] || fail "$label: $differ pixels differ from frame $frame"
  echo "$label: RetroArch's frame $((runs - 1)) is frame $frame, pixel for pixel"
}

check_frame "$core" 3400 9 build-tree

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
installed=$(find "$work/prefix" -path '*/libretro/nordax_libretro.so' | head -n1)
[ -n "$installed" ] || fail "the core was not installed into lib*/libretro/"
[ -f "$work/prefix/share/libretro/info/nordax_libretro.info" ] || fail "no .info installed"
check_frame "$installed" 2700 6 installed
echo "PASS"
