#!/usr/bin/env bash
# The core in RetroArch itself, under Xvfb: after --max-frames=N the
# screenshot RetroArch takes is the core's own frame N-1, which must be the
# native program's PNG frame of the same picture, pixel for pixel. Once from
# the build tree, once from an install prefix; then with rewind and run-ahead
# on (which RetroArch allows only for a core whose .info says its states are
# deterministic) and a state, saved by the test frontend, loaded at the start.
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

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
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

# Frame FRAME of act ACT in RetroArch, from CORE (its .info in INFO_DIR),
# after RUNS runs, with the settings of CONFIG besides.
check_frame() {  # check_frame CORE INFO_DIR FRAME ACT LABEL [RUNS CONFIG]
  local from=$1 info=$2 frame=$3 act=$4 label=$5
  local runs=${6:-$((frame + text_runs + 1))}
  local shot="$work/$label.png"
  {
    cat "$work/retroarch.cfg"
    echo "libretro_directory = \"$(dirname "$from")\""
    echo "libretro_info_path = \"$info\""
    cat "${7:-/dev/null}"
  } >"$work/$label.cfg"
  HOME="$work" timeout 120 "$retroarch" -L "$from" --appendconfig="$work/$label.cfg" \
    --max-frames="$runs" --max-frames-ss --max-frames-ss-path="$shot" --verbose \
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

check_frame "$core" "$build" 3400 9 build-tree

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
installed=$(find "$work/prefix" -path '*/libretro/nordax_libretro.so' | head -n1)
[ -n "$installed" ] || fail "the core was not installed into lib*/libretro/"
[ -f "$work/prefix/share/libretro/info/nordax_libretro.info" ] || fail "no .info installed"
check_frame "$installed" "$work/prefix/share/libretro/info" 2700 6 installed

# Rewind and run-ahead on, and a state saved after 3000 runs loaded at the
# start: 100 runs later RetroArch shows the frame 3100 runs show.
mkdir -p "$work/states"
"$frontend" "$core" --save-after 3000 "$work/states/nordax.state.auto" ||
  fail "the frontend saved no state"
cat >"$work/rewind-run-ahead.cfg" <<CFG
rewind_enable = "true"
run_ahead_enabled = "true"
run_ahead_frames = "1"
savestate_auto_load = "true"
savestate_directory = "$work/states"
CFG
check_frame "$core" "$build" $((3100 - text_runs - 1)) 8 states 100 "$work/rewind-run-ahead.cfg"
for unavailable in "Rewind unavailable" "Run-Ahead unavailable"; do
  ! grep -q "$unavailable" "$work/states.log" || fail "RetroArch said: $(grep "$unavailable" "$work/states.log")"
done
grep -q "Initializing rewind buffer" "$work/states.log" || fail "RetroArch made no rewind buffer"
grep -q "Auto-loading save state .* succeeded" "$work/states.log" || fail "RetroArch loaded no state"
echo "states: rewind and run-ahead are on, and a state loaded goes on exactly"
echo "PASS"
