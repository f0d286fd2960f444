#!/usr/bin/env bash
# Sets up what building and running need on a Debian machine, builds, and
# starts Somnara. A build folder made here leaves the tests out (./test.sh
# installs what they need and turns them on); one made by ./test.sh keeps them.
#
# ./run.sh --web builds the web edition as well (build-web/site/, one static
# folder) and serves it at http://127.0.0.1:8080/ until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")"
web=0
if [ "${1:-}" = "--web" ]; then
  web=1
  shift
fi
if ((web)); then bash tools/setup.sh --web; else bash tools/setup.sh; fi
if [ -f build/CMakeCache.txt ]; then
  bash tools/build.sh
else
  bash tools/build.sh -DSOMNARA_TESTS=OFF
fi
if ((web)); then
  # The web edition takes its data files and build tools from build/.
  bash tools/web/build.sh
  exec /usr/bin/python3 tools/web/serve.py build-web/site --port "${SOMNARA_WEB_PORT:-8080}"
fi
cd build/run
exec ./somnara "$@"
