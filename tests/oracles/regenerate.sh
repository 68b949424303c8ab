#!/usr/bin/env bash
# Rebuilds the committed golden vectors from the oracle programs in this
# folder: each NAME.pas (Free Pascal) or NAME.py (Python 3) prints
# vectors/NAME.txt, as does each NAME.cpp (C++ against ICU). Needs fpc,
# python3 and the ICU development files; the tests themselves only read the
# committed vectors.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for src in *.pas; do
  [ -e "$src" ] || continue
  name=${src%.pas}
  [ $# -eq 0 ] || [[ " $* " == *" $name "* ]] || continue
  command -v fpc >/dev/null || { echo "fpc not found" >&2; exit 1; }
  fpc -Mdelphi -O1 -FE"$work" -o"$work/$name" "$src" >"$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  LC_ALL=C "$work/$name" >"vectors/$name.txt"
  echo "vectors/$name.txt"
done
for src in *.py; do
  [ -e "$src" ] || continue
  name=${src%.py}
  [ $# -eq 0 ] || [[ " $* " == *" $name "* ]] || continue
  python3 "$src" >"vectors/$name.txt"
  echo "vectors/$name.txt"
done
for src in *.cpp; do
  [ -e "$src" ] || continue
  name=${src%.cpp}
  [ $# -eq 0 ] || [[ " $* " == *" $name "* ]] || continue
  # shellcheck disable=SC2046
  c++ -std=c++20 -O1 -o "$work/$name" "$src" $(pkg-config --cflags --libs icu-i18n icu-uc)
  "$work/$name" >"vectors/$name.txt"
  echo "vectors/$name.txt"
done
