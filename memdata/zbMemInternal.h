#pragma once
// Small helpers shared by the memory table's units.

#include "platform/rtl/Finally.h"

// The library's TryFinally (a throwing cleanup follows its rule).
template <class B, class C> void zbWithCleanup(B Body, C Cleanup) {
  TryFinally(Body, Cleanup);
}
