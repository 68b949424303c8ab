#include "XTestClient.h"

#if GW_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {
Display* AsDisplay(void* D) {
  return static_cast<Display*>(D);
}
} // namespace

TXTestClient::TXTestClient() : FDisplay(XOpenDisplay(nullptr)) {}

TXTestClient::~TXTestClient() {
  if (FDisplay) XCloseDisplay(AsDisplay(FDisplay));
}

unsigned long TXTestClient::Pixel(int X, int Y) const {
  Display* D = AsDisplay(FDisplay);
  XImage* Image = XGetImage(D, DefaultRootWindow(D), X, Y, 1, 1, AllPlanes, ZPixmap);
  if (!Image) return 0;
  const unsigned long Result = XGetPixel(Image, 0, 0) & 0xFFFFFF;
  XDestroyImage(Image);
  return Result;
}

void TXTestClient::Click(int X, int Y) {
  Display* D = AsDisplay(FDisplay);
  XTestFakeMotionEvent(D, -1, X, Y, 0);
  XTestFakeButtonEvent(D, 1, True, 0);
  XTestFakeButtonEvent(D, 1, False, 0);
  XFlush(D);
}

void TXTestClient::TypeLetter(char Letter) {
  const char Name[2] = {Letter, 0};
  TypeKey(Name);
}

void TXTestClient::TypeKey(const char* Name) {
  Display* D = AsDisplay(FDisplay);
  const KeyCode Code = XKeysymToKeycode(D, XStringToKeysym(Name));
  XTestFakeKeyEvent(D, Code, True, 0);
  XTestFakeKeyEvent(D, Code, False, 0);
  XFlush(D);
}

#else

TXTestClient::TXTestClient() = default;
TXTestClient::~TXTestClient() = default;
unsigned long TXTestClient::Pixel(int, int) const {
  return 0;
}
void TXTestClient::Click(int, int) {}
void TXTestClient::TypeLetter(char) {}
void TXTestClient::TypeKey(const char*) {}

#endif
