#pragma once
// Painting: per-window update regions, WM_PAINT when nothing else waits,
// BeginPaint/EndPaint with WM_ERASEBKGND, invalidation and validation,
// window device contexts clipped to what is visible, scrolling window
// contents, and the composition of top-level windows on the screen.

#include "platform/windows/WinMessages.h"

HDC BeginPaint(HWND Window, PAINTSTRUCT* Paint);
BOOL EndPaint(HWND Window, const PAINTSTRUCT* Paint);
BOOL InvalidateRect(HWND Window, const RECT* Rect, BOOL Erase);
BOOL InvalidateRgn(HWND Window, HRGN Region, BOOL Erase);
BOOL ValidateRect(HWND Window, const RECT* Rect);
BOOL ValidateRgn(HWND Window, HRGN Region);
BOOL GetUpdateRect(HWND Window, RECT* Rect, BOOL Erase);
Integer GetUpdateRgn(HWND Window, HRGN Region, BOOL Erase);
BOOL UpdateWindow(HWND Window);
BOOL RedrawWindow(HWND Window, const RECT* Update, HRGN Region, UINT Flags);
// GetDC/ReleaseDC of windows come through the drawing layer's hooks.
HDC GetDCEx(HWND Window, HRGN Clip, DWORD Flags);
HDC GetWindowDC(HWND Window);
Integer ScrollWindowEx(HWND Window, Integer DX, Integer DY, const RECT* Scroll, const RECT* Clip,
                       HRGN Update, RECT* UpdateRect, UINT Flags);
BOOL ScrollWindow(HWND Window, Integer DX, Integer DY, const RECT* Scroll, const RECT* Clip);
BOOL LockWindowUpdate(HWND Window);
// Whether Window's WM_PAINT writes every pixel of the client it is asked to
// paint: a parent painted just before it in the same walk then need not
// leave the window's place out (the window paints over it).
void SetWindowPaintsWhole(HWND Window, bool Whole);
// Draws the frame (borders, client edge, caption, window scroll bars) as the
// default WM_NCPAINT does.
void DrawWindowFrame(HWND Window, HDC WindowDC);
// Brings the screen surface up to date with every top-level window.
void ComposeScreen();
