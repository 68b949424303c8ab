#pragma once
// The window tree: window classes, creating and destroying windows, their
// styles, texts and longs, z-order, position and visibility, the tree
// queries, coordinate mapping, hit testing, window regions and layered
// windows.

#include <functional>

#include "platform/windows/WinMessages.h"

inline constexpr Integer CW_USEDEFAULT = Integer(0x80000000u);

ATOM RegisterClassEx(const WNDCLASSEX* Class);
ATOM RegisterClass(const WNDCLASS* Class);
BOOL UnregisterClass(LPCSTR ClassName, HINSTANCE Instance);
BOOL GetClassInfoEx(HINSTANCE Instance, LPCSTR ClassName, WNDCLASSEX* Class);
BOOL GetClassInfo(HINSTANCE Instance, LPCSTR ClassName, WNDCLASS* Class);
Integer GetClassName(HWND Window, char* Buffer, Integer MaxCount);
ULONG_PTR GetClassLongPtr(HWND Window, Integer Index);
ULONG_PTR SetClassLongPtr(HWND Window, Integer Index, LONG_PTR Value);

// Parent HWND_MESSAGE makes a hidden message window (it hears broadcasts).
HWND CreateWindowEx(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, Integer X,
                    Integer Y, Integer Width, Integer Height, HWND Parent, HMENU Menu,
                    HINSTANCE Instance, void* Param);
HWND CreateWindow(LPCSTR ClassName, LPCSTR WindowName, DWORD Style, Integer X, Integer Y,
                  Integer Width, Integer Height, HWND Parent, HMENU Menu, HINSTANCE Instance,
                  void* Param);
// WM_DESTROY goes to the window, then down its tree; WM_NCDESTROY comes up
// from the deepest child last of all to the window itself. Owned windows go
// first. Safe from inside the window's own handlers.
BOOL DestroyWindow(HWND Window);

BOOL IsWindow(HWND Window);
BOOL IsChild(HWND Parent, HWND Window);
BOOL IsWindowVisible(HWND Window);
BOOL IsWindowEnabled(HWND Window);
BOOL IsIconic(HWND Window);
BOOL IsZoomed(HWND Window);
// Returns whether the window was disabled before.
BOOL EnableWindow(HWND Window, BOOL Enable);
HWND GetParent(HWND Window);
HWND SetParent(HWND Window, HWND NewParent);
HWND GetAncestor(HWND Window, UINT Flags);
HWND GetWindow(HWND Window, UINT Command);
HWND GetTopWindow(HWND Window);
HWND GetDesktopWindow();
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND Parent, WNDENUMPROC Proc, LPARAM Param);
BOOL EnumWindows(WNDENUMPROC Proc, LPARAM Param);
// The same for a callable, which keeps its own context (false stops).
BOOL EnumWindows(const std::function<bool(HWND)>& Each);
HWND FindWindow(LPCSTR ClassName, LPCSTR WindowName);

LONG_PTR GetWindowLongPtr(HWND Window, Integer Index);
LONG_PTR SetWindowLongPtr(HWND Window, Integer Index, LONG_PTR Value);
LONG GetWindowLong(HWND Window, Integer Index);
LONG SetWindowLong(HWND Window, Integer Index, LONG Value);

Integer GetWindowText(HWND Window, char* Buffer, Integer MaxCount);
Integer GetWindowTextLength(HWND Window);
BOOL SetWindowText(HWND Window, LPCSTR Text);

BOOL GetWindowRect(HWND Window, RECT* Rect);
BOOL GetClientRect(HWND Window, RECT* Rect);
BOOL SetWindowPos(HWND Window, HWND InsertAfter, Integer X, Integer Y, Integer Width,
                  Integer Height, UINT Flags);
BOOL MoveWindow(HWND Window, Integer X, Integer Y, Integer Width, Integer Height, BOOL Repaint);
BOOL BringWindowToTop(HWND Window);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND Window, Integer Command);
BOOL AdjustWindowRectEx(RECT* Rect, DWORD Style, BOOL Menu, DWORD ExStyle);

BOOL ClientToScreen(HWND Window, POINT* Point);
BOOL ScreenToClient(HWND Window, POINT* Point);
// Null windows stand for the screen. Returns the offset (x low, y high).
Integer MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count);
HWND WindowFromPoint(POINT Point);
HWND ChildWindowFromPoint(HWND Parent, POINT Point);
HWND ChildWindowFromPointEx(HWND Parent, POINT Point, UINT Flags);

// The window takes the region (and deletes it later); 0 removes it.
Integer SetWindowRgn(HWND Window, HRGN Region, BOOL Redraw);
// Copies the window's region into Region; ERROR when it has none.
Integer GetWindowRgn(HWND Window, HRGN Region);
BOOL SetLayeredWindowAttributes(HWND Window, COLORREF Key, BYTE Alpha, DWORD Flags);
BOOL GetLayeredWindowAttributes(HWND Window, COLORREF* Key, BYTE* Alpha, DWORD* Flags);

// Rectangles (the platform's helpers).
BOOL SetRect(RECT* Rect, Integer Left, Integer Top, Integer Right, Integer Bottom);
BOOL SetRectEmpty(RECT* Rect);
BOOL IsRectEmpty(const RECT* Rect);
BOOL PtInRect(const RECT* Rect, POINT Point);
BOOL OffsetRect(RECT* Rect, Integer DX, Integer DY);
BOOL InflateRect(RECT* Rect, Integer DX, Integer DY);
BOOL IntersectRect(RECT* Dest, const RECT* A, const RECT* B);
BOOL UnionRect(RECT* Dest, const RECT* A, const RECT* B);
BOOL SubtractRect(RECT* Dest, const RECT* A, const RECT* B);
BOOL EqualRect(const RECT* A, const RECT* B);
BOOL CopyRect(RECT* Dest, const RECT* Source);
