#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/, replays their stored
# corpus, then runs each for a short while. A finding fails the run and
# leaves its input in build-fuzz/findings/<name>/; what the fuzzers add is
# kept in build-fuzz/corpus/<name>/ for the next run.
# FUZZ_SECONDS sets the time each fuzzer runs (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=build-fuzz

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSOMNARA_FUZZ=ON -DSOMNARA_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target somnara_fuzzers
(cd "$build" && ctest --output-on-failure)

# Every fuzzer runs within the program's own memory budget: an input that
# makes a decoder ask for more than 512 MiB at once, or the process grow past
# 1 GiB, is a finding, and so is one that takes more than a few seconds.
# Allocations are not allowed to fail quietly: a decoder asking for an
# impossible size is a finding too, not a refusal.
limits=(-malloc_limit_mb=512 -rss_limit_mb=1024 -timeout=5)

bmpsuite=tests/data/bmpsuite
# name and the longest input: the BMP Suite's files reach 64 KiB; a manual
# of 8 KiB already turns ten pages, each drawn under the sanitizers.
for target in pictures:65536 manual:8192 samples:16384 dos_names:512; do
  name=${target%%:*}
  max_len=${target#*:}
  seeds=(fuzz/corpus/"$name")
  if [ "$name" = pictures ]; then seeds+=("$bmpsuite"/g "$bmpsuite"/q "$bmpsuite"/b "$bmpsuite"/x); fi
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  log="$build/findings/$name/fuzz.log"
  echo "fuzz_$name: $seconds s"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" "${limits[@]}" \
    -max_len="$max_len" -dict="fuzz/dictionaries/$name.dict" -artifact_prefix="$build/findings/$name/" \
    -print_final_stats=1 "$build/corpus/$name" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$name found a fault; the input is in $build/findings/$name/" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
