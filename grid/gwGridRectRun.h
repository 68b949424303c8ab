#pragma once
// Rectangles taken out of a region one after another (the records from a
// view's background, a part's cells from the clip region) gathered while
// each adjoins the ones before along a whole side: together they make up
// one rectangle, and one region combination takes it out instead of one
// for each.

#include <optional>

#include "platform/rtl/Types.h"

class TgwRectRun {
public:
  // Whether Rect and the run make up one rectangle without overlapping; an
  // empty Rect adds nothing, and anything starts an empty run.
  bool Extends(const TRect& Rect) const;
  // Joins Rect to the run. When they do not make up one rectangle, the run
  // gathered so far is handed back to be taken out now and Rect starts the
  // next one.
  std::optional<TRect> Join(const TRect& Rect);
  // The rectangle gathered, if any; the run is empty after.
  std::optional<TRect> Take();

private:
  TRect FBounds{};
  bool FEmpty = true;
};
