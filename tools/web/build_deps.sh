#!/usr/bin/env bash
# Builds the libraries the web edition links as static WebAssembly libraries
# with emscripten, from Debian's own source packages (Debian's patches
# applied), into DEPS_DIR/prefix: zlib, libpng, libjpeg-turbo (no SIMD),
# lcms2, SDL2 (WebAudio sound and browser events, no threads), SDL2_image
# (BMP, PCX, JPEG and PNG through libjpeg-turbo and libpng, as Debian's
# desktop build decodes them) and SDL2_mixer (WAV only). Emscripten's own
# ports would download sources while building; these come from the archive.
#
# Usage: tools/web/build_deps.sh [DEPS_DIR]      (default: build-web/deps)
# A package is built again only when its Debian version, its recipe below
# (with tools/web/PACKAGE), the compiler or a library it is built against
# changes (a stamp a package), so DEPS_DIR may be shared by
# several checkouts (one build at a time holds it). SOMNARA_DEBIAN_SOURCES
# may name a folder that already holds the .dsc files and tarballs.
set -euo pipefail
cd "$(dirname "$0")/../.."
deps=$(realpath -m "${1:-build-web/deps}")
prefix=$deps/prefix
mkdir -p "$prefix" "$deps/stamps" "$deps/src" "$deps/build"
exec 9>"$deps/lock"
flock 9

# Emscripten's tools find their node modules here; node 20's own fetch
# breaks how this emscripten loads a .wasm under node.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
export CFLAGS="-O2"
jobs=$(nproc)
emcc_version=$(emcc -dumpversion)

cmake_build() {  # source folder, build folder, then -D options
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1
}

build_zlib() {
  (cd "$1" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a &&
    emmake make install) >"$2.log" 2>&1
}

build_libpng1.6() {
  cmake_build "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_libjpeg-turbo() {
  # CMake's size check misreads a WebAssembly object (it finds 9 for
  # size_t), so the sizes of wasm32 are given; this library takes a
  # relative library folder as relative to the build folder.
  cmake_build "$1" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib"
}

build_lcms2() {
  # Only the library: the utilities need libtiff and libjpeg of their own.
  (cd "$1" && emconfigure ./configure --prefix="$prefix" --disable-shared --enable-static --without-jpeg \
    --without-tiff --without-zlib && emmake make -j"$jobs" -C src && emmake make -C src install &&
    emmake make -C include install && emmake make install-pkgconfigDATA) >"$2.log" 2>&1
}

build_libsdl2() {
  # SDL's own configure step runs a few hundred checks of an emcc compile and
  # link each (minutes); its tree's ready configuration for emscripten needs
  # none, so tools/web/libsdl2 compiles the sources that configuration uses.
  # The SDL target files of an earlier recipe are not to linger.
  rm -rf "$prefix/lib/cmake/SDL2"
  cmake_build tools/web/libsdl2 "$2" -DSDL_SOURCE="$1"
}

build_libsdl2-image() {
  local formats=()
  for f in AVIF GIF JXL LBM PNM QOI SVG TGA TIF WEBP XCF XPM XV; do formats+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_build "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_PCX=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=OFF "${formats[@]}"
}

build_libsdl2-mixer() {
  cmake_build "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
}

# The versions Debian offers, the one the desktop build uses first, then
# the newest first (an archive may no longer hold every listed version).
versions() {  # source package, the binary package the desktop build links
  local listed installed
  listed=$(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u -r -V)
  installed=$(dpkg-query -W -f='${source:Version}' "$2" 2>/dev/null || true)
  if [ -n "$installed" ] && grep -qxF "$installed" <<<"$listed"; then echo "$installed"; fi
  grep -vxF "${installed:-none}" <<<"$listed" || true
}

# Unpacks a version's source (with Debian's patches) into DIR/tree;
# fails when the archive no longer has it.
unpack() {  # source package, version, folder
  local dsc="$1_${2#*:}.dsc" from=$3
  rm -rf "$3" && mkdir -p "$3"
  if [ -n "${SOMNARA_DEBIAN_SOURCES:-}" ] && [ -f "$SOMNARA_DEBIAN_SOURCES/$dsc" ]; then
    from=$SOMNARA_DEBIAN_SOURCES
  else
    (cd "$3" && apt-get source --download-only -qq "$1=$2" >/dev/null 2>&1) || return 1
  fi
  dpkg-source -x "$from/$dsc" "$3/tree" >"$3.log" 2>&1
}

# What a package is built by: its function below, the files of
# tools/web/PACKAGE if there are any, and the stamps of the packages it is
# built against (so that it is built again when one of them is).
recipe() {  # source package, then the packages it is built against
  declare -f "build_$1"
  if [ -d "tools/web/$1" ]; then find "tools/web/$1" -type f | sort | xargs cat; fi
  for against in "${@:2}"; do cat "$deps/stamps/$against"; done
}

build() {  # source package, binary package, then the packages it is built against
  local pkg=$1 stamp=$deps/stamps/$1 list version key
  list=$(versions "$pkg" "$2")
  if [ -z "$list" ]; then
    echo "No source of $pkg known: apt-get update, deb-src lines needed" >&2
    return 1
  fi
  for version in $list; do
    key="$version $emcc_version $(recipe "$pkg" "${@:3}" | sha256sum | cut -c1-16)"
    if [ "$(cat "$stamp" 2>/dev/null)" = "$key" ]; then
      echo "$pkg $version: built already"
      return 0
    fi
    if unpack "$pkg" "$version" "$deps/src/$pkg"; then
      echo "$pkg $version: building"
      rm -rf "$deps/build/$pkg"
      mkdir -p "$deps/build/$pkg"
      local start=$SECONDS
      "build_$pkg" "$deps/src/$pkg/tree" "$deps/build/$pkg" ||
        { echo "$pkg failed: see $deps/build/$pkg.log" >&2; return 1; }
      echo "$key" >"$stamp"
      echo "$pkg $version: built in $((SECONDS - start)) s"
      return 0
    fi
  done
  echo "No version of $pkg could be fetched ($list)" >&2
  return 1
}

if [ -z "$(apt-cache showsrc --only-source zlib 2>/dev/null)" ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
fi

# SDL2 compiles beside the image libraries, whose configure steps keep one
# core busy at a time.
build libsdl2 libsdl2-2.0-0 &
sdl=$!
build zlib zlib1g
build libpng1.6 libpng16-16 zlib
build libjpeg-turbo libjpeg62-turbo
build lcms2 liblcms2-2
wait "$sdl"
build libsdl2-image libsdl2-image-2.0-0 libsdl2 zlib libpng1.6 libjpeg-turbo
build libsdl2-mixer libsdl2-mixer-2.0-0 libsdl2
