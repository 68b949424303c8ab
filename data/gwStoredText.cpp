#include "data/gwStoredText.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Length prefix: one byte below LongMark, else LongMark and a 4-byte length.
constexpr Byte LongMark = 255;
constexpr size_t SlotStep = 8;
constexpr size_t SlabClasses = 16; // blocks of 8 .. 128 bytes
constexpr size_t ChunkBytes = 64 * 1024;

size_t PrefixSize(size_t Length) {
  return Length < LongMark ? 1 : 1 + sizeof(uint32_t);
}

size_t BlockSize(size_t Length) {
  return PrefixSize(Length) + Length;
}

// Slabs per block size with free lists threaded through the free blocks.
// The chunks are kept for reuse; the pool lives until the process ends.
class TTextSlabs {
public:
  Byte* Allocate(size_t Class) {
    const std::lock_guard<std::mutex> Lock(FMutex);
    TClassSlab& Slab = FSlabs[Class];
    if (Slab.Free) {
      Byte* Block = Slab.Free;
      std::memcpy(&Slab.Free, Block, sizeof(Byte*));
      return Block;
    }
    const size_t Size = (Class + 1) * SlotStep;
    if (!Slab.Chunk || Slab.Used + Size > ChunkBytes) {
      FChunks.push_back(std::make_unique<Byte[]>(ChunkBytes));
      Slab.Chunk = FChunks.back().get();
      Slab.Used = 0;
    }
    Byte* Block = Slab.Chunk + Slab.Used;
    Slab.Used += Size;
    return Block;
  }

  void Release(Byte* Block, size_t Class) {
    const std::lock_guard<std::mutex> Lock(FMutex);
    TClassSlab& Slab = FSlabs[Class];
    std::memcpy(Block, &Slab.Free, sizeof(Byte*));
    Slab.Free = Block;
  }

private:
  struct TClassSlab {
    Byte* Chunk = nullptr;
    size_t Used = 0;
    Byte* Free = nullptr;
  };
  std::mutex FMutex;
  TClassSlab FSlabs[SlabClasses];
  std::vector<std::unique_ptr<Byte[]>> FChunks;
};

// Never destroyed: storages freed during static destruction still return
// their texts here.
TTextSlabs& Slabs() {
  static TTextSlabs* const Instance = new TTextSlabs;
  return *Instance;
}

// The slab class of a block size, or SlabClasses for a heap block.
size_t ClassOf(size_t Size) {
  const size_t Class = (Size + SlotStep - 1) / SlotStep - 1;
  return Class < SlabClasses ? Class : SlabClasses;
}

size_t LengthOf(const Byte* Holder) {
  if (Holder[0] != LongMark) return Holder[0];
  uint32_t Length;
  std::memcpy(&Length, Holder + 1, sizeof Length);
  return Length;
}

} // namespace

Byte* gwNewStoredText(std::string_view Bytes) {
  const size_t Length = Bytes.size();
  const size_t Size = BlockSize(Length);
  const size_t Class = ClassOf(Size);
  Byte* Holder = Class < SlabClasses ? Slabs().Allocate(Class) : new Byte[Size];
  if (Length < LongMark) {
    Holder[0] = Byte(Length);
  } else {
    Holder[0] = LongMark;
    const uint32_t Long = uint32_t(Length);
    std::memcpy(Holder + 1, &Long, sizeof Long);
  }
  if (Length) std::memcpy(Holder + PrefixSize(Length), Bytes.data(), Length);
  return Holder;
}

void gwFreeStoredText(Byte* Holder) {
  if (!Holder) return;
  const size_t Class = ClassOf(BlockSize(LengthOf(Holder)));
  if (Class < SlabClasses)
    Slabs().Release(Holder, Class);
  else
    delete[] Holder;
}

std::string_view gwStoredTextBytes(const void* Holder) {
  const Byte* Block = static_cast<const Byte*>(Holder);
  const size_t Length = LengthOf(Block);
  return {reinterpret_cast<const char*>(Block + PrefixSize(Length)), Length};
}
