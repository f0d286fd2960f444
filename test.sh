#!/usr/bin/env bash
# Sets up what building and testing need on a Debian machine, builds with
# the tests, and runs every test
# (the real-window tests start their own virtual X server).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh --tests
bash tools/build.sh -DSOMNARA_TESTS=ON
# The web edition, on the desktop build's tools and data; ctest compares
# how the two decode the pictures. Its libraries take minutes to build the
# first time: they are kept for every checkout on this machine.
web_start=$SECONDS
SOMNARA_WEB_DEPS_DIR=${SOMNARA_WEB_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/somnara/web-deps} bash tools/web/build.sh
echo "The web edition built in $((SECONDS - web_start)) s"
# Each in a build folder of its own: the fuzzers, and one real-window run
# under the sanitizers.
bash tools/fuzz.sh
bash tools/asan_window_run.sh
cd build
ctest --output-on-failure -j"$(nproc)"
