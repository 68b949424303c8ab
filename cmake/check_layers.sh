#!/usr/bin/env bash
# Fails when a source includes a header of a library its own does not link.
# Usage: check_layers.sh <source root> <table>; each table line is a folder
# followed by the folders its sources may include from (see cmake/gw.cmake).
set -euo pipefail
root=$1
table=$2
known=$(cut -d' ' -f1 "$table" | tr '\n' ' ')
status=0
while read -r folder allowed; do
  [ -d "$root/$folder" ] || continue
  mapfile -t files < <(find "$root/$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \))
  [ ${#files[@]} -gt 0 ] || continue
  awk -v known="$known" -v allowed="$allowed" -v folder="$folder" -v root="$root/" '
    BEGIN {
      split(known, k, " "); for (i in k) isKnown[k[i]] = 1
      split(allowed, a, " "); for (i in a) isAllowed[a[i]] = 1
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      match($0, /"[^"]*"/); path = substr($0, RSTART + 1, RLENGTH - 2)
      dir = path; sub(/\/[^\/]*$/, "", dir)
      if (dir != path && (dir in isKnown) && !(dir in isAllowed)) {
        file = FILENAME; sub("^" root, "", file)
        printf "%s:%d: includes %s from a layer %s does not link\n", file, FNR, path, folder > "/dev/stderr"
        bad = 1
      }
    }
    END { exit bad }
  ' "${files[@]}" || status=1
done <"$table"
exit $status
