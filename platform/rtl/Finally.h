#pragma once
// The try/finally of this code: TryFinally(Body, Cleanup) runs Body, then
// Cleanup however Body ended, and gives Body's result.
//
//   BeginUpdate();
//   TryFinally([&] { Fill(); }, [&] { EndUpdate(); });
//
// A cleanup that throws. Cleanups fire handlers (EndUpdate, EnableControls),
// and handlers throw, so this is decided once for the whole library, as the
// platform's finally step does it: when Body ended normally, Cleanup's
// exception propagates; when Body threw, Cleanup's exception replaces
// Body's (the first is dropped). A destructor guard cannot do the second,
// which is why cleanups are written with this and not with a scope object.
// A cleanup that must not lose the first error catches its own.

#include <type_traits>
#include <utility>

template <class B, class C> std::invoke_result_t<B> TryFinally(B&& Body, C&& Cleanup) {
  using R = std::invoke_result_t<B>;
  if constexpr (std::is_void_v<R>) {
    try {
      std::forward<B>(Body)();
    } catch (...) {
      std::forward<C>(Cleanup)();
      throw;
    }
    std::forward<C>(Cleanup)();
  } else {
    R Result = [&]() -> R {
      try {
        return std::forward<B>(Body)();
      } catch (...) {
        std::forward<C>(Cleanup)();
        throw;
      }
    }();
    std::forward<C>(Cleanup)();
    return Result;
  }
}
