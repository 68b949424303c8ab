#include "platform/rtl/RectIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Past this many cell entries per rectangle (beyond one that covers every
// cell), a walk of the whole list costs less than the grid.
constexpr std::int64_t EntriesPerRect = 8;
constexpr std::int64_t MaxSide = 256;

bool HoldsPoints(const TRect& R) {
  return R.Right > R.Left && R.Bottom > R.Top;
}

struct TSpan {
  std::int64_t First, Last;
};

} // namespace

bool TRectIndex::Build(std::span<const TRect> Rects) {
  FUsable = Fill(Rects);
  return FUsable;
}

bool TRectIndex::Fill(std::span<const TRect> Rects) {
  Clear();
  if (Rects.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  bool Any = false;
  for (const TRect& R : Rects) {
    if (!HoldsPoints(R)) continue;
    FExtent = Any ? TRect{std::min(FExtent.Left, R.Left), std::min(FExtent.Top, R.Top),
                          std::max(FExtent.Right, R.Right), std::max(FExtent.Bottom, R.Bottom)}
                  : R;
    Any = true;
  }
  if (!Any) return true; // no point is held: every cell list is empty
  const std::int64_t Width = std::int64_t(FExtent.Right) - FExtent.Left;
  const std::int64_t Height = std::int64_t(FExtent.Bottom) - FExtent.Top;
  // About one cell per rectangle, cells shaped like the extent.
  const double Count = double(Rects.size());
  FColumns = std::clamp<std::int64_t>(
      std::llround(std::sqrt(Count * double(Width) / double(Height))), 1, std::min(MaxSide, Width));
  FRows = std::clamp<std::int64_t>(std::llround(Count / double(FColumns)), 1,
                                   std::min(MaxSide, Height));
  FCellWidth = (Width + FColumns - 1) / FColumns;
  FCellHeight = (Height + FRows - 1) / FRows;
  const auto Columns = [&](const TRect& R) {
    return TSpan{(std::int64_t(R.Left) - FExtent.Left) / FCellWidth,
                 (std::int64_t(R.Right) - 1 - FExtent.Left) / FCellWidth};
  };
  const auto Rows = [&](const TRect& R) {
    return TSpan{(std::int64_t(R.Top) - FExtent.Top) / FCellHeight,
                 (std::int64_t(R.Bottom) - 1 - FExtent.Top) / FCellHeight};
  };
  const std::int64_t Cells = FColumns * FRows;
  std::int64_t Total = 0;
  for (const TRect& R : Rects)
    if (HoldsPoints(R)) {
      const TSpan C = Columns(R), W = Rows(R);
      Total += (C.Last - C.First + 1) * (W.Last - W.First + 1);
    }
  if (Total > EntriesPerRect * std::int64_t(Rects.size()) + Cells) {
    Clear();
    return false;
  }
  // Counted per cell, then each rectangle's position put in its cells in
  // list order, so every cell's list ascends.
  FStarts.assign(std::size_t(Cells) + 1, 0);
  const auto ForEachCell = [&](const TRect& R, auto&& Visit) {
    const TSpan C = Columns(R), W = Rows(R);
    for (std::int64_t Row = W.First; Row <= W.Last; ++Row)
      for (std::int64_t Column = C.First; Column <= C.Last; ++Column)
        Visit(std::size_t(Row * FColumns + Column));
  };
  for (const TRect& R : Rects)
    if (HoldsPoints(R)) ForEachCell(R, [&](std::size_t Cell) { ++FStarts[Cell + 1]; });
  for (std::size_t I = 1; I < FStarts.size(); ++I)
    FStarts[I] += FStarts[I - 1];
  FEntries.resize(std::size_t(Total));
  FEntryRects.resize(std::size_t(Total));
  std::vector<std::uint32_t> Next(FStarts.begin(), FStarts.end() - 1);
  for (std::size_t I = 0; I < Rects.size(); ++I)
    if (HoldsPoints(Rects[I]))
      ForEachCell(Rects[I], [&](std::size_t Cell) {
        FEntryRects[Next[Cell]] = Rects[I];
        FEntries[Next[Cell]++] = std::uint32_t(I);
      });
  return true;
}

bool TRectIndex::CellOf(TPoint P, std::size_t& Cell) const {
  if (FStarts.empty() || P.X < FExtent.Left || P.Y < FExtent.Top || P.X >= FExtent.Right ||
      P.Y >= FExtent.Bottom)
    return false;
  const std::int64_t Column = (std::int64_t(P.X) - FExtent.Left) / FCellWidth;
  const std::int64_t Row = (std::int64_t(P.Y) - FExtent.Top) / FCellHeight;
  Cell = std::size_t(Row * FColumns + Column);
  return true;
}

void TRectIndex::Clear() {
  FExtent = {};
  FColumns = FRows = 0;
  FCellWidth = FCellHeight = 1;
  FStarts.clear();
  FEntries.clear();
  FEntryRects.clear();
  FUsable = false;
}
