#include "examples/demo-support/XScreen.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/graphics/ImageCodecs.h"

#if GW_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
Display* AsDisplay(void* D) {
  return static_cast<Display*>(D);
}
} // namespace

TXScreen::TXScreen() : FDisplay(XOpenDisplay(nullptr)) {}

TXScreen::~TXScreen() {
  if (FDisplay) XCloseDisplay(AsDisplay(FDisplay));
}

bool TXScreen::SavePng(const std::string& FileName) const {
  Display* D = AsDisplay(FDisplay);
  if (!D) return false;
  const Window Root = DefaultRootWindow(D);
  XWindowAttributes Attributes;
  XGetWindowAttributes(D, Root, &Attributes);
  XImage* Image = XGetImage(D, Root, 0, 0, Attributes.width, Attributes.height, AllPlanes, ZPixmap);
  if (!Image) return false;
  TPixelImage Pixels;
  Pixels.Width = Attributes.width;
  Pixels.Height = Attributes.height;
  for (int Y = 0; Y < Attributes.height; ++Y)
    for (int X = 0; X < Attributes.width; ++X)
      Pixels.Pixels.push_back(0xFF000000u | (XGetPixel(Image, X, Y) & 0xFFFFFF));
  XDestroyImage(Image);
  const std::vector<Byte> Png = EncodePng(Pixels, false);
  FILE* File = std::fopen(FileName.c_str(), "wb");
  if (!File) return false;
  const bool Written = std::fwrite(Png.data(), 1, Png.size(), File) == Png.size();
  std::fclose(File);
  return Written;
}

void TXScreen::MoveTo(int X, int Y) {
  Display* D = AsDisplay(FDisplay);
  XTestFakeMotionEvent(D, -1, X, Y, 0);
  XSync(D, False);
}

void TXScreen::Click(int X, int Y, int Button) {
  Display* D = AsDisplay(FDisplay);
  XTestFakeMotionEvent(D, -1, X, Y, 0);
  XTestFakeButtonEvent(D, unsigned(Button), True, 0);
  XTestFakeButtonEvent(D, unsigned(Button), False, 0);
  XSync(D, False);
}

void TXScreen::PressKey(const char* Name, bool Control, bool Alt) {
  Display* D = AsDisplay(FDisplay);
  if (!D) return;
  const KeyCode Key = XKeysymToKeycode(D, XStringToKeysym(Name));
  const KeyCode Ctrl = XKeysymToKeycode(D, XK_Control_L);
  const KeyCode AltKey = XKeysymToKeycode(D, XK_Alt_L);
  if (Control) XTestFakeKeyEvent(D, Ctrl, True, 0);
  if (Alt) XTestFakeKeyEvent(D, AltKey, True, 0);
  XTestFakeKeyEvent(D, Key, True, 0);
  XTestFakeKeyEvent(D, Key, False, 0);
  if (Alt) XTestFakeKeyEvent(D, AltKey, False, 0);
  if (Control) XTestFakeKeyEvent(D, Ctrl, False, 0);
  XSync(D, False);
}

unsigned char TXScreen::KeyFor(unsigned long Sym) {
  Display* D = AsDisplay(FDisplay);
  if (auto Found = FKeys.find(Sym); Found != FKeys.end()) return Found->second;
  int Min = 0, Max = 0;
  XDisplayKeycodes(D, &Min, &Max);
  int PerKey = 0;
  KeySym* Map = XGetKeyboardMapping(D, KeyCode(Min), Max - Min + 1, &PerKey);
  if (!Map) return 0;
  const bool FindSpare = FSpareKeys.empty();
  KeyCode Key = 0;
  for (int Code = Min; Code <= Max; ++Code) {
    const KeySym* Syms = Map + std::ptrdiff_t(Code - Min) * PerKey;
    if (!Key && Syms[0] == Sym) Key = KeyCode(Code);
    if (FindSpare && std::all_of(Syms, Syms + PerKey, [](KeySym S) { return S == NoSymbol; }))
      FSpareKeys.push_back(KeyCode(Code));
  }
  XFree(Map);
  if (!Key && !FSpareKeys.empty()) {
    Key = FSpareKeys[FNextSpare++ % FSpareKeys.size()];
    std::erase_if(FKeys, [Key](const auto& Entry) { return Entry.second == Key; });
    KeySym Pair[2] = {Sym, Sym};
    XChangeKeyboardMapping(D, Key, 2, Pair, 1);
    XSync(D, False);
  }
  FKeys[Sym] = Key;
  return Key;
}

void TXScreen::TypeText(const std::string& Text) {
  Display* D = AsDisplay(FDisplay);
  if (!D) return;
  for (std::size_t I = 0; I < Text.size();) {
    const unsigned char Lead = static_cast<unsigned char>(Text[I]);
    const int Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    unsigned long Code = Length == 1 ? Lead : Lead & (0x3F >> (Length - 1));
    for (int K = 1; K < Length && I + std::size_t(K) < Text.size(); ++K)
      Code = (Code << 6) | (static_cast<unsigned char>(Text[I + std::size_t(K)]) & 0x3F);
    I += std::size_t(Length);
    const KeyCode Key = KeyFor(Code < 0x100 ? KeySym(Code) : KeySym(0x1000000 + Code));
    if (!Key) continue;
    XTestFakeKeyEvent(D, Key, True, 0);
    XTestFakeKeyEvent(D, Key, False, 0);
  }
  XSync(D, False);
}

#else

TXScreen::TXScreen() = default;
TXScreen::~TXScreen() = default;
bool TXScreen::SavePng(const std::string&) const {
  return false;
}
void TXScreen::MoveTo(int, int) {}
void TXScreen::Click(int, int, int) {}
void TXScreen::PressKey(const char*, bool, bool) {}
void TXScreen::TypeText(const std::string&) {}

#endif
