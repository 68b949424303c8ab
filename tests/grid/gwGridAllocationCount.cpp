#include "tests/grid/gwGridAllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t AllocationCount = 0;
} // namespace

void* operator new(std::size_t Size) {
  ++AllocationCount;
  if (void* P = std::malloc(Size ? Size : 1)) return P;
  throw std::bad_alloc();
}
void* operator new[](std::size_t Size) {
  ++AllocationCount;
  if (void* P = std::malloc(Size ? Size : 1)) return P;
  throw std::bad_alloc();
}
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
  ++AllocationCount;
  return std::malloc(Size ? Size : 1);
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept {
  ++AllocationCount;
  return std::malloc(Size ? Size : 1);
}
void operator delete(void* P, const std::nothrow_t&) noexcept {
  std::free(P);
}
void operator delete[](void* P, const std::nothrow_t&) noexcept {
  std::free(P);
}
void operator delete(void* P) noexcept {
  std::free(P);
}
void operator delete[](void* P) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::size_t) noexcept {
  std::free(P);
}

std::size_t gwAllocationCount() {
  return AllocationCount;
}
