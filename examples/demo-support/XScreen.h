#pragma once
// The X server the demo runs on, as a user sees and drives it: the screen's
// pixels as a PNG, the pointer moved and clicked, text typed (kept apart: the X headers
// declare a Screen of their own).

#include <string>

class TXScreen {
public:
  TXScreen();
  ~TXScreen();
  TXScreen(const TXScreen&) = delete;
  TXScreen& operator=(const TXScreen&) = delete;
  bool Connected() const { return FDisplay != nullptr; }
  bool SavePng(const std::string& FileName) const;
  void MoveTo(int X, int Y);
  // Button 1 is the left, 3 the right.
  void Click(int X, int Y, int Button = 1);
  // Presses and releases a key named as X names it ("Return", "Escape",
  // "F4", "Down"), with Ctrl or Alt held when asked.
  void PressKey(const char* Name, bool Control = false, bool Alt = false);
  // Types UTF-8 text into the focused window, any script: each character
  // goes through a spare key mapped to it for the press.
  void TypeText(const std::string& Text);

private:
  void* FDisplay = nullptr;
};
