#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them (all, or the ones named),
# each twice: plain, and warm (the allocator keeps freed memory, since on some
# virtual machines the first touch of a fresh page costs tens of microseconds
# and would otherwise dominate anything that allocates).
#   bench/run.sh [-j jobs] [name...] [-- benchmark flags...]
# jobs: build jobs (default: all cores). Flags after -- go to every program,
# e.g. bench/run.sh -j 3 graphics -- --benchmark_filter=Blit --benchmark_repetitions=5
# BENCH_MODES="plain" or "warm" runs only one of the two.
# Qt 5 is installed first (the vertical grid's figures stand beside Qt's table
# view); without it the script says so and fails. Each run's results go to
# build/release/bench-results as JSON, and the end of the output is the table
# of the goals in bench/goals.tsv that the runs cover, with a "met" column
# (bench/goals.py).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
names=()
flags=()
while [ $# -gt 0 ]; do
  case "$1" in
  -j) jobs=$2; shift 2 ;;
  -j*) jobs=${1#-j}; shift ;;
  --) shift; flags=("$@"); break ;;
  *) names+=("$1"); shift ;;
  esac
done
qt_missing() {
  echo "bench/run.sh: Qt 5 (qtbase5-dev) is missing$1; the vertical grid's Qt peer cannot be built" >&2
  exit 1
}
cmake/install-packages.sh qtbase5-dev || qt_missing " and could not be installed"
cmake/install-packages.sh python3
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGW_SANITIZE=OFF -DGW_LTO_JOBS="$jobs" >/dev/null
grep -q '^Qt5Widgets_DIR:PATH=/' "$build/CMakeCache.txt" || qt_missing " (CMake did not find it)"
# Only the benchmark programs (and what they link) are built.
targets=()
for dir in bench/*/; do
  name=$(basename "$dir")
  [ -f "$dir/CMakeLists.txt" ] || continue
  [ ${#names[@]} -eq 0 ] || [[ " ${names[*]} " == *" $name "* ]] || continue
  targets+=("${name}_bench")
done
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
warm="glibc.malloc.trim_threshold=4294967295:glibc.malloc.mmap_threshold=4294967295"
results="$build/bench-results"
rm -rf "$results"
mkdir -p "$results"
status=0
for exe in "$build"/bench/*/*_bench; do
  name=$(basename "$exe" _bench)
  [ ${#names[@]} -eq 0 ] || [[ " ${names[*]} " == *" $name "* ]] || continue
  for mode in ${BENCH_MODES:-plain warm}; do
    echo "== $name ($mode)"
    out=(--benchmark_out="$results/$name-$mode.json" --benchmark_out_format=json)
    if [ "$mode" = warm ]; then
      GLIBC_TUNABLES=$warm "$exe" "${out[@]}" "${flags[@]}" || status=1
    else
      "$exe" "${out[@]}" "${flags[@]}" || status=1
    fi
  done
done
echo "== goals"
bench/goals.py "$results" || status=1
exit $status
