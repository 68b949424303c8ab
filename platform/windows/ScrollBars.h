#pragma once
// The scroll bars of a window's frame (WS_HSCROLL, WS_VSCROLL): their range,
// page and position, showing and enabling them, their geometry, and the
// WM_HSCROLL/WM_VSCROLL a click or a thumb drag sends.

#include "platform/windows/WinMessages.h"

inline constexpr Integer SB_HORZ = 0;
inline constexpr Integer SB_VERT = 1;
inline constexpr Integer SB_CTL = 2;
inline constexpr Integer SB_BOTH = 3;

inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINELEFT = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_LINERIGHT = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGELEFT = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_PAGERIGHT = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_LEFT = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_RIGHT = 7;
inline constexpr WORD SB_ENDSCROLL = 8;

inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

inline constexpr UINT ESB_ENABLE_BOTH = 0;
inline constexpr UINT ESB_DISABLE_BOTH = 3;

inline constexpr LONG OBJID_HSCROLL = LONG(0xFFFFFFFA);
inline constexpr LONG OBJID_VSCROLL = LONG(0xFFFFFFFB);
inline constexpr DWORD STATE_SYSTEM_UNAVAILABLE = 0x00000001;
inline constexpr DWORD STATE_SYSTEM_INVISIBLE = 0x00008000;
inline constexpr DWORD STATE_SYSTEM_OFFSCREEN = 0x00010000;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  Integer nMin = 0;
  Integer nMax = 0;
  UINT nPage = 0;
  Integer nPos = 0;
  Integer nTrackPos = 0;
};

struct SCROLLBARINFO {
  DWORD cbSize = sizeof(SCROLLBARINFO);
  RECT rcScrollBar; // screen coordinates
  Integer dxyLineButton = 0;
  Integer xyThumbTop = 0;
  Integer xyThumbBottom = 0;
  Integer reserved = 0;
  DWORD rgstate[6] = {};
};

// Returns the new position. A range that cannot scroll hides the bar unless
// SIF_DISABLENOSCROLL asks for it disabled instead.
Integer SetScrollInfo(HWND Window, Integer Bar, const SCROLLINFO* Info, BOOL Redraw);
BOOL GetScrollInfo(HWND Window, Integer Bar, SCROLLINFO* Info);
Integer SetScrollPos(HWND Window, Integer Bar, Integer Pos, BOOL Redraw);
Integer GetScrollPos(HWND Window, Integer Bar);
BOOL SetScrollRange(HWND Window, Integer Bar, Integer Min, Integer Max, BOOL Redraw);
BOOL GetScrollRange(HWND Window, Integer Bar, Integer* Min, Integer* Max);
BOOL ShowScrollBar(HWND Window, Integer Bar, BOOL Show);
BOOL EnableScrollBar(HWND Window, UINT Bar, UINT Arrows);
BOOL GetScrollBarInfo(HWND Window, LONG Object, SCROLLBARINFO* Info);

// The lines a view Page lines high scrolls for each notch of the wheel: the
// system's wheel lines, a page at most, one at least.
Integer WheelScrollStep(Integer Page);
