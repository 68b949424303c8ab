#pragma once
// What every test of a window needs: a headless screen with a frozen clock,
// synthetic input through the real input path, running the loop until idle,
// advancing time (timers fire in order), scripted answers for modal loops,
// pixel read-back and PNG dumps.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/windows/WinMessages.h"

namespace Headless {

// Installs the headless back end on a screen of the given size (work area
// 30 pixels shorter) with the clock frozen; tears every window down after.
class TScreen {
public:
  explicit TScreen(Integer Width = 1024, Integer Height = 768);
  ~TScreen();
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;
};

// Runs posted messages, input, painting and due timers until nothing is
// left. A WM_QUIT seen is posted again and ends the run. The screen is
// composed where windows changed when it is next read.
void ProcessMessages();
// Moves the clock forward; due timers fire in order along the way.
void Advance(std::int64_t Milliseconds);

// Each of these feeds input and then processes messages.
void MoveMouse(Integer X, Integer Y);
void PressMouse(Integer Button = 0);
void ReleaseMouse(Integer Button = 0);
void Click(Integer X, Integer Y, Integer Button = 0);
void DoubleClick(Integer X, Integer Y);
void Wheel(Integer Delta);
void KeyDown(WORD Key, bool Repeat = false);
void KeyUp(WORD Key);
void PressKey(WORD Key);
// UTF-8 text, one code point per character message.
void TypeText(const String& Text);
// UTF-8 text committed through an input method.
void TypeImeText(const String& Text);
// Shift, Control or Alt held around Action.
void WithKey(WORD Modifier, const std::function<void()>& Action);

// Scripted answers: run, in order, each time a loop would wait for input.
void WhenIdle(std::function<void()> Action);
std::size_t PendingIdleActions();
// The answer (IDOK, IDCANCEL, ...) the next message box gets; every box shown
// is recorded with its text, caption and flags.
void AnswerMessageBox(Integer Answer);
struct TMessageBoxShown {
  String Text;
  String Caption;
  UINT Type;
};
std::vector<TMessageBoxShown> MessageBoxesShown();

COLORREF ScreenPixel(Integer X, Integer Y);
// A client point of a window as the screen shows it.
COLORREF ClientPixel(HWND Window, Integer X, Integer Y);
// A client point as the window itself drew it, whatever covers it.
COLORREF WindowPixel(HWND Window, Integer X, Integer Y);
bool DumpScreen(const String& FileName);
// Whether the window's caption shows it active (the last WM_NCACTIVATE).
bool CaptionActive(HWND Window);
const std::vector<UINT>& Beeps();

} // namespace Headless
