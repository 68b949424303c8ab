#!/usr/bin/env bash
# check_targets.sh <expected list> <defined list>: fails naming every program
# the list expects that the build no longer defines, and every program the
# build defines that the list does not name yet.
set -euo pipefail
expected=$1
defined=$2
lost=$(comm -23 <(sort -u "$expected") <(sort -u "$defined"))
added=$(comm -13 <(sort -u "$expected") <(sort -u "$defined"))
if [ -n "$lost" ]; then
  echo "The build no longer defines these programs that cmake/expected-targets.txt lists:" >&2
  sed 's/^/  /' <<<"$lost" >&2
  echo "Restore them (an add_subdirectory or a source lost in a merge?), or, when they are" >&2
  echo "meant to go, remove them from cmake/expected-targets.txt in the same commit." >&2
fi
if [ -n "$added" ]; then
  echo "The build defines programs that cmake/expected-targets.txt does not list:" >&2
  sed 's/^/  /' <<<"$added" >&2
  echo "Add them to cmake/expected-targets.txt (one a line, sorted) so that losing them fails." >&2
fi
[ -z "$lost" ] && [ -z "$added" ]
