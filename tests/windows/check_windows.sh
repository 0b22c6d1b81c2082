#!/usr/bin/env bash
# The Windows build under wine: the whole headless show byte for byte the
# golden file (line ends \n); act 22's PNG frames the native ones pixel for
# pixel; a video's frames handed to an ffmpeg.exe on PATH (a stand-in) as on
# Linux; the Win32 window (act 22 ending by itself; modifiers, Alt+Enter,
# PrtSc, Enter and closing it); states saved on Linux load under Windows and
# the other way round; a bad command line exits 2; the safe output
# file replaces what was there and writes a device in place; and the build's
# own checks (the passes' property tests, the software type's table, the
# libretro DLL played by a MinGW frontend against the golden file).
#   tests/windows/check_windows.sh    (after ./build.sh test, whose program and X probe it
#                                      uses; it builds build-windows/ itself)
set -euo pipefail
cd "$(dirname "$0")/../.."
export WINEDEBUG=-all
./build.sh cross windows >/dev/null
wine_program=/usr/lib/wine/wine64
. tests/support/time_limit.sh
wine() { limited "$wine_program" "$@"; }
exe=build-windows/app/nordax.exe
golden=tests/golden/show.checksums
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "windows: $*" >&2
  status=1
}

wine "$exe" --version | sed 's/^/windows: /'

# What a Windows program carries: an icon (four sizes), its version from
# debian/changelog, and a manifest that makes it per-monitor DPI aware with
# the UTF-8 code page.
resources=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/The .rsrc Resource Directory/,$p')
for type in 0x000003 0x00000e 0x000010 0x000018; do  # icon, icon group, version, manifest
  grep -qE "^0[0-9a-f]+   Entry: ID: $type," <<<"$resources" || fail "nordax.exe has no resource of type $type"
done
version=$(sed -n '1s/^nordax (\([0-9.]*\)).*/\1/p' debian/changelog)
strings -el "$exe" | grep -qx "$version" || fail "nordax.exe does not carry its version $version"
for setting in "PerMonitorV2" "<activeCodePage" ; do
  grep -qF "$setting" "$exe" || fail "nordax.exe's manifest lacks $setting"
done
echo "windows: nordax.exe carries its icon, version $version and a DPI-aware manifest"

# An older file in the way is replaced whole.
echo "an older file" >"$work/show.checksums"
if wine "$exe" --checksums "$work/show.checksums" </dev/null >"$work/out" 2>"$work/err"; then
  if cmp -s "$work/show.checksums" "$golden"; then
    echo "windows: identical to show.checksums, $(wc -l <"$golden") frames"
  else
    fail "the checksums differ from the golden file"
  fi
else
  fail "the show failed: $(cat "$work/err")"
fi
leftovers=$(find "$work" -name '.*nordax-*' | wc -l)
[ "$leftovers" -eq 0 ] || fail "$leftovers temporary files left beside the output"

# A device is written in place, not replaced.
wine "$exe" --checksums NUL --acts 22 </dev/null >/dev/null 2>"$work/err" ||
  fail "--checksums NUL failed: $(cat "$work/err")"

# Act 22's PNG frames (through zlib, as MinGW has no libpng): the native
# build's pixels.
windows_path() {  # the Windows name of a path here: wine's drive Z: is /
  local path=${1//\//\\}
  echo "Z:$path"
}
if wine "$exe" --record "$(windows_path "$work/windows/")" --acts 22 \
  </dev/null >/dev/null 2>"$work/err" &&
  build/app/nordax --record "$work/native/" --acts 22 </dev/null >/dev/null; then
  same=0
  for frame in "$work"/native/*.png; do
    name=$(basename "$frame")
    if [ -f "$work/windows/$name" ] &&
      cmp -s <(convert "$frame" rgb:-) <(convert "$work/windows/$name" rgb:-); then
      same=$((same + 1))
    else
      fail "PNG frame $name differs from the native one"
    fi
  done
  [ "$(ls "$work/windows" | wc -l)" -eq "$same" ] || fail "the frames are not the native ones"
  echo "windows: act 22's $same PNG frames have the native pixels"
else
  fail "recording act 22 failed: $(cat "$work/err")"
fi

# States saved on Linux go on under Windows as they would have gone on
# where they were saved, and states saved under Windows go on here.
state_check=build-windows/tests/exactness/state_check.exe
mkdir -p "$work/states-native" "$work/states-windows"
if build/tests/exactness/state_check save "$work/states-native" >/dev/null &&
  wine "$state_check" load "$(windows_path "$work/states-native")" >"$work/states" &&
  wine "$state_check" save "$(windows_path "$work/states-windows")" >/dev/null &&
  build/tests/exactness/state_check load "$work/states-windows" >>"$work/states"; then
  echo "windows: states saved on Linux load under wine and the other way round" \
    "($(head -n1 "$work/states" | tr -d '\r'))"
else
  fail "saved states do not cross: $(tr -d '\r' <"$work/states")"
fi

# A video through an ffmpeg.exe found on PATH, with a stand-in of ours that
# keeps the frames it is sent: the same bytes as a Linux run sends. (Asked
# to count them, each stand-in counts what it kept: frames of 320 x 200 RGB.)
mkdir -p "$work/fake"
cat >"$work/fake/ffmpeg" <<'SCRIPT'
#!/bin/bash
case " $* " in
  *" -progress "*)
    while [ "$1" != -i ]; do shift; done
    echo "frame=$(($(stat -c %s "${2#file:}") / 1920000))"
    echo progress=end
    exit 0 ;;
esac
last=${*: -1}
exec cat >"${last#file:}"
SCRIPT
chmod +x "$work/fake/ffmpeg"
if PATH="$work/fake:$PATH" build/app/nordax --record "$work/native.mkv" --acts 22 \
  </dev/null >/dev/null 2>"$work/err" &&
  WINEPATH="$(windows_path "$PWD/build-windows/tests/windows/fake")" \
    wine "$exe" --record "$(windows_path "$work/windows.mkv")" --acts 22 \
    </dev/null >/dev/null 2>>"$work/err"; then
  if cmp -s "$work/native.mkv" "$work/windows.mkv"; then
    echo "windows: act 22's video frames reach ffmpeg.exe as on Linux ($(wc -c <"$work/windows.mkv") bytes)"
  else
    fail "the frames sent to ffmpeg.exe differ from the native ones"
  fi
else
  fail "recording a video through the stand-in ffmpeg failed: $(cat "$work/err")"
fi

# Names of any letters Windows allows (the command line taken in UTF-16;
# wine hands the arguments over by the locale's UTF-8): a checksums file,
# and a folder of frames whose name ends in a backslash.
names_ok=1
for name in "café.txt" "é日本.txt"; do
  if ! (cd "$work" && LC_ALL=C.UTF-8 wine "$OLDPWD/$exe" --checksums "$name" --acts 22 \
    </dev/null >/dev/null 2>"$work/err") || [ ! -s "$work/$name" ]; then
    fail "--checksums $name: $(cat "$work/err")"
    names_ok=0
  fi
done
if ! (cd "$work" && LC_ALL=C.UTF-8 wine "$OLDPWD/$exe" --record 'ö2\' --acts 22 \
  </dev/null >/dev/null 2>"$work/err") || [ "$(ls "$work/ö2" | wc -l)" -ne 32 ]; then
  fail "--record ö2\\: $(cat "$work/err")"
  names_ok=0
fi
[ "$names_ok" = 1 ] && echo "windows: outputs named café.txt, é日本.txt and ö2\\ are written"

# A failed write says what happened, as on Linux: a pipe whose reader has
# gone, and a full disk where a small file system can be had (root).
wine "$exe" --headless </dev/null 2>"$work/err" | head -c 10 >/dev/null || true
grep -q "Broken pipe" "$work/err" || fail "a closed pipe said: $(cat "$work/err")"
if mkdir -p "$work/small" && mount -t tmpfs -o size=200k tmpfs "$work/small" 2>/dev/null; then
  if wine "$exe" --checksums "$(windows_path "$work/small/c.txt")" </dev/null >/dev/null \
    2>"$work/err"; then
    fail "a full disk went unnoticed"
  else
    grep -q "No space left on device" "$work/err" || fail "a full disk said: $(cat "$work/err")"
  fi
  umount "$work/small"
  echo "windows: a closed pipe and a full disk are named as on Linux"
else
  echo "windows: a closed pipe is named as on Linux (no small file system for a full disk here)"
fi

# The window (Win32, on wine's X11 driver, under Xvfb). wine's session
# keeps the display it started with, so it is started anew on this one and
# ended after it.
/usr/lib/wine/wineserver64 -k 2>/dev/null || true
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
playing() { kill -0 "$show" 2>/dev/null; }
window_show() {  # window_show NAME [options]: in the background, its window focused
  local name=$1
  shift
  (cd "$work" && exec timeout 60 "$wine_program" "$OLDPWD/$exe" "$@") \
    </dev/null >"$work/$name.out" 2>"$work/$name.err" &
  show=$!
  window=""
  # wine's first window on a new display can take several seconds.
  for _ in $(seq 300); do
    window=$(xdotool search --name '^nordax$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    playing || break
    sleep 0.1
  done
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null
  [ -n "$window" ]
}
ended_with() {  # ended_with NAME CODE TEXT: the show's end, its code and a line it wrote
  local name=$1 want=$2 text=$3 code=0
  wait "$show" || code=$?
  if [ "$code" -ne "$want" ]; then
    fail "$name: exited $code, not $want: $(cat "$work/$name.err")"
  elif ! grep -qF "$text" "$work/$name.out"; then
    fail "$name: did not write \"$text\""
  else
    return 0
  fi
  return 1
}

# --acts 22 plays the last act in it and ends by itself with the closing text.
started=$SECONDS
if ! window_show last_act --scale 1 --acts 22; then
  fail "no window opened for --acts 22: $(cat "$work/last_act.err")"
elif ended_with last_act 0 "No, wait! The code is 99% tovask... ok... c ya."; then
  echo "windows: --acts 22 played in a Win32 window and ended with the closing text" \
    "in $((SECONDS - started)) s"
fi

# Modifiers alone give no key; Alt+Enter fills the screen; PrtSc saves the
# picture; the key after Pause goes nowhere; Enter aborts.
rm -f "$work"/nordax-*.png
if window_show keys --scale 1; then
  # The window's own icon, which wine hands the X server from the class.
  xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q "_NET_WM_ICON(CARDINAL) = " ||
    fail "keys: the window has no icon of its own"
  for key in Shift_L Control_R Alt_L Caps_Lock Caps_Lock; do
    xdotool key "$key"
    sleep 0.3
    playing || fail "keys: $key alone ended the show"
  done
  # (As large as the monitor wine makes of Xvfb's screen: 1024 x 768 here.)
  xdotool key alt+Return
  full=""
  for _ in $(seq 50); do
    full=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/^ *Geometry: //p')
    [ "${full%x*}" -ge 1024 ] 2>/dev/null && break
    sleep 0.1
  done
  [ "${full%x*}" -ge 1024 ] 2>/dev/null || fail "keys: Alt+Enter gave $full, not the whole screen"
  playing || fail "keys: Alt+Enter ended the show"
  xdotool key Print
  for _ in $(seq 50); do [ -s "$work/nordax-0001.png" ] && break; sleep 0.1; done
  # The window shows the text mode from the start: the caption's picture is
  # 3200 x 2400, the graphics' 1600 x 1200.
  case "$(identify -format '%w %h' "$work/nordax-0001.png" 2>/dev/null)" in
    "1600 1200" | "3200 2400") ;;
    *) fail "keys: PrtSc saved no picture of the screen" ;;
  esac
  xdotool getwindowname "$window" 2>/dev/null | grep -q "picture saved as nordax-0001.png" ||
    fail "keys: after PrtSc the title says $(xdotool getwindowname "$window" 2>/dev/null)"
  # Pause holds the show until the next key, which goes nowhere. Had it
  # gone on, it would abort the show, whose line read then ends at once
  # (standard input is /dev/null): the program would write the message and
  # end.
  xdotool key Pause
  # The title says so, and the saved picture's name before it.
  for _ in $(seq 50); do
    xdotool getwindowname "$window" 2>/dev/null | grep -q "paused" && break
    sleep 0.1
  done
  xdotool getwindowname "$window" 2>/dev/null | grep -q "paused: any key goes on" ||
    fail "keys: paused, the title says $(xdotool getwindowname "$window" 2>/dev/null)"
  xdotool key x
  for _ in $(seq 50); do
    xdotool getwindowname "$window" 2>/dev/null | grep -q "paused" || break
    sleep 0.1
  done
  # A picture saved after the x is a later turn of the window's loop than
  # the step after it: had the x reached the show, its message is out.
  xdotool key Print
  for _ in $(seq 50); do [ -s "$work/nordax-0002.png" ] && break; sleep 0.1; done
  [ -s "$work/nordax-0002.png" ] || fail "keys: after Pause and x, PrtSc saved no picture"
  playing || fail "keys: the key after Pause ended the show"
  grep -q "Inge minne" "$work/keys.out" && fail "keys: the key after Pause aborted the show"
  xdotool key Return
  ended_with keys 0 "Inge minne/programmet avbr" &&
    echo "windows: modifiers alone do not abort, Alt+Enter fills the screen," \
      "PrtSc saves the picture, the key after Pause goes nowhere, Enter aborts"
else
  fail "no window opened: $(cat "$work/keys.err")"
fi

# Closing the window ends the show.
if window_show close --scale 1; then
  build/tests/host/x_probe close "$window" || fail "could not ask the window to close"
  ended_with close 0 "Inge minne/programmet avbr" && echo "windows: closing the window ends the show"
else
  fail "no window opened: $(cat "$work/close.err")"
fi
/usr/lib/wine/wineserver64 -k 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
unset DISPLAY

code=0
wine "$exe" --no-such-option </dev/null >/dev/null 2>"$work/err" || code=$?
[ "$code" -eq 2 ] || fail "a bad command line exited $code, not 2"
grep -q "unknown option" "$work/err" || fail "a bad command line said: $(cat "$work/err")"

if (cd build-windows && ctest --output-on-failure >"$work/ctest" 2>&1); then
  grep -E "tests passed" "$work/ctest" | sed 's/^/windows checks: /'
else
  cat "$work/ctest" >&2
  fail "the checks under wine failed"
fi

[ "$status" -eq 0 ] && echo "windows: the show under wine is the golden one"
exit "$status"
