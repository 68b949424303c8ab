#include "core/gwBrushCache.h"

#include <algorithm>

#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Finally.h"

TgwBrushCache::TgwBrushCache() = default;

TgwBrushCache::~TgwBrushCache() = default;

Integer TgwBrushCache::IndexOf(TColor Color) const {
  for (std::size_t I = 0; I < FEntries.size(); ++I)
    if (FEntries[I].Color == Color) return Integer(I);
  return -1;
}

TBrush* TgwBrushCache::AddRef(TColor Color) {
  const Integer Index = IndexOf(Color);
  if (Index >= 0) {
    TgwBrushCacheEntry& Entry = FEntries[size_t(Index)];
    // An entry waiting for the pack comes back into use.
    Entry.RefCount = Entry.RefCount < 0 ? 1 : Entry.RefCount + 1;
    return Entry.Brush.get();
  }
  TgwBrushCacheEntry Entry;
  Entry.Brush.reset(new TBrush());
  Entry.Brush->SetColor(Color);
  Entry.Color = Color;
  Entry.RefCount = 1;
  FEntries.push_back(std::move(Entry));
  return FEntries.back().Brush.get();
}

void TgwBrushCache::Release(TColor Color) {
  const Integer Index = IndexOf(Color);
  if (Index < 0 || FEntries[size_t(Index)].RefCount <= 0) return;
  if (--FEntries[size_t(Index)].RefCount > 0) return;
  FEntries[size_t(Index)].RefCount = -1;
  Delete(Index);
}

void TgwBrushCache::UnlockUpdates() {
  if (FLockCount == 0) return;
  if (--FLockCount == 0 && FDeletedCount > 0) Pack();
}

void TgwBrushCache::Delete(Integer Index) {
  if (FLockCount > 0) {
    ++FDeletedCount;
    return;
  }
  if (Index < 0 || Index >= Count()) return;
  FEntries[size_t(Index)].Brush.reset();
  Move(Index + 1, Index, Count() - Index - 1);
  FEntries.pop_back();
}

void TgwBrushCache::Pack() {
  TryFinally(
      [&] {
        Integer Left = FDeletedCount;
        for (Integer I = Count() - 1; I >= 0 && Left > 0; --I)
          if (FEntries[size_t(I)].RefCount < 0) {
            FEntries.erase(FEntries.begin() + I);
            --Left;
          }
      },
      [&] { FDeletedCount = 0; });
}

void TgwBrushCache::Move(Integer SourceIndex, Integer TargetIndex, Integer Count) {
  if (Count <= 0) return;
  auto First = FEntries.begin() + SourceIndex;
  if (TargetIndex < SourceIndex)
    std::move(First, First + Count, FEntries.begin() + TargetIndex);
  else
    std::move_backward(First, First + Count, FEntries.begin() + TargetIndex + Count);
}

namespace {

std::vector<std::unique_ptr<TBrush>> SystemBrushes;
std::unique_ptr<TBrush> HalftoneBrush;
HBRUSH HalftoneHandle = nullptr;

} // namespace

TBrush* gwSystemBrushes(Integer Index) {
  if (Index < 0 || Index >= Integer(SystemBrushes.size())) return nullptr;
  return SystemBrushes[size_t(Index)].get();
}

TBrush* gwHalftoneBrush() {
  return HalftoneBrush.get();
}

void gwCreatePredefinedBrushes() {
  gwDestroyPredefinedBrushes();
  for (Integer I = 0; I < gwSystemBrushCount; ++I) {
    auto Brush = std::make_unique<TBrush>();
    Brush->SetHandle(GetSysColorBrush(I));
    SystemBrushes.push_back(std::move(Brush));
  }
  // Rows alternate 0xAA and 0x55: a one-pixel checkerboard (16-bit rows).
  static const WORD Pattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP Bits = CreateBitmap(8, 8, 1, 1, Pattern);
  HalftoneHandle = CreatePatternBrush(Bits);
  DeleteObject(Bits);
  HalftoneBrush = std::make_unique<TBrush>();
  HalftoneBrush->SetHandle(HalftoneHandle);
}

void gwDestroyPredefinedBrushes() {
  SystemBrushes.clear();
  HalftoneBrush.reset();
  if (HalftoneHandle) DeleteObject(HalftoneHandle);
  HalftoneHandle = nullptr;
}
