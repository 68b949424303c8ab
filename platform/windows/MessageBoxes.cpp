#include "platform/windows/MessageBoxes.h"

#include "platform/rtl/Finally.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowTree.h"
#include "platform/windows/WindowsConsts.h"

std::vector<Integer> MessageBoxButtons(UINT Type) {
  switch (Type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return {IDOK, IDCANCEL};
  case MB_ABORTRETRYIGNORE:
    return {IDABORT, IDRETRY, IDIGNORE};
  case MB_YESNOCANCEL:
    return {IDYES, IDNO, IDCANCEL};
  case MB_YESNO:
    return {IDYES, IDNO};
  case MB_RETRYCANCEL:
    return {IDRETRY, IDCANCEL};
  default:
    return {IDOK};
  }
}

Integer MessageBox(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type) {
  if (Owner && !IsWindow(Owner)) return 0;
  HWND Root = Owner ? GetAncestor(Owner, GA_ROOT) : nullptr;
  // A modal question ends what the mouse was doing and locks its owner.
  if (HWND Capture = GetCapture()) SendMessage(Capture, WM_CANCELMODE, 0, 0);
  const bool Locked = Root && IsWindowEnabled(Root);
  const HWND Focus = GetFocus();
  if (Locked) EnableWindow(Root, 0);
  // The owner comes back even when the box raises, focus and all.
  const Integer Answer = TryFinally(
      [&] {
        return WindowBackEnd().ShowMessageBox(
            Owner, Text ? Text : "", Caption ? String(Caption) : LoadResString(&SMsgBoxError),
            Type);
      },
      [&] {
        if (Locked && IsWindow(Root)) EnableWindow(Root, 1);
        if (Focus && IsWindow(Focus) && !GetFocus() && IsWindowEnabled(Focus)) SetFocus(Focus);
      });
  const auto Buttons = MessageBoxButtons(Type);
  for (Integer B : Buttons)
    if (B == Answer) return Answer;
  return 0;
}
