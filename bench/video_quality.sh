#!/bin/sh
# Time, size and quality of the default mp4 recording of the whole show, made
# by one encoder (NORDAX_VIDEO_PARTS=1) and in parts side by side (the
# default). The show is recorded as each mp4 (timed) and as the lossless
# mkv; frame i of an mp4 is compared with frame i of the mkv (paired by
# index: the mkv keeps whole milliseconds, so pairing by time would match
# about half the frames with the frame before), both in exact RGB, and PSNR
# is given from the mean squared error over the whole show and over acts
# 16-18 (the credits panel's noise and the warp, the hardest part), with the
# worst frame.
# Usage: bench/video_quality.sh [path/to/nordax]   (default: build/app/nordax)
set -eu
nordax=${1:-build/app/nordax}
[ -x "$nordax" ] || { echo "no program at $nordax (give its path)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$nordax" --record "$work/show.mkv" --checksums "$work/acts.txt" </dev/null >/dev/null
pair="settb=1/70,setpts=N,scale=in_color_matrix=auto:in_range=auto:flags=accurate_rnd+full_chroma_int,format=rgb24"

measure() {  # measure NAME PARTS
  start=$(date +%s.%N)
  NORDAX_VIDEO_PARTS=$2 "$nordax" --record "$work/$1.mp4" </dev/null >/dev/null
  end=$(date +%s.%N)
  ffmpeg -v error -i "$work/$1.mp4" -i "$work/show.mkv" -lavfi \
    "[0]$pair[a];[1]$pair[b];[a][b]psnr=stats_file=$work/$1.psnr" -f null -
  size=$(stat -c %s "$work/$1.mp4")
  # acts.txt: line n is frame n and its act; the stats: n:N mse_avg:E ...
  awk -v name="$1" -v s="$start" -v e="$end" -v size="$size" '
    NR == FNR { act[FNR] = $2; next }
    {
      n = substr($1, 3) + 0
      split($2, m, ":")
      mse = m[2] + 0
      all += mse; frames++; if (mse > worst) worst = mse
      if (act[n] >= 16 && act[n] <= 18) { hard += mse; hardFrames++; if (mse > hardWorst) hardWorst = mse }
    }
    function db(x) { return x > 0 ? 10 * log(255 * 255 / x) / log(10) : 99 }
    END {
      printf "%s: %d frames in %.1f s (%.2fx real time), %.1f MB\n", name, frames, e - s, frames / 70 / (e - s), size / 1e6
      printf "  PSNR against the mkv: whole show %.2f dB (worst frame %.2f), acts 16-18 %.2f dB (worst frame %.2f)\n",
        db(all / frames), db(worst), db(hard / hardFrames), db(hardWorst)
    }' "$work/acts.txt" "$work/$1.psnr"
}

measure one-encoder 1
measure in-parts "${NORDAX_VIDEO_PARTS:-}"
