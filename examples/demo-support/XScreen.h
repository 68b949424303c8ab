#pragma once
// The X server the demo runs on, as a user sees and drives it: the screen's
// pixels as a PNG, the pointer moved and clicked, text typed (kept apart: the X headers
// declare a Screen of their own).

#include <map>
#include <string>
#include <vector>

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
  // Types UTF-8 text into the focused window, any script: a character
  // without a key of its own goes through a spare key mapped to it.
  void TypeText(const std::string& Text);

private:
  // The key that types Sym unshifted. A spare key keeps its character for
  // the next ones: the program reads a key press with the mapping it has
  // when it takes the press, so a key mapped again before the program took
  // the earlier presses would type the new character for all of them.
  unsigned char KeyFor(unsigned long Sym);

  void* FDisplay = nullptr;
  std::map<unsigned long, unsigned char> FKeys;
  std::vector<unsigned char> FSpareKeys;
  std::size_t FNextSpare = 0;
};
