#!/usr/bin/env bash
# Sets up what building and running need on a Debian machine, builds, and
# starts Somnara. A build folder made here leaves the tests out (./test.sh
# installs what they need and turns them on); one made by ./test.sh keeps them.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
if [ -f build/CMakeCache.txt ]; then
  bash tools/build.sh
else
  bash tools/build.sh -DSOMNARA_TESTS=OFF
fi
cd build/run
exec ./somnara
