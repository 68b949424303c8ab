#!/usr/bin/env bash
# The message-cast check itself: each way of casting a message parameter is
# refused with file and line; records, static_cast integers, declarations,
# comments, the message headers and tests pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/lib" "$root/platform/windows" "$root/tests"

cat >"$root/lib/Fine.cpp" <<'CPP'
LRESULT WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
using TProc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using THook = TEvent<LRESULT(Integer, WPARAM, LPARAM)>;
void SetCheckState(WPARAM) override;
WPARAM CheckState() const { return static_cast<WPARAM>(FState); }
HDC DC = TWMPaint(Message).DC();
if (Message.WParam == 0) Message.Result = static_cast<LRESULT>(Count);
SendMessage(Window, TWMSetText::Make(Text)); // not reinterpret_cast<LPARAM>(Text)
/* nor (HWND)Message.LParam */
CPP
mkdir -p "$root/platform/controls"
for header in platform/windows/WinMessages.h platform/controls/EditMessages.h; do
  printf 'HWND Of(LPARAM LParam) { return reinterpret_cast<HWND>(LParam); }\n' >"$root/$header"
done
printf 'SendMessage(W, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));\n' >"$root/tests/T.cpp"
bash "$here/check_message_casts.sh" "$root"

refused=(
  'auto* Item = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);'
  'HWND Child = reinterpret_cast<HWND>(LParam);'
  'Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));'
  'PostMessage(W, WM_SETFOCUS, reinterpret_cast<WPARAM>(GetFocus()), 0);'
  'Perform(CM_CONTROLCHANGE, WPARAM(Control), 1);'
  'SendMessage(W, WM_DRAWITEM, 0, LPARAM(&Item));'
  'SendMessage(W, WM_DRAWITEM, 0, (LPARAM)&Item);'
  'return reinterpret_cast<LRESULT>(Brush);'
  'if (HWND(Message.WParam) == FHandle) return;'
  'auto* Text = (const char*)Message.LParam;'
  'HDC DC = (HDC)Msg.wParam;'
)
for line in "${refused[@]}"; do
  printf 'void F() {\n  %s\n}\n' "$line" >"$root/lib/Bad.cpp"
  if out=$(bash "$here/check_message_casts.sh" "$root" 2>&1); then
    echo "passed: $line" >&2
    exit 1
  fi
  grep -qx 'lib/Bad.cpp:2: casts a message parameter; read and make it through a record' <<<"$out" ||
    { echo "unexpected report for: $line" >&2; echo "$out" >&2; exit 1; }
done
