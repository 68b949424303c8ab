// The default window procedure: what every window does unless its own
// procedure answers first.

#include <algorithm>
#include <cstring>

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"

namespace {

constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

Integer FrameThickness(DWORD Style, DWORD ExStyle) {
  if (Style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((Style & WS_DLGFRAME) || (ExStyle & WS_EX_DLGMODALFRAME))
    return GetSystemMetrics(SM_CXDLGFRAME);
  if (Style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

Integer CaptionHeight(DWORD Style, DWORD ExStyle) {
  if ((Style & WS_CAPTION) != WS_CAPTION) return 0;
  return GetSystemMetrics((ExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

} // namespace

TRect InsideFrame(DWORD Style, DWORD ExStyle, const TRect& Window) {
  const Integer F = FrameThickness(Style, ExStyle);
  TRect R{Window.Left + F, Window.Top + F, Window.Right - F, Window.Bottom - F};
  R.Top += CaptionHeight(Style, ExStyle);
  const Integer E = (ExStyle & WS_EX_CLIENTEDGE)   ? GetSystemMetrics(SM_CXEDGE)
                    : (ExStyle & WS_EX_STATICEDGE) ? 1
                                                   : 0;
  return {R.Left + E, R.Top + E, R.Right - E, R.Bottom - E};
}

TCaptionButtons CaptionButtons(const TWindow* W) {
  TCaptionButtons B;
  const Integer Caption = CaptionHeight(W->Style, W->ExStyle);
  if (!Caption || !(W->Style & WS_SYSMENU)) return B;
  const bool Tool = (W->ExStyle & WS_EX_TOOLWINDOW) != 0;
  const Integer F = FrameThickness(W->Style, W->ExStyle);
  const Integer Size = GetSystemMetrics(Tool ? SM_CXSMSIZE : SM_CXSIZE);
  const Integer Right = W->Rect.Width() - F;
  const Integer Top = F + 2, Bottom = F + Caption - 3;
  B.Close = {Right - Size, Top, Right - 2, Bottom};
  if (Tool || !(W->Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) return B;
  B.Max = {B.Close.Left - Size, Top, B.Close.Left - 2, Bottom};
  B.Min = {B.Max.Left - (Size - 2), Top, B.Max.Left, Bottom};
  return B;
}

namespace {

bool Inside(const TRect& R, TPoint P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// The button under a window point, when the window's style has it.
Integer CaptionButtonAt(const TWindow* W, TPoint P) {
  const TCaptionButtons B = CaptionButtons(W);
  if (Inside(B.Close, P)) return HTCLOSE;
  if (Inside(B.Max, P) && (W->Style & WS_MAXIMIZEBOX)) return HTMAXBUTTON;
  if (Inside(B.Min, P) && (W->Style & WS_MINIMIZEBOX)) return HTMINBUTTON;
  return HTNOWHERE;
}

void SetPressedCaptionButton(HWND Window, Integer Code) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || W->PressedCaptionButton == Code) return;
  W->PressedCaptionButton = Code;
  MarkFrameDirty(W);
  PaintFrameNow(W);
}

// Held down until the button is released: pressed while the pointer is on
// it; released on it, it sends its command.
void TrackCaptionButton(HWND Window, Integer Code) {
  SetPressedCaptionButton(Window, Code);
  SetCapture(Window);
  bool On = true;
  MSG Msg;
  while (IsWindow(Window) && GetCapture() == Window) {
    if (GetMessage(&Msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(Integer(Msg.wParam));
      break;
    }
    if (Msg.message == WM_LBUTTONUP) break;
    if (Msg.message != WM_MOUSEMOVE) {
      TranslateMessage(&Msg);
      DispatchMessage(&Msg);
      continue;
    }
    TWindow* W = FindWindowRecord(Window);
    if (!W) break;
    const TPoint O = WindowScreenOrigin(W);
    On = CaptionButtonAt(W, {Msg.pt.X - O.X, Msg.pt.Y - O.Y}) == Code;
    SetPressedCaptionButton(Window, On ? Code : HTNOWHERE);
  }
  if (GetCapture() == Window) ReleaseCapture();
  TWindow* W = FindWindowRecord(Window);
  if (!W) return;
  SetPressedCaptionButton(Window, HTNOWHERE);
  if (!On) return;
  const WPARAM Command = Code == HTCLOSE ? SC_CLOSE
                         : Code == HTMINBUTTON
                             ? ((W->Style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE)
                             : ((W->Style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE);
  SendMessage(Window, WM_SYSCOMMAND, Command, 0);
}

Integer HitTestFrame(TWindow* W, TPoint Screen) {
  const TPoint O = WindowScreenOrigin(W);
  const TPoint P{Screen.X - O.X, Screen.Y - O.Y};
  const Integer Width = W->Rect.Width();
  const Integer Height = W->Rect.Height();
  if (P.X < 0 || P.Y < 0 || P.X >= Width || P.Y >= Height) return HTNOWHERE;
  const TRect Client = W->Client;
  if (P.X >= Client.Left && P.X < Client.Right && P.Y >= Client.Top && P.Y < Client.Bottom)
    return HTCLIENT;
  const Integer F = FrameThickness(W->Style, W->ExStyle);
  if ((W->Style & WS_THICKFRAME) && !(W->Style & WS_MAXIMIZE)) {
    const Integer Corner = GetSystemMetrics(SM_CYCAPTION) + F;
    const bool Left = P.X < F, Right = P.X >= Width - F, Top = P.Y < F, Bottom = P.Y >= Height - F;
    if (Left || Right || Top || Bottom) {
      const bool NearLeft = P.X < Corner, NearRight = P.X >= Width - Corner;
      const bool NearTop = P.Y < Corner, NearBottom = P.Y >= Height - Corner;
      if ((Top && NearLeft) || (Left && NearTop)) return HTTOPLEFT;
      if ((Top && NearRight) || (Right && NearTop)) return HTTOPRIGHT;
      if ((Bottom && NearLeft) || (Left && NearBottom)) return HTBOTTOMLEFT;
      if ((Bottom && NearRight) || (Right && NearBottom)) return HTBOTTOMRIGHT;
      return Left ? HTLEFT : Right ? HTRIGHT : Top ? HTTOP : HTBOTTOM;
    }
  }
  const Integer Caption = CaptionHeight(W->Style, W->ExStyle);
  if (Caption && P.Y >= F && P.Y < F + Caption) {
    const Integer Button = CaptionButtonAt(W, P);
    return Button != HTNOWHERE ? Button : HTCAPTION;
  }
  const TRect Inside = InsideFrame(W->Style, W->ExStyle, {0, 0, Width, Height});
  const bool V = (W->Style & WS_VSCROLL) != 0;
  const bool H = (W->Style & WS_HSCROLL) != 0;
  const Integer VW = GetSystemMetrics(SM_CXVSCROLL);
  const Integer HH = GetSystemMetrics(SM_CYHSCROLL);
  if (V && H && P.X >= Inside.Right - VW && P.Y >= Inside.Bottom - HH && P.X < Inside.Right &&
      P.Y < Inside.Bottom)
    return (W->Style & WS_THICKFRAME) ? HTGROWBOX : HTNOWHERE;
  if (V && P.X >= Inside.Right - VW && P.X < Inside.Right && P.Y >= Inside.Top &&
      P.Y < Inside.Bottom)
    return HTVSCROLL;
  if (H && P.Y >= Inside.Bottom - HH && P.Y < Inside.Bottom && P.X >= Inside.Left &&
      P.X < Inside.Right)
    return HTHSCROLL;
  return HTBORDER;
}

LPCSTR SizeCursorFor(Integer HitCode) {
  switch (HitCode) {
  case HTLEFT:
  case HTRIGHT:
    return MAKEINTRESOURCE(IDC_SIZEWE);
  case HTTOP:
  case HTBOTTOM:
    return MAKEINTRESOURCE(IDC_SIZENS);
  case HTTOPLEFT:
  case HTBOTTOMRIGHT:
    return MAKEINTRESOURCE(IDC_SIZENWSE);
  case HTTOPRIGHT:
  case HTBOTTOMLEFT:
  case HTGROWBOX:
    return MAKEINTRESOURCE(IDC_SIZENESW);
  default:
    return MAKEINTRESOURCE(IDC_ARROW);
  }
}

HWND RealParent(TWindow* W) {
  if ((W->Style & WS_CHILD) && W->Parent && W->Parent != DesktopRecord() &&
      W->Parent != MessageRootRecord())
    return W->Parent->Handle;
  return nullptr;
}

// Text up to MaxCount - 1 bytes, never splitting a character.
LRESULT CopyText(const String& Text, char* Buffer, std::size_t MaxCount) {
  if (!Buffer || MaxCount == 0) return 0;
  std::size_t N = std::min(Text.size(), MaxCount - 1);
  while (N > 0 && N < Text.size() && (Byte(Text[N]) & 0xC0) == 0x80)
    --N;
  std::memcpy(Buffer, Text.data(), N);
  Buffer[N] = 0;
  return static_cast<LRESULT>(N);
}

bool SettingFocus = false;

bool SizingCode(Integer Code) {
  return Code >= HTLEFT && Code <= HTBOTTOMRIGHT;
}

// The smallest and largest sizes the user may give the window, as it
// answers WM_GETMINMAXINFO (the largest never below the smallest).
MINMAXINFO TrackLimits(HWND Window) {
  MINMAXINFO Limits;
  Limits.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  Limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessage(Window, TWMGetMinMaxInfo::Make(&Limits));
  Limits.ptMaxTrackSize.X = std::max(Limits.ptMinTrackSize.X, Limits.ptMaxTrackSize.X);
  Limits.ptMaxTrackSize.Y = std::max(Limits.ptMinTrackSize.Y, Limits.ptMaxTrackSize.Y);
  return Limits;
}

// Moves the window by its caption or sizes it by an edge while the left
// button is held: a modal loop on the queue, Esc puts it back.
void TrackMoveSize(HWND Window, Integer Code, TPoint Start) {
  RECT Original;
  GetWindowRect(Window, &Original);
  const MINMAXINFO Limits = TrackLimits(Window);
  SendMessage(Window, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(Window);
  const bool Left = Code == HTLEFT || Code == HTTOPLEFT || Code == HTBOTTOMLEFT;
  const bool Right = Code == HTRIGHT || Code == HTTOPRIGHT || Code == HTBOTTOMRIGHT;
  const bool Top = Code == HTTOP || Code == HTTOPLEFT || Code == HTTOPRIGHT;
  const bool Bottom = Code == HTBOTTOM || Code == HTBOTTOMLEFT || Code == HTBOTTOMRIGHT;
  auto Place = [&](const RECT& R) {
    SetWindowPos(Window, nullptr, R.Left, R.Top, R.Width(), R.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  MSG Msg;
  while (IsWindow(Window) && GetCapture() == Window) {
    if (GetMessage(&Msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(Integer(Msg.wParam));
      break;
    }
    if (Msg.message == WM_LBUTTONUP) break;
    if (Msg.message == WM_KEYDOWN && Msg.wParam == VK_ESCAPE) {
      Place(Original);
      break;
    }
    if (Msg.message != WM_MOUSEMOVE) {
      TranslateMessage(&Msg);
      DispatchMessage(&Msg);
      continue;
    }
    const Integer DX = Msg.pt.X - Start.X;
    const Integer DY = Msg.pt.Y - Start.Y;
    RECT R = Original;
    if (Code == HTCAPTION) {
      OffsetRect(&R, DX, DY);
    } else {
      // Within the window's smallest and largest track sizes.
      const Integer MinX = Limits.ptMinTrackSize.X, MinY = Limits.ptMinTrackSize.Y;
      const Integer MaxX = Limits.ptMaxTrackSize.X, MaxY = Limits.ptMaxTrackSize.Y;
      if (Left) R.Left = std::clamp(R.Left + DX, R.Right - MaxX, R.Right - MinX);
      if (Right) R.Right = std::clamp(R.Right + DX, R.Left + MinX, R.Left + MaxX);
      if (Top) R.Top = std::clamp(R.Top + DY, R.Bottom - MaxY, R.Bottom - MinY);
      if (Bottom) R.Bottom = std::clamp(R.Bottom + DY, R.Top + MinY, R.Top + MaxY);
    }
    Place(R);
  }
  if (GetCapture() == Window) ReleaseCapture();
  if (IsWindow(Window)) SendMessage(Window, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace

TSize ClampToTrackSize(HWND Window, TSize Size) {
  const MINMAXINFO Limits = TrackLimits(Window);
  return {std::clamp(Size.cx, Limits.ptMinTrackSize.X, Limits.ptMaxTrackSize.X),
          std::clamp(Size.cy, Limits.ptMinTrackSize.Y, Limits.ptMaxTrackSize.Y)};
}

// Set while SetFocus activates a window, so that the default WM_ACTIVATE
// does not move the focus twice.
void SetFocusInProgress(bool Value) {
  SettingFocus = Value;
}

TRect ClientFromWindowRect(DWORD Style, DWORD ExStyle, const TRect& Window) {
  TRect R = InsideFrame(Style, ExStyle, Window);
  if (Style & WS_VSCROLL) R.Right -= GetSystemMetrics(SM_CXVSCROLL);
  if (Style & WS_HSCROLL) R.Bottom -= GetSystemMetrics(SM_CYHSCROLL);
  R.Right = std::max(R.Right, R.Left);
  R.Bottom = std::max(R.Bottom, R.Top);
  return R;
}

namespace {

// The frame's part under a screen point.
[[gnu::noinline]] LRESULT DefaultHitTest(HWND Window, LPARAM LParam) {
  TWindow* W = FindWindowRecord(Window);
  return W ? HitTestFrame(W, {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}) : 0;
}

// The parent decides first; then the class's cursor over the client area, a
// frame's own elsewhere.
[[gnu::noinline]] LRESULT SetDefaultCursor(HWND Window, WPARAM WParam, LPARAM LParam) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  if (HWND Parent = RealParent(W))
    if (AskPointerQuestion(Parent, WM_SETCURSOR, WParam, LParam)) return 1;
  TMessage M{WM_SETCURSOR, WParam, LParam, 0};
  const TWMSetCursor SetCursorMsg(M);
  const Integer Hit = SetCursorMsg.HitTest();
  if (Hit == HTCLIENT) {
    if (W->Class->Cursor) SetCursor(W->Class->Cursor);
    return 0;
  }
  if (Hit == HTERROR &&
      (SetCursorMsg.MouseMsg() == WM_LBUTTONDOWN || SetCursorMsg.MouseMsg() == WM_RBUTTONDOWN))
    MessageBeep(0);
  SetCursor(LoadCursor(nullptr, SizeCursorFor(Hit)));
  return 0;
}

} // namespace

LRESULT AskPointerQuestion(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  const TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  // Every move asks the window under the pointer both, and the cursor's
  // question goes on up its parents: mostly to procedures that only pass
  // them on to the default.
  if (W->DefaultAnswers && W->DefaultAnswersFor == W->Proc && !HasSendHook() &&
      W->DefaultAnswers(Window, Message, WParam))
    return Message == WM_NCHITTEST ? DefaultHitTest(Window, LParam)
                                   : SetDefaultCursor(Window, WParam, LParam);
  return SendToWindow(W, Message, WParam, LParam);
}

void SetWindowDefaultAnswers(HWND Window, TDefaultAnswers Test) {
  if (TWindow* W = FindWindowRecord(Window)) {
    W->DefaultAnswers = Test;
    W->DefaultAnswersFor = Test ? W->Proc : nullptr;
  }
}

namespace {

// The default action of every message but the pointer's moves, leaves, hit
// tests and cursors. Out of line: those, the most frequent here, need none
// of its frame.
[[gnu::noinline]] LRESULT DefaultAction(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  // The parameters are read through the message's record.
  TMessage M{Message, WParam, LParam, 0};
  switch (Message) {
  case WM_NCCREATE: {
    const CREATESTRUCT* Create = TWMCreate(M).CreateStruct();
    if (Create && Create->lpszName && !IS_INTRESOURCE(Create->lpszName)) W->Text = Create->lpszName;
    return 1;
  }
  case WM_NCCALCSIZE: {
    const TWMNCCalcSize Calc(M);
    if (NCCALCSIZE_PARAMS* P = Calc.CalcSizeParams())
      P->rgrc[0] = ClientFromWindowRect(W->Style, W->ExStyle, P->rgrc[0]);
    else if (RECT* R = Calc.Rect())
      *R = ClientFromWindowRect(W->Style, W->ExStyle, *R);
    return 0;
  }
  case WM_NCPAINT:
    PaintDefaultFrame(W);
    return 0;
  case WM_NCACTIVATE:
    if (W->NcActive != (WParam != 0)) {
      W->NcActive = WParam != 0;
      if ((W->Style & WS_CAPTION) == WS_CAPTION || (W->Style & WS_THICKFRAME)) {
        MarkFrameDirty(W);
        if (IsShowing(W)) PaintFrameNow(W);
      }
    }
    return 1;
  case WM_ACTIVATE:
    if (LOWORD(WParam) != WA_INACTIVE && !HIWORD(WParam) && !SettingFocus) {
      TWindow* F = FindWindowRecord(WindowState().Focus);
      while (F && F != W)
        F = F->Parent;
      if (!F) SetFocus(Window);
    }
    return 0;
  case WM_MOUSEACTIVATE:
    if (HWND Parent = RealParent(W)) {
      const LRESULT R = SendMessage(Parent, WM_MOUSEACTIVATE, WParam, LParam);
      if (R) return R;
    }
    return MA_ACTIVATE;
  case WM_ERASEBKGND: {
    HBRUSH Brush = W->Class->Background;
    HDC DC = TWMEraseBkgnd(M).DC();
    if (!Brush || !DC) return 0;
    RECT R{0, 0, W->Client.Width(), W->Client.Height()};
    FillRect(DC, &R, Brush);
    return 1;
  }
  case WM_PAINT: {
    PAINTSTRUCT Paint;
    BeginPaint(Window, &Paint);
    EndPaint(Window, &Paint);
    return 0;
  }
  case WM_PRINT: {
    const TWMPrint Print(M);
    HDC DC = Print.DC();
    const DWORD Flags = Print.Flags();
    if ((Flags & PRF_CHECKVISIBLE) && !IsWindowVisible(Window)) return 0;
    if (Flags & PRF_NONCLIENT) {
      const Integer Saved = SaveDC(DC);
      DrawWindowFrame(Window, DC);
      RestoreDC(DC, Saved);
    }
    W = FindWindowRecord(Window);
    if (!W) return 0;
    const Integer Saved = SaveDC(DC);
    if (Flags & PRF_NONCLIENT) OffsetViewportOrgEx(DC, W->Client.Left, W->Client.Top, nullptr);
    if (Flags & PRF_ERASEBKGND) SendMessage(Window, TWMEraseBkgnd::Make(DC));
    if (Flags & PRF_CLIENT) SendMessage(Window, TWMPrint::Make(WM_PRINTCLIENT, DC, Flags));
    RestoreDC(DC, Saved);
    return 0;
  }
  case WM_SETTEXT:
    W->Text = TWMSetText(M).Text() ? String(TWMSetText(M).Text()) : String();
    if (W->IsTopLevel() && W->Parent == DesktopRecord()) WindowBackEnd().TopLevelChanged(Window);
    if ((W->Style & WS_CAPTION) == WS_CAPTION && IsShowing(W)) {
      MarkFrameDirty(W);
      PaintFrameNow(W);
    }
    return 1;
  case WM_GETTEXT:
    return CopyText(W->Text, TWMGetText(M).Buffer(), TWMGetText(M).BufferSize());
  case WM_GETTEXTLENGTH:
    return static_cast<LRESULT>(W->Text.size());
  case WM_CLOSE:
    DestroyWindow(Window);
    return 0;
  case WM_WINDOWPOSCHANGED: {
    const WINDOWPOS* Pos = TWMWindowPosMsg(M).WindowPos();
    if (!Pos) return 0;
    if (!(Pos->flags & SWP_NOCLIENTSIZE))
      SendMessage(Window, WM_SIZE, W->ShowState, MAKELPARAM(W->Client.Width(), W->Client.Height()));
    W = FindWindowRecord(Window);
    if (W && !(Pos->flags & SWP_NOCLIENTMOVE))
      SendMessage(Window, WM_MOVE, 0,
                  MAKELPARAM(W->Rect.Left + W->Client.Left, W->Rect.Top + W->Client.Top));
    return 0;
  }
  case WM_SETREDRAW:
    W->Redraw = WParam != 0;
    LayoutChanged(W);
    MarkWindowStale(W);
    return 0;
  case WM_CANCELMODE:
    if (GetCapture() == Window) ReleaseCapture();
    return 0;
  case WM_SYSCOMMAND:
    switch (WParam & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(Window, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(Window, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      ShowWindow(Window, SW_MAXIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(Window, SW_RESTORE);
      break;
    default:
      break;
    }
    return 0;
  case WM_RBUTTONUP: {
    // The context menu request comes after the right button, at the screen point.
    POINT P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
    ClientToScreen(Window, &P);
    SendMessage(Window, TWMContextMenu::Make(Window, P.X, P.Y));
    return 0;
  }
  case WM_KEYUP:
    if (WParam == VK_APPS) SendMessage(Window, TWMContextMenu::Make(Window, -1, -1));
    return 0;
  case WM_SYSKEYDOWN:
    if (WParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
      SendMessage(Window, TWMContextMenu::Make(Window, -1, -1));
      return 0;
    }
    if (WParam == VK_F4 && (LParam & (1 << 29))) {
      TWindow* Top = TopLevelOf(W);
      if (Top) PostMessage(Top->Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
  case WM_NCLBUTTONDOWN: {
    const Integer Code = Integer(WParam);
    if (Code == HTCLOSE || Code == HTMINBUTTON || Code == HTMAXBUTTON) {
      TrackCaptionButton(Window, Code);
    } else if (Code == HTVSCROLL || Code == HTHSCROLL) {
      TrackScrollBar(Window, Code == HTVSCROLL ? 1 : 0,
                     {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)});
    } else if (W->IsTopLevel() && !(W->Style & WS_MAXIMIZE) &&
               (Code == HTCAPTION || (SizingCode(Code) && (W->Style & WS_THICKFRAME)))) {
      if (W->Parent == DesktopRecord() && WindowState().Active != Window) SetActiveWindow(Window);
      TrackMoveSize(Window, Code, {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)});
    }
    return 0;
  }
  case WM_NCLBUTTONDBLCLK:
    if (WParam == HTCAPTION && (W->Style & WS_MAXIMIZEBOX))
      SendMessage(Window, WM_SYSCOMMAND, (W->Style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, 0);
    return 0;
  case WM_CONTEXTMENU:
  case WM_MOUSEWHEEL:
  case WM_MOUSEHWHEEL:
    if (HWND Parent = RealParent(W)) return SendMessage(Parent, Message, WParam, LParam);
    return 0;
  case WM_IME_CHAR:
    return SendMessage(Window, WM_CHAR, WParam, LParam);
  case WM_UNICHAR:
    return WParam == 0xFFFF ? 1 : 0;
  case WM_QUERYENDSESSION:
    return 1;
  case WM_CTLCOLORSCROLLBAR: {
    TWMCtlColor CtlColor(M);
    CtlColor.SetBrush(ScrollBarTrackBrush(CtlColor.ChildDC()));
    return CtlColor.Result();
  }
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX: {
    TWMCtlColor CtlColor(M);
    HDC DC = CtlColor.ChildDC();
    const bool Window_ = Message == WM_CTLCOLOREDIT || Message == WM_CTLCOLORLISTBOX;
    SetTextColor(DC, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(DC, GetSysColor(Window_ ? COLOR_WINDOW : COLOR_BTNFACE));
    CtlColor.SetBrush(GetSysColorBrush(Window_ ? COLOR_WINDOW : COLOR_BTNFACE));
    return CtlColor.Result();
  }
  default:
    return 0;
  }
}

} // namespace

LRESULT DefWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  // The pointer's moves and leaves have no default action: answered without
  // looking the window up.
  if (Message == WM_MOUSEMOVE || Message == WM_MOUSELEAVE) return 0;
  // A move's hit test and cursor, asked for every move, need little: each
  // has its own few lines.
  if (Message == WM_NCHITTEST) return DefaultHitTest(Window, LParam);
  if (Message == WM_SETCURSOR) return SetDefaultCursor(Window, WParam, LParam);
  return DefaultAction(Window, Message, WParam, LParam);
}
