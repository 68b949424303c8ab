#include "platform/windows/ScrollBars.h"

#include <algorithm>

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"

namespace {

DWORD BarStyle(Integer Bar) {
  return Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

TScrollBarState* StateOf(HWND Window, Integer Bar) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || (Bar != SB_HORZ && Bar != SB_VERT)) return nullptr;
  return &W->Bars[Bar];
}

// Positions run from Min to Max - Page + 1 (Max with no page).
Integer MaxPos(const TScrollBarState& S) {
  return std::max(S.Min, S.Max - std::max<Integer>(Integer(S.Page) - 1, 0));
}

bool CanScroll(const TScrollBarState& S) {
  return S.Max > S.Min && Integer(S.Page) <= S.Max - S.Min;
}

void RedrawFrame(HWND Window) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !IsShowing(W)) return;
  MarkFrameDirty(W);
  PaintFrameNow(W);
}

// Swaps a coordinate pair so one routine measures both bars.
Integer Along(const TRect& R, Integer Bar, bool Start) {
  if (Bar == SB_VERT) return Start ? R.Top : R.Bottom;
  return Start ? R.Left : R.Right;
}

// The press being repeated while the button is held (one at a time).
struct TRepeat {
  HWND Window = nullptr;
  Integer Bar = 0;
  WORD Code = 0;
  TRect Part; // window coordinates: repeats only while the pointer is on it
};
TRepeat Repeating;
constexpr UINT_PTR RepeatTimer = 0xFFFF5C01; // clear of ids programs choose
constexpr UINT FirstRepeat = 400;
constexpr UINT NextRepeat = 50;

void RepeatPress(HWND Window, UINT, UINT_PTR, DWORD) {
  if (Window != Repeating.Window) return;
  SetTimer(Window, RepeatTimer, NextRepeat, RepeatPress);
  POINT P;
  GetCursorPos(&P);
  RECT Box;
  GetWindowRect(Window, &Box);
  const RECT& Part = Repeating.Part;
  if (!PtInRect(&Part, {P.X - Box.Left, P.Y - Box.Top})) return;
  SendMessage(Window, Repeating.Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, Repeating.Code, 0);
}

} // namespace

TScrollBarParts ScrollBarParts(const TWindow* W, Integer Bar) {
  TScrollBarParts P;
  const TRect Inside = InsideFrame(W->Style, W->ExStyle, {0, 0, W->Rect.Width(), W->Rect.Height()});
  const Integer VW = GetSystemMetrics(SM_CXVSCROLL);
  const Integer HH = GetSystemMetrics(SM_CYHSCROLL);
  const bool Both = (W->Style & WS_VSCROLL) && (W->Style & WS_HSCROLL);
  if (Bar == SB_VERT)
    P.Bar = {Inside.Right - VW, Inside.Top, Inside.Right, Inside.Bottom - (Both ? HH : 0)};
  else
    P.Bar = {Inside.Left, Inside.Bottom - HH, Inside.Right - (Both ? VW : 0), Inside.Bottom};
  const Integer Length = Along(P.Bar, Bar, false) - Along(P.Bar, Bar, true);
  const Integer Arrow = std::min(
      Bar == SB_VERT ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), Length / 2);
  auto Span = [&](Integer From, Integer To) {
    return Bar == SB_VERT ? TRect{P.Bar.Left, From, P.Bar.Right, To}
                          : TRect{From, P.Bar.Top, To, P.Bar.Bottom};
  };
  const Integer Start = Along(P.Bar, Bar, true);
  const Integer End = Along(P.Bar, Bar, false);
  P.LineUp = Span(Start, Start + Arrow);
  P.LineDown = Span(End - Arrow, End);
  const TScrollBarState& S = W->Bars[Bar];
  const Integer Track = Length - 2 * Arrow;
  if (!S.Enabled || !CanScroll(S) || Track <= 0) return P;
  const Integer Range = S.Max - S.Min + 1;
  const Integer MinThumb =
      Bar == SB_VERT ? GetSystemMetrics(SM_CYVTHUMB) / 2 : GetSystemMetrics(SM_CXHTHUMB) / 2;
  Integer Thumb =
      S.Page ? Integer(std::int64_t(Track) * S.Page / Range)
             : (Bar == SB_VERT ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB));
  Thumb = std::clamp(Thumb, std::min(MinThumb, Track), Track);
  const Integer Positions = MaxPos(S) - S.Min;
  const Integer Offset =
      Positions > 0 ? Integer(std::int64_t(Track - Thumb) * (S.Pos - S.Min) / Positions) : 0;
  P.Thumb = Span(Start + Arrow + Offset, Start + Arrow + Offset + Thumb);
  P.HasThumb = true;
  return P;
}

HBRUSH ScrollBarTrackBrush(HDC DC) {
  SetTextColor(DC, GetSysColor(COLOR_3DFACE));
  SetBkColor(DC, GetSysColor(COLOR_3DHILIGHT));
  // A highlight as light as the window would lose the track in it: the
  // checker of face and highlight then (set bits take the highlight).
  if (GetSysColor(COLOR_3DHILIGHT) != GetSysColor(COLOR_WINDOW))
    return GetSysColorBrush(COLOR_SCROLLBAR);
  static const HBRUSH Checker = [] {
    const Byte Rows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    const HBITMAP Pattern = CreateBitmap(8, 8, 1, 1, Rows);
    const HBRUSH Brush = CreatePatternBrush(Pattern);
    DeleteObject(Pattern);
    return Brush;
  }();
  return Checker;
}

void DrawScrollBar(const TWindow* W, HDC DC, Integer Bar) {
  const TScrollBarParts P = ScrollBarParts(W, Bar);
  RECT Track = P.Bar;
  FillRect(DC, &Track, ScrollBarTrackBrush(DC));
  const bool Enabled = W->Bars[Bar].Enabled && CanScroll(W->Bars[Bar]);
  const UINT Inactive = Enabled ? 0 : DFCS_INACTIVE;
  RECT Up = P.LineUp;
  RECT Down = P.LineDown;
  DrawFrameControl(DC, &Up, DFC_SCROLL,
                   (Bar == SB_VERT ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | Inactive);
  DrawFrameControl(DC, &Down, DFC_SCROLL,
                   (Bar == SB_VERT ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | Inactive);
  if (P.HasThumb) {
    RECT Thumb = P.Thumb;
    FillRect(DC, &Thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(DC, &Thumb, EDGE_RAISED, BF_RECT);
  }
}

void TrackScrollBar(HWND Window, Integer Bar, TPoint Screen) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !W->Bars[Bar].Enabled || !CanScroll(W->Bars[Bar])) return;
  const UINT Message = Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  RECT Box;
  GetWindowRect(Window, &Box);
  const TPoint P{Screen.X - Box.Left, Screen.Y - Box.Top};
  const TScrollBarParts Parts = ScrollBarParts(W, Bar);
  auto In = [&](const TRect& R) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
  };
  const Integer Along = Bar == SB_VERT ? P.Y : P.X;
  WORD Code;
  bool Thumb = false;
  if (In(Parts.LineUp))
    Code = SB_LINEUP;
  else if (In(Parts.LineDown))
    Code = SB_LINEDOWN;
  else if (Parts.HasThumb && In(Parts.Thumb))
    Thumb = true, Code = SB_THUMBTRACK;
  else
    Code = Parts.HasThumb && Along < (Bar == SB_VERT ? Parts.Thumb.Top : Parts.Thumb.Left)
               ? SB_PAGEUP
               : SB_PAGEDOWN;
  if (!Thumb) {
    SendMessage(Window, Message, Code, 0);
    // Held down, the press repeats: after a pause, then quickly.
    TRect Part = Code == SB_LINEUP     ? Parts.LineUp
                 : Code == SB_LINEDOWN ? Parts.LineDown
                                       : Parts.Bar;
    Repeating = {Window, Bar, Code, Part};
    SetTimer(Window, RepeatTimer, FirstRepeat, RepeatPress);
  }
  SetCapture(Window);
  const TScrollBarState Start = W->Bars[Bar];
  const Integer Track = (Bar == SB_VERT ? Parts.LineDown.Top - Parts.LineUp.Bottom
                                        : Parts.LineDown.Left - Parts.LineUp.Right) -
                        (Bar == SB_VERT ? Parts.Thumb.Height() : Parts.Thumb.Width());
  Integer Pos = Start.Pos;
  MSG Msg;
  while (IsWindow(Window) && GetCapture() == Window) {
    if (GetMessage(&Msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(Integer(Msg.wParam));
      break;
    }
    if (Msg.message == WM_LBUTTONUP) break;
    if (Msg.message == WM_MOUSEMOVE && Thumb && Track > 0) {
      const Integer Moved = Bar == SB_VERT ? Msg.pt.Y - Screen.Y : Msg.pt.X - Screen.X;
      Pos =
          std::clamp(Start.Pos + Integer(std::int64_t(Moved) * (MaxPos(Start) - Start.Min) / Track),
                     Start.Min, MaxPos(Start));
      if (TWindow* Now = FindWindowRecord(Window)) Now->Bars[Bar].TrackPos = Pos;
      SendMessage(Window, Message, MAKEWPARAM(SB_THUMBTRACK, Pos), 0);
      continue;
    }
    TranslateMessage(&Msg);
    DispatchMessage(&Msg);
  }
  if (GetCapture() == Window) ReleaseCapture();
  KillTimer(Window, RepeatTimer);
  Repeating = TRepeat{};
  if (!IsWindow(Window)) return;
  if (Thumb) SendMessage(Window, Message, MAKEWPARAM(SB_THUMBPOSITION, Pos), 0);
  SendMessage(Window, Message, SB_ENDSCROLL, 0);
}

Integer SetScrollInfo(HWND Window, Integer Bar, const SCROLLINFO* Info, BOOL Redraw) {
  TScrollBarState* S = StateOf(Window, Bar);
  if (!S || !Info) return 0;
  if (Info->fMask & SIF_RANGE) S->Min = Info->nMin, S->Max = std::max(Info->nMax, Info->nMin);
  if (Info->fMask & SIF_PAGE) S->Page = Info->nPage;
  const Integer Range = S->Max - S->Min + 1;
  S->Page = std::min<UINT>(S->Page, UINT(std::max(Range, 0)));
  if (Info->fMask & SIF_POS) S->Pos = Info->nPos;
  S->Pos = std::clamp(S->Pos, S->Min, MaxPos(*S));
  const Integer Pos = S->Pos;
  if (Info->fMask & (SIF_RANGE | SIF_PAGE)) {
    const bool Scrolls = CanScroll(*S);
    if (Info->fMask & SIF_DISABLENOSCROLL) {
      S->Enabled = Scrolls;
      if (!Scrolls) ShowScrollBar(Window, Bar, 1);
    } else {
      ShowScrollBar(Window, Bar, Scrolls ? 1 : 0);
    }
  }
  if (Redraw) RedrawFrame(Window);
  return Pos;
}

BOOL GetScrollInfo(HWND Window, Integer Bar, SCROLLINFO* Info) {
  TScrollBarState* S = StateOf(Window, Bar);
  if (!S || !Info) return 0;
  if (Info->fMask & SIF_RANGE) Info->nMin = S->Min, Info->nMax = S->Max;
  if (Info->fMask & SIF_PAGE) Info->nPage = S->Page;
  if (Info->fMask & SIF_POS) Info->nPos = S->Pos;
  if (Info->fMask & SIF_TRACKPOS) Info->nTrackPos = S->TrackPos;
  return 1;
}

Integer SetScrollPos(HWND Window, Integer Bar, Integer Pos, BOOL Redraw) {
  TScrollBarState* S = StateOf(Window, Bar);
  if (!S) return 0;
  const Integer Old = S->Pos;
  SCROLLINFO Info;
  Info.fMask = SIF_POS;
  Info.nPos = Pos;
  SetScrollInfo(Window, Bar, &Info, Redraw);
  return Old;
}

Integer GetScrollPos(HWND Window, Integer Bar) {
  TScrollBarState* S = StateOf(Window, Bar);
  return S ? S->Pos : 0;
}

BOOL SetScrollRange(HWND Window, Integer Bar, Integer Min, Integer Max, BOOL Redraw) {
  if (!StateOf(Window, Bar)) return 0;
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE;
  Info.nMin = Min;
  Info.nMax = Max;
  SetScrollInfo(Window, Bar, &Info, Redraw);
  return 1;
}

BOOL GetScrollRange(HWND Window, Integer Bar, Integer* Min, Integer* Max) {
  TScrollBarState* S = StateOf(Window, Bar);
  if (!S || !Min || !Max) return 0;
  *Min = S->Min;
  *Max = S->Max;
  return 1;
}

BOOL ShowScrollBar(HWND Window, Integer Bar, BOOL Show) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || Bar < SB_HORZ || Bar > SB_BOTH || Bar == SB_CTL) return 0;
  const DWORD Bits = Bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : BarStyle(Bar);
  const DWORD Style = Show ? (W->Style | Bits) : (W->Style & ~Bits);
  if (Style == W->Style) return 1;
  W->Style = Style;
  LayoutChanged(W);
  SetWindowPos(Window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 1;
}

BOOL EnableScrollBar(HWND Window, UINT Bar, UINT Arrows) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || Bar > UINT(SB_BOTH) || Bar == UINT(SB_CTL)) return 0;
  for (Integer B : {SB_HORZ, SB_VERT})
    if (Bar == UINT(SB_BOTH) || Bar == UINT(B)) W->Bars[B].Enabled = Arrows != ESB_DISABLE_BOTH;
  RedrawFrame(Window);
  return 1;
}

BOOL GetScrollBarInfo(HWND Window, LONG Object, SCROLLBARINFO* Info) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !Info || (Object != OBJID_HSCROLL && Object != OBJID_VSCROLL)) return 0;
  const Integer Bar = Object == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
  const TScrollBarParts Parts = ScrollBarParts(W, Bar);
  RECT Box;
  GetWindowRect(Window, &Box);
  Info->rcScrollBar = Parts.Bar;
  OffsetRect(&Info->rcScrollBar, Box.Left, Box.Top);
  Info->dxyLineButton = Bar == SB_VERT ? Parts.LineUp.Height() : Parts.LineUp.Width();
  Info->xyThumbTop =
      Parts.HasThumb ? Along(Parts.Thumb, Bar, true) - Along(Parts.Bar, Bar, true) : 0;
  Info->xyThumbBottom =
      Parts.HasThumb ? Along(Parts.Thumb, Bar, false) - Along(Parts.Bar, Bar, true) : 0;
  DWORD State = 0;
  if (!(W->Style & BarStyle(Bar))) State |= STATE_SYSTEM_INVISIBLE;
  if (!IsWindowVisible(Window) || IsRectEmpty(&Info->rcScrollBar)) State |= STATE_SYSTEM_OFFSCREEN;
  if (!W->Bars[Bar].Enabled || !CanScroll(W->Bars[Bar])) State |= STATE_SYSTEM_UNAVAILABLE;
  Info->rgstate[0] = State;
  return 1;
}

Integer WheelScrollStep(Integer Page) {
  UINT Lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
  return std::clamp<Integer>(Integer(Lines), 1, std::max<Integer>(Page, 1));
}
