#!/usr/bin/env bash
# Decodes the pictures below the folders given with the desktop build of
# tests/web/decode_pictures.cpp and with its web build under node, and
# fails when the two outputs differ in any line, or when a file of the BMP
# Suite's good set is refused. Exits 77 (skipped) when there is no web build.
# Usage: picture_parity.sh NATIVE_PROGRAM WEB_PROGRAM.js FOLDER...
set -euo pipefail
native=$1 web=$2
shift 2
if [ ! -f "$web" ]; then
  echo "No web build at $web (tools/web/build.sh makes it): skipped"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$native" "$@" >"$out/desktop"
NODE_OPTIONS=--no-experimental-fetch node "$web" "$@" >"$out/web"
if ! diff -u "$out/desktop" "$out/web"; then
  echo "The web edition decodes differently (- desktop, + web)"
  exit 1
fi
grep -E '^[^ ]+/: ' "$out/web"
if ! grep -qx 'g/: 27 decoded, 0 refused' "$out/web"; then
  echo "The BMP Suite's good set does not decode whole"
  exit 1
fi
echo "$(wc -l <"$out/web") lines the same on the desktop and the web"
