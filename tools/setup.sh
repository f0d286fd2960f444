#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when
# they are missing. Through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  liblcms2-dev libimagequant-dev zlib1g-dev python3
  libebur128-dev
  fonts-liberation2
  libfreetype-dev xfonts-75dpi
  libgtest-dev
  clang libclang-rt-dev
  espeak-ng
  xvfb xauth xdotool x11-apps netpbm x11-xkb-utils
  librsvg2-bin gzip man-db
  dpkg-dev file desktop-file-utils appstream lintian
)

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
