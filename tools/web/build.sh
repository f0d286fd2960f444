#!/usr/bin/env bash
# Builds the web edition into build-web/: first the libraries
# (build_deps.sh, into SOMNARA_WEB_DEPS_DIR, default build-web/deps/), then
# the layers and the web programs with emscripten. The build-time tools and the data files come from
# the desktop build folder (SOMNARA_NATIVE_BUILD, default build/), which has
# to be built first. Arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
deps=$(realpath -m "${SOMNARA_WEB_DEPS_DIR:-build-web/deps}")
bash tools/web/build_deps.sh "$deps"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOMNARA_WEB_DEPS="$deps/prefix" \
  -DSOMNARA_NATIVE_BUILD="${SOMNARA_NATIVE_BUILD:-$PWD/build}" "$@" >/dev/null
cmake --build build-web -j"$(nproc)"
