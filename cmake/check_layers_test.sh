#!/usr/bin/env bash
# The layering check itself: downward includes and links pass; an upward
# include, an include of a sibling the library does not link, one from a
# sub-folder, one through "..", a project header in angle brackets and a link
# to a higher layer each fail, naming the place.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/low/deep" "$root/high" "$root/side" "$root/tests/high"
printf 'low low\nside side low\nhigh high low\ntests/high tests/high high low\n' >"$root/layers"
printf 'low\nside low\nhigh low\n' >"$root/links"
printf '#include "low/A.h"\n#include <vector>\n#include "Local.h"\n' >"$root/high/B.cpp"
printf '#include "high/B.h"\n#include "low/deep/D.h"\n' >"$root/tests/high/BTest.cpp"
printf '#include "low/A.h"\n' >"$root/low/deep/D.h"
check() { bash "$here/check_layers.sh" "$root" "$root/layers" "$root/links" 2>&1; }
check

printf '#include "low/A.h"\n  #include "high/B.h"\n' >"$root/low/A.cpp"
printf '#include "side/S.h"\n' >>"$root/high/B.cpp"
printf '#include "side/deep/T.h"\n' >>"$root/high/B.cpp"
printf '#include "../side/S.h"\n' >>"$root/high/B.cpp"
printf '# include <side/S.h>\n#include <low/A.h>\n' >>"$root/high/B.cpp"
printf '#include "high/B.h"\n' >>"$root/low/deep/D.h"
printf 'low\nside low high\nhigh low\n' >"$root/links"
if out=$(check); then
  echo "a broken layer passed" >&2
  exit 1
fi
expect() {
  grep -qF "$1" <<<"$out" || {
    printf 'missing: %s\nin:\n%s\n' "$1" "$out" >&2
    exit 1
  }
}
expect 'low/A.cpp:2: includes high/B.h from a layer low does not link'
expect 'high/B.cpp:4: includes side/S.h from a layer high does not link'
expect 'high/B.cpp:5: includes side/deep/T.h from a layer high does not link'
expect 'high/B.cpp:6: includes ../side/S.h through ".."'
expect 'high/B.cpp:7: includes the project header side/S.h in angle brackets'
expect 'high/B.cpp:8: includes the project header low/A.h in angle brackets'
expect 'low/deep/D.h:2: includes high/B.h from a layer low does not link'
expect 'side/CMakeLists.txt: links high, which is not beneath it in the layer order'
[ "$(grep -c . <<<"$out")" -eq 8 ] || {
  printf 'unexpected complaints:\n%s\n' "$out" >&2
  exit 1
}
