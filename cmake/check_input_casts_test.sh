#!/usr/bin/env bash
# The input-cast check itself: each way of reaching another control's input
# method through a cast or an ancestor's name is refused with file and line;
# a control's own inherited call, forwarding by Perform, comments and other
# methods pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/lib"

cat >"$root/lib/Fine.cpp" <<'CPP'
void TInner::KeyDown(Word& Key, TShiftState Shift) {
  Key = Word(Edit->Perform(TCMInnerKey::Make(CM_INNERKEYDOWN, Key, Shift)));
  if (Key != 0) TCustomEdit::KeyDown(Key, Shift);
  TgwControl::MouseDown(Button, Shift, X, Y);
  static_cast<TgwButton*>(Sender)->Click();
  dynamic_cast<TForm*>(Owner())->Close();
  // not static_cast<TWinControl*>(Edit)->KeyDown(Key, Shift)
  /* nor (TControl*)Edit->MouseUp(Button, Shift, X, Y) */
}
CPP
bash "$here/check_input_casts.sh" "$root"

refused=(
  'static_cast<TWinControl*>(Edit)->KeyDown(Key, Shift);'
  'if (Edit) static_cast<TWinControl*>(Edit)->KeyPress(Key);'
  'static_cast<TWinControl*>(Container())->KeyUp(Key, Shift);'
  'static_cast<TControl*>(Container)->MouseDown(Button, Shift, X, Y);'
  'static_cast<TControl*>(Container)->MouseMove(Shift, X, Y);'
  'return static_cast<TControl*>(Edit)->DragOver(Source, X, Y, State, Accept);'
  'dynamic_cast<TControl*>(Edit)->DragDrop(Source, X, Y);'
  'if (static_cast<TControl*>(C)->DoMouseWheel(Shift, Delta, Pos)) return;'
  '((TControl*)Container)->MouseUp(Button, Shift, X, Y);'
  'Container->TControl::MouseDown(Button, Shift, X, Y);'
)
for line in "${refused[@]}"; do
  printf 'void F() {\n  %s\n}\n' "$line" >"$root/lib/Bad.cpp"
  if out=$(bash "$here/check_input_casts.sh" "$root" 2>&1); then
    echo "passed: $line" >&2
    exit 1
  fi
  grep -qx "lib/Bad.cpp:2: calls another control's input method through a cast; forward it with Perform of a record" <<<"$out" ||
    { echo "unexpected report for: $line" >&2; echo "$out" >&2; exit 1; }
done
