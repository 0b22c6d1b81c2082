#!/usr/bin/env bash
# Makes doc/show.png, the README's picture of the show: four frames (a title
# word, the fire, the dot ring, the credits waving), each at 640 x 480 (4:3,
# the pixels repeated), two by two. Needs the program built (./build.sh
# build) and ffmpeg.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
build/app/nordax --record "$frames/all/" > /dev/null
mkdir "$frames/chosen"
for frame in 000600 004000 006300 007900; do cp "$frames/all/$frame.png" "$frames/chosen/"; done
ffmpeg -loglevel error -y -framerate 1 -pattern_type glob -i "$frames/chosen/*.png" \
  -vf "scale=640:480:flags=neighbor,tile=2x2:padding=8:margin=8:color=0x202020" \
  -frames:v 1 -update 1 doc/show.png
echo "wrote doc/show.png"
