#!/usr/bin/env bash
# Builds the post generator in Release and opens it: installs what is
# missing, configures build/release as bench/run.sh does, builds only the
# program and starts it.
#   ./run.sh [-j jobs]    jobs: build jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: ./run.sh opens a window and needs DISPLAY or WAYLAND_DISPLAY. Without one, try: xvfb-run ./run.sh" >&2
  exit 1
fi
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
  -j) jobs=$2; shift 2 ;;
  -j*) jobs=${1#-j}; shift ;;
  *) echo "usage: ./run.sh [-j jobs]" >&2; exit 2 ;;
  esac
done
echo "== installing what is missing (build tools, libraries, SDL2)"
# shellcheck source=cmake/build-packages.sh
. cmake/build-packages.sh
cmake/install-packages.sh "${build_packages[@]}" libsdl2-dev
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build/release
echo "== configuring $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGW_SANITIZE=OFF -DGW_LTO_JOBS="$jobs" >/dev/null
echo "== building Vorn (a first build takes several minutes)"
cmake --build "$build" -j"$jobs" --target Vorn
echo "== starting $build/app/Vorn"
exec "$build/app/Vorn"
