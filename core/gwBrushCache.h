#pragma once
// A reference-counted table of shared solid brushes whose deletions wait
// while an update (a batch of painting work) is under way; and the brushes
// made once at start-up: one per system colour and a halftone pattern.

#include <memory>
#include <vector>

#include "platform/graphics/Colors.h"

class TBrush;

struct TgwBrushCacheEntry {
  std::unique_ptr<TBrush> Brush;
  TColor Color = clNone;
  // Negative once the entry is no longer used.
  std::int32_t RefCount = 0;
};

class TgwBrushCache {
public:
  TgwBrushCache();
  ~TgwBrushCache();
  TgwBrushCache(const TgwBrushCache&) = delete;
  TgwBrushCache& operator=(const TgwBrushCache&) = delete;

  // The shared solid brush of Color; each call takes one reference.
  TBrush* AddRef(TColor Color);
  // Drops one reference; the last one deletes the entry (deferred while locked).
  void Release(TColor Color);

  void LockUpdates() { ++FLockCount; }
  void UnlockUpdates();
  void Delete(Integer Index);
  // Deletes the unused entries whose deletion was deferred.
  void Pack();
  // Moves Count whole entries from SourceIndex to TargetIndex.
  void Move(Integer SourceIndex, Integer TargetIndex, Integer Count);

  Integer Count() const { return Integer(FEntries.size()); }
  const TgwBrushCacheEntry& Entries(Integer Index) const { return FEntries.at(size_t(Index)); }
  Integer DeletedCount() const { return FDeletedCount; }
  Integer LockCount() const { return FLockCount; }
  Integer IndexOf(TColor Color) const;

private:
  std::vector<TgwBrushCacheEntry> FEntries;
  Integer FDeletedCount = 0;
  Integer FLockCount = 0;
};

constexpr Integer gwSystemBrushCount = 31;
// The brushes of the system colours 0..30, and the one-pixel checkerboard.
TBrush* gwSystemBrushes(Integer Index);
TBrush* gwHalftoneBrush();
void gwCreatePredefinedBrushes();
void gwDestroyPredefinedBrushes();
