#!/bin/bash
# Frame pacing in a real full-screen window on a virtual X server of a given
# size, with the CPU the X server spends on showing the frames beside the
# program's own: with a window surface in shared memory the server does the
# last copy, so the program's share alone would tell half the story.
#
#   bench/frame_pacing_xvfb.sh [WIDTHxHEIGHT] [BENCH [ARGUMENT]]
# BENCH defaults to build/bench/frame_pacing_bench; ARGUMENT goes to it
# ("integer": whole-number steps only).
set -euo pipefail
size=${1:-1366x768}
bench=${2:-build/bench/frame_pacing_bench}

# The server picks a free display itself and writes its number to fd 3.
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 100); do
  [ -s "$number" ] && break
  sleep 0.1
done
display=:$(head -1 "$number")

# User plus system time of a process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

before=$(ticks "$server")
start=$(date +%s.%N)
DISPLAY=$display SDL_AUDIODRIVER=dummy "$bench" "${@:3}"
end=$(date +%s.%N)
after=$(ticks "$server")
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$start" -v e="$end" \
  'BEGIN { printf "X server CPU over the whole run (%.1f s, 10 s of it animating): %.2f s, %.1f %% of a core while animating\n", e - s, t / hz, 100 * t / hz / 10 }'
