#pragma once
// What a tab painter sees of its control: a value the control builds at each
// layout (and brings up to date when a tab or a mark changes), read by the
// painter without calling the control. TgwPCTabViewInfo is one visible tab,
// TgwPCViewInfo the control with its visible tabs, TgwPCPainterHost the few
// things only the control can do while a painter measures or draws.

#include <functional>
#include <memory>
#include <vector>

#include "core/gwGeometry.h"
#include "pagecontrol/gwPCTypes.h"
#include "platform/classes/Alignment.h"
#include "platform/graphics/Colors.h"

class TBitmap;
class TFont;
class TWinControl;
class TgwCanvas;
class TgwPCViewInfo;

// A tab's rectangles, reckoned the same way by the tab control and by its
// view info (Layout: either, for the strip's side, its rows and scrolling).
// The whole tab: from Position along its run (its normal width, the normal
// height when rotated) and across its row, moved by its layout correction.
template <class TLayout>
TRect gwPCTabFullRect(const TLayout& Layout, const TPoint& Position, Integer NormalWidth,
                      const TRect& Correction) {
  const Integer Along = Layout.Rotate() ? Layout.TabNormalHeight() : NormalWidth;
  const Integer Across = Layout.RowThickness();
  TRect R = Layout.IsHorizontalStrip()
                ? TRect{Position.X, Position.Y, Position.X + Along, Position.Y + Across}
                : TRect{Position.X, Position.Y, Position.X + Across, Position.Y + Along};
  R.Left += Correction.Left;
  R.Top += Correction.Top;
  R.Right += Correction.Right;
  R.Bottom += Correction.Bottom;
  return R;
}

// What of FullRect its rows' band shows: nothing without rows, or for a tab
// scrolled out of a single line.
template <class TLayout>
TRect gwPCTabVisibleRect(const TLayout& Layout, Integer VisibleIndex, Integer VisibleRow,
                         const TRect& FullRect) {
  if (Layout.RowCount() == 0) return TRect();
  if (!Layout.MultiLine() &&
      (VisibleIndex < Layout.FirstVisibleTab() || VisibleIndex > Layout.LastVisibleTab()))
    return TRect();
  TRect Result;
  const TRect& Rows = VisibleRow < Layout.RowSplit() ? Layout.NearRowsRect() : Layout.FarRowsRect();
  return gwIntersectRects(Result, FullRect, Rows) ? Result : TRect();
}

// One visible tab as the painters see it.
class TgwPCTabViewInfo {
public:
  Integer Index() const { return FIndex; }
  Integer VisibleIndex() const { return FVisibleIndex; }
  const String& Caption() const { return FCaption; }
  TColor Color() const { return FColor; }
  bool Highlighted() const { return FHighlighted; }
  bool Selected() const { return FSelected; }
  // The image the control shows for the tab, -1 for none.
  Integer ImageIndex() const { return FImageIndex; }
  // The tab's page in a page control; null without one.
  TWinControl* Page() const { return FPage; }

  Integer Row() const { return FRow; }
  Integer VisibleRow() const { return FVisibleRow; }
  const TPoint& Position() const { return FPosition; }

  bool IsMain() const;
  bool IsHot() const;
  bool IsPressed() const;
  bool IsFocused() const;
  // The control and the tab are enabled.
  bool IsEnabled() const;
  TRect FullRect() const;
  TRect VisibleRect() const;
  bool HasVisibleRect() const;
  // tpTop or tpLeft for the near rows, tpBottom or tpRight for the far ones.
  TgwTabPosition Side() const;
  Integer ContentOrientationCode() const;

  // The caption drawn turned, kept by the tab until its caption or font change.
  TBitmap* VerticalCaptionBitmap() const { return FVerticalCaptionBitmap->get(); }
  void SetVerticalCaptionBitmap(std::unique_ptr<TBitmap> Value) const;
  void DropVerticalCaptionBitmap() const;

private:
  friend class TgwCustomTabControl;

  const TgwPCViewInfo* FView = nullptr;
  Integer FIndex = -1;
  Integer FVisibleIndex = -1;
  String FCaption;
  TColor FColor = clDefault;
  bool FEnabled = true;
  bool FHighlighted = false;
  bool FSelected = false;
  Integer FImageIndex = -1;
  TWinControl* FPage = nullptr;
  Integer FRow = 0;
  Integer FVisibleRow = 0;
  Integer FNormalWidth = 0;
  TPoint FPosition;
  TRect FCorrection;
  std::unique_ptr<TBitmap>* FVerticalCaptionBitmap = nullptr;
};

// The tab control as its painter sees it.
class TgwPCViewInfo {
public:
  TgwPCViewInfo() = default;
  TgwPCViewInfo(const TgwPCViewInfo&) = delete;
  TgwPCViewInfo& operator=(const TgwPCViewInfo&) = delete;

  // --- The control -------------------------------------------------------------
  TgwCanvas* Canvas() const { return FCanvas; }
  TFont* Font() const { return FFont; }
  TColor Color() const { return FColor; }
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  bool Enabled() const { return FEnabled; }
  bool Focused() const { return FFocused; }
  bool ParentBackground() const { return FParentBackground; }
  TgwPCImageList* ImageList() const { return FImageList; }
  // The active page of a page control; null for a tab strip.
  TWinControl* ActivePageControl() const { return FActivePageControl; }
  // A control that is not being destroyed stands behind the view.
  bool Live() const { return FLive; }
  // The look and feel asks for the visual-styles theme.
  bool NativeStyle() const { return FNativeStyle; }
  // OwnerDraw is on and OnDrawTab is assigned.
  bool OwnerDrawsTabs() const { return FOwnerDrawsTabs; }

  // --- Its settings ------------------------------------------------------------
  bool HideTabs() const { return FHideTabs; }
  Integer ImageBorder() const { return FImageBorder; }
  Integer MaxRotatedTabWidth() const { return FMaxRotatedTabWidth; }
  bool MultiLine() const { return FMultiLine; }
  TgwPCNavigatorPosition NavigatorPosition() const { return FNavigatorPosition; }
  TgwPCOptions Options() const { return FOptions; }
  bool RaggedRight() const { return FRaggedRight; }
  bool Rotate() const { return FRotate; }
  bool ShowFrame() const { return FShowFrame; }
  SmallInt TabHeight() const { return FTabHeight; }
  TgwTabPosition TabPosition() const { return FTabPosition; }
  SmallInt TabWidth() const { return FTabWidth; }
  TgwTabSlantKind TabSlantKind() const { return FTabSlantKind; }
  TgwTabSlantPositions TabSlantPositions() const { return FTabSlantPositions; }
  bool UseControlColor() const { return FUseControlColor; }
  TAlignment TabCaptionAlignment() const { return FTabCaptionAlignment; }
  bool IsHorizontalStrip() const { return FTabPosition == tpTop || FTabPosition == tpBottom; }
  bool IsTabTextVertical() const { return IsHorizontalStrip() == FRotate; }
  // 0 horizontal, 1 vertical, 2 vertical top to bottom.
  Integer TextOrientation() const;
  // The tabs start at the far along end and run backwards.
  bool IsReversedRun() const;

  // --- Its layout and marks (visible indexes, -1 none) -----------------------------
  Integer MainTab() const { return FMainTab; }
  Integer HotTab() const { return FHotTab; }
  Integer PressedTab() const { return FPressedTab; }
  Integer FocusedTab() const { return FFocusedTab; }
  Integer FirstVisibleTab() const { return FFirstVisibleTab; }
  Integer LastVisibleTab() const { return FLastVisibleTab; }
  Integer RowCount() const { return FRowCount; }
  Integer RowSplit() const { return FRowSplit; }
  Integer RowThickness() const { return FRowThickness; }
  Integer TabNormalHeight() const { return FTabNormalHeight; }
  Integer WidestCaptionWidth() const { return FWidestCaptionWidth; }
  const TRect& NearRowsRect() const { return FNearRowsRect; }
  const TRect& FarRowsRect() const { return FFarRowsRect; }
  // Rows lie on the other side of the page too.
  bool RowsOnBothSides() const;
  const TRect& PageAreaRect() const { return FPageAreaRect; }
  TgwPCNavigatorButtons VisibleNavigatorButtons() const { return FVisibleNavigatorButtons; }
  TgwPCNavigatorButtonState NavigatorButtonState(TgwPCNavigatorButton Button) const {
    return FNavigatorButtonStates[Button];
  }

  // --- The visible tabs ----------------------------------------------------------
  Integer VisibleTabCount() const { return Integer(FTabs.size()); }
  const TgwPCTabViewInfo* Tab(Integer VisibleIndex) const {
    return &FTabs.at(size_t(VisibleIndex));
  }
  // The Color of the tab's page, else the control's.
  TColor PageColor(Integer VisibleIndex) const;

private:
  friend class TgwCustomTabControl;

  TgwCanvas* FCanvas = nullptr;
  TFont* FFont = nullptr;
  TColor FColor = clDefault;
  Integer FWidth = 0;
  Integer FHeight = 0;
  bool FEnabled = true;
  bool FFocused = false;
  bool FParentBackground = false;
  TgwPCImageList* FImageList = nullptr;
  TWinControl* FActivePageControl = nullptr;
  bool FLive = false;
  bool FNativeStyle = false;
  bool FOwnerDrawsTabs = false;

  bool FHideTabs = false;
  Integer FImageBorder = 0;
  Integer FMaxRotatedTabWidth = 0;
  bool FMultiLine = false;
  TgwPCNavigatorPosition FNavigatorPosition = npRightTop;
  TgwPCOptions FOptions;
  bool FRaggedRight = false;
  bool FRotate = false;
  bool FShowFrame = false;
  SmallInt FTabHeight = 0;
  TgwTabPosition FTabPosition = tpTop;
  SmallInt FTabWidth = 0;
  TgwTabSlantKind FTabSlantKind = skSlant;
  TgwTabSlantPositions FTabSlantPositions;
  bool FUseControlColor = false;
  TAlignment FTabCaptionAlignment = taCenter;

  Integer FMainTab = -1;
  Integer FHotTab = -1;
  Integer FPressedTab = -1;
  Integer FFocusedTab = -1;
  Integer FFirstVisibleTab = -1;
  Integer FLastVisibleTab = -1;
  Integer FRowCount = 0;
  Integer FRowSplit = 0;
  Integer FRowThickness = 0;
  Integer FTabNormalHeight = 0;
  Integer FWidestCaptionWidth = 0;
  TRect FNearRowsRect;
  TRect FFarRowsRect;
  TRect FPageAreaRect;
  TgwPCNavigatorButtons FVisibleNavigatorButtons;
  TgwPCNavigatorButtonState FNavigatorButtonStates[4]{};

  std::vector<TgwPCTabViewInfo> FTabs;
};

// What only the control can do for its painter: the tab's font and the
// owner's drawing of a tab (the application's events), the extras a
// descendant draws over a tab, the parent's backdrop behind a transparent
// control, a caption's measured width (kept by the control between layouts)
// and invalidating part of the control.
class TgwPCPainterHost {
public:
  virtual ~TgwPCPainterHost() = default;
  virtual const TgwPCViewInfo& ViewInfo() const = 0;
  virtual void PrepareTabFont(Integer VisibleIndex, TgwCanvas* Canvas) = 0;
  // OnDrawTab for the tab; DefaultDraw as the handler leaves it.
  virtual void DrawTabByOwner(Integer VisibleIndex, bool& DefaultDraw) = 0;
  virtual void PaintTabExtras(TgwCanvas* Canvas, Integer VisibleIndex,
                              const TgwPCImageAndTextData& Data) = 0;
  virtual void PaintParentBackdrop(TgwCanvas* Canvas, const TRect& Rect) = 0;
  // Runs Action with the measuring canvas (see the control's).
  virtual void WithTabMeasuringCanvas(const std::function<void(TgwCanvas*)>& Action) = 0;
  virtual Integer TabCaptionWidth(Integer VisibleIndex) = 0;
  virtual Integer TabCaptionWidthIn(Integer VisibleIndex, TgwCanvas* Canvas) = 0;
  virtual void InvalidateRect(const TRect& Rect) = 0;
};
