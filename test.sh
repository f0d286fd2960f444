#!/usr/bin/env bash
# Sets everything up on a Debian machine, builds, and runs every test
# (the real-window tests start their own virtual X server).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
bash tools/build.sh
cd build
ctest --output-on-failure -j"$(nproc)"
