#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them (all, or the ones named).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGW_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
for exe in "$build"/bench/*/*_bench; do
  name=$(basename "$exe" _bench)
  [ $# -eq 0 ] || [[ " $* " == *" $name "* ]] || continue
  echo "== $name"
  "$exe"
done
