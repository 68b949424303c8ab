#pragma once
// The scroll bar control: arrows, track and thumb in the classic look. A
// click or key sends WM_HSCROLL or WM_VSCROLL with an SB_ code to the parent,
// which reflects it back as CN_HSCROLL or CN_VSCROLL; the control then moves
// its position and tells OnScroll and OnChange.

#include "platform/classes/UnitRegistry.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/ScrollCodes.h"

class TScrollBar : public TCustomControl {
  GW_CLASS(TScrollBar, TCustomControl)

public:
  explicit TScrollBar(TComponent* AOwner);
  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind Value);
  Integer Min() const { return FMin; }
  Integer Max() const { return FMax; }
  void SetMin(Integer Value) { SetParams(FPosition, Value, FMax); }
  void SetMax(Integer Value) { SetParams(FPosition, FMin, Value); }
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value) { SetParams(Value, FMin, FMax); }
  // Range checked: EInvalidOperation "Scroll bar property out of range".
  void SetParams(Integer APosition, Integer AMin, Integer AMax);
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer Value);
  Integer SmallChange() const { return FSmallChange; }
  void SetSmallChange(Integer Value) { FSmallChange = Value; }
  Integer LargeChange() const { return FLargeChange; }
  void SetLargeChange(Integer Value) { FLargeChange = Value; }
  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)
  GW_EVENT_PROPERTY(TScrollEvent, OnScroll)
  // The thumb's rectangle in client coordinates.
  TRect ThumbRect() const;

  void DefaultHandler(TMessage& Message) override;

protected:
  void CNScroll(TWMScroll& Message);
  void Paint() override;
  virtual void Change();
  virtual void Scroll(TScrollCode ScrollCode, Integer& ScrollPos);

private:
  Integer Length() const;
  Integer Thickness() const;
  Integer ArrowSize() const;
  // The position of a thumb whose leading edge is at Offset along the bar.
  Integer PositionAt(Integer Offset) const;
  void Send(WORD Code, Integer Pos = 0);

  TScrollBarKind FKind = sbHorizontal;
  Integer FMin = 0, FMax = 100, FPosition = 0, FPageSize = 0;
  Integer FSmallChange = 1, FLargeChange = 1;
  // A thumb drag: the grab point inside the thumb, or -1.
  Integer FGrab = -1;
  TNotifyEvent FOnChange;
  TScrollEvent FOnScroll;
};

TUnit ScrollBarControlUnit();
