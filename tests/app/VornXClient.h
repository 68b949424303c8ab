#pragma once
// A client of the X server the real program runs on, as its user: finds
// the program's window by its title, clicks, types, reads the clipboard and
// the screen, and asks the window to close (kept apart: the X headers
// declare a Screen of their own).

#include <cstdint>
#include <string>
#include <vector>

class TVornXClient {
public:
  TVornXClient();
  ~TVornXClient();
  TVornXClient(const TVornXClient&) = delete;
  TVornXClient& operator=(const TVornXClient&) = delete;
  bool Connected() const { return FDisplay != nullptr; }

  // The top-level window whose UTF-8 title is Title, waiting up to Seconds
  // for it to show; false when none does.
  bool FindWindow(const std::string& Title, int Seconds);
  // The found window's top-left corner on the screen, and its size.
  void WindowOrigin(int& X, int& Y) const;
  void WindowSize(int& Width, int& Height) const;
  void Click(int X, int Y);
  // Types ASCII text through the keys that carry it.
  void Type(const std::string& Text);
  // A key by its X name ("Return", "a"), with Ctrl held when asked.
  void PressKey(const char* Name, bool Control = false);
  // The CLIPBOARD selection as UTF8_STRING; empty when nobody owns it or
  // it does not answer within a few seconds.
  std::string Clipboard();
  // The screen's pixels of a rectangle, row by row, as 0xRRGGBB.
  std::vector<std::uint32_t> Pixels(int X, int Y, int Width, int Height) const;
  // Sends WM_DELETE_WINDOW to the found window, as a window manager's close.
  void AskToClose();

private:
  void* FDisplay = nullptr;
  unsigned long FWindow = 0;
};
