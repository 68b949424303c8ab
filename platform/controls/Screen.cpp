#include "platform/controls/Screen.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"
#include "platform/controls/DragManager.h"
#include "platform/controls/Forms.h"
#include "platform/windows/WinApi.h"

TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

namespace {

struct TStandardCursor {
  TCursor Id;
  DWORD Shape;
};

const TStandardCursor StandardCursors[] = {
    {crArrow, IDC_ARROW},
    {crCross, IDC_CROSS},
    {crIBeam, IDC_IBEAM},
    {crSizeNESW, IDC_SIZENESW},
    {crSizeNS, IDC_SIZENS},
    {crSizeNWSE, IDC_SIZENWSE},
    {crSizeWE, IDC_SIZEWE},
    {crUpArrow, IDC_UPARROW},
    {crHourGlass, IDC_WAIT},
    {crDrag, IDC_ARROW},
    {crNoDrop, IDC_NO},
    {crHSplit, IDC_SIZEWE},
    {crVSplit, IDC_SIZENS},
    {crMultiDrag, IDC_ARROW},
    {crSQLWait, IDC_WAIT},
    {crNo, IDC_NO},
    {crAppStart, IDC_APPSTARTING},
    {crHelp, IDC_HELP},
    {crHandPoint, IDC_HAND},
    {crSizeAll, IDC_SIZEALL},
};

} // namespace

// --- TMonitor -----------------------------------------------------------------------

GW_DEFINE_CLASS(TMonitor) {}

TRect TMonitor::BoundsRect() const {
  MONITORINFO Info;
  GetMonitorInfo(FHandle, &Info);
  return Info.rcMonitor;
}

TRect TMonitor::WorkareaRect() const {
  MONITORINFO Info;
  GetMonitorInfo(FHandle, &Info);
  return Info.rcWork;
}

bool TMonitor::Primary() const {
  MONITORINFO Info;
  GetMonitorInfo(FHandle, &Info);
  return (Info.dwFlags & MONITORINFOF_PRIMARY) != 0;
}

// --- TScreen ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TScreen) {}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
  FMenuFont = std::make_unique<TFont>();
  FHintFont = std::make_unique<TFont>();
  FIconFont = std::make_unique<TFont>();
  FDefaultFont = std::make_unique<TFont>();
  for (TFont* F : {FMenuFont.get(), FHintFont.get(), FIconFont.get(), FDefaultFont.get()}) {
    F->SetName("Tahoma");
    F->SetHeight(-11);
  }
  FHintFont->SetColor(clInfoText);
}

TScreen::~TScreen() {
  BeginDestruction();
}

void TScreen::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  POINT P;
  GetCursorPos(&P);
  if (HWND Window = WindowFromPoint(P))
    SendMessage(Window, TWMSetCursor::Make(Window, HTCLIENT, WM_MOUSEMOVE));
  if (Value != crDefault) ::SetCursor(Cursors(Value));
}

HCURSOR TScreen::Cursors(TCursor Id) const {
  auto It = FCursors.find(Id);
  if (It != FCursors.end()) return It->second;
  for (const TStandardCursor& S : StandardCursors)
    if (S.Id == Id) return LoadCursor(nullptr, MAKEINTRESOURCE(WORD(S.Shape)));
  return LoadCursor(nullptr, MAKEINTRESOURCE(WORD(IDC_ARROW)));
}

void TScreen::SetCursors(TCursor Id, HCURSOR Value) {
  if (Value)
    FCursors[Id] = Value;
  else
    FCursors.erase(Id);
}

Integer TScreen::Width() const {
  return GetSystemMetrics(SM_CXSCREEN);
}

Integer TScreen::Height() const {
  return GetSystemMetrics(SM_CYSCREEN);
}

TRect TScreen::DesktopRect() const {
  const Integer X = GetSystemMetrics(SM_XVIRTUALSCREEN), Y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {X, Y, X + GetSystemMetrics(SM_CXVIRTUALSCREEN), Y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

TRect TScreen::WorkAreaRect() const {
  RECT R;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &R, 0);
  return R;
}

Integer TScreen::MonitorCount() const {
  return GetSystemMetrics(SM_CMONITORS);
}

TMonitor* TScreen::MonitorOf(HMONITOR Handle) const {
  if (!Handle) return nullptr;
  for (auto& M : FMonitors)
    if (M->Handle() == Handle) return M.get();
  FMonitors.push_back(std::make_unique<TMonitor>(Handle, Integer(FMonitors.size())));
  return FMonitors.back().get();
}

TMonitor* TScreen::Monitors(Integer Index) const {
  // Monitors come in the order MonitorFromPoint finds them along the desktop.
  std::vector<HMONITOR> Found;
  const TRect D = DesktopRect();
  for (Integer X = D.Left; X < D.Right; X += 64)
    for (Integer Y = D.Top; Y < D.Bottom; Y += 64) {
      HMONITOR M = ::MonitorFromPoint({X, Y}, MONITOR_DEFAULTTONULL);
      if (M && std::find(Found.begin(), Found.end(), M) == Found.end()) Found.push_back(M);
    }
  if (Index < 0 || Index >= Integer(Found.size())) return nullptr;
  return MonitorOf(Found[size_t(Index)]);
}

TMonitor* TScreen::MonitorFromPoint(TPoint Point) const {
  return MonitorOf(::MonitorFromPoint(Point, MONITOR_DEFAULTTONEAREST));
}

TMonitor* TScreen::MonitorFromRect(const TRect& Rect) const {
  return MonitorOf(::MonitorFromRect(&Rect, MONITOR_DEFAULTTONEAREST));
}

TMonitor* TScreen::MonitorFromWindow(HWND Window) const {
  return MonitorOf(::MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST));
}

void TScreen::AddForm(TCustomForm* Form) {
  FForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form) {
  std::erase(FForms, Form);
  if (FActiveForm == Form) FActiveForm = nullptr;
  if (FActiveControl && GetParentForm(FActiveControl) == Form) FActiveControl = nullptr;
}

void TScreen::SetActiveForm(TCustomForm* Form) {
  if (FActiveForm == Form) return;
  FActiveForm = Form;
  if (FOnActiveFormChange) FOnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  FActiveControl = Control;
  if (FOnActiveControlChange) FOnActiveControlChange(this);
}

// --- TMouse -------------------------------------------------------------------------------

TPoint TMouse::CursorPos() const {
  POINT P;
  if (!GetCursorPos(&P)) return {-1, -1};
  return P;
}

void TMouse::SetCursorPos(TPoint Value) {
  ::SetCursorPos(Value.X, Value.Y);
}

HWND TMouse::Capture() const {
  return GetCapture();
}

void TMouse::SetCapture(HWND Value) {
  if (Value)
    ::SetCapture(Value);
  else
    ReleaseCapture();
}

Integer TMouse::DragThreshold() const {
  return FDragThreshold >= 0 ? FDragThreshold : GetSystemMetrics(SM_CXDRAG);
}

Integer TMouse::WheelScrollLines() const {
  UINT Lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
  return Integer(Lines);
}

bool TMouse::IsDragging() const {
  return DragActive();
}
