#!/usr/bin/env bash
# Fails when the layers are broken (see cmake/gw.cmake):
# - a source includes a header of a library its own does not link;
# - a source names a project header in angle brackets or through "..";
# - a library links one that comes later in the layer order.
# Usage: check_layers.sh <source root> <layers> <links>
#   <layers>: one line per library or test binary, its folder followed by the
#             folders its sources may include from;
#   <links>:  one line per library in layer order, its folder followed by the
#             folders of the libraries it links itself.
set -euo pipefail
root=$1
layers=$2
links=$3
known=$(cut -d' ' -f1 "$layers" | tr '\n' ' ')
status=0

# A library may link only what an earlier line of the order declared.
awk '
  { for (i = 2; i <= NF; ++i) if (!($i in seen)) {
      printf "%s/CMakeLists.txt: links %s, which is not beneath it in the layer order\n", $1, $i > "/dev/stderr"
      bad = 1
    }
    seen[$1] = 1 }
  END { exit bad }
' "$links" || status=1

while read -r folder allowed; do
  [ -d "$root/$folder" ] || continue
  # Sub-folders that are layers of their own are checked on their own line.
  prune=()
  for other in $known; do
    case $other in "$folder"/*) prune+=(-path "$root/$other" -prune -o) ;; esac
  done
  mapfile -t files < <(find "$root/$folder" "${prune[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print)
  [ ${#files[@]} -gt 0 ] || continue
  awk -v known="$known" -v allowed="$allowed" -v folder="$folder" -v root="$root/" '
    BEGIN {
      split(known, k, " "); for (i in k) isKnown[k[i]] = 1
      split(allowed, a, " "); for (i in a) isAllowed[a[i]] = 1
    }
    function fail(what) {
      file = FILENAME; sub("^" root, "", file)
      printf "%s:%d: %s\n", file, FNR, what > "/dev/stderr"
      bad = 1
    }
    # The deepest layer folder that holds the path, or "".
    function layerOf(path,    dir) {
      dir = path
      while (sub(/\/[^\/]*$/, "", dir)) if (dir in isKnown) return dir
      return ""
    }
    /^[ \t]*#[ \t]*include[ \t]*["<]/ {
      match($0, /["<][^">]*[">]/); path = substr($0, RSTART + 1, RLENGTH - 2)
      quoted = substr($0, RSTART, 1) == "\""
      if (path ~ /(^|\/)\.\.(\/|$)/) {
        fail("includes " path " through \"..\"; name it from the source root")
        next
      }
      layer = layerOf(path)
      if (layer == "") next
      if (!quoted) fail("includes the project header " path " in angle brackets")
      else if (!(layer in isAllowed))
        fail("includes " path " from a layer " folder " does not link")
    }
    END { exit bad }
  ' "${files[@]}" || status=1
done <"$layers"
exit $status
