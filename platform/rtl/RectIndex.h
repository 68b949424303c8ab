#pragma once
// Which of a list of rectangles hold a point, found without looking at the
// others: a grid over the rectangles' extent whose cells keep the positions
// of the rectangles reaching into them, in list order, each beside its
// rectangle. A point's cell names every rectangle holding the point (and
// maybe some that only come near); tested there, they give the rectangles a
// walk of the whole list would find holding it, in the same order, without
// reading the list's own items.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/rtl/Types.h"

constexpr bool RectHolds(const TRect& R, TPoint P) {
  return P.X >= R.Left && P.Y >= R.Top && P.X < R.Right && P.Y < R.Bottom;
}

class TRectIndex {
public:
  // Shorter lists are walked as quickly as they are looked up.
  static constexpr std::size_t WorthFrom = 32;

  // Indexes Rects by their positions. False, with nothing kept, when they
  // overlap so much that the cells would hold many times the list.
  bool Build(std::span<const TRect> Rects);
  // Whether the last Build took (a walk of the list answers otherwise).
  bool Usable() const { return FUsable; }
  // Visit(position) for each rectangle holding P, ascending, as the
  // rectangles were when indexed: one that moves needs the index built again.
  template <class TVisit> void ForEachHolding(TPoint P, TVisit&& Visit) const {
    std::size_t Cell;
    if (!CellOf(P, Cell)) return;
    for (std::uint32_t E = FStarts[Cell]; E < FStarts[Cell + 1]; ++E)
      if (RectHolds(FEntryRects[E], P)) Visit(FEntries[E]);
  }
  void Clear();

private:
  bool Fill(std::span<const TRect> Rects);
  bool CellOf(TPoint P, std::size_t& Cell) const;
  TRect FExtent;
  std::int64_t FCellWidth = 1, FCellHeight = 1;
  std::int64_t FColumns = 0, FRows = 0;
  std::vector<std::uint32_t> FStarts; // a cell's first entry; one more past the last cell
  std::vector<std::uint32_t> FEntries;
  std::vector<TRect> FEntryRects; // each entry's rectangle: its cell's tests stay together
  bool FUsable = false;
};
