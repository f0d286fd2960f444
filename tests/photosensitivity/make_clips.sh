#!/usr/bin/env bash
# Makes the YUV4MPEG2 clips the reader and analyser tests read, with
# ffmpeg's lavfi sources: a full-screen white/black alternation at 4 and 2
# flashes a second, in 4:4:4 and 4:2:0, and plain colours in limited and full
# range and in mono. Usage: make_clips.sh FFMPEG OUTDIR
set -euo pipefail
ffmpeg=$1
out=$2
mkdir -p "$out"
size=160x120
# White for the first half of each period of `frames` frames at 60 a second.
alternation() {
  local frames=$1 on="255*lt(mod(N\,$1)\,$1/2)"
  echo "color=c=black:s=$size:r=60:d=2,format=rgb24,geq=r='$on':g='$on':b='$on'"
}
make() {  # name, lavfi graph, pixel format, extra options
  "$ffmpeg" -v error -nostdin -y -f lavfi -i "$2" -pix_fmt "$3" "${@:4}" -strict -1 "$out/$1.y4m"
}
make flash_4hz_444 "$(alternation 15)" yuv444p
make flash_4hz_420 "$(alternation 15)" yuv420p
make flash_2hz_444 "$(alternation 30)" yuv444p
make flash_2hz_420 "$(alternation 30)" yuv420p
make red_limited_444 "color=c=red:s=64x48:r=25:d=0.2" yuv444p
make red_full_444 "color=c=red:s=64x48:r=25:d=0.2" yuvj444p
make orange_limited_420 "color=c=0xFF8000:s=64x48:r=30000/1001:d=0.2" yuv420p
make grey_mono "color=c=0x808080:s=64x48:r=60:d=0.1" gray
touch "$out/made"
