#!/usr/bin/env bash
# check_unity_units.sh <source root> <build dir>: every unity unit the build
# wrote (GW_UNITY_TESTS, GW_UNITY_LIBS) names its sources by paths relative
# to itself, each reaching a source below the root. A unit that names an
# absolute path differs from clone to clone, and no other clone finds it in
# the compiler cache.
set -euo pipefail
root=$(cd "$1" && pwd -P)
build=$(cd "$2" && pwd -P)
mapfile -t units < <(find "$build" -path '*_unity/unity_*.cpp' | sort)
if [ ${#units[@]} -eq 0 ]; then
  echo "No unity units below $build, though the build compiles sources in units." >&2
  exit 1
fi
status=0
for unit in "${units[@]}"; do
  folder=$(dirname "$unit")
  while IFS= read -r line; do
    path=${line#'#include "'}
    path=${path%'"'}
    if [[ $line != '#include "'*'"' || $path == /* ]]; then
      echo "$unit: '$line' does not name a source by a relative path." >&2
      status=1
    elif ! source=$(cd "$folder" && realpath -e -- "$path" 2>/dev/null); then
      echo "$unit: $path names no file." >&2
      status=1
    elif [[ $source != "$root"/* ]]; then
      echo "$unit: $path is not below the source root $root." >&2
      status=1
    fi
  done <"$unit"
done
exit $status
