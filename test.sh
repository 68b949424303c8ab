#!/usr/bin/env bash
# Installs what is missing, builds Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

# fonts-droid-fallback: the committed text vectors draw ideographs through it.
packages=(cmake ninja-build ccache g++ pkg-config libgtest-dev libgmock-dev
  libbenchmark-dev libicu-dev libcairo2-dev libpango1.0-dev libpng-dev
  libjpeg62-turbo-dev libsqlite3-dev libpcre2-dev libfontconfig-dev
  fonts-dejavu-core fonts-droid-fallback libsdl2-dev xvfb xauth libx11-dev libxtst-dev)
cmake/install-packages.sh "${packages[@]}"

# Relative paths and no working directory in the hash: a fresh clone at
# another path (CI) reuses the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build/debug
# The test binaries and the libraries compile their sources eight to a unit:
# the headers they share are parsed once a unit instead of once a source. The
# project's libraries are shared: each program links them instead of holding
# a copy.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGW_SANITIZE=ON -DGW_UNITY_TESTS=ON \
  -DGW_UNITY_LIBS=ON -DGW_SHARED_LIBS=ON
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
