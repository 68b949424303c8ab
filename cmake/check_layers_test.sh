#!/usr/bin/env bash
# The layering check itself: a downward include passes, an upward one and an
# include of a sibling the library does not link fail, naming file and line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/low" "$root/high" "$root/side"
printf 'low low\nside side low\nhigh high low\n' >"$root/table"
printf '#include "low/A.h"\n#include <vector>\n#include "Local.h"\n' >"$root/high/B.cpp"
bash "$here/check_layers.sh" "$root" "$root/table"
printf '#include "low/A.h"\n  #include "high/B.h"\n' >"$root/low/A.cpp"
printf '#include "side/S.h"\n' >>"$root/high/B.cpp"
if out=$(bash "$here/check_layers.sh" "$root" "$root/table" 2>&1); then
  echo "a wrong-way include passed" >&2
  exit 1
fi
grep -q '^low/A.cpp:2: includes high/B.h' <<<"$out"
grep -q '^high/B.cpp:4: includes side/S.h' <<<"$out"
