#pragma once
// Window procedures made from objects, and hidden message windows whose
// procedure is an object's method (they hear broadcasts).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/windows/WinMessages.h"

class TObject;

// An object's window procedure: any callable of the procedure's arguments,
// called with them in registers (not handed on by reference), so a control's
// message costs one indirect call here. A callable of a pointer's size that
// copies as plain bytes and is called unchanged (a control's, holding the
// control) lives in the method itself, others on the heap: an instance's
// table holds its methods, and a message to a control reads no block of its
// own. Move-only; empty when made from null.
class TWindowMethod {
  union TData {
    void* Heap;
    alignas(void*) unsigned char Inline[sizeof(void*)];
  };
  using TInvoke = LRESULT (*)(TData&, HWND, UINT, WPARAM, LPARAM);

public:
  TWindowMethod() = default;
  TWindowMethod(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, TWindowMethod> &&
           std::is_invocable_r_v<LRESULT, std::remove_cvref_t<F>&, HWND, UINT, WPARAM, LPARAM>)
      TWindowMethod(F&& Method) {
    using TFunc = std::remove_cvref_t<F>;
    if constexpr (KeptInline<TFunc>) {
      ::new (static_cast<void*>(FData.Inline)) TFunc(std::forward<F>(Method));
      FInvoke = &RunInline<TFunc>;
    } else {
      FData.Heap = new TFunc(std::forward<F>(Method));
      FInvoke = &RunOnHeap<TFunc>;
      FDestroy = &DestroyOnHeap<TFunc>;
    }
  }
  TWindowMethod(TWindowMethod&& Other) noexcept
      : FInvoke(std::exchange(Other.FInvoke, nullptr)),
        FDestroy(std::exchange(Other.FDestroy, nullptr)), FData(Other.FData) {}
  TWindowMethod& operator=(TWindowMethod&& Other) noexcept {
    if (this != &Other) {
      Reset();
      FInvoke = std::exchange(Other.FInvoke, nullptr);
      FDestroy = std::exchange(Other.FDestroy, nullptr);
      FData = Other.FData;
    }
    return *this;
  }
  ~TWindowMethod() { Reset(); }
  explicit operator bool() const { return FInvoke != nullptr; }
  LRESULT operator()(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) const {
    return FInvoke(FData, Window, Message, WParam, LParam);
  }

  // What a call needs, copied out of a method that may move during the
  // call (an instance's table grows): the callable stays where the copy
  // points, or is the copy itself.
  class TCall {
  public:
    LRESULT operator()(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
      return FInvoke(FData, Window, Message, WParam, LParam);
    }

  private:
    friend class TWindowMethod;
    TCall(const TWindowMethod& Method) : FInvoke(Method.FInvoke), FData(Method.FData) {}
    TInvoke FInvoke;
    TData FData;
  };
  TCall Call() const { return TCall(*this); }

private:
  template <class F>
  static constexpr bool
      KeptInline = sizeof(F) <= sizeof(void*) && alignof(F) <= alignof(void*) &&
                   std::is_trivially_copyable_v<F>&& std::is_invocable_r_v<LRESULT, const F&, HWND,
                                                                           UINT, WPARAM, LPARAM>;
  template <class F>
  static LRESULT RunInline(TData& Data, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    const F& Run = *std::launder(reinterpret_cast<const F*>(Data.Inline));
    return Run(Window, Message, WParam, LParam);
  }
  template <class F>
  static LRESULT RunOnHeap(TData& Data, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    return (*static_cast<F*>(Data.Heap))(Window, Message, WParam, LParam);
  }
  template <class F> static void DestroyOnHeap(TData& Data) { delete static_cast<F*>(Data.Heap); }
  void Reset() {
    if (FDestroy) FDestroy(FData);
    FInvoke = nullptr;
    FDestroy = nullptr;
  }

  TInvoke FInvoke = nullptr;
  void (*FDestroy)(TData&) = nullptr; // null: nothing to free
  mutable TData FData{};
};

// Asks for the cache lines of Size bytes at Object ahead of their use.
inline void FetchObjectAhead(const void* Object, std::size_t Size) {
  if (Size == 0) return; // an empty text's buffer: nothing, not the line before it
  const auto* Start = static_cast<const char*>(Object);
  for (std::size_t Line = 0; Line < Size; Line += 64)
    __builtin_prefetch(Start + Line);
  __builtin_prefetch(Start + Size - 1); // the last line, unless the loop reached it
  // GCC takes a loop of prefetches alone for work without effect and drops
  // every call of it; an empty volatile statement keeps them.
  asm volatile("" : : "r"(Start));
}

// What an object asks ahead for its next paint beyond its own first lines
// (what it reads behind its pointers), once those lines are at hand.
using TObjectLookAhead = void (*)(const void* Object);

// The object's word, asked before each WM_ERASEBKGND that BeginPaint would
// send through its instance: true when its method would answer it as done
// (nonzero) and draw nothing.
using TObjectErasesNothing = bool (*)(const void* Object);

// The object's own paint of its window's frame (WM_NCPAINT) or client
// (WM_PAINT), run in place of the message sent through the object's
// instance: it paints as its method would and answers true, or answers
// false at once when its method might do anything else with the message
// (then it is sent).
using TObjectPaint = bool (*)(void* Object, UINT Message);

// A procedure token that calls Method; valid until FreeObjectInstance.
// Windows run it through their procedure slot and CallWindowProc. Object:
// the one object the method works on, if there is one (a control's), whose
// first lines a paint walk asks for ahead of the call, and then LookAhead's.
// ErasesNothing: the object's word on its erase (none: always sent); Paint:
// its paint in place of WM_NCPAINT and a walk's WM_PAINT (none: always sent).
WNDPROC MakeObjectInstance(TWindowMethod Method, const void* Object = nullptr,
                           TObjectLookAhead LookAhead = nullptr,
                           TObjectErasesNothing ErasesNothing = nullptr,
                           TObjectPaint Paint = nullptr);
void FreeObjectInstance(WNDPROC Instance);
bool IsObjectInstance(WNDPROC Proc);
// Whether Proc is a live instance whose object gives its word that the
// erase it would be sent now draws nothing and answers as done.
bool InstanceErasesNothing(WNDPROC Proc);
// The method behind an instance (null when it is not one), until the next
// instance is made.
const TWindowMethod* ObjectInstanceMethod(WNDPROC Proc);
// Whether Proc is an instance's token, live or freed: tokens have the top
// bit set, which no code address of the process has.
inline bool IsObjectInstanceToken(WNDPROC Proc) {
  return reinterpret_cast<std::intptr_t>(Proc) < 0;
}
// A paint walk's look-ahead, for windows a few paints away (nothing for a
// procedure or a stale token): asks for the cache lines of Proc's slot;
// with the slot at hand, for the first Lines lines of its object; and with
// those at hand, runs its object's own look-ahead.
void FetchInstanceAhead(WNDPROC Proc);
void FetchInstanceObjectAhead(WNDPROC Proc, int Lines);
void RunInstanceLookAhead(WNDPROC Proc);
// Runs the paint of Proc's object in place of Message (WM_NCPAINT or
// WM_PAINT) sent through Proc, an instance's token: false when there is
// none or it declines, and then nothing ran. The caller makes sure no hook
// watches sent messages.
bool PaintObjectInstance(WNDPROC Proc, UINT Message);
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
