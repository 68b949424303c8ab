#!/usr/bin/env bash
# Installs what is missing, builds Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

. cmake/build-packages.sh
# SDL2 and a private X server with the test extension: the tests drive the
# SDL2 back end and the real program through it.
cmake/install-packages.sh "${build_packages[@]}" libsdl2-dev xvfb xauth libx11-dev libxtst-dev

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
