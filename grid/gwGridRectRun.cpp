#include "grid/gwGridRectRun.h"

#include <algorithm>

#include "core/gwGeometry.h"

bool TgwRectRun::Extends(const TRect& Rect) const {
  if (FEmpty || gwRectHasNoArea(Rect)) return true;
  const TRect& B = FBounds;
  const bool SameRows = Rect.Top == B.Top && Rect.Bottom == B.Bottom;
  const bool SameColumns = Rect.Left == B.Left && Rect.Right == B.Right;
  return (SameRows && (Rect.Left == B.Right || Rect.Right == B.Left)) ||
         (SameColumns && (Rect.Top == B.Bottom || Rect.Bottom == B.Top));
}

std::optional<TRect> TgwRectRun::Join(const TRect& Rect) {
  if (gwRectHasNoArea(Rect)) return std::nullopt;
  std::optional<TRect> Done;
  if (!Extends(Rect)) Done = Take();
  if (FEmpty) {
    FBounds = Rect;
    FEmpty = false;
    return Done;
  }
  FBounds = {std::min(FBounds.Left, Rect.Left), std::min(FBounds.Top, Rect.Top),
             std::max(FBounds.Right, Rect.Right), std::max(FBounds.Bottom, Rect.Bottom)};
  return Done;
}

std::optional<TRect> TgwRectRun::Take() {
  if (FEmpty) return std::nullopt;
  FEmpty = true;
  return FBounds;
}
