#!/usr/bin/env bash
# Fails when two sources of one test binary define the same name at file
# scope: CI compiles a test binary's sources several to a unit (GW_UNITY_TESTS),
# where two helpers named alike in anonymous namespaces, two static functions
# or two fixtures clash, or an overload silently picks the other file's
# helper. The same for two sources of one library (GW_UNITY_LIBS), where only
# a source's own names count: those of its anonymous namespaces, its static
# ones and its macros (a library's public names already meet at link time).
# Which sources share a unit shifts as files come and go, so every
# pair counts, not only today's batches. Caught, comments aside, on lines
# that start in column 0 (clang-format keeps file-scope declarations there):
#   - class, struct, union and enum names, and aliases (again of the same
#     type is allowed);
#   - functions, variables and constants (forward and extern declarations
#     aside);
#   - macros.
# Usage: check_unity_names.sh <source root>
set -euo pipefail
root=${1%/}
here=$(cd "$(dirname "$0")" && pwd)
cd "$root"
# A test binary's folder with its headers; a library's sources alone.
mapfile -t binaries < <(grep -l --include=CMakeLists.txt -r 'gw_tests(' tests | xargs -r -n1 dirname | sort)
mapfile -t libraries < <(grep -l --include=CMakeLists.txt -r 'gw_library(' . | grep -v '^\./tests/' |
  xargs -r -n1 dirname | sed 's|^\./||' | sort)
status=0
for entry in "${binaries[@]/%/ tests}" "${libraries[@]/%/ library}"; do
  dir=${entry% *}
  kind=${entry##* }
  if [ "$kind" = tests ]; then
    mapfile -t files < <(find "$dir" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) | sort)
  else
    mapfile -t files < <(find "$dir" -maxdepth 1 -name '*.cpp' | sort)
  fi
  [ ${#files[@]} -gt 1 ] || continue
  awk -v own_only="$([ "$kind" = library ] && echo 1 || echo 0)" \
      -f "$here/strip_comments.awk" -f <(cat <<'AWK'
    FNR == 1 { anonymous = 0; depth = 0 }
    # Which namespaces a line is in: clang-format closes each with a comment.
    text ~ /^namespace[ \t]*\{/ { opened[++depth] = 1; anonymous++ }
    text ~ /^namespace[ \t]+[A-Za-z_][A-Za-z0-9_:]*[ \t]*\{/ { opened[++depth] = 0 }
    $0 ~ /^\}[ \t]*\/\/[ \t]*namespace/ { if (depth > 0) anonymous -= opened[depth--] }
    BEGIN {
      type = "[A-Za-z_][A-Za-z0-9_:<>,]*"
      specifiers = "((static|inline|constexpr|const|constinit|thread_local)[ \t]+)*"
      pointer = "[ \t]*[*&]*([ \t]*const)?[ \t]+[*&]*"
    }
    function report(name, alias) {
      if (own_only && !anonymous && text !~ /^static[ \t]/ && text !~ /^#define/) return
      print name, FILENAME, alias
    }
    text ~ /^#define[ \t]+[A-Za-z_]/ { split(text, w, /[ \t(]+/); report(w[2]); next }
    text ~ /^(template[ \t]*<.*>[ \t]*)?(class|struct|union|enum)[ \t]/ {
      if (text ~ /;[ \t]*$/ && text !~ /[{}]/) next
      line = text
      sub(/^template[ \t]*<.*>[ \t]*/, "", line)
      sub(/^(class|struct|union|enum)[ \t]+((class|struct)[ \t]+)?/, "", line)
      match(line, /^[A-Za-z_][A-Za-z0-9_]*/)
      if (RLENGTH > 0) report(substr(line, 1, RLENGTH))
      next
    }
    text ~ /^using[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=/ {
      split(text, w, /[ \t=]+/)
      alias = text
      sub(/^[^=]*=[ \t]*/, "", alias)
      gsub(/[ \t]+/, "", alias)
      report(w[2], alias)
      next
    }
    {
      declaration = text
      sub(/^template[ \t]*<.*>[ \t]*/, "", declaration)
      sub(/^(\[\[[^]]*\]\][ \t]*)+/, "", declaration)
    }
    declaration ~ /^(extern|namespace|return|typedef|friend|using|template)([ \t]|$)/ { next }
    declaration ~ ("^" specifiers type pointer "[A-Za-z_][A-Za-z0-9_]*[ \t]*[({=[;]") {
      line = declaration
      sub("^" specifiers type pointer, "", line)
      match(line, /^[A-Za-z_][A-Za-z0-9_]*/)
      name = substr(line, 1, RLENGTH)
      rest = substr(line, RLENGTH + 1)
      # A prototype declares what another unit defines.
      if (rest ~ /^[ \t]*\(/ && text ~ /\)[ \t]*(const[ \t]*)?;[ \t]*$/) next
      report(name)
      # Further declarators: U = ..., C = ..., G = ...
      if (rest !~ /^[ \t]*=/) next
      while (match(rest, /,[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*=/)) {
        more = substr(rest, RSTART + 1, RLENGTH - 2)
        gsub(/[ \t]/, "", more)
        report(more)
        rest = substr(rest, RSTART + RLENGTH)
      }
    }
AWK
  ) "${files[@]}" | sort -u | awk -v dir="$dir" '
    # The same alias of the same type may be declared again.
    {
      if (!(($1, $2) in seen)) { seen[$1, $2]; files[$1] = files[$1] " " $2; count[$1]++ }
      if (!(($1, $3) in meaning)) { meaning[$1, $3]; meanings[$1]++ }
      if ($3 == "") plain[$1] = 1
    }
    END {
      for (name in count) if (count[name] > 1 && (plain[name] || meanings[name] > 1)) {
        printf "%s: %s is defined at file scope in more than one source:%s\n", dir, name, files[name]
        clash = 1
      }
      exit clash
    }' >&2 || status=1
done
if [ $status -ne 0 ]; then
  echo "The sources of a test binary or a library share units in CI's build: give each helper a name of its own" >&2
  echo "(say what it is for, or after the source's subject), or move a shared one to a header." >&2
fi
exit $status
