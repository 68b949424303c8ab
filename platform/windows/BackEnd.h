#pragma once
// The seam between the window system and what shows it: the headless back
// end for tests, SDL2 for people. The window system calls these; back ends
// feed input through InjectInput's functions.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/windows/WinMessages.h"

class TWindowBackEnd {
public:
  virtual ~TWindowBackEnd() = default;
  virtual const char* Name() const = 0;
  // Whether typed text arrives as its own events (keys then give only
  // control characters).
  virtual bool TextFromEvents() const = 0;
  // Waits up to Milliseconds (-1: as long as it takes) for input, feeding
  // it in. Raises when nothing can ever come.
  virtual void WaitForInput(std::int64_t Milliseconds) = 0;
  // A top-level window was shown, hidden, moved, resized or destroyed.
  virtual void TopLevelChanged(HWND) {}
  virtual void TopLevelDestroyed(HWND) {}
  // A top-level window became the active one.
  virtual void TopLevelActivated(HWND) {}
  // Called when the loop goes idle after painting: show what changed.
  virtual void Present() = 0;
  // Whether lines drawn on the screen itself, outside every window, show.
  virtual bool ShowsScreenDrawing() const { return true; }
  virtual void CursorChanged(HCURSOR) {}
  virtual void Beep(UINT) {}
  virtual void ClipboardChanged(const String&) {}
  virtual std::optional<String> ClipboardText() { return std::nullopt; }
  // Shows a message box and returns the id of the button chosen.
  virtual Integer ShowMessageBox(HWND Owner, const String& Text, const String& Caption,
                                 UINT Type) = 0;
};

void SetWindowBackEnd(std::unique_ptr<TWindowBackEnd> BackEnd);
TWindowBackEnd& WindowBackEnd();
// SDL2 when a display is there, headless otherwise.
void ChooseWindowBackEnd();
// Destroys every window and resets the window system (tests, shutdown).
void ResetWindowSystem();
