#include "platform/controls/ScrollBarControl.h"

#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/ControlsConsts.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Exceptions.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/WinApi.h"

GW_DEFINE_CLASS(TScrollBar) {
  Class.Message(CN_HSCROLL, &TScrollBar::CNScroll);
  Class.Message(CN_VSCROLL, &TScrollBar::CNScroll);
  Class.Property("Kind", &TScrollBar::Kind, &TScrollBar::SetKind).Default(sbHorizontal);
  Class.Property("Min", &TScrollBar::Min, &TScrollBar::SetMin).Default(0);
  Class.Property("Max", &TScrollBar::Max, &TScrollBar::SetMax).Default(100);
  Class.Property("Position", &TScrollBar::Position, &TScrollBar::SetPosition).Default(0);
  Class.Property("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize).Default(0);
  Class.Property("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange).Default(1);
  Class.Property("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange).Default(1);
  Class.Property("OnChange", &TScrollBar::OnChange, &TScrollBar::SetOnChange);
  Class.Property("OnScroll", &TScrollBar::OnScroll, &TScrollBar::SetOnScroll);
}

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csCaptureMouse, csDoubleClicks, csOpaque};
  SetTabStop(true);
  SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
}

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TScrollBar::SetParams(Integer APosition, Integer AMin, Integer AMax) {
  if (AMax < AMin) throw EInvalidOperation(&SScrollBarRange);
  APosition = std::clamp(APosition, AMin, AMax);
  const bool Changed = APosition != FPosition;
  FMin = AMin, FMax = AMax, FPosition = APosition;
  Invalidate();
  if (Changed) Change();
}

void TScrollBar::SetPageSize(Integer Value) {
  FPageSize = std::clamp<Integer>(Value, 0, FMax - FMin + 1);
  Invalidate();
}

void TScrollBar::Change() {
  if (FOnChange) FOnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, Integer& ScrollPos) {
  if (FOnScroll) FOnScroll(this, ScrollCode, ScrollPos);
}

Integer TScrollBar::Length() const {
  return FKind == sbHorizontal ? Width() : Height();
}

Integer TScrollBar::Thickness() const {
  return FKind == sbHorizontal ? Height() : Width();
}

Integer TScrollBar::ArrowSize() const {
  return std::min(Thickness(), Length() / 2);
}

TRect TScrollBar::ThumbRect() const {
  const Integer Track = Length() - 2 * ArrowSize();
  const Integer Range = FMax - FMin + 1;
  Integer Size = FPageSize > 0 ? Track * FPageSize / Range : Thickness();
  Size = std::clamp<Integer>(Size, std::min<Integer>(8, Track), Track);
  const Integer Span = std::max<Integer>(Range - std::max<Integer>(FPageSize, 1), 1);
  const Integer Offset = ArrowSize() + (Track - Size) * (FPosition - FMin) / Span;
  return FKind == sbHorizontal ? TRect{Offset, 0, Offset + Size, Height()}
                               : TRect{0, Offset, Width(), Offset + Size};
}

Integer TScrollBar::PositionAt(Integer Offset) const {
  const TRect Thumb = ThumbRect();
  const Integer Size = FKind == sbHorizontal ? Thumb.Width() : Thumb.Height();
  const Integer Track = std::max<Integer>(Length() - 2 * ArrowSize() - Size, 1);
  const Integer Span = FMax - FMin + 1 - std::max<Integer>(FPageSize, 1);
  return std::clamp<Integer>(FMin + (Offset - ArrowSize()) * Span / Track, FMin,
                             FMin + std::max<Integer>(Span, 0));
}

void TScrollBar::Send(WORD Code, Integer Pos) {
  const UINT Msg = FKind == sbHorizontal ? WM_HSCROLL : WM_VSCROLL;
  if (HandleAllocated() && Parent() && Parent()->HandleAllocated())
    SendMessage(Parent()->Handle(), TWMScroll::Make(Msg, Code, WORD(Pos), FHandle));
  else
    Perform(TWMScroll::Make(CN_BASE + Msg, Code, WORD(Pos)));
}

void TScrollBar::CNScroll(TWMScroll& Message) {
  static const TScrollCode Codes[] = {scLineUp, scLineDown, scPageUp, scPageDown, scPosition,
                                      scTrack,  scTop,      scBottom, scEndScroll};
  const WORD Code = Message.ScrollCode();
  if (Code > SB_ENDSCROLL) return;
  Integer Pos = FPosition;
  switch (Code) {
  case SB_LINEUP:
    Pos -= FSmallChange;
    break;
  case SB_LINEDOWN:
    Pos += FSmallChange;
    break;
  case SB_PAGEUP:
    Pos -= FLargeChange;
    break;
  case SB_PAGEDOWN:
    Pos += FLargeChange;
    break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION:
    Pos = Message.Pos();
    break;
  case SB_TOP:
    Pos = FMin;
    break;
  case SB_BOTTOM:
    Pos = FMax;
    break;
  default:
    break;
  }
  Pos = std::clamp(Pos, FMin, FMax);
  Scroll(Codes[Code], Pos);
  SetPosition(Pos);
}

void TScrollBar::DefaultHandler(TMessage& Message) {
  const LPARAM L = Message.LParam;
  const TPoint P{SHORT(LOWORD(L)), SHORT(HIWORD(L))};
  const Integer Along = FKind == sbHorizontal ? P.X : P.Y;
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    // Focusing runs the enter handlers, which may free the scroll bar.
    TWeakRef<TObject> Alive(this);
    if (FHandle && GetFocus() != FHandle && CanFocus()) ::SetFocus(FHandle);
    if (!Alive) return;
    const TRect Thumb = ThumbRect();
    const Integer ThumbStart = FKind == sbHorizontal ? Thumb.Left : Thumb.Top;
    const Integer ThumbEnd = FKind == sbHorizontal ? Thumb.Right : Thumb.Bottom;
    if (Along < ArrowSize()) return Send(SB_LINEUP);
    if (Along >= Length() - ArrowSize()) return Send(SB_LINEDOWN);
    if (Along < ThumbStart) return Send(SB_PAGEUP);
    if (Along >= ThumbEnd) return Send(SB_PAGEDOWN);
    FGrab = Along - ThumbStart;
    return;
  }
  case WM_MOUSEMOVE:
    if (FGrab >= 0) Send(SB_THUMBTRACK, PositionAt(Along - FGrab));
    return;
  case WM_LBUTTONUP:
    if (FGrab >= 0) {
      Send(SB_THUMBPOSITION, PositionAt(Along - FGrab));
      FGrab = -1;
    }
    Send(SB_ENDSCROLL);
    return;
  case WM_CANCELMODE:
    FGrab = -1;
    break;
  case WM_GETDLGCODE:
    Message.Result = DLGC_WANTARROWS;
    return;
  case WM_KEYDOWN:
    switch (Message.WParam) {
    case VK_LEFT:
    case VK_UP:
      return Send(SB_LINEUP);
    case VK_RIGHT:
    case VK_DOWN:
      return Send(SB_LINEDOWN);
    case VK_PRIOR:
      return Send(SB_PAGEUP);
    case VK_NEXT:
      return Send(SB_PAGEDOWN);
    case VK_HOME:
      return Send(SB_TOP);
    case VK_END:
      return Send(SB_BOTTOM);
    default:
      return;
    }
  case WM_ERASEBKGND:
    Message.Result = 1;
    return;
  default:
    break;
  }
  TCustomControl::DefaultHandler(Message);
}

void TScrollBar::Paint() {
  TCanvas* C = Canvas();
  const bool Horizontal = FKind == sbHorizontal;
  const Integer Arrow = ArrowSize();
  // The track as the platform's bars draw it (a checker of face and highlight).
  RECT Track = ClientRect();
  TMessage TrackColor = TWMCtlColor::Make(WM_CTLCOLORSCROLLBAR, C->Handle(), FHandle);
  TrackColor.Result = DefWindowProc(FHandle, TrackColor.Msg, TrackColor.WParam, TrackColor.LParam);
  FillRect(C->Handle(), &Track, TWMCtlColor(TrackColor).Brush());
  const UINT Inactive = IsEnabledInTree() ? 0 : DFCS_INACTIVE;
  RECT First = Horizontal ? TRect{0, 0, Arrow, Height()} : TRect{0, 0, Width(), Arrow};
  RECT Last = Horizontal ? TRect{Width() - Arrow, 0, Width(), Height()}
                         : TRect{0, Height() - Arrow, Width(), Height()};
  DrawFrameControl(C->Handle(), &First, DFC_SCROLL,
                   (Horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | Inactive);
  DrawFrameControl(C->Handle(), &Last, DFC_SCROLL,
                   (Horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | Inactive);
  if (!IsEnabledInTree() || FMax <= FMin) return;
  RECT Thumb = ThumbRect();
  DrawFrameControl(C->Handle(), &Thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}

TUnit ScrollBarControlUnit() {
  return {"ScrollBarControl", [] { RegisterClasses({TScrollBar::StaticClass()}); },
          [] { UnRegisterClasses({TScrollBar::StaticClass()}); }};
}
