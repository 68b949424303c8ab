#include "platform/classes/ObjectPool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GW_POOL_SANITIZED 1
#define GW_POOL_POISON(Address, Size) ASAN_POISON_MEMORY_REGION(Address, Size)
#define GW_POOL_UNPOISON(Address, Size) ASAN_UNPOISON_MEMORY_REGION(Address, Size)
#else
#define GW_POOL_SANITIZED 0
#define GW_POOL_POISON(Address, Size) ((void)(Address), (void)(Size))
#define GW_POOL_UNPOISON(Address, Size) ((void)(Address), (void)(Size))
#endif

namespace {

constexpr std::size_t SlotAlign = alignof(std::max_align_t);
constexpr std::size_t LargestPooledSize = 2048;
constexpr std::size_t PoolBlockSize = 64 * 1024;

struct TSizeClass;

// Before every object, pooled or not: where its memory goes back to (no
// class: the heap) and, while the slot is free, the next free slot.
struct alignas(SlotAlign) TSlotHeader {
  TSizeClass* Owner;
  TSlotHeader* NextFree;
};

struct TSizeClass {
  std::size_t SlotSize = 0; // header included
  TSlotHeader* Free = nullptr;
  char* Fresh = nullptr; // the uncarved rest of the newest block
  char* FreshEnd = nullptr;
};

std::array<TSizeClass, LargestPooledSize / SlotAlign> SizeClasses;
// Every block's start, so that a leak checker sees the blocks held (never
// destroyed: the check runs after the static destructors).
std::vector<void*>& Blocks = *new std::vector<void*>;
bool Pooling = !GW_POOL_SANITIZED;

constexpr std::size_t RoundedUp(std::size_t Size) {
  return (Size + SlotAlign - 1) / SlotAlign * SlotAlign;
}

TSizeClass& SizeClassFor(std::size_t Rounded) {
  TSizeClass& Class = SizeClasses[Rounded / SlotAlign - 1];
  if (!Class.SlotSize) Class.SlotSize = Rounded + sizeof(TSlotHeader);
  return Class;
}

// Blocks are kept for the life of the program: their slots come back
// through the free lists. Out of line: taking a slot then saves and
// restores no registers.
[[gnu::noinline]] void TakeBlock(TSizeClass& Class) {
  const std::size_t Size = Class.SlotSize > PoolBlockSize / 8 ? Class.SlotSize * 8 : PoolBlockSize;
  Class.Fresh = static_cast<char*>(::operator new(Size));
  Blocks.push_back(Class.Fresh);
  Class.FreshEnd = Class.Fresh + Size;
  GW_POOL_POISON(Class.Fresh, Size);
}

TSlotHeader* TakeSlot(TSizeClass& Class) {
  if (TSlotHeader* Slot = Class.Free) {
    GW_POOL_UNPOISON(Slot, Class.SlotSize);
    Class.Free = Slot->NextFree;
    return Slot;
  }
  if (Class.FreshEnd - Class.Fresh < std::ptrdiff_t(Class.SlotSize)) TakeBlock(Class);
  auto* Slot = reinterpret_cast<TSlotHeader*>(Class.Fresh);
  Class.Fresh += Class.SlotSize;
  GW_POOL_UNPOISON(Slot, Class.SlotSize);
  return Slot;
}

} // namespace

void* PoolAllocate(std::size_t Size) {
  const std::size_t Rounded = RoundedUp(Size ? Size : 1);
  TSlotHeader* Slot;
  if (Pooling && Rounded <= LargestPooledSize) {
    TSizeClass& Class = SizeClassFor(Rounded);
    Slot = TakeSlot(Class);
    Slot->Owner = &Class;
  } else {
    // The exact size, so that the sanitizer sees an overflow at the object's end.
    Slot = static_cast<TSlotHeader*>(::operator new(sizeof(TSlotHeader) + Size));
    Slot->Owner = nullptr;
  }
  return Slot + 1;
}

void PoolRelease(void* Memory) noexcept {
  if (!Memory) return;
  TSlotHeader* Slot = static_cast<TSlotHeader*>(Memory) - 1;
  TSizeClass* Class = Slot->Owner;
  if (!Class) {
    ::operator delete(Slot);
    return;
  }
  Slot->NextFree = Class->Free;
  Class->Free = Slot;
  // The header too: a second release of the slot reads it and is reported.
  GW_POOL_POISON(Slot, Class->SlotSize);
}

bool PoolingOn() {
  return Pooling;
}

void SetPooling(bool On) {
  Pooling = On;
}
