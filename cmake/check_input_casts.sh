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
here=$(cd "$(dirname "$0")" && pwd)
cd "$root"
awk -f "$here/strip_comments.awk" -f <(cat <<'AWK'
  BEGIN {
    method = "(KeyDown|KeyUp|KeyPress|MouseDown|MouseMove|MouseUp|DoMouseWheel|DoMouseWheelDown|DoMouseWheelUp|MouseWheelHandler|DragOver|DragDrop)[ \t]*\\("
    cast = "(static_cast|dynamic_cast|reinterpret_cast|const_cast)[ \t]*<[^;]*>[ \t]*\\([^;]*\\)[ \t]*->[ \t]*"
    cstyle = "\\([ \t]*\\([ \t]*(const[ \t]+)?[A-Za-z_][A-Za-z0-9_:]*[ \t]*\\*[ \t]*\\)[^;]*\\)[ \t]*->[ \t]*"
    qualified = "->[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*::[ \t]*"
  }
  {
    if (text ~ (cast method) || text ~ (cstyle method) || text ~ (qualified method)) {
      printf "%s:%d: calls another control's input method through a cast; forward it with Perform of a record\n", FILENAME, FNR > "/dev/stderr"
      status = 1
    }
  }
  END { exit status }
AWK
) "${files[@]}"
