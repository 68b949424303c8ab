#!/usr/bin/env bash
# Rebuilds the committed golden vectors from the oracle programs in this
# folder: each NAME.pas (Free Pascal) prints vectors/NAME.txt. Needs fpc;
# the tests themselves only read the committed vectors.
set -euo pipefail
cd "$(dirname "$0")"
command -v fpc >/dev/null || { echo "fpc not found" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for src in *.pas; do
  [ -e "$src" ] || continue
  name=${src%.pas}
  [ $# -eq 0 ] || [[ " $* " == *" $name "* ]] || continue
  fpc -Mdelphi -O1 -FE"$work" -o"$work/$name" "$src" >"$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  LC_ALL=C "$work/$name" >"vectors/$name.txt"
  echo "vectors/$name.txt"
done
