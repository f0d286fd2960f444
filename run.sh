#!/usr/bin/env bash
# Sets everything up on a Debian machine, builds, and starts Somnara.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
bash tools/build.sh
cd build/run
exec ./somnara
