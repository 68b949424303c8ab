#pragma once
// A small client of the X server the SDL2 tests run on (kept apart: the X
// headers declare a Screen of their own).

class TXTestClient {
public:
  TXTestClient();
  ~TXTestClient();
  TXTestClient(const TXTestClient&) = delete;
  TXTestClient& operator=(const TXTestClient&) = delete;
  bool Connected() const { return FDisplay != nullptr; }
  // The screen's pixel as 0xRRGGBB.
  unsigned long Pixel(int X, int Y) const;
  void Click(int X, int Y);
  // A key of a letter, pressed and released.
  void TypeLetter(char Letter);
  // A key by its X name ("Return", "Escape"), pressed and released.
  void TypeKey(const char* Name);

private:
  void* FDisplay = nullptr;
};
