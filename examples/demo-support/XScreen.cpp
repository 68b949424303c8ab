#include "examples/demo-support/XScreen.h"

#include <cstdio>
#include <vector>

#include "platform/graphics/ImageCodecs.h"

#if GW_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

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
  XFlush(D);
}

void TXScreen::Click(int X, int Y) {
  Display* D = AsDisplay(FDisplay);
  XTestFakeMotionEvent(D, -1, X, Y, 0);
  XTestFakeButtonEvent(D, 1, True, 0);
  XTestFakeButtonEvent(D, 1, False, 0);
  XFlush(D);
}

#else

TXScreen::TXScreen() = default;
TXScreen::~TXScreen() = default;
bool TXScreen::SavePng(const std::string&) const {
  return false;
}
void TXScreen::MoveTo(int, int) {}
void TXScreen::Click(int, int) {}

#endif
