#!/usr/bin/env bash
# Installs the Debian packages that building and running need, when they are
# missing; with --tests also those the tests, fuzzers, sanitizer run,
# package checks and the web edition need; with --web those of the web
# edition alone (emscripten, and what fetches Debian's sources for its
# libraries: tools/web/build_deps.sh). Through sudo when not root.
set -euo pipefail

# The compiler, the libraries, and what the build makes the data files,
# the font, the icons, the manual pages and the translations with.
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  liblcms2-dev libimagequant-dev zlib1g-dev libebur128-dev libfreetype-dev
  fonts-liberation2 xfonts-75dpi espeak-ng librsvg2-bin gzip gettext
)
# The web edition's build (and the server of ./run.sh --web); its tests
# add the browser and what drives it.
web_packages=(emscripten nodejs ninja-build dpkg-dev python3)
web_test_packages=(chromium chromium-driver python3-selenium)
case "${1:-}" in
  --tests)
    packages+=(
      libgtest-dev python3 clang-format
      clang libclang-rt-dev
      xvfb xauth xdotool x11-apps x11-utils netpbm x11-xkb-utils openbox libx11-dev
      man-db dpkg-dev file desktop-file-utils appstream lintian
      ffmpeg gnuplot-nox
      "${web_packages[@]}" "${web_test_packages[@]}"
    )
    ;;
  --web) packages+=("${web_packages[@]}") ;;
  "") ;;
  *) echo "usage: $0 [--tests|--web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
