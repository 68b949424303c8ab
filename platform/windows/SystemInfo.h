#pragma once
// The screen: system metrics with the classic values, system parameters,
// monitors, the platform version and beeps.

#include "platform/graphics/GdiObjects.h"
#include "platform/windows/WinMessages.h"

inline constexpr Integer SM_CXSCREEN = 0;
inline constexpr Integer SM_CYSCREEN = 1;
inline constexpr Integer SM_CXVSCROLL = 2;
inline constexpr Integer SM_CYHSCROLL = 3;
inline constexpr Integer SM_CYCAPTION = 4;
inline constexpr Integer SM_CXBORDER = 5;
inline constexpr Integer SM_CYBORDER = 6;
inline constexpr Integer SM_CXDLGFRAME = 7;
inline constexpr Integer SM_CYDLGFRAME = 8;
inline constexpr Integer SM_CXFIXEDFRAME = 7;
inline constexpr Integer SM_CYFIXEDFRAME = 8;
inline constexpr Integer SM_CYVTHUMB = 9;
inline constexpr Integer SM_CXHTHUMB = 10;
inline constexpr Integer SM_CXICON = 11;
inline constexpr Integer SM_CYICON = 12;
inline constexpr Integer SM_CXCURSOR = 13;
inline constexpr Integer SM_CYCURSOR = 14;
inline constexpr Integer SM_CYMENU = 15;
inline constexpr Integer SM_CXFULLSCREEN = 16;
inline constexpr Integer SM_CYFULLSCREEN = 17;
inline constexpr Integer SM_CYKANJIWINDOW = 18;
inline constexpr Integer SM_MOUSEPRESENT = 19;
inline constexpr Integer SM_CYVSCROLL = 20;
inline constexpr Integer SM_CXHSCROLL = 21;
inline constexpr Integer SM_DEBUG = 22;
inline constexpr Integer SM_SWAPBUTTON = 23;
inline constexpr Integer SM_CXMIN = 28;
inline constexpr Integer SM_CYMIN = 29;
inline constexpr Integer SM_CXSIZE = 30;
inline constexpr Integer SM_CYSIZE = 31;
inline constexpr Integer SM_CXFRAME = 32;
inline constexpr Integer SM_CYFRAME = 33;
inline constexpr Integer SM_CXSIZEFRAME = 32;
inline constexpr Integer SM_CYSIZEFRAME = 33;
inline constexpr Integer SM_CXMINTRACK = 34;
inline constexpr Integer SM_CYMINTRACK = 35;
inline constexpr Integer SM_CXDOUBLECLK = 36;
inline constexpr Integer SM_CYDOUBLECLK = 37;
inline constexpr Integer SM_CXICONSPACING = 38;
inline constexpr Integer SM_CYICONSPACING = 39;
inline constexpr Integer SM_MENUDROPALIGNMENT = 40;
inline constexpr Integer SM_CMOUSEBUTTONS = 43;
inline constexpr Integer SM_CXEDGE = 45;
inline constexpr Integer SM_CYEDGE = 46;
inline constexpr Integer SM_CXSMICON = 49;
inline constexpr Integer SM_CYSMICON = 50;
inline constexpr Integer SM_CYSMCAPTION = 51;
inline constexpr Integer SM_CXSMSIZE = 52;
inline constexpr Integer SM_CYSMSIZE = 53;
inline constexpr Integer SM_CXMENUSIZE = 54;
inline constexpr Integer SM_CYMENUSIZE = 55;
inline constexpr Integer SM_CXMINIMIZED = 57;
inline constexpr Integer SM_CYMINIMIZED = 58;
inline constexpr Integer SM_CXMAXTRACK = 59;
inline constexpr Integer SM_CYMAXTRACK = 60;
inline constexpr Integer SM_CXMAXIMIZED = 61;
inline constexpr Integer SM_CYMAXIMIZED = 62;
inline constexpr Integer SM_CXDRAG = 68;
inline constexpr Integer SM_CYDRAG = 69;
inline constexpr Integer SM_CXMENUCHECK = 71;
inline constexpr Integer SM_CYMENUCHECK = 72;
inline constexpr Integer SM_MOUSEWHEELPRESENT = 75;
inline constexpr Integer SM_XVIRTUALSCREEN = 76;
inline constexpr Integer SM_YVIRTUALSCREEN = 77;
inline constexpr Integer SM_CXVIRTUALSCREEN = 78;
inline constexpr Integer SM_CYVIRTUALSCREEN = 79;
inline constexpr Integer SM_CMONITORS = 80;
inline constexpr Integer SM_SAMEDISPLAYFORMAT = 81;
inline constexpr Integer SM_CXFOCUSBORDER = 83;
inline constexpr Integer SM_CYFOCUSBORDER = 84;
inline constexpr Integer SM_REMOTESESSION = 0x1000;

inline constexpr UINT SPI_GETKEYBOARDSPEED = 0x000A;
inline constexpr UINT SPI_GETKEYBOARDDELAY = 0x0016;
inline constexpr UINT SPI_SETDOUBLECLICKTIME = 0x0020;
inline constexpr UINT SPI_GETDRAGFULLWINDOWS = 0x0026;
inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
inline constexpr UINT SPI_SETNONCLIENTMETRICS = 0x002A;
inline constexpr UINT SPI_SETWORKAREA = 0x002F;
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_SETDRAGWIDTH = 0x004C;
inline constexpr UINT SPI_SETDRAGHEIGHT = 0x004D;
inline constexpr UINT SPI_GETMOUSEHOVERWIDTH = 0x0062;
inline constexpr UINT SPI_GETMOUSEHOVERHEIGHT = 0x0064;
inline constexpr UINT SPI_GETMOUSEHOVERTIME = 0x0066;
inline constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
inline constexpr UINT SPI_SETWHEELSCROLLLINES = 0x0069;
inline constexpr UINT SPI_GETMENUANIMATION = 0x1002;
inline constexpr UINT SPI_GETCOMBOBOXANIMATION = 0x1004;
inline constexpr UINT SPI_GETLISTBOXSMOOTHSCROLLING = 0x1006;
inline constexpr UINT SPI_GETGRADIENTCAPTIONS = 0x1008;
inline constexpr UINT SPI_GETKEYBOARDCUES = 0x100A;
inline constexpr UINT SPI_GETHOTTRACKING = 0x100E;
inline constexpr UINT SPI_GETMENUFADE = 0x1012;
inline constexpr UINT SPI_GETTOOLTIPANIMATION = 0x1016;
inline constexpr UINT SPI_GETTOOLTIPFADE = 0x1018;
inline constexpr UINT SPI_GETFLATMENU = 0x1022;
inline constexpr UINT SPI_GETDROPSHADOW = 0x1024;
inline constexpr UINT SPI_GETUIEFFECTS = 0x103E;
inline constexpr UINT SPI_GETCARETWIDTH = 0x2006;
inline constexpr UINT SPI_GETFOCUSBORDERWIDTH = 0x200E;
inline constexpr UINT SPI_GETFOCUSBORDERHEIGHT = 0x2010;
inline constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
inline constexpr UINT SPIF_SENDCHANGE = 0x0002;

struct NONCLIENTMETRICS {
  UINT cbSize = sizeof(NONCLIENTMETRICS);
  Integer iBorderWidth = 0;
  Integer iScrollWidth = 0;
  Integer iScrollHeight = 0;
  Integer iCaptionWidth = 0;
  Integer iCaptionHeight = 0;
  LOGFONT lfCaptionFont;
  Integer iSmCaptionWidth = 0;
  Integer iSmCaptionHeight = 0;
  LOGFONT lfSmCaptionFont;
  Integer iMenuWidth = 0;
  Integer iMenuHeight = 0;
  LOGFONT lfMenuFont;
  LOGFONT lfStatusFont;
  LOGFONT lfMessageFont;
  Integer iPaddedBorderWidth = 0;
};

Integer GetSystemMetrics(Integer Index);
// Settable metrics for tests and settings (the classic value otherwise).
void SetSystemMetric(Integer Index, Integer Value);
void ResetSystemMetrics();
BOOL SystemParametersInfo(UINT Action, UINT UIParam, void* Param, UINT WinIni);

HMONITOR MonitorFromPoint(POINT Point, DWORD Flags);
HMONITOR MonitorFromRect(const RECT* Rect, DWORD Flags);
HMONITOR MonitorFromWindow(HWND Window, DWORD Flags);
BOOL GetMonitorInfo(HMONITOR Monitor, MONITORINFO* Info);
using MONITORENUMPROC = BOOL (*)(HMONITOR, HDC, RECT*, LPARAM);
// Every monitor meeting Clip (screen coordinates; null: all), primary first.
BOOL EnumDisplayMonitors(HDC DC, const RECT* Clip, MONITORENUMPROC Proc, LPARAM Param);
// Replaces the monitors (the first is the primary); the screen surface
// becomes their bounding box.
void SetMonitors(const std::vector<MONITORINFO>& Monitors);

// The platform version the library branches on (6.1 unless set).
struct TPlatformVersion {
  DWORD Major = 6;
  DWORD Minor = 1;
  DWORD Build = 7601;
  DWORD PlatformId = 2;
};
TPlatformVersion GetPlatformVersion();
void SetPlatformVersion(const TPlatformVersion& Version);

BOOL MessageBeep(UINT Type);
void InitCommonControls();
