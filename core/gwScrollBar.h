#pragma once
// A scroll bar drawn by the look-and-feel painter: two arrows, a thumb and two
// page areas, auto-repeat while an arrow or page area is held and thumb
// tracking that snaps back when the pointer strays too far.

#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/ScrollCodes.h"
#include <memory>

class TBitmap;
class TgwCanvas;
class TgwLookAndFeel;
class TgwScrollBar;
class TgwTimer;
class TzbThemeChangedNotificator;

class TgwScrollBarViewInfo {
public:
  explicit TgwScrollBarViewInfo(TgwScrollBar* ABar);
  virtual ~TgwScrollBarViewInfo() = default;
  TgwScrollBarViewInfo(const TgwScrollBarViewInfo&) = delete;
  TgwScrollBarViewInfo& operator=(const TgwScrollBarViewInfo&) = delete;

  virtual void CalculateParts();
  virtual void Recalculate() { CalculateParts(); }
  // The page areas from the arrows and the thumb as it is now.
  void CalculatePageAreas();

  TgwScrollBar* Bar() const { return FBar; }
  TRect StartArrowRect;
  TRect EndArrowRect;
  TRect ThumbRect;
  TRect PageBeforeRect;
  TRect PageAfterRect;
  Integer ThumbMinimum = 0;

private:
  void CalculateThumb(Integer Track);

  TgwScrollBar* FBar;
};

// Makes the view info of a bar (the class of the view info).
using TgwScrollBarViewInfoClass = TgwScrollBarViewInfo* (*)(TgwScrollBar* Bar);
template <class T> TgwScrollBarViewInfo* gwScrollBarViewInfoOf(TgwScrollBar* Bar) {
  return new T(Bar);
}

class TgwScrollBar : public TCustomControl {
  GW_CLASS(TgwScrollBar, TCustomControl)

public:
  explicit TgwScrollBar(TComponent* AOwner);
  ~TgwScrollBar() override;

  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind Value);
  Integer Min() const { return FMin; }
  void SetMin(Integer Value) { AssignRange(Value, FMax, FPosition, FPageSize, true); }
  Integer Max() const { return FMax; }
  void SetMax(Integer Value) { AssignRange(FMin, Value, FPosition, FPageSize, true); }
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value) { AssignRange(FMin, FMax, Value, FPageSize, true); }
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer Value) { AssignRange(FMin, FMax, FPosition, Value, true); }
  Integer SmallChange() const { return FSmallChange; }
  void SetSmallChange(Integer Value) { FSmallChange = Value; }
  Integer LargeChange() const { return FLargeChange; }
  void SetLargeChange(Integer Value) { FLargeChange = Value; }
  bool UnlimitedTracking() const { return FUnlimitedTracking; }
  void SetUnlimitedTracking(bool Value) { FUnlimitedTracking = Value; }
  TgwLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
  void SetLookAndFeel(TgwLookAndFeel* Value);
  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)
  GW_EVENT_PROPERTY(TScrollEvent, OnScroll)

  // Raises EInvalidOperation "Scrollbar property out of range" for
  // Max < Min or a page size larger than the range, changing nothing.
  void AssignRange(Integer AMin, Integer AMax, Integer APosition, Integer APageSize, bool Redraw);
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  TgwScrollBarHitPart HitPartAt(const TPoint& Point) const;
  TgwScrollBarViewInfo* ViewInfo() const;
  TgwScrollBarHitPart PressedPart() const { return FPressedPart; }
  TgwScrollBarHitPart HotPart() const { return FHotPart; }
  TgwLookAndFeelPainterClass Painter() const;
  void Scroll(TScrollCode Code);
  void EndTracking();

protected:
  virtual void SignalChange();
  virtual TgwScrollBarViewInfoClass ViewInfoClassToUse() const {
    return &gwScrollBarViewInfoOf<TgwScrollBarViewInfo>;
  }
  virtual void PaintParts(TgwCanvas* Canvas, const TRect& Dirty);
  virtual void PaintPart(TgwCanvas* Canvas, const TRect& Rect, TgwScrollBarHitPart Part,
                         TgwButtonState State);
  virtual void SignalScroll(TScrollCode Code, Integer& ScrollPos);
  virtual void HandlePointerEnter(TControl* Control);
  virtual void HandlePointerLeave(TControl* Control);

  void Paint() override;
  // The bar paints all of itself.
  void WMEraseBkgnd(TWMEraseBkgnd& Message);
  // Reflected from the window of a bar that scrolls by the platform's notices.
  void CNScroll(TWMScroll& Message);
  void CNCtlColorScrollBar(TWMCtlColor& Message);
  // Tracking ends when the bar is cancelled, hidden or disabled.
  void WMCancelMode(TMessage& Message);
  void CMVisibleChanged(TCMVisibleChanged& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMMouseEnter(TCMMouseEnter& Message);
  void CMMouseLeave(TCMMouseLeave& Message);
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  void LookAndFeelChanged(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values);
  void ThemeChanged();
  void RecalculateAll();
  void InvalidateThumbMove(const TRect& OldThumb);
  void RepeatTimerTick(TObject* Sender);
  void ScrollByPart(TgwScrollBarHitPart Part);
  void TrackThumb(const TPoint& Point);
  Integer PositionFromThumb() const;
  TgwButtonState PartState(TgwScrollBarHitPart Part) const;
  const TRect& PartRect(TgwScrollBarHitPart Part) const;
  bool IsHorizontal() const { return FKind == sbHorizontal; }

  TScrollBarKind FKind = sbHorizontal;
  Integer FMin = 0;
  Integer FMax = 100;
  Integer FPosition = 0;
  Integer FPageSize = 0;
  Integer FSmallChange = 1;
  Integer FLargeChange = 1;
  bool FUnlimitedTracking = false;
  // The places of a moved thumb are painted here and copied to the window.
  std::unique_ptr<TBitmap> FBuffer;
  std::unique_ptr<TgwCanvas> FBufferCanvas;
  std::unique_ptr<TgwCanvas> FWindowCanvas;
  std::unique_ptr<TgwLookAndFeel> FLookAndFeel;
  mutable std::unique_ptr<TgwScrollBarViewInfo> FViewInfo;
  std::unique_ptr<TzbThemeChangedNotificator> FThemeNotificator;
  std::unique_ptr<TgwTimer> FRepeatTimer;
  TPoint FDownPoint;
  Integer FTrackStartPosition = 0;
  Integer FTrackStartThumb = 0;
  TgwScrollBarHitPart FPressedPart = shpNone;
  TgwScrollBarHitPart FHotPart = shpNone;
  TNotifyEvent FOnChange;
  TScrollEvent FOnScroll;
};
