#!/usr/bin/env bash
# Fails when code calls a control's input method (KeyDown, KeyPress, KeyUp,
# MouseDown, MouseMove, MouseUp, the wheel's, DragOver, DragDrop) on another
# object through a cast or an ancestor's qualified name: a control that hides
# such a method keeps it to its own class chain, and an inner control hands
# its input to its container with Perform of a record (TCMInnerKey,
# TCMInnerMouse, TCMInnerDrag, TCMMouseWheel). Caught, comments aside, on one
# line:
#   - static_cast, dynamic_cast, reinterpret_cast, const_cast or a C-style
#     pointer cast followed by -> and one of those methods;
#   - ->TAncestor::Method( on any object.
# Usage: check_input_casts.sh <source root>
set -euo pipefail
root=${1%/}
mapfile -t files < <(cd "$root" && find . \( -path './build*' -o -path ./.git \) -prune -o -type f \
  \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
[ ${#files[@]} -gt 0 ] || exit 0
cd "$root"
awk '
  BEGIN {
    method = "(KeyDown|KeyUp|KeyPress|MouseDown|MouseMove|MouseUp|DoMouseWheel|DoMouseWheelDown|DoMouseWheelUp|MouseWheelHandler|DragOver|DragDrop)[ \t]*\\("
    cast = "(static_cast|dynamic_cast|reinterpret_cast|const_cast)[ \t]*<[^;]*>[ \t]*\\([^;]*\\)[ \t]*->[ \t]*"
    cstyle = "\\([ \t]*\\([ \t]*(const[ \t]+)?[A-Za-z_][A-Za-z0-9_:]*[ \t]*\\*[ \t]*\\)[^;]*\\)[ \t]*->[ \t]*"
    qualified = "->[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*::[ \t]*"
  }
  FNR == 1 { inBlock = 0 }
  {
    line = $0
    text = ""
    while (line != "") {
      if (inBlock) {
        end = index(line, "*/")
        if (!end) { line = ""; break }
        line = substr(line, end + 2); inBlock = 0
      } else {
        open = index(line, "/*"); slash = index(line, "//")
        if (slash && (!open || slash < open)) { text = text substr(line, 1, slash - 1); line = ""; break }
        if (!open) { text = text line; line = ""; break }
        text = text substr(line, 1, open - 1); line = substr(line, open + 2); inBlock = 1
      }
    }
    if (text ~ (cast method) || text ~ (cstyle method) || text ~ (qualified method)) {
      printf "%s:%d: calls another control'"'"'s input method through a cast; forward it with Perform of a record\n", FILENAME, FNR > "/dev/stderr"
      status = 1
    }
  }
  END { exit status }
' "${files[@]}"
