#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for the given seconds.
#   fuzz/run.sh [seconds] [jobs] [target names...]
# seconds: per target (default 60); jobs: targets run at once and build
# jobs (default 3). Extra libFuzzer flags go in FUZZ_FLAGS. New inputs go to
# build/fuzz/work/<name>/ (the committed seeds stay as they are); findings
# and logs to build/fuzz/findings/<name>/ and build/fuzz/logs/.
# FUZZ_FORK=N runs each target in libFuzzer's fork mode with N processes
# that go on past crashes, time-outs and running out of memory, so that a
# long run covers its whole time; each finding is a file.
# The monkey target also starts from one fresh random program per subject
# (drawn from FUZZ_SEED, default the time) and adds the programs and steps
# each subject ran to build/fuzz/logs/monkey.tally, printed at the end;
# GW_MONKEY_SUBJECTS=0,45,46 keeps it on those subjects (fuzz/monkey_fuzz.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-3}
shift $(($# < 2 ? $# : 2))

cmake/install-packages.sh clang libclang-rt-14-dev

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=$PWD/build/fuzz
# Libraries in batches and -O1 with line tables only: the instrumented tree
# builds in a third of the time and its reports still name lines.
flags="-fsanitize=fuzzer-no-link -O1 -gline-tables-only"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO=-DNDEBUG -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-DNDEBUG \
  -DGW_SANITIZE=ON -DGW_FUZZ=ON -DGW_UNITY_LIBS=ON -DGW_BUILD_BENCH=OFF >/dev/null
# Only the named targets, when there are names.
build_targets=(fuzz_all)
[ $# -eq 0 ] || build_targets=("${@/%/_fuzz}")
cmake --build "$build" --target "${build_targets[@]}" -j"$jobs"

targets=()
for exe in "$build"/fuzz/*_fuzz; do
  name=$(basename "$exe" _fuzz)
  [ $# -eq 0 ] || [[ " $* " == *" $name "* ]] || continue
  targets+=("$name")
done

# The monkey target's own seeds (their folder on stdout) and a fresh tally.
monkey_setup() {
  local build=$1
  local seeds=$build/seeds/monkey seed=${FUZZ_SEED:-$(date +%s)}
  rm -rf "$seeds" "$build/logs/monkey.tally"
  "$build/fuzz/monkey_fuzz" --write-seeds "$seeds" "$seed" 40 >/dev/null
  echo "monkey: one program per subject from seed $seed in $seeds" >&2
  echo "$seeds"
}

run_one() {
  local name=$1 seconds=$2 build=$3
  local findings=$build/findings/$name log=$build/logs/$name.log
  mkdir -p "$build/work/$name" "$findings" "$build/logs"
  local seeds=$PWD/fuzz/corpus/$name
  [ -d "$seeds" ] || seeds=""
  local tally=$build/logs/$name.tally
  if [ "$name" = monkey ]; then
    seeds="$seeds $(monkey_setup "$build")"
    export GW_MONKEY_TALLY=$tally
  fi
  local fork=""
  [ -z "${FUZZ_FORK:-}" ] ||
    fork="-fork=$FUZZ_FORK -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1"
  local before status=0 runs
  before=$(find "$findings" -type f | wc -l)
  # From the findings folder: a target that writes failing inputs itself
  # (the monkey's, whose sanitizer hook replaces libFuzzer's) writes them there.
  # shellcheck disable=SC2086
  (cd "$findings" && exec "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" \
    $fork ${FUZZ_FLAGS:-} "$build/work/$name" $seeds) >"$log" 2>&1 || status=$?
  # With -ignore_crashes libFuzzer ends well after a finding: count the files.
  if [ "$status" -ne 0 ] || [ "$(find "$findings" -type f | wc -l)" -gt "$before" ]; then
    echo "FINDING  $name: $log, $findings/"
  else
    # Fork mode prints no final count: its last progress line has it.
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$')
    [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    echo "ok       $name ($runs runs)"
  fi
  if [ -f "$tally" ]; then
    echo "$name: steps, programs, subject ($tally)"
    sort -t$'\t' -k3 "$tally"
  fi
}
export -f run_one monkey_setup
export FUZZ_FLAGS FUZZ_FORK FUZZ_SEED
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build"
