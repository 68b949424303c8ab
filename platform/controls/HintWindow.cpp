#include "platform/controls/HintWindow.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Text.h"
#include "platform/windows/WinApi.h"

THintWindowClass HintWindowClass = THintWindowClass::Of();

GW_DEFINE_CLASS(THintWindow) {
  Class.Message(WM_NCHITTEST, &THintWindow::WMNCHitTest);
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  FVisible = false;
  FColor = Application ? Application->HintColor() : clInfoBk;
  if (Screen) Font()->Assign(Screen->HintFont());
  Canvas()->Font()->Assign(Font());
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  Params.WndParent = Application ? Application->Handle() : nullptr;
  Params.WindowClass.style |= CS_SAVEBITS;
}

TRect THintWindow::CalcHintRect(Integer MaxWidth, const String& AHint, void*) {
  HDC DC = GetDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, Font()->Handle());
  RECT R{0, 0, MaxWidth, 0};
  DrawText(DC, AHint.c_str(), -1, &R,
           DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DrawTextBiDiModeFlags(0));
  SelectObject(DC, Old);
  ReleaseDC(nullptr, DC);
  // Room for the border and a margin of two pixels each side.
  R.Right += 6;
  R.Bottom += 2;
  return R;
}

void THintWindow::ActivateHint(TRect Rect, const String& AHint) {
  SetCaption(AHint);
  if (Screen) {
    const TRect Desk = Screen->DesktopRect();
    const Integer W = Rect.Width(), H = Rect.Height();
    Rect.Left = std::max(Desk.Left, std::min(Rect.Left, Desk.Right - W));
    Rect.Top = std::max(Desk.Top, std::min(Rect.Top, Desk.Bottom - H));
    Rect.Right = Rect.Left + W, Rect.Bottom = Rect.Top + H;
  }
  SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  SetWindowPos(Handle(), HWND_TOPMOST, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
}

void THintWindow::ReleaseHandle() {
  DestroyHandle();
}

bool THintWindow::IsShowing() const {
  return FHandle && IsWindowVisible(FHandle);
}

void THintWindow::WMNCHitTest(TWMNCHitTest& Message) {
  Message.SetResult(HTTRANSPARENT);
}

void THintWindow::Paint() {
  TRect R = ClientRect();
  Canvas()->Brush()->SetColor(FColor);
  Canvas()->FillRect(R);
  R.Left += 2, R.Top += 1, R.Right -= 2;
  Canvas()->Font()->SetColor(Screen ? Screen->HintFont()->Color() : clInfoText);
  Canvas()->Brush()->SetStyle(bsClear);
  HDC DC = Canvas()->Handle();
  Canvas()->RequiredState({csHandleValid, csFontValid, csBrushValid});
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, ColorToRGB(Canvas()->Font()->Color()));
  RECT Text = R;
  DrawText(DC, Caption().c_str(), -1, &Text,
           DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DrawTextBiDiModeFlags(0));
}
