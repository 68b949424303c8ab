#pragma once
// The system caret: one per thread, drawn by inverting its box, blinking on
// the clock.

#include "platform/windows/WinMessages.h"

// Bitmap is ignored beyond (HBITMAP)1 meaning grey; the box is inverted.
BOOL CreateCaret(HWND Window, HBITMAP Bitmap, Integer Width, Integer Height);
BOOL DestroyCaret();
BOOL SetCaretPos(Integer X, Integer Y);
BOOL GetCaretPos(POINT* Point);
BOOL ShowCaret(HWND Window);
BOOL HideCaret(HWND Window);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT Milliseconds);
// For inspection: the caret's window, box and whether it is drawn now.
HWND CaretWindow();
bool CaretDrawn();
