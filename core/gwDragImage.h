#pragma once
// The pictures a drag shows: the list a platform drag carries, the floating
// windows that follow the pointer and the drop-position arrow.

#include <array>
#include <memory>

#include "core/gwCoreFwd.h"
#include "core/gwPopupWindow.h"
#include "platform/graphics/GraphicsFwd.h"
#include "platform/graphics/ImageLists.h"

// Holds the picture a platform drag from a TgwControl carries.
class TgwDragImageList : public TDragImageList {
  GW_CLASS(TgwDragImageList, TDragImageList)

public:
  using TDragImageList::TDragImageList;
};

template <class T> TgwDragImageList* gwDragImageListOf() {
  return new T(nullptr);
}

// A floating picture that follows the pointer: half transparent, never
// activated, invisible to the mouse.
class TgwCustomDragImage : public TgwPopupWindow {
  GW_CLASS(TgwCustomDragImage, TgwPopupWindow)

public:
  TgwCustomDragImage();
  // Takes the size of Rect; HotSpot stays under the pointer.
  void FitToImageRect(const TRect& Rect, const TPoint& HotSpot);
  void MoveToPoint(const TPoint& Point);
  void ToggleShown(bool Shown);
  void ShowNoActivate();
  void HideWindow();
  bool IsShownOnScreen();
  bool UsesLayeredAlpha() const { return AlphaBlend(); }
  const TPoint& PositionOffset() const { return FOffset; }

protected:
  void CreateParams(TCreateParams& Params) override;
  // Nothing to erase, and the pointer goes through it.
  void WMEraseBkgnd(TWMEraseBkgnd& Message);
  void WMNCHitTest(TWMNCHitTest& Message);

private:
  TPoint FOffset;
};

// A drag image with its own bitmap, drawn through ImageCanvas.
class TgwDragImage : public TgwCustomDragImage {
  GW_CLASS(TgwDragImage, TgwCustomDragImage)

public:
  TgwDragImage();
  ~TgwDragImage() override;
  TBitmap* Image() const { return FImage.get(); }
  TgwCanvas* ImageCanvas() const { return FImageCanvas.get(); }
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

protected:
  void WMPaint(TWMPaint& Message);

private:
  std::unique_ptr<TBitmap> FImage;
  std::unique_ptr<TgwCanvas> FImageCanvas;
};

// The box of a drop-position arrow on Side (0 left, 1 top, 2 right, 3 bottom)
// of Rect, clamped into Clip when that is not empty.
TRect gwDragArrowBounds(const TRect& Rect, const TRect& Clip, Integer Side);
// The arrow's outline; Enlarge 1 covers the right and bottom edges for a region.
std::array<TPoint, 7> gwArrowPolygon(const TRect& Box, Integer Side, Integer Enlarge);
void gwPaintDragArrow(TgwCanvas* Canvas, const TRect& Box, Integer Side);

// Marks a drop position with an arrow.
class TgwDragAndDropArrow : public TgwDragImage {
  GW_CLASS(TgwDragAndDropArrow, TgwDragImage)

public:
  explicit TgwDragAndDropArrow(bool ATransparent);
  static TgwDragAndDropArrow* CreateWithTransparency(bool ATransparent) {
    return new TgwDragAndDropArrow(ATransparent);
  }
  virtual TColor TransparentKeyColor() const { return clFuchsia; }
  // Site null: Rect and Clip are screen coordinates.
  void PositionArrow(TControl* Site, const TRect& Rect, const TRect& Clip, Integer Side);

private:
  bool FTransparent;
};
