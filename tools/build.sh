#!/usr/bin/env bash
# Configures and builds in Release; the run folder ends up in build/run/.
# Arguments go to the configure step (e.g. -DSOMNARA_TESTS=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build build -j"$(nproc)"
