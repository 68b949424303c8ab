#include "platform/windows/SystemInfo.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/graphics/DeviceContext.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"

namespace {

// The classic metrics at 96 dots per inch.
const std::map<Integer, Integer>& ClassicMetrics() {
  static const std::map<Integer, Integer> Values = {{SM_CXVSCROLL, 16},
                                                    {SM_CYHSCROLL, 16},
                                                    {SM_CYCAPTION, 19},
                                                    {SM_CXBORDER, 1},
                                                    {SM_CYBORDER, 1},
                                                    {SM_CXDLGFRAME, 3},
                                                    {SM_CYDLGFRAME, 3},
                                                    {SM_CYVTHUMB, 16},
                                                    {SM_CXHTHUMB, 16},
                                                    {SM_CXICON, 32},
                                                    {SM_CYICON, 32},
                                                    {SM_CXCURSOR, 32},
                                                    {SM_CYCURSOR, 32},
                                                    {SM_CYMENU, 19},
                                                    {SM_CYKANJIWINDOW, 0},
                                                    {SM_MOUSEPRESENT, 1},
                                                    {SM_CYVSCROLL, 16},
                                                    {SM_CXHSCROLL, 16},
                                                    {SM_DEBUG, 0},
                                                    {SM_SWAPBUTTON, 0},
                                                    {SM_CXMIN, 112},
                                                    {SM_CYMIN, 27},
                                                    {SM_CXSIZE, 18},
                                                    {SM_CYSIZE, 18},
                                                    {SM_CXFRAME, 4},
                                                    {SM_CYFRAME, 4},
                                                    {SM_CXMINTRACK, 112},
                                                    {SM_CYMINTRACK, 27},
                                                    {SM_CXDOUBLECLK, 4},
                                                    {SM_CYDOUBLECLK, 4},
                                                    {SM_CXICONSPACING, 75},
                                                    {SM_CYICONSPACING, 75},
                                                    {SM_MENUDROPALIGNMENT, 0},
                                                    {SM_CMOUSEBUTTONS, 3},
                                                    {SM_CXEDGE, 2},
                                                    {SM_CYEDGE, 2},
                                                    {SM_CXSMICON, 16},
                                                    {SM_CYSMICON, 16},
                                                    {SM_CYSMCAPTION, 16},
                                                    {SM_CXSMSIZE, 12},
                                                    {SM_CYSMSIZE, 15},
                                                    {SM_CXMENUSIZE, 18},
                                                    {SM_CYMENUSIZE, 18},
                                                    {SM_CXMINIMIZED, 160},
                                                    {SM_CYMINIMIZED, 24},
                                                    {SM_CXDRAG, 4},
                                                    {SM_CYDRAG, 4},
                                                    {SM_CXMENUCHECK, 13},
                                                    {SM_CYMENUCHECK, 13},
                                                    {SM_MOUSEWHEELPRESENT, 1},
                                                    {SM_SAMEDISPLAYFORMAT, 1},
                                                    {SM_CXFOCUSBORDER, 1},
                                                    {SM_CYFOCUSBORDER, 1},
                                                    {SM_REMOTESESSION, 0}};
  return Values;
}

struct TSettings {
  std::map<Integer, Integer> Metrics;
  UINT WheelLines = 3;
  TPlatformVersion Version;
};

TSettings& Settings() {
  static TSettings Instance;
  return Instance;
}

TRect VirtualBounds() {
  const auto& Monitors = WindowState().Monitors;
  TRect B = Monitors.front().Bounds;
  for (const TMonitor& M : Monitors)
    B = {std::min(B.Left, M.Bounds.Left), std::min(B.Top, M.Bounds.Top),
         std::max(B.Right, M.Bounds.Right), std::max(B.Bottom, M.Bounds.Bottom)};
  return B;
}

LOGFONT MessageFont(bool Bold = false) {
  LOGFONT F;
  F.lfHeight = -11;
  F.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
  std::strcpy(F.lfFaceName, "Tahoma");
  return F;
}

HMONITOR MonitorHandle(std::size_t Index) {
  return reinterpret_cast<HMONITOR>(Index + 1);
}

HMONITOR Fallback(DWORD Flags, TPoint Near) {
  const auto& Monitors = WindowState().Monitors;
  if (Flags == MONITOR_DEFAULTTOPRIMARY) return MonitorHandle(0);
  if (Flags != MONITOR_DEFAULTTONEAREST) return nullptr;
  std::size_t Best = 0;
  std::int64_t BestDistance = -1;
  for (std::size_t I = 0; I < Monitors.size(); ++I) {
    const TRect& B = Monitors[I].Bounds;
    const std::int64_t DX = Near.X < B.Left     ? B.Left - Near.X
                            : Near.X >= B.Right ? Near.X - B.Right + 1
                                                : 0;
    const std::int64_t DY = Near.Y < B.Top       ? B.Top - Near.Y
                            : Near.Y >= B.Bottom ? Near.Y - B.Bottom + 1
                                                 : 0;
    const std::int64_t D = DX * DX + DY * DY;
    if (BestDistance < 0 || D < BestDistance) Best = I, BestDistance = D;
  }
  return MonitorHandle(Best);
}

} // namespace

Integer GetSystemMetrics(Integer Index) {
  auto& S = Settings();
  auto Override = S.Metrics.find(Index);
  if (Override != S.Metrics.end()) return Override->second;
  const auto& Monitors = WindowState().Monitors;
  const TMonitor& Primary = Monitors.front();
  const TRect Virtual = VirtualBounds();
  switch (Index) {
  case SM_CXSCREEN:
    return Primary.Bounds.Width();
  case SM_CYSCREEN:
    return Primary.Bounds.Height();
  case SM_CXFULLSCREEN:
    return Primary.Work.Width();
  case SM_CYFULLSCREEN:
    return Primary.Work.Height() - GetSystemMetrics(SM_CYCAPTION);
  case SM_CXMAXIMIZED:
    return Primary.Work.Width() + 2 * GetSystemMetrics(SM_CXFRAME);
  case SM_CYMAXIMIZED:
    return Primary.Work.Height() + 2 * GetSystemMetrics(SM_CYFRAME);
  case SM_CXMAXTRACK:
    return Virtual.Width() + 2 * GetSystemMetrics(SM_CXFRAME);
  case SM_CYMAXTRACK:
    return Virtual.Height() + 2 * GetSystemMetrics(SM_CYFRAME);
  case SM_XVIRTUALSCREEN:
    return Virtual.Left;
  case SM_YVIRTUALSCREEN:
    return Virtual.Top;
  case SM_CXVIRTUALSCREEN:
    return Virtual.Width();
  case SM_CYVIRTUALSCREEN:
    return Virtual.Height();
  case SM_CMONITORS:
    return Integer(Monitors.size());
  default: {
    auto Found = ClassicMetrics().find(Index);
    return Found == ClassicMetrics().end() ? 0 : Found->second;
  }
  }
}

void SetSystemMetric(Integer Index, Integer Value) {
  Settings().Metrics[Index] = Value;
}

void ResetSystemMetrics() {
  Settings().Metrics.clear();
  Settings().WheelLines = 3;
}

BOOL SystemParametersInfo(UINT Action, UINT UIParam, void* Param, UINT WinIni) {
  auto& S = Settings();
  TWindowState& W = WindowState();
  auto SetBool = [&](BOOL Value) {
    if (!Param) return BOOL(0);
    *static_cast<BOOL*>(Param) = Value;
    return BOOL(1);
  };
  auto Announce = [&](LPCSTR Section) {
    if (WinIni & SPIF_SENDCHANGE) BroadcastSettingChange(Action, Section);
  };
  switch (Action) {
  case SPI_GETWORKAREA:
    if (!Param) return 0;
    *static_cast<RECT*>(Param) = W.Monitors.front().Work;
    return 1;
  case SPI_SETWORKAREA:
    if (Param) W.Monitors.front().Work = *static_cast<const RECT*>(Param);
    Announce(nullptr);
    return 1;
  case SPI_GETNONCLIENTMETRICS: {
    auto* M = static_cast<NONCLIENTMETRICS*>(Param);
    if (!M || M->cbSize < sizeof(NONCLIENTMETRICS) - sizeof(Integer)) return 0;
    M->iBorderWidth = 1;
    M->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    M->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    M->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    M->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
    M->lfCaptionFont = MessageFont(true);
    M->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
    M->iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION) - 1;
    M->lfSmCaptionFont = MessageFont(true);
    M->iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
    M->iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
    M->lfMenuFont = MessageFont();
    M->lfStatusFont = MessageFont();
    M->lfMessageFont = MessageFont();
    return 1;
  }
  case SPI_SETNONCLIENTMETRICS: {
    auto* M = static_cast<const NONCLIENTMETRICS*>(Param);
    if (!M) return 0;
    SetSystemMetric(SM_CXVSCROLL, M->iScrollWidth);
    SetSystemMetric(SM_CYVSCROLL, M->iScrollHeight);
    SetSystemMetric(SM_CYHSCROLL, M->iScrollHeight);
    SetSystemMetric(SM_CXHSCROLL, M->iScrollWidth);
    SetSystemMetric(SM_CYVTHUMB, M->iScrollHeight);
    SetSystemMetric(SM_CXHTHUMB, M->iScrollWidth);
    SetSystemMetric(SM_CYCAPTION, M->iCaptionHeight + 1);
    Announce("WindowMetrics");
    return 1;
  }
  case SPI_GETWHEELSCROLLLINES:
    if (!Param) return 0;
    *static_cast<UINT*>(Param) = S.WheelLines;
    return 1;
  case SPI_SETWHEELSCROLLLINES:
    S.WheelLines = UIParam;
    Announce(nullptr);
    return 1;
  case SPI_SETDOUBLECLICKTIME:
    SetDoubleClickTime(UIParam);
    return 1;
  case SPI_SETDRAGWIDTH:
    SetSystemMetric(SM_CXDRAG, Integer(UIParam));
    return 1;
  case SPI_SETDRAGHEIGHT:
    SetSystemMetric(SM_CYDRAG, Integer(UIParam));
    return 1;
  case SPI_GETMOUSEHOVERTIME:
  case SPI_GETMOUSEHOVERWIDTH:
  case SPI_GETMOUSEHOVERHEIGHT:
  case SPI_GETKEYBOARDDELAY:
  case SPI_GETKEYBOARDSPEED:
  case SPI_GETCARETWIDTH:
  case SPI_GETFOCUSBORDERWIDTH:
  case SPI_GETFOCUSBORDERHEIGHT: {
    if (!Param) return 0;
    const UINT Value = Action == SPI_GETMOUSEHOVERTIME     ? 400
                       : Action == SPI_GETKEYBOARDDELAY    ? 1
                       : Action == SPI_GETKEYBOARDSPEED    ? 31
                       : Action == SPI_GETMOUSEHOVERWIDTH  ? 4
                       : Action == SPI_GETMOUSEHOVERHEIGHT ? 4
                                                           : 1;
    *static_cast<UINT*>(Param) = Value;
    return 1;
  }
  case SPI_GETDRAGFULLWINDOWS:
  case SPI_GETHOTTRACKING:
    return SetBool(1);
  case SPI_GETMENUANIMATION:
  case SPI_GETCOMBOBOXANIMATION:
  case SPI_GETLISTBOXSMOOTHSCROLLING:
  case SPI_GETGRADIENTCAPTIONS:
  case SPI_GETKEYBOARDCUES:
  case SPI_GETMENUFADE:
  case SPI_GETTOOLTIPANIMATION:
  case SPI_GETTOOLTIPFADE:
  case SPI_GETFLATMENU:
  case SPI_GETDROPSHADOW:
  case SPI_GETUIEFFECTS:
    return SetBool(0);
  default:
    return 0;
  }
}

HMONITOR MonitorFromPoint(POINT Point, DWORD Flags) {
  const auto& Monitors = WindowState().Monitors;
  for (std::size_t I = 0; I < Monitors.size(); ++I) {
    const TRect& B = Monitors[I].Bounds;
    if (Point.X >= B.Left && Point.X < B.Right && Point.Y >= B.Top && Point.Y < B.Bottom)
      return MonitorHandle(I);
  }
  return Fallback(Flags, Point);
}

HMONITOR MonitorFromRect(const RECT* Rect, DWORD Flags) {
  if (!Rect) return nullptr;
  const auto& Monitors = WindowState().Monitors;
  std::int64_t BestArea = 0;
  HMONITOR Best = nullptr;
  for (std::size_t I = 0; I < Monitors.size(); ++I) {
    const TRect& B = Monitors[I].Bounds;
    const std::int64_t W = std::min(B.Right, Rect->Right) - std::max(B.Left, Rect->Left);
    const std::int64_t H = std::min(B.Bottom, Rect->Bottom) - std::max(B.Top, Rect->Top);
    if (W > 0 && H > 0 && W * H > BestArea) BestArea = W * H, Best = MonitorHandle(I);
  }
  if (Best) return Best;
  return Fallback(Flags, {(Rect->Left + Rect->Right) / 2, (Rect->Top + Rect->Bottom) / 2});
}

HMONITOR MonitorFromWindow(HWND Window, DWORD Flags) {
  RECT R;
  if (!GetWindowRect(Window, &R)) return Fallback(Flags, {});
  return MonitorFromRect(&R, Flags);
}

BOOL GetMonitorInfo(HMONITOR Monitor, MONITORINFO* Info) {
  const auto& Monitors = WindowState().Monitors;
  const std::size_t Index = reinterpret_cast<std::uintptr_t>(Monitor);
  if (!Info || Index == 0 || Index > Monitors.size() || Info->cbSize < sizeof(MONITORINFO))
    return 0;
  const TMonitor& M = Monitors[Index - 1];
  Info->rcMonitor = M.Bounds;
  Info->rcWork = M.Work;
  Info->dwFlags = M.Primary ? MONITORINFOF_PRIMARY : 0;
  return 1;
}

BOOL EnumDisplayMonitors(HDC, const RECT* Clip, MONITORENUMPROC Proc, LPARAM Param) {
  if (!Proc) return 0;
  const auto Monitors = WindowState().Monitors; // a callback may change them
  for (std::size_t I = 0; I < Monitors.size(); ++I) {
    RECT Area = Monitors[I].Bounds;
    if (Clip && !IntersectRect(&Area, &Area, Clip)) continue;
    if (!Proc(MonitorHandle(I), nullptr, &Area, Param)) break;
  }
  return 1;
}

void SetMonitors(const std::vector<MONITORINFO>& Monitors) {
  if (Monitors.empty()) return;
  TWindowState& S = WindowState();
  S.Monitors.clear();
  for (std::size_t I = 0; I < Monitors.size(); ++I)
    S.Monitors.push_back({Monitors[I].rcMonitor, Monitors[I].rcWork, I == 0});
  const TRect Bounds = VirtualBounds();
  SetVirtualScreenSize(Bounds.Width(), Bounds.Height());
  S.ScreenOrigin = Bounds.TopLeft();
  // Top-level windows are placed in screen coordinates: the desktop's
  // client origin is the screen's (0, 0).
  S.Desktop->Rect = {0, 0, Bounds.Right, Bounds.Bottom};
  S.Desktop->Client = S.Desktop->Rect;
  MarkScreenStale();
}

TPlatformVersion GetPlatformVersion() {
  return Settings().Version;
}

void SetPlatformVersion(const TPlatformVersion& Version) {
  Settings().Version = Version;
}

BOOL MessageBeep(UINT Type) {
  WindowState().Beeps.push_back(Type);
  WindowBackEnd().Beep(Type);
  return 1;
}

void InitCommonControls() {}
