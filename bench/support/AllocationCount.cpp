#include "bench/support/AllocationCount.h"

#include <cstdlib>
#include <new>

std::atomic<long> Allocations{0};

void* operator new(std::size_t Size) {
  ++Allocations;
  if (void* P = std::malloc(Size ? Size : 1)) return P;
  throw std::bad_alloc();
}
void operator delete(void* P) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}
// The standard library's temporary buffers (stable_sort's) come from the
// nothrow form: it must pair with the free above too.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
  ++Allocations;
  return std::malloc(Size ? Size : 1);
}
void operator delete(void* P, const std::nothrow_t&) noexcept {
  std::free(P);
}
