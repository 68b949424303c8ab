#pragma once
// The window system's vocabulary: handle types, the parameter types beside
// those of Messages.h and the records passed with messages. Handles are
// checked on every use: a stale or invented handle answers 0 and is never
// dereferenced.

#include <cstdint>

#include "platform/classes/Messages.h"
#include "platform/graphics/GdiTypes.h"

using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using ATOM = WORD;
using SHORT = std::int16_t;
using LPCSTR = const char*;

struct HINSTANCE__;
struct HMENU__;
struct HICON__;
struct HHOOK__;
struct HMONITOR__;
using HINSTANCE = HINSTANCE__*;
using HMENU = HMENU__*;
using HICON = HICON__*;
using HCURSOR = HICON;
using HHOOK = HHOOK__*;
using HMONITOR = HMONITOR__*;

// Window procedures are plain functions. Procedures made from objects
// (MakeObjectInstance) are tokens: call any procedure you did not write
// yourself through CallWindowProc.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT (*)(Integer, WPARAM, LPARAM);

constexpr WORD LOWORD(std::uintptr_t V) {
  return WORD(V & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t V) {
  return WORD((V >> 16) & 0xFFFF);
}
constexpr DWORD MAKELONG(WORD Low, WORD High) {
  return DWORD(Low) | (DWORD(High) << 16);
}
constexpr LPARAM MAKELPARAM(Integer Low, Integer High) {
  return static_cast<LPARAM>(std::int32_t(MAKELONG(WORD(Low), WORD(High))));
}
constexpr WPARAM MAKEWPARAM(Integer Low, Integer High) {
  return static_cast<WPARAM>(MAKELONG(WORD(Low), WORD(High)));
}
constexpr LRESULT MAKELRESULT(Integer Low, Integer High) {
  return static_cast<LRESULT>(MAKELONG(WORD(Low), WORD(High)));
}
// Signed 16-bit coordinates of mouse messages.
constexpr Integer GET_X_LPARAM(LPARAM V) {
  return Integer(SHORT(LOWORD(std::uintptr_t(V))));
}
constexpr Integer GET_Y_LPARAM(LPARAM V) {
  return Integer(SHORT(HIWORD(std::uintptr_t(V))));
}
constexpr Integer GET_WHEEL_DELTA_WPARAM(WPARAM V) {
  return Integer(SHORT(HIWORD(V)));
}
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM V) {
  return LOWORD(V);
}
// Integer resource names (cursor ids, class atoms) travel as small pointers.
inline LPCSTR MAKEINTRESOURCE(WORD Id) {
  return reinterpret_cast<LPCSTR>(std::uintptr_t(Id));
}
inline bool IS_INTRESOURCE(LPCSTR Name) {
  return (reinterpret_cast<std::uintptr_t>(Name) >> 16) == 0;
}

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
  // The code point of a VK_PACKET key message (text input).
  DWORD lPrivate = 0;
};

struct WNDCLASSEX {
  UINT cbSize = sizeof(WNDCLASSEX);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  Integer cbClsExtra = 0;
  Integer cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr; // a brush or a system colour index + 1
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
  HICON hIconSm = nullptr;
};

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  Integer cbClsExtra = 0;
  Integer cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  Integer cy = 0;
  Integer cx = 0;
  Integer y = 0;
  Integer x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  Integer x = 0;
  Integer y = 0;
  Integer cx = 0;
  Integer cy = 0;
  UINT flags = 0;
};

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = 0;
  RECT rcPaint;
  BOOL fRestore = 0;
  BOOL fIncUpdate = 0;
  BYTE rgbReserved[32] = {};
};

struct CWPSTRUCT {
  LPARAM lParam = 0;
  WPARAM wParam = 0;
  UINT message = 0;
  HWND hwnd = nullptr;
};

struct MOUSEHOOKSTRUCT {
  POINT pt;
  HWND hwnd = nullptr;
  UINT wHitTestCode = 0;
  ULONG_PTR dwExtraInfo = 0;
};

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};

struct MONITORINFO {
  DWORD cbSize = sizeof(MONITORINFO);
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags = 0;
};

struct ICONINFO {
  BOOL fIcon = 0;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};
