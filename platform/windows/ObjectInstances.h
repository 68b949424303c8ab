#pragma once
// Window procedures made from objects, and hidden message windows whose
// procedure is an object's method (they hear broadcasts).

#include <cstdint>
#include <functional>

#include "platform/windows/WinMessages.h"

class TObject;

using TWindowMethod = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// A procedure token that calls Method; valid until FreeObjectInstance.
// Windows run it through their procedure slot and CallWindowProc.
WNDPROC MakeObjectInstance(TWindowMethod Method);
void FreeObjectInstance(WNDPROC Instance);
bool IsObjectInstance(WNDPROC Proc);
// The method behind an instance (null when it is not one).
const TWindowMethod* ObjectInstanceMethod(WNDPROC Proc);
// Whether Proc is an instance's token, live or freed: tokens have the top
// bit set, which no code address of the process has.
inline bool IsObjectInstanceToken(WNDPROC Proc) {
  return reinterpret_cast<std::intptr_t>(Proc) < 0;
}
// Calls the method of Proc, an instance's token (0 for a freed one); an
// instance freed during the call lives until the outermost such call returns.
LRESULT CallObjectInstance(WNDPROC Proc, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

// A hidden message window whose messages go to Method; DefWindowProc for
// what the method leaves (it calls DefWindowProc itself).
HWND AllocateHWnd(TWindowMethod Method);
// A hidden message window whose messages go to Receiver's class table through
// Dispatch; one that no class up its chain answers goes to DefWindowProc, so a
// handler's DispatchInherited ends in Receiver's DefaultHandler.
HWND AllocateHWnd(TObject& Receiver);
void DeallocateHWnd(HWND Window);
