#pragma once
// Window procedures made from objects, and hidden message windows whose
// procedure is an object's method (they hear broadcasts).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/windows/WinMessages.h"

class TObject;

// An object's window procedure: any callable of the procedure's arguments,
// called with them in registers (not handed on by reference), so a control's
// message costs one indirect call here. Move-only; empty when made from null.
class TWindowMethod {
public:
  TWindowMethod() = default;
  TWindowMethod(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, TWindowMethod> &&
           std::is_invocable_r_v<LRESULT, std::remove_cvref_t<F>&, HWND, UINT, WPARAM, LPARAM>)
      TWindowMethod(F&& Method)
      : FCall(std::make_unique<TCallOf<std::remove_cvref_t<F>>>(std::forward<F>(Method))) {}
  explicit operator bool() const { return FCall != nullptr; }
  LRESULT operator()(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) const {
    return FCall->Invoke(*FCall, Window, Message, WParam, LParam);
  }

private:
  // Called through a plain pointer, not a virtual one: the compiler does not
  // guess a likely target in every caller.
  struct TCall {
    using TInvoke = LRESULT (*)(TCall& Self, HWND, UINT, WPARAM, LPARAM);
    explicit TCall(TInvoke AInvoke) : Invoke(AInvoke) {}
    virtual ~TCall() = default;
    const TInvoke Invoke;
  };
  template <class F> struct TCallOf final : TCall {
    explicit TCallOf(F AMethod) : TCall(&Run), Method(std::move(AMethod)) {}
    static LRESULT Run(TCall& Self, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
      return static_cast<TCallOf&>(Self).Method(Window, Message, WParam, LParam);
    }
    F Method;
  };
  std::unique_ptr<TCall> FCall;
};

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
