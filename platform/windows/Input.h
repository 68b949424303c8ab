#pragma once
// Input: mouse capture, focus, activation, key state and mouse tracking.
// Raw input enters through InjectInput (back ends and tests) and becomes
// window messages when the loop takes it.

#include <vector>

#include "platform/windows/WinMessages.h"

HWND SetCapture(HWND Window);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND Window);
HWND GetFocus();
HWND SetActiveWindow(HWND Window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND Window);
HWND GetForegroundWindow();
SHORT GetKeyState(Integer Key);
SHORT GetAsyncKeyState(Integer Key);
BOOL GetKeyboardState(BYTE* State);
BOOL SetKeyboardState(const BYTE* State);
BOOL GetCursorPos(POINT* Point);
BOOL SetCursorPos(Integer X, Integer Y);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* Track);
// The owner's word that Window's procedure, as it is now, gives a pointer
// question (WM_NCHITTEST, or WM_SETCURSOR with its parameter) no other answer
// than DefWindowProc's and does nothing else with it: Test is asked before
// each such question and, when it says so, the question is answered without
// the procedure. Null takes the word back; a procedure set later ends it.
using TDefaultAnswers = bool (*)(HWND Window, UINT Message, WPARAM WParam);
void SetWindowDefaultAnswers(HWND Window, TDefaultAnswers Test);
BOOL DragDetect(HWND Window, POINT Point);
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT Milliseconds);
// The character a key gives with the current shift state (0 for none).
DWORD CharFromKey(WORD Key, bool Shift, bool Control);

// Raw input: screen points, buttons 0 left, 1 right, 2 middle.
void InjectMouseMove(TPoint Screen);
void InjectMouseButton(Integer Button, bool Down);
void InjectMouseWheel(Integer Delta, bool Horizontal = false);
void InjectKey(WORD Key, bool Down, bool Repeat = false);
// One code point typed (text input): a VK_PACKET key message that
// TranslateMessage turns into one WM_CHAR.
void InjectText(DWORD CodePoint);
// The code points of UTF-8 text (what typed text is injected as).
std::vector<DWORD> CodePointsOf(const String& Text);
// Text committed by an input method: composition start, result and end,
// then one WM_IME_CHAR per code point (the default turns each into WM_CHAR).
void InjectImeText(const std::vector<DWORD>& CodePoints);
inline constexpr LPARAM GCS_RESULTSTR = 0x0800;
// The application losing or regaining activation to another application.
void SetApplicationActive(bool Active);
bool ApplicationActive();
