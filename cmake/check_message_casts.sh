#!/usr/bin/env bash
# Fails when code outside the message headers casts a message parameter: a
# pointer, handle or text travels in WParam or LParam only through a record
# (platform/classes/Messages.h, platform/windows/WinMessages.h,
# platform/controls/ControlMessages.h and EditMessages.h), which reads it with
# its type and builds the message with Make. Caught, comments aside:
#   - reinterpret_cast of anything naming WParam, LParam, wParam or lParam;
#   - reinterpret_cast, functional or C-style casts to LPARAM, WPARAM or
#     LRESULT (an integer goes in with static_cast, which refuses a pointer);
#   - functional or C-style casts of a parameter to a handle, a procedure or
#     a pointer type.
# Tests and benchmarks drive the raw interface as any program may and are
# not checked. Usage: check_message_casts.sh <source root>
set -euo pipefail
root=${1%/}
mapfile -t files < <(cd "$root" && find . \( -path ./tests -o -path ./bench -o -path './build*' \
  -o -path ./.git \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' |
  grep -vxE 'platform/classes/Messages\.h|platform/windows/WinMessages\.h|platform/controls/(Control|Edit)Messages\.h' |
  sort)
[ ${#files[@]} -gt 0 ] || exit 0
here=$(cd "$(dirname "$0")" && pwd)
cd "$root"
awk -f "$here/strip_comments.awk" -f <(cat <<'AWK'
  BEGIN {
    param = "(WParam|LParam|wParam|lParam)([^A-Za-z0-9_]|$)"
    # An argument list reaching a parameter word.
    reaches = "\\(([^;]*[^A-Za-z0-9_])?"
    handle = "(HWND|HDC|HBRUSH|HBITMAP|HFONT|HPEN|HRGN|HICON|HCURSOR|HMENU|HGDIOBJ|HMONITOR|HINSTANCE|HHOOK|HANDLE|HPALETTE|LPCSTR|LPSTR|WNDPROC|TIMERPROC|HOOKPROC)"
    paramType = "(LPARAM|WPARAM|LRESULT)"
  }
  {
    t = " " text
    bad = 0
    if (t ~ ("reinterpret_cast[ \t]*<[^;]*>[ \t]*" reaches param)) bad = 1
    if (t ~ ("reinterpret_cast[ \t]*<[ \t]*(const[ \t]+)?" paramType "[ \t]*>")) bad = 1
    u = t; gsub("<[ \t]*" paramType "[ \t]*\\(", "<", u)
    if (u ~ ("[^A-Za-z0-9_]" paramType "[ \t]*\\([ \t]*[^* \t]")) bad = 1
    if (t ~ ("\\([ \t]*" paramType "[ \t]*\\)[ \t]*[A-Za-z0-9_&*(]") &&
        t !~ ("\\([ \t]*" paramType "[ \t]*\\)[ \t]*(const|override|noexcept|final)")) bad = 1
    if (t ~ ("[^A-Za-z0-9_]" handle "[ \t]*" reaches param)) bad = 1
    if (t ~ ("\\([ \t]*(const[ \t]+)?([A-Za-z_][A-Za-z0-9_:]*[ \t]*\\*+|" handle ")[ \t]*\\)[ \t]*([A-Za-z0-9_.>()-]*[^A-Za-z0-9_])?" param)) bad = 1
    if (bad) {
      printf "%s:%d: casts a message parameter; read and make it through a record\n", FILENAME, FNR > "/dev/stderr"
      status = 1
    }
  }
  END { exit status }
AWK
) "${files[@]}"
