#include "core/gwScrollBar.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwClasses.h"
#include "core/gwControls.h"
#include "core/gwCoreStrs.h"
#include "core/gwLookAndFeels.h"
#include "core/zbThemeManager.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ControlMessages.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/windows/WinApi.h"

namespace {

constexpr Cardinal FirstRepeatDelay = 400;
constexpr Cardinal RepeatInterval = 60;
// How far the pointer may stray from the bar before the thumb snaps back.
constexpr Integer TrackZoneAcross = 136;
constexpr Integer TrackZoneAlong = 34;

bool Contains(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool IsEmpty(const TRect& R) {
  return R.Right <= R.Left || R.Bottom <= R.Top;
}

TRect Overlap(const TRect& A, const TRect& B) {
  return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
}

bool IsRepeatingPart(TgwScrollBarHitPart Part) {
  return Part == shpStartArrow || Part == shpEndArrow || Part == shpPageBefore ||
         Part == shpPageAfter;
}

} // namespace

// --- View info ---------------------------------------------------------------

TgwScrollBarViewInfo::TgwScrollBarViewInfo(TgwScrollBar* ABar) : FBar(ABar) {}

void TgwScrollBarViewInfo::CalculateParts() {
  const TRect Client = FBar->ClientRect();
  const bool Horizontal = FBar->Kind() == sbHorizontal;
  ThumbRect = {};
  if (Horizontal) {
    const Integer Arrow = std::min(GetSystemMetrics(SM_CYHSCROLL), Client.Width() / 2);
    StartArrowRect = {Client.Left, Client.Top, Client.Left + Arrow, Client.Bottom};
    EndArrowRect = {Client.Right - Arrow, Client.Top, Client.Right, Client.Bottom};
    if (FBar->Enabled()) CalculateThumb(EndArrowRect.Left - StartArrowRect.Right);
  } else {
    const Integer Arrow = std::min(GetSystemMetrics(SM_CXVSCROLL), Client.Height() / 2);
    StartArrowRect = {Client.Left, Client.Top, Client.Right, Client.Top + Arrow};
    EndArrowRect = {Client.Left, Client.Bottom - Arrow, Client.Right, Client.Bottom};
    if (FBar->Enabled()) CalculateThumb(EndArrowRect.Top - StartArrowRect.Bottom);
  }
  CalculatePageAreas();
}

void TgwScrollBarViewInfo::CalculateThumb(Integer Track) {
  const Integer Min = FBar->Min();
  const Integer Max = FBar->Max();
  const Integer PageSize = FBar->PageSize();
  Integer Length;
  Integer Offset = 0;
  if (PageSize != 0) {
    Length = std::min(Track, MulDiv(PageSize, Track, Max - Min + 1));
    if (Track < ThumbMinimum || Max == Min) return;
    Length = std::max(Length, ThumbMinimum);
    const Integer Span = Max - Min - PageSize + 1;
    if (Span > 0) Offset = MulDiv(Track - Length, std::min(FBar->Position() - Min, Span), Span);
  } else {
    Length = GetSystemMetrics(FBar->Kind() == sbVertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    if (Track < Length) return;
    if (Track != Length && Max != Min)
      Offset = MulDiv(Track - Length, FBar->Position() - Min, Max - Min);
  }
  if (FBar->Kind() == sbHorizontal)
    ThumbRect = {StartArrowRect.Right + Offset, StartArrowRect.Top,
                 StartArrowRect.Right + Offset + Length, StartArrowRect.Bottom};
  else
    ThumbRect = {StartArrowRect.Left, StartArrowRect.Bottom + Offset, StartArrowRect.Right,
                 StartArrowRect.Bottom + Offset + Length};
}

void TgwScrollBarViewInfo::CalculatePageAreas() {
  PageBeforeRect = {};
  PageAfterRect = {};
  if (IsEmpty(ThumbRect)) return;
  if (FBar->Kind() == sbHorizontal) {
    PageBeforeRect = {StartArrowRect.Right, ThumbRect.Top, ThumbRect.Left, ThumbRect.Bottom};
    PageAfterRect = {ThumbRect.Right, ThumbRect.Top, EndArrowRect.Left, ThumbRect.Bottom};
  } else {
    PageBeforeRect = {ThumbRect.Left, StartArrowRect.Bottom, ThumbRect.Right, ThumbRect.Top};
    PageAfterRect = {ThumbRect.Left, ThumbRect.Bottom, ThumbRect.Right, EndArrowRect.Top};
  }
}

// --- Scroll bar ----------------------------------------------------------------

GW_DEFINE_CLASS(TgwScrollBar) {
  Class.Property("Kind", &TgwScrollBar::Kind, &TgwScrollBar::SetKind).Default(sbHorizontal);
  Class.Property("Min", &TgwScrollBar::Min, &TgwScrollBar::SetMin).Default(0);
  Class.Property("Max", &TgwScrollBar::Max, &TgwScrollBar::SetMax).Default(100);
  Class.Property("Position", &TgwScrollBar::Position, &TgwScrollBar::SetPosition).Default(0);
  Class.Property("PageSize", &TgwScrollBar::PageSize, &TgwScrollBar::SetPageSize);
  Class.Property("SmallChange", &TgwScrollBar::SmallChange, &TgwScrollBar::SetSmallChange)
      .Default(1);
  Class.Property("LargeChange", &TgwScrollBar::LargeChange, &TgwScrollBar::SetLargeChange)
      .Default(1);
  Class
      .Property("UnlimitedTracking", &TgwScrollBar::UnlimitedTracking,
                &TgwScrollBar::SetUnlimitedTracking)
      .Default(false);
  Class.Property("OnChange", &TgwScrollBar::OnChange, &TgwScrollBar::SetOnChange);
  Class.Property("OnScroll", &TgwScrollBar::OnScroll, &TgwScrollBar::SetOnScroll);

  Class.Message(WM_ERASEBKGND, &TgwScrollBar::WMEraseBkgnd);
  Class.Message(CN_HSCROLL, &TgwScrollBar::CNScroll);
  Class.Message(CN_VSCROLL, &TgwScrollBar::CNScroll);
  Class.Message(CN_CTLCOLORSCROLLBAR, &TgwScrollBar::CNCtlColorScrollBar);
  Class.Message(WM_CANCELMODE, &TgwScrollBar::WMCancelMode);
  Class.Message(CM_VISIBLECHANGED, &TgwScrollBar::CMVisibleChanged);
  Class.Message(CM_ENABLEDCHANGED, &TgwScrollBar::CMEnabledChanged);
  Class.Message(CM_MOUSEENTER, &TgwScrollBar::CMMouseEnter);
  Class.Message(CM_MOUSELEAVE, &TgwScrollBar::CMMouseLeave);
}

TgwScrollBar::TgwScrollBar(TComponent* AOwner)
    : TCustomControl(AOwner), FBuffer(std::make_unique<TBitmap>()),
      FBufferCanvas(std::make_unique<TgwCanvas>(FBuffer->Canvas())),
      FWindowCanvas(std::make_unique<TgwCanvas>(Canvas())),
      FLookAndFeel(std::make_unique<TgwLookAndFeel>(this)),
      FThemeNotificator(std::make_unique<TzbThemeChangedNotificator>()),
      FRepeatTimer(std::make_unique<TgwTimer>(nullptr)) {
  FBuffer->SetPixelFormat(pfDevice);
  SetControlStyle({csCaptureMouse, csFramed, csOpaque});
  FLookAndFeel->SetOnChanged(TgwLookAndFeelChangedEvent(this, &TgwScrollBar::LookAndFeelChanged));
  FThemeNotificator->SetOnThemeChanged(TEvent<void()>(this, &TgwScrollBar::ThemeChanged));
  FRepeatTimer->SetEnabled(false);
  FRepeatTimer->SetInterval(FirstRepeatDelay);
  FRepeatTimer->SetOnTimer(TNotifyEvent(this, &TgwScrollBar::RepeatTimerTick));
  SetBounds(Left(), Top(), 121, GetSystemMetrics(SM_CYHSCROLL));
}

TgwScrollBar::~TgwScrollBar() {
  BeginDestruction();
}

TgwLookAndFeelPainterClass TgwScrollBar::Painter() const {
  return FLookAndFeel->PainterForThemePart(totScrollBar);
}

TgwScrollBarViewInfo* TgwScrollBar::ViewInfo() const {
  // Made on first use, when the descendant's class is known.
  if (!FViewInfo) {
    FViewInfo.reset(ViewInfoClassToUse()(const_cast<TgwScrollBar*>(this)));
    FViewInfo->ThumbMinimum = Painter()->ThumbMinimumSize(FKind == sbVertical);
    FViewInfo->Recalculate();
  }
  return FViewInfo.get();
}

void TgwScrollBar::RecalculateAll() {
  if (!FViewInfo) return;
  FViewInfo->ThumbMinimum = Painter()->ThumbMinimumSize(FKind == sbVertical);
  FViewInfo->Recalculate();
}

void TgwScrollBar::LookAndFeelChanged(TgwLookAndFeel*, TgwLookAndFeelValues) {
  RecalculateAll();
  Invalidate();
}

void TgwScrollBar::ThemeChanged() {
  RecalculateAll();
  Invalidate();
  if (Parent()) Parent()->Realign();
}

void TgwScrollBar::SetKind(TScrollBarKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  if (ComponentState().Contains(csLoading))
    RecalculateAll();
  else
    SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TgwScrollBar::SetLookAndFeel(TgwLookAndFeel* Value) {
  FLookAndFeel->Assign(Value);
}

void TgwScrollBar::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  const TRect Old = BoundsRect();
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The buffer takes the bar's size when a moved thumb is painted: a
  // layout that places the bar several times allocates nothing.
  if (BoundsRect() != Old && Width() > 0 && Height() > 0) RecalculateAll();
}

void TgwScrollBar::AssignRange(Integer AMin, Integer AMax, Integer APosition, Integer APageSize,
                               bool Redraw) {
  // The page is checked against the whole range so a negative Min cannot
  // leave a page larger than the range behind.
  if (AMax < AMin || APageSize < 0 || Int64(APageSize) > Int64(AMax) - AMin + 1)
    throw EInvalidOperation(gwLoadLocalizedString(&sgwScrollBarOutOfRange));
  Redraw = Redraw && HandleAllocated();
  APosition = std::clamp(APosition, AMin, AMax);
  const bool RangeKept = AMin == FMin && AMax == FMax && APageSize == FPageSize;
  if (RangeKept && APosition == FPosition) Redraw = false;
  const TRect OldThumb = FViewInfo ? FViewInfo->ThumbRect : TRect{};
  FMin = AMin;
  FMax = AMax;
  FPageSize = APageSize;
  const bool PositionChanged = APosition != FPosition;
  if (PositionChanged) {
    SetEnabled(true);
    FPosition = APosition;
  }
  if (FViewInfo) ViewInfo()->Recalculate();
  if (Redraw) {
    if (RangeKept)
      InvalidateThumbMove(OldThumb);
    else
      Invalidate();
  }
  if (PositionChanged) SignalChange();
}

void TgwScrollBar::InvalidateThumbMove(const TRect& OldThumb) {
  // Only the thumb moved: every other pixel stays where the page areas'
  // fill does not depend on their extent.
  if (IsEmpty(OldThumb) || IsEmpty(ViewInfo()->ThumbRect) ||
      !Painter()->ScrollBarPagesFilledByPosition())
    return Invalidate();
  const TRect& NewThumb = ViewInfo()->ThumbRect;
  InvalidateRect(Handle(), &OldThumb, false);
  InvalidateRect(Handle(), &NewThumb, false);
}

void TgwScrollBar::SignalChange() {
  Perform(TCMChanged::Make(this));
  if (FOnChange) FOnChange(this);
}

void TgwScrollBar::SignalScroll(TScrollCode Code, Integer& ScrollPos) {
  if (FOnScroll) FOnScroll(this, Code, ScrollPos);
}

void TgwScrollBar::Scroll(TScrollCode Code) {
  Integer NewPosition = FPosition;
  switch (Code) {
  case scLineUp:
    NewPosition -= FSmallChange;
    break;
  case scLineDown:
    NewPosition += FSmallChange;
    break;
  case scPageUp:
    NewPosition -= FLargeChange;
    break;
  case scPageDown:
    NewPosition += FLargeChange;
    break;
  case scTop:
    NewPosition = FMin;
    break;
  case scBottom:
    NewPosition = FMax;
    break;
  default:
    break;
  }
  NewPosition = std::clamp(NewPosition, FMin, FMax);
  TWeakRef<TgwScrollBar> Self(this);
  SignalScroll(Code, NewPosition);
  if (!Self) return;
  NewPosition = std::clamp(NewPosition, FMin, FMax);
  if (NewPosition == FPosition) return;
  if (Code == scTrack) {
    FPosition = NewPosition;
    ViewInfo()->Recalculate();
    Invalidate();
  } else {
    SetPosition(NewPosition);
  }
}

void TgwScrollBar::ScrollByPart(TgwScrollBarHitPart Part) {
  switch (Part) {
  case shpStartArrow:
    Scroll(scLineUp);
    break;
  case shpEndArrow:
    Scroll(scLineDown);
    break;
  case shpThumb:
    Scroll(scTrack);
    break;
  case shpPageBefore:
    Scroll(scPageUp);
    break;
  case shpPageAfter:
    Scroll(scPageDown);
    break;
  default:
    break;
  }
}

TgwScrollBarHitPart TgwScrollBar::HitPartAt(const TPoint& Point) const {
  if (!Contains(ClientRect(), Point)) return shpNone;
  if (Contains(ViewInfo()->StartArrowRect, Point)) return shpStartArrow;
  if (Contains(ViewInfo()->EndArrowRect, Point)) return shpEndArrow;
  if (IsEmpty(ViewInfo()->ThumbRect)) return shpNone;
  if (Contains(ViewInfo()->ThumbRect, Point)) return shpThumb;
  if (Contains(ViewInfo()->PageBeforeRect, Point)) return shpPageBefore;
  if (Contains(ViewInfo()->PageAfterRect, Point)) return shpPageAfter;
  return shpNone;
}

const TRect& TgwScrollBar::PartRect(TgwScrollBarHitPart Part) const {
  switch (Part) {
  case shpStartArrow:
    return ViewInfo()->StartArrowRect;
  case shpEndArrow:
    return ViewInfo()->EndArrowRect;
  case shpPageBefore:
    return ViewInfo()->PageBeforeRect;
  case shpPageAfter:
    return ViewInfo()->PageAfterRect;
  default:
    return ViewInfo()->ThumbRect;
  }
}

void TgwScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const TgwScrollBarHitPart Part = HitPartAt({X, Y});
  if (Part == shpNone) return;
  TWeakRef<TgwScrollBar> Self(this);
  if (Part == shpThumb) {
    FDownPoint = {X, Y};
    FTrackStartPosition = FPosition;
    FTrackStartThumb = IsHorizontal() ? ViewInfo()->ThumbRect.Left : ViewInfo()->ThumbRect.Top;
    Scroll(scTrack);
    if (!Self) return;
  }
  FPressedPart = Part;
  FHotPart = Part;
  if (Part != shpThumb) {
    ScrollByPart(Part);
    if (!Self) return;
    FRepeatTimer->SetInterval(FirstRepeatDelay);
    FRepeatTimer->SetEnabled(true);
  }
  Repaint();
}

void TgwScrollBar::RepeatTimerTick(TObject*) {
  if (GetCapture() != Handle() || !IsRepeatingPart(FPressedPart)) {
    EndTracking();
    return;
  }
  if (FRepeatTimer->Interval() == FirstRepeatDelay) FRepeatTimer->SetInterval(RepeatInterval);
  TWeakRef<TgwScrollBar> Self(this);
  ScrollByPart(FPressedPart);
  if (!Self) return;
  FRepeatTimer->SetEnabled(HitPartAt(ScreenToClient(gwCursorPosOrDefault())) == FPressedPart);
}

void TgwScrollBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FPressedPart == shpThumb) {
    TrackThumb({X, Y});
    return;
  }
  const TgwScrollBarHitPart Part = HitPartAt({X, Y});
  if (FPressedPart != shpNone) FRepeatTimer->SetEnabled(Part == FPressedPart);
  if (Part != FHotPart) {
    FHotPart = Part;
    if (Painter()->HasHotButtons()) Repaint();
  }
}

void TgwScrollBar::TrackThumb(const TPoint& Point) {
  TRect Zone = ClientRect();
  if (IsHorizontal())
    Zone = {Zone.Left - TrackZoneAlong, Zone.Top - TrackZoneAcross, Zone.Right + TrackZoneAlong,
            Zone.Bottom + TrackZoneAcross};
  else
    Zone = {Zone.Left - TrackZoneAcross, Zone.Top - TrackZoneAlong, Zone.Right + TrackZoneAcross,
            Zone.Bottom + TrackZoneAlong};
  if (!FUnlimitedTracking && !Contains(Zone, Point)) {
    TWeakRef<TgwScrollBar> Self(this);
    SetPosition(FTrackStartPosition);
    if (Self) Scroll(scTrack);
    return;
  }
  TRect& Thumb = ViewInfo()->ThumbRect;
  const Integer Length = IsHorizontal() ? Thumb.Width() : Thumb.Height();
  const Integer Low =
      IsHorizontal() ? ViewInfo()->StartArrowRect.Right : ViewInfo()->StartArrowRect.Bottom;
  const Integer High =
      (IsHorizontal() ? ViewInfo()->EndArrowRect.Left : ViewInfo()->EndArrowRect.Top) - Length;
  const Integer Delta = IsHorizontal() ? Point.X - FDownPoint.X : Point.Y - FDownPoint.Y;
  const Integer Start = std::clamp(FTrackStartThumb + Delta, Low, std::max(Low, High));
  if (IsHorizontal())
    Thumb = {Start, Thumb.Top, Start + Length, Thumb.Bottom};
  else
    Thumb = {Thumb.Left, Start, Thumb.Right, Start + Length};
  ViewInfo()->CalculatePageAreas();
  Repaint();
  const Integer NewPosition = PositionFromThumb();
  if (NewPosition != FPosition) {
    FPosition = NewPosition;
    Scroll(scTrack);
  }
}

Integer TgwScrollBar::PositionFromThumb() const {
  const TRect& Thumb = ViewInfo()->ThumbRect;
  const Integer Track = IsHorizontal()
                            ? ViewInfo()->EndArrowRect.Left - ViewInfo()->StartArrowRect.Right
                            : ViewInfo()->EndArrowRect.Top - ViewInfo()->StartArrowRect.Bottom;
  const Integer Length = IsHorizontal() ? Thumb.Width() : Thumb.Height();
  // A thumb that fills the track has nowhere to go: it stands at Min.
  if (Track <= Length) return FMin;
  const Integer Offset = IsHorizontal() ? Thumb.Left - ViewInfo()->StartArrowRect.Right
                                        : Thumb.Top - ViewInfo()->StartArrowRect.Bottom;
  return FMin + MulDiv(FMax - FMin - std::max(FPageSize - 1, 0), Offset, Track - Length);
}

void TgwScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  TWeakRef<TgwScrollBar> Self(this);
  EndTracking();
  if (Self) FHotPart = HitPartAt({X, Y});
}

void TgwScrollBar::EndTracking() {
  if (FPressedPart == shpNone) return;
  TWeakRef<TgwScrollBar> Self(this);
  if (FPressedPart == shpThumb) {
    FPosition = PositionFromThumb();
    Scroll(scPosition);
    if (!Self) return;
  }
  FRepeatTimer->SetEnabled(false);
  FPressedPart = shpNone;
  FHotPart = shpNone;
  Scroll(scEndScroll);
  if (!Self) return;
  ViewInfo()->Recalculate();
  Invalidate();
}

TgwButtonState TgwScrollBar::PartState(TgwScrollBarHitPart Part) const {
  if (!Enabled()) return gwbsDisabled;
  if (Part == shpThumb && !Painter()->HasHotButtons()) return gwbsNormal;
  if (FPressedPart != shpNone)
    return Part == FPressedPart && Part == FHotPart ? gwbsPressed : gwbsNormal;
  if (Part == FHotPart && !ComponentState().Contains(csDesigning)) return gwbsHot;
  return gwbsNormal;
}

void TgwScrollBar::PaintParts(TgwCanvas* Canvas, const TRect& Dirty) {
  // Page areas are painted within Dirty only; the thumb and the arrows
  // whole when they reach into it.
  const TgwScrollBarViewInfo* Info = ViewInfo();
  if (IsEmpty(Info->ThumbRect))
    PaintPart(Canvas, Overlap(ClientRect(), Dirty), shpPageBefore, gwbsNormal);
  else if (!IsEmpty(Overlap(Info->ThumbRect, Dirty)))
    PaintPart(Canvas, Info->ThumbRect, shpThumb, PartState(shpThumb));
  for (TgwScrollBarHitPart Part : {shpStartArrow, shpEndArrow})
    if (!IsEmpty(Overlap(PartRect(Part), Dirty)))
      PaintPart(Canvas, PartRect(Part), Part, PartState(Part));
  for (TgwScrollBarHitPart Part : {shpPageBefore, shpPageAfter}) {
    const TRect Shown = Overlap(PartRect(Part), Dirty);
    if (!IsEmpty(Shown)) PaintPart(Canvas, Shown, Part, PartState(Part));
  }
}

void TgwScrollBar::PaintPart(TgwCanvas* Canvas, const TRect& Rect, TgwScrollBarHitPart Part,
                             TgwButtonState State) {
  Painter()->PaintScrollBarElement(Canvas, IsHorizontal(), Rect, Part, State);
}

void TgwScrollBar::Paint() {
  const TRect Client = ClientRect();
  const TRect Dirty = Overlap(Canvas()->ClipRect(), Client);
  if (IsEmpty(Dirty)) return;
  // The parts cover the whole bar: painted whole, they go straight to the
  // window (a first paint makes no buffer at all).
  if (Dirty == Client || !Painter()->ScrollBarPagesFilledByPosition()) {
    PaintParts(FWindowCanvas.get(), Client);
    return;
  }
  if (FBuffer->Width() != Width() || FBuffer->Height() != Height())
    FBuffer->SetSize(Width(), Height());
  PaintParts(FBufferCanvas.get(), Dirty);
  Canvas()->CopyRect(Dirty, FBuffer->Canvas(), Dirty);
}

void TgwScrollBar::HandlePointerEnter(TControl*) {
  if (Painter()->HasHotButtons() || IsRepeatingPart(FPressedPart)) Repaint();
}

void TgwScrollBar::HandlePointerLeave(TControl*) {
  if (FPressedPart != shpThumb) FHotPart = shpNone;
  if (Painter()->HasHotButtons() || IsRepeatingPart(FPressedPart)) Invalidate();
}

void TgwScrollBar::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  Message.SetResult(1);
}

void TgwScrollBar::CNScroll(TWMScroll& Message) {
  Scroll(TScrollCode(Message.ScrollCode()));
}

void TgwScrollBar::CNCtlColorScrollBar(TWMCtlColor& Message) {
  const TMessage& Color = Message;
  Message.SetResult(DefWindowProc(Handle(), Color.Msg, Color.WParam, Color.LParam));
}

void TgwScrollBar::WMCancelMode(TMessage& Message) {
  EndTracking();
  DispatchInherited(StaticClass(), Message);
}

void TgwScrollBar::CMVisibleChanged(TCMVisibleChanged& Message) {
  if (!Message.Visible()) EndTracking();
  DispatchInherited(StaticClass(), Message);
}

void TgwScrollBar::CMEnabledChanged(TMessage& Message) {
  TWeakRef<TgwScrollBar> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self) return;
  RecalculateAll();
  if (!Enabled()) EndTracking();
  Invalidate();
}

void TgwScrollBar::CMMouseEnter(TCMMouseEnter& Message) {
  TWeakRef<TgwScrollBar> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) HandlePointerEnter(Message.Control() ? Message.ControlAs<TControl>() : this);
}

void TgwScrollBar::CMMouseLeave(TCMMouseLeave& Message) {
  TWeakRef<TgwScrollBar> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) HandlePointerLeave(Message.Control() ? Message.ControlAs<TControl>() : this);
}
